/*
 * Loads the first translation file that fits the player's languages into the caller's translator,
 * which the command-line lookup then reads.
 */
#include "ui/language.h"

#include <QLocale>
#include <QTranslator>

namespace tessara {

bool loadTranslation(QTranslator& translator, const QStringList& languages,
                     const std::filesystem::path& folder)
{
    const QString directory = QString::fromStdString(folder.string());
    for (const QString& language : languages) {
        const QLocale locale(language);
        // Ends the whole search: "en-US" before "de-DE" loads nothing, even where a German file
        // exists.
        if (locale.language() == QLocale::English)
            return false;
        // Tries the language as the player names it, then without its region: "pt_BR",
        // then "pt".
        QString name = language;
        name.replace(QLatin1Char('-'), QLatin1Char('_'));
        for (;;) {
            if (translator.load(QStringLiteral("tessara_") + name, directory))
                return true;
            const qsizetype cut = name.lastIndexOf(QLatin1Char('_'));
            // "zh-Hant-TW" tries zh_Hant_TW, zh_Hant and zh; then the cut is -1 and the next
            // language follows. A cut of 0 would leave an empty name.
            if (cut <= 0)
                break;
            name.truncate(cut);
        }
    }
    return false;
}

std::string commandLineText(const QTranslator& translator, const char* text)
{
    const QString translation = translator.translate("CommandLine", text);
    // The translator returns an empty string for a text it lacks.
    return translation.isEmpty() ? std::string(text) : translation.toStdString();
}

} // namespace tessara
