#pragma once

#include <Qt>

#include <vector>

class QPushButton;
class QWidget;

namespace tessara {

// A report is a dialog of the main window, so it has no taskbar button of its own, with a
// single fixed border and a close box only. Give these to the window's constructor.
inline constexpr Qt::WindowFlags kReportWindowFlags =
    Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
    Qt::WindowCloseButtonHint;

// How long a report, once it has the keyboard, lets keys go by unanswered, in ms: a key
// typed for the map as it opened does not close it before it could be read.
inline constexpr int kReportKeysWaitMs = 1000;

// The rest of a report's frame, beyond what its layout table's Window row gives (name,
// caption, fixed size, face colour, window font, icon): modeless, deleted on close (so a
// QPointer to it clears and the next report opens afresh), centred on the screen, spoken
// as a dialog. Call once the window has its flags and its controls.
void setUpReportWindow(QWidget* window);

// The report's keys: Return and Enter press its one button, and Escape does what the
// close box does, once the report has had the keyboard for kReportKeysWaitMs. Space, which
// builds on the map, never presses it; the pointer always does.
void addReportKeys(QWidget* window, QPushButton* button);

// Whether the report answers its keys yet.
bool reportAnswersKeys(const QWidget* window);

// The first time the report has the keyboard, a screen reader is told everything it shows:
// its title, then the names of the given controls in their order.
void speakOnOpening(QWidget* window, const std::vector<QWidget*>& shown);

} // namespace tessara
