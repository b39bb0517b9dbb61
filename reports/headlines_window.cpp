#include "reports/headlines_window.h"

#include "reports/headlines.h"
#include "reports/poll_bar.h"
#include "reports/report_layout.h"

#include <QLabel>
#include <QPushButton>

#include <array>

namespace tessara {

namespace {

using enum ControlKind;
using enum FontStyle;

// clang-format off
constexpr std::array<ReportControl, 12> kLayout = {{
    // kind   name        text                                 x    y    w   h   style       alignment
    {Outline, "Shape1",   "",                               {  8,   8, 297, 97}},
    {Label,   "Label1",   "Citizen Poll",                   { 16,  16,  81, 17}, Bold},
    {Label,   "Label2",   "Is the Mayor doing a good job?", { 16,  32, 241, 17}},
    {Label,   "Label3",   "Yes",                            { 24,  56,  25, 17}, Underlined},
    {Bar,     "Y",        "",                               { 48,  56, 249, 17}},
    {Label,   "Label4",   "No",                             { 24,  80,  25, 17}, Underlined, Qt::AlignHCenter},
    {Bar,     "N",        "",                               { 48,  80, 249, 17}},
    {Label,   "Label5",   "Headlines",                      { 16, 112,  89, 17}, Bold},
    {Label,   "H1",       "",                               { 16, 136, 289, 17}, Underlined},
    {Label,   "H2",       "",                               { 16, 152, 289, 17}, Underlined},
    {Label,   "H3",       "",                               { 16, 168, 289, 17}, Underlined},
    {Button,  "Command1", "Continue Game",                  {  8, 192, 297, 33}},
}};
// clang-format on

QString fromView(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

Form5::Form5(const GameState& state, RandomSource& random, QWidget* parent)
    : QWidget(parent, kReportWindowFlags)
{
    setUpReportWindow(this, QStringLiteral("Form5"), QStringLiteral("Tessara - The Headlines"),
                      QSize(312, 228));
    addReportControls(this, kLayout);
    m_yes = findChild<PollBar*>(QStringLiteral("Y"));
    m_no = findChild<PollBar*>(QStringLiteral("N"));

    const JuneHeadlines headlines = juneHeadlines(state, random);
    m_yes->setShare(headlines.yes);
    m_no->setShare(headlines.no);
    // Spoken with the whole percent each bar shows.
    m_yes->setAccessibleName(QStringLiteral("Yes, %1 percent").arg(m_yes->value()));
    m_no->setAccessibleName(QStringLiteral("No, %1 percent").arg(m_no->value()));
    findChild<QLabel*>(QStringLiteral("H1"))->setText(fromView(headlines.population));
    findChild<QLabel*>(QStringLiteral("H2"))->setText(fromView(headlines.poll));
    findChild<QLabel*>(QStringLiteral("H3"))->setText(fromView(headlines.services));

    auto* button = findChild<QPushButton*>(QStringLiteral("Command1"));
    connect(button, &QPushButton::clicked, this, &QWidget::close);
    addReportKeys(this, button);
    button->setFocus();
}

float Form5::yesShare() const { return m_yes->share(); }

float Form5::noShare() const { return m_no->share(); }

} // namespace tessara
