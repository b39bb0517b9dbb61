#include "save/save_slot.h"

#include "save/save_file.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <unistd.h>

namespace tessara {

namespace {

const QString kSaveFolder = QStringLiteral("SaveData");
const QString kSaveFile = QStringLiteral("SaveData/save.dat");

} // namespace

bool saveGame(const QString& programFolder, const GameState& state)
{
    const std::string bytes = writeSave(state);
    // A game that would not load back (a month name out of ASCII, one too long for the
    // slot) must not replace a save that does.
    if (bytes.size() > kMaxSaveBytes || !readSave(bytes))
        return false;

    const QDir folder(programFolder);
    if (!folder.mkpath(kSaveFolder))
        return false;

    QSaveFile file(folder.filePath(kSaveFile));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const auto size = static_cast<qint64>(bytes.size());
    // commit() flushes its buffer but ignores a write that fails there, and a file this
    // small sits wholly in that buffer: flush here, where a full disk can be seen. Some
    // file systems report the lack of space only when the data goes to disk, so sync too.
    if (file.write(bytes.data(), size) != size || !file.flush() || ::fsync(file.handle()) != 0) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool loadGame(const QString& programFolder, GameState& state)
{
    QFile file(QDir(programFolder).filePath(kSaveFile));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    constexpr auto kLimit = static_cast<qint64>(kMaxSaveBytes);
    if (file.size() > kLimit)
        return false;
    // Read one byte past the limit: a file that grew since, or reports no size, is
    // refused all the same.
    const QByteArray bytes = file.read(kLimit + 1);
    if (bytes.size() > kLimit || file.error() != QFileDevice::NoError)
        return false;

    auto saved = readSave(std::string_view(bytes.constData(), std::size_t(bytes.size())));
    if (!saved)
        return false;
    applySave(std::move(*saved), state);
    return true;
}

} // namespace tessara
