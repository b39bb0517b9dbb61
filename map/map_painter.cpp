#include "map/map_painter.h"

#include <algorithm>
#include <cstring>

namespace tessara {

namespace {

void fill(PixelView surface, std::uint32_t colour)
{
    for (int y = 0; y < surface.height; ++y) {
        std::uint32_t* row = surface.pixels + y * surface.stride;
        std::fill(row, row + surface.width, colour);
    }
}

void copyOpaque(const ConstPixelView& picture, int left, int top, PixelView surface)
{
    const int width = std::min({picture.width, kMaxCopy, surface.width - left});
    const int height = std::min({picture.height, kMaxCopy, surface.height - top});
    if (width <= 0 || height <= 0)
        return;
    for (int y = 0; y < height; ++y)
        std::memcpy(surface.pixels + (top + y) * surface.stride + left,
                    picture.pixels + y * picture.stride,
                    static_cast<std::size_t>(width) * sizeof(std::uint32_t));
}

} // namespace

void paintCityMap(const CityMap& map, const TilePictures& pictures, PixelView surface)
{
    fill(surface, kGroundColour);
    for (int column = 0; column < kMapColumns; ++column) {
        for (int row = 0; row < kMapRows; ++row) {
            const TileCode code = map[cellIndex(column, row)];
            if (!isBuildable(code))
                continue;
            copyOpaque(pictures[static_cast<std::size_t>(code)], column * kCellPixels,
                       row * kCellPixels, surface);
        }
    }
}

} // namespace tessara
