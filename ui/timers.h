#pragma once

namespace tessara {

// The main window's timers, in milliseconds. The player has no setting for them; tests
// build the window with shorter ones. There is no timer for the labels: they refresh
// whenever the event loop goes idle.
struct TimerIntervals {
    int month = 3000;          // Timer1: the month step
    int funding = 1;           // M: the start-up funding step, once
    int trafficFirst = 1000;   // Sound: the first traffic sound after the window opens
    int trafficRepeat = 25000; // Sound: every traffic sound after that
    int status = 3000;         // SB: hides the status line this long after its last message
    int populationLoss = 1000; // PopDept: at most one population loss per countdown
};

inline constexpr TimerIntervals kGameTimers{};

} // namespace tessara
