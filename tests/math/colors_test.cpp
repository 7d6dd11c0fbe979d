/*
 * Exercises the VELTBase colour, camera, polyline set and date classes through their public calls
 * under gtest. Helpers at the top turn library values into plain std types: Narrow copies a
 * VELTString into a std::string, Components reads the four float channels, and Printed captures
 * what a stream formatter writes for a colour. Most tests are table-driven loops that build a
 * value, read it back and compare against worked numbers or strings, with SCOPED_TRACE naming the
 * failing row. The date tests first check fixed times, then compare against the C library's gmtime
 * and strftime on random times.
 */
#include <VELTBase/VELTCamera.h>
#include <VELTBase/VELTDate.h>
#include <VELTBase/VELTPolylineSet.h>
#include <VELTBase/VELTRGBColor.h>
#include <VELTBase/VELTStreamFormatter.h>
#include <VELTBase/VELTString.h>
#include <VELTBase/VELTStringOutputStream.h>
#include <VELTBase/VELTValue.h>
#include <gtest/gtest.h>

#include "support/numeric_locale.h"

#include <array>
#include <climits>
#include <clocale>
#include <cmath>
#include <cstring>
#include <ctime>
#include <limits>
#include <random>
#include <string>

namespace {

// Shared expected return codes; each library call's VELTResult is compared with one of these.
const VELTResult kSuccess(VELTResult::Success);
const VELTResult kFailure(VELTResult::Failure);

std::string Narrow(const VELTString& s) {
  std::string out;
  // Each character is cast to char, keeping only its low byte, so comparisons through Narrow are
  // exact only for ASCII text, which every expected string here is.
  for (int i = 0; i < s.length(); ++i) out += static_cast<char>(s.charAt(i));
  return out;
}

// Colours from byte values: the literals would otherwise match the float constructor
// as well as the short one.
VELTRGBColor Bytes(int r, int g, int b, int a) {
  // Every argument passes through short unchanged, so values such as 256 or -1 reach the colour
  // and the tests can probe out-of-range and unset channels.
  return VELTRGBColor(static_cast<short>(r), static_cast<short>(g), static_cast<short>(b), static_cast<short>(a));
}

std::array<float, 4> Components(const VELTRGBColor& c) {
  // Zero-initialised, so a channel GetRGBA failed to write would read as 0 rather than as garbage.
  std::array<float, 4> out{};
  c.GetRGBA(out.data());
  return out;
}

// What a formatter writes for `color`, followed by 2.5 to show its own settings held.
std::string Printed(const VELTRGBColor& color) {
  VELTStringOutputStream stream;
  {
    // The inner braces end the formatter's lifetime before the stream's contents are read, so its
    // destructor has run by then.
    VELTStreamFormatter f(&stream);
    f << color << " " << 2.5;
  }
  const char* bytes = stream.contents();
  // A null contents pointer becomes an empty string instead of being handed to the std::string
  // constructor, where a null pointer is undefined.
  return bytes != nullptr ? std::string(bytes) : std::string();
}

TEST(VELTRGBColorTest, ConstructionAndValidity) {
  // 85 of 255 is one third, and 51 of 255 is 0.2; the table expects the byte conversion to land
  // exactly on these floats. The rows show the validity rule: every channel must lie in [0, 1], a
  // negative alpha is stored as -1 and means unset, and a NaN channel is invalid.
  const float third = 1.0f / 3.0f;
  const struct {
    const char* what;
    VELTRGBColor color;
    std::array<float, 4> components;
    bool valid;
  } cases[] = {
      {"default", VELTRGBColor(), {-1.0f, -1.0f, -1.0f, -1.0f}, false},
      {"bytes, alpha unset", Bytes(255, 128, 0, -1), {1.0f, 128.0f / 255.0f, 0.0f, -1.0f}, true},
      {"bytes with alpha", Bytes(0, 85, 255, 51), {0.0f, third, 1.0f, 0.2f}, true},
      {"byte above 255", Bytes(256, 0, 0, -1), {256.0f / 255.0f, 0.0f, 0.0f, -1.0f}, false},
      {"floats", VELTRGBColor(0.25f, 0.5f, 0.75f, 1.0f), {0.25f, 0.5f, 0.75f, 1.0f}, true},
      {"negative alpha is unset", VELTRGBColor(0.25f, 0.5f, 0.75f, -0.5f), {0.25f, 0.5f, 0.75f, -1.0f}, true},
      {"red above 1", VELTRGBColor(1.5f, 0.0f, 0.0f, 1.0f), {1.5f, 0.0f, 0.0f, 1.0f}, false},
      {"negative green", VELTRGBColor(0.0f, -0.1f, 0.0f, -1.0f), {0.0f, -0.1f, 0.0f, -1.0f}, false},
      {"alpha above 1", VELTRGBColor(0.0f, 0.0f, 0.0f, 1.5f), {0.0f, 0.0f, 0.0f, 1.5f}, false},
      {"NaN blue", VELTRGBColor(0.0f, 0.0f, std::nanf(""), 1.0f), {0.0f, 0.0f, std::nanf(""), 1.0f}, false},
  };
  // Each row checks the stored channels, the validity flag, and that a copy reports the same
  // validity.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::array<float, 4> got = Components(c.color);
    for (int i = 0; i < 4; ++i) {
      // NaN never compares equal to itself, so a NaN expectation is checked with isnan instead of
      // EXPECT_EQ.
      if (std::isnan(c.components[i])) {
        EXPECT_TRUE(std::isnan(got[i]));
      } else {
        EXPECT_EQ(got[i], c.components[i]) << i;
      }
    }
    EXPECT_EQ(c.color.IsValid(), c.valid);
    const VELTRGBColor copy(c.color);
    EXPECT_EQ(copy.IsValid(), c.valid);
  }
}

TEST(VELTRGBColorTest, Setters) {
  VELTRGBColor c = Bytes(0, 0, 0, 255);
  c.SetRGB(255, 255, 255, -1);  // a negative alpha keeps the old one
  EXPECT_EQ(Components(c), (std::array<float, 4>{1.0f, 1.0f, 1.0f, 1.0f}));
  // 300 exceeds 255, so red becomes 300/255 and the colour turns invalid; alpha 0 is not negative
  // and so replaces the old 1.
  c.SetRGB(300, 0, 0, 0);
  EXPECT_FALSE(c.IsValid());
  EXPECT_EQ(Components(c)[3], 0.0f);

  const short bytes[4] = {-1, 51, -7, -1};  // negative entries keep their component
  c.SetRGBA(bytes);
  // Red keeps 300/255 from the previous call, green becomes 51/255 = 0.2, blue's -7 keeps 0, and
  // alpha's -1 keeps the 0 set earlier.
  EXPECT_EQ(Components(c), (std::array<float, 4>{300.0f / 255.0f, 0.2f, 0.0f, 0.0f}));
  EXPECT_FALSE(c.IsValid());

  const float floats[4] = {0.5f, 0.25f, 0.125f, -1.0f};  // a negative alpha keeps the old one
  c.SetRGBA(floats);
  // Alpha is still the 0 from the earlier SetRGB; with red back in range the colour is valid
  // again.
  EXPECT_EQ(Components(c), (std::array<float, 4>{0.5f, 0.25f, 0.125f, 0.0f}));
  EXPECT_TRUE(c.IsValid());

  // The 9s are sentinels; only blue is checked, since it is the last of the three entries GetRGB
  // writes.
  float rgb[3] = {9, 9, 9};
  c.GetRGB(rgb);
  EXPECT_EQ(rgb[2], 0.125f);
  float r = 0, g = 0, b = 0, a = 9;
  c.GetRGBA(r, g, b, a);
  EXPECT_EQ(r, 0.5f);
  EXPECT_EQ(a, 0.0f);
}

TEST(VELTRGBColorTest, ByteValuesOut) {
  const struct {
    VELTRGBColor color;
    std::array<short, 4> bytes;
  } cases[] = {
      {Bytes(255, 0, 51, -1), {255, 0, 51, -255}},  // an unset alpha gives -255
      {VELTRGBColor(0.5f, 0.999f, 0.0f, 1.0f), {127, 254, 0, 255}},  // truncated
      {VELTRGBColor(-0.5f, 0.0f, 0.0f, 1.0f), {-127, 0, 0, 255}},    // towards zero
      // Beyond a short: its nearest end; NaN: 0.
      {VELTRGBColor(1e6f, -1e6f, std::nanf(""), 1.0f), {SHRT_MAX, SHRT_MIN, 0, 255}},
  };
  for (const auto& c : cases) {
    std::array<short, 4> out{};
    // The short overload scales each channel by 255 and truncates: 0.999 x 255 = 254.745 gives
    // 254, and -0.5 x 255 = -127.5 gives -127.
    c.color.GetRGBA(out.data());
    EXPECT_EQ(out, c.bytes);
  }
}

TEST(VELTRGBColorTest, ComparisonsAndHash) {
  const VELTRGBColor base(0.5f, 0.5f, 0.5f, 1.0f);
  // A red difference of 0.00005 counts as equal while a blue difference of 0.0002 does not, so ==
  // allows a tolerance lying between those two sizes.
  EXPECT_TRUE(base == VELTRGBColor(0.50005f, 0.5f, 0.5f, 1.0f));
  EXPECT_FALSE(base != VELTRGBColor(0.50005f, 0.5f, 0.5f, 1.0f));
  EXPECT_FALSE(base == VELTRGBColor(0.5f, 0.5f, 0.5002f, 1.0f));
  EXPECT_TRUE(base != VELTRGBColor(0.5f, 0.5f, 0.5002f, 1.0f));
  // Same RGB, but alpha unset (-1) against 1: unequal.
  EXPECT_FALSE(base == VELTRGBColor(0.5f, 0.5f, 0.5f, -1.0f));

  // Equal components, one valid and one not: equal by ==, yet unequal by !=.
  const VELTRGBColor valid(0.0f, 0.0f, 0.0f, 1.0f);
  const VELTRGBColor nearlyValid(0.0f, 0.0f, 0.0f, 1.00005f);
  EXPECT_FALSE(nearlyValid.IsValid());
  EXPECT_TRUE(valid == nearlyValid);
  EXPECT_TRUE(valid != nearlyValid);

  // The hash of truncate(7 g + r + 13 b + 17 a) by the integer hash of values.
  // (255, 128, 0, unset): 7 x 0.50196 + 1 + 0 - 17 = -12.49 -> -12.
  EXPECT_EQ(Bytes(255, 128, 0, -1).hashCode(), VELTValue::GetHashCode(-12));
  // (0, 1, 1, 1): 7 x 1 + 0 + 13 x 1 + 17 x 1 = 37.
  EXPECT_EQ(VELTRGBColor(0.0f, 1.0f, 1.0f, 1.0f).hashCode(), VELTValue::GetHashCode(37));
  // A sum far beyond int range saturates to INT_MAX rather than wrapping.
  EXPECT_EQ(VELTRGBColor(1e30f, 0.0f, 0.0f, 1.0f).hashCode(), VELTValue::GetHashCode(INT_MAX));
  EXPECT_EQ(VELTRGBColor(std::nanf(""), 0.0f, 0.0f, 1.0f).hashCode(), VELTValue::GetHashCode(0));
}

TEST(VELTRGBColorTest, HexadecimalText) {
  const struct {
    const char* text;
    unsigned short r, g, b;
    bool wellFormed;
  } cases[] = {
      {"FF8000", 255, 128, 0, true},
      {"0xFF8000", 255, 128, 0, true},   // eight characters: a prefix is skipped
      {"##ff8000", 255, 128, 0, true},   // whatever it is
      {"0a0B0c", 10, 11, 12, true},
      {"FF80001234", 255, 128, 0x1234, true},  // blue runs to the end
      {"FF80", 255, 128, 0, false},           // no blue
      {"F", 15, 0, 0, false},
      {"", 0, 0, 0, false},
      {"GG8000", 0, 128, 0, false},
      {"F+8000", 15, 128, 0, false},   // leading digits only
      {"FF80 1", 255, 128, 0, false},
      {"FF80FFFFF", 255, 128, 0xFFFF, false},  // beyond 16 bits, cut to them
      {"FF80FFFFFFFFFFFFFFFFFFFFFFFF", 255, 128, 0xFFFF, false},  // beyond a long
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // Outputs start at 1 so the table shows that every call writes all three: each channel gets
    // its parsed value, or 0 where parsing stopped first, whether or not the text is well formed.
    unsigned short r = 1, g = 1, b = 1;
    EXPECT_EQ(VELTRGBColor::ConvertRGBToShort(VELTString(c.text), r, g, b), c.wellFormed ? kSuccess : kFailure);
    EXPECT_EQ(r, c.r);
    EXPECT_EQ(g, c.g);
    EXPECT_EQ(b, c.b);
  }
  // Only US-ASCII digits count: a full-width "F" is not one.
  const unsigned short fullWidth[] = {0xFF26, 'F', '8', '0', '0', '0', 0};
  unsigned short r = 1, g = 1, b = 1;
  EXPECT_EQ(VELTRGBColor::ConvertRGBToShort(VELTString(fullWidth), r, g, b), kFailure);
  // The first pair is not two ASCII hex digits, so red is 0 while green still parses from the
  // following characters.
  EXPECT_EQ(r, 0);
  EXPECT_EQ(g, 128);

  float fr = 0, fg = 0, fb = 0;
  // The float form divides each parsed byte by 255, so 0x80 gives 128/255.
  EXPECT_EQ(VELTRGBColor::ConvertRGBToFloat(VELTString("FF8000"), fr, fg, fb), kSuccess);
  EXPECT_EQ(fr, 1.0f);
  EXPECT_FLOAT_EQ(fg, 128.0f / 255.0f);
  EXPECT_EQ(fb, 0.0f);

  // Each value is written as upper-case hex with at least two digits, so 1 gives 01 and 0x1234 and
  // 0xFFFF take four digits each.
  EXPECT_EQ(Narrow(VELTRGBColor::ConvertToHexString(255, 128, 0)), "FF8000");
  EXPECT_EQ(Narrow(VELTRGBColor::ConvertToHexString(0, 1, 2)), "000102");
  EXPECT_EQ(Narrow(VELTRGBColor::ConvertToHexString(0x1234, 0, 0xFFFF)), "123400FFFF");
}

TEST(VELTRGBColorTest, TextForm) {
  // Two decimals per channel, with alpha left out when it is unset; 0.125 prints as 0.12 in the
  // next case.
  EXPECT_EQ(Printed(Bytes(255, 128, 0, -1)), "Color[1.00;0.50;0.00] 2.5");
  EXPECT_EQ(Printed(VELTRGBColor(0.125f, 1.0f, 0.0f, 0.5f)), "Color[0.12;1.00;0.00;0.50] 2.5");
  EXPECT_EQ(Printed(VELTRGBColor()), "Color[-1.00;-1.00;-1.00] 2.5");
  // The decimal point is a full stop in every locale.
  const velt_test::NumericLocaleGuard comma(velt_test::kCommaLocale);
  // If the comma-decimal locale could not be switched in, the rest of the test is skipped rather
  // than failed.
  if (!comma.Active()) GTEST_SKIP() << "locale " << velt_test::kCommaLocale << " not installed";
  EXPECT_EQ(Printed(Bytes(255, 128, 0, 255)), "Color[1.00;0.50;0.00;1.00] 2.5");
}

TEST(VELTCameraTest, DefaultAndBuiltCameras) {
  // Calls a const getter through a member pointer into an array pre-filled with 9s, so any entry
  // the getter skipped would show.
  const auto three = [](void (VELTCamera::*get)(float* const) const, const VELTCamera& camera) {
    std::array<float, 3> out{9, 9, 9};
    (camera.*get)(out.data());
    return out;
  };
  const VELTCamera standard;
  EXPECT_EQ(standard.GetType(), 2);
  EXPECT_EQ(three(&VELTCamera::GetPosition, standard), (std::array<float, 3>{1, 1, 1}));
  EXPECT_EQ(three(&VELTCamera::GetTarget, standard), (std::array<float, 3>{0, 0, 0}));
  // The default camera reports (-1, -1, -1), target minus position without normalising, while the
  // built cameras below report unit directions.
  EXPECT_EQ(three(&VELTCamera::GetDirection, standard), (std::array<float, 3>{-1, -1, -1}));
  EXPECT_EQ(three(&VELTCamera::GetZenith, standard), (std::array<float, 3>{0, 0, 1}));
  float angle = 0, zoom = 0;
  standard.GetAngle(angle);
  standard.GetZoom(zoom);
  EXPECT_EQ(angle, 45.0f);
  EXPECT_EQ(zoom, 1.0f);

  const float position[3] = {1, 2, 3};
  const float target[3] = {4, 6, 3};  // 3-4-5: the direction is (0.6, 0.8, 0)
  const float zenith[3] = {0, 1, 0};
  // An arbitrary type value is cast in; the copy keeps it unchanged.
  const VELTCamera built(static_cast<VELTCameraType>(7), position, target, zenith, 30.0f, 2.0f);
  const VELTCamera copy = built;
  EXPECT_EQ(copy.GetType(), 7);
  EXPECT_EQ(three(&VELTCamera::GetPosition, copy), (std::array<float, 3>{1, 2, 3}));
  EXPECT_EQ(three(&VELTCamera::GetTarget, copy), (std::array<float, 3>{4, 6, 3}));
  EXPECT_EQ(three(&VELTCamera::GetDirection, copy), (std::array<float, 3>{0.6f, 0.8f, 0.0f}));
  EXPECT_EQ(three(&VELTCamera::GetZenith, copy), (std::array<float, 3>{0, 1, 0}));
  copy.GetAngle(angle);
  copy.GetZoom(zoom);
  EXPECT_EQ(angle, 30.0f);
  EXPECT_EQ(zoom, 2.0f);

  // Looking at its own position: no direction. Null arrays: the default camera's values.
  const VELTCamera blind(VELT_CAMERA_DEFAULT_TYPE, position, position, nullptr, 45.0f, 1.0f);
  EXPECT_EQ(three(&VELTCamera::GetDirection, blind), (std::array<float, 3>{0, 0, 0}));
  EXPECT_EQ(three(&VELTCamera::GetZenith, blind), (std::array<float, 3>{0, 0, 1}));
  const VELTCamera defaults(VELT_CAMERA_DEFAULT_TYPE, nullptr, nullptr, nullptr, 45.0f, 1.0f);
  // With null arrays, position (1, 1, 1) looks at the origin: the unit direction has every
  // component -1/sqrt(3).
  const float d = static_cast<float>(-1.0 / std::sqrt(3.0));
  EXPECT_EQ(three(&VELTCamera::GetDirection, defaults), (std::array<float, 3>{d, d, d}));
  standard.GetPosition(nullptr);  // nothing to write to: nothing happens
}

TEST(VELTPolylineSetTest, RefersToTheCallersArrays) {
  VELTPolylineSet set(42);
  EXPECT_EQ(set.GetKey(), 42);
  // The count starts at -1 and both pointers are non-null, so the test can see them reset to 0 and
  // null for an empty set.
  int count = -1;
  float dummy = 0.0f;
  float* floats = &dummy;
  int* ints = &count;
  EXPECT_EQ(set.GetPoints(count, floats), kSuccess);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(floats, nullptr);
  EXPECT_EQ(set.GetPolylines(count, ints), kSuccess);
  EXPECT_EQ(ints, nullptr);

  const float points[6] = {0, 0, 0, 1, 1, 1};
  const int polylines[3] = {2, 0, 1};
  const float colors[3] = {1, 0, 0};
  // Two points, three polyline ints and one colour entry, each count passed next to its array.
  EXPECT_EQ(set.SetData(2, points, 3, polylines, 1, colors), kSuccess);
  EXPECT_EQ(set.GetPoints(count, floats), kSuccess);
  EXPECT_EQ(count, 2);
  // The getters return the very pointers passed to SetData, so the caller's arrays must stay alive
  // as long as the set is read.
  EXPECT_EQ(floats, points);
  EXPECT_EQ(set.GetPolylines(count, ints), kSuccess);
  EXPECT_EQ(count, 3);
  EXPECT_EQ(ints, polylines);
  EXPECT_EQ(set.GetColors(count, floats), kSuccess);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(floats, colors);
}

TEST(VELTDateTest, DateFromParts) {
  VELTString out("kept");
  // Parts are given as day, month, year and come out as month, day, year.
  EXPECT_EQ(VELTDate::FormatDate(VELTString("12"), VELTString("MAR"), VELTString("2024"), out), kSuccess);
  EXPECT_EQ(Narrow(out), "MAR 12 2024");
  // Each pass empties one of the three parts; any empty part fails and leaves the output string as
  // it was.
  for (int empty = 0; empty < 3; ++empty) {
    VELTString parts[3] = {VELTString("a"), VELTString("b"), VELTString("c")};
    parts[empty] = VELTString();
    out = VELTString("kept");
    EXPECT_EQ(VELTDate::FormatDate(parts[0], parts[1], parts[2], out), kFailure);
    EXPECT_EQ(Narrow(out), "kept");
  }
}

TEST(VELTDateTest, MonthNames) {
  const char* const names[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
  for (int month = 1; month <= 12; ++month) {
    VELTString out;
    EXPECT_EQ(VELTDate::GetMonthStr(month, out), kSuccess);
    EXPECT_EQ(Narrow(out), names[month - 1]);
  }
  // Months outside 1 to 12, including INT_MIN, fail and leave the output unchanged.
  for (int month : {0, 13, -1, INT_MIN}) {
    VELTString out("kept");
    EXPECT_EQ(VELTDate::GetMonthStr(month, out), kFailure);
    EXPECT_EQ(Narrow(out), "kept");
  }
}

TEST(VELTDateTest, TimeAsText) {
  const struct {
    long long time;
    const char* text;  // null: refused
  } cases[] = {
      {0, "Thu Jan  1 00:00:00 1970 AM"},
      {43199, "Thu Jan  1 11:59:59 1970 AM"},
      {43200, "Thu Jan  1 12:00:00 1970 PM"},
      {951782400, "Tue Feb 29 00:00:00 2000 AM"},  // a leap day of a century year
      {1700000000, "Tue Nov 14 22:13:20 2023 PM"},
      {4107542400, "Mon Mar  1 00:00:00 2100 AM"},  // 2100 is no leap year
      {VELTDate::kLastTime, "Wed Dec 31 23:59:59 3000 PM"},
      {-1, nullptr},
      {VELTDate::kLastTime + 1, nullptr},
      {LLONG_MIN, nullptr},
      {LLONG_MAX, nullptr},
  };
  // Times from 0 to kLastTime format as weekday, month, space-padded day, time, year and then AM
  // or PM, with 43200 (noon) the first PM second; times outside that range fail and keep "kept".
  for (const auto& c : cases) {
    SCOPED_TRACE(c.time);
    VELTString out("kept");
    EXPECT_EQ(VELTDate::FormatDate(c.time, out), c.text != nullptr ? kSuccess : kFailure);
    EXPECT_EQ(Narrow(out), c.text != nullptr ? c.text : "kept");
  }
}

// The same texts as the C library's strftime("%c %p") of gmtime in the "C" locale.
TEST(VELTDateTest, TimeAsTextAgreesWithTheCLibrary) {
  const char* timeLocale = std::setlocale(LC_TIME, nullptr);
  // strftime's %c and %p depend on LC_TIME, so the comparison holds only in the "C" locale and is
  // skipped otherwise.
  if (timeLocale == nullptr || std::strcmp(timeLocale, "C") != 0) GTEST_SKIP() << "time locale is not C";
  // A fixed seed makes the 2000 sampled times the same on every run.
  std::mt19937_64 random(20240611);
  // uniform_int_distribution includes both ends, so samples range over kFirstTime through
  // kLastTime.
  std::uniform_int_distribution<long long> times(VELTDate::kFirstTime, VELTDate::kLastTime);
  for (int i = 0; i < 2000; ++i) {
    const long long t = times(random);
    const std::time_t tt = static_cast<std::time_t>(t);
    const std::tm* utc = std::gmtime(&tt);
    ASSERT_NE(utc, nullptr);
    char expected[256];
    // strftime returns 0 when the text does not fit the buffer, which would leave the expectation
    // undefined.
    ASSERT_GT(std::strftime(expected, sizeof(expected), "%c %p", utc), 0u);
    VELTString out;
    ASSERT_EQ(VELTDate::FormatDate(t, out), kSuccess);
    ASSERT_EQ(Narrow(out), expected) << t;
  }
}

}  // namespace
