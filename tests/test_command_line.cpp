/*
 * Checks how the program answers its arguments and the texts it prints, with no window or display
 * involved. Two tests run over tables: a function ending in _data fills the rows, and the test of
 * the same name runs once for a row and reads its cells with QFETCH. The other two compare texts
 * directly, in plain English and then through a translator that gives the same letter for any
 * text.
 */
#include "app/command_line.h"

#include <QByteArrayList>
#include <QTest>

#include <vector>

using tessara::CommandLineAction;

// Makes the enum known to Qt's meta-type system, through which QTest stores a column and QFETCH
// reads it back.
Q_DECLARE_METATYPE(CommandLineAction)

class TestCommandLine : public QObject {
    Q_OBJECT

private slots:
    void eachArgumentListAsksForOneThing_data();
    void eachArgumentListAsksForOneThing();
    void theTextsSayWhatTheyShould();
    void aStartWithNoDisplayToTryIsToldInOneLine_data();
    void aStartWithNoDisplayToTryIsToldInOneLine();
    void everyTextGoesThroughTheTranslator();
};

void TestCommandLine::eachArgumentListAsksForOneThing_data()
{
    QTest::addColumn<QByteArrayList>("arguments"); // after the program's name
    QTest::addColumn<CommandLineAction>("action");

    QTest::newRow("none: play") << QByteArrayList{} << CommandLineAction::Play;
    QTest::newRow("--help") << QByteArrayList{"--help"} << CommandLineAction::Help;
    QTest::newRow("--version") << QByteArrayList{"--version"} << CommandLineAction::Version;
    // Two valid options together are refused, and so is one given twice: a valid list holds at
    // most one argument.
    QTest::newRow("both") << QByteArrayList{"--help", "--version"} << CommandLineAction::Usage;
    QTest::newRow("--help twice") << QByteArrayList{"--help", "--help"} << CommandLineAction::Usage;
    QTest::newRow("--version and a word")
        << QByteArrayList{"--version", "now"} << CommandLineAction::Usage;
    QTest::newRow("an unknown option")
        << QByteArrayList{"--fullscreen"} << CommandLineAction::Usage;
    QTest::newRow("a short option") << QByteArrayList{"-h"} << CommandLineAction::Usage;
    QTest::newRow("one letter more") << QByteArrayList{"--helpx"} << CommandLineAction::Usage;
    QTest::newRow("one letter less") << QByteArrayList{"--versio"} << CommandLineAction::Usage;
    QTest::newRow("upper case") << QByteArrayList{"--HELP"} << CommandLineAction::Usage;
    QTest::newRow("without its dashes") << QByteArrayList{"help"} << CommandLineAction::Usage;
    QTest::newRow("an empty argument") << QByteArrayList{""} << CommandLineAction::Usage;
    QTest::newRow("a file to open") << QByteArrayList{"save.dat"} << CommandLineAction::Usage;
    QTest::newRow("the toolkit's own option")
        << QByteArrayList{"-platform", "offscreen"} << CommandLineAction::Usage;
}

void TestCommandLine::eachArgumentListAsksForOneThing()
{
    QFETCH(QByteArrayList, arguments);
    QFETCH(CommandLineAction, action);

    // The pointers borrow the bytes held by the arguments list, which must stay alive and
    // unchanged until parseCommandLine returns. An empty vector stands for a start with no
    // arguments.
    std::vector<const char*> argv;
    for (const QByteArray& argument : arguments)
        argv.push_back(argument.constData());
    QCOMPARE(tessara::parseCommandLine(argv), action);
}

void TestCommandLine::theTextsSayWhatTheyShould()
{
    QCOMPARE(tessara::versionText("1.0"), std::string("tessara 1.0\n"));
    const std::string usage = tessara::usageLine();
    QCOMPARE(usage, std::string("Usage: tessara [--help | --version]\n"));
    for (const auto layout : {tessara::InstallLayout::Folder, tessara::InstallLayout::System}) {
        const std::string help = tessara::helpText(layout);
        QVERIFY(help.starts_with(usage));
        QVERIFY(help.ends_with("\n"));
        QVERIFY(help.find("--help") != std::string::npos);
        QVERIFY(help.find("--version") != std::string::npos);
        QVERIFY(help.find("$XDG_DATA_HOME/tessara/SaveData/save.dat") != std::string::npos);
        // Only a folder install saves beside the program.
        QCOMPARE(help.find("beside the program") != std::string::npos,
                 layout == tessara::InstallLayout::Folder);
    }
}

void TestCommandLine::aStartWithNoDisplayToTryIsToldInOneLine_data()
{
    // Each variable's value; a null one is unset.
    QTest::addColumn<QByteArray>("display");
    QTest::addColumn<QByteArray>("wayland");
    QTest::addColumn<QByteArray>("platform");
    QTest::addColumn<bool>("told");

    // A default-built QByteArray is null, while one built from "" is empty but not null. The table
    // needs both, since a variable may be unset or set to nothing, and the rows expect the same
    // message for either.
    const QByteArray unset;
    const QByteArray empty("");
    QTest::newRow("nothing set") << unset << unset << unset << true;
    QTest::newRow("all three empty") << empty << empty << empty << true;
    QTest::newRow("an X display") << QByteArray(":0") << unset << unset << false;
    QTest::newRow("a Wayland display") << unset << QByteArray("wayland-0") << unset << false;
    QTest::newRow("a platform that needs none")
        << empty << unset << QByteArray("offscreen") << false;
}

void TestCommandLine::aStartWithNoDisplayToTryIsToldInOneLine()
{
    QFETCH(QByteArray, display);
    QFETCH(QByteArray, wayland);
    QFETCH(QByteArray, platform);
    QFETCH(bool, told);
    // The null case is handled by hand because constData() on a null QByteArray returns a pointer
    // to an empty string, which would make an unset variable look like an empty one.
    const auto value = [](const QByteArray& bytes) {
        return bytes.isNull() ? nullptr : bytes.constData();
    };

    const std::optional<std::string> message =
        tessara::noDisplayMessage(value(display), value(wayland), value(platform));
    QCOMPARE(message.has_value(), told);
    // An empty optional must not be dereferenced; the comparison above has already left the test
    // if a message was expected and none came.
    if (told)
        QCOMPARE(*message, std::string("tessara: no display to open the game's window on "
                                       "(neither DISPLAY nor WAYLAND_DISPLAY is set): start it "
                                       "in a desktop session, or set DISPLAY or WAYLAND_DISPLAY "
                                       "to the display to use.\n"));
}

void TestCommandLine::everyTextGoesThroughTheTranslator()
{
    // Each text becomes one word, so any English left over shows, and the paragraphs keep
    // their places.
    const tessara::CommandLineTranslator translate = [](const char*) { return std::string("X"); };
    QCOMPARE(tessara::usageLine(translate), std::string("X\n"));
    // Six translated lines in three pairs, for both layouts: wording that differs between them
    // must not add or drop a line. The line breaks come from helpText, since the translator
    // returns none.
    for (const auto layout : {tessara::InstallLayout::Folder, tessara::InstallLayout::System})
        QCOMPARE(tessara::helpText(layout, translate), std::string("X\nX\n\nX\nX\n\nX\nX\n"));
    QCOMPARE(tessara::noDisplayMessage(nullptr, nullptr, nullptr, translate), std::string("X\n"));
    // The version is the program's name and a number, the same in every language.
    QCOMPARE(tessara::versionText("1.0"), std::string("tessara 1.0\n"));
}

// Runs with a QCoreApplication and no GUI, so these tests need no display.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "test_command_line.moc"
