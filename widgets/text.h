#pragma once

#include <QString>

#include <string_view>

namespace tessara {

// A text of the rules (UTF-8, as every text of theirs is) as the windows show it.
inline QString toQString(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace tessara
