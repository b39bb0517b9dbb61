#include "widgets/translated.h"

#include <QCoreApplication>

#include <string>

namespace tessara {

QString translated(const char* context, std::string_view text)
{
    // A view need not end where its text does; the lookup takes a terminated string.
    const std::string source(text);
    return QCoreApplication::translate(context, source.c_str());
}

} // namespace tessara
