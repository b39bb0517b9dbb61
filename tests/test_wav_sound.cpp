/*
 * Builds WAV files byte by byte in memory and checks what the decoder makes of them: which formats
 * come out as samples, which files are turned away, and at which value each limit turns. The
 * builders nest, a format body going into a chunk and the chunks into a RIFF, so a row can spoil
 * one field of an otherwise well-formed file. In the table tests describe flattens the outcome
 * into one line of text, which is compared with the row's. The file-size test goes through a real
 * file on disk, and the last test compares the sample bytes themselves.
 */
#include "sound/wav_sound.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <cstdint>
#include <span>
#include <utility>

using namespace tessara;

namespace {

QByteArray le16(quint16 value)
{
    // qToLittleEndian gives the same bytes on a host of either byte order: 22 becomes 16 00 in
    // hex.
    QByteArray bytes(2, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

QByteArray le32(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

// The size field counts the body alone, so the pad byte that follows an odd body is added by the
// caller, after the chunk. Exactly four characters of id are copied, which is why "fmt " is passed
// with its space.
QByteArray chunk(const char* id, const QByteArray& body)
{
    return QByteArray(id, 4) + le32(quint32(body.size())) + body;
}

// A "fmt " body: tag, channels, rate, block align and bits as given, byte rate to match.
QByteArray fmt(quint16 tag, quint16 channels, quint32 rate, quint16 align, quint16 bits)
{
    // The byte rate is multiplied in 32 unsigned bits: 22050 Hz with 2-byte frames gives 44100.
    // The body comes to 16 bytes, and the bits are its last two.
    return le16(tag) + le16(channels) + le32(rate) + le32(rate * align) + le16(align) + le16(bits);
}

// The extensible form of a format: the plain one, then cbSize 22, the valid bits, the
// channel mask and the sub-format GUID of tag.
QByteArray extensible(quint16 tag, quint16 channels, quint32 rate, quint16 align, quint16 bits,
                      quint16 valid)
{
    // The body is 40 bytes: the plain 16, two for cbSize, then the 22 that cbSize counts, which
    // are 2 of valid bits, 4 of mask and 16 of GUID. The outer tag is 0xfffe, so the real format
    // stands only in the first two bytes of the GUID, at offset 24; the other 14 bytes are fixed.
    // Rows below cut and overwrite at these offsets.
    return fmt(0xfffe, channels, rate, align, bits) + le16(22) + le16(valid) + le32(0) + le16(tag) +
           QByteArray::fromHex("000000001000800000aa00389b71");
}

QByteArray riff(const QByteArray& chunks)
{
    // The size leaves out the first eight bytes of the file but takes in "WAVE", hence the 4:
    // chunks of 40 bytes give a size of 44 in a file of 52.
    return "RIFF" + le32(quint32(4 + chunks.size())) + "WAVE" + chunks;
}

// 24 bytes with its chunk header; the data chunk below it is 16. Rows count on both sizes when
// they patch a file at a fixed offset.
const QByteArray kMonoFmt = chunk("fmt ", fmt(1, 1, 22050, 2, 16));
const QByteArray kFourFrames = chunk("data", QByteArray::fromHex("0100020003000400"));

// "format rate channels bytes-of-samples", or "none".
QString describe(const std::optional<PcmSound>& sound)
{
    if (!sound)
        return QStringLiteral("none");
    // Indexed by the format's numeric value, so the names must stay in the order of the
    // enumerators.
    static const char* const names[] = {"U8", "S16LE", "S24LE", "S32LE", "Float32LE"};
    return QStringLiteral("%1 %2 %3 %4")
        .arg(names[int(sound->format)])
        .arg(sound->rate)
        .arg(sound->channels)
        .arg(sound->samples.size());
}

} // namespace

// Both table tests fetch the columns "bytes" and "expected" by name, so their data functions must
// keep those names and types.
class TestWavSound : public QObject {
    Q_OBJECT

private slots:
    void decodesWhatItPlaysAndTurnsAwayTheRest_data();
    void decodesWhatItPlaysAndTurnsAwayTheRest();
    void eachLimitHasItsLastGoodAndFirstBadValue_data();
    void eachLimitHasItsLastGoodAndFirstBadValue();
    void aFileIsReadUpTo4MiB_data();
    void aFileIsReadUpTo4MiB();
    void keepsTheSamplesAsTheyAre();
};

void TestWavSound::decodesWhatItPlaysAndTurnsAwayTheRest_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("expected");

    // 52 bytes: the RIFF size at offset 4, "WAVE" at 8, the format chunk at 12, the data chunk at
    // 36 with its size at 40, and the samples from 44 to the end. The broken rows below are cut or
    // patched at these offsets.
    const QByteArray good = riff(kMonoFmt + kFourFrames);
    QTest::newRow("16-bit mono") << good << "S16LE 22050 1 8";
    // The same eight bytes of data are again four frames, here of two one-byte samples each.
    QTest::newRow("8-bit stereo") << riff(chunk("fmt ", fmt(1, 2, 8000, 2, 8)) + kFourFrames)
                                  << "U8 8000 2 8";
    QTest::newRow("24-bit mono, two frames and a pad byte")
        << riff(chunk("fmt ", fmt(1, 1, 48000, 3, 24)) + chunk("data", QByteArray(6, '\1')) +
                QByteArray(1, '\0'))
        << "S24LE 48000 1 6";
    QTest::newRow("32-bit float stereo")
        << riff(chunk("fmt ", fmt(3, 2, 44100, 8, 32)) + chunk("data", QByteArray(16, '\0')))
        << "Float32LE 44100 2 16";
    // The 24 valid bits lie in 32-bit containers, so the sound is described by what is stored,
    // S32LE. A frame is 6 x 4 = 24 bytes, and 48 bytes are two of them.
    QTest::newRow("extensible 24 bits in 32, six channels")
        << riff(chunk("fmt ", extensible(1, 6, 48000, 24, 32, 24)) +
                chunk("data", QByteArray(48, '\0')))
        << "S32LE 48000 6 48";
    QTest::newRow("extensible float") << riff(chunk("fmt ", extensible(3, 1, 44100, 4, 32, 32)) +
                                              chunk("data", QByteArray(4, '\0')))
                                      << "Float32LE 44100 1 4";
    // The LIST body is 8 + 4 + 3 = 15 bytes, so a pad byte follows it. A reader that did not step
    // over the pad would look for the next chunk one byte too early.
    QTest::newRow("chunks before the format and the data, one of odd length")
        << riff(chunk("LIST", "INFOISFT" + le32(3) + "abc") + QByteArray(1, '\0') + kMonoFmt +
                chunk("fact", le32(4)) + kFourFrames)
        << "S16LE 22050 1 8";
    QTest::newRow("a format chunk longer than 16 bytes")
        << riff(chunk("fmt ", fmt(1, 1, 22050, 2, 16) + le16(0)) + kFourFrames)
        << "S16LE 22050 1 8";
    // Five bytes hold two whole 2-byte frames, so four are kept. The zero after them is the pad of
    // the odd chunk.
    QTest::newRow("half a frame at the end is dropped")
        << riff(kMonoFmt + chunk("data", QByteArray(5, '\1')) + QByteArray(1, '\0'))
        << "S16LE 22050 1 4";
    const QByteArray trailingJunk = good + "trailing junk";
    QTest::newRow("bytes after the RIFF chunk are ignored") << trailingJunk << "S16LE 22050 1 8";

    // Broken files.
    QTest::newRow("empty") << QByteArray() << "none";
    QTest::newRow("header cut short") << good.left(11) << "none";
    QTest::newRow("header only") << good.left(12) << "none";
    QTest::newRow("header cut inside the format chunk") << good.left(30) << "none";
    QTest::newRow("data cut short") << good.left(good.size() - 2) << "none";
    QTest::newRow("RIFF, not WAVE") << QByteArray(good).replace(8, 4, "AVI ") << "none";
    QTest::newRow("big-endian RIFX") << QByteArray(good).replace(0, 4, "RIFX") << "none";
    // A size of 52 would put the end at 60, in a file of 52 bytes. The patch is made on a copy, so
    // good stays whole for the other rows.
    QTest::newRow("a RIFF size past the end")
        << QByteArray(good).replace(4, 4, le32(quint32(good.size()))) << "none";
    // Eight more than this wraps round to 7 in 32 bits, which would look like an end inside the
    // file.
    QTest::newRow("a huge RIFF size") << QByteArray(good).replace(4, 4, le32(0xffffffff)) << "none";
    // The samples start at offset 44, and 44 + 0xfffffff0 wraps to 28 in 32 bits, so a sum of that
    // width would seem to fit.
    QTest::newRow("a huge data size")
        << riff(kMonoFmt + "data" + le32(0xfffffff0) + QByteArray(8, '\0')) << "none";
    // Here a wrapped sum would send the walk over the chunks backwards: the body starts at 20, and
    // 20 + 0xfffffff0 comes to 4.
    QTest::newRow("a huge size of a chunk before the data")
        << riff(chunk("LIST", "INFO").replace(4, 4, le32(0xfffffff0)) + kMonoFmt + kFourFrames)
        << "none";
    QTest::newRow("no data chunk") << riff(kMonoFmt + chunk("LIST", "INFO")) << "none";
    QTest::newRow("data before the format") << riff(kFourFrames + kMonoFmt) << "none";
    QTest::newRow("no format chunk") << riff(kFourFrames) << "none";
    QTest::newRow("two format chunks") << riff(kMonoFmt + kMonoFmt + kFourFrames) << "none";
    // Fourteen bytes end just before the bits per sample.
    QTest::newRow("a format chunk of 14 bytes")
        << riff(chunk("fmt ", fmt(1, 1, 22050, 2, 16).left(14)) + kFourFrames) << "none";
    QTest::newRow("empty data") << riff(kMonoFmt + chunk("data", {})) << "none";
    QTest::newRow("less than a frame of data")
        << riff(kMonoFmt + chunk("data", "\1") + QByteArray(1, '\0')) << "none";
    // From here the container is well formed and it is the format that is turned away.
    QTest::newRow("ADPCM") << riff(chunk("fmt ", fmt(2, 1, 22050, 256, 4)) + kFourFrames) << "none";
    QTest::newRow("MP3 in a WAV") << riff(chunk("fmt ", fmt(0x55, 1, 22050, 1, 0)) + kFourFrames)
                                  << "none";
    QTest::newRow("A-law") << riff(chunk("fmt ", fmt(6, 1, 8000, 1, 8)) + kFourFrames) << "none";
    QTest::newRow("12-bit PCM") << riff(chunk("fmt ", fmt(1, 1, 22050, 2, 12)) + kFourFrames)
                                << "none";
    QTest::newRow("64-bit float") << riff(chunk("fmt ", fmt(3, 1, 22050, 8, 64)) + kFourFrames)
                                  << "none";
    QTest::newRow("no channels") << riff(chunk("fmt ", fmt(1, 0, 22050, 0, 16)) + kFourFrames)
                                 << "none";
    // The block align and the data are right for nine channels, 18 bytes a frame, so the count
    // alone is at fault.
    QTest::newRow("nine channels")
        << riff(chunk("fmt ", fmt(1, 9, 22050, 18, 16)) + chunk("data", QByteArray(18, '\0')))
        << "none";
    QTest::newRow("a rate of 0") << riff(chunk("fmt ", fmt(1, 1, 0, 2, 16)) + kFourFrames)
                                 << "none";
    QTest::newRow("a rate of 1 MHz")
        << riff(chunk("fmt ", fmt(1, 1, 1000000, 2, 16)) + kFourFrames) << "none";
    QTest::newRow("a block size unlike the frame")
        << riff(chunk("fmt ", fmt(1, 1, 22050, 4, 16)) + kFourFrames) << "none";
    // Offset 34 is where the last six bytes of the GUID begin; the tag in front of them still says
    // PCM.
    QTest::newRow("extensible of an unknown kind")
        << riff(chunk("fmt ", extensible(1, 1, 22050, 2, 16, 16).replace(34, 6, "xxxxxx")) +
                kFourFrames)
        << "none";
    QTest::newRow("extensible with more valid bits than stored")
        << riff(chunk("fmt ", extensible(1, 1, 22050, 2, 16, 20)) + kFourFrames) << "none";
    // The cut at 24 falls just before the GUID, while cbSize still promises 22 bytes.
    QTest::newRow("extensible, its extra part cut off")
        << riff(chunk("fmt ", extensible(1, 1, 22050, 2, 16, 16).left(24)) + kFourFrames) << "none";
    QTest::newRow("one byte over 4 MiB")
        << riff(kMonoFmt + chunk("data", QByteArray((4 << 20) - 44 + 2, '\0'))) << "none";
    // The headers take 12 + 24 + 8 = 44 bytes, so the file is exactly 4194304 bytes and its data
    // 4194260.
    QTest::newRow("4 MiB whole") << riff(kMonoFmt + chunk("data", QByteArray((4 << 20) - 44, '\0')))
                                 << "S16LE 22050 1 4194260";
}

void TestWavSound::eachLimitHasItsLastGoodAndFirstBadValue_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("expected");

    // One frame of 16-bit sound for any number of channels.
    const auto channels = [](quint16 count) {
        // Block align and data follow the count, so that only the number of channels varies
        // between the rows. With 0 channels both are 0.
        return riff(chunk("fmt ", fmt(1, count, 22050, quint16(2 * count), 16)) +
                    chunk("data", QByteArray(2 * count, '\0')));
    };
    QTest::newRow("0 channels") << channels(0) << "none";
    QTest::newRow("1 channel") << channels(1) << "S16LE 22050 1 2";
    QTest::newRow("8 channels") << channels(8) << "S16LE 22050 8 16";
    QTest::newRow("9 channels") << channels(9) << "none";

    // Mono at the bits given, its frame the whole bytes they take, two frames of data.
    const auto bits = [](quint16 tag, quint16 count) {
        // Rounded up to whole bytes: 15 bits take 2, 17 take 3 and 33 take 5. The block align thus
        // agrees with the bits, and a refusal comes from the bits themselves.
        const quint16 frame = quint16((count + 7) / 8);
        return riff(chunk("fmt ", fmt(tag, 1, 8000, frame, count)) +
                    chunk("data", QByteArray(2 * frame, '\0')));
    };
    // A null format stands for "none". Only the first pair spells out its type, because the list's
    // element type is deduced from it.
    for (const auto& [count, format] : {std::pair<quint16, const char*>{7, nullptr},
                                        {8, "U8 8000 1 2"},
                                        {9, nullptr},
                                        {15, nullptr},
                                        {16, "S16LE 8000 1 4"},
                                        {17, nullptr},
                                        {23, nullptr},
                                        {24, "S24LE 8000 1 6"},
                                        {25, nullptr},
                                        {31, nullptr},
                                        {32, "S32LE 8000 1 8"},
                                        {33, nullptr}})
        QTest::addRow("%d-bit PCM", count) << bits(1, count) << (format ? format : "none");
    QTest::newRow("31-bit float") << bits(3, 31) << "none";
    QTest::newRow("32-bit float") << bits(3, 32) << "Float32LE 8000 1 8";
    QTest::newRow("33-bit float") << bits(3, 33) << "none";

    const auto rate = [](quint32 value) {
        return riff(chunk("fmt ", fmt(1, 1, value, 2, 16)) + kFourFrames);
    };
    QTest::newRow("a rate of 0") << rate(0) << "none";
    QTest::newRow("a rate of 1") << rate(1) << "S16LE 1 1 8";
    QTest::newRow("a rate of 384000") << rate(384000) << "S16LE 384000 1 8";
    QTest::newRow("a rate of 384001") << rate(384001) << "none";

    // The RIFF size against the file: riff() makes it exactly the file.
    const QByteArray good = riff(kMonoFmt + kFourFrames);
    // more is the number of bytes by which the RIFF claims to end past the file: 0 gives 44, the
    // true size, and -1 gives 43, an end at byte 51 where the data runs to 52.
    const auto riffSize = [&good](int more) {
        return QByteArray(good).replace(4, 4, le32(quint32(good.size() - 8 + more)));
    };
    QTest::newRow("a RIFF size of exactly the file") << riffSize(0) << "S16LE 22050 1 8";
    QTest::newRow("a RIFF size one byte past the file") << riffSize(1) << "none";
    // A chunk against the RIFF size and the file: the data ends exactly at both in good.
    QTest::newRow("the data one byte past the RIFF size, within the file")
        << riffSize(-1) << "none";
    // Offset 52 - 12 = 40 is the data chunk's size field; 9 in place of 8 ends the data at 53.
    QTest::newRow("a data size one byte past the end")
        << QByteArray(good).replace(good.size() - 12, 4, le32(9)) << "none";
    // The three bytes end the file and the RIFF together, so a missing pad there must not count as
    // data cut short.
    QTest::newRow("an odd data chunk to the end, no pad byte")
        << riff(chunk("fmt ", fmt(1, 1, 8000, 1, 8)) + chunk("data", "abc")) << "U8 8000 1 3";

    // The cap on the whole file, one byte a frame so that every size is whole frames.
    const QByteArray byteFmt = chunk("fmt ", fmt(1, 1, 8000, 1, 8));
    // 12 of RIFF header, 24 of format chunk and 8 of data chunk header: 44 bytes before the first
    // sample.
    const int header = 12 + int(byteFmt.size()) + 8;
    QTest::newRow("exactly 4 MiB")
        << riff(byteFmt + chunk("data", QByteArray((4 << 20) - header, '\x80')))
        << QStringLiteral("U8 8000 1 %1").arg((4 << 20) - header);
    QTest::newRow("4 MiB and one byte")
        << riff(byteFmt + chunk("data", QByteArray((4 << 20) - header + 1, '\x80'))) << "none";
}

void TestWavSound::eachLimitHasItsLastGoodAndFirstBadValue()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, expected);
    // The span only points into bytes, which therefore has to outlive the decoding.
    const std::span<const std::uint8_t> view(
        reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size()));
    QCOMPARE(describe(decodeWav(view)), expected);
}

void TestWavSound::aFileIsReadUpTo4MiB_data()
{
    QTest::addColumn<int>("size"); // of the whole file
    QTest::addColumn<bool>("played");

    QTest::newRow("exactly 4 MiB") << (4 << 20) << true;
    QTest::newRow("4 MiB and one byte") << (4 << 20) + 1 << false;
}

// The file's own read has the same cap as the decoding, so neither is the one that counts.
void TestWavSound::aFileIsReadUpTo4MiB()
{
    QFETCH(int, size);
    QFETCH(bool, played);

    const QByteArray byteFmt = chunk("fmt ", fmt(1, 1, 8000, 1, 8));
    // What remains of size after the 44 bytes of headers is filled with samples of 0x80, the
    // silent level of unsigned 8-bit sound.
    const QByteArray bytes =
        riff(byteFmt + chunk("data", QByteArray(size - 12 - int(byteFmt.size()) - 8, '\x80')));
    // Checks the sum above first: a file of another length would no longer test the limit.
    QCOMPARE(bytes.size(), size);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QFile file(folder.filePath("sound.wav"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), qint64(size));
    // Closing flushes what QFile still buffers, so the whole file is on disk before it is read
    // back by its path.
    file.close();

    const std::optional<PcmSound> sound =
        readWavFile(QFile::encodeName(file.fileName()).toStdString()).pcm;
    QCOMPARE(sound.has_value(), played);
}

void TestWavSound::decodesWhatItPlaysAndTurnsAwayTheRest()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, expected);
    const std::span<const std::uint8_t> view(
        reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size()));
    QCOMPARE(describe(decodeWav(view)), expected);
}

void TestWavSound::keepsTheSamplesAsTheyAre()
{
    const QByteArray bytes = riff(kMonoFmt + kFourFrames);
    const std::optional<PcmSound> sound = decodeWav(std::span(
        reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size())));
    // Returns from the test when there is no sound, before the lines below dereference it.
    QVERIFY(sound);
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(sound->samples.data()),
                        qsizetype(sound->samples.size())),
             QByteArray::fromHex("0100020003000400"));
    // 4 / 22050 s is about 181.4 microseconds, given here as a whole number.
    QCOMPARE(sound->durationUs(), std::uint64_t(181)); // 4 frames at 22050 Hz
}

// Runs on a QCoreApplication, so the test needs no display.
QTEST_GUILESS_MAIN(TestWavSound)
#include "test_wav_sound.moc"
