/*
 * Checks which folders the program picks for its sounds, its translations and the saved game, and
 * which user folders it reads from the environment. The data folders are tested on path texts
 * alone, while the test of the save folder builds a real tree in a temporary folder. There each
 * row sets permission bits or the immutable flag, saveFolder() is asked as the player or as root,
 * and the tree is opened up again before the result is compared. Small guard objects undo what
 * they changed when they go, so an early return from a failed or skipped row leaves the
 * environment and the folder flags as they were.
 */
#include "app/program_folder.h"
#include "tests/ordinary_user.h"

#include <QTemporaryDir>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include <fcntl.h>
#include <linux/fs.h>
#include <pwd.h>
#include <sys/ioctl.h>
#include <unistd.h>

using tessara::InstallLayout;
using tessara::test::OrdinaryUser;

namespace fs = std::filesystem;

namespace {

// Who looks at the folders: a player, whose permission bits count (a test run as root
// acts as user 65534 for it), or root, who may write where the bits say no.
enum class Who { Player, Root };

// Sets the immutable flag on a folder, which even root may not write into, and takes it
// off again when it goes. Only root may set it, and only on a file system that has it.
class Immutable {
public:
    // Opens the folder and tries to add the flag through the descriptor. A failure at any step
    // throws nothing and leaves m_set false, so the caller has to ask set() before relying on the
    // flag.
    explicit Immutable(const fs::path& folder)
        : m_fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
    {
        if (m_fd >= 0 && ::ioctl(m_fd, FS_IOC_GETFLAGS, &m_flags) == 0) {
            // Works on a copy, so m_flags keeps the flags as they were found and the destructor
            // can write exactly those back.
            int flags = m_flags | FS_IMMUTABLE_FL;
            m_set = ::ioctl(m_fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
    }
    // Must run before the temporary folder is removed, since nothing can be deleted from a folder
    // that is still immutable. The old flags are written back only if the change succeeded.
    ~Immutable()
    {
        if (m_set)
            ::ioctl(m_fd, FS_IOC_SETFLAGS, &m_flags);
        if (m_fd >= 0)
            ::close(m_fd);
    }
    // A copy would hold the same descriptor, and the second destructor would write to and close
    // one that is already closed.
    Immutable(const Immutable&) = delete;
    Immutable& operator=(const Immutable&) = delete;

    bool set() const { return m_set; }

private:
    int m_fd;
    int m_flags = 0;
    bool m_set = false;
};

// What the test makes at a folder's place.
struct Place {
    enum Kind { Nothing, Folder, File, ImmutableFolder };
    Kind kind = Nothing;
    // Written in octal in the rows. It has no effect for an ImmutableFolder, where the test sets
    // the flag instead of the bits.
    int mode = 0; // a folder's permission bits
};

// An environment variable's value: unset, the folder the test made for it, or a text.
struct Env {
    // nullopt means the variable is unset, while an empty text means it is set to nothing; the
    // rows try both.
    std::optional<std::string> text;
    bool theTestsFolder = false;

    std::optional<std::string> value(const fs::path& made) const
    {
        // A row is written before the temporary folder exists, so it can only mark that it wants
        // that folder. The path is put in here, and the mark wins over any text.
        return theTestsFolder ? std::optional(made.native()) : text;
    }
};

// Where the saved game goes.
enum class Chosen {
    Beside,   // the program folder's SaveData
    DataHome, // tessara/SaveData in XDG_DATA_HOME
    Home,     // .local/share/tessara/SaveData in HOME
    None,     // nowhere
};

// Sets an environment variable, or unsets it, while it lives; then puts back what was there.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const std::optional<std::string>& value)
        : m_name(name)
        , m_before(qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name).toStdString())
                                                   : std::nullopt)
    {
        set(value);
    }
    ~ScopedVariable() { set(m_before); }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    void set(const std::optional<std::string>& value)
    {
        if (value)
            qputenv(m_name, QByteArray::fromStdString(*value));
        else
            qunsetenv(m_name);
    }

    // Just the pointer is kept, and the destructor uses it again, so the name must outlive the
    // object. The string literals passed in this test do.
    const char* m_name;
    std::optional<std::string> m_before;
};

// The home folder the password database gives this process's user.
std::optional<std::string> homeOfTheAccount()
{
    // Looks up the real user id, not the HOME variable. The entry lies in storage that a later
    // lookup may overwrite, so the folder is copied into a string at once.
    const passwd* entry = ::getpwuid(::getuid());
    return entry && entry->pw_dir ? std::optional<std::string>(entry->pw_dir) : std::nullopt;
}

// A variable's value as a failure prints it.
QString shown(const std::optional<std::string>& value)
{
    // The quotes keep an empty value, printed as "", apart from an unset one, so comparing these
    // texts also compares that difference.
    return value ? QStringLiteral("\"%1\"").arg(QString::fromStdString(*value))
                 : QStringLiteral("unset");
}

} // namespace

// QTest columns and QFETCH need these types known to Qt's meta-type system, and the macro works
// only at global scope.
Q_DECLARE_METATYPE(InstallLayout)
Q_DECLARE_METATYPE(Who)
Q_DECLARE_METATYPE(Chosen)
Q_DECLARE_METATYPE(Place)
Q_DECLARE_METATYPE(Env)
Q_DECLARE_METATYPE(std::optional<std::string>)

class TestProgramFolder : public QObject {
    Q_OBJECT

private slots:
    void dataLiesBesideOrUnderTheSharedFolder_data();
    void dataLiesBesideOrUnderTheSharedFolder();
    void saveGoesBesideTheProgramOnlyWhereThePlayerMayWrite_data();
    void saveGoesBesideTheProgramOnlyWhereThePlayerMayWrite();
    void userFoldersAreTheEnvironmentsWithTheAccountsHomeForAnEmptyOne_data();
    void userFoldersAreTheEnvironmentsWithTheAccountsHomeForAnEmptyOne();
};

void TestProgramFolder::dataLiesBesideOrUnderTheSharedFolder_data()
{
    QTest::addColumn<InstallLayout>("layout");
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("data"); // the folder of Sound/ and translations/

    QTest::newRow("folder install") << InstallLayout::Folder << "/home/ann/.local/opt/tessara"
                                    << "/home/ann/.local/opt/tessara";
    // A system install keeps its data under the share folder next to the program's own. Together
    // with the next row this shows that the prefix comes from the program folder:
    // /tmp/root/usr/games leads to /tmp/root/usr/share/games/tessara.
    QTest::newRow("package in /usr") << InstallLayout::System << "/usr/games"
                                     << "/usr/share/games/tessara";
    QTest::newRow("package unpacked elsewhere") << InstallLayout::System << "/tmp/root/usr/games"
                                                << "/tmp/root/usr/share/games/tessara";
}

void TestProgramFolder::dataLiesBesideOrUnderTheSharedFolder()
{
    QFETCH(InstallLayout, layout);
    QFETCH(QString, program);
    QFETCH(QString, data);

    QCOMPARE(QString::fromStdString(tessara::soundFolder(layout, program.toStdString()).native()),
             data + "/Sound");
    QCOMPARE(
        QString::fromStdString(tessara::translationFolder(layout, program.toStdString()).native()),
        data + "/translations");
}

void TestProgramFolder::saveGoesBesideTheProgramOnlyWhereThePlayerMayWrite_data()
{
    QTest::addColumn<InstallLayout>("layout");
    QTest::addColumn<Who>("who");
    QTest::addColumn<Place>("program");
    QTest::addColumn<Place>("saveData"); // in the program folder
    QTest::addColumn<Env>("xdg");        // XDG_DATA_HOME
    QTest::addColumn<Env>("home");       // HOME
    QTest::addColumn<Chosen>("expected");

    const auto folder = InstallLayout::Folder;
    const auto system = InstallLayout::System;
    const auto player = Who::Player;
    constexpr Place nothing{Place::Nothing};
    constexpr Place aFile{Place::File};
    constexpr Place immutableFolder{Place::ImmutableFolder};
    const auto folderOf = [](int mode) { return Place{Place::Folder, mode}; };
    const Env unset{std::nullopt};
    // Stands for the folder the test makes for that variable; Env::value() fills it in while the
    // row runs.
    const Env ours{std::nullopt, true};
    QTest::newRow("own folder, no SaveData yet")
        << folder << player << folderOf(0755) << nothing << ours << ours << Chosen::Beside;
    QTest::newRow("own folder and its SaveData")
        << folder << player << folderOf(0755) << folderOf(0755) << ours << ours << Chosen::Beside;
    QTest::newRow("a folder the player may not write")
        << folder << player << folderOf(0555) << nothing << ours << ours << Chosen::DataHome;
    // An existing SaveData is judged by its own permissions: 0777 lets the player write there
    // although the folder around it, 0555, does not.
    QTest::newRow("a folder the player may not write, with a SaveData they may")
        << folder << player << folderOf(0555) << folderOf(0777) << ours << ours << Chosen::Beside;
    QTest::newRow("a SaveData the player may not write")
        << folder << player << folderOf(0755) << folderOf(0555) << ours << ours << Chosen::DataHome;
    // 0666 allows reading and writing but lacks the execute bit, and without that no file inside a
    // folder can be reached or made.
    QTest::newRow("a SaveData the player may not enter")
        << folder << player << folderOf(0755) << folderOf(0666) << ours << ours << Chosen::DataHome;
    QTest::newRow("a folder the player may write but not enter")
        << folder << player << folderOf(0666) << nothing << ours << ours << Chosen::DataHome;
    QTest::newRow("SaveData is a file")
        << folder << player << folderOf(0755) << aFile << ours << ours << Chosen::DataHome;
    // Permission bits do not hold root back, so 0555 still counts as writable. The next row needs
    // the immutable flag to find a folder that root cannot write into.
    QTest::newRow("root in a folder of no write permission")
        << folder << Who::Root << folderOf(0555) << nothing << ours << ours << Chosen::Beside;
    QTest::newRow("root in a folder it may not write")
        << folder << Who::Root << immutableFolder << nothing << ours << ours << Chosen::DataHome;
    // In the system layout the program folder is not considered at all, even where the player
    // could write to it.
    QTest::newRow("system layout, own folder")
        << system << player << folderOf(0755) << folderOf(0755) << ours << ours << Chosen::DataHome;
    QTest::newRow("system layout, root")
        << system << Who::Root << folderOf(0755) << nothing << ours << ours << Chosen::DataHome;
    QTest::newRow("XDG_DATA_HOME unset")
        << system << player << folderOf(0755) << nothing << unset << ours << Chosen::Home;
    // The XDG specification treats an empty or relative value like an unset one, so these rows
    // expect the folder under HOME.
    QTest::newRow("XDG_DATA_HOME empty")
        << system << player << folderOf(0755) << nothing << Env{""} << ours << Chosen::Home;
    QTest::newRow("XDG_DATA_HOME relative")
        << system << player << folderOf(0755) << nothing << Env{"data"} << ours << Chosen::Home;
    QTest::newRow("no XDG_DATA_HOME, no HOME")
        << system << player << folderOf(0755) << nothing << unset << unset << Chosen::None;
    // A relative HOME is no better than none: with no usable folder left, the result is an empty
    // path.
    QTest::newRow("no XDG_DATA_HOME, a relative HOME")
        << system << player << folderOf(0755) << nothing << unset << Env{"ann"} << Chosen::None;
    QTest::newRow("XDG_DATA_HOME without HOME")
        << system << player << folderOf(0755) << nothing << ours << unset << Chosen::DataHome;
}

void TestProgramFolder::saveGoesBesideTheProgramOnlyWhereThePlayerMayWrite()
{
    QFETCH(InstallLayout, layout);
    QFETCH(Who, who);
    QFETCH(Place, program);
    QFETCH(Place, saveData);
    QFETCH(Env, xdg);
    QFETCH(Env, home);
    QFETCH(Chosen, expected);
    // Rows for root can run only when the test itself does. The player's rows run either way,
    // since a test run as root takes on an ordinary user for them.
    if (who == Who::Root && ::geteuid() != 0)
        QSKIP("root's view needs a test run as root");

    QTemporaryDir scratch;
    QVERIFY(scratch.isValid());
    const fs::path top = QFile::encodeName(scratch.path()).toStdString();
    const fs::path games = top / "games";
    const fs::path data = top / "data";
    const fs::path homeFolder = top / "home";
    for (const fs::path& made : {games, data, homeFolder})
        QVERIFY(fs::create_directory(made));
    if (saveData.kind == Place::File)
        QVERIFY(std::ofstream(games / "SaveData") << "not a folder\n");
    else if (saveData.kind == Place::Folder)
        QVERIFY(fs::create_directory(games / "SaveData"));
    // Mode 0755 lets the owner alone write, so the player has to own the folders for the rows to
    // mean what they say. The temporary folder itself is included because it is closed to other
    // users.
    if (who == Who::Player)
        for (const fs::path& path : {top, games, games / "SaveData", data, homeFolder})
            OrdinaryUser::giveToPlayer(path);
    // Done before the bits of games are changed, because an ordinary user could no longer reach
    // SaveData through a folder without its execute bit.
    if (saveData.kind == Place::Folder)
        fs::permissions(games / "SaveData", fs::perms(saveData.mode));
    // Declared out here so that the flag stays on while saveFolder() looks, and can be taken off
    // at a chosen moment afterwards.
    std::unique_ptr<Immutable> immutable;
    if (program.kind == Place::ImmutableFolder) {
        immutable = std::make_unique<Immutable>(games);
        if (!immutable->set())
            QSKIP("this file system lets no folder be made immutable");
    } else {
        fs::permissions(games, fs::perms(program.mode));
    }

    const tessara::UserFolders user{xdg.value(data), home.value(homeFolder)};
    fs::path chosen;
    {
        // Lives in a block of its own, so the test is back to its former user before it repairs
        // the permissions and compares. The check after emplace() makes sure the change of user
        // worked before anything is asked.
        std::optional<OrdinaryUser> acting;
        if (who == Who::Player) {
            acting.emplace();
            QVERIFY(acting->ordinary());
        }
        chosen = tessara::saveFolder(layout, games, user);
    }
    // So that the test, a player too when it is not root, may look into the folder again,
    // and the temporary folder can go.
    immutable.reset();
    fs::permissions(games, fs::perms(0755));
    // Only look: nothing is made.
    QCOMPARE(fs::exists(games / "SaveData"), saveData.kind != Place::Nothing);
    QVERIFY(fs::is_empty(data));
    QVERIFY(fs::is_empty(homeFolder));

    // Stays empty for Chosen::None, which is how saveFolder() says that there is nowhere to save.
    fs::path want;
    switch (expected) {
    case Chosen::Beside:
        want = games / "SaveData";
        break;
    case Chosen::DataHome:
        want = data / "tessara" / "SaveData";
        break;
    case Chosen::Home:
        want = homeFolder / ".local" / "share" / "tessara" / "SaveData";
        break;
    case Chosen::None:
        break;
    }
    QCOMPARE(QString::fromStdString(chosen.native()), QString::fromStdString(want.native()));
}

void TestProgramFolder::userFoldersAreTheEnvironmentsWithTheAccountsHomeForAnEmptyOne_data()
{
    using Text = std::optional<std::string>;
    QTest::addColumn<Text>("xdg");          // XDG_DATA_HOME
    QTest::addColumn<Text>("home");         // HOME
    QTest::addColumn<bool>("accountsHome"); // else HOME as it is

    QTest::newRow("both set") << Text("/srv/ann/data") << Text("/home/ann") << false;
    // Reading the environment passes a relative HOME on unchanged; it is saveFolder() that turns
    // it down, as the table above expects.
    QTest::newRow("a relative HOME, judged later") << Text() << Text("ann") << false;
    QTest::newRow("HOME empty") << Text("/srv/ann/data") << Text("") << true;
    // The two variables are treated differently: an empty XDG_DATA_HOME is passed on as empty,
    // while an empty or unset HOME is replaced by the account's folder.
    QTest::newRow("HOME unset, XDG_DATA_HOME empty") << Text("") << Text() << true;
    QTest::newRow("neither set") << Text() << Text() << true;
}

void TestProgramFolder::userFoldersAreTheEnvironmentsWithTheAccountsHomeForAnEmptyOne()
{
    using Text = std::optional<std::string>;
    QFETCH(Text, xdg);
    QFETCH(Text, home);
    QFETCH(bool, accountsHome);
    const Text account = homeOfTheAccount();
    // Without a home in the password database the rows that expect the account's folder would have
    // nothing to compare with.
    QVERIFY2(account && !account->empty(), "this test's user has no home in the password database");

    tessara::UserFolders user;
    {
        // Both guards last to the end of the block, so the environment is restored before the
        // comparisons, while user, declared outside, keeps what was read.
        const ScopedVariable xdgDataHome("XDG_DATA_HOME", xdg);
        const ScopedVariable homeVariable("HOME", home);
        user = tessara::userFoldersOfThisProcess();
    }

    QCOMPARE(shown(user.xdgDataHome), shown(xdg));
    QCOMPARE(shown(user.home), shown(accountsHome ? account : home));
}

// Nothing here has a window, so a QCoreApplication is enough and the test runs without a display.
QTEST_GUILESS_MAIN(TestProgramFolder)
#include "test_program_folder.moc"
