#include "ui/form2.h"

#include "ui/logo.h"
#include "widgets/accessible.h"
#include "widgets/control_table.h"
#include "widgets/window_look.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace tessara {

namespace {

using enum ControlKind;
using enum TextFont;
using enum Paint;

// clang-format off
constexpr ControlRow kLayout[] = {
    // kind    name          x    y    w    h   text        font    alignment      paint
    {Window,   "Form2",    {  0,   0, 442, 198}, "Tessara"},
    {Picture,  "imgLogo",  {  8,  16, 222, 167}},
    {Label,    "Label1",   {240,  16, 193,  25}, "Tessara", Title,  Qt::AlignLeft, Face},
    {Button,   "Command1", {240, 120, 193,  25}, QT_TRANSLATE_NOOP("Form2", "Start Game >>")},
    {Progress, "P",        {240, 160, 193,  17}},
};
// clang-format on

// The bar fills in one step of this size, from 0 to its maximum.
constexpr int kProgressSteps = 5;

} // namespace

Form2::Form2(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    addControls(this, kLayout);

    auto* logo = findChild<QLabel*>(QStringLiteral("imgLogo"));
    logo->setPixmap(gameLogo());
    logo->setAccessibleName(
        QCoreApplication::translate("Form2", "A city street with tall buildings"));

    auto* start = findChild<QPushButton*>(QStringLiteral("Command1"));
    start->setDefault(true);
    connect(start, &QPushButton::clicked, this, &Form2::startGameStep);

    m_progress = findChild<QProgressBar*>(QStringLiteral("P"));
    m_progress->setRange(0, kProgressSteps);
    m_progress->setValue(0);
    m_progress->setAccessibleName(QCoreApplication::translate("Form2", "Starting the game"));

    start->setFocus();
    centreOnScreen(this);
    setSpokenWindow(this, QAccessible::Window);
}

void Form2::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    activateWindow();
}

void Form2::startGameStep()
{
    m_progress->setValue(m_progress->value() + kProgressSteps);
    m_progress->repaint();
    // The main window opens before this one closes, so the program never passes through a
    // moment with no window and ends there.
    emit startGame();
    close();
}

} // namespace tessara
