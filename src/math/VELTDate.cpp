#include <VELTBase/VELTDate.h>
#include <VELTBase/VELTString.h>

#include "math/VELTAsciiText.h"

#include <cstdint>
#include <cstdio>

namespace {

const char* const kMonthNames[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                     "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const char* const kDayNames[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

constexpr int64_t kSecondsPerDay = 86400;

// The proleptic Gregorian date of a day counted from 1970-01-01 (day 0), for days >= 0.
void CivilDate(int64_t days, int64_t& year, int& month, int& day) {
  // Counted in 400-year eras from 0000-03-01, so that the leap day ends each year.
  days += 719468;
  const int64_t era = days / 146097;
  const int64_t dayOfEra = days - era * 146097;
  const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;  // 0 = March
  day = static_cast<int>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
  month = static_cast<int>(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
  year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
}

}  // namespace

VELTResult VELTDate::FormatDate(const VELTString& first, const VELTString& second, const VELTString& third,
                                VELTString& out) {
  if (first.length() <= 0 || second.length() <= 0 || third.length() <= 0) return VELTResult::Failure;
  const VELTString blank(static_cast<unsigned short>(' '));
  out = second + blank + first + blank + third;
  return VELTResult::Success;
}

VELTResult VELTDate::FormatDate(long long time, VELTString& out) {
  if (time < kFirstTime || time > kLastTime) return VELTResult::Failure;
  // Broken down here rather than by the C library, so that neither its static buffers
  // nor the process-wide locale (shared by every thread) are touched. The text is the
  // "C" locale's "%c %p": "%a %b %e %H:%M:%S %Y" followed by AM or PM.
  const int64_t days = time / kSecondsPerDay;
  const int secondOfDay = static_cast<int>(time % kSecondsPerDay);
  int64_t year = 0;
  int month = 1;
  int day = 1;
  CivilDate(days, year, month, day);
  const int hour = secondOfDay / 3600;
  char text[64];
  const int n = std::snprintf(text, sizeof(text), "%s %s %2d %02d:%02d:%02d %lld %s",
                              kDayNames[(days + 4) % 7],  // 1970-01-01 was a Thursday
                              kMonthNames[month - 1], day, hour, secondOfDay / 60 % 60, secondOfDay % 60,
                              static_cast<long long>(year), hour < 12 ? "AM" : "PM");
  if (n <= 0 || n >= static_cast<int>(sizeof(text))) return VELTResult::Failure;
  out = velt::math::AsciiString(text);
  return VELTResult::Success;
}

VELTResult VELTDate::GetMonthStr(int month, VELTString& out) {
  if (month < 1 || month > 12) return VELTResult::Failure;
  const char* name = kMonthNames[month - 1];
  const char upper[4] = {static_cast<char>(name[0] & ~0x20), static_cast<char>(name[1] & ~0x20),
                         static_cast<char>(name[2] & ~0x20), '\0'};
  out = velt::math::AsciiString(upper);
  return VELTResult::Success;
}
