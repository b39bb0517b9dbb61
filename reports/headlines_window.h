#pragma once

#include "core/game_state.h"
#include "core/random_source.h"

#include <QWidget>

namespace tessara {

class PollBar;

// The June headlines, "Tessara - The Headlines". Constructing it is the opening step: the
// citizen poll (one draw from random) fills the bars Y and N, then H1, H2 and H3 follow.
// It changes nothing in the game. "Continue Game" and the close box both just close it.
// Modeless; it deletes itself when closed. Whoever opens it keeps it to one instance.
class Form5 : public QWidget {
    Q_OBJECT
public:
    // state is only read, at construction; random is drawn from, never reseeded.
    // parent is the main window.
    Form5(const GameState& state, RandomSource& random, QWidget* parent);

    // The shares shown in Y and N, in single precision.
    float yesShare() const;
    float noShare() const;

private:
    PollBar* m_yes = nullptr;
    PollBar* m_no = nullptr;
};

} // namespace tessara
