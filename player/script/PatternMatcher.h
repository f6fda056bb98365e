#pragma once

#include <cstddef>

// Matching of Lua 5.1 patterns, as the string library does it, with two
// bounds of our own: how deep matching may recurse, and how many steps one
// match may take; and a question, asked every few thousand steps, whether
// the run is to end. Lua's own matcher has none of these: one pattern could
// overflow a worker's stack or keep it busy past the end of the program.
//
// It never calls into Lua, so that a Lua error may leave past it by longjmp:
// it holds nothing that needs destroying, and reports by exceptions that
// its callers catch before they raise anything in Lua.
namespace pattern {

inline constexpr int MaxCaptures = 32;
inline constexpr int MaxDepth = 200;
inline constexpr long long MaxSteps = 1'000'000'000;

inline constexpr std::ptrdiff_t CapUnfinished = -1;
inline constexpr std::ptrdiff_t CapPosition = -2;

// A mistake in the pattern, with Lua's own words for it.
struct Malformed {
    const char *message;
};
// The match took more recursion or steps than allowed.
struct TooComplex {};
// The run was asked to end while matching.
struct Stopped {};

struct Capture {
    const char *init;
    std::ptrdiff_t len;
};

class Matcher {
public:
    using StopQuestion = bool (*)(const void *context);

    // The subject and the pattern; the pattern ends at its first NUL, as in Lua 5.1.
    Matcher(const char *subject, std::size_t subjectLength, const char *pattern,
            std::size_t patternLength, StopQuestion stopping, const void *context,
            long long maxSteps = MaxSteps);

    // Where a match of the pattern from `p` that starts at `s` ends, or null.
    const char *match(const char *s, const char *p);

    const char *subject() const { return m_src; }
    const char *subjectEnd() const { return m_srcEnd; }
    const char *patternEnd() const { return m_patEnd; }
    int level = 0;
    Capture capture[MaxCaptures];

private:
    const char *doMatch(const char *s, const char *p);
    const char *classEnd(const char *p) const;
    bool singleMatch(const char *s, const char *p, const char *ep) const;
    const char *matchBalance(const char *s, const char *p) const;
    const char *maxExpand(const char *s, const char *p, const char *ep);
    const char *minExpand(const char *s, const char *p, const char *ep);
    const char *startCapture(const char *s, const char *p, std::ptrdiff_t what);
    const char *endCapture(const char *s, const char *p);
    const char *matchCapture(const char *s, int l);
    int captureToClose() const;
    void step();

    const char *m_src;
    const char *m_srcEnd;
    const char *m_patEnd;
    StopQuestion m_stopping;
    const void *m_context;
    long long m_stepsLeft;
    int m_depth = 0;
};

// Lua's character classes (%a, %d, …) and bracket sets, for one byte.
bool matchClass(int c, int cl);
bool matchBracketClass(int c, const char *p, const char *ec);

} // namespace pattern
