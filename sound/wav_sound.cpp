/*
 * Takes a WAV file apart in memory: it walks the RIFF chunks up to the first data chunk and gives
 * that chunk's sample bytes, unconverted, with the format, channel count and rate from the fmt
 * chunk before it. decodeWav does the checking and touches no file, so it also serves bytes
 * compiled into the program; readWavFile fetches a file's bytes for it and puts a failure into
 * words. Sizes stated in the bytes are compared with what is there before the parts they cover are
 * read.
 */
#include "sound/wav_sound.h"

#include "files/regular_file.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace tessara {

namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xfffe;
// The part of the extensible form's sub-format GUID after its first two bytes (the
// format tag), the same for PCM and for float.
constexpr std::array<std::uint8_t, 14> kSubFormatTail{0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                                      0x00, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71};

std::uint16_t le16(const std::uint8_t* p) { return std::uint16_t(p[0] | (p[1] << 8)); }

std::uint32_t le32(const std::uint8_t* p)
{
    // Each byte is widened before its shift: as a plain int, a top byte of 0x80 or more would be
    // shifted into the sign bit.
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) |
           (std::uint32_t(p[3]) << 24);
}

bool isId(const std::uint8_t* p, const char (&id)[5]) { return std::memcmp(p, id, 4) == 0; }

// The sample format a "fmt " chunk's body names, if it is one this game plays.
std::optional<SampleFormat> formatOf(std::span<const std::uint8_t> fmt)
{
    // The fixed fields up to offset 15 are read unchecked, so fmt must hold at least 16 bytes;
    // decodeWav sees to that.
    std::uint16_t tag = le16(fmt.data());
    const std::uint16_t bits = le16(fmt.data() + 14);
    if (tag == kFormatExtensible) {
        // cbSize, valid bits, channel mask, then the sub-format GUID.
        if (fmt.size() < 40 || le16(fmt.data() + 16) < 22)
            return std::nullopt;
        const std::uint16_t valid = le16(fmt.data() + 18);
        // Fewer valid bits than the container has are accepted: 24 valid in 32 goes on as a 32-bit
        // sample.
        if (valid == 0 || valid > bits ||
            !std::equal(kSubFormatTail.begin(), kSubFormatTail.end(), fmt.data() + 26))
            return std::nullopt;
        tag = le16(fmt.data() + 24);
    }
    if (tag == kFormatFloat)
        return bits == 32 ? std::optional(SampleFormat::Float32LE) : std::nullopt;
    if (tag != kFormatPcm)
        return std::nullopt;
    switch (bits) {
    case 8:
        return SampleFormat::U8;
    case 16:
        return SampleFormat::S16LE;
    case 24:
        return SampleFormat::S24LE;
    case 32:
        return SampleFormat::S32LE;
    default:
        return std::nullopt;
    }
}

std::size_t bytesOf(SampleFormat format)
{
    switch (format) {
    case SampleFormat::U8:
        return 1;
    case SampleFormat::S16LE:
        return 2;
    case SampleFormat::S24LE:
        return 3;
    case SampleFormat::S32LE:
    case SampleFormat::Float32LE:
        return 4;
    }
    return 0;
}

} // namespace

std::size_t PcmSound::frameBytes() const { return bytesOf(format) * channels; }

std::uint64_t PcmSound::durationUs() const
{
    const std::size_t frame = frameBytes();
    if (frame == 0 || rate == 0)
        return 0;
    // Multiplying first keeps the part seconds: 22050 frames at 44100 give 500000. The product
    // needs 64 bits, as it outgrows 32 from 4295 frames on.
    return std::uint64_t(samples.size() / frame) * 1'000'000u / rate;
}

std::optional<PcmSound> decodeWav(std::span<const std::uint8_t> bytes)
{
    if (bytes.size() < 12 || bytes.size() > kMaxWavFileBytes || !isId(bytes.data(), "RIFF") ||
        !isId(bytes.data() + 8, "WAVE"))
        return std::nullopt;
    // A RIFF chunk that claims more than the file holds is a file cut short.
    const std::uint64_t riffEnd = 8 + std::uint64_t(le32(bytes.data() + 4));
    // Bytes after riffEnd are ignored; an end below 12 would leave out the WAVE id.
    if (riffEnd > bytes.size() || riffEnd < 12)
        return std::nullopt;

    std::optional<PcmSound> sound;
    std::size_t at = 12;
    while (at + 8 <= riffEnd) {
        const std::uint8_t* header = bytes.data() + at;
        const std::uint64_t size = le32(header + 4);
        const std::size_t body = at + 8;
        if (body + size > riffEnd)
            return std::nullopt;
        const std::span<const std::uint8_t> chunk = bytes.subspan(body, std::size_t(size));
        if (isId(header, "fmt ")) {
            if (sound || size < 16)
                return std::nullopt;
            const std::optional<SampleFormat> format = formatOf(chunk);
            const std::uint16_t channels = le16(chunk.data() + 2);
            const std::uint32_t rate = le32(chunk.data() + 4);
            // The block size must agree with the other fields: 16-bit stereo has to say 2 * 2 = 4.
            // format is tested first, since the last test dereferences it.
            if (!format || channels == 0 || channels > kMaxWavChannels || rate == 0 ||
                rate > kMaxWavRate || le16(chunk.data() + 12) != bytesOf(*format) * channels)
                return std::nullopt;
            sound.emplace();
            sound->format = *format;
            sound->channels = channels;
            sound->rate = rate;
        } else if (isId(header, "data")) {
            // Samples need to know their format first.
            if (!sound)
                return std::nullopt;
            const std::size_t frame = sound->frameBytes();
            // Cuts off a partial last frame: 10 bytes of 4-byte frames keep 8. frame is not 0,
            // because the fmt branch let through only known formats with at least one channel.
            const std::size_t whole = chunk.size() / frame * frame;
            if (whole == 0)
                return std::nullopt;
            sound->samples.assign(chunk.begin(), chunk.begin() + std::ptrdiff_t(whole));
            return sound;
        }
        // Chunks are padded to an even length; the last one may lack its pad.
        at = body + std::size_t(size) + (size & 1);
    }
    return std::nullopt;
}

WavRead readWavFile(const std::filesystem::path& path)
{
    const FileRead file = readRegularFile(path, kMaxWavFileBytes);
    if (!file.bytes)
        return {std::nullopt, file.problem};
    std::optional<PcmSound> pcm = decodeWav(
        std::span(reinterpret_cast<const std::uint8_t*>(file.bytes->data()), file.bytes->size()));
    if (!pcm)
        return {std::nullopt, "not a WAV file the game plays: cut short, or not of uncompressed "
                              "PCM or 32-bit float samples"};
    return {std::move(pcm), {}};
}

} // namespace tessara
