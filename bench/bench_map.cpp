#include "core/random_source.h"
#include "map/map_surface.h"
#include "ui/form1.h"
#include "ui/sound_player.h"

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

// GoDraw of a map with every cell built, the codes mixed so every picture size is copied.
void BM_GoDraw_FullMap(benchmark::State& state)
{
    tessara::GameState game;
    for (std::size_t cell = 0; cell < game.cityMap.size(); ++cell)
        game.cityMap[cell] = tessara::TileCode(1 + (cell * 7) % 17);
    FixedRandom random;
    SilentAudio audio;
    tessara::Form1 form(game, tessara::GameServices{{}, {}, random, audio});
    form.GoDraw(); // the pictures load on first use, as in the game
    for (auto _ : state) {
        form.GoDraw();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_GoDraw_FullMap);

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
