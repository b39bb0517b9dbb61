/*
 * Builds the two report windows, Form4 and Form5, and holds them to a pixel-exact layout and to
 * the behaviour of fixed, modeless dialogs. ReportFixture makes a fresh window for each data row,
 * and the tests find its controls by object name. One table gives a control's place, text and
 * style, and its Kind decides which of these are checked. Stacking order has a test of its own,
 * since the table says nothing of it. The last test shows the windows on screen; the others read
 * them unshown.
 */
#include "reports/headlines_window.h"
#include "reports/year_end_window.h"
#include "tests/test_doubles.h"

#include <QApplication>
#include <QLabel>
#include <QMetaObject>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <memory>

using namespace tessara;
using tessara::test::ScriptedRandom;

namespace {

enum class Report { YearEnd, Headlines };

// A report window as the main window opens it, over a state of its own.
struct ReportFixture {
    // main goes in as the parent, so both it and the unique_ptr would delete the window. Members
    // are destroyed from last to first, which frees the window while main still lives and takes it
    // off main's list of children. A report deletes itself once closed, so closing this one would
    // leave the unique_ptr dangling after that deletion ran.
    explicit ReportFixture(Report which)
    {
        state.money = 20000;
        if (which == Report::YearEnd)
            window = std::make_unique<Form4>(yearEndFigures(state), state, &main);
        else
            window = std::make_unique<Form5>(state, random, &main);
    }

    GameState state;
    ScriptedRandom random{0.5};
    QWidget main;
    std::unique_ptr<QWidget> window; // deleted before main, its parent
};

enum class Kind { Outline, Label, Button, Bar };

// How a label is drawn; a label has none, some or all of these.
enum class Style {
    // Each style is a bit of its own, so they combine: Bold | Centred | Transparent is 1 + 4 + 8 =
    // 13.
    Plain = 0,
    Bold = 1,
    Underlined = 2,
    Centred = 4,
    Transparent = 8, // what lies beneath shows through
};
Q_DECLARE_FLAGS(Styles, Style)
Q_DECLARE_OPERATORS_FOR_FLAGS(Styles)

} // namespace

// These specialise a Qt template and so must stand outside the anonymous namespace; they let the
// types travel as test data columns.
Q_DECLARE_METATYPE(Report)
Q_DECLARE_METATYPE(Kind)
Q_DECLARE_METATYPE(Styles)

class ReportLayoutTest : public QObject {
    Q_OBJECT
private slots:
    void controlsSitWhereTheLayoutPutsThem_data();
    void controlsSitWhereTheLayoutPutsThem();
    void figuresLieOverTheirOutlines();
    void reportsAreFixedModelessDialogsOfTheMainWindow_data();
    void reportsAreFixedModelessDialogsOfTheMainWindow();
};

void ReportLayoutTest::controlsSitWhereTheLayoutPutsThem_data()
{
    QTest::addColumn<Report>("window");
    QTest::addColumn<QString>("control");
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("text"); // null for a figure, which the opening step fills
    QTest::addColumn<Styles>("style");

    const auto row = [](Report window, const char* control, Kind kind, QRect geometry,
                        const char* text = nullptr, Styles style = Style::Plain) {
        // A missing text stays null: fromLatin1 turns a null pointer into a null QString, which
        // the test tells from an empty one and skips.
        QTest::addRow("%s %s", window == Report::YearEnd ? "Form4" : "Form5", control)
            << window << QString::fromLatin1(control) << kind << geometry
            << QString::fromLatin1(text) << style;
    };
    using enum Report;
    using enum Kind;
    using enum Style;
    row(YearEnd, "Shape1", Outline, {8, 8, 233, 17});
    row(YearEnd, "Label1", Label, {16, 8, 73, 17}, "Population:", Bold);
    row(YearEnd, "Pop", Label, {96, 8, 137, 17});
    row(YearEnd, "Shape3", Outline, {8, 32, 233, 89});
    row(YearEnd, "Label2", Label, {16, 40, 217, 17}, "SUB TOTAL - Your income:", Bold);
    row(YearEnd, "Label3", Label, {16, 64, 129, 17}, "Tax = $6/per person");
    row(YearEnd, "I", Label, {16, 88, 217, 17}, nullptr, Bold | Centred | Transparent);
    row(YearEnd, "Shape2", Outline, {16, 88, 217, 17});
    row(YearEnd, "Shape4", Outline, {8, 128, 233, 81});
    row(YearEnd, "Label4", Label, {16, 136, 217, 17}, "Police + Fire Station Funding:", Bold);
    row(YearEnd, "Label6", Label, {16, 160, 129, 17}, "$16/per Station");
    row(YearEnd, "PFF", Label, {16, 184, 217, 17}, nullptr, Centred | Transparent);
    row(YearEnd, "Shape5", Outline, {16, 184, 217, 17});
    row(YearEnd, "Label8", Label, {8, 216, 73, 17}, "LAST YEAR:", Bold);
    row(YearEnd, "LI", Label, {112, 216, 129, 17});
    row(YearEnd, "Label5", Label, {8, 240, 121, 17}, "TOTAL INCOME:", Bold);
    row(YearEnd, "TI", Label, {112, 240, 129, 17});
    row(YearEnd, "Command1", Button, {8, 264, 233, 33}, "Continue Game");

    row(Headlines, "Shape1", Outline, {8, 8, 297, 97});
    row(Headlines, "Label1", Label, {16, 16, 81, 17}, "Citizen Poll", Bold);
    row(Headlines, "Label2", Label, {16, 32, 241, 17}, "Is the Mayor doing a good job?");
    row(Headlines, "Label3", Label, {24, 56, 25, 17}, "Yes", Underlined);
    row(Headlines, "Y", Bar, {48, 56, 249, 17});
    row(Headlines, "Label4", Label, {24, 80, 25, 17}, "No", Underlined | Centred);
    row(Headlines, "N", Bar, {48, 80, 249, 17});
    row(Headlines, "Label5", Label, {16, 112, 89, 17}, "Headlines", Bold);
    row(Headlines, "H1", Label, {16, 136, 289, 17}, nullptr, Underlined);
    row(Headlines, "H2", Label, {16, 152, 289, 17}, nullptr, Underlined);
    row(Headlines, "H3", Label, {16, 168, 289, 17}, nullptr, Underlined);
    row(Headlines, "Command1", Button, {8, 192, 297, 33}, "Continue Game");
}

void ReportLayoutTest::controlsSitWhereTheLayoutPutsThem()
{
    QFETCH(Report, window);
    QFETCH(QString, control);
    QFETCH(Kind, kind);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);
    QFETCH(Styles, style);

    // The window is not shown, so its controls must have their places as soon as the constructor
    // returns.
    const ReportFixture fixture(window);
    QWidget* widget = fixture.window->findChild<QWidget*>(control);
    QVERIFY(widget);
    QCOMPARE(widget->geometry(), geometry);

    switch (kind) {
    case Kind::Label: {
        const auto* label = qobject_cast<QLabel*>(widget);
        QVERIFY(label);
        if (!text.isNull())
            QCOMPARE(label->text(), text);
        // pixelSize() is -1 for a font set in points, so this also demands a size given in pixels,
        // the unit of the fixed geometry around it.
        QCOMPARE(label->font().pixelSize(), 11);
        QCOMPARE(label->font().bold(), style.testFlag(Style::Bold));
        QCOMPARE(label->font().underline(), style.testFlag(Style::Underlined));
        QCOMPARE(bool(label->alignment() & Qt::AlignHCenter), style.testFlag(Style::Centred));
        QCOMPARE(label->autoFillBackground(), !style.testFlag(Style::Transparent));
        break;
    }
    case Kind::Button: {
        const auto* button = qobject_cast<QPushButton*>(widget);
        QVERIFY(button);
        QCOMPARE(button->text(), text);
        break;
    }
    case Kind::Bar: {
        const auto* bar = qobject_cast<QProgressBar*>(widget);
        QVERIFY(bar);
        QCOMPARE(bar->minimum(), 0);
        QCOMPARE(bar->maximum(), 100);
        break;
    }
    case Kind::Outline:
        // An outline is drawn, not filled: whatever lies beneath shows through it.
        QCOMPARE(QLatin1String(widget->metaObject()->className()),
                 QLatin1String("tessara::ShapeWidget"));
        QVERIFY(!widget->autoFillBackground());
        break;
    }
}

void ReportLayoutTest::figuresLieOverTheirOutlines()
{
    const ReportFixture fixture(Report::YearEnd);
    // children() runs from the bottom of the stack to the top, and raise() and lower() reorder it
    // too, so an index in it is a place in the stack.
    const QObjectList& stack = fixture.window->children();
    const auto position = [&](const char* name) {
        return stack.indexOf(fixture.window->findChild<QWidget*>(QString::fromLatin1(name)));
    };
    // Siblings created later paint above the earlier ones.
    QVERIFY(position("Shape2") >= 0);
    QVERIFY(position("I") > position("Shape2"));
    QVERIFY(position("Shape5") >= 0);
    QVERIFY(position("PFF") > position("Shape5"));
}

void ReportLayoutTest::reportsAreFixedModelessDialogsOfTheMainWindow_data()
{
    QTest::addColumn<Report>("window");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    // Sizes without the window frame. Form4's 249 is its 233-wide outlines with 8 pixels on either
    // side.
    QTest::addColumn<QSize>("clientSize");
    QTest::newRow("Form4") << Report::YearEnd << "Form4"
                           << "Tessara - End of Year" << QSize(249, 302);
    QTest::newRow("Form5") << Report::Headlines << "Form5"
                           << "Tessara - The Headlines" << QSize(312, 228);
}

void ReportLayoutTest::reportsAreFixedModelessDialogsOfTheMainWindow()
{
    QFETCH(Report, window);
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QSize, clientSize);

    ReportFixture fixture(window);
    // Shown first, so that it has a native window for the report's to be tied to; the
    // transientParent check below compares the two.
    fixture.main.show();
    QWidget& report = *fixture.window;
    report.show();

    QCOMPARE(report.objectName(), name);
    QCOMPARE(report.windowTitle(), caption);
    QCOMPARE(report.size(), clientSize);
    QCOMPARE(report.minimumSize(), clientSize);
    QCOMPARE(report.maximumSize(), clientSize);
    QVERIFY(!report.windowIcon().isNull());

    // A dialog of the main window: no taskbar button, a close box and nothing else.
    QCOMPARE(report.windowType(), Qt::Dialog);
    QCOMPARE(report.parentWidget(), &fixture.main);
    QVERIFY(report.windowHandle());
    QCOMPARE(report.windowHandle()->transientParent(), fixture.main.windowHandle());
    const Qt::WindowFlags flags = report.windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowStaysOnTopHint));

    // Modeless: the main window goes on taking input while the report is open.
    QVERIFY(!report.isModal());
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    // The flag is read but not tried out: the window stays open, because the fixture deletes it.
    QVERIFY(report.testAttribute(Qt::WA_DeleteOnClose));

    const QRect screen = report.screen()->availableGeometry();
    // manhattanLength() adds the horizontal and vertical distances, so the centre may be 1 pixel
    // off in each, which leaves room for halves rounded to whole pixels.
    QVERIFY2((report.geometry().center() - screen.center()).manhattanLength() <= 2,
             qPrintable(QStringLiteral("report at %1,%2")
                            .arg(report.geometry().x())
                            .arg(report.geometry().y())));
}

QTEST_MAIN(ReportLayoutTest)
#include "test_year_end_and_headlines_layout.moc"
