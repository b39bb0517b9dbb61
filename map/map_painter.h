#pragma once

#include "core/game_state.h"
#include "map/tile_catalogue.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace tessara {

// A block of 32-bit pixels (0xAARRGGBB), rows `stride` pixels apart.
struct PixelView {
    std::uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    std::ptrdiff_t stride = 0;
};

struct ConstPixelView {
    const std::uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    std::ptrdiff_t stride = 0;
};

// The picture of every tile code; a code without one (0) has an empty view.
using TilePictures = std::array<ConstPixelView, kTileCodes>;

inline constexpr std::uint32_t kGroundColour = 0xFF008000; // green (0, 128, 0)
inline constexpr int kMaxCopy = 26;                        // pixels taken from an image, each way

// GoDraw: paints the whole map afresh, so the surface always shows exactly the city.
// First the green ground, then every cell, columns outer and rows inner, each an opaque
// copy of at most kMaxCopy x kMaxCopy pixels from its picture's top-left corner to the
// cell's top-left pixel, clipped at the surface. Later cells cover earlier ones; codes
// outside 1..17 draw nothing.
void paintCityMap(const CityMap& map, const TilePictures& pictures, PixelView surface);

// A rectangle of a surface in pixels; empty when width or height is 0.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The smallest rectangle outside which paintCityMap paints the same pixels for `after` as
// for `before` on a surface of the size given: every pixel shows the last cell painted over
// it or the ground, so only the pictures of the cells that changed, old and new, can
// differ. Empty when no cell changed what it draws.
PixelRect changedArea(const CityMap& before, const CityMap& after, const TilePictures& pictures,
                      int surfaceWidth, int surfaceHeight);

// Brings a surface that shows exactly paintCityMap(before) to exactly paintCityMap(after),
// painting only where the two can differ: the picture of each cell that changed, old and
// new, is repainted from the ground up with every cell that reaches into it, in
// paintCityMap's order. Many changed cells (a load) are painted as one whole map instead.
// Returns changedArea(before, after, ...): nothing outside it was touched but by a whole map.
PixelRect repaintChangedCells(const CityMap& before, const CityMap& after,
                              const TilePictures& pictures, PixelView surface);

} // namespace tessara
