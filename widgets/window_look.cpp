#include "widgets/window_look.h"

#include <QGuiApplication>
#include <QPalette>
#include <QPixmap>
#include <QScreen>
#include <QStyle>
#include <QWidget>

namespace tessara {

QIcon gameIcon() { return QIcon(QPixmap(QStringLiteral(":/icon/tessara"))); }

void fillWithFaceColour(QWidget* widget)
{
    QPalette face = widget->palette();
    face.setColor(QPalette::Window, face.color(QPalette::Button));
    widget->setPalette(face);
    widget->setAutoFillBackground(true);
}

void centreOnScreen(QWidget* window)
{
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    window->setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, window->size(),
                                            screen->availableGeometry()));
}

} // namespace tessara
