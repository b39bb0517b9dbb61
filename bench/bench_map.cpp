#include "core/random_source.h"
#include "map/map_surface.h"
#include "sound/sound_player.h"
#include "ui/form1.h"

#include <QImage>

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

class SilentAudio final : public tessara::AudioOutput {
public:
    void play(const tessara::SoundClip&) override {}
    void stop() override {}
};

class FixedRandom final : public tessara::RandomSource {
public:
    void reseed() override {}
    double next() override { return 0.5; }
};

// A map with every cell built, the codes mixed so every picture size is copied; shift
// gives another such map whose every cell differs.
tessara::GameState fullCity(std::size_t shift = 0)
{
    tessara::GameState game;
    for (std::size_t cell = 0; cell < game.cityMap.size(); ++cell)
        game.cityMap[cell] = tessara::TileCode(1 + (cell * 7 + shift) % 17);
    return game;
}

// The whole map painted afresh, as GoDraw does after a load: every cell changes, past what
// is repainted cell by cell.
void BM_GoDraw_WholeMap(benchmark::State& state)
{
    tessara::GameState game = fullCity();
    FixedRandom random;
    SilentAudio audio;
    tessara::Form1 form(game, tessara::GameServices{{}, {}, random, audio});
    const tessara::CityMap cities[] = {fullCity(1).cityMap, fullCity().cityMap};
    std::size_t next = 0;
    for (auto _ : state) {
        game.cityMap = cities[next];
        next ^= 1;
        form.GoDraw();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_GoDraw_WholeMap);

// GoDraw after one purchase on a full map: a corporate building and a road in turn in
// the middle of it.
void BM_GoDraw_OnePurchase(benchmark::State& state)
{
    tessara::GameState game = fullCity();
    FixedRandom random;
    SilentAudio audio;
    tessara::Form1 form(game, tessara::GameServices{{}, {}, random, audio});
    form.GoDraw();
    tessara::TileCode& cell = game.cityMap[std::size_t(tessara::cellIndex(20, 17))];
    for (auto _ : state) {
        cell = cell == 12 ? 6 : 12;
        form.GoDraw();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_GoDraw_OnePurchase);

// The floor: one plain fill of the map surface.
void BM_FillSurface(benchmark::State& state)
{
    QImage surface(tessara::MapSurface::kWidth, tessara::MapSurface::kHeight, QImage::Format_RGB32);
    for (auto _ : state) {
        auto* pixels = reinterpret_cast<std::uint32_t*>(surface.bits());
        std::fill(pixels, pixels + surface.width() * surface.height(), 0xFF008000u);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FillSurface);

} // namespace
