#include "sound/sound_log.h"

#include <QLoggingCategory>

namespace tessara {

namespace {

// Why a sound is not heard as it should be, for whoever reads the game's standard error.
Q_LOGGING_CATEGORY(soundLog, "tessara.sound")

} // namespace

void logSoundProblem(const std::string& problem) { qCWarning(soundLog, "%s", problem.c_str()); }

} // namespace tessara
