#pragma once

#include <string>

namespace tessara {

// Tells one of the sound's failures (a SoundReport) as a warning of the logging category
// tessara.sound, where the game's standard error shows it. Safe from any thread.
void logSoundProblem(const std::string& problem);

} // namespace tessara
