#pragma once

#include <QColor>
#include <QIcon>

class QWidget;

namespace tessara {

// The window icon that every window of the game carries (widgets/icon/tessara.xpm).
QIcon gameIcon();

// The desktop's face colour (that of button faces) as widget's palette has it, which every
// window of the game and its opaque labels wear.
QColor faceColour(const QWidget* widget);

// Fills the widget's background with colour; its children inherit it.
void fillWith(QWidget* widget, const QColor& colour);
// Fills the widget's background with its face colour.
void fillWithFaceColour(QWidget* widget);

// Moves a top-level window so its client area is centred on the screen it will open on.
void centreOnScreen(QWidget* window);

} // namespace tessara
