#pragma once

namespace tessara {

// The game's one uniform generator. The rules call it; they never seed or read a clock
// themselves, so a test can hand them a replayed sequence.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    // Reseeds from the clock; the housing gain and the population loss do this just
    // before their single draw.
    virtual void reseed() = 0;
    // A uniform number in [0, 1).
    virtual double next() = 0;
};

} // namespace tessara
