/*
 * Tests VELTValue and the VELTOption type built on it. VELTValue stores one int, double, bool or
 * text, or nothing; it converts that to the other kinds on request, hashes it and caches narrow
 * and wide text forms. VELTOption holds a name, a current value, a default value and a private
 * flag. It checks the type on its typed setters, parses text into its own type and can take an
 * override from an environment variable named after it. Errors and warnings are read back through
 * an event capture made before the calls under test.
 */
#include <VELTBase/VELTOption.h>
#include <VELTBase/VELTOptionName.h>
#include <VELTBase/VELTString.h>
#include <VELTBase/VELTValue.h>
#include <gtest/gtest.h>

#include "support/event_capture.h"
#include "support/scoped_env.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace {

// Builds text from a UTF-8 literal so expected texts compare with the library's own strings.
VELTString U8(const char* text) { return VELTString(text, "UTF-8"); }

std::string Text(const VELTValue& value) {
  // Reads the value through its narrow-text conversion, which yields null for a value with no
  // kind; null becomes "<null>" so it can be compared as a std::string.
  const char* text = value;
  return text != nullptr ? text : "<null>";
}

TEST(VELTValueTest, ConversionTable) {
  // Rows: stored value; columns: int, double, bool, text.
  const struct {
    VELTValue value;
    int asInt;
    double asDouble;
    bool asBool;
    const char* asText;
  } cases[] = {
      {VELTValue(2.7), 1, 2.7, true, "2.7"},
      {VELTValue(0.0), 0, 0.0, false, "0.0"},
      {VELTValue(std::nan("")), 1, std::nan(""), true, "NAN"},
      {VELTValue(-3), -3, -3.0, true, "-3"},
      {VELTValue(0), 0, 0.0, false, "0"},
      {VELTValue(true), 1, 1.0, true, "true"},
      {VELTValue(false), 0, 0.0, false, "false"},
      {VELTValue("12"), 12, 12.0, true, "12"},
      {VELTValue("false"), 0, 0.0, false, "false"},
      {VELTValue("On"), 1, 1.0, true, "On"},
      {VELTValue("0"), 0, 0.0, false, "0"},
  };
  // Per these rows, a double becomes int 1 when non-zero (2.7 and NaN both give 1) and 0 when
  // zero. Text such as "12" or "On" is read as a number or a word.
  for (const auto& c : cases) {
    int i = -99;
    double d = -99;
    // Starting from the opposite of the expected bool shows that GetValue really wrote it.
    bool b = !c.asBool;
    VELTString s;
    SCOPED_TRACE(c.asText);
    EXPECT_EQ(c.value.GetValue(i), VELTResult::Success);
    EXPECT_EQ(i, c.asInt);
    EXPECT_EQ(c.value.GetValue(d), VELTResult::Success);
    // NaN never compares equal to itself, so that row is checked with isnan.
    if (std::isnan(c.asDouble)) {
      EXPECT_TRUE(std::isnan(d));
    } else {
      EXPECT_EQ(d, c.asDouble);
    }
    EXPECT_EQ(c.value.GetValue(b), VELTResult::Success);
    EXPECT_EQ(b, c.asBool);
    EXPECT_EQ(c.value.GetValue(s), VELTResult::Success);
    // The text form keeps one decimal for 0.0 and prints NaN as "NAN".
    EXPECT_EQ(s, U8(c.asText));
    EXPECT_EQ(Text(c.value), c.asText);
  }
}

TEST(VELTValueTest, FailedConversionsLeaveTheOutput) {
  int i = 5;
  double d = 5;
  bool b = true;
  VELTString s(U8("kept"));
  const VELTValue unknown;
  // A value with no kind reports InvalidArgument for every target kind, while text that does not
  // parse reports Failure; neither writes the output.
  EXPECT_EQ(unknown.GetValue(i), VELTResult::InvalidArgument);
  EXPECT_EQ(unknown.GetValue(d), VELTResult::InvalidArgument);
  EXPECT_EQ(unknown.GetValue(b), VELTResult::InvalidArgument);
  EXPECT_EQ(unknown.GetValue(s), VELTResult::InvalidArgument);
  EXPECT_EQ(Text(unknown), "<null>");
  const VELTValue word("abc");
  EXPECT_EQ(word.GetValue(i), VELTResult::Failure);
  EXPECT_EQ(word.GetValue(d), VELTResult::Failure);
  EXPECT_EQ(word.GetValue(b), VELTResult::Failure);
  // 99999999999 is above the largest 32-bit int, so it is refused rather than wrapped.
  EXPECT_EQ(VELTValue("99999999999").GetValue(i), VELTResult::Failure) << "overflow is no value";
  // Infinity written as text is not accepted as a double.
  EXPECT_EQ(VELTValue("inf").GetValue(d), VELTResult::Failure);
  // Every failure above left the preset 5, 5, true and "kept".
  EXPECT_EQ(i, 5);
  EXPECT_EQ(d, 5);
  EXPECT_TRUE(b);
  EXPECT_EQ(s, U8("kept"));
}

TEST(VELTValueTest, EqualityKindsHashesAndCaches) {
  EXPECT_TRUE(VELTValue(3) == VELTValue(3));
  EXPECT_FALSE(VELTValue(3) == VELTValue(3.0)) << "kinds differ";
  EXPECT_FALSE(VELTValue() == VELTValue()) << "two unknown values are unequal";
  // A narrow literal and the same UTF-8 text are both string values and compare equal.
  EXPECT_TRUE(VELTValue("a") == VELTValue(U8("a")));
  EXPECT_STREQ(VELTValue::GetTypeName(VELTValue::Unknown), "unknown");
  EXPECT_STREQ(VELTValue::GetTypeName(VELTValue::String), "string");
  // A type number outside the enumeration falls back to "unknown".
  EXPECT_STREQ(VELTValue::GetTypeName(static_cast<VELTValue::VELTValueType>(17)), "unknown");

  // The integer hash by its steps, computed independently for a few keys.
  auto reference = [](int key) {
    // The steps are: add the inverted value shifted left 15, xor with itself shifted right 10,
    // multiply by 9, xor right 6, add the inverted shift left 11, xor right 16. Additions and the
    // product go through uint32_t so they wrap. Key 0 traces through -1, 0, 0, 0, -1 and 0, so its
    // hash is 0.
    int32_t k = key;
    auto add = [](int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b)); };
    k = add(k, ~static_cast<int32_t>(static_cast<uint32_t>(k) << 15));
    // The right shifts act on the signed k, so a negative k brings in its sign bit.
    k ^= k >> 10;
    k = static_cast<int32_t>(static_cast<uint32_t>(k) * 9u);
    k ^= k >> 6;
    k = add(k, ~static_cast<int32_t>(static_cast<uint32_t>(k) << 11));
    k ^= k >> 16;
    return static_cast<unsigned int>(k);
  };
  // The int extremes check that the wrapping arithmetic agrees at both ends of the range.
  for (int key : {0, 1, -1, 12345, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()}) {
    EXPECT_EQ(VELTValue::GetHashCode(key), reference(key)) << key;
  }
  // Other kinds hash through the int hash: true as 1, and a double cut toward zero, so -2.9 hashes
  // as -2. Text uses the string's own hash, and a value with no kind hashes to 0.
  EXPECT_EQ(VELTValue(true).GetHashCode(), VELTValue::GetHashCode(1));
  EXPECT_EQ(VELTValue(-2.9).GetHashCode(), VELTValue::GetHashCode(-2));
  EXPECT_EQ(VELTValue(U8("x")).GetHashCode(), U8("x").hashCode());
  EXPECT_EQ(VELTValue().GetHashCode(), 0u);

  // The caches: made once, kept across SetValue, emptied by assignment.
  VELTValue value(7);
  // The first narrow-text request builds and keeps the text "7".
  const char* first = value;
  EXPECT_STREQ(first, "7");
  value.SetValue(8);
  // SetValue does not drop that cache, so the old text comes back.
  EXPECT_STREQ(static_cast<const char*>(value), "7");
  // Assignment replaces the caches too, so the next request builds "9".
  value = VELTValue(9);
  EXPECT_STREQ(static_cast<const char*>(value), "9");
  const unsigned short* wide = value;
  ASSERT_NE(wide, nullptr);
  EXPECT_EQ(wide[0], u'9');
  // Narrow text with a character the default code page has: kept in the cache.
  EXPECT_STREQ(static_cast<const char*>(VELTValue("plain")), "plain");
}

class VELTOptionTest : public ::testing::Test {
protected:
  // The one option name the tests share; it also appears in messages and forms the environment
  // variable name VELTTolerance.
  VELTOptionName m_tolerance{U8("Tolerance")};
};

TEST_F(VELTOptionTest, TypedSettersCheckTheType) {
  // An int option; the third argument is the private flag.
  VELTOption number(m_tolerance, 5, false);
  velt_test::EventCapture capture;
  // Each mismatched typed setter returns ErrorEncountered, posts one error event and leaves the
  // stored 5.
  EXPECT_EQ(number.SetValue(true), VELTResult::ErrorEncountered);
  EXPECT_EQ(number.SetValue(2.5), VELTResult::ErrorEncountered);
  EXPECT_EQ(number.SetValue(U8("7")), VELTResult::ErrorEncountered);
  int i = 0;
  EXPECT_EQ(number.GetValue(i), VELTResult::Success);
  EXPECT_EQ(i, 5);
  ASSERT_EQ(capture.events.size(), 3u);
  EXPECT_EQ(capture.events[0].name, "VELTErrorEvent");
  EXPECT_EQ(capture.events[0].description,
            "Error : VELTOption::SetValue: Specified type (bool) doesn't match stored type (int) for option "
            "'Tolerance'.\n");

  VELTOption flag(m_tolerance, false, false);
  // A bool option takes an int without complaint, and 7 is stored as true.
  EXPECT_EQ(flag.SetValue(7), VELTResult::Success);
  bool b = false;
  EXPECT_EQ(flag.GetValue(b), VELTResult::Success);
  EXPECT_TRUE(b);
  VELTOption real(m_tolerance, 1.0, false);
  // A double option refuses an int as well, but posts a warning event rather than an error.
  EXPECT_EQ(real.SetValue(3), VELTResult::ErrorEncountered);
  EXPECT_EQ(capture.events.back().name, "VELTWarningEvent") << "SetValue(int) warns";
  EXPECT_EQ(capture.events.back().description,
            "Warning : VELTOption::SetValue: Specified type (int) doesn't match stored type (double) for option "
            "'Tolerance'.\n");
  // The const char* argument is checked as text against the double type and refused.
  EXPECT_EQ(real.SetValue("text"), VELTResult::ErrorEncountered) << "a literal is a text, not a bool";
}

TEST_F(VELTOptionTest, ValuesParseIntoTheOptionsType) {
  const struct {
    VELTValue initial;
    const char* text;
    bool ok;
    const char* stored;
  } cases[] = {
      {VELTValue(5), "true", true, "1"},    {VELTValue(5), "12", true, "12"},
      {VELTValue(5), "abc", false, "5"},    {VELTValue(5), "2.5", false, "5"},
      {VELTValue(false), "7", true, "true"}, {VELTValue(false), "off", true, "false"},
      {VELTValue(false), "x", false, "false"}, {VELTValue(1.0), "2.5e1", true, "25.0"},
      {VELTValue(1.0), "1,5", false, "1.0"}, {VELTValue("s"), "any", true, "any"},
  };
  // Text goes through the option's own parser. For an int option "true" is 1 and "2.5" is refused.
  // For a bool, "7" is true and "off" is false. For a double, "2.5e1" is 25.0 and "1,5" is
  // refused. A text option stores any text. A refused text leaves the earlier value, read back as
  // text.
  for (const auto& c : cases) {
    VELTValue initial = c.initial;
    VELTOption option(m_tolerance, initial, false);
    EXPECT_EQ(option.SetValue(VELTValue(c.text)).IsSuccess(), c.ok) << c.text;
    VELTString stored;
    EXPECT_EQ(option.GetValue(stored), VELTResult::Success);
    EXPECT_EQ(stored, U8(c.stored)) << c.text;
  }
  // Another kind is stored as given, without a type check.
  VELTOption number(m_tolerance, 5, false);
  // A value of a different kind than the stored one is stored as it is, so the current value
  // becomes a double.
  EXPECT_EQ(number.SetValue(VELTValue(2.5)), VELTResult::Success);
  VELTValue current;
  EXPECT_EQ(number.GetValue(current), VELTResult::Success);
  EXPECT_EQ(current.GetType(), VELTValue::Double);
  VELTValue::VELTValueType type = VELTValue::Unknown;
  // The option's type still reads Int, so it is tracked apart from the kind of the value now
  // stored.
  EXPECT_EQ(number.GetValueType(type), VELTResult::Success);
  EXPECT_EQ(type, VELTValue::Int);
}

TEST_F(VELTOptionTest, UndefinedOptionsAndAssignment) {
  VELTOption undefined;
  int i = 3;
  VELTString s;
  bool p = false;
  // A default-made option has no name or value, so its getters report NotFound.
  EXPECT_EQ(undefined.GetValue(i), VELTResult::NotFound);
  EXPECT_EQ(undefined.GetName(s), VELTResult::NotFound);
  EXPECT_EQ(undefined.IsPrivate(p), VELTResult::NotFound);
  EXPECT_EQ(undefined.GetNameAndValueAsString(s, s), VELTResult::NotFound);
  // Renaming succeeds before any value exists.
  EXPECT_EQ(undefined.ChangeName(U8("n")), VELTResult::Success);
  EXPECT_EQ(undefined.SetValue(2.0), VELTResult::Success) << "the first value defines the option";
  VELTValue::VELTValueType type = VELTValue::Unknown;
  // The option's type now comes from that first value.
  EXPECT_EQ(undefined.GetValueType(type), VELTResult::Success);
  EXPECT_EQ(type, VELTValue::Double);

  VELTOption target(VELTOptionName(U8("Target")), 1, false);
  VELTOption source(VELTOptionName(U8("Source")), 9, true);
  source.SetValue(10);
  // Assignment copies the value, name and private flag from the source but keeps the target's own
  // default of 1.
  target = source;
  EXPECT_EQ(target.GetValue(i), VELTResult::Success);
  EXPECT_EQ(i, 10);
  EXPECT_EQ(target.GetDefaultValue(i), VELTResult::Success);
  EXPECT_EQ(i, 1) << "a defined target keeps its default";
  EXPECT_EQ(target.GetName(s), VELTResult::Success);
  EXPECT_EQ(s, U8("Source"));
  EXPECT_EQ(target.IsPrivate(p), VELTResult::Success);
  EXPECT_TRUE(p);
  // Copy construction, in contrast, takes the source's default of 9.
  const VELTOption copy(source);
  EXPECT_EQ(copy.GetDefaultValue(i), VELTResult::Success);
  EXPECT_EQ(i, 9);

  VELTString emptyText;
  VELTOption text(m_tolerance, emptyText, false);
  VELTString name;
  VELTString value;
  // Empty text is written as two quote marks so it stays visible.
  EXPECT_EQ(text.GetNameAndValueAsString(name, value), VELTResult::Success);
  EXPECT_EQ(name, U8("Tolerance"));
  EXPECT_EQ(value, U8("\"\""));
}

TEST_F(VELTOptionTest, EnvironmentOverride) {
  VELTOption real(m_tolerance, 1.0, false);
  double d = 0;
  {
    // The variable's name is "VELT" followed by the option name.
    velt_test::ScopedEnv env("VELTTolerance", "0.5");
    velt_test::EventCapture capture;
    // Passing true consults the variable: 0.5 is returned and one warning is posted, with the
    // number padded as the expected text shows.
    EXPECT_EQ(real.GetValue(d, true), VELTResult::Success);
    EXPECT_EQ(d, 0.5);
    ASSERT_EQ(capture.events.size(), 1u);
    EXPECT_EQ(capture.events[0].description, "Warning : Tolerance value overridden to     0.5 by environment variable\n");
    EXPECT_EQ(real.GetValue(d, false), VELTResult::Success);
    EXPECT_EQ(d, 1.0) << "the stored value is not changed";
  }
  {
    velt_test::ScopedEnv env("VELTTolerance", "x");
    velt_test::EventCapture capture;
    // Text that does not parse as a double is ignored: the call succeeds, returns the stored 1.0
    // and posts no event.
    EXPECT_EQ(real.GetValue(d, true), VELTResult::Success);
    EXPECT_EQ(d, 1.0);
    EXPECT_TRUE(capture.events.empty());
  }
  VELTOption count(m_tolerance, 4, false);
  VELTOption flag(m_tolerance, true, false);
  VELTString textValue(U8("stored"));
  VELTOption text(m_tolerance, textValue, false);
  {
    velt_test::ScopedEnv env("VELTTolerance", "12");
    velt_test::EventCapture capture;
    int i = 0;
    // The same "12" serves the int option and the text option, each with a warning, but not the
    // bool option, so only two events arrive.
    EXPECT_EQ(count.GetValue(i, true), VELTResult::Success);
    EXPECT_EQ(i, 12);
    VELTString s;
    EXPECT_EQ(text.GetValue(s, true), VELTResult::Success);
    EXPECT_EQ(s, U8("12"));
    bool b = false;
    EXPECT_EQ(flag.GetValue(b, true), VELTResult::Success);
    EXPECT_TRUE(b) << "\"12\" is no boolean: the stored value";
    ASSERT_EQ(capture.events.size(), 2u);
    EXPECT_EQ(capture.events[0].description, "Warning : Tolerance value overridden to 12 by environment variable\n");
    EXPECT_EQ(capture.events[1].description, "Warning : Tolerance value overridden to 12 by environment variable\n");
  }
  {
    velt_test::ScopedEnv env("VELTTolerance", "off");
    velt_test::EventCapture capture;
    bool b = true;
    EXPECT_EQ(flag.GetValue(b, true), VELTResult::Success);
    EXPECT_FALSE(b);
    ASSERT_EQ(capture.events.size(), 1u);
    // The warning spells a bool override as "Off", not as the variable's own text.
    EXPECT_EQ(capture.events[0].description, "Warning : Tolerance value overridden to Off by environment variable\n");
  }
  {
    velt_test::ScopedEnv env("VELTTolerance", nullptr);
    int i = 0;
    // With the variable unset, the stored 4 is returned.
    EXPECT_EQ(count.GetValue(i, true), VELTResult::Success);
    EXPECT_EQ(i, 4);
  }
}

}  // namespace
