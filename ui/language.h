#pragma once

#include <QStringList>

#include <filesystem>
#include <string>

class QTranslator;

namespace tessara {

// Loads into translator the game's translation (tessara_<language>.qm in folder) for the
// first of the player's languages that has one, in their order of preference, as
// QLocale::uiLanguages gives them ("de-DE", "pt-BR"). English is the game's own language:
// a player who prefers it before any translated one gets no translation. Says whether one
// was loaded.
bool loadTranslation(QTranslator& translator, const QStringList& languages,
                     const std::filesystem::path& folder);

// A text of the command line (app/command_line.h) from translator, as UTF-8; the text
// itself where the translator has none.
std::string commandLineText(const QTranslator& translator, const char* text);

} // namespace tessara
