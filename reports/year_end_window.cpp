#include "reports/year_end_window.h"

#include "reports/report_layout.h"
#include "widgets/accessible.h"

#include <QLabel>
#include <QPushButton>

#include <array>

namespace tessara {

namespace {

using enum ControlKind;
using enum FontStyle;

// In z-order: I and PFF lie over the outlines Shape2 and Shape5, which show through them.
// clang-format off
constexpr std::array<ReportControl, 18> kLayout = {{
    // kind   name        text                                 x    y    w   h   style    alignment         transparent
    {Outline, "Shape1",   "",                               {  8,   8, 233, 17}},
    {Label,   "Label1",   "Population:",                    { 16,   8,  73, 17}, Bold},
    {Label,   "Pop",      "",                               { 96,   8, 137, 17}},
    {Outline, "Shape3",   "",                               {  8,  32, 233, 89}},
    {Label,   "Label2",   "SUB TOTAL - Your income:",       { 16,  40, 217, 17}, Bold},
    {Label,   "Label3",   "Tax = $6/per person",            { 16,  64, 129, 17}},
    {Outline, "Shape2",   "",                               { 16,  88, 217, 17}},
    {Label,   "I",        "",                               { 16,  88, 217, 17}, Bold,    Qt::AlignHCenter, true},
    {Outline, "Shape4",   "",                               {  8, 128, 233, 81}},
    {Label,   "Label4",   "Police + Fire Station Funding:", { 16, 136, 217, 17}, Bold},
    {Label,   "Label6",   "$16/per Station",                { 16, 160, 129, 17}},
    {Outline, "Shape5",   "",                               { 16, 184, 217, 17}},
    {Label,   "PFF",      "",                               { 16, 184, 217, 17}, Regular, Qt::AlignHCenter, true},
    {Label,   "Label8",   "LAST YEAR:",                     {  8, 216,  73, 17}, Bold},
    {Label,   "LI",       "",                               {112, 216, 129, 17}},
    {Label,   "Label5",   "TOTAL INCOME:",                  {  8, 240, 121, 17}, Bold},
    {Label,   "TI",       "",                               {112, 240, 129, 17}},
    {Button,  "Command1", "Continue Game",                  {  8, 264, 233, 33}},
}};
// clang-format on

} // namespace

Form4::Form4(const YearEndFigures& figures, GameState& state, QWidget* parent)
    : QWidget(parent, kReportWindowFlags)
    , m_state(state)
    , m_netIncome(figures.netIncome)
{
    setUpReportWindow(this, QStringLiteral("Form4"), QStringLiteral("Tessara - End of Year"),
                      QSize(249, 302));
    addReportControls(this, kLayout);

    // A screen reader says each figure with what it is: "Net income 1452".
    const auto show = [this](const char* name, const char* caption, std::int64_t figure) {
        auto* label = findChild<QLabel*>(QString::fromLatin1(name));
        label->setText(QString::number(figure));
        setSpokenCaption(label, QString::fromLatin1(caption));
    };
    show("Pop", "Population", figures.population);
    show("I", "Tax income", figures.taxIncome);
    show("PFF", "Station funding", figures.stationFunding);
    show("LI", "Last year's net income", figures.lastYearIncome);
    show("TI", "Net income", figures.netIncome);

    auto* button = findChild<QPushButton*>(QStringLiteral("Command1"));
    connect(button, &QPushButton::clicked, this, &Form4::continueGame);
    addReportKeys(this, button);
    button->setFocus();
}

void Form4::continueGame()
{
    // Closing only schedules the deletion, so the window is still here to record.
    close();
    recordNetIncome(m_state, m_netIncome);
}

} // namespace tessara
