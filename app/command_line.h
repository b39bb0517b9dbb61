#pragma once

// The program's command line, read before any window or display is asked for. Plain C++.

#include "app/program_folder.h"

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tessara {

enum class CommandLineAction {
    Play,    // no argument: open the title window
    Help,    // --help alone: helpText on standard output, exit 0
    Version, // --version alone: versionText on standard output, exit 0
    Usage,   // anything else: usageLine on standard error, exit 2
};

// What the arguments after the program's name ask for. Only one of the two options, alone
// and spelled out, is understood; the toolkit's own options (-platform and the like) are
// not taken either: the game is set up through its environment.
CommandLineAction parseCommandLine(std::span<const char* const> arguments);

// Gives a text of the command line, marked TESSARA_TRANSLATABLE("CommandLine", ...), in the
// player's language, as UTF-8. An empty one leaves the texts in English.
using CommandLineTranslator = std::function<std::string(const char* text)>;

// The help: the usage, what the game is, the options, and where the saved game lives in
// this layout. Ends with a line end.
std::string helpText(InstallLayout layout, const CommandLineTranslator& translate = {});

// "tessara 1.0" and a line end, for the version given.
std::string versionText(std::string_view version);

// One line, ended by a line end.
std::string usageLine(const CommandLineTranslator& translate = {});

// Answers a command line that asks for anything but play: prints its text (help and
// version on standard output, the usage on standard error) and gives the program's exit
// status, 0, or 2 for a usage, or 1 when the text could not be written. Nothing for Play.
std::optional<int> answerCommandLine(std::span<const char* const> arguments, InstallLayout layout,
                                     std::string_view version,
                                     const CommandLineTranslator& translate = {});

// Qt ends a game with no display to open its window on by an abort; this says so first, in
// one line ended by a line end: when neither DISPLAY nor WAYLAND_DISPLAY names a display
// and QT_QPA_PLATFORM chooses no platform (one such as offscreen needs none). Each value
// as the environment holds it, null when unset; an empty one counts as unset. Nothing
// when there is a display to try.
std::optional<std::string> noDisplayMessage(const char* display, const char* waylandDisplay,
                                            const char* qpaPlatform,
                                            const CommandLineTranslator& translate = {});

} // namespace tessara
