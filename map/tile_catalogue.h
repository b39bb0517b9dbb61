#pragma once

#include "core/game_state.h"
#include "core/translatable.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tessara {

enum class PurchaseEffect {
    None,
    Housing, // population grows by a random 0..20
    Station, // serviceCount grows by 1
};

struct TileInfo {
    std::string_view name; // what TT shows for the tile
    std::int32_t price;    // whole dollars; Unused Land costs nothing
    PurchaseEffect effect;
    std::string_view sprite; // picture name; empty for Unused Land
    std::string_view mask;
    int width; // image size in pixels
    int height;
    // What tells the picture from the others of the same name, in words, where the name
    // alone does not: a screen reader says it for the palette slot.
    std::string_view look = {};
};

inline constexpr int kTileCodes = 18;

// Indexed by TileCode; palette slot Sel(i) offers code i. The names and looks are shown and
// spoken translated, under the context "TileCatalogue".
// clang-format off
inline constexpr std::array<TileInfo, kTileCodes> TileCatalogue = {{
    {TESSARA_TRANSLATABLE("TileCatalogue", "Unused Land"), 0, PurchaseEffect::None, "", "", 0, 0},
    {TESSARA_TRANSLATABLE("TileCatalogue", "Park"), 50, PurchaseEffect::None, "Pp(0)", "PpM(5)", 13, 13},
    {TESSARA_TRANSLATABLE("TileCatalogue", "Road"), 50, PurchaseEffect::None, "R1", "R1M", 13, 13,
     TESSARA_TRANSLATABLE("TileCatalogue", "curve, top to right")},
    {TESSARA_TRANSLATABLE("TileCatalogue", "Road"), 50, PurchaseEffect::None, "R2", "R2M", 13, 13,
     TESSARA_TRANSLATABLE("TileCatalogue", "curve, top to left")},
    {TESSARA_TRANSLATABLE("TileCatalogue", "Road"), 50, PurchaseEffect::None, "R3", "R3M", 13, 13,
     TESSARA_TRANSLATABLE("TileCatalogue", "curve, bottom to right")},
    {TESSARA_TRANSLATABLE("TileCatalogue", "Road"), 50, PurchaseEffect::None, "R4", "R4M", 13, 13,
     TESSARA_TRANSLATABLE("TileCatalogue", "curve, bottom to left")},
    {TESSARA_TRANSLATABLE("TileCatalogue", "Road"), 50, PurchaseEffect::None, "R5", "R5M", 13, 13,
     TESSARA_TRANSLATABLE("TileCatalogue", "straight, top to bottom")},
    {TESSARA_TRANSLATABLE("TileCatalogue", "Road"), 50, PurchaseEffect::None, "R6", "R6M", 13, 13,
     TESSARA_TRANSLATABLE("TileCatalogue", "straight, left to right")},
    {TESSARA_TRANSLATABLE("TileCatalogue", "Residential"), 1000, PurchaseEffect::Housing, "PR1", "PR1M", 13, 14},
    {TESSARA_TRANSLATABLE("TileCatalogue", "Residential"), 1000, PurchaseEffect::Housing, "PR2", "PR2M", 13, 13},
    {TESSARA_TRANSLATABLE("TileCatalogue", "Police DP"), 1500, PurchaseEffect::Station, "PD1", "PDM", 26, 27},
    {TESSARA_TRANSLATABLE("TileCatalogue", "Fire DP"), 1500, PurchaseEffect::Station, "PD2", "PDM", 26, 27},
    {TESSARA_TRANSLATABLE("TileCatalogue", "Corporate"), 1500, PurchaseEffect::None, "M1", "M1M", 26, 27},
    {TESSARA_TRANSLATABLE("TileCatalogue", "Corporate"), 1500, PurchaseEffect::None, "M2", "M2M", 26, 27},
    {TESSARA_TRANSLATABLE("TileCatalogue", "Corporate"), 1500, PurchaseEffect::None, "M3", "M3M", 26, 27},
    {TESSARA_TRANSLATABLE("TileCatalogue", "Corporate"), 1500, PurchaseEffect::None, "M4", "M4M", 26, 26},
    {TESSARA_TRANSLATABLE("TileCatalogue", "Corporate"), 1500, PurchaseEffect::None, "M5", "M5M", 26, 27},
    {TESSARA_TRANSLATABLE("TileCatalogue", "Corporate"), 1500, PurchaseEffect::None, "M6", "M6M", 26, 27},
}};
// clang-format on

// The row of a code, or nothing for a code outside 0..17.
constexpr const TileInfo* tileInfo(TileCode code)
{
    return code >= 0 && code < kTileCodes ? &TileCatalogue[static_cast<std::size_t>(code)]
                                          : nullptr;
}

// A price as the palette writes it, "$" and the whole dollars with a comma before each
// group of three digits: "$50", "$1,000". dollars is 0 or more.
std::string priceText(std::int32_t dollars);

// Whether the code is drawn on the map (1..17).
constexpr bool isBuildable(TileCode code) { return code >= 1 && code < kTileCodes; }

} // namespace tessara
