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

// Copies rows of a width known at compile time, so each row is a few vector moves rather
// than a call: a full map copies some 35,000 short rows.
template <int Width>
void copyRows(const std::uint32_t* from, std::ptrdiff_t fromStride, std::uint32_t* to,
              std::ptrdiff_t toStride, int height)
{
    for (int y = 0; y < height; ++y, from += fromStride, to += toStride)
        std::memcpy(to, from, Width * sizeof(std::uint32_t));
}

void copyOpaque(const ConstPixelView& picture, int left, int top, PixelView surface)
{
    const int width = std::min({picture.width, kMaxCopy, surface.width - left});
    const int height = std::min({picture.height, kMaxCopy, surface.height - top});
    if (width <= 0 || height <= 0)
        return;
    const std::uint32_t* from = picture.pixels;
    std::uint32_t* to = surface.pixels + top * surface.stride + left;
    switch (width) {
    case kMaxCopy:
        copyRows<kMaxCopy>(from, picture.stride, to, surface.stride, height);
        return;
    case kCellPixels:
        copyRows<kCellPixels>(from, picture.stride, to, surface.stride, height);
        return;
    default:
        for (int y = 0; y < height; ++y)
            std::memcpy(to + y * surface.stride, from + y * picture.stride,
                        static_cast<std::size_t>(width) * sizeof(std::uint32_t));
    }
}

} // namespace

// The surface is a view, a pointer and three sizes, and goes by value as a span does.
// cppcheck-suppress passedByValue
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

PixelRect changedArea(const CityMap& before, const CityMap& after, const TilePictures& pictures,
                      int surfaceWidth, int surfaceHeight)
{
    int left = surfaceWidth;
    int top = surfaceHeight;
    int right = 0;
    int bottom = 0;
    const auto cover = [&](TileCode code, int column, int row) {
        if (!isBuildable(code))
            return;
        const ConstPixelView& picture = pictures[static_cast<std::size_t>(code)];
        const int x = column * kCellPixels;
        const int y = row * kCellPixels;
        const int width = std::min({picture.width, kMaxCopy, surfaceWidth - x});
        const int height = std::min({picture.height, kMaxCopy, surfaceHeight - y});
        if (width <= 0 || height <= 0)
            return;
        left = std::min(left, x);
        top = std::min(top, y);
        right = std::max(right, x + width);
        bottom = std::max(bottom, y + height);
    };
    for (int column = 0; column < kMapColumns; ++column) {
        for (int row = 0; row < kMapRows; ++row) {
            const std::size_t cell = static_cast<std::size_t>(cellIndex(column, row));
            if (before[cell] == after[cell])
                continue;
            cover(before[cell], column, row);
            cover(after[cell], column, row);
        }
    }
    if (right <= left || bottom <= top)
        return {};
    return {left, top, right - left, bottom - top};
}

} // namespace tessara
