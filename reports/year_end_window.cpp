/*
 * Shows the five figures of a finished year and, when the player continues, hands the net income
 * on to the game state. The constructor builds the controls from a layout table, writes each
 * figure into its label and collects those labels for the opening speech. Nothing is calculated
 * here: the figures arrive ready made. The game state is untouched until the button is pressed,
 * which is why the window keeps a reference to it and its own copy of the net income.
 */
#include "reports/year_end_window.h"

#include "reports/report_window.h"
#include "widgets/accessible.h"
#include "widgets/control_table.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>

#include <vector>

namespace tessara {

namespace {

using enum ControlKind;
using enum TextFont;
using enum Paint;

// In z-order: I and PFF lie over the outlines Shape2 and Shape5, which show through them.
// clang-format off
constexpr ControlRow kLayout[] = {
    // kind   name          x    y    w    h   text                                                           font     alignment         paint
    {Window,  "Form4",    {  0,   0, 249, 302}, QT_TRANSLATE_NOOP("Form4", "Tessara - End of Year")},
    {Outline, "Shape1",   {  8,   8, 233,  17}},
    {Label,   "Label1",   { 16,   8,  73,  17}, QT_TRANSLATE_NOOP("Form4", "Population:"),                    Bold,    Qt::AlignLeft,    Face},
    {Label,   "Pop",      { 96,   8, 137,  17}, "",                                                           Regular, Qt::AlignLeft,    Face},
    {Outline, "Shape3",   {  8,  32, 233,  89}},
    {Label,   "Label2",   { 16,  40, 217,  17}, QT_TRANSLATE_NOOP("Form4", "SUB TOTAL - Your income:"),       Bold,    Qt::AlignLeft,    Face},
    {Label,   "Label3",   { 16,  64, 129,  17}, QT_TRANSLATE_NOOP("Form4", "Tax = $6/per person"),            Regular, Qt::AlignLeft,    Face},
    {Outline, "Shape2",   { 16,  88, 217,  17}},
    {Label,   "I",        { 16,  88, 217,  17}, "",                                                           Bold,    Qt::AlignHCenter, Clear},
    {Outline, "Shape4",   {  8, 128, 233,  81}},
    {Label,   "Label4",   { 16, 136, 217,  17}, QT_TRANSLATE_NOOP("Form4", "Police + Fire Station Funding:"), Bold,    Qt::AlignLeft,    Face},
    {Label,   "Label6",   { 16, 160, 129,  17}, QT_TRANSLATE_NOOP("Form4", "$16/per Station"),                Regular, Qt::AlignLeft,    Face},
    {Outline, "Shape5",   { 16, 184, 217,  17}},
    {Label,   "PFF",      { 16, 184, 217,  17}, "",                                                           Regular, Qt::AlignHCenter, Clear},
    {Label,   "Label8",   {  8, 216,  73,  17}, QT_TRANSLATE_NOOP("Form4", "LAST YEAR:"),                     Bold,    Qt::AlignLeft,    Face},
    {Label,   "LI",       {112, 216, 129,  17}, "",                                                           Regular, Qt::AlignLeft,    Face},
    {Label,   "Label5",   {  8, 240, 121,  17}, QT_TRANSLATE_NOOP("Form4", "TOTAL INCOME:"),                  Bold,    Qt::AlignLeft,    Face},
    {Label,   "TI",       {112, 240, 129,  17}, "",                                                           Regular, Qt::AlignLeft,    Face},
    {Button,  "Command1", {  8, 264, 233,  33}, QT_TRANSLATE_NOOP("Form4", "Continue Game")},
};
// clang-format on

} // namespace

// Only the net income is copied out of figures, which need not live past this call; state is kept
// by reference for continueGame.
Form4::Form4(const YearEndFigures& figures, GameState& state, QWidget* parent)
    : QWidget(parent, kReportWindowFlags)
    , m_state(state)
    , m_netIncome(figures.netIncome)
{
    addControls(this, kLayout);
    // Comes after addControls, because the frame set up here relies on the size and name given by
    // the table's Window row.
    setUpReportWindow(this);

    // A screen reader says each figure with what it is: "Net income 1452", and all of them
    // as the report opens.
    std::vector<QWidget*> figureLabels;
    // Fills one label and adds it to the speech, so the order of the calls below is the order in
    // which the figures are spoken. The name must be that of a label in kLayout, as the result of
    // the lookup is used unchecked.
    const auto show = [&](const char* name, const char* caption, std::int64_t figure) {
        auto* label = findChild<QLabel*>(QString::fromLatin1(name));
        // Plain digits without grouping, and a minus sign for a loss: 12500 is shown as "12500"
        // and -300 as "-300".
        label->setText(QString::number(figure));
        // The caption arrives as the marked source text and is translated here, so each call below
        // has to keep its QT_TRANSLATE_NOOP for the text to be found for translation.
        setSpokenCaption(label, QCoreApplication::translate("Form4", caption));
        figureLabels.push_back(label);
    };
    show("Pop", QT_TRANSLATE_NOOP("Form4", "Population"), figures.population);
    show("I", QT_TRANSLATE_NOOP("Form4", "Tax income"), figures.taxIncome);
    show("PFF", QT_TRANSLATE_NOOP("Form4", "Station funding"), figures.stationFunding);
    show("LI", QT_TRANSLATE_NOOP("Form4", "Last year's net income"), figures.lastYearIncome);
    show("TI", QT_TRANSLATE_NOOP("Form4", "Net income"), figures.netIncome);
    // Only the figures are handed over; the window title is spoken ahead of them, and the visible
    // captions are left out because each figure already carries its own.
    speakOnOpening(this, figureLabels);

    auto* button = findChild<QPushButton*>(QStringLiteral("Command1"));
    // Connected to continueGame and not straight to close, since this is the one path that records
    // the income. Return and Enter click the button and so take it too, while Escape and the close
    // box go past it.
    connect(button, &QPushButton::clicked, this, &Form4::continueGame);
    addReportKeys(this, button);
    // With the focus on the button, the keys reach the filters that addReportKeys has just
    // installed.
    button->setFocus();
}

// Runs on a click of the button, whether from the pointer or from a key that the report answers.
void Form4::continueGame()
{
    // Closing only schedules the deletion, so the window is still here to record.
    close();
    // Passes the amount held since construction, so what is recorded is the figure the player was
    // shown, even if the game has moved on while this modeless window stood open.
    recordNetIncome(m_state, m_netIncome);
}

} // namespace tessara
