/*
 * Drives the game's main window as a player would and checks what comes of it. Tests work on a
 * GameFixture holding the state, the window and doubles for chance and sound, and open the game
 * with loadStep or a helper such as startFundedGame before touching controls, which they find by
 * object name. Clicks, moves and timer ticks change the state; labels, pixels, recorded sounds and
 * painted rectangles are then read back. Random draws have to be scripted before the step that
 * uses them.
 */
#include "map/map_painter.h"
#include "map/map_surface.h"
#include "map/palette_slot.h"
#include "reports/headlines_window.h"
#include "reports/year_end_window.h"
#include "tests/widget_doubles.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <random>

using namespace tessara;
using tessara::test::GameFixture;
using tessara::test::runEventLoopUntil;
using tessara::test::startFundedGame;
using tessara::test::tick;

// The class has no fields, so nothing is carried from one test to the next. QTest calls the
// private slots in the order of their declaration and uses a slot ending in _data as the table of
// the test it is named after.
class Form1Test : public QObject {
    Q_OBJECT
private slots:
    void layoutMatchesTheTable_data();
    void layoutMatchesTheTable();
    void windowIsBorderlessFixedAndCaptioned();
    void barsAreGreyAndTheMapGreen();
    void labelsAreClearOrFilledInTheirColour_data();
    void labelsAreClearOrFilledInTheirColour();
    void startUpShowsTheDateAndThenTheFunds();
    void labelsFollowTheStateWhenTheLoopGoesIdle();
    void labelsFollowEachChangeAlone_data();
    void labelsFollowEachChangeAlone();
    void exitAndOutsideCloseBothEndTheGame();
    void paletteClickMarksOneSlotAndChoosesItsTile();
    void chosenSlotShowsItsWholeBorder_data();
    void chosenSlotShowsItsWholeBorder();
    void refusedPurchaseShowsTheStatusLineThenHidesIt();
    void aSecondMessageRestartsTheStatusLineCountdown();
    void purchaseBeepsAndPaintsTheCell();
    void theMapShowsTheWholePaintingAfterEveryPurchase();
    void soundsAreReadOnceWhenTheWindowOpens_data();
    void soundsAreReadOnceWhenTheWindowOpens();
    void trafficPlaysFirstSoonThenOnItsLongerBeat();
    void warningsArmOneLossPerCountdown();
    void moveOverTheShownStatusLineInspectsTheCellBeneath_data();
    void moveOverTheShownStatusLineInspectsTheCellBeneath();
    void aYearEndWhileTheReportIsOpenCreditsNothing();
    void aJuneWhileTheHeadlinesAreOpenKeepsThem();
    void onlyAPressReleasedOnAControlClicksIt_data();
    void onlyAPressReleasedOnAControlClicksIt();
    void aPurchaseRepaintsOnlyWhatItChanged_data();
    void aPurchaseRepaintsOnlyWhatItChanged();
};

namespace {

// The distinct colours of the pixels on a row or column from `from` to `to`, both included,
// as "#rrggbb" names joined by spaces in first-seen order.
QString coloursAlong(const QImage& image, QPoint from, QPoint to)
{
    QStringList seen;
    // The step is zero along the axis the two ends share and one pixel along the other, so the
    // line should be level or upright and run rightwards or downwards. On a backward line the walk
    // would miss its end and not stop. Equal ends read a single pixel.
    const QPoint step(from.x() == to.x() ? 0 : 1, from.y() == to.y() ? 0 : 1);
    for (QPoint at = from;; at += step) {
        const QString name = image.pixelColor(at).name();
        // An evenly coloured edge comes back as one name, so a caller can compare it with a single
        // string; one stray pixel adds a second name and fails the comparison.
        if (!seen.contains(name))
            seen << name;
        if (at == to)
            break;
    }
    return seen.join(' ');
}

// Steps the calendar a month at a time until it reaches year. False when a step could not
// run or the year did not come within the months up to it.
[[nodiscard]] bool runCalendarTo(GameFixture& game, int year)
{
    auto* month = game.child<QTimer>("Timer1");
    // The bound is twelve months for each year up to and including the target: from 2005 to 2006
    // that is 24 ticks at most. A calendar that stands still therefore gives false instead of
    // looping for ever. If the year is already there no tick runs, and if it has passed the final
    // comparison gives false.
    for (int steps = 12 * (year - game.state.year + 1); game.state.year < year; --steps)
        if (steps == 0 || !tick(month))
            return false;
    return game.state.year == year;
}

// Every rectangle a widget was asked to paint, in its own pixels, in order.
class PaintRecorder : public QObject {
public:
    // The filter starts recording at once, so flush earlier repaint requests before building a
    // recorder, or they end up in the list too.
    explicit PaintRecorder(QWidget* watched) { watched->installEventFilter(this); }

    QList<QRect> painted;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // A paint event carries a region that may consist of several rectangles. They are listed
        // one by one, so two distant patches cannot pass for one large box around both.
        if (event->type() == QEvent::Paint)
            for (const QRect& rect : static_cast<QPaintEvent*>(event)->region())
                painted << rect;
        // Returning false passes the event on, so the widget still paints as usual while it is
        // being watched.
        return false;
    }
};

// Has the toolkit paint now what the window has been asked to repaint: the requests are
// posted events, so this needs no waiting.
void paintWhatIsAskedFor() { QCoreApplication::sendPostedEvents(); }

// The city's funds, which have no value until the funding step.
using Funds = std::optional<std::int64_t>;

// What lies behind a label's text: whatever is under the label, the palette's button colour, or
// the grey of the bars.
enum class Background { Clear, Face, Grey };

// What happens to the sounds' folder.
enum class SoundsChange {
    None,
    DeletedOnceOpen, // removed once the window is open, before any sound plays
    NoBeep,          // Beep.wav missing from the start
};

} // namespace

// These types become table columns, which QTest handles through Qt's meta-type system. The macro
// specialises a Qt template, so it stands at global scope, after the namespace that defines the
// enums.
Q_DECLARE_METATYPE(Funds)
Q_DECLARE_METATYPE(Background)
Q_DECLARE_METATYPE(SoundsChange)

void Form1Test::layoutMatchesTheTable_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("fontPixels"); // 0: not a label
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("underline");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<bool>("visible");
    const int left = Qt::AlignLeft;
    const int right = Qt::AlignRight;
    const int centre = Qt::AlignHCenter;
    // Shapes, lines and slots pass 0 as their font size, which makes the test stop after geometry
    // and visibility; their text, style and alignment cells are fillers that nothing compares.
    auto row = [](const char* name, QRect geometry, const char* text, int pixels, bool bold,
                  bool underline, int alignment, bool visible = true) {
        QTest::newRow(name) << QString(name) << geometry << QString(text) << pixels << bold
                            << underline << alignment << visible;
    };
    row("Shape2", {0, 0, 589, 25}, "", 0, false, false, 0);
    row("Label5", {8, 8, 65, 17}, "Load Game", 11, false, false, left);
    row("Label7", {88, 8, 73, 17}, "Save Game", 11, false, false, left);
    row("Label8", {168, 8, 73, 17}, "Exit Game", 11, false, false, left);
    // At 433 pixels tall from y 24, the map reaches row 456. It thus shares row 24 with Shape2 and
    // row 456 with Shape3, and has to be stacked above both.
    row("PB", {0, 24, 509, 433}, "", 0, false, false, 0);
    // This position is counted from the map's corner, not the window's, which is why the line
    // covers the map's top 17 rows and not the bar. It stays hidden until there is a message.
    row("STATUSBAR", {0, 0, 509, 17}, "", 11, true, false, left, false);
    // Twenty-five rows from 456 end at row 480, one beyond the window's last row 479, so the
    // bottom row is cut off.
    row("Shape3", {0, 456, 589, 25}, "", 0, false, false, 0);
    // The date is expected empty because the row is checked straight after loadStep, before a
    // refresh has written it. The same holds for the funds in ML.
    row("DL", {0, 464, 193, 17}, "", 12, true, false, left);
    row("Line1", {200, 456, 1, 24}, "", 0, false, false, 0);
    row("Label3", {208, 464, 81, 17}, "Population:", 12, true, false, left);
    row("PopC", {288, 464, 113, 17}, "", 12, true, false, left);
    row("Line2", {408, 456, 1, 24}, "", 0, false, false, 0);
    row("ML", {408, 464, 177, 17}, "", 12, true, false, right);
    row("TT", {512, 40, 73, 17}, "", 11, false, true, left);
    row("Shape4", {512, 160, 73, 113}, "", 0, false, false, 0);
    row("Label4", {520, 168, 57, 17}, "$50", 11, false, false, centre);
    row("Label1", {520, 240, 57, 17}, "$1,000", 11, false, false, centre);
    row("Shape5", {512, 280, 73, 169}, "", 0, false, false, 0);
    row("Label6", {520, 288, 57, 17}, "$1,500", 11, false, false, centre);
    // Slot 0 has no size and is hidden, so it cannot be clicked; tile 0 is what the state holds
    // when nothing has been chosen.
    row("Sel(0)", {512, 192, 0, 0}, "", 0, false, false, 0, false);
    row("Sel(1)", {528, 192, 13, 13}, "", 0, false, false, 0);
    row("Sel(2)", {544, 192, 13, 13}, "", 0, false, false, 0);
    row("Sel(3)", {560, 192, 13, 13}, "", 0, false, false, 0);
    row("Sel(5)", {528, 208, 13, 13}, "", 0, false, false, 0);
    row("Sel(6)", {544, 208, 13, 13}, "", 0, false, false, 0);
    row("Sel(7)", {560, 208, 13, 13}, "", 0, false, false, 0);
    row("Sel(4)", {544, 224, 13, 13}, "", 0, false, false, 0);
    // One row taller than the other small slots, because the house picture is 13 by 14. The
    // repaint table further down relies on the same extra row when a house reaches into the cell
    // below.
    row("Sel(8)", {536, 256, 13, 14}, "", 0, false, false, 0);
    row("Sel(9)", {552, 256, 13, 13}, "", 0, false, false, 0);
    row("Sel(12)", {520, 312, 26, 27}, "", 0, false, false, 0);
    row("Sel(10)", {552, 312, 26, 27}, "", 0, false, false, 0);
    row("Sel(13)", {520, 344, 26, 27}, "", 0, false, false, 0);
    row("Sel(11)", {552, 344, 26, 27}, "", 0, false, false, 0);
    row("Sel(15)", {520, 376, 26, 26}, "", 0, false, false, 0);
    row("Sel(14)", {552, 376, 26, 27}, "", 0, false, false, 0);
    row("Sel(16)", {520, 408, 26, 27}, "", 0, false, false, 0);
    row("Sel(17)", {552, 408, 26, 27}, "", 0, false, false, 0);
}

void Form1Test::layoutMatchesTheTable()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);
    QFETCH(int, fontPixels);
    QFETCH(bool, bold);
    QFETCH(bool, underline);
    QFETCH(int, alignment);
    QFETCH(bool, visible);

    GameFixture game;
    game.form.loadStep();
    auto* widget = game.form.findChild<QWidget*>(name);
    QVERIFY2(widget, qPrintable(name));
    QCOMPARE(widget->geometry(), geometry);
    // A child counts as visible only while its ancestors are shown too, so this also depends on
    // loadStep having shown the window.
    QCOMPARE(widget->isVisible(), visible);
    if (fontPixels == 0)
        return;
    auto* label = qobject_cast<QLabel*>(widget);
    QVERIFY(label);
    QCOMPARE(label->text(), text);
    QCOMPARE(label->font().pixelSize(), fontPixels);
    QCOMPARE(label->font().bold(), bold);
    QCOMPARE(label->font().underline(), underline);
    // The label's alignment may carry a vertical flag as well; the mask drops it, so the table
    // names the horizontal part alone.
    QCOMPARE(int(label->alignment() & Qt::AlignHorizontal_Mask), alignment);
    // Compares the first family asked for, not the font the machine finds for it, so the test
    // passes where Verdana is not installed.
    QVERIFY(label->font().families().startsWith("Verdana"));
}

void Form1Test::windowIsBorderlessFixedAndCaptioned()
{
    GameFixture game;
    game.form.loadStep();
    QVERIFY(game.form.windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(game.form.size(), QSize(589, 480));
    // Equal lower and upper limits are what keep the window from being resized.
    QCOMPARE(game.form.minimumSize(), game.form.maximumSize());
    QCOMPARE(game.form.windowTitle(), QString("Tessara"));
    QVERIFY(!game.form.windowIcon().isNull());
    // The centre of an even length falls between two pixels and is rounded, so the two centres may
    // differ by a pixel even when the window is placed correctly.
    const QPoint offCentre =
        game.form.geometry().center() - game.form.screen()->availableGeometry().center();
    QVERIFY(offCentre.manhattanLength() <= 1);
}

void Form1Test::barsAreGreyAndTheMapGreen()
{
    GameFixture game;
    game.form.loadStep();
    const QImage shot = game.form.grab().toImage();
    const QColor grey(128, 128, 128);
    const QColor green(0, 128, 0);
    QCOMPARE(shot.size(), QSize(589, 480));
    // The points sit on both sides of the seams: row 23 is bar and row 24 map, row 456 is map and
    // row 457 bar, column 508 is map and column 509 the window's own colour. Moving a widget by
    // one pixel changes at least one of them.
    QCOMPARE(shot.pixelColor(300, 0), grey);
    QCOMPARE(shot.pixelColor(588, 23), grey);
    QCOMPARE(shot.pixelColor(0, 24), green); // the map hides the top bar's last row
    QCOMPARE(shot.pixelColor(508, 456), green);
    QCOMPARE(shot.pixelColor(250, 200), green);
    QCOMPARE(shot.pixelColor(509, 200), game.form.palette().color(QPalette::Button));
    QCOMPARE(shot.pixelColor(300, 457), grey);
    QCOMPARE(shot.pixelColor(588, 479), grey);
}

void Form1Test::labelsAreClearOrFilledInTheirColour_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<Background>("background");
    for (const char* clear : {"Label5", "Label7", "Label8", "DL", "Label3", "PopC", "ML"})
        QTest::newRow(clear) << clear << Background::Clear;
    for (const char* face : {"TT", "Label4", "Label1", "Label6"})
        QTest::newRow(face) << face << Background::Face;
    QTest::newRow("STATUSBAR") << "STATUSBAR" << Background::Grey;
}

void Form1Test::labelsAreClearOrFilledInTheirColour()
{
    QFETCH(QString, name);
    QFETCH(Background, background);

    GameFixture game;
    game.form.loadStep();
    auto* label = game.form.findChild<QLabel*>(name);
    QVERIFY(label);
    // Drawn alone over magenta, which shows through a clear background; the corner is
    // below the text.
    QPixmap canvas(label->size());
    canvas.fill(Qt::magenta);
    // With DrawChildren alone, render() leaves out the window background it would draw by default.
    // Pixels the label does not fill itself therefore stay magenta.
    label->render(&canvas, {}, {}, QWidget::DrawChildren);
    const QColor corner = canvas.toImage().pixelColor(label->width() - 1, label->height() - 1);
    QColor expected;
    switch (background) {
    case Background::Clear:
        expected = Qt::magenta;
        break;
    case Background::Face:
        expected = game.form.palette().color(QPalette::Button);
        break;
    case Background::Grey:
        expected = QColor(128, 128, 128);
        break;
    }
    QCOMPARE(corner, expected);
}

void Form1Test::startUpShowsTheDateAndThenTheFunds()
{
    GameFixture game;
    // Filled with a tile other than 0 so that the check below proves loadStep clears the map; an
    // untouched map could hold zeros anyway. Cells of 13 pixels over 509 by 433 make 40 columns by
    // 34 rows, 1360 cells, which puts the last one at index 1359.
    game.state.cityMap.fill(5);
    auto* date = game.child<QLabel>("DL");
    auto* funds = game.child<QLabel>("ML");
    game.form.loadStep();
    QVERIFY(game.form.isVisible());
    QCOMPARE(game.state.cityMap[1359], TileCode(0));
    QCOMPARE(game.state.month, 1);
    QCOMPARE(game.state.year, 2005);
    QVERIFY(!game.state.money);
    // Nothing but the refresh writes the date and funds.
    QCOMPARE(date->text(), QString());
    game.form.refreshLabels();
    QCOMPARE(date->text(), QString("January, 2005"));
    // Funds that do not exist yet show as a bare dollar sign, which keeps them apart from funds of
    // zero.
    QCOMPARE(funds->text(), QString("$"));
    // The first time the loop goes idle after the funding step, the funds show.
    QVERIFY(runEventLoopUntil([&] { return game.state.money.has_value(); }));
    QCOMPARE(funds->text(), QString("$20000"));
    QCOMPARE(game.child<QTimer>("M")->isActive(), false);
    QCOMPARE(game.child<QLabel>("PopC")->text(), QString());
    QCOMPARE(game.child<QLabel>("TT")->text(), QString());
    QCOMPARE(game.state.selectedTile, TileCode(0));
}

void Form1Test::labelsFollowTheStateWhenTheLoopGoesIdle()
{
    GameFixture game;
    QVERIFY(startFundedGame(game));
    // The state is written directly, with no call to the window, so the labels have to catch up by
    // themselves once the loop is idle. Negative funds keep the minus sign behind the dollar sign.
    game.state.month = 6;
    game.state.year = 2031;
    game.state.money = -96;
    tessara::test::runEventLoopUntilIdle();
    QCOMPARE(game.child<QLabel>("DL")->text(), QString("June, 2031"));
    QCOMPARE(game.child<QLabel>("ML")->text(), QString("$-96"));
    // The month's name is held in the state beside its number and has to follow it.
    QCOMPARE(QString::fromStdString(game.state.monthName), QString("June"));
}

// The refresh rebuilds a label's text only when what it shows has changed; each change
// alone must still reach its label, and leave the other as it was.
void Form1Test::labelsFollowEachChangeAlone_data()
{
    QTest::addColumn<Funds>("moneyBefore");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("year");
    QTest::addColumn<Funds>("money");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("funds");
    const Funds none;
    QTest::newRow("the month") << Funds(20000) << 6 << 2005 << Funds(20000) << "June, 2005"
                               << "$20000";
    QTest::newRow("the year") << Funds(20000) << 1 << 2031 << Funds(20000) << "January, 2031"
                              << "$20000";
    QTest::newRow("the funds") << Funds(20000) << 1 << 2005 << Funds(-96) << "January, 2005"
                               << "$-96";
    // Absent funds and zero must not compare as equal when the refresh decides whether to rebuild
    // the text: one reads "$", the other "$0". This row and the next cross that boundary in both
    // directions.
    QTest::newRow("no funds after $0, as a load may leave them")
        << Funds(0) << 1 << 2005 << none << "January, 2005"
        << "$";
    QTest::newRow("$0 after no funds") << none << 1 << 2005 << Funds(0) << "January, 2005"
                                       << "$0";
    // Month 13 has no name of its own, so the name set before it stays: the number changes from 1
    // to 13 and the label still reads January.
    QTest::newRow("a month past December keeps its name")
        << Funds(20000) << 13 << 2005 << Funds(20000) << "January, 2005"
        << "$20000";
}

void Form1Test::labelsFollowEachChangeAlone()
{
    QFETCH(Funds, moneyBefore);
    QFETCH(int, month);
    QFETCH(int, year);
    QFETCH(Funds, money);
    QFETCH(QString, date);
    QFETCH(QString, funds);
    GameFixture game;
    QVERIFY(startFundedGame(game));
    // The starting funds are set and shown first, so the label already holds the old text when the
    // values below arrive. In a row such as "the month" the month is then the single difference
    // the refresh can notice.
    game.state.money = moneyBefore;
    tessara::test::runEventLoopUntilIdle();
    QCOMPARE(game.child<QLabel>("DL")->text(), QString("January, 2005"));
    game.state.month = month;
    game.state.year = year;
    game.state.money = money;
    tessara::test::runEventLoopUntilIdle();
    QCOMPARE(game.child<QLabel>("DL")->text(), date);
    QCOMPARE(game.child<QLabel>("ML")->text(), funds);
}

void Form1Test::exitAndOutsideCloseBothEndTheGame()
{
    GameFixture game;
    game.form.loadStep();
    QSignalSpy ended(&game.form, &Form1::gameEnded);
    QTest::mouseClick(game.child("Label8"), Qt::LeftButton);
    QCOMPARE(ended.count(), 1);
    QVERIFY(!QDir(game.folder.path()).exists("SaveData")); // nothing is saved
    // Closing after Exit Game signals a second time, so whoever listens to gameEnded must cope
    // with hearing it twice.
    game.form.close();
    QCOMPARE(ended.count(), 2);
}

void Form1Test::paletteClickMarksOneSlotAndChoosesItsTile()
{
    GameFixture game;
    game.form.loadStep();
    auto* house = game.child<PaletteSlot>("Sel(8)");
    auto* police = game.child<PaletteSlot>("Sel(10)");
    QTest::mouseClick(house, Qt::LeftButton, {}, {3, 3});
    QCOMPARE(game.state.selectedTile, TileCode(8));
    // The border adds two pixels on every side while the top left corner stays where it was, so
    // the slot grows to the right and down: 13 by 14 becomes 17 by 18.
    QCOMPARE(house->geometry(), QRect(536, 256, 17, 18));
    QVERIFY(house->isBordered());
    // The picture moves two right and two down inside the border.
    Sprites sprites;
    const QImage slot = house->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(slot.copy(2, 2, 13, 14), sprites.picture("PR1"));

    QTest::mouseClick(police, Qt::LeftButton);
    QCOMPARE(game.state.selectedTile, TileCode(10));
    // Choosing another slot has to give the old one its bare size back, otherwise two slots would
    // look chosen at once.
    QCOMPARE(house->geometry(), QRect(536, 256, 13, 14));
    QVERIFY(!house->isBordered());
    QCOMPARE(police->geometry(), QRect(552, 312, 30, 31));

    // Choosing the chosen slot again keeps it chosen.
    QTest::mouseClick(police, Qt::LeftButton);
    QVERIFY(police->isBordered());
    QCOMPARE(game.state.selectedTile, TileCode(10));
}

void Form1Test::chosenSlotShowsItsWholeBorder_data()
{
    QTest::addColumn<QString>("slot");
    QTest::addColumn<QRect>("chosen"); // the slot with its border, in window pixels
    QTest::addColumn<QString>("picture");

    // Sel(1) grows to 17 by 17 from (528, 192), so its last column is 544, the first of Sel(2),
    // and its last row is 208, the first of Sel(5). Its border is whole only if it is raised above
    // both.
    QTest::newRow("Sel(1), slots on its right and below")
        << "Sel(1)" << QRect(528, 192, 17, 17) << "Pp(0)";
    // The border ends at column 552, which is where Sel(9) begins.
    QTest::newRow("Sel(8), a slot on its right") << "Sel(8)" << QRect(536, 256, 17, 18) << "PR1";
    // At 30 by 31 this border ends at column 581 and row 342, short of Sel(11) at row 344, so no
    // neighbour touches it. The row checks the large size by itself.
    QTest::newRow("Sel(10), large") << "Sel(10)" << QRect(552, 312, 30, 31) << "PD1";
}

// Neighbours made after the chosen slot must not cover its border, on any side.
void Form1Test::chosenSlotShowsItsWholeBorder()
{
    QFETCH(QString, slot);
    QFETCH(QRect, chosen);
    QFETCH(QString, picture);

    GameFixture game;
    game.form.loadStep();
    QTest::mouseClick(game.child(qPrintable(slot)), Qt::LeftButton);
    QImage shot = game.form.grab().toImage().convertToFormat(QImage::Format_RGB32);

    const int l = chosen.left(), t = chosen.top(), r = chosen.right(), b = chosen.bottom();
    // The border is two rings, each one pixel wide. In the outer ring the light bottom and right
    // edges own the corners they share with the dark edges, so the dark runs stop at r - 1 and b -
    // 1. The inner ring repeats this one pixel further in, stopping at r - 2 and b - 2.
    const QString dark = "#9f9f9f", light = "#ffffff", shadow = "#767676", midlight = "#cacaca";
    QCOMPARE(coloursAlong(shot, {l, t}, {r - 1, t}), dark);                 // outer top
    QCOMPARE(coloursAlong(shot, {l, t}, {l, b - 1}), dark);                 // outer left
    QCOMPARE(coloursAlong(shot, {l, b}, {r, b}), light);                    // outer bottom
    QCOMPARE(coloursAlong(shot, {r, t}, {r, b}), light);                    // outer right
    QCOMPARE(coloursAlong(shot, {l + 1, t + 1}, {r - 2, t + 1}), shadow);   // inner top
    QCOMPARE(coloursAlong(shot, {l + 1, t + 1}, {l + 1, b - 2}), shadow);   // inner left
    QCOMPARE(coloursAlong(shot, {l + 1, b - 1}, {r - 1, b - 1}), midlight); // inner bottom
    QCOMPARE(coloursAlong(shot, {r - 1, t + 1}, {r - 1, b - 1}), midlight); // inner right
    Sprites sprites;
    const QImage image = sprites.picture(picture.toStdString());
    QCOMPARE(shot.copy(l + 2, t + 2, image.width(), image.height()), image);

    // Chosen no more, it shows its bare picture at its own place again.
    QTest::mouseClick(game.child("Sel(17)"), Qt::LeftButton);
    shot = game.form.grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The corner did not move when the border came on, so l and t still give the place of the bare
    // picture, now without the offset of two.
    QCOMPARE(shot.copy(l, t, image.width(), image.height()), image);
}

void Form1Test::refusedPurchaseShowsTheStatusLineThenHidesIt()
{
    GameFixture game;
    QVERIFY(startFundedGame(game));
    // Ten dollars do not pay for tile 12, so the click on the map must leave the funds alone and
    // play nothing.
    game.state.money = 10;
    QTest::mouseClick(game.child("Sel(12)"), Qt::LeftButton);
    // The map takes the right button here, the middle and the left one in other tests, whereas the
    // palette slots and menu labels answer to the left button alone.
    QTest::mouseClick(game.child("PB"), Qt::RightButton, {}, {40, 40});
    auto* status = game.child<QLabel>("STATUSBAR");
    QVERIFY(status->isVisible());
    QCOMPARE(status->text(), QString("You do not have enough funding!"));
    QCOMPARE(*game.state.money, 10);
    QVERIFY(game.audio.calls.isEmpty());
    // QTRY_VERIFY runs the event loop while it waits, and the timer that hides the line needs the
    // loop to fire.
    QTRY_VERIFY(!status->isVisible());
}

// Each message gets the status line's whole countdown, however far the last one had run.
void Form1Test::aSecondMessageRestartsTheStatusLineCountdown()
{
    tessara::TimerIntervals timers = tessara::test::kQuickTimers;
    // A countdown of one minute cannot run out during the test, so the line stays up and the time
    // left can be compared.
    timers.status = 60000;
    GameFixture game(timers);
    QVERIFY(startFundedGame(game));
    game.state.money = 10;
    auto* countdown = game.child<QTimer>("SB");
    auto* status = game.child<QLabel>("STATUSBAR");
    QTest::mouseClick(game.child("Sel(12)"), Qt::LeftButton);
    QTest::mouseClick(game.child("PB"), Qt::LeftButton, {}, {40, 40});
    QCOMPARE(status->text(), QString("You do not have enough funding!"));
    QVERIFY(countdown->isActive());
    // Let 50 ms of the first countdown run.
    QTRY_VERIFY_WITH_TIMEOUT(countdown->remainingTime() <= 59950, 30000);

    game.state.year = 2007; // and no station: the next move warns
    QElapsedTimer sinceTheWarning;
    sinceTheWarning.start();
    QTest::mouseMove(game.child("PB"), {50, 50});
    // The clock was started before the move and is read after the remaining time, so elapsed
    // covers at least what the new countdown has lost. With 10 ms elapsed the limit is 59988; a
    // countdown that was not restarted would have 59940 at most.
    const int remaining = countdown->remainingTime();
    const qint64 elapsed = sinceTheWarning.elapsed();
    QCOMPARE(status->text(), QString("The Citizens demand more Police + Fire DP's!"));
    QVERIFY(status->isVisible());
    QVERIFY(countdown->isActive());
    // Started afresh by the warning, the countdown has lost only the time since then, however
    // long the machine took (2 ms for the rounding of both clocks); left running it would
    // have lost the 50 ms more.
    QVERIFY2(remaining >= 60000 - elapsed - 2,
             qPrintable(QString("%1 ms left %2 ms after the warning").arg(remaining).arg(elapsed)));
}

void Form1Test::purchaseBeepsAndPaintsTheCell()
{
    GameFixture game;
    QVERIFY(startFundedGame(game));
    QTest::mouseClick(game.child("Sel(1)"), Qt::LeftButton);
    QTest::mouseClick(game.child("PB"), Qt::MiddleButton, {}, {100, 60});
    // Pixel (100, 60) over 13 gives column 7 and row 4, whose top left corner is (91, 52). The
    // tile costs $50, which takes 20000 down to 19950.
    QCOMPARE(game.state.cityMap[cellIndex(7, 4)], TileCode(1));
    QCOMPARE(*game.state.money, 19950);
    QCOMPARE(game.audio.calls.last(), QString("play Beep.wav"));
    Sprites sprites;
    const QImage map =
        game.child<MapSurface>("PB")->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(map.copy(91, 52, 13, 13), sprites.picture("Pp(0)"));
    // The pixel just left of the cell is still the map's green, so the picture does not start a
    // column early.
    QCOMPARE(map.pixelColor(90, 52), QColor(0, 128, 0));
}

// GoDraw paints only what changed; the picture must still be exactly the whole painting of
// the city, on the surface and on the screen, after every purchase of every kind and after
// the map is cleared.
void Form1Test::theMapShowsTheWholePaintingAfterEveryPurchase()
{
    GameFixture game;
    QVERIFY(startFundedGame(game));
    // Far more than 150 purchases can cost, so a click is not refused for want of funds and the
    // map keeps changing.
    game.state.money = std::int64_t(1) << 40;
    Sprites sprites;
    TilePictures pictures{};
    // Code 0 keeps its zeroed entry, as no picture is looked up for it. The entries hold bare
    // pixel pointers, so sprites has to live as long as pictures is used. The last value is the
    // row stride in pixels, at four bytes a pixel in RGB32.
    for (int code = 1; code < kTileCodes; ++code) {
        const QImage& image = sprites.picture(TileCatalogue[std::size_t(code)].sprite);
        pictures[std::size_t(code)] = {reinterpret_cast<const std::uint32_t*>(image.constBits()),
                                       image.width(), image.height(), image.bytesPerLine() / 4};
    }
    auto* map = game.child<MapSurface>("PB");
    const auto expectWhole = [&](const QString& after) {
        // The image starts with undefined pixels, so the comparison also depends on paintCityMap
        // writing the entire surface, grass included.
        QImage whole(MapSurface::kWidth, MapSurface::kHeight, QImage::Format_RGB32);
        paintCityMap(game.state.cityMap, pictures,
                     {reinterpret_cast<std::uint32_t*>(whole.bits()), whole.width(), whole.height(),
                      whole.bytesPerLine() / 4});
        QVERIFY2(map->picture() == whole, qPrintable("the picture after " + after));
        // What the window last put on the screen: the repaints GoDraw asked for, done.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        // This reads what was put on the screen rather than the surface's own picture, so a change
        // that GoDraw drew but did not ask to repaint shows up here as old pixels.
        const QImage screen =
            game.form.screen()
                ->grabWindow(game.form.winId(), map->x(), map->y(), map->width(), map->height())
                .toImage();
        QVERIFY2(screen.convertToFormat(QImage::Format_RGB32) == whole,
                 qPrintable("the screen after " + after));
    };
    // The fixed seed gives the same purchases in each run, so the number, tile and position in a
    // failure message lead back to the same step. Changing the order of the draws below changes
    // the whole sequence.
    std::mt19937 draw(20050101u);
    for (int purchase = 0; purchase < 150; ++purchase) {
        const int slot = 1 + int(draw() % 17);
        // Crowded into the last columns and rows half the time, so buildings overlap and
        // are clipped at the edges.
        const bool crowded = draw() % 2 == 0;
        // The crowded range runs from 455 to 508 across and from 380 to 432 down. That is columns
        // 35 to 39 and rows 29 to 33, just 25 cells, so large buildings soon land on one another.
        const int x = crowded ? 455 + int(draw() % 54) : int(draw() % MapSurface::kWidth);
        const int y = crowded ? 380 + int(draw() % 53) : int(draw() % MapSurface::kHeight);
        QTest::mouseClick(game.child(qPrintable(QString("Sel(%1)").arg(slot))), Qt::LeftButton);
        // Buying housing takes a random draw. It is scripted right before the click, since a draw
        // with nothing scripted stops the whole test program.
        if (TileCatalogue[std::size_t(slot)].effect == PurchaseEffect::Housing)
            game.random.push(0.5);
        QTest::mouseClick(map, Qt::LeftButton, {}, {x, y});
        expectWhole(
            QString("purchase %1: tile %2 at (%3, %4)").arg(purchase).arg(slot).arg(x).arg(y));
        // A QVERIFY2 that fails inside the lambda returns from the lambda alone, so the loop has
        // to ask whether the test has failed and leave by itself.
        if (QTest::currentTestFailed())
            return;
    }
    // ITiles clears the tiles and GoDraw then brings the picture into line with them, so the order
    // matters.
    game.form.ITiles();
    game.form.GoDraw();
    expectWhole("the map was cleared");
}

void Form1Test::soundsAreReadOnceWhenTheWindowOpens_data()
{
    // folder: the program folder's last name, as bytes; change: what happens to Sound/.
    // Expected: what a purchase, then the traffic timer, play.
    QTest::addColumn<QByteArray>("folder");
    QTest::addColumn<SoundsChange>("change");
    QTest::addColumn<QStringList>("expected");

    // A stop goes ahead of a play, so the lists hold two pairs: the purchase's first, then the
    // traffic timer's.
    const QStringList both{"stop", "play Beep.wav", "stop", "play Traffic.wav"};
    QTest::newRow("both sounds beside the program")
        << QByteArray("game") << SoundsChange::None << both;
    QTest::newRow("a folder name that is no UTF-8")
        << QByteArray("g\xe9\xff\x80me") << SoundsChange::None << both;
    QTest::newRow("the files deleted once the window is open")
        << QByteArray("game") << SoundsChange::DeletedOnceOpen << both;
    QTest::newRow("a missing Beep.wav plays the alert")
        << QByteArray("game") << SoundsChange::NoBeep
        << QStringList{"stop", "play alert.wav", "stop", "play Traffic.wav"};
}

void Form1Test::soundsAreReadOnceWhenTheWindowOpens()
{
    QFETCH(QByteArray, folder);
    QFETCH(SoundsChange, change);
    QFETCH(QStringList, expected);

    QTemporaryDir scratch;
    QVERIFY(scratch.isValid());
    // The path is put together from bytes and not through a QString, which could not carry a name
    // that is no UTF-8 unchanged.
    const std::filesystem::path program =
        std::filesystem::path(QFile::encodeName(scratch.path()).toStdString()) /
        folder.toStdString();
    // QTemporaryDir cannot remove a name that is no UTF-8.
    struct RemoveAll {
        std::filesystem::path path;
        // The object is declared after scratch and so is destroyed before it: the awkward folder
        // is gone by the time QTemporaryDir cleans up. The error code overload keeps a failed
        // removal from throwing out of a destructor.
        ~RemoveAll()
        {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    } removeAll{program};
    const std::filesystem::path sounds = program / "Sound";
    std::filesystem::create_directories(sounds);
    // The sound files are copied from the Sound folder beside the test program, so that folder has
    // to be there when the test runs.
    const std::filesystem::path built =
        QFile::encodeName(QCoreApplication::applicationDirPath() + "/Sound").toStdString();
    for (const char* name : {"Beep.wav", "Traffic.wav"})
        std::filesystem::copy_file(built / name, sounds / name);
    if (change == SoundsChange::NoBeep)
        std::filesystem::remove(sounds / "Beep.wav");

    // State, random source and audio are declared before the window and so outlive it, as locals
    // are destroyed in reverse order.
    GameState state;
    test::ScriptedRandom random;
    test::RecordingAudio audio;
    Form1 form(state, GameServices{sounds, program / "SaveData", random, audio,
                                   tessara::test::kQuickTimers});
    // The files go after the constructor and before loadStep. The row passes only if the
    // constructor has already read them and nothing reads them from disk later.
    if (change == SoundsChange::DeletedOnceOpen)
        std::filesystem::remove_all(sounds);
    form.loadStep();
    QTRY_VERIFY(state.money);
    QTest::mouseClick(form.findChild<QWidget*>("Sel(1)"), Qt::LeftButton);
    QTest::mouseClick(form.findChild<QWidget*>("PB"), Qt::LeftButton, {}, {100, 60});
    // The traffic tick comes after the purchase however slow the machine: the test runs it.
    QVERIFY(QMetaObject::invokeMethod(form.findChild<QTimer*>("Sound"), "timeout",
                                      Qt::DirectConnection));
    QCOMPARE(audio.calls, expected);
}

void Form1Test::trafficPlaysFirstSoonThenOnItsLongerBeat()
{
    tessara::TimerIntervals timers = tessara::test::kQuickTimers;
    // The two intervals are far apart on purpose: the first beat comes after 5 ms, while the next,
    // 50 seconds on, cannot fall within the test and spoil the count of one.
    timers.trafficFirst = 5;
    timers.trafficRepeat = 50000;
    GameFixture game(timers);
    game.form.loadStep();
    auto* traffic = game.child<QTimer>("Sound");
    QCOMPARE(traffic->interval(), 5);
    QTRY_COMPARE(game.audio.calls.count(QString("play Traffic.wav")), 1);
    QCOMPARE(traffic->interval(), 50000);
    QVERIFY(traffic->isActive());
}

void Form1Test::warningsArmOneLossPerCountdown()
{
    tessara::TimerIntervals timers = tessara::test::kQuickTimers;
    timers.populationLoss = 40;
    GameFixture game(timers);
    QVERIFY(startFundedGame(game));
    game.state.year = 2007;
    game.state.population = 100;
    game.state.cityMap[cellIndex(3, 3)] = 15;
    // One draw is scripted and no more. If the ten moves below armed more than one loss, the
    // second would ask for a draw that is not there and stop the program; with one, 100 falls to
    // 93.
    game.random.push(0.99); // a loss of 7
    auto* map = game.child("PB");
    // The moves run from x 40 to 49 at y 45, all within the cell at column 3, row 3, so ten
    // warnings come from the same tile while the countdown runs.
    for (int x = 40; x < 50; ++x)
        QTest::mouseMove(map, {x, 45});
    QCOMPARE(game.child<QLabel>("TT")->text(), QString("Corporate"));
    QVERIFY(game.child<QLabel>("STATUSBAR")->isVisible());
    QCOMPARE(game.child<QLabel>("STATUSBAR")->text(),
             QString("The Citizens demand more Police + Fire DP's!"));
    QTRY_COMPARE(game.state.population, 93);
    QCOMPARE(game.child<QLabel>("PopC")->text(), QString("93"));
    // The countdown is over and nothing armed it again: no second loss can come.
    QVERIFY(!game.child<QTimer>("PopDept")->isActive());
    QCOMPARE(game.random.draws, 1);
}

void Form1Test::moveOverTheShownStatusLineInspectsTheCellBeneath_data()
{
    QTest::addColumn<QPoint>("at"); // in pixels of PB
    QTest::addColumn<int>("year");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("lossArmed");

    const QString funding = "You do not have enough funding!";
    const QString warning = "The Citizens demand more Police + Fire DP's!";
    // Column 3 covers x 39 to 51, and row 0 covers y 0 to 12. In 2006 the move gives no warning,
    // so the message of the refused purchase stays and no loss is armed.
    QTest::newRow("top row of the line, 2006")
        << QPoint(45, 0) << 2006 << "Corporate" << funding << false;
    QTest::newRow("middle of the line, 2007")
        << QPoint(200, 8) << 2007 << "Park" << warning << true;
    // The line is 17 rows tall and a cell 13, so the line's rows 13 to 16 already lie over cell
    // row 1. Pixels (46, 16) and (47, 17) fall on the two sides of the line's lower edge but in
    // the same cell, and both must name Road.
    QTest::newRow("bottom row of the line, 2007")
        << QPoint(46, 16) << 2007 << "Road" << warning << true;
    QTest::newRow("first row below the line, 2007")
        << QPoint(47, 17) << 2007 << "Road" << warning << true;
}

// The status line lies over the map's top rows; the pointer passes through it to the map.
void Form1Test::moveOverTheShownStatusLineInspectsTheCellBeneath()
{
    QFETCH(QPoint, at);
    QFETCH(int, year);
    QFETCH(QString, name);
    QFETCH(QString, status);
    QFETCH(bool, lossArmed);

    tessara::TimerIntervals timers = tessara::test::kQuickTimers;
    // Both countdowns last a minute, so neither the line's hiding nor the loss itself can happen
    // before the checks look at them.
    timers.status = 60000;
    timers.populationLoss = 60000;
    GameFixture game(timers);
    QVERIFY(startFundedGame(game));
    // These are the cells under the four positions in the table: (45, 0) falls in (3, 0), (200, 8)
    // in (15, 0), and the other two in (3, 1). Different tiles show which cell the pointer
    // reached.
    game.state.cityMap[cellIndex(3, 0)] = 15;
    game.state.cityMap[cellIndex(15, 0)] = 1;
    game.state.cityMap[cellIndex(3, 1)] = 6;
    game.state.serviceCount = 1;
    game.state.population = 100;
    // A refused purchase puts the status line up.
    game.state.money = 10;
    QTest::mouseClick(game.child("Sel(12)"), Qt::LeftButton);
    auto* map = game.child("PB");
    QTest::mouseClick(map, Qt::LeftButton, {}, {300, 300});
    auto* statusBar = game.child<QLabel>("STATUSBAR");
    QVERIFY(statusBar->isVisible());
    game.state.year = year;

    QTest::mouseMove(map, at);

    QCOMPARE(game.child<QLabel>("TT")->text(), name);
    QVERIFY(statusBar->isVisible());
    QCOMPARE(statusBar->text(), status);
    QCOMPARE(game.child<QTimer>("PopDept")->isActive(), lossArmed);
}

void Form1Test::aYearEndWhileTheReportIsOpenCreditsNothing()
{
    GameFixture game;
    QVERIFY(startFundedGame(game));
    game.state.population = 250;
    game.state.serviceCount = 3;
    game.state.money = 0;
    // Starting in December lets the first tick cross into 2006 and open the report.
    game.state.month = 12;
    // June 2006 opens the headlines, which stay open: one poll is drawn.
    game.random.push(0.5);
    QVERIFY(runCalendarTo(game, 2006));
    QCOMPARE(game.form.findChildren<Form4*>().size(), 1);
    QCOMPARE(*game.state.money, 1452);

    // The report stays open through the next year end: no second report, no credit.
    QVERIFY(runCalendarTo(game, 2007));
    QCOMPARE(game.form.findChildren<Form4*>().size(), 1);
    QCOMPARE(*game.state.money, 1452);
    // The income is remembered when the report is continued, not when it is credited, so it still
    // reads 0 with the report open.
    QCOMPARE(game.state.lastYearIncome, 0);

    // Continued, the next year end reports again and remembers this one.
    QTest::mouseClick(game.form.findChild<Form4*>()->findChild<QWidget*>("Command1"),
                      Qt::LeftButton);
    // Waits with the event loop running, as the report need not be gone the moment the click
    // returns. The year end below opens a new one only once the old one is no longer open.
    QTRY_COMPARE(game.form.findChildren<Form4*>().size(), 0);
    QCOMPARE(game.state.lastYearIncome, 1452);
    QVERIFY(runCalendarTo(game, 2008));
    QCOMPARE(game.form.findChildren<Form4*>().size(), 1);
    // Three year ends have passed but two were credited, as the one in the middle met an open
    // report. The new report shows the first income as last year's.
    QCOMPARE(*game.state.money, 2 * 1452);
    QCOMPARE(game.form.findChild<Form4*>()->findChild<QLabel*>("LI")->text(), QString("1452"));
}

void Form1Test::aJuneWhileTheHeadlinesAreOpenKeepsThem()
{
    GameFixture game;
    QVERIFY(startFundedGame(game));
    game.random.push(0.25);
    game.state.month = 5;
    auto* month = game.child<QTimer>("Timer1");
    QVERIFY(tick(month));
    QCOMPARE(game.form.findChildren<Form5*>().size(), 1);
    Form5* headlines = game.form.findChild<Form5*>();
    // The share comes from the first draw, 0.25. It identifies this poll, so a second draw would
    // show as another value below.
    QCOMPARE(headlines->yesShare(), 25.25f);
    QCOMPARE(game.random.draws, 1);

    // This draw is not meant to be used. It is there so that a wrong second poll fails the
    // comparisons below with a clear message instead of stopping the program for lack of a draw.
    game.random.push(0.75);
    QVERIFY(runCalendarTo(game, 2006));
    game.state.month = 5;
    // Two ticks take the month from May through June to July, so the whole June step has run with
    // the headlines still open.
    QVERIFY(tick(month) && tick(month));
    QCOMPARE(game.state.month, 7);
    QCOMPARE(game.form.findChildren<Form5*>().size(), 1);
    QCOMPARE(game.form.findChild<Form5*>(), headlines);
    QCOMPARE(headlines->yesShare(), 25.25f);
    QCOMPARE(game.random.draws, 1); // nothing was drawn again
}

void Form1Test::onlyAPressReleasedOnAControlClicksIt_data()
{
    // released: where the button comes up, in the control's pixels; done: what the game
    // did, as onlyAPressReleasedOnAControlClicksIt lists it.
    QTest::addColumn<QString>("control");
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<QPoint>("released");
    QTest::addColumn<QStringList>("done");

    struct Control {
        const char* name;
        QSize size;
        const char* click; // what a click does
    };
    // Loading is expected to fail because the fixture's folder holds no saved game; the message on
    // the status line is then the proof that the click arrived.
    const Control controls[] = {
        {"Label5", {65, 17}, "load failed"}, {"Label7", {73, 17}, "saved"},
        {"Label8", {73, 17}, "ended"},       {"Sel(1)", {13, 13}, "chose 1"},
        {"Sel(12)", {26, 27}, "chose 12"},
    };
    for (const Control& control : controls) {
        const int w = control.size.width(), h = control.size.height();
        // Five controls with eight releases make 40 rows. The sizes repeat the layout table, so a
        // control resized there has to be resized here too.
        const auto row = [&](const char* where, Qt::MouseButton button, QPoint released,
                             const QStringList& done) {
            QTest::addRow("%s, %s", control.name, where)
                << control.name << button << released << done;
        };
        row("released where pressed", Qt::LeftButton, {w / 2, h / 2}, {control.click});
        // The last pixel inside is one less than the size: for Label5, 65 by 17, a release at (64,
        // 16) counts, while x 65 or y 17 is already outside. The same goes for -1 on the near
        // sides.
        row("released on its last pixel", Qt::LeftButton, {w - 1, h - 1}, {control.click});
        row("released on its first pixel", Qt::LeftButton, {0, 0}, {control.click});
        row("released just right of it", Qt::LeftButton, {w, h / 2}, {});
        row("released just below it", Qt::LeftButton, {w / 2, h}, {});
        row("released just left of it", Qt::LeftButton, {-1, h / 2}, {});
        row("released just above it", Qt::LeftButton, {w / 2, -1}, {});
        row("the right button", Qt::RightButton, {w / 2, h / 2}, {});
    }
}

// A click is a press and a release both on the control, with the left button; a player
// who presses and then slides off has changed their mind.
void Form1Test::onlyAPressReleasedOnAControlClicksIt()
{
    QFETCH(QString, control);
    QFETCH(Qt::MouseButton, button);
    QFETCH(QPoint, released);
    QFETCH(QStringList, done);

    GameFixture game;
    QVERIFY(startFundedGame(game));
    QSignalSpy ended(&game.form, &Form1::gameEnded);
    QWidget* widget = game.child(qPrintable(control));
    QVERIFY(widget);
    const QPoint pressed(widget->width() / 2, widget->height() / 2);

    QTest::mousePress(widget, button, {}, pressed);
    // The release goes to the widget that was pressed even when its position lies outside, as Qt
    // does for a held button. The control itself has to check where the button came up.
    QTest::mouseRelease(widget, button, {}, released);

    // The list gathers all the effects a control in the table can have, so a click that does
    // something extra fails as well as one that does nothing.
    QStringList happened;
    if (game.state.selectedTile != 0)
        happened << QString("chose %1").arg(game.state.selectedTile);
    if (game.child<QLabel>("STATUSBAR")->text() == "The saved game could not be loaded!")
        happened << "load failed";
    if (QDir(game.folder.path()).exists("SaveData/save.dat"))
        happened << "saved";
    if (!ended.isEmpty())
        happened << "ended";
    QCOMPARE(happened, done);
}

void Form1Test::aPurchaseRepaintsOnlyWhatItChanged_data()
{
    // standing: the tile in the pressed cell before; chosen: the palette slot, 0 for none;
    // at: the pixel of PB pressed. painted: the rectangles of PB repainted, in its pixels.
    QTest::addColumn<int>("standing");
    QTest::addColumn<int>("chosen");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<qint64>("money");
    QTest::addColumn<QList<QRect>>("painted");

    QTest::newRow("a park on grass: its cell")
        << 0 << 1 << QPoint(100, 60) << 20000LL << QList<QRect>{{91, 52, 13, 13}};
    // The house picture is 14 rows tall in a cell of 13, so its last row falls on the cell below
    // and has to be repainted with it.
    QTest::newRow("a house: its cell and the top row of the cell below")
        << 0 << 8 << QPoint(100, 60) << 20000LL << QList<QRect>{{91, 52, 13, 14}};
    QTest::newRow("a tower: two cells by two, its bottom row never drawn")
        << 0 << 12 << QPoint(45, 45) << 20000LL << QList<QRect>{{39, 39, 26, 26}};
    // Pixel (500, 425) lies in column 38, row 32, whose corner is (494, 416). Of the 26 by 26
    // tower the map shows 509 - 494 = 15 columns and 433 - 416 = 17 rows.
    QTest::newRow("a tower at the right and bottom edges: what shows of it")
        << 0 << 12 << QPoint(500, 425) << 20000LL << QList<QRect>{{494, 416, 15, 17}};
    QTest::newRow("a park in the last cell: the two columns and four rows that show")
        << 0 << 1 << QPoint(508, 432) << 20000LL << QList<QRect>{{507, 429, 2, 4}};
    // Replacing one cell of a tower takes away its whole picture, so all four cells it covered
    // must be drawn again, not just the one that was bought.
    QTest::newRow("a park over a tower: the tower's whole picture")
        << 12 << 1 << QPoint(45, 45) << 20000LL << QList<QRect>{{39, 39, 26, 26}};
    QTest::newRow("nothing chosen over a park: the park's cell")
        << 1 << 0 << QPoint(100, 60) << 20000LL << QList<QRect>{{91, 52, 13, 13}};
    // The tile is the same before and after, so the picture does not change and no repaint is
    // asked for.
    QTest::newRow("a park over the same park: nothing")
        << 1 << 1 << QPoint(100, 60) << 20000LL << QList<QRect>{};
    QTest::newRow("refused for want of funds: nothing")
        << 0 << 12 << QPoint(45, 45) << 10LL << QList<QRect>{};
}

void Form1Test::aPurchaseRepaintsOnlyWhatItChanged()
{
    QFETCH(int, standing);
    QFETCH(int, chosen);
    QFETCH(QPoint, at);
    QFETCH(qint64, money);
    QFETCH(QList<QRect>, painted);

    GameFixture game;
    // Active and shown before the recording starts, so neither repaints anything in it.
    QVERIFY(tessara::test::startActiveGame(game));
    QVERIFY(QTest::qWaitForWindowExposed(&game.form));
    auto* map = game.child<MapSurface>("PB");
    // Integer division turns the pressed pixel into its cell, so the tile stands exactly where the
    // click will land. GoDraw then brings the surface up to date, or its drawing would be counted
    // as part of the purchase.
    game.state.cityMap[cellIndex(at.x() / kCellPixels, at.y() / kCellPixels)] = TileCode(standing);
    game.form.GoDraw();
    if (chosen > 0)
        QTest::mouseClick(game.child(qPrintable(QString("Sel(%1)").arg(chosen))), Qt::LeftButton);
    game.state.money = money;
    // Scripted for all rows, though just the house row uses it; a draw left over does no harm.
    game.random.push(0.5); // for a house
    // Flushes the repaints asked for by GoDraw and the slot click before the recorder exists, so
    // its list starts with the purchase.
    paintWhatIsAskedFor();
    PaintRecorder recorder(map);

    QTest::mouseClick(map, Qt::LeftButton, {}, at);
    paintWhatIsAskedFor();

    QCOMPARE(recorder.painted, painted);
    // The recorder sees what the surface is asked to paint (below the status line, which
    // would hide it).
    map->update(200, 300, 3, 4);
    paintWhatIsAskedFor();
    // Several rows expect an empty list, which a recorder that sees nothing would satisfy too.
    // This known repaint shows that it was listening.
    QCOMPARE(recorder.painted, painted + QList{QRect(200, 300, 3, 4)});
}

// Creates a full QApplication, since these tests show windows and read the screen; they need a
// platform that can do both.
QTEST_MAIN(Form1Test)
#include "test_form1.moc"
