#pragma once

#include <cstdint>
#include <span>

namespace tessara {

// The whole WAV file of the alert tone, which stands in for a sound the player cannot
// play. The build synthesizes it (tools/sound_gen.cpp) and compiles its bytes in, so it
// can never be missing.
std::span<const std::uint8_t> alertToneWav();

} // namespace tessara
