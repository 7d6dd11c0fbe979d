/*
 * Tests Gk_ROString::matchPathPattern, a case-insensitive glob match in which stars cross "/" and
 * a pattern may match the whole text or a leading directory of it. A table fixes single rules.
 * ReferenceMatcher restates the rules recursively and is compared with the real matcher on 300000
 * random short inputs. A timing test checks that patterns with thousands of stars finish within
 * five seconds.
 */
#include <VELTBase/Gk_ROString.h>
#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <string>
#include <vector>

namespace {

// The text is the receiver of matchPathPattern and the pattern its argument.
bool Match(const std::string& pattern, const std::string& text) {
  return Gk_ROString(text.c_str()).matchPathPattern(Gk_ROString(pattern.c_str()));
}

TEST(PathPatternTest, Table) {
  struct Row {
    const char* pattern;
    const char* text;
    bool expected;
  };
  const std::vector<Row> rows = {
      // Stars cross "/"; letters compare case-insensitively.
      {"*.stp", "A.STP", true},
      {"*.stp", "dir/a.stp", true},
      {"*.STP", "a.stp", true},
      {"*.stp", "a.stpx", false},
      {"*", "", true},
      {"*", "a/b/c", true},
      {"a*b", "a/x/b", true},
      {"a*b*c", "aXbYc", true},
      {"a*b*c", "aXbY", false},
      {"*c", "abc/d", true},  // matches the leading part "abc"
      // "?" takes one character that is not "/" and not a leading full stop.
      {"?.c", "a.c", true},
      {"?.c", ".c", false},
      {"a?b", "a/b", false},
      {"dir/?x", "dir/.x", false},
      {"a?", "a", false},
      // Bracket expressions.
      {"[abc].c", "b.c", true},
      {"[!a-c].c", "b.c", false},
      {"[!a-c].c", "d.c", true},
      {"[^a-c].c", "d.c", true},
      {"[A-C]x", "bX", true},
      {"[a-]", "-", true},
      {"[\\]]", "]", true},
      {"[.]x", ".x", false},
      {"x[.]", "x.", true},
      {"[a]", "", false},
      // Malformed brackets match nothing.
      {"[a-c.c", "b.c", false},
      {"[a-c.c", "[a-c.c", false},
      {"[a/b]", "a", false},
      {"*[a/b]", "a", false},
      // Escapes.
      {"\\*", "*", true},
      {"\\*", "a", false},
      {"a\\?", "a?", true},
      {"a\\", "a\\", false},
      {"*\\.c", "x.c", true},
      // The "?"s of a run take characters where the run starts.
      {"*?", "", false},
      {"*?", "a", true},
      {"*?b", "/xb", false},
      {"x*?b", "xyb", true},
      {"*?*?", "ab", true},
      // After a star the match starts afresh: a full stop there is leading.
      {"*[.]c", "a.c", false},
      {"*?c", ".c", true},
      // Whole text or leading directory.
      {"data", "data", true},
      {"data", "data/x", true},
      {"data", "database", false},
      {"", "", true},
      {"", "/x", true},
      {"", "x", false},
      {"d*a", "data/x", true},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(Match(r.pattern, r.text), r.expected) << r.pattern << " on " << r.text;
  }
  // An empty Gk_ROString as the text fails on the pattern "a" but matches an empty pattern.
  EXPECT_FALSE(Gk_ROString().matchPathPattern(Gk_ROString("a")));
  EXPECT_TRUE(Gk_ROString().matchPathPattern(Gk_ROString()));
}

// A direct transcription of the matching rules, trying every star position recursively:
// exponential, but an oracle for short inputs.
class ReferenceMatcher {
 public:
  // Holds references, so both strings must outlive the matcher; Run starts both at position 0,
  // which is also the first fresh start.
  ReferenceMatcher(const std::string& text, const std::string& pattern) : t(text), p(pattern) {}
  bool Run() { return From(0, 0, 0); }

 private:
  static char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }
  int tn() const { return static_cast<int>(t.size()); }
  int pn() const { return static_cast<int>(p.size()); }

  // Matches the pattern from pi against the text from ti; fresh is the text position where the
  // current segment began after a star, which counts as a start for the leading-full-stop rule. A
  // finished pattern succeeds at the end of the text or before a "/", which gives the
  // leading-directory rule.
  bool From(int ti, int pi, int fresh) {
    for (;;) {
      if (pi == pn()) return ti == tn() || t[ti] == '/';
      // A character is at a start if it sits at the fresh position or follows "/"; there "?" and
      // brackets refuse a full stop.
      const bool start = ti == fresh || (ti > 0 && t[ti - 1] == '/');
      const char c = p[pi];
      if (c == '?') {
        if (ti >= tn() || t[ti] == '/' || (t[ti] == '.' && start)) return false;
        ++pi;
        ++ti;
      } else if (c == '[') {
        if (ti >= tn() || (t[ti] == '.' && start)) return false;
        // An optional ! or ^ negates the set, a backslash escapes the next character, and - forms
        // a range unless ] follows it; a missing ], a trailing backslash or a "/" in the set fails
        // the match.
        int j = pi + 1;
        bool negated = false;
        if (j < pn() && (p[j] == '!' || p[j] == '^')) {
          negated = true;
          ++j;
        }
        bool within = false;
        for (;;) {
          if (j >= pn()) return false;
          if (p[j] == ']') break;
          char lo = p[j];
          if (lo == '\\') {
            if (++j >= pn()) return false;
            lo = p[j];
          }
          ++j;
          char hi = lo;
          // In "[a-]" the - is followed by ], so it is a plain member and matches "-".
          if (j + 1 < pn() && p[j] == '-' && p[j + 1] != ']') {
            hi = p[++j];
            if (hi == '\\') {
              if (++j >= pn()) return false;
              hi = p[j];
            }
            ++j;
          }
          if (lo == '/' || hi == '/') return false;
          // The text character and both range ends are lowered before they are compared as
          // unsigned bytes, so [A-C] admits b.
          const unsigned char x = static_cast<unsigned char>(Lower(t[ti]));
          if (static_cast<unsigned char>(Lower(lo)) <= x &&
              x <= static_cast<unsigned char>(Lower(hi))) {
            within = true;
          }
        }
        // One test covers both cases: a plain set needs a hit and a negated set needs none.
        if (within == negated) return false;
        pi = j + 1;
        ++ti;
      } else if (c == '*') {
        // A run of stars and question marks is collapsed; each ? takes one non-slash character at
        // once, where the run starts, before the star's free span is tried.
        for (; pi < pn() && (p[pi] == '*' || p[pi] == '?'); ++pi) {
          if (p[pi] == '?') {
            if (ti >= tn() || t[ti] == '/') return false;
            ++ti;
          }
        }
        if (pi == pn()) return true;
        // A backslash ending the pattern right after the run cannot match; otherwise the anchor is
        // the next literal, with its escape removed.
        if (p[pi] == '\\' && pi + 1 >= pn()) return false;
        const char anchor = p[pi] == '\\' ? p[pi + 1] : p[pi];
        // Tries each later position whose character equals the anchor, or every position when a
        // bracket follows, and recurses with that position as the new fresh start; this search is
        // what makes the oracle exponential.
        for (int at = ti; at < tn(); ++at) {
          if ((p[pi] == '[' || Lower(t[at]) == Lower(anchor)) && From(at, pi, at)) return true;
        }
        return false;
      } else {
        char literal = c;
        if (c == '\\') {
          if (pi + 1 >= pn()) return false;
          literal = p[++pi];
        }
        if (ti >= tn() || Lower(t[ti]) != Lower(literal)) return false;
        ++pi;
        ++ti;
      }
    }
  }

  const std::string& t;
  const std::string& p;
};

TEST(PathPatternTest, AgreesWithTheRulesOnRandomInputs) {
  std::mt19937 rng(1234);
  // Small alphabets with mixed case, "/" and ".", with "*" listed twice in the pattern alphabet,
  // make the rules meet often within at most eight characters.
  const std::string textChars = "ab./A";
  const std::string patternChars = "ab./*?*[]!-\\A";
  for (int i = 0; i < 300000; ++i) {
    std::string text;
    std::string pattern;
    for (int n = static_cast<int>(rng() % 9); n > 0; --n)
      text += textChars[rng() % textChars.size()];
    for (int n = static_cast<int>(rng() % 9); n > 0; --n) {
      pattern += patternChars[rng() % patternChars.size()];
    }
    ASSERT_EQ(Match(pattern, text), ReferenceMatcher(text, pattern).Run())
        << "pattern \"" << pattern << "\" text \"" << text << '"';
  }
}

// Many stars and a text that almost matches: a backtracking matcher would take
// exponential time here.
TEST(PathPatternTest, ManyStarsFinishQuickly) {
  // 2000 repetitions of "*a" followed by "b" cannot match 5000 a's; without the final b the
  // pattern matches.
  std::string pattern;
  for (int i = 0; i < 2000; ++i) pattern += "*a";
  pattern += "b";
  const std::string text(5000, 'a');
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(Match(pattern, text));
  EXPECT_TRUE(Match(pattern.substr(0, pattern.size() - 1), text));
  // A long run of star and question-mark pairs ending in x cannot match either; all three checks
  // together must finish within five seconds.
  EXPECT_FALSE(Match("*?*?*?*?*?*?*?*?*?*?*?*?*?*?*?*?*?*?*?*?*?*?*?*?*?*?*x", text));
  const auto seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_LT(seconds, 5.0);
}

}  // namespace
