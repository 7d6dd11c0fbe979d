/*
 * Tests the length-unit enumeration and the helpers around it. Each unit is checked against the
 * `kUnits` table for scale factor, names, parsing back and mapping to `Gk_Unit`. The file also
 * covers lookups by factor and by text, scaling between units, display names of the mass,
 * temperature, time and system enumerations, `Gk_Unit` constants and comparisons, and the
 * process-wide unit settings. Tests that change settings hold a `UnitSettingsGuard`, which is what
 * lets `ValuesAtLoad` pass in any test order. `Narrow`, `Text` and `AsUnit` turn library strings
 * into `std::string`, build strings from ASCII and make arbitrary integer unit values.
 */
#include <VELTBase/Gk_Unit.h>
#include <VELTBase/VELTString.h>
#include <VELTBase/VELTUnit.h>
#include <VELTBase/VELTUnitUtils.h>
#include <VELTBase/VELTUnitValue.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace {

// Puts every process-wide unit setting back as it found it. The sending and receiving
// units come back as values of their own (a caller's variable they followed may be gone).
class UnitSettingsGuard {
public:
  // Reads the four plain settings through their getters. The sending and receiving units come
  // through the `get_` functions, whose results are ignored.
  UnitSettingsGuard()
      : m_application(VELTUnitValue::GetApplicationUnit()),
        m_write(VELTUnitValue::GetWriteUnit()),
        m_read(VELTUnitValue::GetReadUnit()),
        m_unspecified(VELTUnitValue::GetUnitWhenUnspecified()) {
    (void)get_sending_system_unit(m_sending);
    (void)get_receiving_system_unit(m_receiving);
  }
  // The plain settings go back first. Then the value overloads of the sending and receiving
  // setters detach both from any caller's variable.
  ~UnitSettingsGuard() {
    VELTUnitValue::SetApplicationUnit(m_application);
    VELTUnitValue::SetWriteUnit(m_write);
    VELTUnitValue::SetReadUnit(m_read);
    VELTUnitValue::SetUnitWhenUnspecified(m_unspecified);
    (void)set_sending_system_unit(m_sending);
    (void)set_receiving_system_unit(m_receiving);
  }
  UnitSettingsGuard(const UnitSettingsGuard&) = delete;
  UnitSettingsGuard& operator=(const UnitSettingsGuard&) = delete;

private:
  VELTUnit m_application;
  VELTUnit m_write;
  VELTUnit m_read;
  VELTUnit m_unspecified;
  // Start as UNKNOWN so that a failed read still leaves a real unit to restore.
  VELTUnit m_sending = VELT_UNIT_UNKNOWN;
  VELTUnit m_receiving = VELT_UNIT_UNKNOWN;
};

std::string Narrow(const VELTString& s) {
  std::string out;
  // Each code unit is cast to `char`, so only ASCII text compares reliably.
  for (int i = 0; i < s.length(); ++i) out += static_cast<char>(s.charAt(i));
  return out;
}

// Display-name constants are arrays of unsigned short. They are wrapped in a `VELTString` before
// narrowing.
std::string Narrow(const unsigned short* units) { return Narrow(VELTString(units)); }

VELTString Text(const char* ascii) { return VELTString(ascii); }

// Lets tests pass values outside the enumeration, such as 14, -1 or 99.
VELTUnit AsUnit(int value) { return static_cast<VELTUnit>(value); }

const VELTResult kSuccess(VELTResult::Success);
const VELTResult kError(VELTResult::ErrorEncountered);
const VELTResult kFailure(VELTResult::Failure);

// The length units as published: value, name, text, display name and its constant,
// metres per unit (0 for none).
struct UnitCase {
  VELTUnit unit;
  const char* name;
  const char* text;
  const char* display;
  const unsigned short* displayConstant;
  // Zero marks the units the tests treat as having no scale factor.
  double metresPerUnit;
};

// Rows must be in enumeration order, 0 to 13, which the loop checks. The foot and mile figures are
// exact doubles rather than rounded decimals because factors are compared with `EXPECT_EQ`.
// MODELUNIT's text contains a space: the joined name is refused as text.
const UnitCase kUnits[] = {
    {VELT_UNIT_UNKNOWN, "UNKNOWN", "UNKNOWN", "Unknown", VELTUnitUtils::VELTUNIT_Unknown, 0.0},
    {VELT_UNIT_MODELUNIT, "MODELUNIT", "MODEL UNIT", "Model specific unit", VELTUnitUtils::VELTUNIT_ModelUnit, 0.0},
    {VELT_UNIT_NANOMETER, "NANOMETER", "NANOMETER", "Nanometer", VELTUnitUtils::VELTUNIT_Nanometer, 1e-9},
    {VELT_UNIT_MICROMETER, "MICROMETER", "MICROMETER", "Micrometer", VELTUnitUtils::VELTUNIT_Micrometer, 1e-6},
    {VELT_UNIT_MILLIMETER, "MILLIMETER", "MILLIMETER", "Millimeter", VELTUnitUtils::VELTUNIT_Millimeter, 0.001},
    {VELT_UNIT_CENTIMETER, "CENTIMETER", "CENTIMETER", "Centimeter", VELTUnitUtils::VELTUNIT_Centimeter, 0.01},
    {VELT_UNIT_DECIMETER, "DECIMETER", "DECIMETER", "Decimeter", VELTUnitUtils::VELTUNIT_Decimeter, 0.1},
    {VELT_UNIT_METER, "METER", "METER", "Meter", VELTUnitUtils::VELTUNIT_Meter, 1.0},
    {VELT_UNIT_INCH, "INCH", "INCH", "Inch", VELTUnitUtils::VELTUNIT_Inch, 0.0254},
    {VELT_UNIT_FOOT, "FOOT", "FOOT", "Foot", VELTUnitUtils::VELTUNIT_Foot, 0.30479999999999996},
    {VELT_UNIT_MILE, "MILE", "MILE", "Mile", VELTUnitUtils::VELTUNIT_Mile, 1609.3439999999998},
    {VELT_UNIT_KM, "KM", "KM", "Kilometer", VELTUnitUtils::VELTUNIT_Km, 1000.0},
    {VELT_UNIT_MILLIINCH, "MILLIINCH", "MILLIINCH", "Milliinch", VELTUnitUtils::VELTUNIT_Milliinch, 2.54e-5},
    {VELT_UNIT_MICROINCH, "MICROINCH", "MICROINCH", "Microinch", VELTUnitUtils::VELTUNIT_Microinch, 2.54e-8},
};

TEST(VELTUnitTest, EveryUnitAgainstTheTable) {
  ASSERT_EQ(sizeof(kUnits) / sizeof(kUnits[0]), 14u);
  int value = 0;
  for (const UnitCase& c : kUnits) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(static_cast<int>(c.unit), value++);
    // Only UNKNOWN and MODELUNIT have no factor. For them the factor, name and `Gk_Unit` calls are
    // expected to report an error.
    const bool hasFactor = c.metresPerUnit > 0.0;

    // Starts at -5 so the test shows the factor is always written, as 0 for the two units without
    // one.
    double factor = -5.0;
    EXPECT_EQ(GetUnitScaleFactor(c.unit, factor), hasFactor ? kSuccess : kError);
    EXPECT_EQ(factor, c.metresPerUnit);  // exactly

    VELTString name;
    // The name is compared even when the call reports an error: UNKNOWN and MODELUNIT still
    // receive their names.
    EXPECT_EQ(GetUnitName(c.unit, name), hasFactor ? kSuccess : kError);
    EXPECT_EQ(Narrow(name), c.name);
    VELTString text;
    // Unlike the name, the text conversion succeeds for all fourteen units.
    EXPECT_EQ(VELTUnitValue::GetUnitAsString(c.unit, text), kSuccess);
    EXPECT_EQ(Narrow(text), c.text);
    VELTString display;
    EXPECT_EQ(VELTUnitUtils::VELTUnit_To_String(c.unit, display), kSuccess);
    EXPECT_EQ(Narrow(display), c.display);
    EXPECT_EQ(Narrow(c.displayConstant), c.display);

    // The text reads back in any letter case.
    VELTUnit parsed = AsUnit(99);
    EXPECT_EQ(VELTUnitValue::GetUnitFromString(parsed, Text(c.text)), kSuccess);
    EXPECT_EQ(parsed, c.unit);

    // Seeded with a name and value so the error branch can show the object is left alone.
    Gk_Unit gk("before", 7.0);
    if (hasFactor) {
      EXPECT_EQ(GetGkUnitFromVELTUnit(c.unit, gk), kSuccess);
      // `Gk_Unit` values are in millimetres, for example an inch at 0.0254 m becomes 25.4. The
      // comparison is exact.
      EXPECT_EQ(gk.getValue(), c.metresPerUnit * 1000.0);
      EXPECT_STREQ(static_cast<const char*>(gk.getName()), c.name);
      // The factor finds its unit again, directly and through the Gk_Unit.
      VELTUnit found = AsUnit(99);
      EXPECT_EQ(GetVELTUnit(c.metresPerUnit, found), kSuccess);
      EXPECT_EQ(found, c.unit);
      found = AsUnit(99);
      EXPECT_EQ(GetVELTUnitFromGkUnit(gk, found), kSuccess);
      EXPECT_EQ(found, c.unit);
    } else {
      EXPECT_EQ(GetGkUnitFromVELTUnit(c.unit, gk), kError);
      EXPECT_EQ(gk.getValue(), 7.0);  // untouched
    }
  }
}

TEST(VELTUnitTest, ValuesOutsideTheEnumeration) {
  // 14 is one past MICROINCH. The others are negative or far out, including the smallest int.
  for (int value : {14, 100, -1, std::numeric_limits<int>::min()}) {
    SCOPED_TRACE(value);
    const VELTUnit unit = AsUnit(value);
    double factor = -5.0;
    EXPECT_EQ(GetUnitScaleFactor(unit, factor), kError);
    // On error the factor is set to 0, unlike the string outputs, which keep "kept".
    EXPECT_EQ(factor, 0.0);
    VELTString name = Text("kept");
    EXPECT_EQ(GetUnitName(unit, name), kError);
    EXPECT_EQ(VELTUnitValue::GetUnitAsString(unit, name), kError);
    EXPECT_EQ(VELTUnitUtils::VELTUnit_To_String(unit, name), kError);
    EXPECT_EQ(Narrow(name), "kept");
    Gk_Unit gk("kept", 7.0);
    EXPECT_EQ(GetGkUnitFromVELTUnit(unit, gk), kError);
    EXPECT_EQ(gk.getValue(), 7.0);
    // Scaling from a value that is no unit gives 1.0 rather than an error.
    EXPECT_EQ(VELTUnitValue::GetScalingFactor(unit, VELT_UNIT_METER), 1.0);
  }
}

// The cases map out the matching windows. At the nanometre, 0.9e-10 off matches but 1.1e-10 does
// not. At the millimetre, 5e-8 off already fails. At the metre and decimetre, 0.9e-5 off matches
// and 1.1e-5 does not. A positive finite factor that matches nothing succeeds with UNKNOWN. Zero,
// negative, NaN and infinite factors return an error and leave the unit alone.
TEST(VELTUnitTest, UnitFromFactor) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    double metresPerUnit;
    VELTResult result;
    VELTUnit unit;  // VELT_UNIT_MICROINCH when untouched: the unit starts as that
  } cases[] = {
      {0.3048, kSuccess, VELT_UNIT_FOOT},              // within 1e-5 of the computed foot
      {1609.344, kSuccess, VELT_UNIT_MILE},
      {1e-9 + 0.9e-10, kSuccess, VELT_UNIT_NANOMETER},  // inside the fine window
      {1e-9 + 1.1e-10, kSuccess, VELT_UNIT_UNKNOWN},    // just outside it
      {0.00100005, kSuccess, VELT_UNIT_UNKNOWN},        // outside the fine window of the millimetre
      {1.0 + 0.9e-5, kSuccess, VELT_UNIT_METER},        // inside the coarse window
      {1.0 + 1.1e-5, kSuccess, VELT_UNIT_UNKNOWN},
      {0.1 - 0.9e-5, kSuccess, VELT_UNIT_DECIMETER},
      {5.0, kSuccess, VELT_UNIT_UNKNOWN},
      {std::numeric_limits<double>::denorm_min(), kSuccess, VELT_UNIT_UNKNOWN},
      {0.0, kError, VELT_UNIT_MICROINCH},
      {-0.0254, kError, VELT_UNIT_MICROINCH},
      {nan, kError, VELT_UNIT_MICROINCH},  // no length at all: not merely an unknown one
      {inf, kError, VELT_UNIT_MICROINCH},
      {-inf, kError, VELT_UNIT_MICROINCH},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.metresPerUnit);
    VELTUnit unit = VELT_UNIT_MICROINCH;
    EXPECT_EQ(GetVELTUnit(c.metresPerUnit, unit), c.result);
    EXPECT_EQ(unit, c.unit);
  }
  // From a Gk_Unit the output is reset to UNKNOWN first, even when the factor fails.
  VELTUnit unit = VELT_UNIT_INCH;
  EXPECT_EQ(GetVELTUnitFromGkUnit(Gk_Unit(), unit), kError);
  EXPECT_EQ(unit, VELT_UNIT_UNKNOWN);
  EXPECT_EQ(GetVELTUnitFromGkUnit(Gk_Unit::yard, unit), kSuccess);
  EXPECT_EQ(unit, VELT_UNIT_UNKNOWN);
  EXPECT_EQ(GetVELTUnitFromGkUnit(Gk_Unit::inch, unit), kSuccess);
  EXPECT_EQ(unit, VELT_UNIT_INCH);
}

// Matching ignores letter case and accepts several short forms, such as "nm", "MICR", "in", "FT"
// and "km", besides full names. It refuses surrounding spaces, "mi", plurals, the "-metre"
// spelling and the joined "MODELUNIT". A refusal returns `Failure`, not `ErrorEncountered`, and
// leaves the unit at 99.
TEST(VELTUnitTest, UnitFromText) {
  const struct {
    const char* text;
    VELTUnit unit;
  } accepted[] = {
      {"unknown", VELT_UNIT_UNKNOWN}, {"model", VELT_UNIT_MODELUNIT}, {"Model Unit", VELT_UNIT_MODELUNIT},
      {"nm", VELT_UNIT_NANOMETER},    {"MICR", VELT_UNIT_MICROMETER}, {"Mm", VELT_UNIT_MILLIMETER},
      {"cM", VELT_UNIT_CENTIMETER},   {"deci", VELT_UNIT_DECIMETER},  {"M", VELT_UNIT_METER},
      {"in", VELT_UNIT_INCH},         {"FT", VELT_UNIT_FOOT},         {"mile", VELT_UNIT_MILE},
      {"Kilometer", VELT_UNIT_KM},    {"km", VELT_UNIT_KM},           {"milliinch", VELT_UNIT_MILLIINCH},
      {"MicroInch", VELT_UNIT_MICROINCH},
  };
  for (const auto& c : accepted) {
    SCOPED_TRACE(c.text);
    VELTUnit unit = AsUnit(99);
    EXPECT_EQ(VELTUnitValue::GetUnitFromString(unit, Text(c.text)), kSuccess);
    EXPECT_EQ(unit, c.unit);
  }
  for (const char* text : {"MODELUNIT", "", " mm", "mm ", "millimetre", "mi", "feet", "inches", "0x", "m m"}) {
    SCOPED_TRACE(text);
    VELTUnit unit = AsUnit(99);
    EXPECT_EQ(VELTUnitValue::GetUnitFromString(unit, Text(text)), kFailure);
    EXPECT_EQ(unit, AsUnit(99));
  }
}

TEST(VELTUnitTest, ScalingFactor) {
  // The result is how many target units make one source unit: 1 inch is 25.4 mm.
  // `EXPECT_DOUBLE_EQ` allows a few ULPs because the ratio is a quotient of two factors.
  EXPECT_DOUBLE_EQ(VELTUnitValue::GetScalingFactor(VELT_UNIT_INCH, VELT_UNIT_MILLIMETER), 25.4);
  EXPECT_DOUBLE_EQ(VELTUnitValue::GetScalingFactor(VELT_UNIT_MILLIMETER, VELT_UNIT_INCH), 1.0 / 25.4);
  EXPECT_DOUBLE_EQ(VELTUnitValue::GetScalingFactor(VELT_UNIT_FOOT, VELT_UNIT_INCH), 12.0);
  EXPECT_DOUBLE_EQ(VELTUnitValue::GetScalingFactor(VELT_UNIT_MILE, VELT_UNIT_FOOT), 5280.0);
  EXPECT_DOUBLE_EQ(VELTUnitValue::GetScalingFactor(VELT_UNIT_KM, VELT_UNIT_MICROMETER), 1e9);
  EXPECT_DOUBLE_EQ(VELTUnitValue::GetScalingFactor(VELT_UNIT_MICROINCH, VELT_UNIT_MILLIINCH), 1e-3);
  // A unit without a factor on either side gives 1.0, as does scaling a unit to itself.
  EXPECT_EQ(VELTUnitValue::GetScalingFactor(VELT_UNIT_MODELUNIT, VELT_UNIT_METER), 1.0);
  EXPECT_EQ(VELTUnitValue::GetScalingFactor(VELT_UNIT_METER, VELT_UNIT_MODELUNIT), 1.0);
  EXPECT_EQ(VELTUnitValue::GetScalingFactor(VELT_UNIT_UNKNOWN, VELT_UNIT_INCH), 1.0);
  EXPECT_EQ(VELTUnitValue::GetScalingFactor(VELT_UNIT_INCH, VELT_UNIT_INCH), 1.0);
}

TEST(VELTUnitUtilsTest, DisplayNamesOfTheOtherEnumerations) {
  struct Case {
    const char* display;
    const unsigned short* constant;
  };
  // Each array is in enumeration order from 0, so the index is the enumeration value.
  const Case mass[] = {{"Unknown", VELTUnitUtils::VELTMASSUnit_Unknown},
                       {"Model specific unit", VELTUnitUtils::VELTMASSUnit_ModelUnit},
                       {"Milligram", VELTUnitUtils::VELTMASSUnit_Milligram},
                       {"Centigram", VELTUnitUtils::VELTMASSUnit_Centigram},
                       {"Decigram", VELTUnitUtils::VELTMASSUnit_Decigram},
                       {"Gram", VELTUnitUtils::VELTMASSUnit_Gram},
                       {"Kilogram", VELTUnitUtils::VELTMASSUnit_Kilogram},
                       {"PoundMass", VELTUnitUtils::VELTMASSUnit_PoundMass},
                       {"Tonne", VELTUnitUtils::VELTMASSUnit_Tonne},
                       {"Slug", VELTUnitUtils::VELTMASSUnit_Slug},
                       {"lbf*sec2/in", VELTUnitUtils::VELTMASSUnit_lbfsec2_in}};
  const Case temperature[] = {{"Unknown", VELTUnitUtils::VELTTEMPUnit_Unknown},
                              {"Model specific unit", VELTUnitUtils::VELTTEMPUnit_ModelUnit},
                              {"Fahrenheit", VELTUnitUtils::VELTTEMPUnit_Fahrenheit},
                              {"Celsius", VELTUnitUtils::VELTTEMPUnit_Celsius},
                              {"Kelvin", VELTUnitUtils::VELTTEMPUnit_Kelvin}};
  const Case time[] = {{"Unknown", VELTUnitUtils::VELTTIMEUnit_Unknown},
                       {"Model specific unit", VELTUnitUtils::VELTTIMEUnit_ModelUnit},
                       {"Nanosecond", VELTUnitUtils::VELTTIMEUnit_Nanosecond},
                       {"Microsecond", VELTUnitUtils::VELTTIMEUnit_Microsecond},
                       {"Millisecond", VELTUnitUtils::VELTTIMEUnit_Millisecond},
                       {"Second", VELTUnitUtils::VELTTIMEUnit_Second},
                       {"Minute", VELTUnitUtils::VELTTIMEUnit_Minute},
                       {"Hour", VELTUnitUtils::VELTTIMEUnit_Hour},
                       {"Day", VELTUnitUtils::VELTTIMEUnit_Day}};
  const Case systems[] = {{"UNINITIALIZED", VELTUnitUtils::VELTUNITSystem_UNINITIALIZED},
                          {"MKS", VELTUnitUtils::VELTUNITSystem_MKS},
                          {"CGS", VELTUnitUtils::VELTUNITSystem_CGS},
                          {"FPS", VELTUnitUtils::VELTUNITSystem_FPS},
                          {"IPS", VELTUnitUtils::VELTUNITSystem_IPS},
                          {"MMKS", VELTUnitUtils::VELTUNITSystem_MMKS},
                          {"MMNS", VELTUnitUtils::VELTUNITSystem_MMNS},
                          {"IPSCreo", VELTUnitUtils::VELTUNITSystem_IPSCreo},
                          {"SI", VELTUnitUtils::VELTUNITSystem_SI},
                          {"Not Applicable", VELTUnitUtils::VELTUNITSystem_NOT_APPLICABLE},
                          {"Custom", VELTUnitUtils::VELTUNITSystem_CUSTOM}};

  // Each enumeration through its function, with one value past the end and -1 refused.
  const auto check = [](const Case* cases, int count, auto toString) {
    // Runs from -1 to one past the last value, so each enumeration gets two refused values. A
    // refusal must leave the "kept" text as it was.
    for (int value = -1; value <= count; ++value) {
      SCOPED_TRACE(value);
      VELTString name = Text("kept");
      const bool inside = value >= 0 && value < count;
      EXPECT_EQ(toString(value, name), inside ? kSuccess : kError);
      EXPECT_EQ(Narrow(name), inside ? cases[value].display : "kept");
      if (inside) {
        EXPECT_EQ(Narrow(cases[value].constant), cases[value].display);
      }
    }
  };
  // Counts passed to `check` must equal the array lengths: 11, 5, 9 and 11. Each adapter casts the
  // int to its own enumeration.
  check(mass, 11, [](int v, VELTString& out) {
    return VELTUnitUtils::VELTMassUnit_To_String(static_cast<VELTMassUnit>(v), out);
  });
  check(temperature, 5, [](int v, VELTString& out) {
    return VELTUnitUtils::VELTTemperatureUnit_To_String(static_cast<VELTTemperatureUnit>(v), out);
  });
  check(time, 9, [](int v, VELTString& out) {
    return VELTUnitUtils::VELTTimeUnit_To_String(static_cast<VELTTimeUnit>(v), out);
  });
  check(systems, 11, [](int v, VELTString& out) {
    return VELTUnitUtils::VELTUnitSystem_To_String(static_cast<VELTUnitSystem>(v), out);
  });
}

TEST(GkUnitTest, ConstantsAndComparisons) {
  const struct {
    const Gk_Unit& unit;
    const char* name;
    double millimetres;
  } constants[] = {
      {Gk_Unit::meter, "meter", 1000.0},
      {Gk_Unit::inch, "inch", 25.4},
      {Gk_Unit::cm, "cm", 10.0},
      {Gk_Unit::mm, "mm", 1.0},
      {Gk_Unit::foot, "foot", 304.79999999999995},
      {Gk_Unit::yard, "yard", 914.3999999999999},
      {Gk_Unit::mile, "mile", 1609343.9999999998},
      {Gk_Unit::mils, "mils", 0.0254},
      {Gk_Unit::micr, "micron", 0.001},
      {Gk_Unit::deci, "decimeter", 100.0},
      {Gk_Unit::km, "km", 1000000.0},
      {Gk_Unit::uinch, "microinch", 2.5399999999999997e-05},
  };
  for (const auto& c : constants) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.unit.getValue(), c.millimetres);
    EXPECT_STREQ(static_cast<const char*>(c.unit.getName()), c.name);
    EXPECT_TRUE(c.unit.IsSet());
  }

  // The default object has value -1 and name "unset". Per the next lines, the name "unset" with a
  // positive value is still not set, and neither is a value of 0.
  const Gk_Unit unset;
  EXPECT_FALSE(unset.IsSet());
  EXPECT_EQ(unset.getValue(), -1.0);
  EXPECT_STREQ(static_cast<const char*>(unset.getName()), "unset");
  EXPECT_FALSE(Gk_Unit("unset", 2.0).IsSet());
  EXPECT_FALSE(Gk_Unit("zero", 0.0).IsSet());

  // Factors within 1e-10 are equal whatever the names.
  EXPECT_TRUE(Gk_Unit::inch == Gk_Unit("x", 25.4));
  // Equality uses an absolute window of 1e-10 on the millimetre value: 0.5e-10 off is equal, 1e-9
  // off is not.
  EXPECT_TRUE(Gk_Unit::inch == Gk_Unit("x", 25.4 + 0.5e-10));
  EXPECT_TRUE(Gk_Unit::inch != Gk_Unit("inch", 25.4 + 1e-9));
  EXPECT_DOUBLE_EQ(Gk_Unit::foot.mapTo(Gk_Unit::inch), 12.0);
  // `mapTo` gives source over target, for example foot to inch is 304.8 / 25.4 = 12. A negative
  // value maps by its magnitude, so -25.4 to mm gives 25.4.
  EXPECT_DOUBLE_EQ(Gk_Unit("negative", -25.4).mapTo(Gk_Unit::mm), 25.4);

  // Copy construction and assignment carry both the name and the value.
  Gk_Unit copy(Gk_Unit::km);
  EXPECT_STREQ(static_cast<const char*>(copy.getName()), "km");
  copy = Gk_Unit::mils;
  EXPECT_EQ(copy.getValue(), 0.0254);
  EXPECT_STREQ(static_cast<const char*>(copy.getName()), "mils");
}

// Every test that changes a setting restores it, so the values at load hold here in
// whatever order the tests run.
TEST(VELTUnitSettingsTest, ValuesAtLoad) {
  EXPECT_EQ(VELTUnitValue::GetApplicationUnit(), VELT_UNIT_MODELUNIT);
  EXPECT_EQ(VELTUnitValue::GetWriteUnit(), VELT_UNIT_MODELUNIT);
  EXPECT_EQ(VELTUnitValue::GetReadUnit(), VELT_UNIT_UNKNOWN);
  EXPECT_EQ(VELTUnitValue::GetUnitWhenUnspecified(), VELT_UNIT_UNKNOWN);
  VELTUnit unit = VELT_UNIT_INCH;
  EXPECT_EQ(get_sending_system_unit(unit), kSuccess);
  EXPECT_EQ(unit, VELT_UNIT_UNKNOWN);
  EXPECT_EQ(get_receiving_system_unit(unit), kSuccess);
  EXPECT_EQ(unit, VELT_UNIT_MODELUNIT);
}

// With `true`, sending takes the application unit and receiving the write unit. With `false`,
// sending takes the read unit and receiving the application unit. Here that gives INCH/MILLIMETER,
// then FOOT/INCH.
TEST(VELTUnitSettingsTest, ApplicationReadWriteAndUnspecifiedUnits) {
  const UnitSettingsGuard guard;
  VELTUnitValue::SetApplicationUnit(VELT_UNIT_INCH);
  VELTUnitValue::SetWriteUnit(VELT_UNIT_MILLIMETER);
  VELTUnitValue::SetReadUnit(VELT_UNIT_FOOT);
  VELTUnitValue::SetUnitWhenUnspecified(VELT_UNIT_METER);
  EXPECT_EQ(VELTUnitValue::GetApplicationUnit(), VELT_UNIT_INCH);
  EXPECT_EQ(VELTUnitValue::GetWriteUnit(), VELT_UNIT_MILLIMETER);
  EXPECT_EQ(VELTUnitValue::GetReadUnit(), VELT_UNIT_FOOT);
  EXPECT_EQ(VELTUnitValue::GetUnitWhenUnspecified(), VELT_UNIT_METER);

  VELTUnit sending = VELT_UNIT_UNKNOWN;
  VELTUnit receiving = VELT_UNIT_UNKNOWN;
  EXPECT_EQ(set_internal_unit(true), kSuccess);
  (void)get_sending_system_unit(sending);
  (void)get_receiving_system_unit(receiving);
  EXPECT_EQ(sending, VELT_UNIT_INCH);
  EXPECT_EQ(receiving, VELT_UNIT_MILLIMETER);
  EXPECT_EQ(set_internal_unit(false), kSuccess);
  (void)get_sending_system_unit(sending);
  (void)get_receiving_system_unit(receiving);
  EXPECT_EQ(sending, VELT_UNIT_FOOT);
  EXPECT_EQ(receiving, VELT_UNIT_INCH);

  // A stored setting that is no unit makes the switch fail and change nothing.
  VELTUnitValue::SetApplicationUnit(AsUnit(42));
  EXPECT_EQ(set_internal_unit(true), kError);
  (void)get_sending_system_unit(sending);
  (void)get_receiving_system_unit(receiving);
  EXPECT_EQ(sending, VELT_UNIT_FOOT);
  EXPECT_EQ(receiving, VELT_UNIT_INCH);
}

TEST(VELTUnitSettingsTest, SendingAndReceivingUnits) {
  const UnitSettingsGuard guard;
  VELTUnit unit = VELT_UNIT_UNKNOWN;
  // Sending accepts 0 to 13. 14 and -1 are refused and leave CENTIMETER in place.
  EXPECT_EQ(set_sending_system_unit(VELT_UNIT_CENTIMETER), kSuccess);
  EXPECT_EQ(set_sending_system_unit(AsUnit(14)), kError);
  EXPECT_EQ(set_sending_system_unit(AsUnit(-1)), kError);
  EXPECT_EQ(get_sending_system_unit(unit), kSuccess);
  EXPECT_EQ(unit, VELT_UNIT_CENTIMETER);

  // Following the caller's variable.
  VELTUnit callers = VELT_UNIT_KM;
  // With the pointer overload the receiving unit is read through the caller's variable at each
  // get, so later writes to `callers` show up.
  EXPECT_EQ(set_receiving_system_unit(&callers), kSuccess);
  (void)get_receiving_system_unit(unit);
  EXPECT_EQ(unit, VELT_UNIT_KM);
  callers = VELT_UNIT_MILE;
  (void)get_receiving_system_unit(unit);
  EXPECT_EQ(unit, VELT_UNIT_MILE);
  VELTUnit bad = AsUnit(14);
  // A pointer to an invalid value is an error, and a null pointer is an invalid argument. Neither
  // detaches the unit from `callers`, which still holds MILE.
  EXPECT_EQ(set_receiving_system_unit(&bad), kError);
  EXPECT_EQ(set_receiving_system_unit(static_cast<VELTUnit*>(nullptr)), VELTResult(VELTResult::InvalidArgument));
  (void)get_receiving_system_unit(unit);
  EXPECT_EQ(unit, VELT_UNIT_MILE);
  // Back to a value of its own: the caller's variable is no longer read.
  EXPECT_EQ(set_receiving_system_unit(VELT_UNIT_INCH), kSuccess);
  callers = VELT_UNIT_METER;
  (void)get_receiving_system_unit(unit);
  EXPECT_EQ(unit, VELT_UNIT_INCH);
}

TEST(VELTUnitSettingsTest, InternalUnitsChangeBothOrNeither) {
  const UnitSettingsGuard guard;
  VELTUnit sending = VELT_UNIT_UNKNOWN;
  VELTUnit receiving = VELT_UNIT_UNKNOWN;
  // The two-unit overload checks both units before changing either. Every refused pair below
  // therefore leaves INCH and MILLIMETER, including {-3, 99}, where both are bad.
  EXPECT_EQ(set_internal_unit(VELT_UNIT_INCH, VELT_UNIT_MILLIMETER), kSuccess);
  const struct {
    int sending;
    int receiving;
  } refused[] = {{VELT_UNIT_METER, 14}, {14, VELT_UNIT_METER}, {-3, 99}};
  for (const auto& c : refused) {
    SCOPED_TRACE(testing::Message() << c.sending << " " << c.receiving);
    EXPECT_EQ(set_internal_unit(AsUnit(c.sending), AsUnit(c.receiving)), kError);
    (void)get_sending_system_unit(sending);
    (void)get_receiving_system_unit(receiving);
    EXPECT_EQ(sending, VELT_UNIT_INCH);
    EXPECT_EQ(receiving, VELT_UNIT_MILLIMETER);
  }
}

}  // namespace
