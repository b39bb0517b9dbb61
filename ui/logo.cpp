/*
 * Loads the picture from the resources compiled into the program.
 */
#include "ui/logo.h"

namespace tessara {

QPixmap gameLogo() { return QPixmap(QStringLiteral(":/logo/logo")); }

} // namespace tessara
