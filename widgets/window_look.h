#pragma once

#include <QIcon>

class QWidget;

namespace tessara {

// The 32x32 window icon that every window of the game carries.
QIcon gameIcon();

// Moves a top-level window so its client area is centred on the screen it will open on.
void centreOnScreen(QWidget* window);

} // namespace tessara
