/*
 * Checks the tile pictures, the window icon and the logo pixel by pixel: which picture belongs to
 * which tile code, its size and format, its colours, how its mask fits over it and how road pieces
 * meet at their edges. Qt Test calls a slot ending in _data first to fill a table, then runs the
 * slot of the same name once per row, and that slot reads its row with QFETCH. Tests that look up
 * tile pictures each make a Sprites object of their own, so none relies on what another has
 * loaded. The helpers before the class turn pixels into sets or text that a failure message can
 * show.
 */
#include "map/tile_catalogue.h"
#include "ui/logo.h"
#include "ui/sprites.h"
#include "widgets/window_look.h"

#include <QDir>
#include <QSet>
#include <QTest>

#include <array>
#include <string>

using namespace tessara;

namespace {

// These carry full alpha because QImage::pixel() returns alpha 0xff for opaque pictures, and the
// tests compare the whole 32-bit value.
constexpr QRgb kBlack = 0xff000000;
constexpr QRgb kWhite = 0xffffffff;
constexpr QRgb kGrey = 0xff808080;
constexpr QRgb kNavy = 0xff000080;

// The pure colours any sprite may use; a few sprites add colours of their own.
constexpr std::array<QRgb, 16> kPureColours = {
    kBlack,     kWhite,     kGrey,      0xffc0c0c0, 0xffffff00, 0xff0000ff, kNavy,      0xffff0000,
    0xff800000, 0xff00ff00, 0xff008000, 0xff00ffff, 0xff008080, 0xff808000, 0xff804000, 0xffff8040,
};
// Kept out of the pure colours, so a sprite that has it must list it among its extras, as Pp(0)
// and M1 do.
constexpr QRgb kPaleYellow = 0xffffff80;

// Visits each pixel once, so the size of the result is the number of distinct colours. Alpha is
// part of a QRgb, so two pixels that differ in alpha alone count as two. A null image gives an
// empty set.
QSet<QRgb> coloursOf(const QImage& image)
{
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            colours.insert(image.pixel(x, y));
    return colours;
}

// Drops the alpha byte and pads to six digits, so kNavy is shown as #000080 and not as #80.
QString hex(QRgb colour) { return QStringLiteral("#%1").arg(colour & 0xffffff, 6, 16, QChar('0')); }

// Hands on a reference and not a copy, which is what lets pictureHasItsTileSizeAndFormat compare
// the addresses of two lookups.
const QImage& pictureNamed(Sprites& sprites, const QString& name)
{
    return sprites.picture(name.toStdString());
}

// The values are separate bits, so a set of edges fits in one int: Top | Right is 9, and 9 & Left
// is 0.
enum Edge { Top = 1, Bottom = 2, Left = 4, Right = 8 };

// Pixel `along` (0..12) of a 13-pixel road image's edge line.
QPoint onEdge(Edge edge, int along)
{
    // Top and Bottom run left to right, Left and Right run top to bottom. A corner lies on two
    // edges: (12, 0) is position 12 of Top and position 0 of Right.
    switch (edge) {
    case Top:
        return {along, 0};
    case Bottom:
        return {along, 12};
    case Left:
        return {0, along};
    case Right:
        return {12, along};
    }
    // Reached just for a value that is no single edge, such as two edges combined; the answer is
    // then (0, 0).
    return {};
}

// A road's cross-section of 13 pixels as text: '#' where the road is (not black), '.' on the
// black ground.
QString crossSection(const QImage& road, auto pointAt)
{
    QString section;
    // Anything but black counts as road, so the white centre line gives '#' like the grey around
    // it. Colours within the band need a check of their own, which the callers make at position 6.
    for (int i = 0; i < 13; ++i)
        section += road.pixel(pointAt(i)) != kBlack ? '#' : '.';
    return section;
}

// Asphalt over positions 2..10, black ground either side.
const QString kAsphaltBand = QStringLiteral("..#########..");

} // namespace

// The slots take turns in the order declared here. A _data slot must keep the exact name of its
// test plus the suffix, or Qt Test will not pair them and QFETCH finds no data.
class SpritesTest : public QObject {
    Q_OBJECT

private slots:
    void tileCodeDrawsWithItsOwnPictures_data();
    void tileCodeDrawsWithItsOwnPictures();
    void pictureHasItsTileSizeAndFormat_data();
    void pictureHasItsTileSizeAndFormat();
    void unknownNameHasNoPicture();
    void everyCompiledPictureIsOneTheCatalogueNames();
    void spriteUsesOnlyAllowedColours_data();
    void spriteUsesOnlyAllowedColours();
    void maskIsBlackAndWhiteAndSpareTheSprite_data();
    void maskIsBlackAndWhiteAndSpareTheSprite();
    void parkMaskLeavesOneGroundPixelBlack();
    void roadMeetsItsEdgesWithNinePixelsOfAsphalt_data();
    void roadMeetsItsEdgesWithNinePixelsOfAsphalt();
    void straightRoadIsDashedAndWhollyMasked_data();
    void straightRoadIsDashedAndWhollyMasked();
    void curveMaskOpensItsInnerCornerAndOuterWedge_data();
    void curveMaskOpensItsInnerCornerAndOuterWedge();
    void iconIsTransparentAboveAndNavyBelow_data();
    void iconIsTransparentAboveAndNavyBelow();
    void logoIsAColourPictureOfItsSize();
};

void SpritesTest::tileCodeDrawsWithItsOwnPictures_data()
{
    // The column names and types must match the QFETCH calls in the test, and each row must stream
    // its values in this same column order.
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("sprite");
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QSize>("size");
    // An empty sprite name is replaced in the row's title, so that the report stays readable for
    // code 0.
    const auto row = [](int code, const char* sprite, const char* mask, QSize size) {
        QTest::addRow("code %d: %s", code, *sprite ? sprite : "no picture")
            << code << sprite << mask << size;
    };
    row(0, "", "", {0, 0}); // Unused Land is never drawn
    row(1, "Pp(0)", "PpM(5)", {13, 13});
    row(2, "R1", "R1M", {13, 13});
    row(3, "R2", "R2M", {13, 13});
    row(4, "R3", "R3M", {13, 13});
    row(5, "R4", "R4M", {13, 13});
    row(6, "R5", "R5M", {13, 13});
    row(7, "R6", "R6M", {13, 13});
    row(8, "PR1", "PR1M", {13, 14});
    row(9, "PR2", "PR2M", {13, 13});
    // Codes 10 and 11 have sprites of their own but share the mask PDM, so the 17 drawn codes name
    // 33 different pictures and not 34.
    row(10, "PD1", "PDM", {26, 27});
    row(11, "PD2", "PDM", {26, 27});
    row(12, "M1", "M1M", {26, 27});
    row(13, "M2", "M2M", {26, 27});
    row(14, "M3", "M3M", {26, 27});
    row(15, "M4", "M4M", {26, 26});
    row(16, "M5", "M5M", {26, 27});
    row(17, "M6", "M6M", {26, 27});
}

// The catalogue names the pictures of each code, the map and the palette draw them from
// it, and the other tests here take their names from it too: this table alone says
// which picture belongs to which code.
void SpritesTest::tileCodeDrawsWithItsOwnPictures()
{
    QFETCH(int, code);
    QFETCH(QString, sprite);
    QFETCH(QString, mask);
    QFETCH(QSize, size);
    const TileInfo* tile = tileInfo(TileCode(code));
    QVERIFY(tile);
    // The length is passed along with the pointer, since the names are string views, which need
    // not end in a null byte.
    QCOMPARE(QString::fromLatin1(tile->sprite.data(), tile->sprite.size()), sprite);
    QCOMPARE(QString::fromLatin1(tile->mask.data(), tile->mask.size()), mask);
    QCOMPARE(QSize(tile->width, tile->height), size);
    // Code 0 has empty names and no size, so there is no picture to look up.
    if (code == 0)
        return;
    Sprites sprites;
    QCOMPARE(pictureNamed(sprites, sprite).size(), size);
    QCOMPARE(pictureNamed(sprites, mask).size(), size);
}

void SpritesTest::pictureHasItsTileSizeAndFormat_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("mask");
    // Starts at 1 because code 0 names no picture. The code is part of the row title, which keeps
    // the two rows for the shared mask PDM apart.
    for (TileCode code = 1; code < kTileCodes; ++code) {
        const TileInfo& tile = *tileInfo(code);
        const QSize size(tile.width, tile.height);
        const QString sprite = QString::fromLatin1(tile.sprite.data(), tile.sprite.size());
        const QString mask = QString::fromLatin1(tile.mask.data(), tile.mask.size());
        QTest::addRow("code %d sprite %s", code, qPrintable(sprite)) << sprite << size << false;
        QTest::addRow("code %d mask %s", code, qPrintable(mask)) << mask << size << true;
    }
}

void SpritesTest::pictureHasItsTileSizeAndFormat()
{
    QFETCH(QString, name);
    QFETCH(QSize, size);
    QFETCH(bool, mask);
    Sprites sprites;
    const QImage& picture = pictureNamed(sprites, name);
    QCOMPARE(picture.size(), size);
    // Masks must be one bit per pixel and sprites 32-bit without alpha; the mask column says which
    // of the two this row expects.
    QCOMPARE(picture.format(), mask ? QImage::Format_Mono : QImage::Format_RGB32);
    // Loaded once: a second lookup hands back the same picture.
    QCOMPARE(&pictureNamed(sprites, name), &picture);
}

// Lookup goes by the exact name. A name that does not match gives a null image rather than a
// failure, and that includes the empty name, which is what the catalogue holds for code 0.
void SpritesTest::unknownNameHasNoPicture()
{
    Sprites sprites;
    QVERIFY(sprites.picture("Pp0").isNull()); // the park without its brackets
    QVERIFY(sprites.picture("R7").isNull());
    QVERIFY(sprites.picture("").isNull());
}

// The build compiles in every file of the sprite folder under its own name: each must be
// a picture the catalogue names, so none lies there unused and none is missing.
void SpritesTest::everyCompiledPictureIsOneTheCatalogueNames()
{
    // The ":/" prefix reads from the resources built into the program. entryList() gives bare file
    // names without the folder, so they compare directly with catalogue names; a missing folder
    // gives an empty list, and the second check below then fails.
    const QStringList list = QDir(QStringLiteral(":/sprites")).entryList(QDir::Files);
    const QSet<QString> compiled(list.begin(), list.end());
    QSet<QString> named;
    for (const TileInfo& tile : TileCatalogue) {
        for (std::string_view name : {tile.sprite, tile.mask}) {
            if (!name.empty())
                named << QString::fromLatin1(name.data(), qsizetype(name.size()));
        }
    }
    // 17 drawn codes with a sprite and a mask each make 34 names, less one because PDM is named
    // twice. Adding or sharing a picture changes this number.
    QCOMPARE(named.size(), 33);
    // A QSet has no fixed order, so the names are sorted to keep the failure message the same from
    // run to run.
    const auto joined = [](const QSet<QString>& names) {
        QStringList sorted = names.values();
        sorted.sort();
        return sorted.join(QStringLiteral(", "));
    };
    // The two differences together prove the sets equal. Taking them apart lets the message name
    // the very pictures that are left over or absent.
    QVERIFY2((compiled - named).isEmpty(),
             qPrintable(QStringLiteral("named by no tile: ") + joined(compiled - named)));
    QVERIFY2((named - compiled).isEmpty(),
             qPrintable(QStringLiteral("not compiled in: ") + joined(named - compiled)));
}

void SpritesTest::spriteUsesOnlyAllowedColours_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QList<QRgb>>("extras"); // each must appear, besides the pure colours
    const QList<QRgb> none;
    // These 14 names and the three below are written out, not read from the catalogue, so a new
    // sprite gets no colour check until it has a row here.
    for (const char* name :
         {"R1", "R2", "R3", "R4", "R5", "R6", "PR1", "PD1", "PD2", "M2", "M3", "M4", "M5", "M6"})
        QTest::newRow(name) << name << none;
    QTest::newRow("Pp(0)") << "Pp(0)" << QList<QRgb>{kPaleYellow, 0xff004040};
    QTest::newRow("PR2") << "PR2" << QList<QRgb>{0xffc8ffff};
    QTest::newRow("M1") << "M1" << QList<QRgb>{0xff808040, kPaleYellow};
}

void SpritesTest::spriteUsesOnlyAllowedColours()
{
    QFETCH(QString, name);
    QFETCH(QList<QRgb>, extras);
    Sprites sprites;
    const QSet<QRgb> used = coloursOf(pictureNamed(sprites, name));
    QSet<QRgb> allowed(kPureColours.begin(), kPureColours.end());
    allowed.unite(QSet<QRgb>(extras.begin(), extras.end()));
    // The two loops work in opposite directions: the first refuses a colour outside the allowed
    // set, the second refuses an extra that the sprite does not use. With no extras the second
    // loop does nothing.
    for (QRgb colour : used)
        QVERIFY2(allowed.contains(colour), qPrintable(hex(colour)));
    for (QRgb colour : extras)
        QVERIFY2(used.contains(colour), qPrintable(hex(colour)));
    // Black is the ground around the drawing, the one colour a mask may leave white above.
    QVERIFY(used.contains(kBlack));
}

void SpritesTest::maskIsBlackAndWhiteAndSpareTheSprite_data()
{
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("sprite");
    QTest::addColumn<bool>("followsSprite"); // white only where the sprite is black ground
    // Goes by code and not by mask name, so the shared mask PDM is tested against both PD1 and
    // PD2.
    for (TileCode code = 1; code < kTileCodes; ++code) {
        const TileInfo& tile = *tileInfo(code);
        const QString sprite = QString::fromLatin1(tile.sprite.data(), tile.sprite.size());
        const QString mask = QString::fromLatin1(tile.mask.data(), tile.mask.size());
        // The house's mask is the one drawn without regard to its house.
        QTest::addRow("%s over %s", qPrintable(mask), qPrintable(sprite))
            << mask << sprite << (mask != "PR1M");
    }
}

void SpritesTest::maskIsBlackAndWhiteAndSpareTheSprite()
{
    QFETCH(QString, mask);
    QFETCH(QString, sprite);
    QFETCH(bool, followsSprite);
    Sprites sprites;
    // Both references are held at once, so the second lookup must leave the picture from the first
    // one in place.
    const QImage& m = pictureNamed(sprites, mask);
    const QImage& s = pictureNamed(sprites, sprite);
    // The loops take their bounds from the mask but read the sprite at the same points, so equal
    // sizes have to be settled first.
    QCOMPARE(m.size(), s.size());
    for (int y = 0; y < m.height(); ++y) {
        for (int x = 0; x < m.width(); ++x) {
            const QRgb colour = m.pixel(x, y);
            QVERIFY2(colour == kBlack || colour == kWhite, qPrintable(hex(colour)));
            const QString where = QStringLiteral("%1,%2").arg(x).arg(y);
            // The rule runs one way: white in the mask demands black in the sprite, while a black
            // mask pixel may lie over anything, black ground included.
            // parkMaskLeavesOneGroundPixelBlack counts such a case.
            if (followsSprite && colour == kWhite)
                QVERIFY2(s.pixel(x, y) == kBlack, qPrintable(where));
        }
    }
}

void SpritesTest::parkMaskLeavesOneGroundPixelBlack()
{
    Sprites sprites;
    const QImage& park = sprites.picture("Pp(0)");
    const QImage& mask = sprites.picture("PpM(5)");
    // Counts points where both pictures are black. The && result is added as 0 or 1, so the sum is
    // a number of pixels; a mask that opened all of the park's ground would give 0.
    int groundUnderBlack = 0;
    for (int y = 0; y < park.height(); ++y)
        for (int x = 0; x < park.width(); ++x)
            groundUnderBlack += park.pixel(x, y) == kBlack && mask.pixel(x, y) == kBlack;
    QCOMPARE(groundUnderBlack, 1);
}

void SpritesTest::roadMeetsItsEdgesWithNinePixelsOfAsphalt_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("edges");
    // R1 to R4 are curves that join two neighbouring edges, R5 and R6 run straight between
    // opposite ones. Or-ing two Edge values gives an int, hence the int column.
    QTest::newRow("R1 top and right") << "R1" << (Top | Right);
    QTest::newRow("R2 top and left") << "R2" << (Top | Left);
    QTest::newRow("R3 bottom and right") << "R3" << (Bottom | Right);
    QTest::newRow("R4 bottom and left") << "R4" << (Bottom | Left);
    QTest::newRow("R5 top and bottom") << "R5" << (Top | Bottom);
    QTest::newRow("R6 left and right") << "R6" << (Left | Right);
}

void SpritesTest::roadMeetsItsEdgesWithNinePixelsOfAsphalt()
{
    QFETCH(QString, name);
    QFETCH(int, edges);
    Sprites sprites;
    const QImage& road = pictureNamed(sprites, name);
    const QSet<QRgb> roadColours{kBlack, kGrey, kWhite};
    // contains() with a set asks whether all of its members are present, so the road may use fewer
    // than these three colours but no others.
    QVERIFY(roadColours.contains(coloursOf(road)));
    for (Edge edge : {Top, Bottom, Left, Right}) {
        const auto at = [edge](int i) { return onEdge(edge, i); };
        // All four edges are examined, not just the two the road uses, so a road that strays to a
        // wrong edge fails too.
        if (edges & edge) {
            QCOMPARE(crossSection(road, at), kAsphaltBand);
            // The centre line reaches the middle of the edge, so neighbouring pieces join up.
            QCOMPARE(road.pixel(at(6)), kWhite);
        } else {
            // The corners cause no conflict between edges: positions 0 and 12 are black in the
            // asphalt band as well as on an edge without road.
            for (int i = 0; i < 13; ++i)
                QCOMPARE(road.pixel(at(i)), kBlack);
        }
    }
}

void SpritesTest::straightRoadIsDashedAndWhollyMasked_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("mask");
    QTest::addColumn<bool>("vertical");
    QTest::addColumn<QList<int>>("gaps");
    // The gaps are positions along the road, four apart. Neither list has 0 or 12, since
    // roadMeetsItsEdgesWithNinePixelsOfAsphalt requires white at the middle of both ends.
    QTest::newRow("R5 top to bottom") << "R5"
                                      << "R5M" << true << QList<int>{1, 5, 9};
    QTest::newRow("R6 left to right") << "R6"
                                      << "R6M" << false << QList<int>{3, 7, 11};
}

void SpritesTest::straightRoadIsDashedAndWhollyMasked()
{
    QFETCH(QString, name);
    QFETCH(QString, mask);
    QFETCH(bool, vertical);
    QFETCH(QList<int>, gaps);
    Sprites sprites;
    const QImage& road = pictureNamed(sprites, name);
    for (int along = 0; along < 13; ++along) {
        // Swaps the axes so one loop serves both directions. At along = 5 the centre point is (6,
        // 5) for R5, a grey gap, and (5, 6) for R6, a white dash.
        const auto across = [vertical, along](int i) {
            return vertical ? QPoint(i, along) : QPoint(along, i);
        };
        QCOMPARE(crossSection(road, across), kAsphaltBand);
        QCOMPARE(road.pixel(across(6)), gaps.contains(along) ? kGrey : kWhite);
    }
    // The mask is black throughout, even over the two black ground pixels on each side of the
    // road, unlike the curve masks, which have white parts.
    QCOMPARE(coloursOf(pictureNamed(sprites, mask)), QSet<QRgb>{kBlack});
}

void SpritesTest::curveMaskOpensItsInnerCornerAndOuterWedge_data()
{
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QPoint>("inner");
    QTest::addColumn<QPoint>("outer");
    // The inner corner is where the two edges used by the road meet: R1 joins top and right, so it
    // is (12, 0), and the outer corner lies diagonally opposite at (0, 12).
    QTest::newRow("R1M") << "R1M" << QPoint(12, 0) << QPoint(0, 12);
    QTest::newRow("R2M") << "R2M" << QPoint(0, 0) << QPoint(12, 12);
    QTest::newRow("R3M") << "R3M" << QPoint(12, 12) << QPoint(0, 0);
    QTest::newRow("R4M") << "R4M" << QPoint(0, 12) << QPoint(12, 0);
}

void SpritesTest::curveMaskOpensItsInnerCornerAndOuterWedge()
{
    QFETCH(QString, mask);
    QFETCH(QPoint, inner);
    QFETCH(QPoint, outer);
    Sprites sprites;
    const QImage& m = pictureNamed(sprites, mask);
    QCOMPARE(m.pixel(inner), kWhite);
    // The corner pixel alone: its neighbours toward the curve are covered.
    const QPoint towardOuter((outer.x() - inner.x()) / 12, (outer.y() - inner.y()) / 12);
    // For R1M the step is (-1, 1), as the corners lie 12 apart on both axes. The two neighbours
    // tested are then (11, 0) and (12, 1).
    QCOMPARE(m.pixel(inner + QPoint(towardOuter.x(), 0)), kBlack);
    QCOMPARE(m.pixel(inner + QPoint(0, towardOuter.y())), kBlack);
    // The wedge runs along both outer edges from the far corner.
    QCOMPARE(m.pixel(outer), kWhite);
    // Six steps back from the far corner is the middle of an edge: for R1M these points are (6,
    // 12) on the bottom and (0, 6) on the left.
    QCOMPARE(m.pixel(outer - QPoint(towardOuter.x() * 6, 0)), kWhite);
    QCOMPARE(m.pixel(outer - QPoint(0, towardOuter.y() * 6)), kWhite);
}

void SpritesTest::iconIsTransparentAboveAndNavyBelow_data()
{
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<bool>("transparent");
    QTest::newRow("top left corner") << QPoint(0, 0) << true;
    QTest::newRow("top right corner") << QPoint(31, 0) << true;
    // Rows 15 and 16 are tested at both sides because the ground begins between them: the last
    // transparent row and the first navy one.
    QTest::newRow("left of the house") << QPoint(0, 15) << true;
    QTest::newRow("right of the house") << QPoint(31, 15) << true;
    QTest::newRow("ground at the left") << QPoint(0, 16) << false;
    QTest::newRow("ground at the right") << QPoint(31, 16) << false;
    QTest::newRow("ground at the bottom left") << QPoint(0, 31) << false;
}

void SpritesTest::iconIsTransparentAboveAndNavyBelow()
{
    QFETCH(QPoint, at);
    QFETCH(bool, transparent);
    const QIcon icon = gameIcon();
    // A stored 32 by 32 picture means that the pixels read below were drawn at that size and not
    // scaled from another, which would blend colours at the borders.
    QVERIFY(icon.availableSizes().contains(QSize(32, 32)));
    const QImage image =
        icon.pixmap(QSize(32, 32)).toImage().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(image.size(), QSize(32, 32));
    QVERIFY(coloursOf(image).size() <= 256);
    // A transparent pixel is judged by its alpha alone, whatever colour lies beneath. The navy
    // comparison covers all four bytes, so the ground must also be fully opaque.
    if (transparent)
        QCOMPARE(qAlpha(image.pixel(at)), 0);
    else
        QCOMPARE(image.pixel(at), kNavy);
}

void SpritesTest::logoIsAColourPictureOfItsSize()
{
    const QImage logo = gameLogo().toImage();
    QCOMPARE(logo.size(), QSize(220, 165));
    // Fails if the picture holds nothing but shades of grey, which a check of its size would not
    // notice.
    QVERIFY(!logo.allGray());
}

// QTEST_MAIN creates the application object that pixmaps and icons need. The .moc include after it
// is required because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(SpritesTest)
#include "test_sprites.moc"
