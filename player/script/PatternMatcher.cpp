/*
 * Matches Lua 5.1 patterns against a subject byte range, bounded in recursion depth and in steps,
 * and able to be stopped from outside. match() counts nesting and hands over to doMatch(), which
 * walks the pattern. Captures, anchors, %b, %f and back-references are handled first; every other
 * item is one class with an optional quantifier, and the greedy and lazy ones backtrack through
 * match(). Every loop turn and every backtracking try calls step(), which spends the step budget
 * and now and then asks the stop callback. Captures live in the public level and capture fields,
 * and a failing branch undoes them; all errors leave as thrown Malformed, TooComplex or Stopped.
 */
#include "PatternMatcher.h"

#include <cctype>
#include <cstring>

namespace pattern {

namespace {

constexpr char Esc = '%';
// How often the run is asked whether it is to end.
constexpr long long StopCheckSteps = 4096;

// Widens through unsigned char, so bytes above 127 give 128..255 and not negative values; the
// <cctype> tests require this, and the range comparisons rely on it.
int uchar(char c) {
    return static_cast<unsigned char>(c);
}

} // namespace

// The lower-cased letter picks the test, and an upper-case letter negates it, so %D matches any
// non-digit; %z matches only byte 0. Any other character compares literally and skips the
// negation, so %. matches only '.'.
bool matchClass(int c, int cl) {
    bool res = false;
    switch (std::tolower(cl)) {
    case 'a':
        res = std::isalpha(c);
        break;
    case 'c':
        res = std::iscntrl(c);
        break;
    case 'd':
        res = std::isdigit(c);
        break;
    case 'l':
        res = std::islower(c);
        break;
    case 'p':
        res = std::ispunct(c);
        break;
    case 's':
        res = std::isspace(c);
        break;
    case 'u':
        res = std::isupper(c);
        break;
    case 'w':
        res = std::isalnum(c);
        break;
    case 'x':
        res = std::isxdigit(c);
        break;
    case 'z':
        res = c == 0;
        break;
    default:
        return cl == c;
    }
    return std::isupper(cl) ? !res : res;
}

// p is at '[' and ec at the closing ']'. A leading '^' flips sig, so a hit returns false and a
// miss true. Inside the set, %x is a class, a-b an inclusive byte range, and anything else a
// literal; a '-' just before ']' is literal because p + 2 < ec fails there.
bool matchBracketClass(int c, const char *p, const char *ec) {
    bool sig = true;
    if (*(p + 1) == '^') {
        sig = false;
        ++p;
    }
    while (++p < ec) {
        if (*p == Esc) {
            ++p;
            if (matchClass(c, uchar(*p)))
                return sig;
        } else if (*(p + 1) == '-' && p + 2 < ec) {
            p += 2;
            if (uchar(*(p - 2)) <= c && c <= uchar(*p))
                return sig;
        } else if (uchar(*p) == c) {
            return sig;
        }
    }
    return !sig;
}

// m_patEnd is the pattern's first NUL, or its full length when memchr finds none, so bytes after a
// NUL are never read.
Matcher::Matcher(const char *subject, std::size_t subjectLength, const char *pattern,
                 std::size_t patternLength, StopQuestion stopping, const void *context,
                 long long maxSteps)
    : m_src(subject), m_srcEnd(subject + subjectLength),
      m_patEnd(static_cast<const char *>(std::memchr(pattern, '\0', patternLength))),
      m_stopping(stopping), m_context(context), m_stepsLeft(maxSteps) {
    if (!m_patEnd)
        m_patEnd = pattern + patternLength;
}

// Going below zero throws TooComplex. The stop question runs only when a callback was given and
// the count left is a multiple of 4096: with 10000 steps it is asked at 8192, 4096 and 0 left, and
// the next step throws.
void Matcher::step() {
    if (--m_stepsLeft < 0)
        throw TooComplex{};
    if (m_stepsLeft % StopCheckSteps == 0 && m_stopping && m_stopping(m_context))
        throw Stopped{};
}

// The exception skips the decrement of each unwound call, so m_depth is zeroed before throwing.
const char *Matcher::match(const char *s, const char *p) {
    if (++m_depth > MaxDepth) {
        m_depth = 0;
        throw TooComplex{};
    }
    const char *result = doMatch(s, p);
    --m_depth;
    return result;
}

// Returns the position past one class: two bytes for %x, past the closing ']' for a set, and one
// byte otherwise. The do-while consumes a byte before it looks for ']', so in '[]a]' the first ']'
// is a member and the result lies past the second. An escaped %] is skipped.
const char *Matcher::classEnd(const char *p) const {
    const char c = *p++;
    if (c == Esc) {
        if (p >= m_patEnd)
            throw Malformed{"malformed pattern (ends with '%')"};
        return p + 1;
    }
    if (c == '[') {
        if (p < m_patEnd && *p == '^')
            ++p;
        do {
            if (p >= m_patEnd)
                throw Malformed{"malformed pattern (missing ']')"};
            if (*(p++) == Esc && p < m_patEnd)
                ++p;
        } while (p >= m_patEnd || *p != ']');
        return p + 1;
    }
    return p;
}

// Always false at the subject's end, which is where quantifier runs stop; '.' matches any byte,
// NUL included.
bool Matcher::singleMatch(const char *s, const char *p, const char *ep) const {
    if (s >= m_srcEnd)
        return false;
    const int c = uchar(*s);
    switch (*p) {
    case '.':
        return true;
    case Esc:
        return matchClass(c, uchar(*(p + 1)));
    case '[':
        return matchBracketClass(c, p, ep - 1);
    default:
        return uchar(*p) == c;
    }
}

// %bxy, with p at x. The closer is tested before the opener, so when both bytes are the same the
// next one closes. For %b() on "(a(b))c" the count goes 1, 2, 1, 0 and the result points at 'c'.
const char *Matcher::matchBalance(const char *s, const char *p) const {
    if (p >= m_patEnd || p + 1 >= m_patEnd)
        throw Malformed{"unbalanced pattern"};
    if (s >= m_srcEnd || *s != *p)
        return nullptr;
    const char b = *p;
    const char e = *(p + 1);
    int cont = 1;
    while (++s < m_srcEnd) {
        if (*s == e) {
            if (--cont == 0)
                return s + 1;
        } else if (*s == b) {
            ++cont;
        }
    }
    return nullptr;
}

// Counts the longest run of matching bytes, then tries the rest of the pattern (after the
// quantifier, at ep + 1) from that run length down to zero.
const char *Matcher::maxExpand(const char *s, const char *p, const char *ep) {
    std::ptrdiff_t i = 0;
    while (singleMatch(s + i, p, ep)) {
        step();
        ++i;
    }
    while (i >= 0) {
        step();
        if (const char *res = match(s + i, ep + 1))
            return res;
        --i;
    }
    return nullptr;
}

// Lazy '-': it tries the rest of the pattern with no more bytes first, then takes one more
// matching byte per turn.
const char *Matcher::minExpand(const char *s, const char *p, const char *ep) {
    for (;;) {
        step();
        if (const char *res = match(s, ep + 1))
            return res;
        if (!singleMatch(s, p, ep))
            return nullptr;
        ++s;
    }
}

// what is CapUnfinished for '(' or CapPosition for '()'. If the rest fails, level drops back, so a
// discarded branch leaves no capture behind.
const char *Matcher::startCapture(const char *s, const char *p, std::ptrdiff_t what) {
    if (level >= MaxCaptures)
        throw Malformed{"too many captures"};
    capture[level].init = s;
    capture[level].len = what;
    ++level;
    const char *res = match(s, p);
    if (!res)
        --level;
    return res;
}

// Finds the innermost capture still open; a ')' with none open throws.
int Matcher::captureToClose() const {
    for (int l = level - 1; l >= 0; --l) {
        if (capture[l].len == CapUnfinished)
            return l;
    }
    throw Malformed{"invalid pattern capture"};
}

// If the rest fails, the capture is reopened, so earlier backtracking points find it as it was.
const char *Matcher::endCapture(const char *s, const char *p) {
    const int l = captureToClose();
    capture[l].len = s - capture[l].init;
    const char *res = match(s, p);
    if (!res)
        capture[l].len = CapUnfinished;
    return res;
}

// l arrives as a digit character; %1 is capture 0, and %0 becomes -1, which throws.
const char *Matcher::matchCapture(const char *s, int l) {
    l -= '1';
    if (l < 0 || l >= level || capture[l].len == CapUnfinished)
        throw Malformed{"invalid capture index"};
    const std::ptrdiff_t len = capture[l].len;
    if (m_srcEnd - s >= len && std::memcmp(capture[l].init, s, std::size_t(len)) == 0)
        return s + len;
    return nullptr;
}

const char *Matcher::doMatch(const char *s, const char *p) {
    for (;;) {
        step();
        if (p >= m_patEnd)
            return s;
        switch (*p) {
        // '()' records a position; '(' opens a text capture.
        case '(':
            if (p + 1 < m_patEnd && *(p + 1) == ')')
                return startCapture(s, p + 2, CapPosition);
            return startCapture(s, p + 1, CapUnfinished);
        case ')':
            return endCapture(s, p + 1);
        // '$' anchors only as the pattern's last byte; anywhere else it falls through and matches
        // a literal '$'.
        case '$':
            if (p + 1 == m_patEnd)
                return s == m_srcEnd ? s : nullptr;
            break;
        case Esc:
            if (p + 1 < m_patEnd && *(p + 1) == 'b') {
                s = matchBalance(s, p + 2);
                if (!s)
                    return nullptr;
                // Skips '%', 'b' and both delimiter bytes.
                p += 4;
                continue;
            }
            if (p + 1 < m_patEnd && *(p + 1) == 'f') {
                p += 2;
                if (p >= m_patEnd || *p != '[')
                    throw Malformed{"missing '[' after '%f' in pattern"};
                const char *ep = classEnd(p);
                // The byte before s must be outside the set and the byte at s inside it; byte 0 is
                // used at either end, and nothing is consumed. With %f[%w] at index 2 of "a b", '
                // ' then 'b' pass.
                const int previous = s == m_src ? 0 : uchar(*(s - 1));
                const int current = s < m_srcEnd ? uchar(*s) : 0;
                if (matchBracketClass(previous, p, ep - 1) ||
                    !matchBracketClass(current, p, ep - 1))
                    return nullptr;
                p = ep;
                continue;
            }
            if (p + 1 < m_patEnd && std::isdigit(uchar(*(p + 1)))) {
                s = matchCapture(s, uchar(*(p + 1)));
                if (!s)
                    return nullptr;
                p += 2;
                continue;
            }
            // Other escapes are classes such as %d and are handled below.
            break;
        default:
            break;
        }
        const char *ep = classEnd(p);
        const bool m = singleMatch(s, p, ep);
        // At the pattern's end next is '\0', which takes the plain case.
        const char next = ep < m_patEnd ? *ep : '\0';
        switch (next) {
        // Tries with the byte taken first; on failure it carries on past the '?' in this same
        // loop.
        case '?': {
            if (m) {
                if (const char *res = match(s + 1, ep + 1))
                    return res;
            }
            p = ep + 1;
            continue;
        }
        case '*':
            return maxExpand(s, p, ep);
        case '+':
            return m ? maxExpand(s + 1, p, ep) : nullptr;
        case '-':
            return minExpand(s, p, ep);
        default:
            // With no quantifier, both sides advance without recursion.
            if (!m)
                return nullptr;
            ++s;
            p = ep;
        }
    }
}

} // namespace pattern
