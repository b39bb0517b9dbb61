#pragma once

#include <QColor>
#include <QWidget>

#include <optional>

namespace tessara {

// A filled or outlined rectangle, or a one-pixel line, drawn on the window itself.
class ShapeWidget : public QWidget {
    Q_OBJECT
public:
    // An empty fill leaves the inside transparent; the outline is one pixel wide on every
    // side, inside the geometry, at any scale of the screen.
    ShapeWidget(const QString& name, const QRect& geometry, std::optional<QColor> fill,
                QColor outline, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<QColor> m_fill;
    QColor m_outline;
};

} // namespace tessara
