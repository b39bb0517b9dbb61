/*
 * Gives windows their icon, background colour and place on the screen, with the face colour read
 * from each widget's own palette.
 */
#include "widgets/window_look.h"

#include <QGuiApplication>
#include <QPalette>
#include <QPixmap>
#include <QScreen>
#include <QStyle>
#include <QWidget>

namespace tessara {

QIcon gameIcon() { return QIcon(QPixmap(QStringLiteral(":/icon/tessara"))); }

QColor faceColour(const QWidget* widget) { return widget->palette().color(QPalette::Button); }

void fillWith(QWidget* widget, const QColor& colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    // A child widget paints no background from its palette until this is set.
    widget->setAutoFillBackground(true);
}

void fillWithFaceColour(QWidget* widget) { fillWith(widget, faceColour(widget)); }

void centreOnScreen(QWidget* window)
{
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // Uses the window's present size, so size it first: 400 by 300 within 1920 by 1040 from (0, 0)
    // lands at (760, 370).
    window->setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, window->size(),
                                            screen->availableGeometry()));
}

} // namespace tessara
