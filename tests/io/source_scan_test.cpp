/*
 * Runs a scanner over string, file and duplicated-file streams and compares what each call returns
 * with expected strings and values. StreamMaker builds the stream for a case and Scan plays a
 * script of calls on a fresh scanner, one letter per call. The remaining tests cover whitespace
 * sets, the extraction operators, pattern matching, a scanner with no stream, a stream that cannot
 * push back, an abort request and a file that shrinks during the scan.
 */
#include <VELTBase/Gk_ErrMgr.h>
#include <VELTBase/Gk_Exception.h>
#include <VELTBase/Gk_Source.h>
#include <VELTBase/VELTAbortException.h>
#include <VELTBase/VELTFileInputStream.h>
#include <VELTBase/VELTStringInputStream.h>
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "file_test_support.h"

using namespace velt_test;

namespace {

// Copies by dataLen rather than reading up to a NUL, so a token such as "a\0b" keeps all three
// bytes.
std::string Str(const Gk_String& s) {
  return s.dataLen() > 0 ? std::string(static_cast<char*>(s), static_cast<std::size_t>(s.dataLen()))
                         : std::string();
}

// Passes the size explicitly so NUL bytes and bytes above 0x7F reach the stream unchanged.
Gk_String Bytes(const std::string& s) { return Gk_String(s.data(), static_cast<int>(s.size())); }

// The streams a scanner is run over: the same bytes from a string, from a file read at
// the descriptor's position, and from a duplicated file stream (positions of its own).
enum class Over { String, File, DuplicatedFile };

class StreamMaker {
public:
  // Each file gets a fresh name from count_, so a case never rewrites a file an earlier stream
  // still reads.
  std::unique_ptr<VELTInputStream> Make(const std::string& bytes, Over over) {
    if (over == Over::String) return std::make_unique<VELTStringInputStream>(Bytes(bytes));
    const std::string name = "in" + std::to_string(count_++) + ".txt";
    scratch_.file(name, bytes);
    auto file = std::make_unique<VELTFileInputStream>(scratch_.path(name));
    if (over == Over::File) return file;
    // The duplicate is returned alone, and `file` is destroyed at return, so the copy is scanned
    // after the stream it came from is gone.
    std::unique_ptr<VELTInputStream> copy(file->duplicate());
    return copy;
  }

private:
  ScratchDir scratch_;
  int count_ = 0;
};

const Over kAllStreams[] = {Over::String, Over::File, Over::DuplicatedFile};

// One scan: operations by letter, n next, l nextLine, s nextString, p peek, e isEmpty
// ("T"/"F"), w skipWhite (no output).
struct ScanCase {
  const char* name;
  std::string input;
  // Every byte of this C string becomes white; "" makes nothing white.
  const char* white;
  // Passed to the scanner's constructor; with it each separator ends a field, so adjacent
  // separators give empty fields.
  bool singleSeparator;
  const char* operations;
  // One entry per operation except 'w', which writes nothing.
  std::vector<std::string> expected;
};

// The scanner lives only for this call, and the caller keeps ownership of the stream.
std::vector<std::string> Scan(const ScanCase& c, VELTInputStream* in) {
  Gk_Source source(in, c.singleSeparator);
  source.setWhiteSpace(Gk_Source::WhiteSpace(c.white));
  std::vector<std::string> out;
  for (const char* op = c.operations; *op != '\0'; ++op) {
    switch (*op) {
      case 'n':
        out.push_back(Str(source.next()));
        break;
      case 'l':
        out.push_back(Str(source.nextLine()));
        break;
      case 's':
        out.push_back(Str(source.nextString()));
        break;
      case 'p':
        out.push_back(Str(source.peek()));
        break;
      case 'e':
        out.push_back(source.isEmpty() ? "T" : "F");
        break;
      case 'w':
        source.skipWhite();
        break;
      default:
        // Records the bad letter and goes on with the rest of the script.
        ADD_FAILURE() << "unknown operation " << *op;
    }
  }
  return out;
}

TEST(SourceScanTest, TokensLinesFieldsAndPeeks) {
  // The "longer than a piece" case uses this token, which a single peek and a single next must
  // each return whole.
  const std::string longToken(5000, 'z');
  // The length is needed because the literal would otherwise end at its NUL.
  const std::string nulToken("a\0b", 3);
  const ScanCase cases[] = {
      {"white around tokens", "  ab  cd", " ", false, "nnne", {"ab", "cd", "", "T"}},
      {"no white set: all one token", "ab cd\n", "", false, "nne", {"ab cd\n", "", "T"}},
      {"lines keep their break", "l1\nl2\n", "\r\n", false, "llll", {"l1", "\nl2", "\n", ""}},
      {"CR LF gives the CR alone", "a\r\nb", "\r\n", false, "llll", {"a", "\r", "\nb", ""}},
      {"line starting white", "\n\nx", "\n", false, "lll", {"\n", "\nx", ""}},
      {"skipWhite before a line", "  ab cd", " ", false, "wl", {"ab"}},
      {"single separator: empty fields", "a,,b,", ",", true, "sssss", {"a", "", "b", "", ""}},
      {"several separators, not single", "a,,b,", ",", false, "sss", {"a", "b", ""}},
      {"peek leaves the stream", "  x y", " ", false, "pnpnpn", {"x", "x", "y", "y", "", ""}},
      {"peek then the raw line", " x\ny", " \n", false, "pl", {"x", " x"}},
      {"only white", "   \n ", " \n", false, "epn", {"T", "", ""}},
      {"not yet empty", " a", " ", false, "ene", {"F", "a", "T"}},
      {"bytes above 0x7F", "\xff\xfe a\x80", " ", false, "nnn", {"\xff\xfe", "a\x80", ""}},
      {"high byte as separator", "a\xa0\x62", "\xa0", false, "nnn", {"a", "b", ""}},
      {"NUL inside a token", std::string("a\0b c", 5), " ", false, "nn", {nulToken, "c"}},
      {"longer than a piece",
       longToken + " k",
       " ",
       false,
       "pnnn",
       {longToken, longToken, "k", ""}},
      {"empty input", "", " ", false, "enlsp", {"T", "", "", "", ""}},
  };
  // One maker serves all three stream kinds, so its counter keeps file names unique across every
  // case.
  StreamMaker maker;
  for (Over over : kAllStreams) {
    for (const ScanCase& c : cases) {
      std::unique_ptr<VELTInputStream> in = maker.Make(c.input, over);
      ASSERT_NE(in, nullptr);
      EXPECT_EQ(Scan(c, in.get()), c.expected)
          << c.name << " over stream " << static_cast<int>(over);
    }
  }
}

TEST(SourceScanTest, WhiteSpaceSets) {
  const Gk_Source::WhiteSpace white(" \t");
  // The mask is the OR of the member bytes: 0x20 | 0x09 = 0x29.
  EXPECT_EQ(white.mask(), ' ' | '\t');
  struct Case {
    char c;
    bool space;
  } cases[] = {{' ', true},  {'\t', true},  {'a', false},
               {'!', false}, {'\0', false}, {'\xff', false}};
  for (const Case& c : cases) EXPECT_EQ(white.isSpace(c.c), c.space) << static_cast<int>(c.c);
  const Gk_Source::WhiteSpace none;
  const Gk_Source::WhiteSpace null(nullptr);
  // Every one of the 256 byte values is checked against both the default and the null-built set.
  for (int c = 0; c < 256; ++c) {
    EXPECT_FALSE(none.isSpace(static_cast<char>(c)));
    EXPECT_FALSE(null.isSpace(static_cast<char>(c)));
  }
  // A scanner without a stream still keeps a whitespace set.
  Gk_Source source(nullptr);
  EXPECT_EQ(source.getWhiteSpace().mask(), 0);  // nothing is white at first
  // setWhiteSpace returns the set it replaces, so a caller can restore it later.
  const Gk_Source::WhiteSpace previous = source.setWhiteSpace(white);
  EXPECT_EQ(previous.mask(), 0);
  EXPECT_EQ(source.setWhiteSpace(none).mask(), white.mask());
}

// Reads `count` values with operator>> into one variable that starts as `initial`, so an
// operator that leaves its destination alone repeats the value before it.
template <class T>
std::vector<T> ReadValues(const std::string& input, int count, T initial, bool single = false) {
  VELTStringInputStream in(Bytes(input));
  Gk_Source source(&in, single);
  // Comma separates fields in single-separator mode and space separates tokens otherwise.
  source.setWhiteSpace(Gk_Source::WhiteSpace(single ? "," : " "));
  std::vector<T> out;
  T value = initial;
  for (int i = 0; i < count; ++i) {
    source >> value;
    out.push_back(value);
  }
  return out;
}

TEST(SourceScanTest, NumberAndCharacterOperators) {
  // An empty token leaves int and char alone, and is parsed (to 0) for the others.
  EXPECT_EQ(ReadValues<int>("12 -7 0x1F 010 +5 abc 99999999999", 8, 42),
            (std::vector<int>{12, -7, 31, 8, 5, 0, INT_MAX, INT_MAX}));
  // The third read finds no token and writes 0, unlike int.
  EXPECT_EQ(ReadValues<long>("3 -4", 3, 42L), (std::vector<long>{3, -4, 0}));
  // "-1" reads as 4294967295, the overflow holds at that maximum, and the empty fifth token gives
  // 0.
  EXPECT_EQ(ReadValues<unsigned int>("7 4294967295 -1 99999999999", 5, 42u),
            (std::vector<unsigned int>{7u, 4294967295u, 4294967295u, 4294967295u, 0u}));
  // "x" and the empty sixth token both give 0.0.
  EXPECT_EQ(ReadValues<double>("1.5 -2e3 .25 1e-3 x", 6, 42.0),
            (std::vector<double>{1.5, -2000.0, 0.25, 0.001, 0.0, 0.0}));
  // 1e300 is beyond float range, so it reads as signed infinity, and the empty fourth token gives
  // 0.
  const std::vector<float> floats = ReadValues<float>("3.25 1e300 -1e300", 4, 42.0f);
  EXPECT_EQ(floats[0], 3.25f);
  EXPECT_TRUE(std::isinf(floats[1]) && floats[1] > 0);
  EXPECT_TRUE(std::isinf(floats[2]) && floats[2] < 0);
  EXPECT_EQ(floats[3], 0.0f);
  // A char takes the first byte of its token, so "xyz" gives 'x', and the empty third read leaves
  // 'q'.
  EXPECT_EQ(ReadValues<char>("xyz q", 3, '#'), (std::vector<char>{'x', 'q', 'q'}));
}

TEST(SourceScanTest, StringOperators) {
  // Holds every token written here, so the scan never writes past its 32 bytes.
  char buffer[32] = "unchanged";
  char* p = buffer;
  {
    VELTStringInputStream in(Gk_String("hello  world"));
    Gk_Source source(&in);
    source.setWhiteSpace(Gk_Source::WhiteSpace(" "));
    source >> p;
    EXPECT_STREQ(buffer, "hello");
    source >> p;
    EXPECT_STREQ(buffer, "world");
    source >> p;  // empty: nothing written
    EXPECT_STREQ(buffer, "world");
    char* none = nullptr;
    // A null destination must not throw, even when a token is waiting.
    EXPECT_NO_THROW(source >> none);
  }
  {
    VELTStringInputStream in(Gk_String("a,,b"));
    Gk_Source source(&in, true);
    source.setWhiteSpace(Gk_Source::WhiteSpace(","));
    Gk_String text("old");
    source >> text;
    EXPECT_EQ(Str(text), "a");
    source >> text;  // the empty field
    EXPECT_EQ(Str(text), "");
    // The empty field reports length 1, although Str finds no bytes to copy.
    EXPECT_EQ(text.length(), 1);
    source >> text;
    EXPECT_EQ(Str(text), "b");
  }
}

TEST(SourceScanTest, MatchPatternDropsTokensUntilAMatch) {
  VELTStringInputStream in(Gk_String("a.txt b.dat c.TXT dir/x.txt tail"));
  Gk_Source source(&in);
  source.setWhiteSpace(Gk_Source::WhiteSpace(" "));
  const Gk_ROString pattern("*.txt");
  // Tokens that do not match are dropped; "b.dat" is passed over on the way to the second match.
  EXPECT_EQ(Str(source.matchPattern(pattern)), "a.txt");
  // "c.TXT" matches "*.txt", so the match ignores case.
  EXPECT_EQ(Str(source.matchPattern(pattern)), "c.TXT");
  // "*" also spans the '/' in "dir/x.txt".
  EXPECT_EQ(Str(source.matchPattern(pattern)), "dir/x.txt");
  // "tail" does not match, so the call consumes it and returns empty, leaving the scanner empty.
  EXPECT_EQ(Str(source.matchPattern(pattern)), "");
  EXPECT_TRUE(source.isEmpty());
}

TEST(SourceScanTest, WithoutStreamEverythingIsEmpty) {
  // With no stream, every read call returns empty instead of failing.
  Gk_Source source(nullptr);
  source.setWhiteSpace(Gk_Source::WhiteSpace(" "));
  source.skipWhite();
  EXPECT_TRUE(source.isEmpty());
  EXPECT_EQ(Str(source.next()), "");
  EXPECT_EQ(Str(source.nextLine()), "");
  EXPECT_EQ(Str(source.nextString()), "");
  EXPECT_EQ(Str(source.peek()), "");
  EXPECT_EQ(Str(source.matchPattern(Gk_ROString("*"))), "");
  VELTStringInputStream in(Gk_String("late"));
  // install attaches a stream later; the next call reads from it.
  source.install(&in);
  EXPECT_EQ(source.getStream(), &in);
  EXPECT_EQ(Str(source.next()), "late");
}

// A stream without push-back cannot be scanned: the scanner's push-back fails loudly.
class NoPushBack : public VELTInputStream {
public:
  VELTInputStream* duplicate() override { return nullptr; }
  // Hands out "ab cd" one byte per call and returns -1 after five bytes or when n is below 1.
  int read(char* dst, int n) override {
    if (n < 1 || at_ >= 5) return -1;
    *dst = "ab cd"[at_++];
    return 1;
  }

private:
  int at_ = 0;
};

TEST(SourceScanTest, StreamWithoutPushBackRaises) {
  NoPushBack in;
  Gk_Source source(&in);
  source.setWhiteSpace(Gk_Source::WhiteSpace(" "));
  // The first next must raise Gk_IOException before returning any token.
  try {
    (void)source.next();
    ADD_FAILURE() << "no exception";
  } catch (const Gk_Exception& e) {
    EXPECT_STREQ(e.token(), "Gk_IOException");
  }
}

TEST(SourceScanTest, AbortSurfacesWhileScanningAString) {
  VELTStringInputStream in(Gk_String("a b c"));
  Gk_Source source(&in);
  source.setWhiteSpace(Gk_Source::WhiteSpace(" "));
  EXPECT_EQ(Str(source.next()), "a");
  // Once the abort flag is set, the next call to next throws.
  Gk_ErrMgr::setAbort();
  EXPECT_THROW((void)source.next(), VELTAbortException);
  // Throwing the abort also clears the flag, so later tests are not aborted.
  EXPECT_FALSE(Gk_ErrMgr::shouldAbort());
}

TEST(SourceScanTest, FileCutShortWhileScanningEnds) {
  ScratchDir scratch;
  std::string text;
  // 200 copies of "tok " give 800 bytes.
  for (int i = 0; i < 200; ++i) text += "tok ";
  const std::string native = scratch.file("cut.txt", text);
  VELTFileInputStream in(scratch.path("cut.txt"));
  Gk_Source source(&in);
  source.setWhiteSpace(Gk_Source::WhiteSpace(" "));
  EXPECT_EQ(Str(source.next()), "tok");
  // Only the first 10 bytes, "tok tok to", remain; the first token is already consumed, so "tok
  // to" is all that is left to read.
  fs::resize_file(native, 10);
  int tokens = 0;
  // The bound of 1000 ends the loop even if the scanner never reports empty.
  while (!source.isEmpty() && tokens < 1000) {
    EXPECT_EQ(Str(source.next()), tokens == 0 ? "tok" : "to");
    ++tokens;
  }
  // The loop reads "tok" and then "to", and the next call finds nothing.
  EXPECT_EQ(tokens, 2);
  EXPECT_EQ(Str(source.next()), "");
}

}  // namespace
