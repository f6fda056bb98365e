#pragma once

namespace text {

// The longest text that formatting builds for a script. Scripts can feed a
// result back into a format (doubling it each time); a cut text is better
// than a worker that takes all memory.
inline constexpr int MaxBuiltTextLength = 1 << 20;

} // namespace text
