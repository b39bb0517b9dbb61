/*
 * Turns the program's arguments into one of four actions and answers every action but Play with a
 * text and an exit status. answerCommandLine drives this: it parses, builds the whole text as one
 * string, then writes it in a single place. The texts are English constants, looked up through the
 * translator only when a message is built, so the translator must be ready before the call.
 * noDisplayMessage stands apart: it returns its line and leaves the printing to the caller.
 */
#include "app/command_line.h"

#include "core/translatable.h"

#include <cstdio>

namespace tessara {

namespace {

// Each paragraph of the help is one text, so a translator breaks its lines where the
// language needs.
constexpr const char* kUsage =
    TESSARA_TRANSLATABLE("CommandLine", "Usage: tessara [--help | --version]");
constexpr const char* kAbout = TESSARA_TRANSLATABLE(
    "CommandLine", "A small city-building game: build parks, roads, houses, police and fire\n"
                   "stations and corporate towers, watch the months pass and collect the taxes\n"
                   "at every year end.");
constexpr const char* kHelpOption =
    TESSARA_TRANSLATABLE("CommandLine", "  --help     show this help and exit");
constexpr const char* kVersionOption =
    TESSARA_TRANSLATABLE("CommandLine", "  --version  show the version and exit");
constexpr const char* kFolderSave = TESSARA_TRANSLATABLE(
    "CommandLine", "The saved game is SaveData/save.dat beside the program where you may write\n"
                   "there, else $XDG_DATA_HOME/tessara/SaveData/save.dat");
constexpr const char* kSystemSave = TESSARA_TRANSLATABLE(
    "CommandLine", "The saved game is $XDG_DATA_HOME/tessara/SaveData/save.dat");
// Follows either of the two save texts above, so its bracketed sentence must read on from both.
constexpr const char* kDefaultSave = TESSARA_TRANSLATABLE(
    "CommandLine", "(~/.local/share/tessara/SaveData/save.dat when XDG_DATA_HOME is not set).");
constexpr const char* kNoDisplay = TESSARA_TRANSLATABLE(
    "CommandLine", "tessara: no display to open the game's window on (neither DISPLAY nor "
                   "WAYLAND_DISPLAY is set): start it in a desktop session, or set DISPLAY or "
                   "WAYLAND_DISPLAY to the display to use.");

// Calling an empty std::function throws, so it is tested first and the English text is returned
// unchanged.
std::string inLanguage(const CommandLineTranslator& translate, const char* text)
{
    return translate ? translate(text) : std::string(text);
}

} // namespace

CommandLineAction parseCommandLine(std::span<const char* const> arguments)
{
    if (arguments.empty())
        return CommandLineAction::Play;
    if (arguments.size() == 1) {
        // As a string_view, == compares the characters; on the bare pointers it would compare
        // addresses.
        const std::string_view argument = arguments[0];
        if (argument == "--help")
            return CommandLineAction::Help;
        if (argument == "--version")
            return CommandLineAction::Version;
    }
    // Two valid options together end here as well: "--help --version" has size 2 and skips the
    // block above.
    return CommandLineAction::Usage;
}

std::string helpText(InstallLayout layout, const CommandLineTranslator& translate)
{
    const auto say = [&](const char* text) { return inLanguage(translate, text); };
    // usageLine brings its own line end, so the description starts on the next line with no blank
    // line between.
    return usageLine(translate) + say(kAbout) + "\n\n" + say(kHelpOption) + '\n' +
           say(kVersionOption) + "\n\n" +
           say(layout == InstallLayout::Folder ? kFolderSave : kSystemSave) + '\n' +
           say(kDefaultSave) + '\n';
}

std::string versionText(std::string_view version)
{
    std::string text = "tessara ";
    text += version;
    text += '\n';
    return text;
}

std::string usageLine(const CommandLineTranslator& translate)
{
    return inLanguage(translate, kUsage) + '\n';
}

std::optional<int> answerCommandLine(std::span<const char* const> arguments, InstallLayout layout,
                                     std::string_view version,
                                     const CommandLineTranslator& translate)
{
    const CommandLineAction action = parseCommandLine(arguments);
    std::string text;
    switch (action) {
    case CommandLineAction::Play:
        // Nothing tells the caller to go on and start the game; a status of 0 is still a value and
        // ends the program.
        return std::nullopt;
    case CommandLineAction::Help:
        text = helpText(layout, translate);
        break;
    case CommandLineAction::Version:
        text = versionText(version);
        break;
    case CommandLineAction::Usage:
        text = usageLine(translate);
        break;
    }
    // Output may sit in a buffer after fputs succeeds, so the flush is needed to bring a failed
    // write to light.
    std::FILE* out = action == CommandLineAction::Usage ? stderr : stdout;
    // A help piped into a closed reader must not look like success.
    if (std::fputs(text.c_str(), out) < 0 || std::fflush(out) != 0)
        return 1;
    return action == CommandLineAction::Usage ? 2 : 0;
}

std::optional<std::string> noDisplayMessage(const char* display, const char* waylandDisplay,
                                            const char* qpaPlatform,
                                            const CommandLineTranslator& translate)
{
    const auto given = [](const char* value) { return value && *value; };
    // One value is enough: DISPLAY=":0" alone gives no message. Only its presence is tested, not
    // whether a display answers.
    if (given(display) || given(waylandDisplay) || given(qpaPlatform))
        return std::nullopt;
    return inLanguage(translate, kNoDisplay) + '\n';
}

} // namespace tessara
