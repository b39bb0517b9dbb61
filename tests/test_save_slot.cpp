#include "save/save_file.h"
#include "save/save_slot.h"
#include "tests/game_printing.h"
#include "tests/ordinary_user.h"
#include "tests/pipe_watchdog.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>

#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/un.h>
#include <unistd.h>

using tessara::GameState;

namespace {

// A game with a value of its own in every field, pointer and palette choice included.
GameState playedGame()
{
    GameState state;
    for (std::size_t cell = 0; cell < state.cityMap.size(); ++cell)
        state.cityMap[cell] = static_cast<std::int16_t>(cell % 23 - 2);
    state.cursorCol = 17;
    state.cursorRow = 9;
    state.selectedTile = 8;
    state.month = 7;
    state.monthName = "July";
    state.year = 2012;
    state.money = -1234;
    state.population = 5321;
    state.serviceCount = 6;
    state.lastYearIncome = -96;
    return state;
}

// A game that differs from playedGame() in every field.
GameState otherGame()
{
    GameState state;
    state.cityMap.fill(3);
    state.cursorCol = -4;
    state.cursorRow = 40;
    state.selectedTile = 15;
    state.month = 0;
    state.monthName = "December";
    state.year = 2005;
    state.money.reset();
    state.population = 1;
    state.serviceCount = 0;
    state.lastYearIncome = 777;
    return state;
}

namespace fs = std::filesystem;

// The bytes of the file at path, or empty when it cannot be read.
QByteArray bytesIn(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(file), {}};
    return QByteArray(bytes.data(), qsizetype(bytes.size()));
}

// Writes bytes into a new file, or over the file at path. False when it could not.
[[nodiscard]] bool writeFile(const fs::path& path, const QByteArray& bytes)
{
    std::ofstream file(path, std::ios::binary);
    file.write(bytes.constData(), std::streamsize(bytes.size()));
    return file.good();
}

// The names in folder, sorted, as the file system spells them.
QByteArrayList namesIn(const fs::path& folder)
{
    QByteArrayList names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names << QByteArray::fromStdString(entry.path().filename().native());
    std::sort(names.begin(), names.end());
    return names;
}

// The names of the files and folders made in folder while run ran.
template <typename Run>
QByteArrayList namesCreatedIn(const fs::path& folder, Run run)
{
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (watch < 0 || ::inotify_add_watch(watch, folder.c_str(), IN_CREATE) < 0)
        return {"(cannot watch the folder)"};
    run();
    QByteArrayList names;
    alignas(inotify_event) char buffer[16 * 1024];
    ssize_t got = 0;
    while ((got = ::read(watch, buffer, sizeof buffer)) > 0) {
        for (const char* at = buffer; at < buffer + got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(at);
            names << QByteArray(event->name);
            at += sizeof(inotify_event) + event->len;
        }
    }
    ::close(watch);
    return names;
}

QByteArray bytesOf(const GameState& state)
{
    const std::string text = tessara::writeSave(state);
    return QByteArray(text.data(), qsizetype(text.size()));
}

// Lets no file of this process grow past `bytes` for as long as it lives, as a full disk
// would; the write that crosses the limit fails instead of raising SIGXFSZ.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_saved;
        limit.rlim_cur = bytes;
        m_active = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_handler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    bool active() const { return m_active; }

private:
    rlimit m_saved{};
    void (*m_handler)(int) = SIG_DFL;
    bool m_active = false;
};

// A well-formed save grown to size bytes by blanks before its first number.
QByteArray paddedTo(QByteArray save, qsizetype size)
{
    return save.insert(0, QByteArray(size - save.size(), ' '));
}

enum class WriteFault { SaveDataIsAFile, DiskFillsUp, UnreadableMonthName, OverlongMonthName };
enum class Leftover { File, Folder, LinkToFile, LinkToFolder, DanglingLink, Pipe };
enum class OnDisk { Nothing, EmptyFolder, FolderNamedSaveDat, File };
enum class NotAFile { Pipe, Socket, Folder, LinkToPipe, LinkToSocket, LinkToFolder, LinkToDevice };

// Makes a named pipe, a socket or a folder at path (a device needs nothing made). False
// when it could not.
[[nodiscard]] bool makeNotAFile(NotAFile kind, const fs::path& path)
{
    switch (kind) {
    case NotAFile::Pipe:
    case NotAFile::LinkToPipe:
        return ::mkfifo(path.c_str(), 0600) == 0;
    case NotAFile::Socket:
    case NotAFile::LinkToSocket: {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (path.native().size() >= sizeof(address.sun_path))
            return false;
        path.native().copy(address.sun_path, sizeof(address.sun_path) - 1);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0)
            return false;
        const int bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address));
        ::close(fd);
        return bound == 0;
    }
    case NotAFile::Folder:
    case NotAFile::LinkToFolder:
        return fs::create_directory(path);
    case NotAFile::LinkToDevice:
        return true;
    }
    return false;
}

} // namespace

Q_DECLARE_METATYPE(WriteFault)
Q_DECLARE_METATYPE(OnDisk)
Q_DECLARE_METATYPE(Leftover)
Q_DECLARE_METATYPE(NotAFile)

class TestSaveSlot : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void saveCreatesSaveDataAndLoadRestoresIt_data();
    void saveCreatesSaveDataAndLoadRestoresIt();
    void saveMakesEveryMissingFolderForThePlayerAlone();
    void saveReplacesThePreviousGame();
    void saveRemovesWhatAnInterruptedSaveLeft_data();
    void saveRemovesWhatAnInterruptedSaveLeft();
    void saveAndLoadGoThroughALinkToAFile_data();
    void saveAndLoadGoThroughALinkToAFile();
    void aLinkThatLeadsToNoFileIsToldWhy_data();
    void aLinkThatLeadsToNoFileIsToldWhy();
    void failedSaveKeepsThePreviousFile_data();
    void failedSaveKeepsThePreviousFile();
    void aSaveDatItsOwnerProtectedIsKept_data();
    void aSaveDatItsOwnerProtectedIsKept();
    void brokenSaveLeavesTheGameAlone_data();
    void brokenSaveLeavesTheGameAlone();
    void paddedSaveUpTo64KiBLoads();
    void noSaveFolderFailsBothCalls();
    void notAFileIsRefusedAtOnce_data();
    void notAFileIsRefusedAtOnce();
    void loadNeverWaitsOnAPipeSwappedIn();
    void aWriterWaitingOnAPipeAtSaveDatStaysWaiting_data();
    void aWriterWaitingOnAPipeAtSaveDatStaysWaiting();
    void aFileWhoseSizeIsNotItsOwnIsRefused_data();
    void aFileWhoseSizeIsNotItsOwnIsRefused();

private:
    fs::path folder() const { return QFile::encodeName(m_folder->path()).toStdString(); }
    // The folder the slot keeps save.dat in.
    fs::path saveData() const { return folder() / "SaveData"; }
    QString saveDataPath() const { return m_folder->filePath("SaveData"); }
    QString savePath() const { return m_folder->filePath("SaveData/save.dat"); }
    [[nodiscard]] bool writeSaveFile(const QByteArray& bytes) const;
    QByteArray saveFileBytes() const;

    std::unique_ptr<QTemporaryDir> m_folder;
};

void TestSaveSlot::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
}

// QTemporaryDir removes by names decoded into text, which cannot name a file whose name is
// not valid in the locale's encoding ("caf\xe9"), and left it behind; this goes by bytes.
void TestSaveSlot::cleanup()
{
    std::error_code error;
    fs::remove_all(folder(), error);
    m_folder.reset();
}

// Writes save.dat, making SaveData first. False when it could not.
bool TestSaveSlot::writeSaveFile(const QByteArray& bytes) const
{
    QFile file(savePath());
    return QDir(m_folder->path()).mkpath("SaveData") && file.open(QIODevice::WriteOnly) &&
           file.write(bytes) == bytes.size();
}

QByteArray TestSaveSlot::saveFileBytes() const
{
    QFile file(savePath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void TestSaveSlot::saveCreatesSaveDataAndLoadRestoresIt_data()
{
    QTest::addColumn<QByteArray>("programFolder"); // its name, made in the test's folder

    QTest::newRow("plain name") << QByteArray("game");
    QTest::newRow("Latin-1 name, not valid UTF-8") << QByteArray("caf\xe9");
}

void TestSaveSlot::saveCreatesSaveDataAndLoadRestoresIt()
{
    QFETCH(QByteArray, programFolder);
    const fs::path program = folder() / programFolder.toStdString();
    QVERIFY(fs::create_directory(program));
    const GameState played = playedGame();

    QVERIFY(tessara::saveGame(program / "SaveData", played));
    QVERIFY(fs::is_directory(program / "SaveData"));
    QCOMPARE(bytesIn(program / "SaveData/save.dat"), bytesOf(played));
    // Nothing went anywhere else: not into a folder of a decoded name, nor beside the tests.
    QCOMPARE(namesIn(folder()), QByteArrayList{programFolder});

    GameState state = otherGame();
    GameState expected = played;
    expected.cursorCol = state.cursorCol;
    expected.cursorRow = state.cursorRow;
    expected.selectedTile = state.selectedTile;
    QVERIFY(tessara::loadGame(program / "SaveData", state));
    QCOMPARE(state, expected);
}

// A first save into the player's data folder may find none of it there yet.
void TestSaveSlot::saveMakesEveryMissingFolderForThePlayerAlone()
{
    const fs::path share = folder() / ".local" / "share";
    const fs::path slot = share / "tessara" / "SaveData";
    QVERIFY(fs::create_directories(folder() / ".local"));

    QVERIFY(tessara::saveGame(slot, playedGame()));

    QCOMPARE(bytesIn(slot / "save.dat"), bytesOf(playedGame()));
    for (const fs::path& made : {share, share / "tessara", slot})
        QCOMPARE(fs::status(made).permissions(), fs::perms::owner_all);
    GameState state = otherGame();
    QVERIFY(tessara::loadGame(slot, state));
    QCOMPARE(tessara::test::savedPart(state), tessara::test::savedPart(playedGame()));
}

void TestSaveSlot::saveReplacesThePreviousGame()
{
    QVERIFY(tessara::saveGame(saveData(), otherGame()));
    const fs::path save = folder() / "SaveData/save.dat";
    fs::permissions(save, fs::perms(0604));
    QVERIFY(tessara::saveGame(saveData(), playedGame()));

    QCOMPARE(saveFileBytes(), bytesOf(playedGame()));
    QCOMPARE(namesIn(folder() / "SaveData"), QByteArrayList{"save.dat"});
    // The new file keeps the permissions the player gave the old one.
    QCOMPARE(fs::status(save).permissions(), fs::perms(0604));
}

void TestSaveSlot::saveRemovesWhatAnInterruptedSaveLeft_data()
{
    // name: empty for the temporary name a save really used; a name of its own else.
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<int>("longer"); // characters added to (or, below 0, cut off) that name
    QTest::addColumn<Leftover>("kind");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("removed");

    const QByteArray good = bytesOf(otherGame());
    const QByteArray none;
    QTest::newRow("whole file of a save's temporary name")
        << none << 0 << Leftover::File << good << true;
    QTest::newRow("part of a file of that name")
        << none << 0 << Leftover::File << good.left(1000) << true;
    QTest::newRow("file of another name of that shape")
        << QByteArray("save.dat.saving-Zz09aB") << 0 << Leftover::File << good << true;
    QTest::newRow("folder of that name") << none << 0 << Leftover::Folder << none << false;
    QTest::newRow("link of that name to a file")
        << none << 0 << Leftover::LinkToFile << none << false;
    QTest::newRow("link of that name to a folder")
        << none << 0 << Leftover::LinkToFolder << none << false;
    QTest::newRow("link of that name to nothing")
        << none << 0 << Leftover::DanglingLink << none << false;
    QTest::newRow("named pipe of that name") << none << 0 << Leftover::Pipe << none << false;
    QTest::newRow("file of that name one character short")
        << none << -1 << Leftover::File << good << false;
    QTest::newRow("file of that name one character long")
        << none << 1 << Leftover::File << good << false;
    QTest::newRow("file of that shape but for a dash among the letters")
        << QByteArray("save.dat.saving-Zz0-aB") << 0 << Leftover::File << good << false;
    QTest::newRow("file of the temporary shape of another name")
        << QByteArray("safe.dat.saving-Zz09aB") << 0 << Leftover::File << good << false;
    QTest::newRow("a player's copy")
        << QByteArray("save.dat.backup") << 0 << Leftover::File << good << false;
    QTest::newRow("another file") << QByteArray("notes.txt") << 0 << Leftover::File << good
                                  << false;
}

// A save killed between writing its temporary file and renaming it leaves that file behind:
// the next save clears it away and nothing else, never a link or what it points to.
void TestSaveSlot::saveRemovesWhatAnInterruptedSaveLeft()
{
    QFETCH(QByteArray, name);
    QFETCH(int, longer);
    QFETCH(Leftover, kind);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, removed);

    const fs::path saveData = this->saveData();
    const fs::path elsewhere = folder() / "elsewhere";
    QVERIFY(fs::create_directories(saveData));
    QVERIFY(fs::create_directories(elsewhere / "folder"));
    QVERIFY(writeFile(elsewhere / "file", bytesOf(otherGame())));
    bool saved = false;
    const QByteArrayList made =
        namesCreatedIn(saveData, [&] { saved = bool(tessara::saveGame(saveData, otherGame())); });
    QVERIFY(saved);
    // Only the temporary file: save.dat came by its rename.
    QCOMPARE(made.size(), 1);
    if (name.isEmpty())
        name = longer < 0 ? made.first().chopped(-longer) : made.first() + QByteArray(longer, 'x');
    const fs::path leftover = saveData / name.toStdString();
    switch (kind) {
    case Leftover::File:
        QVERIFY(writeFile(leftover, bytes));
        break;
    case Leftover::Folder:
        QVERIFY(fs::create_directory(leftover));
        break;
    case Leftover::LinkToFile:
        fs::create_symlink(elsewhere / "file", leftover);
        break;
    case Leftover::LinkToFolder:
        fs::create_symlink(elsewhere / "folder", leftover);
        break;
    case Leftover::DanglingLink:
        fs::create_symlink(elsewhere / "gone", leftover);
        break;
    case Leftover::Pipe:
        QCOMPARE(::mkfifo(leftover.c_str(), 0600), 0);
        break;
    }
    const fs::file_type type = fs::symlink_status(leftover).type();

    QVERIFY(tessara::saveGame(saveData, playedGame()));

    QCOMPARE(bytesIn(saveData / "save.dat"), bytesOf(playedGame()));
    QByteArrayList expected{"save.dat"};
    if (!removed)
        expected << name;
    std::sort(expected.begin(), expected.end());
    QCOMPARE(namesIn(saveData), expected);
    if (!removed)
        QCOMPARE(fs::symlink_status(leftover).type(), type);
    // What a link points to is no leftover of the game's.
    QCOMPARE(bytesIn(elsewhere / "file"), bytesOf(otherGame()));
    QCOMPARE(namesIn(elsewhere), (QByteArrayList{"file", "folder"}));
}

void TestSaveSlot::saveAndLoadGoThroughALinkToAFile_data()
{
    QTest::addColumn<QByteArray>("link"); // what save.dat holds; "@" is the test's folder
    QTest::addColumn<bool>("fileMade");   // kept/city.sav is there before the save

    QTest::newRow("relative link") << QByteArray("../kept/city.sav") << true;
    QTest::newRow("absolute link") << QByteArray("@/kept/city.sav") << true;
    QTest::newRow("link to a link") << QByteArray("../kept/latest") << true;
    QTest::newRow("link to a file not made yet") << QByteArray("../kept/city.sav") << false;
}

// A player may keep the file elsewhere and link save.dat to it: the link stays, and the
// file it points to is replaced whole.
void TestSaveSlot::saveAndLoadGoThroughALinkToAFile()
{
    QFETCH(QByteArray, link);
    QFETCH(bool, fileMade);

    const fs::path kept = folder() / "kept";
    const fs::path save = folder() / "SaveData/save.dat";
    QVERIFY(fs::create_directories(kept));
    QVERIFY(fs::create_directories(save.parent_path()));
    fs::create_symlink("city.sav", kept / "latest");
    if (fileMade)
        QVERIFY(writeFile(kept / "city.sav", bytesOf(otherGame())));
    const fs::path linkText = link.replace("@", folder().c_str()).toStdString();
    fs::create_symlink(linkText, save);

    QVERIFY(tessara::saveGame(saveData(), playedGame()));
    QVERIFY(fs::is_symlink(save));
    QCOMPARE(fs::read_symlink(save), linkText);
    QVERIFY(fs::is_symlink(kept / "latest"));
    QCOMPARE(bytesIn(kept / "city.sav"), bytesOf(playedGame()));
    QCOMPARE(namesIn(kept), (QByteArrayList{"city.sav", "latest"}));
    QCOMPARE(namesIn(save.parent_path()), QByteArrayList{"save.dat"});

    GameState state = otherGame();
    QVERIFY(tessara::loadGame(saveData(), state));
    QCOMPARE(tessara::test::savedPart(state), tessara::test::savedPart(playedGame()));
}

void TestSaveSlot::aLinkThatLeadsToNoFileIsToldWhy_data()
{
    QTest::addColumn<QByteArray>("link");    // save.dat's, into the test's folder
    QTest::addColumn<QByteArray>("failsOn"); // the path the reason names, in the test's folder
    QTest::addColumn<QString>("why");

    QTest::newRow("a loop of links") << QByteArray("../loop") << QByteArray("SaveData/save.dat")
                                     << QStringLiteral("Too many levels of symbolic links");
    QTest::newRow("a link into a folder the player may not enter")
        << QByteArray("../locked/city.sav") << QByteArray("SaveData/../locked/city.sav")
        << QStringLiteral("Permission denied");
}

// A save through a link that ends at no file it may write fails, saying on which path and
// with the system's own reason, and changes nothing.
void TestSaveSlot::aLinkThatLeadsToNoFileIsToldWhy()
{
    QFETCH(QByteArray, link);
    QFETCH(QByteArray, failsOn);
    QFETCH(QString, why);

    const fs::path locked = folder() / "locked";
    QVERIFY(fs::create_directories(saveData()));
    QVERIFY(fs::create_directory(locked));
    fs::create_symlink(link.toStdString(), saveData() / "save.dat");
    fs::create_symlink("SaveData/save.dat", folder() / "loop");
    for (const fs::path& path : {folder(), saveData(), locked, saveData() / "save.dat"})
        tessara::test::OrdinaryUser::giveToPlayer(path);
    fs::permissions(locked, fs::perms::none);

    tessara::SlotResult saved;
    {
        tessara::test::OrdinaryUser player;
        QVERIFY(player.ordinary());
        saved = tessara::saveGame(saveData(), playedGame());
    }
    fs::permissions(locked, fs::perms::owner_all);

    QVERIFY(!saved);
    QCOMPARE(QString::fromStdString(saved.reason),
             QString::fromStdString((folder() / failsOn.toStdString()).native() + ": ") + why);
    QCOMPARE(namesIn(saveData()), QByteArrayList{"save.dat"});
    QCOMPARE(namesIn(locked), QByteArrayList{});
}

void TestSaveSlot::failedSaveKeepsThePreviousFile_data()
{
    QTest::addColumn<WriteFault>("fault");
    QTest::newRow("SaveData is a file") << WriteFault::SaveDataIsAFile;
    QTest::newRow("disk fills up") << WriteFault::DiskFillsUp;
    QTest::newRow("month name would not read back") << WriteFault::UnreadableMonthName;
    QTest::newRow("file would pass the size limit") << WriteFault::OverlongMonthName;
}

void TestSaveSlot::failedSaveKeepsThePreviousFile()
{
    QFETCH(WriteFault, fault);

    GameState state = playedGame();
    QString keptPath = savePath();
    QByteArray kept = bytesOf(otherGame());
    std::unique_ptr<FileSizeLimit> limit;
    switch (fault) {
    case WriteFault::SaveDataIsAFile: {
        keptPath = saveDataPath();
        kept = "not a folder\n";
        QFile file(keptPath);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(kept);
        break;
    }
    case WriteFault::DiskFillsUp:
        QVERIFY(writeSaveFile(kept));
        // Room for part of the new file only; the old one is never written again.
        limit = std::make_unique<FileSizeLimit>(4096);
        QVERIFY(limit->active());
        QVERIFY(bytesOf(state).size() > 4096);
        break;
    case WriteFault::UnreadableMonthName:
        QVERIFY(writeSaveFile(kept));
        state.monthName = "July\r\n 1 ";
        break;
    case WriteFault::OverlongMonthName:
        QVERIFY(writeSaveFile(kept));
        state.monthName = std::string(tessara::kMaxSaveBytes, 'J');
        break;
    }
    const GameState before = state;

    const bool saved = bool(tessara::saveGame(saveData(), state));
    limit.reset();

    QVERIFY(!saved);
    QCOMPARE(state, before);
    QFile file(keptPath);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), kept);
    // No half-written file is left beside the kept one.
    const QFileInfo keptInfo(keptPath);
    QCOMPARE(keptInfo.dir().entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList{keptInfo.fileName()});
}

void TestSaveSlot::aSaveDatItsOwnerProtectedIsKept_data()
{
    QTest::addColumn<bool>("asRoot"); // else as a player, whose permission bits count
    QTest::addColumn<int>("mode");    // save.dat's, the player's own
    QTest::addColumn<bool>("replaced");
    QTest::addColumn<QString>("why"); // the reason after save.dat's path, when kept
    QTest::addColumn<bool>("loads");  // what was there loads for the same user

    const QString denied = QStringLiteral("Permission denied");
    const QString unreadable = QStringLiteral(
        "no permission to read it, and a new file with its permissions could never be read back");
    QTest::newRow("a player's read-only save.dat") << false << 0444 << false << denied << true;
    QTest::newRow("root keeps a read-only save.dat too") << true << 0444 << false << denied << true;
    QTest::newRow("a player's write-only save.dat")
        << false << 0200 << false << unreadable << false;
    QTest::newRow("root keeps a write-only save.dat too")
        << true << 0200 << false << unreadable << true;
    QTest::newRow("a save.dat of no permission at all")
        << false << 0000 << false << denied << false;
    QTest::newRow("root replaces what the player may read and write")
        << true << 0600 << true << QString() << true;
}

// A player who made save.dat read-only in a folder they may write keeps it: the rename
// that replaces it would never ask about the file itself. One they made unreadable stays
// too: the new file would get its permissions, and a save that seemed done would never
// load. Root may write and read any file, but keeps what the owner protected all the same.
void TestSaveSlot::aSaveDatItsOwnerProtectedIsKept()
{
    QFETCH(bool, asRoot);
    QFETCH(int, mode);
    QFETCH(bool, replaced);
    QFETCH(QString, why);
    QFETCH(bool, loads);
    if (asRoot && ::geteuid() != 0)
        QSKIP("a row of root's needs a test run as root");

    const QByteArray kept = bytesOf(otherGame());
    QVERIFY(writeSaveFile(kept));
    const fs::path save = saveData() / "save.dat";
    fs::permissions(save, fs::perms(mode));
    for (const fs::path& path : {folder(), saveData(), save})
        tessara::test::OrdinaryUser::giveToPlayer(path);

    tessara::SlotResult saved;
    tessara::SlotResult loaded;
    GameState state = playedGame();
    {
        std::optional<tessara::test::OrdinaryUser> player;
        if (!asRoot) {
            player.emplace();
            QVERIFY(player->ordinary());
        }
        saved = tessara::saveGame(saveData(), playedGame());
        loaded = tessara::loadGame(saveData(), state);
    }
    const fs::perms permissions = fs::status(save).permissions();
    struct stat owner = {};
    QCOMPARE(::stat(save.c_str(), &owner), 0);
    // So that the test, a player too when it is not root, may read it.
    fs::permissions(save, fs::perms(0600));

    QCOMPARE(saved.done, replaced);
    QCOMPARE(bytesIn(save), replaced ? bytesOf(playedGame()) : kept);
    QCOMPARE(permissions, fs::perms(mode));
    // Root's save leaves the player's file the player's.
    if (asRoot)
        QCOMPARE(
            std::pair(owner.st_uid, owner.st_gid),
            std::pair(tessara::test::OrdinaryUser::kUser, tessara::test::OrdinaryUser::kGroup));
    QCOMPARE(namesIn(saveData()), QByteArrayList{"save.dat"});
    if (!replaced)
        QCOMPARE(QString::fromStdString(saved.reason),
                 QString::fromStdString(save.native() + ": ") + why);
    // A file the user may not read is not loaded, and the load says why.
    QCOMPARE(loaded.done, loads);
    if (loads)
        QCOMPARE(tessara::test::savedPart(state),
                 tessara::test::savedPart(replaced ? playedGame() : otherGame()));
    else
        QCOMPARE(QString::fromStdString(loaded.reason),
                 QString::fromStdString(save.native() + ": Permission denied"));
}

void TestSaveSlot::brokenSaveLeavesTheGameAlone_data()
{
    QTest::addColumn<OnDisk>("onDisk");
    QTest::addColumn<QByteArray>("file");

    const QByteArray good = bytesOf(otherGame());
    QTest::newRow("no SaveData") << OnDisk::Nothing << QByteArray();
    QTest::newRow("no save.dat") << OnDisk::EmptyFolder << QByteArray();
    QTest::newRow("save.dat is a folder") << OnDisk::FolderNamedSaveDat << QByteArray();
    QTest::newRow("empty") << OnDisk::File << QByteArray();
    QTest::newRow("cut short") << OnDisk::File << good.left(good.size() - 40);
    QTest::newRow("last line end missing") << OnDisk::File << good.left(good.size() - 2);
    QTest::newRow("one line too many") << OnDisk::File << good + " 0 \r\n";
    QTest::newRow("letters in a number")
        << OnDisk::File << QByteArray(good).replace(" 777 ", " 7y7 ");
    QTest::newRow("number too wide")
        << OnDisk::File << QByteArray(good).replace(" 2005 ", " 3000000000 ");
    QTest::newRow("binary junk") << OnDisk::File
                                 << QByteArray("\x7F"
                                               "ELF\x02\x01\x01\0\n",
                                               9);
    QTest::newRow("over 64 KiB, the rest well formed")
        << OnDisk::File << paddedTo(good, qsizetype(tessara::kMaxSaveBytes) + 1);
}

void TestSaveSlot::brokenSaveLeavesTheGameAlone()
{
    QFETCH(OnDisk, onDisk);
    QFETCH(QByteArray, file);

    switch (onDisk) {
    case OnDisk::Nothing:
        break;
    case OnDisk::EmptyFolder:
        QVERIFY(QDir(m_folder->path()).mkpath("SaveData"));
        break;
    case OnDisk::FolderNamedSaveDat:
        QVERIFY(QDir(m_folder->path()).mkpath("SaveData/save.dat"));
        break;
    case OnDisk::File:
        QVERIFY(writeSaveFile(file));
        break;
    }
    GameState state = playedGame();

    QVERIFY(!tessara::loadGame(saveData(), state));
    QCOMPARE(state, playedGame());
}

// The reader takes a save padded with blanks at any length; the slot takes it up to its
// limit, so the over-long row above fails for its size alone.
void TestSaveSlot::paddedSaveUpTo64KiBLoads()
{
    const GameState saved = otherGame();
    QVERIFY(writeSaveFile(paddedTo(bytesOf(saved), qsizetype(tessara::kMaxSaveBytes))));
    GameState state = playedGame();

    QVERIFY(tessara::loadGame(saveData(), state));
    QCOMPARE(tessara::test::savedPart(state), tessara::test::savedPart(saved));
}

// A player with no home folder at all still plays; only saving cannot work.
void TestSaveSlot::noSaveFolderFailsBothCalls()
{
    GameState state = playedGame();
    const tessara::SlotResult saved = tessara::saveGame({}, state);
    const tessara::SlotResult loaded = tessara::loadGame({}, state);

    QVERIFY(!saved);
    QVERIFY(!loaded);
    QVERIFY(QString::fromStdString(saved.reason).startsWith("no folder to keep the saved game in"));
    QCOMPARE(loaded.reason, saved.reason);
    QCOMPARE(state, playedGame());
    // Nothing went into the working folder.
    QVERIFY(!fs::exists("save.dat"));
    QVERIFY(!fs::exists("SaveData"));
}

void TestSaveSlot::notAFileIsRefusedAtOnce_data()
{
    QTest::addColumn<bool>("save"); // else load
    QTest::addColumn<NotAFile>("kind");

    const std::pair<const char*, NotAFile> kinds[] = {
        {"a named pipe", NotAFile::Pipe},
        {"a socket", NotAFile::Socket},
        {"a folder", NotAFile::Folder},
        {"a link to a named pipe", NotAFile::LinkToPipe},
        {"a link to a socket", NotAFile::LinkToSocket},
        {"a link to a folder", NotAFile::LinkToFolder},
        {"a link to a device", NotAFile::LinkToDevice},
    };
    for (const auto& [name, kind] : kinds) {
        QTest::addRow("load of %s", name) << false << kind;
        // A save that went wrong there would write beside /dev/null.
        if (kind != NotAFile::LinkToDevice)
            QTest::addRow("save over %s", name) << true << kind;
    }
}

// Whatever stands at save.dat, or at the end of its link, when it is not a file: the call
// returns at once, changes nothing and leaves it as it was.
void TestSaveSlot::notAFileIsRefusedAtOnce()
{
    QFETCH(bool, save);
    QFETCH(NotAFile, kind);

    const fs::path slot = folder() / "SaveData/save.dat";
    const fs::path elsewhere = folder() / "elsewhere";
    QVERIFY(fs::create_directories(slot.parent_path()));
    QVERIFY(fs::create_directories(elsewhere));
    const bool link = kind >= NotAFile::LinkToPipe;
    const fs::path thing = kind == NotAFile::LinkToDevice ? fs::path("/dev/null")
                           : link                         ? elsewhere / "thing"
                                                          : slot;
    QVERIFY(makeNotAFile(kind, thing));
    if (link)
        fs::create_symlink(thing, slot);
    const fs::file_type type = fs::symlink_status(thing).type();
    std::optional<tessara::test::PipeWatchdog> watchdog;
    if (kind == NotAFile::Pipe || kind == NotAFile::LinkToPipe)
        watchdog.emplace(thing);
    GameState state = playedGame();

    const bool done =
        bool(save ? tessara::saveGame(saveData(), state) : tessara::loadGame(saveData(), state));

    const bool stuck = watchdog && watchdog->fired();
    watchdog.reset();
    QVERIFY2(!stuck, "the call waited for someone to write into the pipe");
    QVERIFY(!done);
    QCOMPARE(state, playedGame());
    QCOMPARE(fs::symlink_status(thing).type(), type);
    QCOMPARE(fs::is_symlink(slot), link);
    QCOMPARE(namesIn(slot.parent_path()), QByteArrayList{"save.dat"});
    QCOMPARE(namesIn(elsewhere),
             link && kind != NotAFile::LinkToDevice ? QByteArrayList{"thing"} : QByteArrayList{});
}

// A pipe may take the file's place between any two steps of a load: none may wait on it.
void TestSaveSlot::loadNeverWaitsOnAPipeSwappedIn()
{
    const fs::path saveData = folder() / "SaveData";
    QVERIFY(fs::create_directories(saveData));
    QCOMPARE(::mkfifo((saveData / "pipe").c_str(), 0600), 0);
    const QByteArray good = bytesOf(otherGame());
    QVERIFY(writeFile(saveData / "save.dat", good));

    // save.dat turns, again and again, into a link to the pipe and back into a file.
    std::atomic<bool> stop = false;
    std::atomic<bool> unwritten = false;
    std::thread swapper([&] {
        while (!stop) {
            fs::create_symlink("pipe", saveData / "link");
            fs::rename(saveData / "link", saveData / "save.dat");
            if (!writeFile(saveData / "file", good))
                unwritten = true;
            fs::rename(saveData / "file", saveData / "save.dat");
        }
    });
    bool stuck = false;
    {
        tessara::test::PipeWatchdog watchdog(saveData / "pipe");
        for (int i = 0; i < 3000; ++i) {
            GameState state = playedGame();
            tessara::loadGame(saveData, state);
        }
        stuck = watchdog.fired();
    }
    stop = true;
    swapper.join();
    QVERIFY2(!stuck, "a load waited for someone to write into the pipe");
    QVERIFY2(!unwritten, "the file to swap in could not be written");
}

void TestSaveSlot::aWriterWaitingOnAPipeAtSaveDatStaysWaiting_data()
{
    QTest::addColumn<bool>("link"); // save.dat a link to the pipe, else the pipe itself
    QTest::newRow("a named pipe at save.dat") << false;
    QTest::newRow("a link at save.dat to a named pipe") << true;
}

// Whoever opens a pipe for writing waits until someone opens it for reading. Neither a
// load nor a save may be that reader, even for a moment: what waits on a pipe at save.dat
// must go on waiting.
void TestSaveSlot::aWriterWaitingOnAPipeAtSaveDatStaysWaiting()
{
    QFETCH(bool, link);

    QVERIFY(fs::create_directories(saveData()));
    const fs::path pipe = link ? folder() / "pipe" : saveData() / "save.dat";
    QCOMPARE(::mkfifo(pipe.c_str(), 0600), 0);
    if (link)
        fs::create_symlink(pipe, saveData() / "save.dat");

    std::atomic<pid_t> writerThread = 0;
    std::atomic<bool> opened = false;
    std::thread writer([&] {
        writerThread = ::gettid();
        const int fd = ::open(pipe.c_str(), O_WRONLY | O_CLOEXEC);
        opened = true;
        if (fd >= 0)
            ::close(fd);
    });
    // Whether the writer sits in its open, by the system call its thread is in.
    const auto waitingInOpen = [&] {
        if (writerThread == 0)
            return false;
        std::ifstream call("/proc/self/task/" + std::to_string(writerThread) + "/syscall");
        long number = -1;
        return call >> number && number == SYS_openat;
    };
    QTRY_VERIFY_WITH_TIMEOUT(waitingInOpen(), 30000);
    // The writer may take a moment to wake, but the kernel tells of an open at once, as
    // it happens: the writer's own comes only once its open is done.
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    QVERIFY(watch >= 0);
    QVERIFY(::inotify_add_watch(watch, pipe.c_str(), IN_OPEN) >= 0);

    GameState state = playedGame();
    const bool loaded = bool(tessara::loadGame(saveData(), state));
    const bool saved = bool(tessara::saveGame(saveData(), state));
    alignas(inotify_event) char events[4096];
    const bool openSeen = ::read(watch, events, sizeof events) > 0;
    ::close(watch);
    const bool stillWaiting = !openSeen && !opened && waitingInOpen();

    // Lets the writer go: a reader that does not wait opens the pipe.
    const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    writer.join();
    if (reader >= 0)
        ::close(reader);

    QVERIFY(!loaded);
    QVERIFY(!saved);
    QVERIFY2(stillWaiting, "a load or a save opened the pipe for reading");
    QCOMPARE(state, playedGame());
    QCOMPARE(fs::symlink_status(pipe).type(), fs::file_type::fifo);
}

void TestSaveSlot::aFileWhoseSizeIsNotItsOwnIsRefused_data()
{
    QTest::addColumn<QString>("file"); // what save.dat links to
    QTest::addColumn<QString>("problem");

    // The kernel's own files are regular files whose size is not what they give.
    QTest::newRow("a file that gives more than its size of 0")
        << "/proc/self/status"
        << "it gives more than its size of 0 bytes";
    QTest::newRow("a file that gives less than its size of 4096")
        << "/sys/devices/system/cpu/online"
        << "bytes, not its size of 4096";
}

// A file whose size changes as it is read is no save: what was read may be neither the old
// nor the new game.
void TestSaveSlot::aFileWhoseSizeIsNotItsOwnIsRefused()
{
    QFETCH(QString, file);
    QFETCH(QString, problem);

    const fs::path target = file.toStdString();
    struct stat info = {};
    if (::stat(target.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        QSKIP("this machine has no such file of the kernel's");
    QVERIFY(fs::create_directories(saveData()));
    fs::create_symlink(target, saveData() / "save.dat");
    GameState state = playedGame();

    const tessara::SlotResult loaded = tessara::loadGame(saveData(), state);

    QVERIFY(!loaded);
    QCOMPARE(state, playedGame());
    const QString reason = QString::fromStdString(loaded.reason);
    const QString path = QString::fromStdString((saveData() / "save.dat").native());
    QVERIFY2(reason.startsWith(path + ": it gives ") && reason.endsWith(problem),
             qPrintable(reason));
}

QTEST_MAIN(TestSaveSlot)
#include "test_save_slot.moc"
