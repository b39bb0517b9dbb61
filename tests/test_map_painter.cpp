/*
 * Paints city maps into plain pixel buffers and checks which tile's picture ends up at which
 * pixel. Two sets of made-up pictures encode the tile code in their colours, one also the
 * position, so that a pixel can be traced back to its source. The first tests pin down the
 * painting order and the clipping; the next ones the rectangle reported as changed between two
 * maps. The last combines them: repainting only the changed cells must give the same buffer as
 * painting the whole map.
 */
#include "map/map_painter.h"

#include <QRect>
#include <QTest>

#include <algorithm>
#include <random>
#include <vector>

using namespace tessara;

namespace {

// Every tile's picture is a block of one colour that names its code, so a pixel of the
// surface says which cell painted it.
struct SolidPictures {
    // The views hold bare pointers into the blocks, so a picture set must outlive its use, and a
    // copy's views would still point into the original.
    SolidPictures()
    {
        // Code 0 is unused land and has no picture; its view keeps its empty initial value.
        for (int code = 1; code < kTileCodes; ++code) {
            const TileInfo& tile = TileCatalogue[std::size_t(code)];
            // The code goes into the lowest byte under full opacity: tile 12 becomes 0xFF00000C.
            // Surface::at reads that byte back.
            blocks[std::size_t(code)].assign(std::size_t(tile.width * tile.height),
                                             0xFF000000u | std::uint32_t(code));
            // The last number is the distance from one row to the next, in pixels. The rows lie
            // end to end here, so it equals the width.
            views[std::size_t(code)] = {blocks[std::size_t(code)].data(), tile.width, tile.height,
                                        tile.width};
        }
    }
    std::array<std::vector<std::uint32_t>, kTileCodes> blocks;
    TilePictures views{};
};

// Every pixel of every picture is different and names its code and its place in the
// picture, so a copy from the wrong place or to the wrong place shows.
struct PatternedPictures {
    PatternedPictures()
    {
        for (int code = 1; code < kTileCodes; ++code) {
            const TileInfo& tile = TileCatalogue[std::size_t(code)];
            auto& block = blocks[std::size_t(code)];
            // Rows are the outer loop because the view reads the block row by row. Pixel (5, 3) of
            // tile 12 becomes 0xFF0C0503: code, x and y take a byte each.
            for (int y = 0; y < tile.height; ++y)
                for (int x = 0; x < tile.width; ++x)
                    block.push_back(0xFF000000u | std::uint32_t(code << 16 | x << 8 | y));
            // The pointer is taken after the last push_back, since a growing vector may move its
            // pixels and leave an earlier pointer dangling.
            views[std::size_t(code)] = {block.data(), tile.width, tile.height, tile.width};
        }
    }
    std::array<std::vector<std::uint32_t>, kTileCodes> blocks;
    TilePictures views{};
};

// The surface is 509 x 433: columns 0 to 38 fit whole and column 39 shows 2 pixels, rows 0 to 32
// fit whole and row 33 shows 4. It starts out white, so a pixel that was never painted reads as
// 255, which is neither ground nor a tile.
struct Surface {
    std::vector<std::uint32_t> pixels =
        std::vector<std::uint32_t>(std::size_t(509 * 433), 0xFFFFFFFFu);
    PixelView view() { return {pixels.data(), 509, 433, 509}; }
    // The code whose picture shows at (x, y); 0 for the green ground.
    int at(int x, int y) const
    {
        // Pixels are stored row after row and the index is not checked, so x must stay within 0 to
        // 508 and y within 0 to 432.
        const std::uint32_t pixel = pixels[std::size_t(x + 509 * y)];
        return pixel == kGroundColour ? 0 : int(pixel & 0xFF);
    }
};

// The code is a plain int, narrowed to a TileCode when the map is filled, so that rows can also
// hold codes that no tile has.
struct Cell {
    int column;
    int row;
    int code;
};
struct Probe {
    int x;
    int y;
    int code; // 0: ground
};

} // namespace

// The tables below carry whole lists of cells and probes, so both vector types are declared as
// metatypes, outside any namespace.
Q_DECLARE_METATYPE(std::vector<Cell>)
Q_DECLARE_METATYPE(std::vector<Probe>)

class MapPainterTest : public QObject {
    Q_OBJECT
private slots:
    void laterCellsCoverEarlierOnes_data();
    void laterCellsCoverEarlierOnes();
    void everyPixelOfAFullMapIsExactlyOneCopy();
    void changedAreaHoldsThePicturesOfTheCellsThatChanged_data();
    void changedAreaHoldsThePicturesOfTheCellsThatChanged();
    void nothingOutsideTheChangedAreaIsPaintedDifferently();
    void repaintingTheChangedCellsGivesTheWholePainting_data();
    void repaintingTheChangedCellsGivesTheWholePainting();
};

// The rows fix the painting order: column by column from the left, each from top to bottom, with
// later pictures covering earlier ones. A picture larger than its cell therefore loses whatever
// its right and lower neighbours draw.
void MapPainterTest::laterCellsCoverEarlierOnes_data()
{
    QTest::addColumn<std::vector<Cell>>("cells");
    QTest::addColumn<std::vector<Probe>>("probes");
    // A corporate building at (4, 4) spans pixels 52..77 each way; its 27th row is never drawn.
    QTest::newRow("road at (5, 5) covers the lower right quarter")
        << std::vector<Cell>{{4, 4, 12}, {5, 5, 7}}
        << std::vector<Probe>{{52, 52, 12}, {77, 64, 12}, {64, 77, 12}, {65, 65, 7},
                              {77, 77, 7},  {60, 78, 0},  {78, 60, 0}};
    QTest::newRow("road at (4, 5) covers the lower left quarter")
        << std::vector<Cell>{{4, 4, 12}, {4, 5, 6}}
        << std::vector<Probe>{{52, 65, 6}, {64, 77, 6}, {65, 65, 12}, {77, 77, 12}};
    // Column 3 is painted before column 4, and the road's pixels end at 51, just where the
    // building begins at 52.
    QTest::newRow("road at (3, 4) covers nothing of it")
        << std::vector<Cell>{{4, 4, 12}, {3, 4, 6}}
        << std::vector<Probe>{{39, 52, 6}, {51, 64, 6}, {52, 52, 12}, {77, 77, 12}};
    // The two buildings overlap in pixels 65 to 77 both ways. Code 12 wins there because its
    // column, 5, is painted after column 4, although its row comes earlier.
    QTest::newRow("columns come before rows")
        << std::vector<Cell>{{5, 4, 12}, {4, 5, 13}}
        << std::vector<Probe>{{65, 65, 12}, {64, 65, 13}, {65, 78, 13}};
    QTest::newRow("second building covers the right half of the first")
        << std::vector<Cell>{{10, 10, 12}, {11, 10, 13}}
        << std::vector<Probe>{
               {130, 130, 12}, {142, 155, 12}, {143, 130, 13}, {168, 155, 13}, {169, 140, 0}};
    QTest::newRow("a 26 x 26 building covers exactly its four cells")
        << std::vector<Cell>{{4, 4, 15}}
        << std::vector<Probe>{{52, 52, 15}, {77, 77, 15}, {78, 77, 0}, {77, 78, 0}};
    // The house is 13 x 14, so from (26, 26) it reaches down to row 39, which belongs to cell (2,
    // 3). Unused land paints nothing over it, so the extra row stays visible.
    QTest::newRow("the tall house spills one row into the cell below")
        << std::vector<Cell>{{2, 2, 8}}
        << std::vector<Probe>{{26, 38, 8}, {38, 39, 8}, {38, 40, 0}, {39, 30, 0}};
    // 39 * 13 = 507, which leaves pixels 507 and 508. The cells are listed right to left on
    // purpose: the order of the list has no bearing on the order of painting.
    QTest::newRow("column 39 shows its two leftmost pixels")
        << std::vector<Cell>{{39, 10, 1}, {38, 10, 1}}
        << std::vector<Probe>{{507, 130, 1}, {508, 142, 1}, {494, 130, 1}};
    QTest::newRow("row 33 shows its top four pixels")
        << std::vector<Cell>{{10, 33, 17}} << std::vector<Probe>{{130, 429, 17}, {155, 432, 17}};
    // In a buffer stored row after row, a pixel too far right would land at the start of the next
    // row. The probes at x = 0 would show it.
    QTest::newRow("a building at the corner is clipped, not wrapped")
        << std::vector<Cell>{{39, 33, 10}}
        << std::vector<Probe>{{507, 429, 10}, {508, 432, 10}, {0, 0, 0}, {0, 430, 0}};
    QTest::newRow("an all-unused map is all ground")
        << std::vector<Cell>{} << std::vector<Probe>{{0, 0, 0}, {254, 216, 0}, {508, 432, 0}};
    // The code serves as an index into the pictures, so the painter has to turn away values below
    // and above the range before looking one up.
    QTest::newRow("codes outside 1..17 draw nothing")
        << std::vector<Cell>{{1, 1, 18}, {2, 2, -1}, {3, 3, 32767}}
        << std::vector<Probe>{{13, 13, 0}, {26, 26, 0}, {39, 39, 0}};
}

void MapPainterTest::laterCellsCoverEarlierOnes()
{
    QFETCH(std::vector<Cell>, cells);
    QFETCH(std::vector<Probe>, probes);
    // Cells that a row does not list stay 0, unused land.
    CityMap map{};
    for (const Cell& cell : cells)
        map[std::size_t(cellIndex(cell.column, cell.row))] = TileCode(cell.code);
    const SolidPictures pictures;
    Surface surface;
    paintCityMap(map, pictures.views, surface.view());
    for (const Probe& probe : probes)
        QVERIFY2(surface.at(probe.x, probe.y) == probe.code,
                 qPrintable(QString("pixel (%1, %2) shows %3, expected %4")
                                .arg(probe.x)
                                .arg(probe.y)
                                .arg(surface.at(probe.x, probe.y))
                                .arg(probe.code)));
}

void MapPainterTest::everyPixelOfAFullMapIsExactlyOneCopy()
{
    // A real picture, not a solid block: the copy takes each pixel from its own place.
    std::vector<std::uint32_t> gradient(26 * 27);
    // Each pixel holds its own position: (7, 4) is 0xFF000704. A copy shifted by even one pixel
    // gives a different value.
    for (int y = 0; y < 27; ++y)
        for (int x = 0; x < 26; ++x)
            gradient[std::size_t(x + 26 * y)] = 0xFF000000u | std::uint32_t(x << 8 | y);
    TilePictures pictures{};
    pictures[12] = {gradient.data(), 26, 27, 26};
    CityMap map{};
    map.fill(12);
    Surface surface;
    // Pixel (20, 30) lies in cell (1, 2) and must show the picture's pixel (20 % 13, 30 % 13) =
    // (7, 4). This also holds in the clipped last column and row.
    paintCityMap(map, pictures, surface.view());
    // Every cell is covered by its own picture's top-left 13 x 13 corner, since the cells
    // to the right and below paint over the rest.
    for (int y = 0; y < 433; ++y)
        for (int x = 0; x < 509; ++x)
            QCOMPARE(surface.pixels[std::size_t(x + 509 * y)],
                     0xFF000000u | std::uint32_t((x % 13) << 8 | (y % 13)));
}

// The area is the box around the pictures of the changed cells, both the old picture and the new
// one, cut to the surface.
void MapPainterTest::changedAreaHoldsThePicturesOfTheCellsThatChanged_data()
{
    QTest::addColumn<std::vector<Cell>>("before");
    QTest::addColumn<std::vector<Cell>>("after");
    QTest::addColumn<QRect>("expected"); // empty when nothing can differ

    QTest::newRow("nothing changed")
        << std::vector<Cell>{{3, 3, 1}} << std::vector<Cell>{{3, 3, 1}} << QRect(0, 0, 0, 0);
    QTest::newRow("a park built") << std::vector<Cell>{} << std::vector<Cell>{{7, 4, 1}}
                                  << QRect(91, 52, 13, 13);
    // The area follows the picture and not the cell: 7 * 13 = 91 and 4 * 13 = 52, but 14 rows high
    // because the house is taller than its cell.
    QTest::newRow("the tall house built")
        << std::vector<Cell>{} << std::vector<Cell>{{7, 4, 8}} << QRect(91, 52, 13, 14);
    QTest::newRow("a station built")
        << std::vector<Cell>{} << std::vector<Cell>{{3, 3, 10}} << QRect(39, 39, 26, 26);
    QTest::newRow("a station in the corner, clipped")
        << std::vector<Cell>{} << std::vector<Cell>{{39, 33, 10}} << QRect(507, 429, 2, 4);
    // The park covers just 13 x 13, but the ground that the station leaves bare has to be painted
    // as well, so the larger old picture decides.
    QTest::newRow("a station replaced by a park keeps the station's area")
        << std::vector<Cell>{{1, 1, 10}} << std::vector<Cell>{{1, 1, 1}} << QRect(13, 13, 26, 26);
    QTest::newRow("a park torn down")
        << std::vector<Cell>{{2, 2, 1}} << std::vector<Cell>{{2, 2, 0}} << QRect(26, 26, 13, 13);
    // The box reaches from the first park's corner to the far edge of cell (10, 5): 10 * 13 + 13 =
    // 143 across and 5 * 13 + 13 = 78 down, with the untouched cells between included.
    QTest::newRow("two cells changed: the box around both")
        << std::vector<Cell>{} << std::vector<Cell>{{0, 0, 1}, {10, 5, 6}} << QRect(0, 0, 143, 78);
    // The codes differ, but neither has a picture, so no pixel can change and the area is empty.
    QTest::newRow("codes that draw nothing changed")
        << std::vector<Cell>{{1, 1, 18}} << std::vector<Cell>{{1, 1, -1}} << QRect(0, 0, 0, 0);
}

void MapPainterTest::changedAreaHoldsThePicturesOfTheCellsThatChanged()
{
    QFETCH(std::vector<Cell>, before);
    QFETCH(std::vector<Cell>, after);
    QFETCH(QRect, expected);
    const auto mapOf = [](const std::vector<Cell>& cells) {
        CityMap map{};
        for (const Cell& cell : cells)
            map[std::size_t(cellIndex(cell.column, cell.row))] = TileCode(cell.code);
        return map;
    };
    const SolidPictures pictures;
    // The function is handed the surface's size and no surface: it works from the maps and the
    // sizes of the pictures without painting.
    const PixelRect area = changedArea(mapOf(before), mapOf(after), pictures.views, 509, 433);
    QCOMPARE(QRect(area.x, area.y, area.width, area.height), expected);
}

void MapPainterTest::nothingOutsideTheChangedAreaIsPaintedDifferently()
{
    // Random cities and a few random changes to each: every pixel that the two paintings
    // disagree on lies in the area.
    std::mt19937 draw(20050101u);
    const SolidPictures pictures;
    for (int round = 0; round < 200; ++round) {
        CityMap before{};
        // About a third of the cells get a random code from 0 to 17, which leaves both crowded and
        // open places.
        for (TileCode& cell : before)
            cell = TileCode(draw() % 3 == 0 ? draw() % kTileCodes : 0);
        CityMap after = before;
        // One to four cells are written. Two writes may hit the same cell, or repeat the code it
        // already had, so a round may also end with no change.
        const int changes = 1 + int(draw() % 4);
        for (int i = 0; i < changes; ++i)
            after[draw() % after.size()] = TileCode(draw() % kTileCodes);
        Surface first;
        Surface second;
        paintCityMap(before, pictures.views, first.view());
        paintCityMap(after, pictures.views, second.view());
        const PixelRect area = changedArea(before, after, pictures.views, 509, 433);
        for (int y = 0; y < 433; ++y) {
            for (int x = 0; x < 509; ++x) {
                // The right and bottom limits are exclusive, so an empty area contains no pixel
                // and then the two paintings must agree everywhere.
                const bool inside = x >= area.x && x < area.x + area.width && y >= area.y &&
                                    y < area.y + area.height;
                // The check goes one way: pixels inside the area may be alike, since it is a box
                // and may hold cells that did not change.
                if (!inside && first.at(x, y) != second.at(x, y))
                    QFAIL(qPrintable(QString("round %1: pixel (%2, %3) changed outside %4 %5 %6 %7")
                                         .arg(round)
                                         .arg(x)
                                         .arg(y)
                                         .arg(area.x)
                                         .arg(area.y)
                                         .arg(area.width)
                                         .arg(area.height)));
            }
        }
    }
}

void MapPainterTest::repaintingTheChangedCellsGivesTheWholePainting_data()
{
    QTest::addColumn<int>("firstColumn");
    QTest::addColumn<int>("firstRow");
    QTest::addColumn<int>("lowestCode");
    QTest::addColumn<int>("highestCode");
    QTest::addColumn<int>("cellsPerStep");

    // Codes from -1 to 18 take in the ones that draw nothing; a few columns and rows
    // crowd the buildings over each other.
    QTest::newRow("one purchase at a time, anywhere") << 0 << 0 << -1 << 18 << 1;
    // Columns 35 to 39 and rows 29 to 33 give 25 cells, so in 60 steps the same ones are built
    // over again and again, right where the pictures are cut off.
    QTest::newRow("one at a time in the corner, clipped") << 35 << 29 << -1 << 18 << 1;
    QTest::newRow("large buildings over each other") << 30 << 2 << 10 << 17 << 1;
    // Code 0 is in this range, so buildings also disappear and what lay beneath them has to come
    // back.
    QTest::newRow("parks and houses torn down and built") << 34 << 27 << 0 << 9 << 1;
    QTest::newRow("a few cells at once") << 32 << 26 << -1 << 18 << 5;
    QTest::newRow("a load: more cells than are repainted alone") << 0 << 0 << -1 << 18 << 300;
}

void MapPainterTest::repaintingTheChangedCellsGivesTheWholePainting()
{
    QFETCH(int, firstColumn);
    QFETCH(int, firstRow);
    QFETCH(int, lowestCode);
    QFETCH(int, highestCode);
    QFETCH(int, cellsPerStep);
    // Solid blocks would hide a piece copied from the wrong part of the right picture, which is a
    // likely slip when only part of a map is repainted.
    const PatternedPictures pictures;
    std::mt19937 draw(20050101u);
    // Both limits can be drawn. The fixed seed above makes a failing sequence and step come up
    // again with the same standard library.
    const auto pick = [&draw](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(draw);
    };
    for (int sequence = 0; sequence < 10; ++sequence) {
        // A fresh surface shows the ground, as the map surface does before the first paint.
        CityMap map{};
        // This surface is kept through all 60 steps and never painted whole again, so a mistake in
        // one step stays visible in those that follow.
        Surface repainted;
        paintCityMap(map, pictures.views, repainted.view());
        for (int step = 0; step < 60; ++step) {
            // Copied before the changes, because the repaint needs the old codes to know which
            // pictures have to go.
            const CityMap before = map;
            for (int i = 0; i < cellsPerStep; ++i)
                map[std::size_t(
                    cellIndex(pick(firstColumn, kMapColumns - 1), pick(firstRow, kMapRows - 1)))] =
                    TileCode(pick(lowestCode, highestCode));
            // The surface must hold the painting of the old map at this point; pixels away from
            // the changes are taken as they are.
            const PixelRect area =
                repaintChangedCells(before, map, pictures.views, repainted.view());
            Surface whole;
            paintCityMap(map, pictures.views, whole.view());
            const auto differs =
                std::mismatch(whole.pixels.begin(), whole.pixels.end(), repainted.pixels.begin());
            if (differs.first != whole.pixels.end()) {
                // The mismatch is a position in the row-by-row buffer: 1020 means x = 1020 % 509 =
                // 2 and y = 1020 / 509 = 2. The two pixels are printed in hexadecimal, which shows
                // the code, x and y byte by byte.
                const auto at = int(differs.first - whole.pixels.begin());
                QFAIL(qPrintable(QString("sequence %1, step %2: pixel (%3, %4) is %5, the whole "
                                         "painting's is %6")
                                     .arg(sequence)
                                     .arg(step)
                                     .arg(at % 509)
                                     .arg(at / 509)
                                     .arg(*differs.second, 8, 16)
                                     .arg(*differs.first, 8, 16)));
            }
            // The returned area must be the same box that changedArea gives for these maps, even
            // when many cells changed at once.
            const PixelRect expected = changedArea(before, map, pictures.views, 509, 433);
            // The rectangles are compared as text, so a failure prints all four numbers of both.
            QCOMPARE(
                QString("%1 %2 %3 %4").arg(area.x).arg(area.y).arg(area.width).arg(area.height),
                QString("%1 %2 %3 %4")
                    .arg(expected.x)
                    .arg(expected.y)
                    .arg(expected.width)
                    .arg(expected.height));
        }
    }
}

// The painter works on plain memory, so no window system is needed and the tests run without a GUI
// application.
QTEST_GUILESS_MAIN(MapPainterTest)
#include "test_map_painter.moc"
