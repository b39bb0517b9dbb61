#include "app/clock_random.h"

#include <chrono>

namespace tessara {

namespace {
std::uint64_t clockSeed()
{
    return static_cast<std::uint64_t>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count());
}
} // namespace

ClockRandom::ClockRandom()
    : m_engine(clockSeed())
{}

void ClockRandom::reseed() { m_engine.seed(clockSeed()); }

double ClockRandom::next()
{
    // The top 53 bits make a double that is exactly uniform on [0, 1) and never 1.
    return static_cast<double>(m_engine() >> 11) * 0x1.0p-53;
}

} // namespace tessara
