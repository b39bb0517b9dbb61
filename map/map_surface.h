#pragma once

#include <QImage>
#include <QPointF>
#include <QWidget>

namespace tessara {

// PB: the map surface. It keeps the picture that GoDraw last painted and repaints from it,
// so nothing another window or the status line passed over is ever lost.
class MapSurface : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 509;
    static constexpr int kHeight = 433;

    explicit MapSurface(QWidget* parent);

    // The picture the surface shows, RGB32, 509 x 433; green until the first GoDraw.
    QImage& picture() { return m_picture; }

signals:
    // Positions in pixels of the surface; a drag may report points off it.
    void pressed(QPointF position);
    void moved(QPointF position);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QImage m_picture;
};

} // namespace tessara
