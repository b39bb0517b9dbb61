#pragma once

// Marks a text of the rules that the windows show in the player's language. The rules keep
// and compare the English text, which is also what a save holds; a window looks it up in
// the translations under the context given here. lupdate is told to read this marker as
// QT_TRANSLATE_NOOP (translations/CMakeLists.txt), so both arguments must be literals.
#define TESSARA_TRANSLATABLE(context, text) text
