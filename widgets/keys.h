#pragma once

#include <QKeyEvent>

namespace tessara {

// True for a key pressed with no modifier but the ones allowed. The number pad's keys (its
// Enter, and the arrows on some keyboards) come with the keypad flag, which never counts.
inline bool isPlainKey(const QKeyEvent& event, Qt::KeyboardModifiers alsoAllowed = {})
{
    return (event.modifiers() & ~(alsoAllowed | Qt::KeypadModifier)) == Qt::NoModifier;
}

} // namespace tessara
