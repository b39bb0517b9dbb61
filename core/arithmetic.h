#pragma once

#include <limits>

namespace tessara {

// Play never comes near the limits of the counters, but a hand-edited save can put a
// counter at its limit; there it stays rather than wrapping round to the other end.
template <typename T, typename U>
constexpr T addHeld(T value, U delta)
{
    T result{};
    if (__builtin_add_overflow(value, delta, &result))
        return delta > 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
    return result;
}

} // namespace tessara
