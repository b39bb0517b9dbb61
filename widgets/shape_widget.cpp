#include "widgets/shape_widget.h"

#include <QPainter>

namespace tessara {

ShapeWidget::ShapeWidget(const QString& name, const QRect& geometry, std::optional<QColor> fill,
                         QColor outline, QWidget* parent)
    : QWidget(parent)
    , m_fill(fill)
    , m_outline(outline)
{
    setObjectName(name);
    setGeometry(geometry);
    // Shapes are decoration: clicks go to the window beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // A filled shape covers all it holds, so the window beneath it is not painted again
    // each time a clear label over it changes.
    setAttribute(Qt::WA_OpaquePaintEvent, fill && fill->alpha() == 255);
}

void ShapeWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (m_fill)
        painter.fillRect(rect(), *m_fill);
    // Each edge is a filled row or column of whole pixels, as a line is: on a scaled
    // screen they grow alike, where a pen's outline would lie half outside the shape.
    const int w = width();
    const int h = height();
    painter.fillRect(0, 0, w, 1, m_outline);
    painter.fillRect(0, h - 1, w, 1, m_outline);
    painter.fillRect(0, 0, 1, h, m_outline);
    painter.fillRect(w - 1, 0, 1, h, m_outline);
}

} // namespace tessara
