#pragma once

#include <Qt>

class QPushButton;
class QWidget;

namespace tessara {

// A report is a dialog of the main window, so it has no taskbar button of its own, with a
// single fixed border and a close box only. Give these to the window's constructor.
inline constexpr Qt::WindowFlags kReportWindowFlags =
    Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
    Qt::WindowCloseButtonHint;

// The rest of a report's frame, beyond what its layout table's Window row gives (name,
// caption, fixed size, face colour, window font, icon): modeless, deleted on close (so a
// QPointer to it clears and the next report opens afresh), centred on the screen, spoken
// as a dialog. Call once the window has its flags and its controls.
void setUpReportWindow(QWidget* window);

// The report's keys: Return and Enter (as Space already does) press its one button, and
// Escape does what the close box does.
void addReportKeys(QWidget* window, QPushButton* button);

} // namespace tessara
