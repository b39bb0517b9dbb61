// Says what sounded in a recording of the speakers, one line per sound:
//   start_ms length_ms crossings peak kind
// as tessara::hearing::recognizeSounds tells them apart.
//   tessara_hear [FILE]     the recording as raw 16-bit little-endian mono at 8 kHz;
//                           standard input when no file is given
// Exits 2 when the recording cannot be read.

#include "sound_recognizer.h"

#include <cstdint>
#include <cstdio>
#include <vector>

int main(int argc, char** argv)
{
    if (argc > 2) {
        std::fprintf(stderr, "usage: %s [recording.raw]\n", argv[0]);
        return 2;
    }
    std::FILE* in = argc == 2 ? std::fopen(argv[1], "rb") : stdin;
    if (!in) {
        std::perror(argv[1]);
        return 2;
    }
    std::vector<std::int16_t> samples;
    unsigned char pair[2];
    while (std::fread(pair, 1, 2, in) == 2)
        samples.push_back(std::int16_t(std::uint16_t(pair[0] | pair[1] << 8)));
    if (std::ferror(in)) {
        std::perror("reading the recording");
        return 2;
    }
    for (const tessara::hearing::HeardSound& sound : tessara::hearing::recognizeSounds(samples)) {
        const std::string_view kind = tessara::hearing::kindName(sound.kind);
        std::printf("%d %d %d %d %.*s\n", sound.startMs, sound.lengthMs, sound.crossings,
                    sound.peak, int(kind.size()), kind.data());
    }
    return 0;
}
