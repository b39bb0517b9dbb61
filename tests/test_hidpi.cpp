#include "map/palette_slot.h"
#include "tests/widget_doubles.h"

#include <QApplication>
#include <QTest>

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

} // namespace

// On a screen scaled by two, as a 4K desktop is, the layout keeps its logical pixels and
// the pictures double without a blur.
class HiDpiTest : public QObject {
    Q_OBJECT
private slots:
    void mapAndPaletteStaySharpAtTwiceTheSize();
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

int main(int argc, char** argv)
{
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    HiDpiTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_hidpi.moc"
