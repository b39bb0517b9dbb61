/*
 * Checks the title window Form2 from outside: where its children lie, how the window itself is set
 * up, and that startGame is sent on a click of Command1 but not on a plain close. The tests share
 * no state; each builds and shows its own window. Children are found by object name, so renaming
 * one in the form breaks the lookups here.
 */
#include "ui/form2.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

using namespace tessara;

namespace {

// Records the size of every resize a widget receives.
class ResizeWitness : public QObject {
public:
    QList<QSize> sizes;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // The type check is what makes the cast valid. Returning false afterwards lets the widget
        // handle the event as usual.
        if (event->type() == QEvent::Resize)
            sizes.append(static_cast<QResizeEvent*>(event)->size());
        return false;
    }
};

} // namespace

class Form2Test : public QObject {
    Q_OBJECT
private slots:
    void layoutMatchesTheTable_data();
    void layoutMatchesTheTable();
    void windowIsAFixedCentredTitleWindow();
    void startFillsTheBarInTheInstantBeforeClosing();
    void closingWithoutStartingStartsNothing();
};

void Form2Test::layoutMatchesTheTable_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("text");
    // An empty text means that a label's text is not compared; its name and rectangle still are.
    QTest::newRow("imgLogo") << "imgLogo" << QRect(8, 16, 222, 167) << "";
    QTest::newRow("Label1") << "Label1" << QRect(240, 16, 193, 25) << "Tessara";
    QTest::newRow("Command1") << "Command1" << QRect(240, 120, 193, 25) << "Start Game >>";
    QTest::newRow("P") << "P" << QRect(240, 160, 193, 17) << "";
}

void Form2Test::layoutMatchesTheTable()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);
    Form2 title;
    title.show();
    auto* widget = title.findChild<QWidget*>(name);
    QVERIFY(widget);
    QCOMPARE(widget->geometry(), geometry);
    if (auto* label = qobject_cast<QLabel*>(widget); label && !text.isEmpty())
        QCOMPARE(label->text(), text);
    if (auto* button = qobject_cast<QPushButton*>(widget))
        QCOMPARE(button->text(), text);
}

void Form2Test::windowIsAFixedCentredTitleWindow()
{
    Form2 title;
    title.show();
    QVERIFY(QTest::qWaitForWindowExposed(&title));
    QCOMPARE(title.size(), QSize(442, 198));
    QCOMPARE(title.minimumSize(), title.maximumSize());
    QCOMPARE(title.windowTitle(), QString("Tessara"));
    QVERIFY(!title.windowIcon().isNull());
    const Qt::WindowFlags flags = title.windowFlags();
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QCOMPARE(title.windowType(), Qt::Window); // a taskbar button of its own
    QCOMPARE(title.geometry().center(), title.screen()->availableGeometry().center());
    // A compositor that makes every window fullscreen gives it the screen's size (Qt 6.8
    // takes it on Wayland); the window asks for its own size back.
    ResizeWitness witness;
    title.installEventFilter(&witness);
    title.windowHandle()->resize(1024, 768);
    // Both waits are needed. The size is still 442 x 198 until the resize arrives, so without the
    // first wait the second could pass at once. The witness keeps 1024 x 768 on record even if the
    // window has already shrunk back when it is looked at.
    QTRY_VERIFY(witness.sizes.contains(QSize(1024, 768)));
    QTRY_COMPARE(title.size(), QSize(442, 198));
    title.removeEventFilter(&witness);

    auto* heading = title.findChild<QLabel*>("Label1");
    QCOMPARE(heading->font().pixelSize(), 21);
    QVERIFY(heading->font().bold());
    QCOMPARE(QApplication::focusWidget(), title.findChild<QWidget*>("Command1"));
    auto* logo = title.findChild<QLabel*>("imgLogo");
    QCOMPARE(logo->pixmap().size(), QSize(220, 165));
}

void Form2Test::startFillsTheBarInTheInstantBeforeClosing()
{
    Form2 title;
    title.show();
    auto* bar = title.findChild<QProgressBar*>("P");
    QCOMPARE(bar->minimum(), 0);
    QCOMPARE(bar->maximum(), 5);
    QCOMPARE(bar->value(), 0);
    // Outside the bar's range of 0 to 5, so a signal that never comes fails the comparison as
    // well.
    int valueAtStart = -1;
    // Runs inside the emit, as both objects live in one thread, so it reads the bar at the moment
    // of the signal, before the click returns.
    connect(&title, &Form2::startGame, this, [&] { valueAtStart = bar->value(); });
    QTest::mouseClick(title.findChild<QWidget*>("Command1"), Qt::LeftButton);
    QCOMPARE(valueAtStart, 5);
    QVERIFY(!title.isVisible());
}

void Form2Test::closingWithoutStartingStartsNothing()
{
    Form2 title;
    title.show();
    QSignalSpy started(&title, &Form2::startGame);
    title.close();
    QCOMPARE(started.count(), 0);
}

QTEST_MAIN(Form2Test)
#include "test_form2.moc"
