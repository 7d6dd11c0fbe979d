/*
 * Tests the stream formatter, its HTML form, the buffered output stream and the error reporters by
 * writing through them and comparing the gathered text. Most tests send values through a
 * VELTStreamFormatter into a VELTStringOutputStream held by Written, and read the text only after
 * the formatter has gone out of scope. Doubles are checked against a printf-based reference, both
 * on a fixed table and on random values. The reporter test reads the events that EventCapture
 * collected instead of a stream.
 */
#include <VELTBase/Gk_ROString.h>
#include <VELTBase/Gk_String.h>
#include <VELTBase/VELTBufferedOutputStream.h>
#include <VELTBase/VELTError.h>
#include <VELTBase/VELTStreamFormatter.h>
#include <VELTBase/VELTString.h>
#include <VELTBase/VELTStringOutputStream.h>
#include <VELTBase/VELTValue.h>
#include <VELTBase/VELTWarning.h>
#include <gtest/gtest.h>

#include "support/event_capture.h"
#include "support/numeric_locale.h"

#include <cinttypes>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

// Everything a formatter wrote, as a std::string.
class Written {
public:
  // Written owns the string stream and outlives every formatter given this pointer, so the text
  // can still be read once the formatter is gone.
  VELTOutputStream* stream() { return &m_out; }
  std::string text() {
    const char* bytes = m_out.contents();
    // contents() can be null when nothing was written, so that case is turned into an empty string
    // instead of being passed to the string constructor.
    return bytes != nullptr ? std::string(bytes) : std::string();
  }

private:
  VELTStringOutputStream m_out;
};

template <class T>
std::string Format(const T& value) {
  Written out;
  {
    // The inner scope ends the formatter's life before out.text() reads the result.
    VELTStreamFormatter f(out.stream());
    f << value;
  }
  return out.text();
}

// The reference for the initial double format: printf "%#.15G", then trailing zeros of
// the part before "E" removed while more than one digit stays after the point.
std::string ReferenceDouble(double v) {
  char text[64];
  // For example 1.0 prints as "1.00000000000000" and 1e20 as "1.00000000000000E+20"; both keep
  // their point because of the "#" flag.
  std::snprintf(text, sizeof text, "%#.15G", v);
  std::string s = text;
  const std::size_t e = s.find('E');
  std::string base = s.substr(0, e);
  const std::string exponent = e == std::string::npos ? "" : s.substr(e);
  const std::size_t point = base.find('.');
  // Without a point (as in "INF") the text is kept whole. The loop trims "1.00000000000000" to
  // "1.0" but leaves "123456789012345." alone, since no digit follows its point.
  if (point != std::string::npos) {
    while (base.size() - point - 1 > 1 && base.back() == '0') base.pop_back();
  }
  return base + exponent;
}

// 999999999999999.9 has 16 significant digits; "%#.15G" rounds it up to 1.00000000000000E+15,
// which the zero rule makes "1.0E+15", the same as 1e15.
TEST(VELTStreamFormatterTest, WritesDoublesWithTheTrailingZeroRule) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {1.0, "1.0"},
      {100.0, "100.0"},
      {1.23456789012345, "1.23456789012345"},
      {1.5, "1.5"},
      {2.0, "2.0"},
      {1e20, "1.0E+20"},
      {0.125, "0.125"},
      {0.0, "0.0"},
      {-0.0, "-0.0"},
      {-2.5, "-2.5"},
      {1e-5, "1.0E-05"},
      {0.0001, "0.0001"},
      {123456789012345.0, "123456789012345."},
      {1e15, "1.0E+15"},
      {999999999999999.9, "1.0E+15"},
      {1.5e-300, "1.5E-300"},
      {std::numeric_limits<double>::infinity(), "INF"},
      {-std::numeric_limits<double>::infinity(), "-INF"},
  };
  for (const auto& c : cases) EXPECT_EQ(Format(c.value), c.text) << c.value;
  // Only the presence of "NAN" is checked, because printf may put a sign in front of it.
  EXPECT_EQ(Format(std::nan("")).find("NAN") != std::string::npos, true);
}

TEST(VELTStreamFormatterTest, DoublesAgreeWithPrintfOnRandomValues) {
  // A fixed seed makes a failing index, printed by the assertion, repeat on the next run.
  std::mt19937_64 rng(7);
  std::uniform_int_distribution<int> exponent(-320, 308);
  std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
  for (int i = 0; i < 50000; ++i) {
    double v = mantissa(rng) * std::pow(10.0, exponent(rng));
    // Every third value is rounded to three decimals, so its printed form ends in many zeros for
    // the trimming rule to remove.
    if (i % 3 == 0) v = std::round(v * 1000.0) / 1000.0;  // short decimals
    // Every seventh value is replaced by random bits, which reaches subnormals and extreme
    // exponents; bit patterns that are not finite are skipped, since the NaN text is checked on
    // its own above.
    if (i % 7 == 0) {
      uint64_t bits = rng();
      std::memcpy(&v, &bits, sizeof v);
      if (!std::isfinite(v)) continue;
    }
    ASSERT_EQ(Format(v), ReferenceDouble(v)) << i;
  }
}

TEST(VELTStreamFormatterTest, WritesIntegersInFull) {
  EXPECT_EQ(Format(-7), "-7");
  EXPECT_EQ(Format(INT_MIN), "-2147483648");
  EXPECT_EQ(Format(4294967295u), "4294967295");
  EXPECT_EQ(Format(-123456789012L), "-123456789012");
  EXPECT_EQ(Format(ULONG_MAX), std::to_string(ULONG_MAX));
  EXPECT_EQ(Format(18446744073709551615ull), "18446744073709551615");
  EXPECT_EQ(Format(LLONG_MIN), "-9223372036854775808");
  // A char is written as the character itself, not as its numeric code.
  EXPECT_EQ(Format('x'), "x");
}

TEST(VELTStreamFormatterTest, TextsPointersAndNulls) {
  // A null text writes nothing, while a null pointer writes "NULL".
  EXPECT_EQ(Format(static_cast<const char*>(nullptr)), "");
  EXPECT_EQ(Format("abc"), "abc");
  EXPECT_EQ(Format(static_cast<const void*>(nullptr)), "NULL");
  // The whole pointer, "0x" and lower-case hex digits (not cut to 32 bits).
  const void* p = reinterpret_cast<const void*>(static_cast<uintptr_t>(0x7ffd12345678abcdull & UINTPTR_MAX));
  char expected[32];
  std::snprintf(expected, sizeof expected, "0x%" PRIxPTR, reinterpret_cast<uintptr_t>(p));
  EXPECT_EQ(Format(p), expected);
  EXPECT_EQ(Format(VELTString("abc")), "abc");
  EXPECT_EQ(Format(VELTString()), "");
  // Characters outside US-ASCII come out as the converter's substitute byte.
  EXPECT_EQ(Format(VELTString(u8"a\u00e9b", "UTF-8")), "a\x1a" "b");
  EXPECT_EQ(Format(Gk_String("bytes")), "bytes");
  // The length argument takes only the first three bytes, so the "!" is left out.
  EXPECT_EQ(Format(Gk_String("raw!", 3)), "raw");
  EXPECT_EQ(Format(Gk_ROString("ro")), "ro");
}

TEST(VELTStreamFormatterTest, WritesValuesByKind) {
  EXPECT_EQ(Format(VELTValue(5)), "5");
  // A boolean value is written as its number, 1.
  EXPECT_EQ(Format(VELTValue(true)), "1");
  EXPECT_EQ(Format(VELTValue(2.5)), "2.5");
  EXPECT_EQ(Format(VELTValue("text")), "text");
  EXPECT_EQ(Format(VELTValue()), "");
}

TEST(VELTStreamFormatterTest, EveryOperatorIsANoOpWithoutAStream) {
  // With a null stream every operator below must return without writing, including format, margin
  // and newline.
  VELTStreamFormatter f(nullptr);
  f << "a" << 1 << 2.0 << 'c' << static_cast<const void*>(nullptr) << VELTString("x") << VELTValue(1)
    << f.newline << f.margin << f.format("%d", 3);
  EXPECT_EQ(f.getOutputStream(), nullptr);
}

TEST(VELTStreamFormatterTest, FormatsCanBeChangedAndRestored) {
  Written out;
  {
    VELTStreamFormatter f(out.stream());
    // setDoubleFormat hands back the format it replaces, here the default. Under "%.3f", 2.5 gives
    // "2.500" and 2.0 gives "2.000", which the zero rule makes "2.5" and "2.0".
    EXPECT_STREQ(f.setDoubleFormat("%.3f"), "%#.15G");
    f << 2.5 << ' ' << 2.0 << ' ';
    // "1.500000e+20" is cut only before the lower-case "e", giving "1.5e+20".
    f.setDoubleFormat("%e");  // the exponent survives the trailing-zero rule
    f << 1.5e20 << ' ';
    // 1e200 under "%.2f" is a text of about two hundred digits plus ".00"; it is written whole and
    // loses one zero, ending in ".0".
    f.setDoubleFormat("%.2f");  // longer than the number buffer, written in full
    f << 1e200 << ' ';
    f.setIntFormat("%05d");
    f.setLongFormat("%+ld");
    f.setUIntFormat("%x");
    f.setULongFormat("%lo");
    // With the formats set above, 42 gives "00042", 7L gives "+7", 255u gives "ff" and 8ul gives
    // octal "10".
    f << 42 << ' ' << 7L << ' ' << 255u << ' ' << 8ul << ' ';
    // InitializeFormats brings back every default, so 42 and 1.5 are written plainly again.
    f.InitializeFormats();
    f << 42 << ' ' << 1.5;
  }
  char wide[400];
  std::snprintf(wide, sizeof wide, "%.2f", 1e200);
  std::string expectedWide = wide;
  // The trailing-zero rule stops once one digit is left after the point, so only one of the two
  // zeros goes.
  expectedWide.resize(expectedWide.size() - 1);  // "...00" loses one trailing zero
  EXPECT_EQ(out.text(), "2.5 2.0 1.5e+20 " + expectedWide + " 00042 +7 ff 10 42 1.5");
}

TEST(VELTStreamFormatterTest, NumbersUseAFullStopWhateverTheLocale) {
  // The guard sets a numeric locale whose decimal separator is a comma; without that locale the
  // test would prove nothing, so it is skipped.
  velt_test::NumericLocaleGuard guard(velt_test::kCommaLocale);
  if (!guard.Active()) GTEST_SKIP() << "locale " << velt_test::kCommaLocale << " is not installed";
  Written out;
  {
    VELTStreamFormatter f(out.stream());
    f << 1.5 << ' ';
    f.setDoubleFormat("%.3f");
    f << 2.25 << ' ';
    f.setDoubleFormat("%G");
    f << 1.5e20;
  }
  EXPECT_EQ(out.text(), "1.5 2.25 1.5E+20");
}

TEST(VELTStreamFormatterTest, MarginObjectsAndReferences) {
  Written out;
  {
    VELTStreamFormatter f(out.stream());
    f.margin->incr();
    f.margin->incr();
    // Two increments give a margin of eight spaces, four per level; blank writes a single space.
    f << f.margin << "x" << f.blank << "y" << f.newline;
    f.margin->decr();
    VELTStreamFormatter copy(f);  // shares the margin
    // refer(42L) and define(-3L) write the bare numbers, nothing writes no text, and
    // refer(nullptr) writes "NULL". The copy's margin is one level (four spaces) because it shares
    // the decremented margin of f.
    copy << copy.margin << f.refer(42L) << f.nothing << f.define(-3L) << ' ' << f.refer(nullptr) << f.newline;
    copy << f.format("%d-%s", 5, "five");
  }
  EXPECT_EQ(out.text(), "        x y\n    42-3 NULL\n5-five");
}

TEST(VELTStreamFormatterTest, FormatBuffersAreKeptPerThread) {
  auto worker = [](int id, bool* ok) {
    VELTStreamFormatter f(nullptr);
    for (int i = 0; i < 2000; ++i) {
      // Each thread checks every text against its own id and counter; any buffer shared between
      // the two threads would sooner or later mix their texts.
      const VELTStreamFormatter::VELTStreamFormatterObjectHandle text = f.format("thread %d line %d", id, i);
      const std::string expected = "thread " + std::to_string(id) + " line " + std::to_string(i);
      if (expected != text->text) *ok = false;
    }
  };
  bool ok1 = true;
  bool ok2 = true;
  std::thread a(worker, 1, &ok1);
  std::thread b(worker, 2, &ok2);
  a.join();
  b.join();
  EXPECT_TRUE(ok1);
  EXPECT_TRUE(ok2);
}

TEST(VELTHTMLStreamFormatterTest, WritesAPageWithAnchorsBlocksAndEscapedText) {
  Written out;
  {
    // The HTML form writes the page header with this title and background colour at once. It
    // escapes markup characters in text, turns newline into "<br>\r\n" and blank into "&nbsp;".
    VELTHTMLStreamFormatter f(out.stream(), "Log", "white");
    f << "a<b & \"c\"" << f.newline;
    f.margin->incr();
    f << f.margin << "in" << f.blank << 1.5 << f.newline;
    // define writes a named anchor and refer a link to that name, each showing the number.
    f << f.define(42L) << f.refer(42L);
    f.margin->decr();
    // After the decrement the margin closes the open BLOCKQUOTE before "out".
    f << f.margin << "out";
    f.margin->incr();
    f << f.margin;  // left open: closed at the end of the page
  }
  EXPECT_EQ(out.text(),
            "<HTML> <title>Log</title><BODY BGCOLOR=\"white\" > "
            "a&lt;b &amp; &quot;c&quot;<br>\r\n"
            "<BLOCKQUOTE>in&nbsp;1.5<br>\r\n"
            "<a name= \"42\">42</a><a href=\"#42\">42</a>"
            "</BLOCKQUOTE>out<BLOCKQUOTE></BLOCKQUOTE></BODY> </HTML>");
}

TEST(VELTBufferedOutputStreamTest, PassesBytesOnInOrder) {
  VELTStringOutputStream target;
  {
    // With a block size of 8, the four bytes of "abc" and 'd' stay in the buffer.
    VELTBufferedOutputStream buffered(&target, 8);
    buffered.write("abc", 3);
    buffered.writeChar('d');
    EXPECT_EQ(target.contents().dataLen(), 0) << "small writes are gathered";
    // The gathered "abcd" still comes out before these ten bytes, so the order is kept.
    buffered.write("0123456789", 10);  // larger than the block: straight through
    buffered.write("xy", 2);
    buffered.flush();
    EXPECT_STREQ(static_cast<const char*>(target.contents()), "abcd0123456789xy");
    // These bytes are written to the target by the buffered stream's destruction, with no flush
    // call.
    buffered.write("zz", 2);
  }
  EXPECT_STREQ(static_cast<const char*>(target.contents()), "abcd0123456789xyzz");
}

TEST(VELTErrorTest, FormattedDescriptionByTypeAndDescription) {
  const struct {
    long type;
    const char* description;
    const char* text;
  } cases[] = {
      {0, "ignored", ""},
      {0x0100000B, "", "Error 16777227\n"},
      {0x0100000B, "bad face", "Error Description : bad face\n"},
  };
  for (const auto& c : cases) {
    VELTError error(c.type, VELTString(c.description));
    Written out;
    error.GetFormattedDescription(out.stream());
    EXPECT_EQ(out.text(), c.text) << c.type;
  }
  EXPECT_EQ(VELTError::FAIL_ERROR.GetErrorType(), 0x01000001);
  VELTError located;
  located.SetSourceFileInfo("file.cpp", 12);
  EXPECT_EQ(located.GetSourceFile(), VELTString("file.cpp"));
  EXPECT_EQ(located.GetSourceLine(), 12);
}

TEST(VELTErrorTest, ReportersCutTextAt1023Characters) {
  velt_test::EventCapture capture;
  const std::string longText(2000, 'x');
  // Only the first 1023 of the 2000 characters reach the event text.
  VELTError::Printf("%s", longText.c_str());
  // "%%" turns into a single "%", which shows the arguments go through printf-style formatting.
  VELTWarning::Printf("%s%%", "50");
  // A null format sends no event, which is why only two are captured.
  VELTError::Printf(nullptr);
  ASSERT_EQ(capture.events.size(), 2u);
  EXPECT_EQ(capture.events[0].name, "VELTErrorEvent");
  EXPECT_EQ(capture.events[0].level, VELTEventLevelError);
  EXPECT_EQ(capture.events[0].description, "Error : " + std::string(1023, 'x') + "\n");
  EXPECT_EQ(capture.events[1].name, "VELTWarningEvent");
  EXPECT_EQ(capture.events[1].level, VELTEventLevelWarning);
  EXPECT_EQ(capture.events[1].description, "Warning : 50%\n");
}

}  // namespace
