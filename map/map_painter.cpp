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

void copyOpaque(const ConstPixelView& picture, int left, int top, const PixelView& surface)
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

// A box of pixels, right and bottom edges excluded.
struct Box {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool empty() const { return right <= left || bottom <= top; }
};

// Where the code's picture lands when cell (column, row) holds it, clipped at the surface;
// empty for a code that draws nothing.
Box footprint(const TilePictures& pictures, TileCode code, int column, int row, int surfaceWidth,
              int surfaceHeight)
{
    if (!isBuildable(code))
        return {};
    const ConstPixelView& picture = pictures[static_cast<std::size_t>(code)];
    const int x = column * kCellPixels;
    const int y = row * kCellPixels;
    return {x, y, std::min({x + std::min(picture.width, kMaxCopy), surfaceWidth}),
            std::min({y + std::min(picture.height, kMaxCopy), surfaceHeight})};
}

// The opaque copy of copyOpaque, of only the part that falls inside the box.
void copyInside(const ConstPixelView& picture, int left, int top, const Box& box,
                const PixelView& surface)
{
    const int x0 = std::max(left, box.left);
    const int y0 = std::max(top, box.top);
    const int x1 = std::min(left + std::min(picture.width, kMaxCopy), box.right);
    const int y1 = std::min(top + std::min(picture.height, kMaxCopy), box.bottom);
    if (x1 <= x0 || y1 <= y0)
        return;
    const std::size_t bytes = static_cast<std::size_t>(x1 - x0) * sizeof(std::uint32_t);
    for (int y = y0; y < y1; ++y)
        std::memcpy(surface.pixels + y * surface.stride + x0,
                    picture.pixels + (y - top) * picture.stride + (x0 - left), bytes);
}

// What paintCityMap paints inside the box: the ground, then every cell whose picture reaches
// into it, columns outer and rows inner.
void repaintBox(const CityMap& map, const TilePictures& pictures, const Box& box, PixelView surface)
{
    for (int y = box.top; y < box.bottom; ++y) {
        std::uint32_t* row = surface.pixels + y * surface.stride;
        std::fill(row + box.left, row + box.right, kGroundColour);
    }
    // A picture reaches at most one cell right of its own and one below (kMaxCopy is two
    // cells), so only the cells from one left of the box and one above it can.
    const int firstColumn = std::max(0, box.left / kCellPixels - 1);
    const int lastColumn = std::min(kMapColumns - 1, (box.right - 1) / kCellPixels);
    const int firstRow = std::max(0, box.top / kCellPixels - 1);
    const int lastRow = std::min(kMapRows - 1, (box.bottom - 1) / kCellPixels);
    for (int column = firstColumn; column <= lastColumn; ++column) {
        for (int row = firstRow; row <= lastRow; ++row) {
            const TileCode code = map[cellIndex(column, row)];
            if (isBuildable(code))
                copyInside(pictures[static_cast<std::size_t>(code)], column * kCellPixels,
                           row * kCellPixels, box, surface);
        }
    }
}

// Past this many changed cells one whole map costs less than a box for each.
constexpr int kMostCellsRepaintedAlone = 64;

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

// The surface is a view, a pointer and three sizes, and goes by value as a span does.
// cppcheck-suppress passedByValue
PixelRect repaintChangedCells(const CityMap& before, const CityMap& after,
                              const TilePictures& pictures, PixelView surface)
{
    std::array<Box, kMostCellsRepaintedAlone> boxes{};
    std::size_t count = 0;
    bool wholeMap = false;
    Box around{surface.width, surface.height, 0, 0};
    const auto join = [](const Box& a, const Box& b) {
        if (a.empty())
            return b;
        if (b.empty())
            return a;
        return Box{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                   std::max(a.bottom, b.bottom)};
    };
    for (int column = 0; column < kMapColumns; ++column) {
        for (int row = 0; row < kMapRows; ++row) {
            const std::size_t cell = static_cast<std::size_t>(cellIndex(column, row));
            if (before[cell] == after[cell])
                continue;
            // Both pictures start at the cell's corner: the larger holds the smaller.
            const Box box =
                join(footprint(pictures, before[cell], column, row, surface.width, surface.height),
                     footprint(pictures, after[cell], column, row, surface.width, surface.height));
            if (box.empty())
                continue;
            around = join(around, box);
            if (count < boxes.size())
                boxes[count++] = box;
            else
                wholeMap = true;
        }
    }
    if (around.empty())
        return {};
    if (wholeMap) {
        paintCityMap(after, pictures, surface);
    } else {
        for (std::size_t i = 0; i < count; ++i)
            repaintBox(after, pictures, boxes[i], surface);
    }
    return {around.left, around.top, around.right - around.left, around.bottom - around.top};
}

} // namespace tessara
