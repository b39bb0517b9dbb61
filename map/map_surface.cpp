#include "map/map_surface.h"

#include "map/map_painter.h"

#include <QMouseEvent>
#include <QPainter>

namespace tessara {

MapSurface::MapSurface(QWidget* parent)
    : QWidget(parent)
    , m_picture(kWidth, kHeight, QImage::Format_RGB32)
{
    setObjectName(QStringLiteral("PB"));
    setFixedSize(kWidth, kHeight);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_picture.fill(QColor::fromRgb(kGroundColour));
}

void MapSurface::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    // Scaled screens get whole pixels, never a blur: the default transform is nearest-neighbour.
    painter.drawImage(event->rect(), m_picture, event->rect());
}

void MapSurface::mousePressEvent(QMouseEvent* event) { emit pressed(event->position()); }

void MapSurface::mouseMoveEvent(QMouseEvent* event) { emit moved(event->position()); }

} // namespace tessara
