/*
 * Builds a QFont from a family list tried in order, a pixel size and at most one of bold and
 * underline.
 */
#include "widgets/fonts.h"

#include <QStringList>

namespace tessara {

QFont gameFont(int pixelSize, FontStyle style)
{
    QFont font;
    font.setFamilies({QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans")});
    font.setPixelSize(pixelSize);
    font.setBold(style == FontStyle::Bold);
    font.setUnderline(style == FontStyle::Underlined);
    return font;
}

} // namespace tessara
