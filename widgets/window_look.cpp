#include "widgets/window_look.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QStyle>
#include <QWidget>

namespace tessara {

QIcon gameIcon() { return QIcon(QPixmap(QStringLiteral(":/icon/tessara"))); }

void centreOnScreen(QWidget* window)
{
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    window->setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, window->size(),
                                            screen->availableGeometry()));
}

} // namespace tessara
