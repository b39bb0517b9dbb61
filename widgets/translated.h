#pragma once

#include <QString>

#include <string_view>

namespace tessara {

// A text of the rules, marked TESSARA_TRANSLATABLE(context, text) where it is defined, in
// the language of the translations the application has installed; the text itself where
// there is none.
QString translated(const char* context, std::string_view text);

} // namespace tessara
