#pragma once

#include "core/game_state.h"
#include "core/year_end.h"

#include <QWidget>

#include <cstdint>

class QLabel;

namespace tessara {

// The year-end report, "Tessara - End of Year": shows the figures it is given, which the
// month step credited as it opened the report. "Continue Game" closes it and records the
// net income as lastYearIncome; the close box only closes. Modeless; it deletes itself
// when closed. Whoever opens it keeps it to one instance.
class Form4 : public QWidget {
    Q_OBJECT
public:
    // state must outlive the window; parent is the main window.
    Form4(const YearEndFigures& figures, GameState& state, QWidget* parent);

    // The net income shown and not yet recorded; 0 once recorded.
    std::int64_t netIncome() const { return m_netIncome; }

private:
    void continueGame();

    GameState& m_state;
    std::int64_t m_netIncome = 0;
};

} // namespace tessara
