/*
 * Plays a whole game window with typed keys and checks what follows in the game state, the labels,
 * the focus and the pixels. The tests build their own GameFixture and go on only if
 * startActiveGame() succeeds, because no widget has the keyboard until the window is active. Keys
 * then go through type(), which finds the focus widget anew for each key, so a row such as "Tab
 * Tab Space" crosses several widgets. Where there are many cases, a _data slot lists them as rows
 * and its test runs once a row. The report tests share openedReport(), which ticks the game clock
 * by hand and returns the dialog once it is active.
 */
#include "map/map_surface.h"
#include "map/palette_slot.h"
#include "map/tile_catalogue.h"
#include "reports/headlines_window.h"
#include "reports/report_window.h"
#include "reports/year_end_window.h"
#include "tests/widget_doubles.h"
#include "ui/sprites.h"

#include <QApplication>
#include <QDir>
#include <QKeySequence>
#include <QLabel>
#include <QTest>
#include <QTimer>

using namespace tessara;
using tessara::test::Command;
using tessara::test::CommandWitness;
using tessara::test::GameFixture;
using tessara::test::startActiveGame;
using tessara::test::tick;

// Playing with the keyboard alone: every key goes to whichever widget has the keyboard,
// as on a desktop, so these tests also prove where the keyboard is.
class KeyboardTest : public QObject {
    Q_OBJECT
private slots:
    // QTest finds its tests among the private slots. A slot whose name ends in _data is no test of
    // its own: it fills the table for the slot of the same name without the ending, so the two
    // names must change together.
    void theMainWindowTakesTheKeyboardOnTheMap();
    void everyPaletteSlotHasItsKey_data();
    void everyPaletteSlotHasItsKey();
    void keysPlayAsThePointerDoes_data();
    void keysPlayAsThePointerDoes();
    void commandsAreReachedWithTab_data();
    void commandsAreReachedWithTab();
    void aCommandShowsTheKeyboardOnlyWhileItHasIt();
    void theCursorShowsOnlyAfterAKeyMovedIt();
    void theCursorOutlineShowsOnEveryTile_data();
    void theCursorOutlineShowsOnEveryTile();
    void reportKeysContinueOrClose_data();
    void reportKeysContinueOrClose();
    void closingOneReportGivesTheKeyboardToTheOther();
};

namespace {

// Types keys, written as QKeySequence writes them and parted by spaces ("Right Ctrl+S"),
// into whatever widget has the keyboard. False, with a warning, at a key it could not type.
[[nodiscard]] bool type(const QString& keys)
{
    for (const QString& one : keys.split(' ', Qt::SkipEmptyParts)) {
        const QKeySequence sequence(one);
        // An empty sequence has count 0, and a text with a comma, such as "Ctrl+K,Ctrl+S", has
        // count 2. Both are turned down here, since only sequence[0] is typed below.
        if (sequence.count() != 1) {
            qWarning("\"%s\" is not one key", qPrintable(one));
            return false;
        }
        // Looked up inside the loop because the key before may have moved the focus: in "Tab
        // Return" the map gets the Tab, and the command it leads to gets the Return.
        QWidget* focus = QApplication::focusWidget();
        if (!focus) {
            qWarning("no widget has the keyboard for %s", qPrintable(one));
            return false;
        }
        // The modifiers are handed on apart from the key, so "Num+8" arrives as the 8 key with the
        // keypad modifier and "Ctrl+S" as S with Ctrl.
        QTest::keyClick(focus, sequence[0].key(), sequence[0].keyboardModifiers());
    }
    return true;
}

QImage shotOf(QWidget* widget)
{
    // QImage's equality also takes the pixel format into account, so a grab is brought to one
    // fixed format before it is compared with a picture.
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// A null widget gives "none", so a test that lost the focus fails with a readable comparison
// instead of a crash.
QString nameOf(const QWidget* widget) { return widget ? widget->objectName() : QString("none"); }

// Chooses which dialog openedReport() brings up: YearEnd stands for Form4, Headlines for Form5.
enum class Report { YearEnd, Headlines };

// Keys typed on the map of a new city with a park at (2, 1), and what the state and the
// window hold afterwards, as the pointer tests expect them. A row names only what differs
// from a new city that nothing changed.
struct KeyPlay {
    // keys, money and year are what the test sets up or types; the fields after them are
    // expectations. Because the expectations have defaults, a row that leaves one out still checks
    // it, for instance that no sound was played.
    QString keys{};
    qint64 money = 20000;
    int year = 2005;
    QPoint cell{}; // the cursor's cell afterwards
    // 0 is unused land, so a row without a code expects that nothing stands in the cell at the
    // end.
    int code = 0;  // what stands in it then
    qint64 moneyAfter = 20000;
    int population = 0;
    QString tileName{}; // TT
    QString status{};   // STATUSBAR, if shown
    QStringList sounds{};
    bool lossArmed = false; // PopDept
};

} // namespace

// Lets QTest columns carry these types. The macro specialises a template of Qt's, so it has to
// stand outside the unnamed namespace the types live in.
Q_DECLARE_METATYPE(Report)
Q_DECLARE_METATYPE(KeyPlay)

void KeyboardTest::theMainWindowTakesTheKeyboardOnTheMap()
{
    GameFixture game;
    QVERIFY(startActiveGame(game));
    // Checked before the focus, as an inactive window would leave no focus widget and the second
    // comparison would fail for a less telling reason.
    QCOMPARE(QApplication::activeWindow(), &game.form);
    QCOMPARE(nameOf(QApplication::focusWidget()), QString("PB"));
}

void KeyboardTest::everyPaletteSlotHasItsKey_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("slot");
    const char* keys[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9",
                          "A", "B", "C", "D", "E", "F", "G", "H"};
    // The array counts from 0 and the slots from 1: "9" at index 8 chooses Sel(9), "A" at index 9
    // chooses Sel(10), and "H" at index 16 chooses Sel(17). Sel(0) has no key in this table.
    for (int slot = 1; slot <= 17; ++slot)
        QTest::addRow("%s chooses Sel(%d)", keys[slot - 1], slot) << keys[slot - 1] << slot;
    QTest::newRow("Shift+C chooses Sel(12) too") << "Shift+C" << 12;
    QTest::newRow("the number pad's 8 chooses Sel(8) too") << "Num+8" << 8;
}

// The key chooses exactly as a click on the slot does: the one border, the tile, a redraw.
void KeyboardTest::everyPaletteSlotHasItsKey()
{
    QFETCH(QString, key);
    QFETCH(int, slot);

    GameFixture game;
    QVERIFY(startActiveGame(game));
    // A park is written straight into the state, which draws nothing by itself. It can show at
    // pixel (26, 26), that is 2 * 13 both ways, only after a redraw, which the last check of this
    // test relies on.
    game.state.cityMap[std::size_t(cellIndex(2, 2))] = 1;
    QVERIFY(type("2")); // another slot first, so the key must take its border away
    // In the row for slot 2 this types the same key a second time, so choosing a slot that is
    // already chosen has to leave it chosen and bordered.
    QVERIFY(type(key));
    QCOMPARE(game.state.selectedTile, TileCode(slot));
    // Goes through all the slots, Sel(0) included, so a border left behind on the former slot
    // fails the test just as one absent from the new slot does.
    for (int other = 0; other < kTileCodes; ++other) {
        auto* shown = game.child<PaletteSlot>(qPrintable(QString("Sel(%1)").arg(other)));
        QCOMPARE(shown->isBordered(), other == slot);
    }
    auto* chosen = game.child<PaletteSlot>(qPrintable(QString("Sel(%1)").arg(slot)));
    const QImage picture = Sprites().picture(TileCatalogue[std::size_t(slot)].sprite);
    // The slot keeps two pixels of border on each side of its sprite: a sprite of 13 by 13 makes a
    // slot of 17 by 17, with the sprite starting at (2, 2).
    QCOMPARE(chosen->size(), picture.size() + QSize(4, 4));
    QCOMPARE(shotOf(chosen).copy(2, 2, picture.width(), picture.height()), picture);
    // The choice redrew the map, as a click does.
    const QImage map = game.child<MapSurface>("PB")->picture();
    QCOMPARE(map.copy(26, 26, 13, 13), Sprites().picture("Pp(0)"));
}

void KeyboardTest::keysPlayAsThePointerDoes_data()
{
    QTest::addColumn<KeyPlay>("play");

    // What the recording audio double holds after one press on the map that was carried out: the
    // running sound is stopped first, then the beep starts.
    const QStringList beep{"stop", "play Beep.wav"};
    const QString funding = "You do not have enough funding!";
    const QString warning = "The Citizens demand more Police + Fire DP's!";
    // The cursor starts in cell (0, 0), so two steps right and one down end on the park at (2, 1).
    // Walking costs nothing, so money keeps its default.
    QTest::newRow("arrows inspect the cell they reach")
        << KeyPlay{.keys = "Right Right Down", .cell = {2, 1}, .code = 1, .tileName = "Park"};
    QTest::newRow("a step onto unused land names it")
        << KeyPlay{.keys = "Right Right Down Right", .cell = {3, 1}, .tileName = "Unused Land"};
    QTest::newRow("the cursor stops at the top-left edges")
        << KeyPlay{.keys = "Left Up Left", .cell = {0, 0}, .tileName = "Unused Land"};
    // The grid runs from column 0 to 39 and from row 0 to 33. With a map of 509 by 433 pixels the
    // last cell starts at (507, 429), so just 2 by 4 pixels of it are visible.
    QTest::newRow("End and Page Down reach the last cell, cut off by the edges")
        << KeyPlay{.keys = "End PgDown", .cell = {39, 33}, .tileName = "Unused Land"};
    QTest::newRow("Home and Page Up come back to the first")
        << KeyPlay{.keys = "End PgDown Home PgUp", .cell = {0, 0}, .tileName = "Unused Land"};
    // The park costs 50, so 20000 becomes 19950. TT still reads "Unused Land", because the step
    // inspected the cell before the park stood there and building does not inspect again.
    QTest::newRow("Space builds the chosen park and beeps") << KeyPlay{.keys = "1 Right Space",
                                                                       .cell = {1, 0},
                                                                       .code = 1,
                                                                       .moneyAfter = 19950,
                                                                       .tileName = "Unused Land",
                                                                       .sounds = beep};
    // The gain of 10 comes from the 0.5 the test queues as random number; another queued value
    // could change the population expected here.
    QTest::newRow("Return builds a house: $1000 and its gain") << KeyPlay{.keys = "8 Down Return",
                                                                          .cell = {0, 1},
                                                                          .code = 8,
                                                                          .moneyAfter = 19000,
                                                                          .population = 10,
                                                                          .tileName = "Unused Land",
                                                                          .sounds = beep};
    // "C" chooses code 12, which costs 1500: 20000 - 1500 = 18500. Building must work in the
    // cut-off corner cell too.
    QTest::newRow("Enter builds in the last cell") << KeyPlay{.keys = "C End PgDown Enter",
                                                              .cell = {39, 33},
                                                              .code = 12,
                                                              .moneyAfter = 18500,
                                                              .tileName = "Unused Land",
                                                              .sounds = beep};
    // The price may use up the money entirely: 1500 - 1500 = 0 is still a purchase. No step was
    // taken, so no cell was inspected and TT stays empty.
    QTest::newRow("funds exactly the price: built, nothing left") << KeyPlay{.keys = "C Space",
                                                                             .money = 1500,
                                                                             .cell = {0, 0},
                                                                             .code = 12,
                                                                             .moneyAfter = 0,
                                                                             .sounds = beep};
    // One dollar short of 1500. The money and the cell must stay as they were, and the refusal
    // shows in the status bar.
    QTest::newRow("too little: refused with the funding message, no beep")
        << KeyPlay{.keys = "C Right Space",
                   .money = 1499,
                   .cell = {1, 0},
                   .moneyAfter = 1499,
                   .tileName = "Unused Land",
                   .status = funding};
    // Until a slot is chosen the selected code is 0, so the press turns the park back into unused
    // land. It is free but still beeps, and TT keeps the name read before the press.
    QTest::newRow("Space before any choice clears the cell for nothing") << KeyPlay{
        .keys = "Right Right Down Space", .cell = {2, 1}, .tileName = "Park", .sounds = beep};
    // The step is what sets this off: inspecting a cell shows the warning and starts the PopDept
    // timer. The same step in the default year 2005 does neither, as the rows above expect.
    QTest::newRow("from 2007 with no station a step warns and arms a loss")
        << KeyPlay{.keys = "Down",
                   .year = 2007,
                   .cell = {0, 1},
                   .tileName = "Unused Land",
                   .status = warning,
                   .lossArmed = true};
    // The "1" does choose the park, yet with Ctrl held neither press key may build, so money, cell
    // and sounds keep their defaults.
    QTest::newRow("a press key with Ctrl builds nothing")
        << KeyPlay{.keys = "1 Ctrl+Space Ctrl+Return", .cell = {0, 0}};
    // Same year as the warning row, but without a step. The empty status and the idle PopDept show
    // that the warning belongs to inspecting and not to building.
    QTest::newRow("a press alone does not inspect: no warning") << KeyPlay{.keys = "1 Space",
                                                                           .year = 2007,
                                                                           .cell = {0, 0},
                                                                           .code = 1,
                                                                           .moneyAfter = 19950,
                                                                           .sounds = beep};
}

void KeyboardTest::keysPlayAsThePointerDoes()
{
    QFETCH(KeyPlay, play);

    // The other timers stay quick, but these two get a long interval. Otherwise the status message
    // could vanish, or the population loss could fire and stop its timer, before the checks below
    // look.
    tessara::TimerIntervals timers = tessara::test::kQuickTimers;
    timers.status = 60000;
    timers.populationLoss = 60000;
    GameFixture game(timers);
    QVERIFY(startActiveGame(game));
    game.state.cityMap[std::size_t(cellIndex(2, 1))] = 1;
    game.state.money = play.money;
    game.state.year = play.year;
    game.random.push(0.5); // a house brings 10
    // Drops whatever was recorded while the game started, so the comparison below sees the sounds
    // of the typed keys alone.
    game.audio.calls.clear();

    QVERIFY(type(play.keys));

    auto* map = game.child<MapSurface>("PB");
    QCOMPARE(map->cursorCell(), play.cell);
    QCOMPARE(int(game.state.cityMap[std::size_t(cellIndex(play.cell.x(), play.cell.y()))]),
             play.code);
    QCOMPARE(*game.state.money, play.moneyAfter);
    QCOMPARE(game.state.population, play.population);
    QCOMPARE(game.child<QLabel>("TT")->text(), play.tileName);
    auto* statusBar = game.child<QLabel>("STATUSBAR");
    // A hidden label may still hold an old text, so it counts as empty. Rows without a status
    // thereby check that nothing is shown, whatever the label contains.
    QCOMPARE(statusBar->isVisible() ? statusBar->text() : QString(), play.status);
    QCOMPARE(game.audio.calls, play.sounds);
    QCOMPARE(game.child<QTimer>("PopDept")->isActive(), play.lossArmed);
    if (play.population > 0)
        QCOMPARE(game.child<QLabel>("PopC")->text(), QString::number(play.population));
    // A building is drawn as a press draws it; the cursor lies over the picture, not in it.
    if (play.code > 0 && !play.sounds.isEmpty() && play.cell.x() < 39) {
        // Reached only where the keys built something: a code above 0 together with a sound. That
        // leaves out the park the test placed itself, and column 39 is left out because the
        // picture is cut off there.
        const QImage picture = Sprites().picture(TileCatalogue[std::size_t(play.code)].sprite);
        // Compares at most the upper left 26 by 26 pixels, two cells each way. For the house at
        // (0, 1) the comparison starts at pixel (0, 13) of the map.
        const int w = std::min(picture.width(), 26), h = std::min(picture.height(), 26);
        QCOMPARE(map->picture().copy(13 * play.cell.x(), 13 * play.cell.y(), w, h),
                 picture.copy(0, 0, w, h));
    }
}

void KeyboardTest::commandsAreReachedWithTab_data()
{
    QTest::addColumn<QString>("keys"); // typed from the map
    QTest::addColumn<QString>("focus");
    QTest::addColumn<Command>("done");

    // The rows rest on a ring of four stops: the map PB, then Label5, Label7 and Label8, then PB
    // again. Adding a widget to the Tab order shifts the expected names and the number of Tabs.
    QTest::newRow("Tab reaches Load Game") << "Tab"
                                           << "Label5" << Command::None;
    QTest::newRow("Tab Tab reaches Save Game") << "Tab Tab"
                                               << "Label7" << Command::None;
    QTest::newRow("four Tabs come back to the map") << "Tab Tab Tab Tab"
                                                    << "PB" << Command::None;
    QTest::newRow("Shift+Tab goes back to Exit Game") << "Shift+Tab"
                                                      << "Label8" << Command::None;
    QTest::newRow("Space on Save Game saves") << "Tab Tab Space"
                                              << "Label7" << Command::Save;
    QTest::newRow("Return on Load Game loads") << "Tab Return"
                                               << "Label5" << Command::Load;
    QTest::newRow("Space on Exit Game ends the game") << "Shift+Tab Space"
                                                      << "Label8" << Command::Exit;
    // The Ctrl shortcuts work without moving the focus, hence PB stays the expected widget here
    // and Label8 in the row that presses Ctrl+S from Exit Game.
    QTest::newRow("Ctrl+S saves from the map") << "Ctrl+S"
                                               << "PB" << Command::Save;
    QTest::newRow("Ctrl+O loads from the map") << "Ctrl+O"
                                               << "PB" << Command::Load;
    QTest::newRow("Ctrl+Q ends the game from the map") << "Ctrl+Q"
                                                       << "PB" << Command::Exit;
    QTest::newRow("Ctrl+S saves from Exit Game") << "Shift+Tab Ctrl+S"
                                                 << "Label8" << Command::Save;
    // Space is both the map's building key and the key that runs a focused command. With the focus
    // on the map it must have the first meaning alone.
    QTest::newRow("Space on the map is no command") << "Space"
                                                    << "PB" << Command::None;
}

void KeyboardTest::commandsAreReachedWithTab()
{
    QFETCH(QString, keys);
    QFETCH(QString, focus);
    QFETCH(Command, done);

    GameFixture game;
    QVERIFY(startActiveGame(game));
    // Set up before the keys are typed, because afterwards it is asked which command ran; rows
    // with Command::None use it to prove that none did.
    const CommandWitness witness(game);
    QVERIFY(witness.ready());

    QVERIFY(type(keys));

    QCOMPARE(nameOf(QApplication::focusWidget()), focus);
    QCOMPARE(witness.ran(), done);
}

// A pointer player never gives a command the keyboard, so never sees its frame.
void KeyboardTest::aCommandShowsTheKeyboardOnlyWhileItHasIt()
{
    GameFixture game;
    QVERIFY(startActiveGame(game));
    auto* save = game.child("Label7");
    const QImage bare = shotOf(save);
    // The click runs the command but must leave the focus on the map, so the label has to look the
    // same as before it.
    QTest::mouseClick(save, Qt::LeftButton);
    QCOMPARE(nameOf(QApplication::focusWidget()), QString("PB"));
    QCOMPARE(shotOf(save), bare);

    QVERIFY(type("Tab Tab"));
    QCOMPARE(nameOf(QApplication::focusWidget()), QString("Label7"));
    const QImage framed = shotOf(save);
    const QColor text = save->palette().color(QPalette::WindowText);
    // A dotted frame along the edges: every third pixel of each edge in the text colour.
    const int w = save->width(), h = save->height();
    // Walks length pixels from a starting point and counts those in the text colour. With {1, 0}
    // as step it follows a horizontal edge, with {0, 1} a vertical one.
    const auto dotsAlong = [&](QPoint from, QPoint step, int length) {
        int dots = 0;
        for (int i = 0; i < length; ++i)
            dots += framed.pixelColor(from + i * step) == text ? 1 : 0;
        return dots;
    };
    // A dot at every third pixel gives at least w / 3 dots, and the test allows one fewer. For a
    // width of 90 that means 29 or more.
    QVERIFY(dotsAlong({0, 0}, {1, 0}, w) >= w / 3 - 1);
    QVERIFY(dotsAlong({0, h - 1}, {1, 0}, w) >= w / 3 - 1);
    QVERIFY(dotsAlong({0, 0}, {0, 1}, h) >= h / 3 - 1);
    QVERIFY(dotsAlong({w - 1, 0}, {0, 1}, h) >= h / 3 - 1);
    // Leaves out two pixels on each side, so the frame has to stay within that margin and may not
    // touch the caption.
    QCOMPARE(framed.copy(2, 2, save->width() - 4, save->height() - 4),
             bare.copy(2, 2, save->width() - 4, save->height() - 4));

    // The third Tab moves the focus on to Label8, and the frame must go without leaving a trace.
    QVERIFY(type("Tab"));
    QCOMPARE(shotOf(save), bare);
}

// A player who only uses the pointer sees the map exactly as its picture; the keyboard's
// cursor is drawn over it once a key has moved it, and goes with the pointer's next move.
void KeyboardTest::theCursorShowsOnlyAfterAKeyMovedIt()
{
    GameFixture game;
    QVERIFY(startActiveGame(game));
    auto* map = game.child<MapSurface>("PB");
    QTest::mouseClick(game.child("Sel(12)"), Qt::LeftButton);
    QTest::mouseClick(map, Qt::LeftButton, {}, {45, 45}); // a tower at (3, 3)
    // Still within cell (3, 3), which spans pixels 39 to 51 both ways. The pointer rests where it
    // built, so the shot must equal the picture with no cursor over it.
    QTest::mouseMove(map, {50, 50});
    const QImage picture = map->picture();
    QCOMPARE(shotOf(map), picture);

    QVERIFY(type("Right"));
    // The step counts from the cell the pointer was last in: one right of (3, 3), although no key
    // had been typed before.
    QCOMPARE(map->cursorCell(), QPoint(4, 3));
    QVERIFY(map->isCursorShown());
    QCOMPARE(map->picture(), picture); // never drawn into the picture
    const QImage shown = shotOf(map);
    // The outline is two rings of one pixel each. Cell (4, 3) spans (52, 39) to (64, 51), so its
    // corners belong to the outside ring, and the points one pixel further in belong to the inside
    // ring.
    const QColor outside(255, 0, 255), inside(0, 0, 0);
    QCOMPARE(shown.pixelColor(52, 39), outside);
    QCOMPARE(shown.pixelColor(53, 40), inside);
    QCOMPARE(shown.pixelColor(64, 51), outside);
    QCOMPARE(shown.pixelColor(63, 50), inside);
    // Only the outline is drawn: inside it and beside it the picture shows.
    QCOMPARE(shown.copy(54, 41, 9, 9), picture.copy(54, 41, 9, 9));
    // These two strips are the columns on either side of the cursor's cell, 0 to 51 and 65 to 508,
    // over the map's full height.
    QCOMPARE(shown.copy(0, 0, 52, 433), picture.copy(0, 0, 52, 433));
    QCOMPARE(shown.copy(65, 0, 509 - 65, 433), picture.copy(65, 0, 509 - 65, 433));

    // Pixel 200 lies in cell 15, as 200 / 13 is 15 and a rest. The Left typed afterwards therefore
    // ends in (14, 15).
    QTest::mouseMove(map, {200, 200});
    QVERIFY(!map->isCursorShown());
    QCOMPARE(shotOf(map), picture);
    // The keyboard goes on from where the pointer was.
    QVERIFY(type("Left"));
    QCOMPARE(map->cursorCell(), QPoint(14, 15));
}

void KeyboardTest::theCursorOutlineShowsOnEveryTile_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QPoint>("part"); // the cell of the picture the cursor is on
    // Adds a row for every tile code, and three more for a picture wider than one cell, since the
    // cursor can also stand on its other quarters.
    for (int code = 0; code < kTileCodes; ++code) {
        QTest::addRow("tile %d", code) << code << QPoint(0, 0);
        // A large picture covers the cells right of, below and below right of its own.
        if (TileCatalogue[std::size_t(code)].width > 13) {
            QTest::addRow("tile %d, right quarter", code) << code << QPoint(1, 0);
            QTest::addRow("tile %d, lower quarter", code) << code << QPoint(0, 1);
            QTest::addRow("tile %d, lower right quarter", code) << code << QPoint(1, 1);
        }
    }
}

// Wherever the cursor stands, every pixel of its outline differs from the picture under
// it, on the outside ring or the inside one.
void KeyboardTest::theCursorOutlineShowsOnEveryTile()
{
    QFETCH(int, code);
    QFETCH(QPoint, part);

    GameFixture game;
    QVERIFY(startActiveGame(game));
    game.state.cityMap[std::size_t(cellIndex(1, 1))] = TileCode(code);
    // The tile was put into the state directly, so the map has to be redrawn before its picture
    // contains it.
    game.form.GoDraw();
    auto* map = game.child<MapSurface>("PB");
    QVERIFY(type("Right Down"));
    // The first two keys reach the tile's own cell (1, 1); these steps go on to the part under
    // test. For part (1, 1) the cursor ends in (2, 2), whose pixels start at (26, 26).
    for (int step = 0; step < part.x(); ++step)
        QVERIFY(type("Right"));
    for (int step = 0; step < part.y(); ++step)
        QVERIFY(type("Down"));
    const QImage picture = map->picture();
    const QImage shown = shotOf(map);
    const QRect cell(13 * (1 + part.x()), 13 * (1 + part.y()), 13, 13);
    // Counts the places where both rings equal the picture, which means the outline cannot be seen
    // there. Two colours help because a tile pixel that hides one ring may still differ from the
    // other.
    int hidden = 0;
    for (int i = 0; i < 13; ++i) {
        // Each pixel of the outside ring with its neighbour on the inside ring.
        const QPoint pairs[][2] = {
            {{cell.left() + i, cell.top()}, {cell.left() + i, cell.top() + 1}},
            {{cell.left() + i, cell.bottom()}, {cell.left() + i, cell.bottom() - 1}},
            {{cell.left(), cell.top() + i}, {cell.left() + 1, cell.top() + i}},
            {{cell.right(), cell.top() + i}, {cell.right() - 1, cell.top() + i}},
        };
        for (const auto& pair : pairs)
            if (shown.pixel(pair[0]) == picture.pixel(pair[0]) &&
                shown.pixel(pair[1]) == picture.pixel(pair[1]))
                ++hidden;
    }
    QCOMPARE(hidden, 0);
}

void KeyboardTest::reportKeysContinueOrClose_data()
{
    QTest::addColumn<Report>("report");
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("typedAtOnce"); // as the report opens, before it answers keys
    QTest::addColumn<bool>("closes");
    QTest::addColumn<int>("lastYearIncome"); // after the key

    using enum Report;
    // The income tells the two ways of closing apart: Continue Game writes it, 1452 for the city
    // the test sets up, while the close box leaves it at 0.
    QTest::newRow("year end: Return is Continue Game")
        << YearEnd << "Return" << false << true << 1452;
    QTest::newRow("year end: Enter is Continue Game")
        << YearEnd << "Enter" << false << true << 1452;
    QTest::newRow("year end: Escape is the close box") << YearEnd << "Escape" << false << true << 0;
    QTest::newRow("year end: Space, which builds, does nothing")
        << YearEnd << "Space" << false << false << 0;
    // Keys typed just as a report opens were probably meant for the map, so the report has to
    // ignore them and stay open.
    QTest::newRow("year end: Return as it opens does nothing")
        << YearEnd << "Return" << true << false << 0;
    QTest::newRow("headlines: Return closes") << Headlines << "Return" << false << true << 0;
    QTest::newRow("headlines: Enter closes") << Headlines << "Num+Enter" << false << true << 0;
    QTest::newRow("headlines: Escape closes") << Headlines << "Escape" << false << true << 0;
    // On the map these keys would choose slot 12 and build. The test compares the selected tile
    // before and after, so a key that slipped through to the map shows up.
    QTest::newRow("headlines: a palette key and Space do nothing")
        << Headlines << "C Space" << false << false << 0;
    QTest::newRow("headlines: Escape as it opens does nothing")
        << Headlines << "Escape" << true << false << 0;
}

namespace {

// Runs the month step before the report's; the report it opens, once it is active.
QWidget* openedReport(GameFixture& game, Report report)
{
    // The month decides what the next tick opens: 12 leads to the year-end report and 5 to the
    // headlines.
    game.state.month = report == Report::YearEnd ? 12 : 5;
    game.random.push(0.5);
    if (!tick(game.child<QTimer>("Timer1")))
        return nullptr;
    // The two branches yield pointers to different classes, so one is cast to QWidget* to give the
    // expression a common type.
    QWidget* window = report == Report::YearEnd
                          ? static_cast<QWidget*>(game.form.findChild<Form4*>())
                          : game.form.findChild<Form5*>();
    // A report's own window counts as active while the main window is, whose dialog it is.
    if (!window ||
        !QTest::qWaitFor([&] { return QApplication::activeWindow() == window; }, 30000)) {
        // Reached when the dialog does not exist as well as when it was not active within 30
        // seconds. Callers must check for the null pointer before they type.
        qWarning("the report never opened, active");
        return nullptr;
    }
    return window;
}

} // namespace

// A report takes the keyboard as it opens, and gives it back to the map as it closes. Keys
// that could be meant for the map never close it unread.
void KeyboardTest::reportKeysContinueOrClose()
{
    QFETCH(Report, report);
    QFETCH(QString, key);
    QFETCH(bool, typedAtOnce);
    QFETCH(bool, closes);
    QFETCH(int, lastYearIncome);

    GameFixture game;
    QVERIFY(startActiveGame(game));
    // The expected income of 1452 depends on these values, so changing one of them means changing
    // the year-end rows too.
    game.state.population = 250;
    game.state.serviceCount = 3;
    game.state.money = 0;
    QWidget* window = openedReport(game, report);
    QVERIFY(window);
    QCOMPARE(nameOf(QApplication::focusWidget()), QString("Command1"));
    // Both reports call their button Command1, so the name alone does not prove that the keyboard
    // is in the report just opened.
    QCOMPARE(QApplication::focusWidget()->window(), window);
    // Typing at once is a race with the report's waiting time. If that has already run out, the
    // row can no longer test what it is for and is skipped instead of failing.
    if (typedAtOnce && reportAnswersKeys(window))
        QSKIP("the machine was too slow to type before the report answered keys");
    if (!typedAtOnce)
        QTRY_VERIFY_WITH_TIMEOUT(reportAnswersKeys(window), 30000);
    const TileCode selectedBefore = game.state.selectedTile;

    QVERIFY(type(key));

    if (!closes) {
        // Whatever a key did, it did nothing that only the event loop finishes.
        QCoreApplication::processEvents();
        // processEvents() leaves deferred deletions waiting, so they are sent by hand. A closing
        // that was merely pending would take effect here, ahead of the checks.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(window->isVisible());
        QCOMPARE(QApplication::focusWidget()->window(), window);
        QCOMPARE(game.state.selectedTile, selectedBefore);
        QCOMPARE(game.state.lastYearIncome, lastYearIncome);
        return;
    }
    // Waits until the dialogs are destroyed and not just hidden, which takes a return to the event
    // loop.
    QTRY_VERIFY(game.form.findChildren<Form4*>().isEmpty() &&
                game.form.findChildren<Form5*>().isEmpty());
    QCOMPARE(game.state.lastYearIncome, lastYearIncome);
    QTRY_COMPARE(QApplication::activeWindow(), &game.form);
    QCOMPARE(nameOf(QApplication::focusWidget()), QString("PB"));
}

void KeyboardTest::closingOneReportGivesTheKeyboardToTheOther()
{
    GameFixture game;
    QVERIFY(startActiveGame(game));
    QWidget* headlines = openedReport(game, Report::Headlines);
    QVERIFY(headlines);
    // The headlines stay open while the clock is ticked again, so two reports are now up and the
    // later one is active.
    QWidget* yearEnd = openedReport(game, Report::YearEnd);
    QVERIFY(yearEnd);
    QTRY_VERIFY_WITH_TIMEOUT(reportAnswersKeys(yearEnd), 30000);

    QVERIFY(type("Escape"));

    QTRY_VERIFY_WITH_TIMEOUT(game.form.findChildren<Form4*>().isEmpty(), 30000);
    // The keyboard must go to the report that is still open and not straight to the main window.
    // Activation arrives through the event loop, hence the wait.
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), headlines, 30000);
    QCOMPARE(nameOf(QApplication::focusWidget()), QString("Command1"));
}

// Builds a QApplication, which widgets need, and runs the slots. The moc output is included after
// it because the class with Q_OBJECT is defined in a source file and not in a header.
QTEST_MAIN(KeyboardTest)
#include "test_keyboard.moc"
