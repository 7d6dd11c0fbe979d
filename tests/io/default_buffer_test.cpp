// Text and binary model-file buffers: numbers, unset fields, strings with escapes, lines,
// booleans, points; both byte orders; values cut by the end of a file window; and the
// failures at the end of the data, of empty files and of values that do not fit.

#include <VELTBase/VELTDefaultBinaryBuffer.h>
#include <VELTBase/VELTDefaultTxtBuffer.h>
#include <VELTBase/VELTFile.h>
#include <VELTBase/VELTPoint3D.h>
#include <VELTBase/VELTString.h>
#include <VELTBase/VELTVector.h>

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "io/file_test_support.h"
#include "support/event_capture.h"
#include "support/numeric_locale.h"

namespace {

using velt_test::EventCapture;
using velt_test::ScratchDir;
using velt_test::U8;

// The values the tests expect a text read to leave for a "?" field, and after the failed reads in
// the tables below, so those rows compare against them rather than against zero.
constexpr int kUnsetInt = -32764;
constexpr double kUnsetDouble = -31415800000000.0;
// One file window, 4 MiB. The cut tests place values at multiples of it, and the GetWindowEnd
// assertion checks that the buffer's window really has this size.
constexpr std::size_t kWindow = 4 * 1024 * 1024;

// Views the string's characters as unsigned bytes; the pointer refers to s's own storage.
const unsigned char* Bytes(const std::string& s) { return reinterpret_cast<const unsigned char*>(s.data()); }

// Text buffer over a string's bytes; the length is narrowed to unsigned int.
VELTDefaultTxtBuffer Txt(const std::string& s) {
  return VELTDefaultTxtBuffer(Bytes(s), static_cast<unsigned int>(s.size()));
}

// Sets the byte order before any read. The int rows of ValueTable show what it does: {0,0,0,1}
// reads as 1 with order 0 and as 16777216 (1 << 24) with order 1.
VELTDefaultBinaryBuffer Bin(const std::vector<unsigned char>& bytes, VELTEndianMode order) {
  VELTDefaultBinaryBuffer buffer(bytes.data(), static_cast<unsigned int>(bytes.size()));
  buffer.SetEndianness(order);
  return buffer;
}

// True when any captured event's description contains text. This lets a test check for one message
// without matching the whole description.
bool Saw(const EventCapture& capture, const std::string& text) {
  for (const auto& event : capture.events) {
    if (event.description.find(text) != std::string::npos) return true;
  }
  return false;
}

// Binary mode, so bytes such as '\r' and '\0' come back exactly as written.
std::string ReadAll(const std::string& native) {
  std::ifstream in(native, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The character that the next ReadChar gives, '\0' when none.
char Next(VELTDefaultTxtBuffer& buffer) {
  // A failed read and a real NUL byte both give '\0'; the tables use it only for "nothing left".
  char c = '\0';
  // ReadChar skips blanks first ("  x" gives 'x' in CharactersBooleansAndNull), so this gives the
  // next non-blank character and consumes it.
  return buffer.ReadChar(c).IsSuccess() ? c : '\0';
}

// Puts all three coordinates in a vector, so one EXPECT_EQ compares them exactly.
std::vector<double> Coords(const VELTPoint3D& p) { return {p.X(), p.Y(), p.Z()}; }

// The tests pass this handle to the buffer constructors, with a flag that is true in the write
// tests and false in the read tests.
VELTFileHandle FileAt(const std::string& native) { return VELTFileHandle(new VELTFile(velt_test::T(native))); }

// ---------------------------------------------------------------- text numbers

enum class Kind { Int, Short, Double, WhiteInt };

// One row: the text, the kind of read, the value and the success it should give, and the character
// the following ReadChar should return.
struct NumberCase {
  const char* name;
  std::string text;
  Kind kind;
  double expected;
  bool success;
  char next;  // '\0': nothing left
};

// A function-local static, so NumberTable and the window-cut test run exactly the same rows.
const std::vector<NumberCase>& NumberCases() {
  // The rows set out these rules. Digits go on across a line break ("12\r\n34" gives 1234), but
  // not when a blank follows the break ("12\n 34" gives 12). An int read puts back an 'e' that has
  // no exponent digits ("3e/" leaves 'e'). An int read of "12.9" gives 12 and consumes the
  // fraction. An int that is too big saturates at 2147483647. A short out of range fails and
  // stores the unset value. WhiteInt does not skip leading blanks.
  static const std::vector<NumberCase> cases = {
      {"exponent", "  12.5e-3 x", Kind::Double, 0.0125, true, 'x'},
      {"across CRLF", "12\r\n34 x", Kind::Int, 1234, true, 'x'},
      {"across blank lines", "12\n\n\r\n34 x", Kind::Int, 1234, true, 'x'},
      {"break then blank", "12\n 34", Kind::Int, 12, true, '3'},
      {"break then letter", "12\r\nx", Kind::Int, 12, true, 'x'},
      {"exponent letter before a break", "3e\n/", Kind::Double, 3, true, '/'},
      {"stops at slash", "7/", Kind::Int, 7, true, '/'},
      {"exponent letter put back", "3e/", Kind::Int, 3, true, 'e'},
      {"tab ends", "-45\t9", Kind::Int, -45, true, '9'},
      {"int of a decimal", "12.9 ", Kind::Int, 12, true, '\0'},
      {"unset int", " ? 5", Kind::Int, kUnsetInt, true, '5'},
      {"unset short", "?", Kind::Short, kUnsetInt, true, '\0'},
      {"unset double", "\n?\n", Kind::Double, kUnsetDouble, true, '\0'},
      {"short", " -12 ", Kind::Short, -12, true, '\0'},
      {"short limits", "32767", Kind::Short, 32767, true, '\0'},
      {"short out of range", "70000", Kind::Short, kUnsetInt, false, '\0'},
      {"short below range", "-32769 ", Kind::Short, kUnsetInt, false, '\0'},
      {"double at end of data", "2.5", Kind::Double, 2.5, true, '\0'},
      {"big int saturates", "99999999999 ", Kind::Int, 2147483647, true, '\0'},
      {"empty data", "", Kind::Double, kUnsetDouble, false, '\0'},
      {"only blanks", " \r\n\t ", Kind::Int, kUnsetInt, false, '\0'},
      {"empty short", "", Kind::Short, kUnsetInt, false, '\0'},
      {"no digits", "x", Kind::Double, kUnsetDouble, false, 'x'},
      {"no skip", " 5", Kind::WhiteInt, kUnsetInt, false, '5'},
      {"no skip digit", "5 ", Kind::WhiteInt, 5, true, '\0'},
  };
  return cases;
}

// One read of the case's kind from the buffer's offset, checked with what follows it.
void ExpectNumberCase(VELTDefaultTxtBuffer& buffer, const NumberCase& c) {
  // Each branch reads into its own type and widens the result to double, so one check covers every
  // kind. Failing rows expect the unset value, which shows that the read overwrites the 0 here.
  VELTResult result;
  double got = 0;
  switch (c.kind) {
    case Kind::Int: {
      int v = 0;
      result = buffer.ReadInt(v);
      got = v;
      break;
    }
    case Kind::WhiteInt: {
      int v = 0;
      result = buffer.ReadIntOrWhiteSpace(v);
      got = v;
      break;
    }
    case Kind::Short: {
      short v = 0;
      result = buffer.ReadShort(v);
      got = v;
      break;
    }
    case Kind::Double: {
      double v = 0;
      result = buffer.ReadDouble(v);
      got = v;
      break;
    }
  }
  // Next consumes a character, so the buffer holds no further state worth checking after this
  // call.
  EXPECT_EQ(result.IsSuccess(), c.success);
  EXPECT_DOUBLE_EQ(got, c.expected);
  EXPECT_EQ(Next(buffer), c.next);
}

TEST(DefaultTxtBuffer, NumberTable) {
  for (const NumberCase& c : NumberCases()) {
    SCOPED_TRACE(c.name);
    // A fresh buffer for each row, so an offset left by one row cannot affect the next.
    VELTDefaultTxtBuffer buffer = Txt(c.text);
    ExpectNumberCase(buffer, c);
  }
}

// Numbers inside the window are read there; a number cut by the window's end is read
// byte by byte across the refill. Every case, with the cut at every position of its text,
// must read as it does inside one window.
TEST(DefaultTxtBuffer, NumberTableCutByTheWindowEnd) {
  ScratchDir scratch;
  // The text lies at 2 windows; a read at 0 and then at `textAt - window + cut` moves the
  // window to start there, so that it ends `cut` bytes into the text.
  const std::size_t textAt = 2 * kWindow;
  // index gives each case its own file name.
  int index = 0;
  for (const NumberCase& c : NumberCases()) {
    // An empty text has no byte at which the window could end, so it is skipped.
    if (c.text.empty()) continue;
    // The '#' padding is exactly two windows long, so the text starts on a window boundary.
    const std::string native =
        scratch.file("cut" + std::to_string(index++) + ".txt", std::string(textAt, '#') + c.text);
    // One buffer is kept for every cut of this case; each pass places the window again from
    // scratch.
    VELTDefaultTxtBuffer buffer(FileAt(native), false);
    // A cut equal to the text's size puts the window end at the end of the text, which is also the
    // end of the file.
    for (std::size_t cut = 1; cut <= c.text.size(); ++cut) {
      SCOPED_TRACE(std::string(c.name) + ", window ends " + std::to_string(cut) + " bytes in");
      char hash = 0;
      // The read at 0 moves the window away from the text, so the next explicit offset needs a
      // fresh window. For example, cut 3 starts that window at kWindow + 3, so it ends at textAt +
      // 3.
      ASSERT_TRUE(buffer.SetOffsetExplicit(0).IsSuccess());
      ASSERT_TRUE(buffer.ReadChar(hash).IsSuccess());
      ASSERT_TRUE(buffer.SetOffsetExplicit(textAt - kWindow + cut).IsSuccess());
      ASSERT_TRUE(buffer.ReadChar(hash).IsSuccess());
      // Checks the setup itself; if the window ended elsewhere, the case would not be cut where
      // intended.
      ASSERT_EQ(buffer.GetBufferManager()->GetWindowEnd(), textAt + cut);
      // The read under test starts at the text's first byte, with only `cut` bytes of the text
      // inside the window.
      ASSERT_TRUE(buffer.SetOffset(textAt).IsSuccess());
      ExpectNumberCase(buffer, c);
    }
  }
}

TEST(DefaultTxtBuffer, FieldsInSequenceAndPastTheEnd) {
  // Four fields: 1, "?", 3 and "?". A "?" is a successful read of the unset value.
  VELTDefaultTxtBuffer buffer = Txt("1 ? 3\n?\n");
  int a = 0, b = 0, c = 0, d = 0, e = 0;
  EXPECT_TRUE(buffer.ReadInt(a).IsSuccess());
  EXPECT_TRUE(buffer.ReadInt(b).IsSuccess());
  EXPECT_TRUE(buffer.ReadInt(c).IsSuccess());
  EXPECT_TRUE(buffer.ReadInt(d).IsSuccess());
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, kUnsetInt);
  EXPECT_EQ(c, 3);
  EXPECT_EQ(d, kUnsetInt);
  // The end of the data is not an unset field.
  EXPECT_TRUE(buffer.ReadInt(e).IsFailure());
  // The failed read still stores the unset value in e.
  EXPECT_EQ(e, kUnsetInt);
  double x = 0;
  EXPECT_TRUE(buffer.ReadDouble(x).IsFailure());
  // u starts at 9 to show that ReadULngInt, unlike ReadInt, leaves its output alone at the end of
  // the data.
  unsigned long u = 9;
  EXPECT_TRUE(buffer.ReadULngInt(u).IsFailure());
  EXPECT_EQ(u, 9u);
}

TEST(DefaultTxtBuffer, UnsignedInteger) {
  // 4000000000 is too big for a 32-bit int but fits unsigned long. The "?" succeeds and keeps the
  // previous value instead of storing a marker.
  VELTDefaultTxtBuffer buffer = Txt("4000000000 ? 7");
  unsigned long u = 0;
  EXPECT_TRUE(buffer.ReadULngInt(u).IsSuccess());
  EXPECT_EQ(u, 4000000000ul);
  EXPECT_TRUE(buffer.ReadULngInt(u).IsSuccess());
  EXPECT_EQ(u, 4000000000ul);  // "?" leaves it alone
  EXPECT_TRUE(buffer.ReadULngInt(u).IsSuccess());
  EXPECT_EQ(u, 7ul);
}

TEST(DefaultTxtBuffer, NumberLength) {
  struct Case {
    const char* name;
    std::string text;
    bool success;
    bool tooLong;
    bool invalid;
  };
  const std::string digits127(127, '1');
  // "127 then slash" fails just as 128 digits do, so a non-blank character after 127 digits counts
  // toward the limit. A line break followed by a blank ends the number, so the "\r\n 5" row is
  // accepted.
  const Case cases[] = {
      {"127 then space", digits127 + " 5", true, false, false},
      {"127 at end of data", digits127, true, false, false},
      {"127 then break then space", digits127 + "\r\n 5", true, false, false},
      {"128 digits", digits127 + "2 5", false, true, false},
      {"127 then slash", digits127 + "/", false, true, false},
      {"200 digits", std::string(200, '3') + " ", false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EventCapture capture;
    VELTDefaultTxtBuffer buffer = Txt(c.text);
    double value = 0;
    EXPECT_EQ(buffer.ReadDouble(value).IsSuccess(), c.success);
    EXPECT_EQ(Saw(capture, " Found number with digit length more than maximum possible length of 128."), c.tooLong);
    if (c.success) {
      // 127 ones read as about 1.111e126, within double precision.
      EXPECT_DOUBLE_EQ(value, 1.1111111111111111e126);
    }
    unsigned long offset = 0;
    EXPECT_TRUE(buffer.GetOffset(offset).IsSuccess());
    if (c.tooLong) {
      // The 127 characters that fit are consumed; the one that did not fit is read next.
      EXPECT_EQ(offset, 127u);  // the byte that did not fit is read next
    }
  }
  EventCapture capture;
  // ReadIntOrWhiteSpace does not skip the leading blank, so it finds no digits and reports an
  // invalid length instead of reading 5.
  VELTDefaultTxtBuffer buffer = Txt(" 5");
  int value = 0;
  EXPECT_TRUE(buffer.ReadIntOrWhiteSpace(value).IsFailure());
  EXPECT_TRUE(Saw(capture, " Found number with invalid digit length."));
}

TEST(DefaultTxtBuffer, NumbersIgnoreTheProcessLocale) {
  // Switches the process numeric locale to one whose decimal separator is a comma. The test is
  // skipped when that locale is not installed.
  velt_test::NumericLocaleGuard locale(velt_test::kCommaLocale);
  if (!locale.Active()) GTEST_SKIP() << "comma locale not installed";
  // Even under the comma locale, "1.5" reads as 1.5, and "2,5" stops at the comma, giving 2 and
  // leaving ',' next.
  VELTDefaultTxtBuffer buffer = Txt("1.5 2,5");
  double a = 0, b = 0;
  EXPECT_TRUE(buffer.ReadDouble(a).IsSuccess());
  EXPECT_DOUBLE_EQ(a, 1.5);
  EXPECT_TRUE(buffer.ReadDouble(b).IsSuccess());
  EXPECT_DOUBLE_EQ(b, 2.0);
  EXPECT_EQ(Next(buffer), ',');
}

// ---------------------------------------------------------------- text characters

TEST(DefaultTxtBuffer, CharactersBooleansAndNull) {
  struct Case {
    std::string text;
    bool success;
    bool value;
  };
  // Only 'T' or 'F' are accepted, after blanks or breaks. Each value starts opposite to the
  // expected one, so the failing rows show that a failed read writes false.
  const Case booleans[] = {{" T", true, true}, {"\nF", true, false}, {"X", false, false},
                           {"?", false, false}, {"", false, false}};
  for (const Case& c : booleans) {
    SCOPED_TRACE(c.text);
    VELTDefaultTxtBuffer buffer = Txt(c.text);
    bool value = !c.value;
    EXPECT_EQ(buffer.ReadBoolean(value).IsSuccess(), c.success);
    EXPECT_EQ(value, c.value);
  }
  VELTDefaultTxtBuffer chars = Txt("  x\ty");
  char c = 0;
  unsigned char u = 0;
  EXPECT_TRUE(chars.ReadChar(c).IsSuccess());
  EXPECT_EQ(c, 'x');
  EXPECT_TRUE(chars.ReadUChar(u).IsSuccess());
  EXPECT_EQ(u, 'y');
  // Once the data is used up, ReadChar fails and stores '?'.
  EXPECT_TRUE(chars.ReadChar(c).IsFailure());
  EXPECT_EQ(c, '?');

  VELTDefaultTxtBuffer nulls = Txt("  ? 5 6");
  // The first IsNull finds and consumes the "?", so the second call sees 5 and answers false. A
  // false answer does not consume the number, so ReadInt still gets it. At the end of the data the
  // answer is false.
  EXPECT_TRUE(nulls.IsNull());
  EXPECT_FALSE(nulls.IsNull());
  int value = 0;
  EXPECT_TRUE(nulls.ReadInt(value).IsSuccess());
  EXPECT_EQ(value, 5);
  EXPECT_FALSE(nulls.IsNull());
  EXPECT_TRUE(nulls.ReadInt(value).IsSuccess());
  EXPECT_EQ(value, 6);
  EXPECT_FALSE(nulls.IsNull());  // at the end
}

// ---------------------------------------------------------------- text strings and lines

TEST(DefaultTxtBuffer, FixedLengthStrings) {
  struct Case {
    const char* name;
    std::string text;
    int length;
    std::string expected;
    bool success;
  };
  // "\9" pads with spaces until the string is 9 characters long. "AB" plus 7 spaces makes 9, and
  // past 9 characters it adds nothing; the requested length also caps the padding. Line breaks are
  // not counted, "\\" gives one backslash, and any other escape is kept as both characters. A read
  // cut by the end of the data fails but keeps what it read.
  const Case cases[] = {
      {"nine-space escape", "AB\\9CDEFGHIJ", 12, "AB       CDE", true},
      {"escape past nine", "ABCDEFGHIJ\\9K", 11, "ABCDEFGHIJK", true},
      {"escape capped by length", "\\9", 4, "    ", true},
      {"backslash", "A\\\\B", 3, "A\\B", true},
      {"joined lines", "AB\\\r\nCD", 4, "ABCD", true},
      {"breaks not counted", "AB\r\n\nCD", 4, "ABCD", true},
      {"other escape kept", "A\\xB", 3, "A\\x", true},
      {"escape at end of data", "ABC\\", 5, "ABC", false},
      {"short data", "AB", 5, "AB", false},
      {"zero length", "AB", 0, "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VELTDefaultTxtBuffer buffer = Txt(c.text);
    // Starting from "old" shows that each read, even a zero-length one, replaces the string.
    VELTString s("old");
    EXPECT_EQ(buffer.ReadString(s, c.length).IsSuccess(), c.success);
    EXPECT_EQ(U8(s), c.expected);
  }
}

TEST(DefaultTxtBuffer, RawAndAsciiStrings) {
  VELTDefaultTxtBuffer buffer = Txt("ab\ncd  efg\nhi");
  VELTString s;
  // ReadLngString takes exactly 5 raw characters, newline included, without skipping anything.
  EXPECT_TRUE(buffer.ReadLngString(s, 5).IsSuccess());
  EXPECT_EQ(U8(s), "ab\ncd");
  // Zeroed, with room for 7 characters and a terminator. The second read shows the call writes its
  // own terminator, because "h" written over "efg" compares as "h".
  char storage[8] = {};
  char* out = storage;
  // ReadAsciiString skips the blanks and stops at the newline, giving "efg".
  EXPECT_TRUE(buffer.ReadAsciiString(out, 7).IsSuccess());
  EXPECT_STREQ(storage, "efg");
  EXPECT_TRUE(buffer.ReadAsciiString(out, 1).IsSuccess());
  EXPECT_STREQ(storage, "h");
  // Only "i" is left: the 3-character read fails but keeps that character in s.
  EXPECT_TRUE(buffer.ReadLngString(s, 3).IsFailure());
  EXPECT_EQ(U8(s), "i");
}

TEST(DefaultTxtBuffer, Lines) {
  const std::string a81(81, 'a');
  struct Case {
    const char* name;
    std::string text;
    std::vector<std::string> lines;  // each ReadLine that succeeds, then one that fails
  };
  // ReadLine skips leading blanks and empty lines ("\n\n third" gives "third"), drops "\r\n", and
  // accepts a line of exactly 81 characters.
  const Case cases[] = {
      {"breaks", "  first line\r\nsecond\n\n third", {"first line", "second", "third"}},
      {"exactly 81", a81 + "\nnext", {a81, "next"}},
      {"81 at end", a81, {a81}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VELTDefaultTxtBuffer buffer = Txt(c.text);
    for (const std::string& line : c.lines) {
      VELTString s;
      EXPECT_TRUE(buffer.ReadLine(s).IsSuccess());
      EXPECT_EQ(U8(s), line);
    }
    EventCapture capture;
    VELTString s;
    // After the last line, ReadLine fails with the invalid-length message, as it does on empty
    // data.
    EXPECT_TRUE(buffer.ReadLine(s).IsFailure());
    EXPECT_TRUE(Saw(capture, "\n Found line with invalid length.\n"));
  }
}

TEST(DefaultTxtBuffer, LongLineIsReportedAndNothingIsLost) {
  const std::string a81(81, 'a');
  // The line runs past 81 characters. The first read fails but returns the first 81 and reports
  // it. The next read goes on from byte 81 without skipping blanks, unlike the start of a fresh
  // line.
  VELTDefaultTxtBuffer buffer = Txt(a81 + "  bc\nd");
  EventCapture capture;
  VELTString s;
  EXPECT_TRUE(buffer.ReadLine(s).IsFailure());
  EXPECT_EQ(U8(s), a81);
  EXPECT_TRUE(Saw(capture, "Found line longer than 81 characters."));
  EXPECT_TRUE(buffer.ReadLine(s).IsSuccess());
  EXPECT_EQ(U8(s), "  bc");  // the rest keeps its leading blanks
  EXPECT_TRUE(buffer.ReadLine(s).IsSuccess());
  EXPECT_EQ(U8(s), "d");
}

// ---------------------------------------------------------------- compound reads

TEST(DefaultTxtBuffer, PointsVectorsIntervals) {
  // A point takes three numbers, and a "?" token stands for a whole point. The vector reads 4, 5
  // and 6, with a blank before the break so 5 and 6 stay separate. Then come an interval given as
  // "?", the interval 7 8, and two numbers left over.
  VELTDefaultTxtBuffer buffer = Txt("1 2.5 -3e1 ? 4 5 \n6 ? 7 8 1 2");
  VELTPoint3D p(9, 9, 9);
  EXPECT_TRUE(buffer.ReadPoint(p).IsSuccess());
  EXPECT_EQ(Coords(p), std::vector<double>({1, 2.5, -30}));
  EXPECT_TRUE(buffer.ReadPoint(p).IsSuccess());  // "?": untouched
  EXPECT_EQ(Coords(p), std::vector<double>({1, 2.5, -30}));
  VELTVector v(0, 0, 1);
  EXPECT_TRUE(buffer.ReadVector(v).IsSuccess());
  EXPECT_EQ(v, VELTVector(4, 5, 6));
  double a = 0, b = 0;
  // One "?" covers the whole interval and consumes one token, so a keeps its 0.
  EXPECT_TRUE(buffer.ReadInterval(a, b).IsSuccess());
  EXPECT_EQ(a, 0);
  EXPECT_TRUE(buffer.ReadInterval(a, b).IsSuccess());
  EXPECT_EQ(a, 7);
  EXPECT_EQ(b, 8);
  // Two numbers left: the point fails and stays as it was.
  EXPECT_TRUE(buffer.ReadPoint(p).IsFailure());
  // The failed ReadPoint has changed none of the coordinates.
  EXPECT_EQ(Coords(p), std::vector<double>({1, 2.5, -30}));
}

// ---------------------------------------------------------------- windows and files

TEST(DefaultTxtBuffer, ValuesCutByTheWindowEnd) {
  ScratchDir scratch;
  // The first number starts 3 bytes before the end of the first 4 MiB window.
  const std::string text = std::string(kWindow - 3, ' ') + "12345.5 A\\9B\r\nCDEFGHIJ 42\nthe line\n";
  VELTDefaultTxtBuffer buffer(FileAt(scratch.file("cut.txt", text)), false);
  ASSERT_TRUE(buffer.IsValid().IsSuccess());
  double d = 0;
  EXPECT_TRUE(buffer.ReadDouble(d).IsSuccess());
  EXPECT_DOUBLE_EQ(d, 12345.5);
  VELTString s;
  // "A\\9B\r\nCDEFGHIJ" with length 12 gives 'A' and 8 spaces to reach 9 characters, then B, then
  // CD, the break being joined; E is left next.
  EXPECT_TRUE(buffer.ReadString(s, 12).IsSuccess());
  EXPECT_EQ(U8(s), "A        BCD");
  char c = 0;
  EXPECT_TRUE(buffer.ReadChar(c).IsSuccess());
  EXPECT_EQ(c, 'E');
  // Back into the first window and forward again.
  EXPECT_TRUE(buffer.SetOffsetExplicit(kWindow - 3).IsSuccess());
  EXPECT_TRUE(buffer.ReadDouble(d).IsSuccess());
  EXPECT_DOUBLE_EQ(d, 12345.5);
  // "42" lies past the first window, so this moves the window forward again.
  EXPECT_TRUE(buffer.SetOffsetExplicit(text.find("42")).IsSuccess());
  int i = 0;
  EXPECT_TRUE(buffer.ReadInt(i).IsSuccess());
  EXPECT_EQ(i, 42);
  // The break right after 42 does not give an empty line; ReadLine goes on to "the line".
  EXPECT_TRUE(buffer.ReadLine(s).IsSuccess());
  EXPECT_EQ(U8(s), "the line");
  // Only the final newline remains.
  EXPECT_TRUE(buffer.ReadInt(i).IsFailure());
}

TEST(DefaultBuffers, MissingAndEmptyFiles) {
  ScratchDir scratch;
  {
    EventCapture capture;
    // The missing file is reported while the buffer is being built; after that, IsValid and every
    // read fail.
    VELTDefaultTxtBuffer buffer(FileAt(scratch.native("missing.txt")), false);
    EXPECT_TRUE(Saw(capture, "could not open input file\n"));
    EXPECT_TRUE(buffer.IsValid().IsFailure());
    int i = 0;
    EXPECT_TRUE(buffer.ReadInt(i).IsFailure());
    VELTString s;
    EXPECT_TRUE(buffer.ReadLine(s).IsFailure());
  }
  const std::string empty = scratch.file("empty.txt", "");
  {
    VELTDefaultTxtBuffer buffer(FileAt(empty), false);
    int i = 0;
    double d = 0;
    EXPECT_TRUE(buffer.ReadInt(i).IsFailure());
    EXPECT_TRUE(buffer.ReadDouble(d).IsFailure());
    EventCapture capture;
    VELTString s;
    EXPECT_TRUE(buffer.ReadLine(s).IsFailure());
    // Empty data gives the same invalid-length message as the end of the data.
    EXPECT_TRUE(Saw(capture, "\n Found line with invalid length.\n"));
  }
  {
    // On an empty binary file a failed ReadInt leaves its output at 5, but a failed ReadBoolean
    // writes false.
    VELTDefaultBinaryBuffer buffer(FileAt(empty), false);
    int i = 5;
    bool b = true;
    EXPECT_TRUE(buffer.ReadInt(i).IsFailure());
    EXPECT_EQ(i, 5);
    EXPECT_TRUE(buffer.ReadBoolean(b).IsFailure());
    EXPECT_FALSE(b);
  }
  {
    EventCapture capture;
    // A null pointer with a nonzero length is reported as an invalid input buffer; reads, writes
    // and flushing all fail.
    VELTDefaultTxtBuffer buffer(nullptr, 4);
    EXPECT_TRUE(Saw(capture, "Input Buffer is Invalid\n"));
    EXPECT_TRUE(buffer.IsValid().IsFailure());
    int i = 0;
    EXPECT_TRUE(buffer.ReadInt(i).IsFailure());
    double d = 1.0;
    EXPECT_TRUE(buffer.WriteDouble(d).IsFailure());
    EXPECT_TRUE(buffer.FlushBuffer().IsFailure());
  }
}

TEST(DefaultTxtBuffer, WritesAndFlushes) {
  ScratchDir scratch;
  const std::string path = scratch.native("out.txt");
  {
    // The comma locale is active while writing, yet the expected file uses '.', so writes do not
    // follow the locale either.
    velt_test::NumericLocaleGuard locale(velt_test::kCommaLocale);
    VELTDefaultTxtBuffer buffer(FileAt(path), true);
    double a = 1.5, b = -2.0, c = 0.0125;
    // Each value is written with six digits after the point in exponent form, followed by a space,
    // as the expected file content shows.
    EXPECT_TRUE(buffer.Write3Doubles(a, b, c).IsSuccess());
    char text[] = "\n";
    char* p = text;
    EXPECT_TRUE(buffer.WriteAsciiString(p).IsSuccess());
    // Flushed inside the block, before the file is read back below.
    EXPECT_TRUE(buffer.FlushBuffer().IsSuccess());
  }
  {
    // No stream (the folder does not exist): the handler's failures come through.
    VELTDefaultTxtBuffer buffer(FileAt(scratch.native("no/such/dir/out.txt")), true);
    double a = 1.5;
    EXPECT_TRUE(buffer.WriteDouble(a).IsFailure());
    EXPECT_TRUE(buffer.FlushBuffer().IsFailure());
  }
  // The written text is parsed again by a text buffer to show that the form reads back.
  const std::string written = ReadAll(path);
  EXPECT_EQ(written, "1.500000e+00 -2.000000e+00 1.250000e-02 \n");
  VELTDefaultTxtBuffer reader = Txt(written);
  double x = 0, y = 0, z = 0;
  EXPECT_TRUE(reader.Read3Doubles(x, y, z).IsSuccess());
  EXPECT_DOUBLE_EQ(x, 1.5);
  EXPECT_DOUBLE_EQ(y, -2.0);
  EXPECT_DOUBLE_EQ(z, 0.0125);
}

TEST(DefaultTxtBuffer, FixedAnswersAndOffsets) {
  VELTDefaultTxtBuffer buffer = Txt("12 34");
  long l = 0;
  unsigned int ui = 0;
  unsigned long ul = 0;
  unsigned short w = 0;
  short s = 0;
  int i = 0;
  // The long, unsigned, wide-char and write calls fail on a text buffer built over a string.
  EXPECT_TRUE(buffer.ReadLong(l).IsFailure());
  EXPECT_TRUE(buffer.ReadUInt(ui).IsFailure());
  EXPECT_TRUE(buffer.ReadULong(ul).IsFailure());
  EXPECT_TRUE(buffer.ReadWideChar(w).IsFailure());
  EXPECT_TRUE(buffer.WriteShort(s).IsFailure());
  EXPECT_TRUE(buffer.WriteSingleByteAsInt(i).IsFailure());
  EXPECT_TRUE(buffer.ReadIntOrShort(2, i).IsSuccess());
  EXPECT_TRUE(buffer.ReadNodeIndex(i).IsSuccess());
  EXPECT_TRUE(buffer.IsTxtBuffer());
  EXPECT_TRUE(buffer.IsValid().IsSuccess());
  EXPECT_TRUE(buffer.SetOffset(3).IsSuccess());
  // Offset 5 equals the size of the data, so it counts as outside.
  EXPECT_TRUE(buffer.SetOffset(5).IsFailure());  // outside the data
  VELTDefaultTxtBuffer copy(buffer);
  // On a text buffer this reads "34" as a number, not as one byte.
  EXPECT_TRUE(copy.ReadSingleByteAsInt(i).IsSuccess());
  EXPECT_EQ(i, 34);
  // Reading through the copy did not move the original's offset.
  EXPECT_TRUE(buffer.ReadInt(i).IsSuccess());  // the original kept its offset
  EXPECT_EQ(i, 34);
  EXPECT_TRUE(buffer.SetOffset(0).IsSuccess());
  // A binary buffer built from the text buffer starts with byte order 0 and reads the same bytes
  // from offset 0.
  VELTDefaultBinaryBuffer binary(buffer);
  EXPECT_EQ(binary.GetEndianness(), 0);
  char c = 0;
  EXPECT_TRUE(binary.ReadChar(c).IsSuccess());
  EXPECT_EQ(c, '1');
}

// ---------------------------------------------------------------- binary

enum class BinKind { Int, Short, UShort, Long, UInt, ULngInt, ULngLng, Float, Double, NodeIndex, Byte };

// offsetAfter is the offset after the read. Failed multi-byte rows expect 0, since nothing is
// consumed. The empty single-byte row expects 1, and the cut node index expects 2.
struct BinaryCase {
  const char* name;
  std::vector<unsigned char> bytes;
  VELTEndianMode order;
  BinKind kind;
  double expected;
  bool success;
  unsigned long offsetAfter;
};

TEST(DefaultBinaryBuffer, ValueTable) {
  // On failure rows, 77 means the output is left as it was. "byte past end" expects -1 instead.
  const BinaryCase cases[] = {
      {"int big-endian", {0, 0, 0, 1}, 0, BinKind::Int, 1, true, 4},
      {"int little-endian", {0, 0, 0, 1}, 1, BinKind::Int, 16777216, true, 4},
      {"negative int", {0xFF, 0xFF, 0xFF, 0xFE}, 0, BinKind::Int, -2, true, 4},
      {"short", {0xFF, 0xFE}, 0, BinKind::Short, -2, true, 2},
      {"short little", {0xFE, 0xFF}, 7, BinKind::Short, -2, true, 2},
      {"ushort", {0xFF, 0xFE}, 0, BinKind::UShort, 65534, true, 2},
      {"long", {0x80, 0, 0, 0}, 0, BinKind::Long, -2147483648.0, true, 4},
      {"uint", {0x80, 0, 0, 0}, 0, BinKind::UInt, 2147483648.0, true, 4},
      {"ulngint", {0, 0, 0, 0x80}, 1, BinKind::ULngInt, 2147483648.0, true, 4},
      {"ulnglng", {0, 0, 0, 1, 0, 0, 0, 0}, 0, BinKind::ULngLng, 4294967296.0, true, 8},
      {"float", {0x3F, 0xC0, 0, 0}, 0, BinKind::Float, 1.5, true, 4},
      {"double big", {0x3F, 0xF8, 0, 0, 0, 0, 0, 0}, 0, BinKind::Double, 1.5, true, 8},
      {"double little", {0, 0, 0, 0, 0, 0, 0xF8, 0x3F}, 1, BinKind::Double, 1.5, true, 8},
      {"node index", {0, 5}, 0, BinKind::NodeIndex, 4, true, 2},
      {"two-short node index", {0xFF, 0xFD, 0, 2}, 0, BinKind::NodeIndex, 65536, true, 4},
      {"node index cut", {0xFF, 0xFD, 0}, 0, BinKind::NodeIndex, 77, false, 2},
      {"byte", {0xFF}, 0, BinKind::Byte, 255, true, 1},
      {"byte past end", {}, 0, BinKind::Byte, -1, false, 1},
      {"odd tail int", {1, 2, 3}, 0, BinKind::Int, 77, false, 0},
      {"odd tail short", {1}, 0, BinKind::Short, 77, false, 0},
      {"odd tail double", {1, 2, 3, 4, 5, 6, 7}, 1, BinKind::Double, 77, false, 0},
      {"empty double", {}, 0, BinKind::Double, 77, false, 0},
  };
  for (const BinaryCase& c : cases) {
    SCOPED_TRACE(c.name);
    VELTDefaultBinaryBuffer buffer = Bin(c.bytes, c.order);
    VELTResult result;
    double got = 0;
    switch (c.kind) {
      // Each output starts at 77 so that a read which leaves it alone can be told apart.
      case BinKind::Int: { int v = 77; result = buffer.ReadInt(v); got = v; break; }
      case BinKind::Short: { short v = 77; result = buffer.ReadShort(v); got = v; break; }
      case BinKind::UShort: { unsigned short v = 77; result = buffer.ReadUShort(v); got = v; break; }
      case BinKind::Long: { long v = 77; result = buffer.ReadLong(v); got = static_cast<double>(v); break; }
      case BinKind::UInt: { unsigned int v = 77; result = buffer.ReadUInt(v); got = v; break; }
      case BinKind::ULngInt: { unsigned long v = 77; result = buffer.ReadULngInt(v); got = static_cast<double>(v); break; }
      case BinKind::ULngLng: { unsigned long long v = 77; result = buffer.ReadULngLng(v); got = static_cast<double>(v); break; }
      case BinKind::Float: { float v = 77; result = buffer.ReadFloat(v); got = v; break; }
      case BinKind::Double: { double v = 77; result = buffer.ReadDouble(v); got = v; break; }
      case BinKind::NodeIndex: { int v = 77; result = buffer.ReadNodeIndex(v); got = v; break; }
      case BinKind::Byte: { int v = 77; result = buffer.ReadSingleByteAsInt(v); got = v; break; }
    }
    EXPECT_EQ(result.IsSuccess(), c.success);
    EXPECT_DOUBLE_EQ(got, c.expected);
    unsigned long offset = 0;
    EXPECT_TRUE(buffer.GetOffset(offset).IsSuccess());
    EXPECT_EQ(offset, c.offsetAfter);
  }
}

TEST(DefaultBinaryBuffer, BytesBooleansStrings) {
  // Layout: 0 and 2 as booleans, where 2 reads as true; then "ABC", 'x', a two-byte UTF-8
  // character, two 16-bit units ("h\0i\0"), and nothing after.
  const std::vector<unsigned char> bytes = {0, 2, 'A', 'B', 'C', 'x', 0xC3, 0xA9, 'h', 0, 'i', 0};
  VELTDefaultBinaryBuffer buffer = Bin(bytes, 0);
  bool b = true;
  EXPECT_TRUE(buffer.ReadBoolean(b).IsSuccess());
  EXPECT_FALSE(b);
  EXPECT_TRUE(buffer.ReadBoolean(b).IsSuccess());
  EXPECT_TRUE(b);
  VELTString s;
  // Unlike the text buffer, a zero-length ReadString fails here.
  EXPECT_TRUE(buffer.ReadString(s, 0).IsFailure());
  EXPECT_TRUE(buffer.ReadString(s, 3).IsSuccess());
  EXPECT_EQ(U8(s), "ABC");
  char c = 0;
  EXPECT_TRUE(buffer.ReadChar(c).IsSuccess());
  EXPECT_EQ(c, 'x');
  EXPECT_TRUE(buffer.ReadUTF8String(s, 2).IsSuccess());
  EXPECT_EQ(U8(s), "\xC3\xA9");
  // Two UTF-16 units in the host's order (a little-endian host reads "hi").
  EXPECT_TRUE(buffer.ReadWString(2, s).IsSuccess());
  EXPECT_EQ(s.length(), 2);
  // All 12 bytes are used up, so even one character fails.
  EXPECT_TRUE(buffer.ReadString(s, 1).IsFailure());
  // A length beyond the data fails without first allocating for it; the offset stays.
  unsigned long before = 0, after = 1;
  EXPECT_TRUE(buffer.GetOffset(before).IsSuccess());
  // Lengths of INT_MAX bytes and INT_MAX / 2 units, both far past the few bytes left.
  EXPECT_TRUE(buffer.ReadUTF8String(s, INT_MAX).IsFailure());
  EXPECT_TRUE(buffer.ReadWString(INT_MAX / 2, s).IsFailure());
  EXPECT_TRUE(buffer.GetOffset(after).IsSuccess());
  EXPECT_EQ(after, before);
  // The failed read is an answer of its own, not "true".
  b = true;
  EXPECT_TRUE(buffer.ReadBoolean(b).IsFailure());
  EXPECT_FALSE(b);
  // A failed ReadUChar leaves u as it was.
  unsigned char u = 'q';
  EXPECT_TRUE(buffer.ReadUChar(u).IsFailure());
  EXPECT_EQ(u, 'q');

  VELTDefaultBinaryBuffer ascii = Bin({'a', 'b', 'c'}, 0);
  // Filled with 'z' so that STREQ "ab" proves a terminator is written right after the 2 bytes
  // read.
  char storage[4] = {'z', 'z', 'z', 'z'};
  char* out = storage;
  EXPECT_TRUE(ascii.ReadAsciiString(out, 2).IsSuccess());
  EXPECT_STREQ(storage, "ab");
  // Only one byte is left, so a 2-byte read fails, and a zero length fails as well.
  EXPECT_TRUE(ascii.ReadAsciiString(out, 2).IsFailure());
  EXPECT_TRUE(ascii.ReadAsciiString(out, 0).IsFailure());
}

TEST(DefaultBinaryBuffer, PointsAndFixedAnswers) {
  std::vector<unsigned char> bytes;
  // Raw host-order bytes of three doubles, 24 in all, read back with order 1.
  for (double v : {1.0, -2.0, 0.5}) {
    unsigned char raw[8];
    std::memcpy(raw, &v, 8);
    bytes.insert(bytes.end(), raw, raw + 8);  // host order
  }
  VELTDefaultBinaryBuffer buffer = Bin(bytes, 1);
  VELTPoint3D p;
  EXPECT_TRUE(buffer.ReadPoint(p).IsSuccess());
  EXPECT_EQ(Coords(p), std::vector<double>({1, -2, 0.5}));
  VELTVector v(0, 0, 1);
  // All 24 bytes went into the point, so the vector finds no data and stays (0,0,1).
  EXPECT_TRUE(buffer.ReadVector(v).IsFailure());
  EXPECT_EQ(v, VELTVector(0, 0, 1));
  EXPECT_FALSE(buffer.IsNull());
  EXPECT_FALSE(buffer.IsTxtBuffer());
  // IsValid, ReadLine and ReadLngString answer NotImplemented on a binary buffer, and it does not
  // report being a text buffer.
  EXPECT_EQ(buffer.IsValid(), VELTResult::NotImplemented);
  VELTString s;
  EXPECT_EQ(buffer.ReadLine(s), VELTResult::NotImplemented);
  EXPECT_EQ(buffer.ReadLngString(s, 2), VELTResult::NotImplemented);
  double d = 3;
  EXPECT_TRUE(buffer.WriteDouble(d).IsSuccess());
  VELTDefaultBinaryBuffer copy(buffer);
  // The copy keeps the byte order set on the original.
  EXPECT_EQ(copy.GetEndianness(), 1);
}

TEST(DefaultBinaryBuffer, WriteAndReadBackInBothOrders) {
  ScratchDir scratch;
  for (VELTEndianMode order : {0, 1}) {
    SCOPED_TRACE(order);
    const std::string path = scratch.native("out" + std::to_string(order) + ".bin");
    {
      VELTDefaultBinaryBuffer buffer(FileAt(path), true);
      buffer.SetEndianness(order);
      short s = -2;
      float f = 1.5f;
      unsigned long u = 7;
      // Written as one byte, 0x1FF gives 0xFF: only the low byte is kept, as the check at offset
      // 12 shows.
      int byte = 0x1FF;
      // WriteAsciiString writes "hi" without a terminator: 2 bytes.
      char text[] = "hi";
      char* p = text;
      EXPECT_TRUE(buffer.WriteShort(s).IsSuccess());
      EXPECT_TRUE(buffer.WriteFloat(f).IsSuccess());
      EXPECT_TRUE(buffer.WriteULngInt(u).IsSuccess());
      EXPECT_TRUE(buffer.WriteAsciiString(p).IsSuccess());
      EXPECT_TRUE(buffer.WriteSingleByteAsInt(byte).IsSuccess());
      double d = -0.1;
      EXPECT_TRUE(buffer.WriteDouble(d).IsSuccess());
      EXPECT_TRUE(buffer.FlushBuffer().IsSuccess());
    }
    const std::string written = ReadAll(path);
    // 2 (short) + 4 (float) + 4 (unsigned long) + 2 ("hi") + 1 (byte) + 8 (double) = 21.
    ASSERT_EQ(written.size(), 21u);
    if (order == 0) {
      // In big-endian order, -2 is FF FE and 1.5f is 3F C0 00 00.
      EXPECT_EQ(written.substr(0, 6), std::string("\xFF\xFE\x3F\xC0\x00\x00", 6));
    }
    // "hi" sits at 10 and 11, after the 10 bytes of numbers, and the single byte at 12.
    EXPECT_EQ(written.substr(10, 3), "hi\xFF");
    VELTDefaultBinaryBuffer reader(FileAt(path), false);
    reader.SetEndianness(order);
    short s = 0;
    float f = 0;
    unsigned long u = 0;
    int byte = 0;
    EXPECT_TRUE(reader.ReadShort(s).IsSuccess());
    EXPECT_TRUE(reader.ReadFloat(f).IsSuccess());
    EXPECT_TRUE(reader.ReadULngInt(u).IsSuccess());
    EXPECT_EQ(s, -2);
    EXPECT_EQ(f, 1.5f);
    EXPECT_EQ(u, 7u);
    double d = 0;
    // Jumps over the string to the double at 13, then back to the byte at 12.
    EXPECT_TRUE(reader.SetOffsetExplicit(13).IsSuccess());
    EXPECT_TRUE(reader.ReadDouble(d).IsSuccess());
    EXPECT_EQ(d, -0.1);
    EXPECT_TRUE(reader.SetOffsetExplicit(12).IsSuccess());
    EXPECT_TRUE(reader.ReadSingleByteAsInt(byte).IsSuccess());
    EXPECT_EQ(byte, 255);
  }
}

TEST(DefaultBinaryBuffer, WritesWithoutAStreamFail) {
  ScratchDir scratch;
  // The folder does not exist, so no output stream opens; every write and the flush fail.
  VELTDefaultBinaryBuffer buffer(FileAt(scratch.native("no/such/dir/out.bin")), true);
  short s = 1;
  int byte = 1;
  char text[] = "x";
  char* p = text;
  EXPECT_TRUE(buffer.WriteShort(s).IsFailure());
  EXPECT_TRUE(buffer.WriteSingleByteAsInt(byte).IsFailure());
  EXPECT_TRUE(buffer.WriteAsciiString(p).IsFailure());
  EXPECT_TRUE(buffer.FlushBuffer().IsFailure());
}

TEST(DefaultBinaryBuffer, ValueCutByTheWindowEnd) {
  ScratchDir scratch;
  // Zero padding up to kWindow - 2, then an int of 1 that crosses the window end by 2 bytes, a
  // double of 1.5, and one lone byte.
  std::string bytes(kWindow - 2, '\0');
  bytes += std::string("\x00\x00\x00\x01\x3F\xF8\x00\x00\x00\x00\x00\x00\x07", 13);
  VELTDefaultBinaryBuffer buffer(FileAt(scratch.file("cut.bin", bytes)), false);
  EXPECT_TRUE(buffer.SetOffsetExplicit(kWindow - 2).IsSuccess());
  int i = 0;
  double d = 0;
  EXPECT_TRUE(buffer.ReadInt(i).IsSuccess());
  EXPECT_EQ(i, 1);
  EXPECT_TRUE(buffer.ReadDouble(d).IsSuccess());
  EXPECT_DOUBLE_EQ(d, 1.5);
  // After 4 + 8 bytes, only 0x07 is left; the failed int read leaves i at 1.
  EXPECT_TRUE(buffer.ReadInt(i).IsFailure());  // one byte left
  EXPECT_EQ(i, 1);
  EXPECT_TRUE(buffer.SetOffsetExplicit(kWindow - 3).IsSuccess());
  // From kWindow - 3 the int covers one padding zero and the first three zero bytes of the int,
  // giving 0.
  EXPECT_TRUE(buffer.ReadInt(i).IsSuccess());
  EXPECT_EQ(i, 0);
}

}  // namespace
