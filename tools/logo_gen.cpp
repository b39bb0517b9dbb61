// Draws the title window's picture: a street at dusk running between tall buildings toward
// a lit skyline. The JPEG it writes is committed; run it by hand only when the picture
// should change:  tessara_logo_gen ui/logo/logo.jpg
//
// The scene is laid out in metres and projected through a pinhole camera standing on the
// street, so the facades, windows and road markings all share one vanishing point.

#include <QColor>
#include <QCoreApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPen>
#include <QPolygonF>
#include <QRadialGradient>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

namespace {

constexpr int kWidth = 220;
constexpr int kHeight = 165;
// Drawn this many times larger and scaled down, so windows far down the street blend
// into the facades instead of flickering as single pixels.
constexpr int kOversample = 4;

constexpr double kKerb = 8.0;      // half the road's width
constexpr double kFrontage = 12.5; // where the facades stand, from the street's middle
constexpr double kFar = 420.0;     // end of the street

class Camera {
public:
    QPointF project(double x, double y, double z) const
    {
        return {m_centreX + m_focal * x / z, m_horizon - m_focal * (y - m_eyeHeight) / z};
    }
    double scaleAt(double z) const { return m_focal / z; } // pixels per metre at depth z
    double horizon() const { return m_horizon; }

private:
    double m_focal = 150.0 * kOversample;
    double m_centreX = 112.0 * kOversample;
    double m_horizon = 102.0 * kOversample;
    double m_eyeHeight = 2.4;
};

struct Building {
    double side; // -1 on the left of the street, +1 on the right
    double nearZ;
    double farZ;
    double height;
    QColor facade;
};

// Both tones of a window: dark panes pick up the dusk sky, lit ones glow warm.
QColor windowColour(std::mt19937& random, double litShare)
{
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    if (unit(random) < litShare) {
        static constexpr std::array<QRgb, 4> lit = {0xffe9a0, 0xffd27a, 0xfff2c8, 0xffb860};
        return QColor::fromRgb(lit[std::uniform_int_distribution<std::size_t>(0, 3)(random)]);
    }
    return QColor(40 + static_cast<int>(unit(random) * 25), 45, 80);
}

class Scene {
public:
    explicit Scene(QPainter& painter)
        : m_painter(painter)
    {}

    void draw()
    {
        drawSky();
        drawSkyline();
        drawStreet();
        drawBuildings();
        drawLamps();
    }

private:
    QPolygonF quad(const std::array<std::array<double, 3>, 4>& corners) const
    {
        QPolygonF polygon;
        for (const auto& c : corners) {
            polygon << m_camera.project(c[0], c[1], c[2]);
        }
        return polygon;
    }

    void fill(const QPolygonF& polygon, const QColor& colour)
    {
        m_painter.setPen(Qt::NoPen);
        m_painter.setBrush(colour);
        m_painter.drawPolygon(polygon);
    }

    void drawSky()
    {
        const double horizon = m_camera.horizon();
        QLinearGradient sky(0, 0, 0, horizon);
        sky.setColorAt(0.0, QColor(18, 22, 64));
        sky.setColorAt(0.55, QColor(88, 60, 120));
        sky.setColorAt(0.85, QColor(214, 110, 96));
        sky.setColorAt(1.0, QColor(255, 176, 92));
        m_painter.fillRect(QRectF(0, 0, kWidth * kOversample, horizon + 1), sky);

        // The sun has just gone down at the end of the street.
        const QPointF sun = m_camera.project(0, 0, kFar);
        QRadialGradient glow(sun, 70.0 * kOversample);
        glow.setColorAt(0.0, QColor(255, 214, 140, 220));
        glow.setColorAt(1.0, QColor(255, 160, 90, 0));
        m_painter.fillRect(QRectF(0, 0, kWidth * kOversample, horizon + 1), glow);

        std::uniform_real_distribution<double> across(0.0, kWidth * kOversample);
        std::uniform_real_distribution<double> high(0.0, horizon * 0.45);
        m_painter.setPen(Qt::NoPen);
        m_painter.setBrush(QColor(230, 230, 255, 170));
        for (int i = 0; i < 30; ++i) {
            m_painter.drawEllipse(QPointF(across(m_random), high(m_random)), 1.6, 1.6);
        }
    }

    void drawSkyline()
    {
        std::uniform_real_distribution<double> width(8.0, 22.0);
        std::uniform_real_distribution<double> height(25.0, 140.0);
        std::uniform_real_distribution<double> unit(0.0, 1.0);
        const double z = kFar;
        for (double x = -260.0; x < 260.0;) {
            const double w = width(m_random);
            const double h = height(m_random) * (1.0 - std::min(std::abs(x) / 400.0, 0.6));
            fill(quad({{{x, 0, z}, {x + w, 0, z}, {x + w, h, z}, {x, h, z}}}), QColor(52, 40, 78));
            m_painter.setBrush(QColor(255, 214, 140));
            for (double wy = 3.0; wy < h - 2.0; wy += 4.0) {
                for (double wx = x + 1.5; wx < x + w - 1.5; wx += 3.0) {
                    if (unit(m_random) < 0.3) {
                        const QPointF p = m_camera.project(wx, wy, z);
                        m_painter.drawRect(QRectF(p, QSizeF(2.0, 2.0)));
                    }
                }
            }
            x += w + 1.0;
        }
    }

    void drawStreet()
    {
        const double nearZ = 0.6;
        const double bottom = kHeight * kOversample;
        // Ground under everything below the horizon, then the road and pavements on it.
        m_painter.fillRect(QRectF(0, m_camera.horizon(), kWidth * kOversample, bottom),
                           QColor(46, 42, 52));
        fill(quad({{{-kFrontage, 0, nearZ},
                    {kFrontage, 0, nearZ},
                    {kFrontage, 0, kFar},
                    {-kFrontage, 0, kFar}}}),
             QColor(112, 106, 112));

        QLinearGradient asphalt(0, bottom, 0, m_camera.horizon());
        asphalt.setColorAt(0.0, QColor(38, 38, 46));
        asphalt.setColorAt(1.0, QColor(120, 92, 92)); // the dusk light on the far road
        m_painter.setPen(Qt::NoPen);
        m_painter.setBrush(asphalt);
        m_painter.drawPolygon(
            quad({{{-kKerb, 0, nearZ}, {kKerb, 0, nearZ}, {kKerb, 0, kFar}, {-kKerb, 0, kFar}}}));

        for (double side : {-1.0, 1.0}) {
            const double x = side * kKerb;
            fill(quad({{{x, 0, nearZ},
                        {x + side * 0.3, 0, nearZ},
                        {x + side * 0.3, 0.15, kFar},
                        {x, 0.15, kFar}}}),
                 QColor(170, 160, 160));
        }
        for (double z = 1.5; z < 200.0; z += 9.0) {
            fill(quad({{{-0.12, 0, z}, {0.12, 0, z}, {0.12, 0, z + 4.0}, {-0.12, 0, z + 4.0}}}),
                 QColor(240, 220, 150));
        }

        // A few cars: tail lights going away on the right, headlights coming on the left.
        struct Car {
            double x;
            double z;
            bool oncoming;
        };
        for (const Car& car : {Car{2.2, 28.0, false}, Car{3.5, 70.0, false}, Car{-4.5, 45.0, true},
                               Car{-2.5, 120.0, true}, Car{2.5, 160.0, false}}) {
            fill(quad({{{car.x, 0.3, car.z},
                        {car.x + 1.8, 0.3, car.z},
                        {car.x + 1.8, 1.4, car.z},
                        {car.x, 1.4, car.z}}}),
                 QColor(24, 22, 30));
            const QColor light = car.oncoming ? QColor(255, 250, 220) : QColor(255, 40, 30);
            const double r = std::max(0.25 * m_camera.scaleAt(car.z), 1.2);
            for (double dx : {0.25, 1.55}) {
                const QPointF p = m_camera.project(car.x + dx, 0.8, car.z);
                QRadialGradient halo(p, r * 3.0);
                halo.setColorAt(0.0, light);
                halo.setColorAt(0.3, light);
                halo.setColorAt(1.0, QColor(light.red(), light.green(), light.blue(), 0));
                m_painter.setBrush(halo);
                m_painter.drawEllipse(p, r * 3.0, r * 3.0);
            }
        }
    }

    std::vector<Building> layOutBuildings()
    {
        static constexpr std::array<QRgb, 6> facades = {0x5a4e5e, 0x6b5549, 0x3f5566,
                                                        0x4c4a58, 0x745e52, 0x2f4a52};
        std::uniform_real_distribution<double> length(14.0, 34.0);
        std::uniform_real_distribution<double> height(22.0, 95.0);
        std::uniform_real_distribution<double> unit(0.0, 1.0);
        std::vector<Building> buildings;
        for (double side : {-1.0, 1.0}) {
            std::size_t tone = side < 0 ? 0 : 3;
            for (double z = 2.0; z < 260.0;) {
                const double len = length(m_random);
                buildings.push_back({side, z, z + len, height(m_random),
                                     QColor::fromRgb(facades[tone++ % facades.size()])});
                // Now and then a side street opens between two blocks.
                z += len + (unit(m_random) < 0.25 ? 8.0 : 0.0);
            }
        }
        std::sort(buildings.begin(), buildings.end(),
                  [](const Building& a, const Building& b) { return a.nearZ > b.nearZ; });
        return buildings;
    }

    void drawBuildings()
    {
        for (const Building& b : layOutBuildings()) {
            const double x = b.side * kFrontage;
            const double back = b.side * (kFrontage + 25.0);
            // The end wall facing the camera shows wherever the nearer block is lower.
            fill(quad({{{back, 0, b.nearZ},
                        {x, 0, b.nearZ},
                        {x, b.height, b.nearZ},
                        {back, b.height, b.nearZ}}}),
                 b.facade.darker(135));
            windowGrid(b, back, x, true);
            fill(quad({{{x, 0, b.nearZ},
                        {x, 0, b.farZ},
                        {x, b.height, b.farZ},
                        {x, b.height, b.nearZ}}}),
                 b.facade);
            windowGrid(b, b.nearZ, b.farZ, false);
            // A pale cornice catches the last light along the roof line.
            fill(quad({{{x, b.height - 0.6, b.nearZ},
                        {x, b.height - 0.6, b.farZ},
                        {x, b.height, b.farZ},
                        {x, b.height, b.nearZ}}}),
                 b.facade.lighter(150));
            // Shop fronts glow at street level.
            fill(quad({{{x, 0.4, b.nearZ + 1.0},
                        {x, 0.4, b.farZ - 1.0},
                        {x, 3.0, b.farZ - 1.0},
                        {x, 3.0, b.nearZ + 1.0}}}),
                 QColor(255, 200, 120, 150));
            for (double z = b.nearZ + 4.0; z < b.farZ - 1.5; z += 4.0) {
                fill(quad({{{x, 0.4, z}, {x, 0.4, z + 0.5}, {x, 3.0, z + 0.5}, {x, 3.0, z}}}),
                     b.facade.darker(160));
            }
        }
    }

    // Windows on one face of a block: across the street side from near to far, or across the
    // end wall from the back to the frontage.
    void windowGrid(const Building& b, double from, double to, bool endWall)
    {
        const double x = b.side * kFrontage;
        const double step = 3.2;
        const double lo = std::min(from, to);
        const double hi = std::max(from, to);
        for (double y = 4.5; y + 2.2 < b.height - 1.0; y += 3.5) {
            for (double u = lo + 1.0; u + 1.8 < hi - 0.6; u += step) {
                const QColor colour = windowColour(m_random, 0.42);
                if (endWall) {
                    fill(quad({{{u, y, b.nearZ},
                                {u + 1.8, y, b.nearZ},
                                {u + 1.8, y + 2.0, b.nearZ},
                                {u, y + 2.0, b.nearZ}}}),
                         colour);
                } else {
                    fill(
                        quad(
                            {{{x, y, u}, {x, y, u + 1.8}, {x, y + 2.0, u + 1.8}, {x, y + 2.0, u}}}),
                        colour);
                }
            }
        }
    }

    void drawLamps()
    {
        for (double side : {-1.0, 1.0}) {
            for (double z = 6.0; z < 160.0; z += 16.0) {
                const double x = side * (kKerb + 0.8);
                const double width = std::max(0.18 * m_camera.scaleAt(z), 1.0);
                m_painter.setPen(QPen(QColor(20, 20, 26), width));
                m_painter.drawLine(m_camera.project(x, 0, z), m_camera.project(x, 6.5, z));
                m_painter.drawLine(m_camera.project(x, 6.5, z),
                                   m_camera.project(x - side * 1.6, 6.5, z));
                const QPointF lamp = m_camera.project(x - side * 1.6, 6.3, z);
                const double r = std::max(1.4 * m_camera.scaleAt(z), 3.0);
                QRadialGradient glow(lamp, r);
                glow.setColorAt(0.0, QColor(255, 244, 200, 255));
                glow.setColorAt(0.25, QColor(255, 220, 150, 200));
                glow.setColorAt(1.0, QColor(255, 200, 120, 0));
                m_painter.setPen(Qt::NoPen);
                m_painter.setBrush(glow);
                m_painter.drawEllipse(lamp, r, r);
            }
        }
    }

    QPainter& m_painter;
    Camera m_camera;
    std::mt19937 m_random{20050101}; // fixed, so a rerun draws the same city
};

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv); // finds the JPEG writer plugin
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output.jpg>\n", argv[0]);
        return 2;
    }

    QImage large(kWidth * kOversample, kHeight * kOversample, QImage::Format_RGB32);
    {
        QPainter painter(&large);
        painter.setRenderHint(QPainter::Antialiasing);
        Scene(painter).draw();
    }
    const QImage logo =
        large.scaled(kWidth, kHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (!logo.save(QString::fromLocal8Bit(argv[1]), "JPEG", 90)) {
        std::fprintf(stderr, "could not write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
