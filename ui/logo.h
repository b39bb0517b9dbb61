#pragma once

#include <QPixmap>

namespace tessara {

// The title window's picture (ui/logo/logo.jpg, drawn by tools/logo_gen.cpp).
QPixmap gameLogo();

} // namespace tessara
