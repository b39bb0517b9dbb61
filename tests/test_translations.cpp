// The game in each of its translations: every text fits its control in the game's font,
// nothing that is translated is left in English, the date names the language's month, a
// save is the same file in every language, and the player's languages are taken in their
// order of preference.

#include "core/year_end.h"
#include "map/tile_catalogue.h"
#include "reports/headlines_window.h"
#include "reports/year_end_window.h"
#include "tests/game_printing.h"
#include "tests/widget_doubles.h"
#include "ui/form2.h"
#include "ui/language.h"
#include "widgets/translated.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QTranslator>
#include <QXmlStreamReader>

#include <memory>
#include <vector>

using namespace tessara;
using tessara::test::GameFixture;

namespace {

const QString kBuiltTranslations = QStringLiteral(TESSARA_TRANSLATIONS_DIR);
const QString kTranslationSources = QStringLiteral(TESSARA_TRANSLATION_SOURCES);

// The application speaks the language while this lives; "en" is the game's own, no
// translation at all.
class Speaking {
public:
    explicit Speaking(const QString& language)
    {
        if (language == QStringLiteral("en"))
            return;
        m_translator = std::make_unique<QTranslator>();
        if (!m_translator->load(QStringLiteral("tessara_") + language, kBuiltTranslations))
            qFatal("no translation %s in %s", qPrintable(language), qPrintable(kBuiltTranslations));
        QCoreApplication::installTranslator(m_translator.get());
    }
    ~Speaking()
    {
        if (m_translator)
            QCoreApplication::removeTranslator(m_translator.get());
    }
    Speaking(const Speaking&) = delete;
    Speaking& operator=(const Speaking&) = delete;

private:
    std::unique_ptr<QTranslator> m_translator;
};

// The English texts of one context, as lupdate found them in the code; every translation
// source holds the same (the check translations_current holds them to the code).
QStringList sourcesOf(const QString& context)
{
    QFile file(kTranslationSources + QStringLiteral("/tessara_de.ts"));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(file.fileName()));
    QStringList sources;
    QXmlStreamReader xml(&file);
    QString current;
    while (xml.readNextStartElement() || !xml.atEnd()) {
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QStringLiteral("name"))
            current = xml.readElementText();
        else if (xml.name() == QStringLiteral("source") && current == context)
            sources << xml.readElementText();
    }
    return sources;
}

// Every window of the game, open at once in the current language: the main window with a
// year-end report and the headlines over it, and the title window.
struct AllWindows {
    AllWindows()
    {
        game.state.population = 123;
        game.state.serviceCount = 2;
        yearEnd = new Form4(yearEndFigures(game.state), game.state, &game.form);
        headlines = new Form5(game.state, random, &game.form);
    }
    AllWindows(const AllWindows&) = delete;
    AllWindows& operator=(const AllWindows&) = delete;

    std::vector<QWidget*> windows() { return {&title, &game.form, yearEnd, headlines}; }

    GameFixture game;
    tessara::test::ScriptedRandom random{0.5};
    Form2 title;
    Form4* yearEnd = nullptr;
    Form5* headlines = nullptr;
};

// What a player sees or hears in a window, each with where it is, in the order of the
// window's children: its title, every label's and button's text, and every accessible
// name and description in its tree.
struct ShownText {
    QString where;
    QString text;
};

void addSpoken(QAccessibleInterface* item, const QString& where, std::vector<ShownText>& texts)
{
    if (!item)
        return;
    texts.push_back({where + QStringLiteral(" name"), item->text(QAccessible::Name)});
    texts.push_back({where + QStringLiteral(" description"), item->text(QAccessible::Description)});
    for (int i = 0; i < item->childCount(); ++i) {
        QAccessibleInterface* child = item->child(i);
        // A widget by its name; anything else (a group, the map's cell) by its place.
        const auto* widget = child ? qobject_cast<const QWidget*>(child->object()) : nullptr;
        addSpoken(child,
                  where + QLatin1Char('/') + (widget ? widget->objectName() : QString::number(i)),
                  texts);
    }
}

std::vector<ShownText> shownTexts(QWidget* window)
{
    std::vector<ShownText> texts{
        {window->objectName() + QStringLiteral(" title"), window->windowTitle()}};
    for (const QLabel* label : window->findChildren<QLabel*>())
        texts.push_back(
            {window->objectName() + QLatin1Char(' ') + label->objectName(), label->text()});
    for (const QAbstractButton* button : window->findChildren<QAbstractButton*>())
        texts.push_back(
            {window->objectName() + QLatin1Char(' ') + button->objectName(), button->text()});
    addSpoken(QAccessible::queryAccessibleInterface(window), window->objectName(), texts);
    return texts;
}

// The room the control gives its text, and how it lays it out.
QRect textRoom(const QWidget* control)
{
    if (const auto* button = qobject_cast<const QPushButton*>(control)) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        return button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    }
    return control->contentsRect();
}

// Why the text does not fit the control in the control's own font, or nothing when it does.
std::optional<QString> misfit(const QWidget* control, const QString& text)
{
    const QSize needed = QFontMetrics(control->font()).size(Qt::TextSingleLine, text);
    const QSize room = textRoom(control).size();
    if (needed.width() <= room.width() && needed.height() <= room.height())
        return std::nullopt;
    return QStringLiteral("%1 %2 \"%3\" needs %4 x %5 px, has %6 x %7")
        .arg(control->window()->objectName(), control->objectName(), text)
        .arg(needed.width())
        .arg(needed.height())
        .arg(room.width())
        .arg(room.height());
}

// Texts the same in a language as in English, where its players write them so.
struct SameAsEnglish {
    const char* language;
    const char* text;
};

constexpr SameAsEnglish kSameAsEnglish[] = {
    {"de", "April"},   {"de", "August"},    {"de", "September"}, {"de", "November"},
    {"de", "Park"},    {"de", "Park, $50"}, {"es", "No"},        {"fr", "Date"},
    {"fr", "Palette"}, {"it", "No"},        {"pl", "Park"},      {"pl", "Park, $50"},
};

bool sameInLanguage(const QString& language, const QString& text)
{
    // The game's name, numbers and prices are the same everywhere.
    if (text.isEmpty() || text == QStringLiteral("Tessara") ||
        !text.contains(QRegularExpression(QStringLiteral("[A-Za-z]"))))
        return true;
    for (const SameAsEnglish& same : kSameAsEnglish)
        if (language == QLatin1String(same.language) && text == QLatin1String(same.text))
            return true;
    return false;
}

void addLanguageRows()
{
    QTest::addColumn<QString>("language");
    for (const char* language : {"de", "es", "fr", "it", "pl", "pt_BR"})
        QTest::newRow(language) << QString::fromLatin1(language);
}

} // namespace

class TestTranslations : public QObject {
    Q_OBJECT

private slots:
    void everyTextFitsItsControl_data();
    void everyTextFitsItsControl();
    void nothingTranslatedIsLeftInEnglish_data() { addLanguageRows(); }
    void nothingTranslatedIsLeftInEnglish();
    void theDateNamesTheLanguagesMonth_data();
    void theDateNamesTheLanguagesMonth();
    void aSaveIsTheSameFileInEveryLanguage();
    void thePlayersFirstTranslatedLanguageIsChosen_data();
    void thePlayersFirstTranslatedLanguageIsChosen();
};

void TestTranslations::everyTextFitsItsControl_data()
{
    addLanguageRows();
    // The game's own texts are what every translation is held to.
    QTest::newRow("en") << QStringLiteral("en");
}

void TestTranslations::everyTextFitsItsControl()
{
    QFETCH(QString, language);
    const Speaking speaking(language);
    AllWindows all;
    QStringList misfits;
    const auto check = [&](const QWidget* control, const QString& text) {
        if (const std::optional<QString> why = misfit(control, text))
            misfits << *why;
    };

    // Every text as the windows open.
    for (QWidget* window : all.windows()) {
        for (const QLabel* label : window->findChildren<QLabel*>())
            check(label, label->text());
        for (const QPushButton* button : window->findChildren<QPushButton*>())
            check(button, button->text());
    }
    // And every text a control comes to show in play: the date in each month, each tile's
    // name, each message of the status line and each headline.
    auto* date = all.game.child<QLabel>("DL");
    for (std::int32_t month = 1; month <= 12; ++month) {
        all.game.state.month = month;
        all.game.form.refreshLabels();
        check(date, date->text());
    }
    for (const TileInfo& tile : TileCatalogue)
        check(all.game.child<QLabel>("TT"), translated("TileCatalogue", tile.name));
    for (const QString& message : sourcesOf(QStringLiteral("StatusLine")))
        check(all.game.child<QLabel>("STATUSBAR"),
              QCoreApplication::translate("StatusLine", message.toUtf8().constData()));
    for (const QString& headline : sourcesOf(QStringLiteral("Headlines")))
        for (const char* label : {"H1", "H2", "H3"})
            check(all.headlines->findChild<QLabel*>(QString::fromLatin1(label)),
                  QCoreApplication::translate("Headlines", headline.toUtf8().constData()));

    if (!misfits.isEmpty())
        QFAIL(qPrintable(misfits.join(QLatin1Char('\n'))));
}

void TestTranslations::nothingTranslatedIsLeftInEnglish()
{
    QFETCH(QString, language);
    std::vector<std::vector<ShownText>> english;
    {
        AllWindows all;
        for (QWidget* window : all.windows())
            english.push_back(shownTexts(window));
    }
    const Speaking speaking(language);
    AllWindows all;
    QStringList left;
    const std::vector<QWidget*> windows = all.windows();
    for (std::size_t w = 0; w < windows.size(); ++w) {
        const std::vector<ShownText> shown = shownTexts(windows[w]);
        QCOMPARE(shown.size(), english[w].size());
        for (std::size_t i = 0; i < shown.size(); ++i) {
            QCOMPARE(shown[i].where, english[w][i].where);
            if (shown[i].text == english[w][i].text && !sameInLanguage(language, shown[i].text))
                left << QStringLiteral("%1: \"%2\"").arg(shown[i].where, shown[i].text);
        }
    }
    // The texts a control comes to show in play, as every window shows and speaks them.
    for (const char* context : {"Calendar", "TileCatalogue", "StatusLine", "Headlines"}) {
        for (const QString& source : sourcesOf(QString::fromLatin1(context))) {
            const QString text = QCoreApplication::translate(context, source.toUtf8().constData());
            if (text == source && !sameInLanguage(language, text))
                left << QStringLiteral("%1: \"%2\"").arg(QLatin1String(context), text);
        }
    }
    if (!left.isEmpty())
        QFAIL(qPrintable(QStringLiteral("left in English:\n") + left.join(QLatin1Char('\n'))));
}

void TestTranslations::theDateNamesTheLanguagesMonth_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("march");
    QTest::addColumn<QString>("december");

    QTest::newRow("en") << "en"
                        << "March, 2005"
                        << "December, 2005";
    QTest::newRow("de") << "de"
                        << "März 2005"
                        << "Dezember 2005";
    QTest::newRow("es") << "es"
                        << "Marzo de 2005"
                        << "Diciembre de 2005";
    QTest::newRow("fr") << "fr"
                        << "Mars 2005"
                        << "Décembre 2005";
    QTest::newRow("it") << "it"
                        << "Marzo 2005"
                        << "Dicembre 2005";
    QTest::newRow("pl") << "pl"
                        << "Marzec 2005"
                        << "Grudzień 2005";
    QTest::newRow("pt_BR") << "pt_BR"
                           << "Março de 2005"
                           << "Dezembro de 2005";
}

void TestTranslations::theDateNamesTheLanguagesMonth()
{
    QFETCH(QString, language);
    QFETCH(QString, march);
    QFETCH(QString, december);
    const Speaking speaking(language);
    GameFixture game;
    QVERIFY(tessara::test::startFundedGame(game));
    auto* date = game.child<QLabel>("DL");
    game.state.month = 3;
    game.form.refreshLabels();
    QCOMPARE(date->text(), march);
    // The state keeps the month's English name, which a save holds.
    QCOMPARE(game.state.monthName, std::string("March"));
    game.state.month = 12;
    game.form.refreshLabels();
    QCOMPARE(date->text(), december);
}

void TestTranslations::aSaveIsTheSameFileInEveryLanguage()
{
    // Saved by a German player in March.
    QByteArray german;
    SavedGame saved;
    {
        const Speaking speaking(QStringLiteral("de"));
        GameFixture game;
        QVERIFY(tessara::test::startFundedGame(game));
        game.state.cityMap[std::size_t(cellIndex(3, 4))] = 8;
        game.state.month = 3;
        game.state.population = 17;
        game.form.refreshLabels();
        game.form.Save();
        saved = game.state;
        QFile file(QString::fromStdString((game.program / "SaveData" / "save.dat").string()));
        QVERIFY2(file.open(QIODevice::ReadOnly), "the German game was not saved");
        german = file.readAll();
    }
    // The month's name is written in English, as in every language.
    QVERIFY(german.contains("\nMarch\r\n") || german.contains("\nMarch\n"));

    // Loaded by a French player, who sees it in French, and saved again unchanged.
    {
        const Speaking speaking(QStringLiteral("fr"));
        GameFixture game;
        QVERIFY(tessara::test::startFundedGame(game));
        QDir().mkpath(QString::fromStdString((game.program / "SaveData").string()));
        QFile file(QString::fromStdString((game.program / "SaveData" / "save.dat").string()));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(german);
        file.close();
        game.form.Load();
        QCOMPARE(static_cast<SavedGame&>(game.state), saved);
        game.form.refreshLabels();
        QCOMPARE(game.child<QLabel>("DL")->text(), QStringLiteral("Mars 2005"));
        QVERIFY(QFile::remove(file.fileName()));
        game.form.Save();
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), german);
    }
    // And the same game saved in English is the same file.
    {
        GameFixture game;
        QVERIFY(tessara::test::startFundedGame(game));
        static_cast<SavedGame&>(game.state) = saved;
        game.form.Save();
        QFile file(QString::fromStdString((game.program / "SaveData" / "save.dat").string()));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), german);
    }
}

void TestTranslations::thePlayersFirstTranslatedLanguageIsChosen_data()
{
    QTest::addColumn<QStringList>("languages"); // as QLocale::uiLanguages gives them
    QTest::addColumn<QString>("chosen");        // the translation's language; empty for none

    QTest::newRow("German") << QStringList{"de-DE", "de"} << "de_DE";
    QTest::newRow("Brazilian Portuguese") << QStringList{"pt-BR"} << "pt_BR";
    QTest::newRow("Polish") << QStringList{"pl-PL", "pl"} << "pl_PL";
    QTest::newRow("a region without its own: French of Canada")
        << QStringList{"fr-CA", "fr"} << "fr_FR";
    QTest::newRow("the first with a translation") << QStringList{"sv-SE", "sv", "it-IT"} << "it_IT";
    QTest::newRow("English before a translated one") << QStringList{"en-GB", "en", "es-ES"} << "";
    QTest::newRow("American English") << QStringList{"en-US"} << "";
    QTest::newRow("untranslated only") << QStringList{"sv-SE", "sv"} << "";
    QTest::newRow("the C locale") << QStringList{"C"} << "";
    QTest::newRow("none") << QStringList{} << "";
}

void TestTranslations::thePlayersFirstTranslatedLanguageIsChosen()
{
    QFETCH(QStringList, languages);
    QFETCH(QString, chosen);
    QTranslator translator;
    const bool loaded = loadTranslation(translator, languages, kBuiltTranslations.toStdString());
    QCOMPARE(loaded, !chosen.isEmpty());
    QCOMPARE(translator.language(), chosen);
}

QTEST_MAIN(TestTranslations)
#include "test_translations.moc"
