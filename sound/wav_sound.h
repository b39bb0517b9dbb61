#pragma once

// Reading and checking a WAV file, with no Qt: bytes in, a sound ready to hand to the
// sound server, or nothing.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tessara {

// How the samples are stored: integers little-endian, unsigned only at 8 bits.
enum class SampleFormat { U8, S16LE, S24LE, S32LE, Float32LE };

// A whole sound, decoded: interleaved frames exactly as a sound server takes them.
struct PcmSound {
    SampleFormat format = SampleFormat::S16LE;
    std::uint32_t rate = 0;            // frames per second, 1 to kMaxWavRate
    std::uint16_t channels = 0;        // 1 to kMaxWavChannels, in the WAV order
    std::vector<std::uint8_t> samples; // whole frames only, at least one

    // Bytes of one frame: all channels of one sample.
    std::size_t frameBytes() const;
    // How long the sound plays, in microseconds.
    std::uint64_t durationUs() const;
};

// The largest file taken whole: a few seconds of CD sound, and what a sound server
// holds in one stream's buffer, so a sound is handed over in one piece.
inline constexpr std::size_t kMaxWavFileBytes = std::size_t{4} << 20;
inline constexpr std::uint32_t kMaxWavRate = 384000;
inline constexpr std::uint16_t kMaxWavChannels = 8;

// Checks the bytes of a whole WAV file and decodes them: a RIFF/WAVE header whose size
// the bytes hold, chunks that each fit in it, a "fmt " chunk of uncompressed PCM (8, 16,
// 24 or 32 bits) or 32-bit float, plain or in the extensible form, before a "data" chunk
// as long as it says with at least one whole frame. Chunks of other kinds are skipped;
// bytes after the RIFF chunk are ignored. Anything else gives nothing.
std::optional<PcmSound> decodeWav(std::span<const std::uint8_t> bytes);

// A sound read from a file, or why there is none.
struct WavRead {
    std::optional<PcmSound> pcm;
    // When pcm is empty: the system's reason, or what was wrong with the file, in English.
    std::string problem;
};

// Reads the regular file at path (its bytes as the file system names them), at most
// kMaxWavFileBytes, and decodes it. A missing, unreadable or special file (a folder, a
// pipe, a device), one too large or one that decodeWav turns away gives no sound. Never
// blocks on a pipe.
WavRead readWavFile(const std::filesystem::path& path);

} // namespace tessara
