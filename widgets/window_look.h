#pragma once

#include <QIcon>

class QWidget;

namespace tessara {

// The 32x32 window icon that every window of the game carries.
QIcon gameIcon();

// Fills the widget's background with the desktop's face colour (that of button faces),
// which every window of the game and its opaque labels wear. Its children inherit it.
void fillWithFaceColour(QWidget* widget);

// Moves a top-level window so its client area is centred on the screen it will open on.
void centreOnScreen(QWidget* window);

} // namespace tessara
