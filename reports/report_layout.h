#pragma once

#include "widgets/fonts.h"

#include <QRect>
#include <Qt>

#include <span>

class QPushButton;
class QWidget;

namespace tessara {

enum class ControlKind { Outline, Label, Button, Bar };

// One control of a report window, as its layout table gives it. Geometry is in pixels of
// the client area. A label is opaque in the window's face colour unless transparent.
struct ReportControl {
    ControlKind kind;
    const char* name;
    const char* text; // labels and buttons; a value label starts empty
    QRect geometry;
    FontStyle style = FontStyle::Regular;
    Qt::Alignment alignment = Qt::AlignLeft;
    bool transparent = false;
};

// Creates the controls as children of window, in table order, so a later row lies above
// an earlier one. Find them again by name.
void addReportControls(QWidget* window, std::span<const ReportControl> controls);

// A report is a dialog of the main window, so it has no taskbar button of its own, with a
// single fixed border and a close box only. Give these to the window's constructor.
inline constexpr Qt::WindowFlags kReportWindowFlags =
    Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
    Qt::WindowCloseButtonHint;

// The rest of a report's frame: fixed client size, modeless, face colour, window font, the
// game's icon, deleted on close (so a QPointer to it clears and the next report opens
// afresh), centred on the screen, spoken as a dialog. Call once the window has its flags.
void setUpReportWindow(QWidget* window, const QString& name, const QString& caption,
                       QSize clientSize);

// The report's keys: Return and Enter (as Space already does) press its one button, and
// Escape does what the close box does.
void addReportKeys(QWidget* window, QPushButton* button);

} // namespace tessara
