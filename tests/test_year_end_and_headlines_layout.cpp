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

// A report window as the main window opens it, over a state of its own.
struct ReportFixture {
    explicit ReportFixture(const QString& which)
    {
        state.money = 20000;
        if (which == QLatin1String("Form4"))
            window = std::make_unique<Form4>(yearEndFigures(state), state, &main);
        else
            window = std::make_unique<Form5>(state, random, &main);
    }

    GameState state;
    ScriptedRandom random{0.5};
    QWidget main;
    std::unique_ptr<QWidget> window; // deleted before main, its parent
};

} // namespace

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
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("text");  // null for a figure, which the opening step fills
    QTest::addColumn<QString>("style"); // words: bold, underlined, centred, transparent

    const auto row = [](const char* window, const char* control, const char* kind, QRect geometry,
                        const char* text = nullptr, const char* style = "") {
        QTest::addRow("%s %s", window, control)
            << QString::fromLatin1(window) << QString::fromLatin1(control)
            << QString::fromLatin1(kind) << geometry << QString::fromLatin1(text)
            << QString::fromLatin1(style);
    };
    row("Form4", "Shape1", "outline", {8, 8, 233, 17});
    row("Form4", "Label1", "label", {16, 8, 73, 17}, "Population:", "bold");
    row("Form4", "Pop", "label", {96, 8, 137, 17});
    row("Form4", "Shape3", "outline", {8, 32, 233, 89});
    row("Form4", "Label2", "label", {16, 40, 217, 17}, "SUB TOTAL - Your income:", "bold");
    row("Form4", "Label3", "label", {16, 64, 129, 17}, "Tax = $6/per person");
    row("Form4", "I", "label", {16, 88, 217, 17}, nullptr, "bold centred transparent");
    row("Form4", "Shape2", "outline", {16, 88, 217, 17});
    row("Form4", "Shape4", "outline", {8, 128, 233, 81});
    row("Form4", "Label4", "label", {16, 136, 217, 17}, "Police + Fire Station Funding:", "bold");
    row("Form4", "Label6", "label", {16, 160, 129, 17}, "$16/per Station");
    row("Form4", "PFF", "label", {16, 184, 217, 17}, nullptr, "centred transparent");
    row("Form4", "Shape5", "outline", {16, 184, 217, 17});
    row("Form4", "Label8", "label", {8, 216, 73, 17}, "LAST YEAR:", "bold");
    row("Form4", "LI", "label", {112, 216, 129, 17});
    row("Form4", "Label5", "label", {8, 240, 121, 17}, "TOTAL INCOME:", "bold");
    row("Form4", "TI", "label", {112, 240, 129, 17});
    row("Form4", "Command1", "button", {8, 264, 233, 33}, "Continue Game");

    row("Form5", "Shape1", "outline", {8, 8, 297, 97});
    row("Form5", "Label1", "label", {16, 16, 81, 17}, "Citizen Poll", "bold");
    row("Form5", "Label2", "label", {16, 32, 241, 17}, "Is the Mayor doing a good job?");
    row("Form5", "Label3", "label", {24, 56, 25, 17}, "Yes", "underlined");
    row("Form5", "Y", "bar", {48, 56, 249, 17});
    row("Form5", "Label4", "label", {24, 80, 25, 17}, "No", "underlined centred");
    row("Form5", "N", "bar", {48, 80, 249, 17});
    row("Form5", "Label5", "label", {16, 112, 89, 17}, "Headlines", "bold");
    row("Form5", "H1", "label", {16, 136, 289, 17}, nullptr, "underlined");
    row("Form5", "H2", "label", {16, 152, 289, 17}, nullptr, "underlined");
    row("Form5", "H3", "label", {16, 168, 289, 17}, nullptr, "underlined");
    row("Form5", "Command1", "button", {8, 192, 297, 33}, "Continue Game");
}

void ReportLayoutTest::controlsSitWhereTheLayoutPutsThem()
{
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(QString, kind);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);
    QFETCH(QString, style);

    const ReportFixture fixture(window);
    QWidget* widget = fixture.window->findChild<QWidget*>(control);
    QVERIFY(widget);
    QCOMPARE(widget->geometry(), geometry);

    if (kind == QLatin1String("label")) {
        const auto* label = qobject_cast<QLabel*>(widget);
        QVERIFY(label);
        if (!text.isNull())
            QCOMPARE(label->text(), text);
        QCOMPARE(label->font().pixelSize(), 11);
        QCOMPARE(label->font().bold(), style.contains(QLatin1String("bold")));
        QCOMPARE(label->font().underline(), style.contains(QLatin1String("underlined")));
        QCOMPARE(bool(label->alignment() & Qt::AlignHCenter),
                 style.contains(QLatin1String("centred")));
        QCOMPARE(label->autoFillBackground(), !style.contains(QLatin1String("transparent")));
    } else if (kind == QLatin1String("button")) {
        const auto* button = qobject_cast<QPushButton*>(widget);
        QVERIFY(button);
        QCOMPARE(button->text(), text);
    } else if (kind == QLatin1String("bar")) {
        const auto* bar = qobject_cast<QProgressBar*>(widget);
        QVERIFY(bar);
        QCOMPARE(bar->minimum(), 0);
        QCOMPARE(bar->maximum(), 100);
    } else {
        // An outline is drawn, not filled: whatever lies beneath shows through it.
        QCOMPARE(QLatin1String(widget->metaObject()->className()),
                 QLatin1String("tessara::ShapeWidget"));
        QVERIFY(!widget->autoFillBackground());
    }
}

void ReportLayoutTest::figuresLieOverTheirOutlines()
{
    const ReportFixture fixture(QStringLiteral("Form4"));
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
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QSize>("clientSize");
    QTest::newRow("Form4") << "Form4"
                           << "Tessara - End of Year" << QSize(249, 302);
    QTest::newRow("Form5") << "Form5"
                           << "Tessara - The Headlines" << QSize(312, 228);
}

void ReportLayoutTest::reportsAreFixedModelessDialogsOfTheMainWindow()
{
    QFETCH(QString, window);
    QFETCH(QString, caption);
    QFETCH(QSize, clientSize);

    ReportFixture fixture(window);
    fixture.main.show();
    QWidget& report = *fixture.window;
    report.show();

    QCOMPARE(report.objectName(), window);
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
    QVERIFY(report.testAttribute(Qt::WA_DeleteOnClose));

    const QRect screen = report.screen()->availableGeometry();
    QVERIFY2((report.geometry().center() - screen.center()).manhattanLength() <= 2,
             qPrintable(QStringLiteral("report at %1,%2")
                            .arg(report.geometry().x())
                            .arg(report.geometry().y())));
}

QTEST_MAIN(ReportLayoutTest)
#include "test_year_end_and_headlines_layout.moc"
