#pragma once

#include <QFont>

namespace tessara {

// The game's type sizes are set in pixels (8.25 pt at 96 dpi is 11 px, 9 pt is 12 px,
// 15.75 pt is 21 px) so the fixed pixel layout holds on any screen.
inline constexpr int kWindowFontPixels = 11;
inline constexpr int kBarFontPixels = 12;
inline constexpr int kTitleFontPixels = 21;

enum class FontStyle { Regular, Bold, Underlined };

// Verdana, falling back to DejaVu Sans where Verdana is not installed.
QFont gameFont(int pixelSize = kWindowFontPixels, FontStyle style = FontStyle::Regular);

} // namespace tessara
