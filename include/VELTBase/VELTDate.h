#ifndef VELTBASE_VELTDATE_H
#define VELTBASE_VELTDATE_H

// Date texts for file headers: a date from its three parts, a point in time as text, and
// the three-letter English month names.
// All static and stateless; safe from any thread (no locale is switched).

#include <VELTBase/VELTBaseExport.h>
#include <VELTBase/VELTResult.h>

class VELTString;

class VELTBASE_EXPORT VELTDate {
public:
  VELTDate() = delete;

  // second + " " + first + " " + third, Success; Failure with `out` untouched when any
  // of them is empty.
  static VELTResult FormatDate(const VELTString& first, const VELTString& second, const VELTString& third,
                               VELTString& out);
  // `time` in seconds since 1970-01-01 00:00:00 UTC, as UTC in the "C" locale's
  // "%c %p" form: "Thu Jan  1 00:00:00 1970 AM". Success; Failure with `out` untouched
  // for a time before 1970 or after the end of the year 3000.
  static VELTResult FormatDate(long long time, VELTString& out);
  // "JAN" to "DEC" for 1 to 12, Success; Failure with `out` untouched for other values.
  static VELTResult GetMonthStr(int month, VELTString& out);

  // The range FormatDate(time) accepts: 0 and 32535215999 (3000-12-31 23:59:59 UTC).
  static constexpr long long kFirstTime = 0;
  static constexpr long long kLastTime = 32535215999LL;
};

#endif
