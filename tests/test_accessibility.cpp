/*
 * Drives the game's windows in-process and checks what Qt's accessibility interfaces and events
 * would tell a screen reader about them. initTestCase() waits for accessibility to be active and
 * installs recordEvent(), which from then on appends to the shared list heard; init() empties that
 * list before each test or data row. Roles, names and states are read directly from the interface
 * that spoken() returns, while what happened over time is read back from heard through heardFor()
 * and announced(). Several tests clear heard again once their setup is done, so that their counts
 * cover just the steps under test.
 */
#include "map/map_surface.h"
#include "map/palette_slot.h"
#include "reports/headlines_window.h"
#include "reports/year_end_window.h"
#include "tests/widget_doubles.h"
#include "ui/form2.h"
#include "widgets/accessible.h"
#include "widgets/shape_widget.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include <optional>

using namespace tessara;
using tessara::test::Command;
using tessara::test::CommandWitness;
using tessara::test::GameFixture;
using tessara::test::startActiveGame;

// What a screen reader meets, asked in-process through Qt's accessibility interfaces, as
// its bridge asks them.
class AccessibilityTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void mainWindowControlsAreNamed_data();
    void mainWindowControlsAreNamed();
    void thePaletteIsOneGroupInScreenOrder();
    void theChosenSlotIsChecked();
    void actionsDoWhatThePointerDoes_data();
    void actionsDoWhatThePointerDoes();
    void theCursorCellIsFocusedAndEachMoveAnnounced();
    void statusMessagesAreAnnouncedAsTheyAppear_data();
    void statusMessagesAreAnnouncedAsTheyAppear();
    void reportFiguresAreSpokenWithTheirCaptions_data();
    void reportFiguresAreSpokenWithTheirCaptions();
    void theTitleWindowIsNamed();
    void aScreenReaderThatComesLateHearsTheFocus_data();
    void aScreenReaderThatComesLateHearsTheFocus();
    void whatTheScreenDoesNotSayIsSpoken_data();
    void whatTheScreenDoesNotSayIsSpoken();
    void aReportIsSpokenWholeAsItOpens_data();
    void aReportIsSpokenWholeAsItOpens();
    void thePollBarsOfferNoActions();
    void everyObjectThatSendsEventsIsNamed();
};

namespace {

// One recorded event. The strings are copied while the event is being delivered, so they stay
// usable after the object has been renamed or destroyed. The pointer serves mainly to tell which
// object an event belonged to.
struct Heard {
    QObject* object; // may be gone since
    QAccessible::Event type;
    QString name; // the object's name as the event went out
    QString what; // its class and objectName then
};

// Every event the game sends, as a screen reader would get it through Qt's bridge.
QList<Heard> heard;

// Runs while the event is being sent, so the name it reads is the one a listener would have got at
// that moment. A label that later shows other text does not change what was recorded, and the
// tests of successive messages depend on that.
void recordEvent(QAccessibleEvent* event)
{
    QAccessibleInterface* iface = event->accessibleInterface();
    // An object whose interface is not valid reaches no screen reader: Qt before 6.8 drops
    // its events, and from 6.8 the AT-SPI bridge sends them from the null object, which
    // the screen reader's AT-SPI library drops as having no source.
    if (!iface && event->type() != QAccessible::ObjectDestroyed)
        return;
    // The object can be null here, so the class and objectName are put into text now, with a
    // substitute wording for null. That text is what a failure in
    // everyObjectThatSendsEventsIsNamed() prints.
    QObject* object = event->object();
    heard.append(
        {object, event->type(), iface ? iface->text(QAccessible::Name) : "",
         object ? QString("%1 %2").arg(object->metaObject()->className(), object->objectName())
                : QString("an object gone")});
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // An announcement carries its words in the event and not in the sender's name. The message
    // overwrites the name just appended, so announced() can read one field for both ways of
    // announcing.
    if (event->type() == QAccessible::Announcement)
        heard.last().name = static_cast<QAccessibleAnnouncementEvent*>(event)->message();
#endif
}

// What the game announced, in order: announcements where Qt has them, else notifications
// starting to show.
QStringList announced()
{
    QStringList said;
    for (const Heard& one : heard) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        if (one.type == QAccessible::Announcement)
            said << one.name;
#else
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(one.object);
        if (one.type == QAccessible::ObjectShow && iface &&
            iface->role() == QAccessible::Notification)
            said << one.name;
#endif
    }
    return said;
}

// Of the object given, or of every object when none is.
QList<Heard> heardFor(QObject* object, QAccessible::Event type)
{
    // The matches keep the order in which they were sent, so first() is the earliest and last()
    // the latest. They are copies: clearing heard afterwards leaves a list already taken
    // untouched.
    QList<Heard> found;
    for (const Heard& one : heard)
        if ((!object || one.object == object) && one.type == type)
            found << one;
    return found;
}

// What a row's player does.
enum class Step {
    Refused,   // presses the map with too little money for the chosen tile
    Warned,    // moves over the map in 2007 with no station
    Hidden,    // lets the status line hide
    LoadFails, // loads where there is no saved game
};

// Which report window a row looks at.
enum class Report { YearEnd, Headlines };

// Returns the object's interface and never null: qFatal() ends the whole run when there is none,
// which is why callers use the result without a check. Tests that have a local variable named
// spoken must call it as ::spoken.
QAccessibleInterface* spoken(QObject* object)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
    if (!iface)
        qFatal("no accessible interface for %s", qPrintable(object->objectName()));
    return iface;
}

// The reports' city: 3 stations, no money, and the population given.
GameState reportCity(std::int64_t population)
{
    // Fields not set here keep their defaults. With a population of 250 the reports are expected
    // to show an income of 1500 and station funding of 48, hence a net income of 1500 - 48 = 1452.
    GameState city;
    city.population = population;
    city.serviceCount = 3;
    city.money = 0;
    return city;
}

// Does the press action as a screen reader would. False, with a warning, when there is none.
[[nodiscard]] bool pressAction(QAccessibleInterface* iface)
{
    // doAction() returns nothing, so a missing action could not be noticed from the call itself.
    // The list of names is therefore looked at first, and the caller gets false to fail on.
    QAccessibleActionInterface* actions = iface->actionInterface();
    if (!actions || !actions->actionNames().contains(QAccessibleActionInterface::pressAction())) {
        qWarning("%s has no press action", qPrintable(iface->text(QAccessible::Name)));
        return false;
    }
    actions->doAction(QAccessibleActionInterface::pressAction());
    return true;
}

} // namespace

// Lets the enums travel through QTest's data columns, which hold their values by metatype. The
// macro has to stand at global scope, outside the unnamed namespace that defines the enums.
Q_DECLARE_METATYPE(Step)
Q_DECLARE_METATYPE(Report)

void AccessibilityTest::initTestCase()
{
    // The bridge joins the accessibility bus a moment after the start.
    QTRY_VERIFY_WITH_TIMEOUT(QAccessible::isActive(), 60000);
    // Installed once for the whole run and not taken out again, so events from one test's setup or
    // teardown would reach the next one's list if init() did not clear it.
    QAccessible::installUpdateHandler(recordEvent);
}

// QTest calls this before every row of a data-driven test too, so rows do not see each other's
// events.
void AccessibilityTest::init() { heard.clear(); }

// Each row gives one control and all that a reader should learn of it. The labels are expected
// with a caption in front of their value, so one that is blank on screen still has something to
// say, as in "Population 0".
void AccessibilityTest::mainWindowControlsAreNamed_data()
{
    QTest::addColumn<QString>("name"); // the widget's objectName
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("spoken");
    QTest::addColumn<bool>("press");   // has a press action
    QTest::addColumn<QString>("keys"); // bound to the press action

    // The role column is declared as int, and a row's values must have exactly the column's type,
    // so the enumerators are converted here or with int() in the row.
    const int button = QAccessible::Button, radio = QAccessible::RadioButton,
              text = QAccessible::StaticText;
    QTest::newRow("Load Game") << "Label5" << button << "Load Game" << true << "Ctrl+O";
    QTest::newRow("Save Game") << "Label7" << button << "Save Game" << true << "Ctrl+S";
    QTest::newRow("Exit Game") << "Label8" << button << "Exit Game" << true << "Ctrl+Q";
    QTest::newRow("the park") << "Sel(1)" << radio << "Park, $50" << true << "";
    QTest::newRow("a road") << "Sel(4)" << radio << "Road, $50" << true << "";
    QTest::newRow("a house") << "Sel(9)" << radio << "Residential, $1,000" << true << "";
    QTest::newRow("the police") << "Sel(10)" << radio << "Police DP, $1,500" << true << "";
    QTest::newRow("the fire station") << "Sel(11)" << radio << "Fire DP, $1,500" << true << "";
    QTest::newRow("a tower") << "Sel(17)" << radio << "Corporate, $1,500" << true << "";
    QTest::newRow("the date") << "DL" << text << "Date January, 2005" << false << "";
    QTest::newRow("the funds") << "ML" << text << "Funds $20000" << false << "";
    QTest::newRow("the population, empty at first")
        << "PopC" << text << "Population 0" << false << "";
    QTest::newRow("the tile name, empty at first") << "TT" << text << "Tile" << false << "";
    // The empty name is the expected one: no message has been shown yet in a game that has just
    // started.
    QTest::newRow("the status line")
        << "STATUSBAR" << int(QAccessible::AlertMessage) << "" << false << "";
    QTest::newRow("the map") << "PB" << int(QAccessible::Canvas) << "Map" << false << "";
}

void AccessibilityTest::mainWindowControlsAreNamed()
{
    QFETCH(QString, name);
    QFETCH(int, role);
    QFETCH(QString, spoken);
    QFETCH(bool, press);
    QFETCH(QString, keys);

    GameFixture game;
    QVERIFY(startActiveGame(game));
    QAccessibleInterface* iface = ::spoken(game.child(qPrintable(name)));
    QCOMPARE(int(iface->role()), role);
    QCOMPARE(iface->text(QAccessible::Name), spoken);
    QAccessibleActionInterface* actions = iface->actionInterface();
    // An object without an action interface counts as having no actions, so the labels, the status
    // line and the map can pass with press set to false.
    const QStringList names = actions ? actions->actionNames() : QStringList();
    QCOMPARE(names.contains(QAccessibleActionInterface::pressAction()), press);
    // The pointer can be used unchecked: the rows that give keys also expect a press action, and
    // the comparison above has already returned from the test if none was found. Rows without keys
    // make no statement about bindings.
    if (!keys.isEmpty())
        QCOMPARE(actions->keyBindingsForAction(QAccessibleActionInterface::pressAction()),
                 QStringList{keys});
}

// Walks the accessible tree two levels deep, the window and then the palette, and checks that
// parent, child and index agree at both. Readers move through the tree in both directions, so a
// child whose parent or index disagrees would lose them their place.
void AccessibilityTest::thePaletteIsOneGroupInScreenOrder()
{
    GameFixture game;
    QVERIFY(startActiveGame(game));
    QAccessibleInterface* window = spoken(&game.form);
    QCOMPARE(window->role(), QAccessible::Window);
    QCOMPARE(window->text(QAccessible::Name), QString("Tessara"));

    QStringList children;
    QAccessibleInterface* palette = nullptr;
    for (int i = 0; i < window->childCount(); ++i) {
        QAccessibleInterface* child = window->child(i);
        QCOMPARE(window->indexOfChild(child), i);
        QCOMPARE(child->parent()->object(), &game.form);
        // Shapes are decoration and must not turn up as things to visit.
        QVERIFY(!qobject_cast<ShapeWidget*>(child->object()));
        children << child->object()->objectName();
        if (child->role() == QAccessible::Grouping)
            palette = child;
    }
    QCOMPARE(children.join(' '),
             QString("Label5 Label7 Label8 DL PopC ML TT Label4 Label1 Label6 PB Palette"));

    // QFAIL leaves the function, so the palette pointer is valid from here on.
    if (!palette)
        QFAIL("no group among the window's children");
    QCOMPARE(palette->text(QAccessible::Name), QString("Palette"));
    QStringList members;
    for (int i = 0; i < palette->childCount(); ++i) {
        QAccessibleInterface* slot = palette->child(i);
        QCOMPARE(slot->parent()->object(), palette->object());
        QCOMPARE(palette->indexOfChild(slot), i);
        // Cuts the slot's number out of its objectName: for "Sel(12)", mid(4) gives "12)" and
        // chopped(1) gives "12".
        members << slot->object()->objectName().mid(4).chopped(1);
    }
    // The order is that of the screen and not of the slot numbers: 4 follows 7, and 12 comes
    // before 10. Giving slots a different place on the form means changing this list.
    QCOMPARE(members.join(' '), QString("1 2 3 5 6 7 4 8 9 12 10 13 11 15 14 16 17"));
    // The first and the last slot of the order stand for the rest: the group's rectangle has to
    // reach around both.
    QVERIFY(palette->rect().contains(spoken(game.child("Sel(17)"))->rect()));
    QVERIFY(palette->rect().contains(spoken(game.child("Sel(1)"))->rect()));
}

// Checked is the border's twin: a click, a key or the press action moves both at once.
void AccessibilityTest::theChosenSlotIsChecked()
{
    GameFixture game;
    QVERIFY(startActiveGame(game));
    // Neither slot is chosen at the start, so both must begin as checkable but unchecked.
    auto* house = game.child<PaletteSlot>("Sel(8)");
    auto* police = game.child<PaletteSlot>("Sel(10)");
    for (PaletteSlot* slot : {house, police}) {
        const QAccessible::State state = spoken(slot)->state();
        QVERIFY(state.checkable);
        QVERIFY(!state.checked);
    }
    QTest::mouseClick(house, Qt::LeftButton);
    QVERIFY(spoken(house)->state().checked);
    // The events are counted from the start of the test and the list is not cleared in between.
    // The house therefore has one change after the click and two once the key has moved the choice
    // on, while the police slot has one.
    QCOMPARE(heardFor(house, QAccessible::StateChanged).size(), 1);

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A);
    QVERIFY(!spoken(house)->state().checked);
    QVERIFY(spoken(police)->state().checked);
    QCOMPARE(heardFor(house, QAccessible::StateChanged).size(), 2);
    QCOMPARE(heardFor(police, QAccessible::StateChanged).size(), 1);
    // The description tells apart slots that share a name. Slots 8 and 9 are both residential, so
    // slot 9 is "2 of 2", and a road piece says which way it runs.
    QCOMPARE(spoken(game.child("Sel(9)"))->text(QAccessible::Description), QString("2 of 2"));
    QCOMPARE(spoken(game.child("Sel(4)"))->text(QAccessible::Description),
             QString("curve, bottom to right"));
}

void AccessibilityTest::actionsDoWhatThePointerDoes_data()
{
    // pressed: the objects whose action is done, in order; the expected effects follow.
    QTest::addColumn<QStringList>("pressed");
    // 0 means that no slot is chosen, and then none may have a border.
    QTest::addColumn<int>("selectedTile");
    QTest::addColumn<int>("cell00"); // the first cell, which holds a road before
    QTest::addColumn<qint64>("money");
    QTest::addColumn<QStringList>("sounds");
    QTest::addColumn<Command>("done");

    const QStringList beep{"stop", "play Beep.wav"};
    QTest::newRow("a slot's press chooses it")
        << QStringList{"Sel(12)"} << 12 << 5 << 20000LL << QStringList() << Command::None;
    // Two presses on one game: the first chooses tile 1, the second puts it in the first cell,
    // which goes from 5 to 1, and the price of 50 leaves 20000 - 50 = 19950.
    QTest::newRow("the cell's press builds the chosen tile")
        << QStringList{"Sel(1)", "cursor"} << 1 << 1 << 19950LL << beep << Command::None;
    // With nothing chosen the tile written is 0, so the road disappears, the money stays at 20000
    // and the sound is still played.
    QTest::newRow("the cell's press before any choice clears for nothing")
        << QStringList{"cursor"} << 0 << 0 << 20000LL << beep << Command::None;
    QTest::newRow("Save Game's press saves")
        << QStringList{"Label7"} << 0 << 5 << 20000LL << QStringList() << Command::Save;
    // The expected 777 and the empty cell differ from the 20000 and the road that the game holds
    // before the press, so the row passes only if the state was really replaced.
    QTest::newRow("Load Game's press loads")
        << QStringList{"Label5"} << 0 << 0 << 777LL << QStringList() << Command::Load;
    QTest::newRow("Exit Game's press ends the game")
        << QStringList{"Label8"} << 0 << 5 << 20000LL << QStringList() << Command::Exit;
}

void AccessibilityTest::actionsDoWhatThePointerDoes()
{
    QFETCH(QStringList, pressed);
    QFETCH(int, selectedTile);
    QFETCH(int, cell00);
    QFETCH(qint64, money);
    QFETCH(QStringList, sounds);
    QFETCH(Command, done);

    GameFixture game;
    QVERIFY(startActiveGame(game));
    // Set up before the first press, and checked for readiness, so that a command run by any of
    // the presses is seen.
    const CommandWitness witness(game);
    QVERIFY(witness.ready());
    // Holding 5 beforehand makes all outcomes distinct: 5 means untouched, 0 cleared or loaded,
    // and 1 built.
    game.state.cityMap[0] = 5;
    // Drops the sounds made while the game was starting, since the comparison below is of the
    // complete list of calls.
    game.audio.calls.clear();

    // The presses share one game and take effect in order, which is how a slot's press can decide
    // what the cursor's press builds.
    for (const QString& name : pressed) {
        // The map's cursor cell is an object of its own, not a widget.
        QObject* target = game.form.findChild<QObject*>(name, Qt::FindChildrenRecursively);
        QVERIFY2(target, qPrintable(name));
        QVERIFY(pressAction(spoken(target)));
    }

    QCOMPARE(int(game.state.selectedTile), selectedTile);
    // Covers slots 1 to 17, so a border left behind on an earlier choice fails as surely as one
    // missing from the new choice.
    for (int slot = 1; slot < 18; ++slot)
        QCOMPARE(game.child<PaletteSlot>(qPrintable(QString("Sel(%1)").arg(slot)))->isBordered(),
                 slot == selectedTile);
    QCOMPARE(int(game.state.cityMap[0]), cell00);
    QCOMPARE(*game.state.money, money);
    QCOMPARE(game.audio.calls, sounds);
    QCOMPARE(witness.ran(), done);
}

// Follows the keyboard cursor across the map, then through a purchase, a refusal and a change of
// focus. The map exposes the cursor as its first child, and that child, not the map, is what
// counts as focused.
void AccessibilityTest::theCursorCellIsFocusedAndEachMoveAnnounced()
{
    GameFixture game;
    QVERIFY(startActiveGame(game));
    // cellIndex() counts from 0 and the spoken names from 1, so this house is at column 5, row 7.
    // Four steps right and six down end there.
    game.state.cityMap[std::size_t(cellIndex(4, 6))] = 8;
    auto* map = game.child<MapSurface>("PB");
    QAccessibleInterface* surface = spoken(map);
    QAccessibleInterface* cell = surface->child(0);
    QCOMPARE(cell->object(), map->cursorItem());
    QCOMPARE(cell->parent()->object(), map);
    QCOMPARE(surface->focusChild(), cell);
    QVERIFY(cell->state().focused);
    // The cell has the focus, not the map, so a reader told of the map speaks the cell.
    QVERIFY(!surface->state().focused);
    QCOMPARE(cell->role(), QAccessible::Cell);
    QCOMPARE(cell->text(QAccessible::Name), QString("Column 1, row 1: Unused Land"));
    QCOMPARE(surface->child(1)->object()->objectName(), QString("STATUSBAR"));

    // Each move gives the focus to the other cursor cell under the new name, while the one
    // that had it keeps its own: a reader speaks a new object, not a renamed one.
    heard.clear();
    QStringList keys;
    for (int step = 0; step < 4; ++step)
        keys << "Right";
    for (int step = 0; step < 6; ++step)
        keys << "Down";
    keys << "End"
         << "Home"
         << "PgDown"
         << "PgUp";
    for (const QString& key : keys)
        QTest::keyClick(map, QKeySequence(key)[0].key());
    // The fourteen keys must give fourteen focus events, one each, so position i in this list
    // belongs to key i.
    const QList<Heard> focused = heardFor(nullptr, QAccessible::Focus);
    QCOMPARE(focused.size(), keys.size());
    for (int i = 1; i < focused.size(); ++i) {
        QVERIFY(focused[i].object != focused[i - 1].object);
        QVERIFY(focused[i].name != focused[i - 1].name);
    }
    QCOMPARE(focused[0].name, QString("Column 2, row 1: Unused Land"));
    // Entry 9 is the tenth key, the last Down, which reaches the house. End is entry 10 and goes
    // to column 40 of the same row; Home, PgDown and PgUp are 11 to 13, and the last leaves the
    // cursor in row 1.
    QCOMPARE(focused[9].name, QString("Column 5, row 7: Residential"));
    QCOMPARE(focused[10].name, QString("Column 40, row 7: Unused Land"));
    QCOMPARE(focused[13].name, QString("Column 1, row 1: Unused Land"));
    // The arrows of the numeric keypad arrive with a modifier and must move the cursor just the
    // same: from column 1, row 1 to column 2, row 2.
    QTest::keyClick(map, Qt::Key_Down, Qt::KeypadModifier);
    QTest::keyClick(map, Qt::Key_Right, Qt::KeypadModifier);
    QCOMPARE(heardFor(nullptr, QAccessible::Focus).last().name,
             QString("Column 2, row 2: Unused Land"));
    // Fetched again because the two cursor cells take turns: the interface taken at the start may
    // belong to the one that is not current now.
    cell = surface->child(0);
    QCOMPARE(cell->object(), map->cursorItem());
    const QRect shown = cell->rect();
    // Cells are 13 pixels square, so column 2, row 2 begins 13 pixels in from the map's left and
    // top edges.
    QCOMPARE(shown, QRect(map->mapToGlobal(QPoint(13, 13)), QSize(13, 13)));

    // A purchase there hands the focus on under the cell's new name; a refused one does not.
    QTest::keyClick(map, Qt::Key_1);
    // Cleared after the tile is chosen, so that only the purchase is counted.
    heard.clear();
    QTest::keyClick(map, Qt::Key_Space);
    QCOMPARE(heardFor(nullptr, QAccessible::Focus).size(), 1);
    QCOMPARE(heardFor(nullptr, QAccessible::Focus).last().name, QString("Column 2, row 2: Park"));
    // With no money the same key is refused, the cell keeps its name and there is nothing new to
    // speak.
    game.state.money = 0;
    heard.clear();
    QTest::keyClick(map, Qt::Key_Space);
    QCOMPARE(heardFor(nullptr, QAccessible::Focus).size(), 0);

    // Off the map the cell is no longer focused; back on it, the cell alone is told of.
    QTest::keyClick(map, Qt::Key_Tab);
    QVERIFY(!spoken(map->cursorItem())->state().focused);
    QCOMPARE(surface->focusChild(), nullptr);
    heard.clear();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    // The count must be exactly one: a second event, from the map itself, would make a reader
    // speak twice on return.
    QTRY_COMPARE_WITH_TIMEOUT(heardFor(nullptr, QAccessible::Focus).size(), 1, 30000);
    QCOMPARE(heardFor(nullptr, QAccessible::Focus).first().object, map->cursorItem());
}

void AccessibilityTest::statusMessagesAreAnnouncedAsTheyAppear_data()
{
    // steps: what the player does, in order; alerts: the status line's name at each alert.
    QTest::addColumn<QList<Step>>("steps");
    // The texts are those recorded when each alert was sent, so a row can expect several although
    // the line shows one at a time.
    QTest::addColumn<QStringList>("alerts");

    const QString funding = "You do not have enough funding!";
    const QString warning = "The Citizens demand more Police + Fire DP's!";
    using enum Step;
    QTest::newRow("a refused purchase") << QList{Refused} << QStringList{funding};
    QTest::newRow("a refusal while the same message shows is not said again")
        << QList{Refused, Refused} << QStringList{funding};
    QTest::newRow("the warning once, however many moves repeat it")
        << QList{Warned, Warned, Warned} << QStringList{warning};
    // The funding message is alerted again at the end because the warning had replaced it. It is
    // the text now showing that suppresses a repeat, not whether a message was ever given before.
    QTest::newRow("each new message over the other")
        << QList{Refused, Warned, Refused} << QStringList{funding, warning, funding};
    QTest::newRow("said again once the line was hidden")
        << QList{Refused, Hidden, Refused} << QStringList{funding, funding};
    QTest::newRow("a failed load")
        << QList{LoadFails} << QStringList{"The saved game could not be loaded!"};
}

void AccessibilityTest::statusMessagesAreAnnouncedAsTheyAppear()
{
    QFETCH(QList<Step>, steps);
    QFETCH(QStringList, alerts);

    tessara::TimerIntervals timers = tessara::test::kQuickTimers;
    // Both intervals are a minute, far longer than a row takes, so the line is hidden only by the
    // Hidden step and no timed loss of population gets in between.
    timers.status = 60000;
    timers.populationLoss = 60000;
    GameFixture game(timers);
    QVERIFY(startActiveGame(game));
    // Ten is less than the chosen tile costs, so every Space on the map is refused.
    game.state.money = 10;
    QTest::mouseClick(game.child("Sel(12)"), Qt::LeftButton);
    auto* map = game.child("PB");
    auto* statusBar = game.child<QLabel>("STATUSBAR");
    heard.clear();
    for (const Step step : steps) {
        switch (step) {
        case Step::Refused:
            QTest::keyClick(map, Qt::Key_Space);
            break;
        case Step::Warned:
            // Reaching 2007 without a station is what makes the next move give the warning. The
            // year stays set for the steps that follow.
            game.state.year = 2007;
            QTest::keyClick(map, Qt::Key_Right);
            break;
        case Step::Hidden:
            statusBar->hide();
            break;
        case Step::LoadFails:
            QTest::keyClick(map, Qt::Key_O, Qt::ControlModifier);
            break;
        }
    }

    QStringList said;
    for (const Heard& alert : heardFor(statusBar, QAccessible::Alert))
        said << alert.name;
    QCOMPARE(said, alerts);
    // Each alert also went out as the line starting to show, which is what readers say.
    QCOMPARE(heardFor(statusBar, QAccessible::ObjectShow).size(), alerts.size());
    // The last message is still the line's name, so a reader that goes to it later finds the same
    // words.
    QCOMPARE(spoken(statusBar)->text(QAccessible::Name), alerts.last());
}

void AccessibilityTest::reportFiguresAreSpokenWithTheirCaptions_data()
{
    QTest::addColumn<Report>("window");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("spoken");
    using enum Report;
    QTest::newRow("population") << YearEnd << "Pop"
                                << "Population 250";
    QTest::newRow("tax income") << YearEnd << "I"
                                << "Tax income 1500";
    QTest::newRow("station funding") << YearEnd << "PFF"
                                     << "Station funding 48";
    QTest::newRow("last year") << YearEnd << "LI"
                               << "Last year's net income 0";
    QTest::newRow("net income") << YearEnd << "TI"
                                << "Net income 1452";
    // The poll of 33.25 is spoken as 33, and the remaining 66.75 is rounded to 67, so the two
    // shares add up to 100.
    QTest::newRow("yes share") << Headlines << "Y"
                               << "Yes, 33 percent";
    QTest::newRow("no share") << Headlines << "N"
                              << "No, 67 percent";
    QTest::newRow("a headline") << Headlines << "H1"
                                << "City must grow faster";
    // Both windows call their button Command1, so the row has to say which window to search.
    QTest::newRow("year end's button") << YearEnd << "Command1"
                                       << "Continue Game";
    QTest::newRow("headlines' button") << Headlines << "Command1"
                                       << "Continue Game";
}

// Population 250 with 3 stations at the year end, and in June a poll of 33.25.
void AccessibilityTest::reportFiguresAreSpokenWithTheirCaptions()
{
    QFETCH(Report, window);
    QFETCH(QString, name);
    QFETCH(QString, spoken);

    GameState state = reportCity(250);
    test::ScriptedRandom random{0.25};
    // Both windows are made for every row, though a row looks into one of them, and neither has to
    // be shown for its names to be read.
    Form4 yearEnd(yearEndFigures(state), state, nullptr);
    Form5 headlines(reportCity(30), random, nullptr);
    QCOMPARE(QAccessible::queryAccessibleInterface(&yearEnd)->role(), QAccessible::Dialog);
    QCOMPARE(QAccessible::queryAccessibleInterface(&headlines)->role(), QAccessible::Dialog);

    // The cast gives both branches a common type, as the two window classes are otherwise
    // unrelated to the conditional operator.
    QWidget* report = window == Report::YearEnd ? static_cast<QWidget*>(&yearEnd) : &headlines;
    QWidget* widget = report->findChild<QWidget*>(name);
    QVERIFY(widget);
    QCOMPARE(::spoken(widget)->text(QAccessible::Name), spoken);
    // The window speaks its controls and none of its shapes.
    QAccessibleInterface* iface = ::spoken(report);
    // Finding the widget by objectName does not prove that a reader can get to it, so it must also
    // turn up among the window's accessible children.
    bool found = false;
    for (int i = 0; i < iface->childCount(); ++i) {
        QVERIFY(!qobject_cast<ShapeWidget*>(iface->child(i)->object()));
        found = found || iface->child(i)->object() == widget;
    }
    QVERIFY(found);
}

void AccessibilityTest::theTitleWindowIsNamed()
{
    Form2 title;
    title.show();
    QAccessibleInterface* window = spoken(&title);
    QCOMPARE(window->role(), QAccessible::Window);
    QStringList children;
    // Role and name are joined into one string per child, so a mismatch prints both, and a single
    // comparison covers number, order, roles and names.
    for (int i = 0; i < window->childCount(); ++i)
        children << QString("%1 \"%2\"")
                        .arg(int(window->child(i)->role()))
                        .arg(window->child(i)->text(QAccessible::Name));
    QCOMPARE(children,
             (QStringList{
                 QString("%1 \"A city street with tall buildings\"").arg(QAccessible::Graphic),
                 QString("%1 \"Tessara\"").arg(QAccessible::StaticText),
                 QString("%1 \"Start Game >>\"").arg(QAccessible::Button),
                 QString("%1 \"Starting the game\"").arg(QAccessible::ProgressBar),
             }));
}

void AccessibilityTest::aScreenReaderThatComesLateHearsTheFocus_data()
{
    QTest::addColumn<bool>("mainWindow"); // else the title window
    QTest::addColumn<QString>("focus");
    QTest::newRow("the title window") << false << "Start Game >>";
    QTest::newRow("the main window, through the map's cursor")
        << true << "Column 1, row 1: Unused Land";
}

// On a busy machine the bridge may come up after a window has taken the keyboard; once it is
// up, the focus is told again, so a screen reader does not meet the window in silence.
void AccessibilityTest::aScreenReaderThatComesLateHearsTheFocus()
{
    QFETCH(bool, mainWindow);
    QFETCH(QString, focus);
    // Only the window the row asks for is created. A second one could take the focus or add events
    // of its own.
    std::optional<GameFixture> game;
    std::optional<Form2> title;
    if (mainWindow) {
        game.emplace();
        QVERIFY(startActiveGame(*game));
    } else {
        title.emplace();
        title->show();
        title->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&*title));
    }
    // Switching accessibility off and on again imitates a bridge that comes up late. The list has
    // to be emptied in between: before it would leave room for stray events, and after it could
    // drop the very one awaited.
    QAccessible::setActive(false);
    heard.clear();
    QAccessible::setActive(true);
    QTRY_VERIFY(!heardFor(nullptr, QAccessible::Focus).isEmpty());
    QCOMPARE(heardFor(nullptr, QAccessible::Focus).first().name, focus);
}

void AccessibilityTest::whatTheScreenDoesNotSayIsSpoken_data()
{
    QTest::addColumn<QString>("keys"); // typed from the map
    QTest::addColumn<QStringList>("said");

    const QString funding = "You do not have enough funding!";
    QTest::newRow("a palette key says the tile and its price")
        << "1 A" << QStringList{"Park, $50", "Police DP, $1,500"};
    QTest::newRow("a refused purchase says why")
        << "A Space Space" << QStringList{"Police DP, $1,500", funding};
    QTest::newRow("a save says it saved") << "Ctrl+S" << QStringList{"The game was saved."};
    // The save comes first because a load needs something to read; the next row loads without one
    // and expects the failure.
    QTest::newRow("a load says it loaded")
        << "Ctrl+S Ctrl+O" << QStringList{"The game was saved.", "The saved game was loaded."};
    QTest::newRow("a failed load says so")
        << "Ctrl+O" << QStringList{"The saved game could not be loaded!"};
}

// Spoken, and nothing drawn: the status line stays hidden for a save or a load that worked.
void AccessibilityTest::whatTheScreenDoesNotSayIsSpoken()
{
    QFETCH(QString, keys);
    QFETCH(QStringList, said);

    tessara::TimerIntervals timers = tessara::test::kQuickTimers;
    // Keeps a message on screen until its visibility is checked at the end.
    timers.status = 60000;
    GameFixture game(timers);
    QVERIFY(startActiveGame(game));
    // The first station costs 1500 and leaves 100, so the second Space is refused. The first adds
    // nothing to the expected list, as a purchase is not announced.
    game.state.money = 1600; // one station, not two
    heard.clear();
    // Each key goes to whichever widget has the focus at that moment, as real typing would, with
    // its modifiers passed along for the Ctrl shortcuts.
    for (const QString& key : keys.split(' ')) {
        const QKeySequence sequence(key);
        QTest::keyClick(QApplication::focusWidget(), sequence[0].key(),
                        sequence[0].keyboardModifiers());
    }
    QCOMPARE(announced(), said);
    // In these rows the texts that end in an exclamation mark are exactly those the status line
    // shows, so the last one decides whether it should be visible. A new row has to keep to this.
    const bool failed = said.last().endsWith('!');
    QCOMPARE(game.child<QLabel>("STATUSBAR")->isVisible(), failed);
}

void AccessibilityTest::aReportIsSpokenWholeAsItOpens_data()
{
    QTest::addColumn<Report>("window");
    QTest::addColumn<QString>("said");
    QTest::newRow("year end") << Report::YearEnd
                              << "Tessara - End of Year. Population 250. Tax income 1500. "
                                 "Station funding 48. Last year's net income 0. Net income 1452.";
    QTest::newRow("headlines")
        << Report::Headlines
        << "Tessara - The Headlines. Citizen Poll. Is the Mayor doing a good job? "
           "Yes, 33 percent. No, 67 percent. Headlines. City must grow faster. "
           "Citizens are 50/50 with Mayor. Police and Fire DP's doing a good job.";
}

// Once, as the report first has the keyboard, after what Qt says of it and its button.
void AccessibilityTest::aReportIsSpokenWholeAsItOpens()
{
    QFETCH(Report, window);
    QFETCH(QString, said);

    GameState state = reportCity(250);
    test::ScriptedRandom random{0.25};
    // Owns the report and deletes it on leaving the test, also when a check fails early. Being
    // declared after state and random, it is destroyed before them.
    QWidget owner;
    QWidget* report = nullptr;
    if (window == Report::YearEnd)
        report = new Form4(yearEndFigures(state), state, &owner);
    else
        report = new Form5(reportCity(30), random, &owner);
    heard.clear();
    report->show();
    report->activateWindow();
    QTRY_COMPARE_WITH_TIMEOUT(announced(), QStringList{said}, 30000);
    // A second activation, as when the user comes back from another window, must add no
    // announcement. Pending events are processed first, so that one sent with a delay would be
    // caught too.
    QEvent again(QEvent::WindowActivate);
    QCoreApplication::sendEvent(report, &again);
    QCoreApplication::processEvents();
    QCOMPARE(announced(), QStringList{said});
}

void AccessibilityTest::thePollBarsOfferNoActions()
{
    GameState state;
    test::ScriptedRandom random{0.25};
    Form5 headlines(state, random, nullptr);
    for (const char* name : {"Y", "N"}) {
        QAccessibleInterface* bar = spoken(headlines.findChild<QWidget*>(name));
        QCOMPARE(bar->role(), QAccessible::ProgressBar);
        // A value to set is what a reader offers Increase and Decrease for.
        QVERIFY(!bar->valueInterface());
        const QStringList actions =
            bar->actionInterface() ? bar->actionInterface()->actionNames() : QStringList();
        QCOMPARE(actions, QStringList());
    }
}

// Through a game's start, a purchase, a warning and both reports.
void AccessibilityTest::everyObjectThatSendsEventsIsNamed()
{
    // The braces below end the game before the list is examined, so events sent while its windows
    // are being destroyed are checked as well.
    heard.clear();
    {
        GameFixture game;
        QVERIFY(startActiveGame(game));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_1);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        game.state.year = 2007;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        // Supplies draws in advance for whatever the game asks of its random source during the
        // months that follow.
        for (int draw = 0; draw < 100; ++draw)
            game.random.push(0.5);
        // The month timer is restarted at one millisecond, so the poll report opens almost at
        // once; setting month 12 afterwards brings on the year-end report. Each wait ends when the
        // window exists.
        game.state.month = 5;
        auto* month = game.child<QTimer>("Timer1");
        month->start(1);
        QTRY_VERIFY_WITH_TIMEOUT(game.form.findChild<Form5*>(), 30000);
        game.state.month = 12;
        QTRY_VERIFY_WITH_TIMEOUT(game.form.findChild<Form4*>(), 30000);
        // Stopped so that no further month passes while the remaining events are delivered.
        month->stop();
        QCoreApplication::processEvents();
    }
    QStringList unnamed;
    // Destruction events are left out because recordEvent() keeps them even without an interface,
    // and then their name is empty.
    for (const Heard& one : heard)
        if (one.name.isEmpty() && one.type != QAccessible::ObjectDestroyed)
            unnamed << QString("%1 of %2").arg(one.type).arg(one.what);
    QCOMPARE(unnamed, QStringList());
}

// Makes a full QApplication, which the widgets need. The moc file is included below because the
// class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(AccessibilityTest)
#include "test_accessibility.moc"
