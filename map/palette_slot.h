#pragma once

#include <QImage>
#include <QWidget>

namespace tessara {

// Sel(i): shows the picture of tile code i at its natural size. Chosen, it wears a sunken
// border around it: the slot keeps its top-left corner and grows by two border widths each
// way, its picture moving in by one, and lies above its neighbours, whose edges it then
// covers. A screen reader meets it as a choosable button named by its tile and price
// ("Park, $50"), checked while chosen, whose press action is a click.
class PaletteSlot : public QWidget {
    Q_OBJECT
public:
    PaletteSlot(int index, QWidget* parent);

    int index() const { return m_index; }
    void setPicture(const QImage& picture);
    void setBordered(bool bordered);
    bool isBordered() const { return m_bordered; }

    // What a screen reader says for the slot: the tile's name and price from the catalogue,
    // and what tells it from other tiles of the same name.
    QString spokenName() const;
    QString spokenDescription() const;

signals:
    void clicked(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void fitToPicture();

    int m_index;
    QImage m_picture;
    bool m_bordered = false;
};

} // namespace tessara
