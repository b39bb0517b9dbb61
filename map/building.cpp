/*
 * Turns palette clicks, presses and pointer moves into changes to the caller's GameState, and
 * tells the outcome through GameEvents. A press or a move first stores the pointer's cell in the
 * state; the grid test and the cell access read it back from there, so pointAt has to run before
 * either. A press builds whatever code the last palette click left in selectedTile. A move only
 * arms the population loss, which a separate call to populationLoss carries out.
 */
#include "map/building.h"

#include "core/arithmetic.h"
#include "map/tile_catalogue.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace tessara {

namespace {

// A row holds from fromYear on while the city has stationsAtMost stations or fewer. In 2090 with 4
// stations only the 2085 row holds, so one warning; with 2 stations the 2013 row holds too, so
// two.
struct ServiceDemand {
    std::int32_t fromYear;
    std::int32_t stationsAtMost;
};

// Tested in order; every row that holds repeats the warning.
constexpr std::array<ServiceDemand, 4> kServiceDemand = {{
    {2007, 1},
    {2013, 3},
    {2085, 5},
    {2150, 14},
}};

constexpr int kHousingGainTop = 20;
constexpr int kPopulationLossTop = 7;

// Rounds down rather than toward zero, so a position just left of or above the map gives cell -1,
// not 0. NaN is caught apart because clamp would let it through to the integer cast, which is
// undefined for it.
template <typename T>
T floorCell(float position)
{
    // Pointer positions far off the map still land on a cell that is off the grid.
    const double cell = std::floor(double(position) / kCellPixels);
    constexpr double low = std::numeric_limits<T>::min();
    constexpr double high = std::numeric_limits<T>::max();
    return T(std::isnan(cell) ? low : std::clamp(cell, low, high));
}

void pointAt(GameState& state, float x, float y)
{
    state.cursorCol = floorCell<std::int32_t>(x);
    state.cursorRow = floorCell<std::int16_t>(y);
}

bool pointerOnMap(const GameState& state) { return isOnMap(state.cursorCol, state.cursorRow); }

// Call only once pointerOnMap holds: the index is not checked here.
TileCode& cellUnderPointer(GameState& state)
{
    return state.cityMap[std::size_t(cellIndex(state.cursorCol, state.cursorRow))];
}

} // namespace

std::int32_t randomAmount(double r, int top)
{
    // Half to even is the default rounding mode; nearbyint honours it.
    return static_cast<std::int32_t>(std::nearbyint(r * top));
}

void choosePaletteTile(GameState& state, TileCode code, GameEvents& events)
{
    state.selectedTile = code;
    events.redrawMap();
}

void pressOnMap(GameState& state, float x, float y, RandomSource& random, GameEvents& events)
{
    pointAt(state, x, y);
    if (!pointerOnMap(state))
        return;

    const TileCode code = state.selectedTile;
    const TileInfo* tile = tileInfo(code);
    const std::int32_t price = tile ? tile->price : 0;
    const PurchaseEffect effect = tile ? tile->effect : PurchaseEffect::None;
    std::int32_t gain = 0;
    if (effect == PurchaseEffect::Housing) {
        random.reseed();
        gain = randomAmount(random.next(), kHousingGainTop);
    }

    // Charging first and giving back on a shortfall leaves the same funds as this test.
    const std::int64_t funds = fundsOf(state);
    // Funds equal to the price are enough and leave 0.
    if (funds < price) {
        state.money = funds;
        events.showStatus(kNoFundsMessage);
        return;
    }
    state.money = funds - price;
    cellUnderPointer(state) = code;
    if (effect == PurchaseEffect::Housing) {
        state.population = addHeld(state.population, gain);
        events.showPopulation();
    }
    if (effect == PurchaseEffect::Station)
        state.serviceCount = addHeld(state.serviceCount, 1);
    events.playSound(GameSound::Beep);
    events.redrawMap();
}

std::optional<std::string_view> moveOnMap(GameState& state, float x, float y, GameEvents& events)
{
    pointAt(state, x, y);
    for (const ServiceDemand& demand : kServiceDemand) {
        if (state.year >= demand.fromYear && state.serviceCount <= demand.stationsAtMost) {
            events.showStatus(kServiceDemandMessage);
            events.armPopulationLoss();
        }
    }
    if (!pointerOnMap(state))
        return std::nullopt;
    if (const TileInfo* tile = tileInfo(cellUnderPointer(state)))
        return tile->name;
    return std::nullopt;
}

void populationLoss(GameState& state, RandomSource& random, GameEvents& events)
{
    // At least 8 inhabitants less at most 7 leaves 1 or more.
    if (state.population <= kPopulationLossTop)
        return;
    random.reseed();
    state.population -= randomAmount(random.next(), kPopulationLossTop);
    events.showPopulation();
}

} // namespace tessara
