/*
 * Builds the June window in one pass. A layout table gives the controls, one poll result fills the
 * two bars and three headline labels, and the shared report helpers add the frame, the keys and
 * the opening speech. The controls are looked up by the names in the table, so the table has to be
 * turned into widgets before anything else is filled in. After construction the window only
 * reports the shares it shows and waits to be closed.
 */
#include "reports/headlines_window.h"

#include "reports/headlines.h"
#include "reports/poll_bar.h"
#include "reports/report_window.h"
#include "widgets/control_table.h"
#include "widgets/translated.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>

#include <vector>

namespace tessara {

namespace {

using enum ControlKind;
using enum TextFont;
using enum Paint;

// clang-format off
constexpr ControlRow kLayout[] = {
    // kind   name          x    y    w    h   text                                                           font        alignment         paint
    {Window,  "Form5",    {  0,   0, 312, 228}, QT_TRANSLATE_NOOP("Form5", "Tessara - The Headlines")},
    {Outline, "Shape1",   {  8,   8, 297,  97}},
    {Label,   "Label1",   { 16,  16,  81,  17}, QT_TRANSLATE_NOOP("Form5", "Citizen Poll"),                   Bold,       Qt::AlignLeft,    Face},
    {Label,   "Label2",   { 16,  32, 241,  17}, QT_TRANSLATE_NOOP("Form5", "Is the Mayor doing a good job?"), Regular,    Qt::AlignLeft,    Face},
    {Label,   "Label3",   { 24,  56,  25,  17}, QT_TRANSLATE_NOOP("Form5", "Yes"),                            Underlined, Qt::AlignLeft,    Face},
    {Own,     "Y",        { 48,  56, 249,  17}},
    {Label,   "Label4",   { 24,  80,  25,  17}, QT_TRANSLATE_NOOP("Form5", "No"),                             Underlined, Qt::AlignHCenter, Face},
    {Own,     "N",        { 48,  80, 249,  17}},
    {Label,   "Label5",   { 16, 112,  89,  17}, QT_TRANSLATE_NOOP("Form5", "Headlines"),                      Bold,       Qt::AlignLeft,    Face},
    {Label,   "H1",       { 16, 136, 289,  17}, "",                                                           Underlined, Qt::AlignLeft,    Face},
    {Label,   "H2",       { 16, 152, 289,  17}, "",                                                           Underlined, Qt::AlignLeft,    Face},
    {Label,   "H3",       { 16, 168, 289,  17}, "",                                                           Underlined, Qt::AlignLeft,    Face},
    {Button,  "Command1", {  8, 192, 297,  33}, QT_TRANSLATE_NOOP("Form5", "Continue Game")},
};
// clang-format on

} // namespace

Form5::Form5(const GameState& state, RandomSource& random, QWidget* parent)
    : QWidget(parent, kReportWindowFlags)
{
    // The poll's two bars are its own kind of control.
    addControls(this, kLayout,
                [](const ControlRow&, QWidget* parent) { return new PollBar(parent); });
    setUpReportWindow(this);
    // The names must match the two Own rows of kLayout, since the pointers are used below without
    // a null check.
    m_yes = findChild<PollBar*>(QStringLiteral("Y"));
    m_no = findChild<PollBar*>(QStringLiteral("N"));

    // Drawn once and kept, so that both bars and all three headlines come from the same poll.
    const JuneHeadlines headlines = juneHeadlines(state, random);
    m_yes->setShare(headlines.yes);
    m_no->setShare(headlines.no);
    // Spoken with the whole percent each bar shows.
    m_yes->setAccessibleName(
        QCoreApplication::translate("Form5", "Yes, %1 percent").arg(m_yes->value()));
    // Each bar rounds by itself: at a Yes share of 33.5 the bars hold 34 and 67, so the two spoken
    // percents can add up to 101.
    m_no->setAccessibleName(
        QCoreApplication::translate("Form5", "No, %1 percent").arg(m_no->value()));
    // The H labels start empty in kLayout. The headline text serves as the key for its translation
    // in the "Headlines" context.
    findChild<QLabel*>(QStringLiteral("H1"))
        ->setText(translated("Headlines", headlines.population));
    findChild<QLabel*>(QStringLiteral("H2"))->setText(translated("Headlines", headlines.poll));
    findChild<QLabel*>(QStringLiteral("H3"))->setText(translated("Headlines", headlines.services));

    // The poll's own captions "Yes" and "No" are left out: each bar says its own.
    std::vector<QWidget*> spoken;
    // The order here is the order of speaking, and a name missing from kLayout would put a null
    // pointer in the list.
    for (const char* name : {"Label1", "Label2", "Y", "N", "Label5", "H1", "H2", "H3"})
        spoken.push_back(findChild<QWidget*>(QString::fromLatin1(name)));
    speakOnOpening(this, spoken);

    auto* button = findChild<QPushButton*>(QStringLiteral("Command1"));
    // Closing is all the button does here; the delete-on-close attribute set by setUpReportWindow
    // then disposes of the window.
    connect(button, &QPushButton::clicked, this, &QWidget::close);
    addReportKeys(this, button);
    button->setFocus();
}

// Returns the share as given to the bar, not the whole percent that the bar's value() holds.
float Form5::yesShare() const { return m_yes->share(); }

float Form5::noShare() const { return m_no->share(); }

} // namespace tessara
