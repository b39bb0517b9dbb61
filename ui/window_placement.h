#pragma once

class QWidget;

namespace tessara {

// Moves a top-level window so its client area is centred on the screen it will open on.
void centreOnScreen(QWidget* window);

} // namespace tessara
