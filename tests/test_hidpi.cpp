#include "map/palette_slot.h"
#include "reports/headlines_window.h"
#include "reports/year_end_window.h"
#include "tests/widget_doubles.h"
#include "widgets/shape_widget.h"

#include <QApplication>
#include <QTest>

#include <memory>

using namespace tessara;
using tessara::test::GameFixture;

namespace {

// Whether every logical pixel of the picture is a whole 2 x 2 block of one colour.
bool sharpAtTwice(const QImage& image)
{
    for (int y = 0; y + 1 < image.height(); y += 2)
        for (int x = 0; x + 1 < image.width(); x += 2) {
            const QRgb pixel = image.pixel(x, y);
            if (image.pixel(x + 1, y) != pixel || image.pixel(x, y + 1) != pixel ||
                image.pixel(x + 1, y + 1) != pixel)
                return false;
        }
    return true;
}

// A shape drawn alone over magenta, which shows wherever it draws nothing, at the given
// scale.
QImage drawnAlone(QWidget* shape, qreal scale)
{
    QImage image(shape->size() * scale, QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::magenta);
    shape->render(&image, {}, {}, QWidget::DrawChildren);
    return image;
}

// Where two images of one size first differ, as "(x, y): #rrggbb, not #rrggbb" in device
// pixels; empty where they are alike.
QString firstDifference(const QImage& seen, const QImage& expected)
{
    for (int y = 0; y < seen.height(); ++y)
        for (int x = 0; x < seen.width(); ++x)
            if (seen.pixel(x, y) != expected.pixel(x, y))
                return QString("(%1, %2): %3, not %4")
                    .arg(x)
                    .arg(y)
                    .arg(seen.pixelColor(x, y).name(), expected.pixelColor(x, y).name());
    return {};
}

enum class Window { Main, YearEnd, Headlines };

} // namespace

Q_DECLARE_METATYPE(Window)

// On a screen scaled by two, as a 4K desktop is, the layout keeps its logical pixels and
// the pictures double without a blur.
class HiDpiTest : public QObject {
    Q_OBJECT
private slots:
    void mapAndPaletteStaySharpAtTwiceTheSize();
    void everyShapeIsItsOwnDrawingDoubled_data();
    void everyShapeIsItsOwnDrawingDoubled();
};

void HiDpiTest::mapAndPaletteStaySharpAtTwiceTheSize()
{
    GameFixture game;
    game.form.loadStep();
    QCOMPARE(game.form.devicePixelRatio(), 2.0);
    QCOMPARE(game.form.size(), QSize(589, 480));
    for (TileCode code : {TileCode(8), TileCode(2), TileCode(12)}) {
        game.state.cityMap[cellIndex(code, 3)] = code;
        QTest::mouseClick(game.child(qPrintable(QString("Sel(%1)").arg(code))), Qt::LeftButton);
    }
    const QImage map = game.child("PB")->grab().toImage();
    QCOMPARE(map.size(), QSize(2 * 509, 2 * 433));
    QVERIFY(sharpAtTwice(map));
    QVERIFY(map.pixelColor(2 * 12 * 13 + 1, 2 * 3 * 13 + 1) != QColor(0, 128, 0)); // drawn
    const QImage slot = game.child("Sel(12)")->grab().toImage();
    QCOMPARE(slot.size(), QSize(2 * 30, 2 * 31));
    QVERIFY(sharpAtTwice(slot.copy(4, 4, 52, 54)));
}

void HiDpiTest::everyShapeIsItsOwnDrawingDoubled_data()
{
    QTest::addColumn<Window>("window");
    QTest::addColumn<QString>("shape");
    using enum Window;
    QTest::newRow("the top bar") << Main << "Shape2";
    QTest::newRow("the bottom bar") << Main << "Shape3";
    QTest::newRow("the line after the date") << Main << "Line1";
    QTest::newRow("the line before the funds") << Main << "Line2";
    QTest::newRow("the frame of $50 and $1,000") << Main << "Shape4";
    QTest::newRow("the frame of $1,500") << Main << "Shape5";
    for (const char* outline : {"Shape1", "Shape2", "Shape3", "Shape4", "Shape5"})
        QTest::addRow("year end's %s", outline) << YearEnd << outline;
    QTest::newRow("the poll's frame") << Headlines << "Shape1";
}

// Outlines, fills and lines alike: each logical pixel of a shape is a whole 2 x 2 block
// at twice the size, of the colour it has at the normal size, so every edge is as thick
// on all four sides and lies where it lies at the normal size.
void HiDpiTest::everyShapeIsItsOwnDrawingDoubled()
{
    QFETCH(Window, window);
    QFETCH(QString, shape);

    GameFixture game;
    GameState state;
    tessara::test::ScriptedRandom random{0.5};
    std::unique_ptr<QWidget> report;
    QWidget* holder = &game.form;
    if (window == Window::YearEnd)
        holder = (report = std::make_unique<Form4>(yearEndFigures(state), state, nullptr)).get();
    else if (window == Window::Headlines)
        holder = (report = std::make_unique<Form5>(state, random, nullptr)).get();
    auto* drawn = holder->findChild<ShapeWidget*>(shape);
    QVERIFY(drawn);

    const QImage once = drawnAlone(drawn, 1);
    const QImage twice = drawnAlone(drawn, 2);
    QCOMPARE(twice.size(), 2 * drawn->size());
    QCOMPARE(firstDifference(twice, once.scaled(twice.size())), QString());
}

int main(int argc, char** argv)
{
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    HiDpiTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_hidpi.moc"
