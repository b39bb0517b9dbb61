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
// copy of at most 26 x 26 pixels from its picture's top-left corner at (13 col, 13 row),
// clipped at the surface. Later cells cover earlier ones; codes outside 1..17 draw nothing.
void paintCityMap(const CityMap& map, const TilePictures& pictures, PixelView surface);

} // namespace tessara
