// The readers of outside text among the small value types: unit names, hexadecimal
// colour text, date parts, times, month numbers, unit factors, and colours made of any
// floats printed and hashed. The first byte picks the reader, the rest is its input.
// Each must answer a clear result, never crash, and agree with an independent reading:
// the C library's strtol (the fuzzer never sets a locale) for colour text, gmtime and
// strftime for times, a plain ASCII comparison for unit names.

#include <VELTBase/VELTDate.h>
#include <VELTBase/VELTRGBColor.h>
#include <VELTBase/VELTStreamFormatter.h>
#include <VELTBase/VELTString.h>
#include <VELTBase/VELTStringOutputStream.h>
#include <VELTBase/VELTUnit.h>
#include <VELTBase/VELTUnitValue.h>

#include <cctype>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

namespace {

// Aborts on a failed condition, so the fuzzer reports each broken expectation as a crash.
void Check(bool condition) {
  if (!condition) std::abort();
}

// Results are compared with == against these values, so each reader's answer must be exactly one
// of them.
const VELTResult kSuccess(VELTResult::Success);
const VELTResult kFailure(VELTResult::Failure);
const VELTResult kError(VELTResult::ErrorEncountered);

// Keeps only the low byte of each UTF-16 unit, so the comparison is exact only for ASCII text and
// the one-letter "k" marker.
std::string Narrow(const VELTString& s) {
  std::string out;
  for (int i = 0; i < s.length(); ++i) out += static_cast<char>(s.charAt(i));
  return out;
}

// An embedded NUL counts as not ASCII.
bool IsAscii(const std::string& text) {
  for (unsigned char c : text) {
    if (c == 0 || c > 0x7F) return false;
  }
  return true;
}

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Fills a zeroed value from at most sizeof(T) input bytes; three bytes given for an int leave its
// fourth byte zero.
template <class T>
T Take(const std::string& bytes) {
  T value{};
  std::memcpy(&value, bytes.data(), bytes.size() < sizeof(T) ? bytes.size() : sizeof(T));
  return value;
}

void UnitName(const std::string& text) {
  const VELTString s(text.c_str(), "UTF-8");
  // -7 lies outside the enumeration, so finding it unchanged shows that a failing read did not
  // write the unit.
  VELTUnit unit = static_cast<VELTUnit>(-7);
  const VELTResult result = VELTUnitValue::GetUnitFromString(unit, s);
  Check(result == kSuccess || result == kFailure);
  if (result != kSuccess) {
    Check(unit == static_cast<VELTUnit>(-7));
  } else {
    Check(unit >= VELT_UNIT_UNKNOWN && unit <= VELT_UNIT_MICROINCH);
  }
  // The VELTString was built only up to the first NUL, so the table comparison runs just for pure
  // ASCII text with no embedded NUL.
  if (!IsAscii(text) || text.size() != std::strlen(text.c_str())) return;
  static const struct {
    const char* text;
    VELTUnit unit;
  } kNames[] = {{"unknown", VELT_UNIT_UNKNOWN},     {"model unit", VELT_UNIT_MODELUNIT},
                {"model", VELT_UNIT_MODELUNIT},     {"nanometer", VELT_UNIT_NANOMETER},
                {"nm", VELT_UNIT_NANOMETER},        {"micrometer", VELT_UNIT_MICROMETER},
                {"micr", VELT_UNIT_MICROMETER},     {"millimeter", VELT_UNIT_MILLIMETER},
                {"mm", VELT_UNIT_MILLIMETER},       {"centimeter", VELT_UNIT_CENTIMETER},
                {"cm", VELT_UNIT_CENTIMETER},       {"decimeter", VELT_UNIT_DECIMETER},
                {"deci", VELT_UNIT_DECIMETER},      {"meter", VELT_UNIT_METER},
                {"m", VELT_UNIT_METER},             {"inch", VELT_UNIT_INCH},
                {"in", VELT_UNIT_INCH},             {"foot", VELT_UNIT_FOOT},
                {"ft", VELT_UNIT_FOOT},             {"mile", VELT_UNIT_MILE},
                {"km", VELT_UNIT_KM},               {"kilometer", VELT_UNIT_KM},
                {"milliinch", VELT_UNIT_MILLIINCH}, {"microinch", VELT_UNIT_MICROINCH}};
  // In the C locale tolower changes only A-Z, so "MM" and "Mm" both match "mm".
  const std::string lower = Lower(text);
  bool known = false;
  for (const auto& name : kNames) {
    if (lower == name.text) {
      known = true;
      Check(result == kSuccess && unit == name.unit);
    }
  }
  // Only the ASCII texts above are names; full case folding may add a few non-ASCII
  // spellings, which the check above skips.
  if (!known) Check(result == kFailure);
}

// What strtol reads from "0X" + the piece, cut to 16 bits; `whole` tells whether the
// piece was nothing but hexadecimal digits (and not empty).
unsigned short StrtolPiece(const std::string& piece, bool& whole) {
  // With the prefix, a piece such as "-1" or " 1" stops strtol after the "0", leaving end short of
  // the text's end.
  const std::string text = "0X" + piece;
  char* end = nullptr;
  const long value = std::strtol(text.c_str(), &end, 16);
  // "10000" reads 65536, above 16 bits, so it is not whole and is returned cut to its low 16 bits,
  // 0.
  whole = !piece.empty() && end == text.c_str() + text.size() && value <= 0xFFFF;
  return static_cast<unsigned short>(static_cast<unsigned long>(value) & 0xFFFFu);
}

void HexColor(const std::string& text) {
  const VELTString s(text.c_str(), "UTF-8");
  // Nonzero starting values: the strtol comparison below holds whatever the result, so the reader
  // must set all three.
  unsigned short r = 1, g = 2, b = 3;
  const VELTResult result = VELTRGBColor::ConvertRGBToShort(s, r, g, b);
  Check(result == kSuccess || result == kFailure);
  float fr = 0, fg = 0, fb = 0;
  // The float reader must give the same result and the short values divided by 255, so 255 gives
  // 1.0f.
  Check(VELTRGBColor::ConvertRGBToFloat(s, fr, fg, fb) == result);
  Check(fr == static_cast<float>(r / 255.0) && fg == static_cast<float>(g / 255.0) &&
        fb == static_cast<float>(b / 255.0));

  if (IsAscii(text) && text.size() == std::strlen(text.c_str())) {
    // Any eight-byte text, such as "0xFF8000", is read from its third byte; otherwise "FF8000"
    // splits into "FF", "80" and "00".
    const std::size_t offset = text.size() == 8 ? 2 : 0;
    const auto piece = [&](std::size_t from, std::size_t n) {
      return from < text.size() ? text.substr(from, n) : std::string();
    };
    // The third piece takes the rest, so "FF80001" gives "001" for blue; a short text leaves empty
    // pieces, which are never whole.
    const std::string pieces[3] = {piece(offset, 2), piece(offset + 2, 2), piece(offset + 4, std::string::npos)};
    bool whole[3] = {false, false, false};
    const unsigned short expected[3] = {StrtolPiece(pieces[0], whole[0]), StrtolPiece(pieces[1], whole[1]),
                                        StrtolPiece(pieces[2], whole[2])};
    Check(r == expected[0] && g == expected[1] && b == expected[2]);
    Check((result == kSuccess) == (whole[0] && whole[1] && whole[2]));
  }
  // Values of one byte each survive the way back through text.
  if (r <= 0xFF && g <= 0xFF && b <= 0xFF) {
    unsigned short r2 = 0, g2 = 0, b2 = 0;
    Check(VELTRGBColor::ConvertRGBToShort(VELTRGBColor::ConvertToHexString(r, g, b), r2, g2, b2) == kSuccess);
    Check(r2 == r && g2 == g && b2 == b);
  }
}

void DateParts(const std::string& text) {
  // Three parts separated by '|'.
  std::string parts[3];
  int part = 0;
  for (char c : text) {
    // Only the first two '|' split; "a|b|c|d" gives "a", "b" and "c|d".
    if (c == '|' && part < 2) {
      ++part;
    } else {
      parts[part] += c;
    }
  }
  const VELTString first(parts[0].c_str(), "UTF-8");
  const VELTString second(parts[1].c_str(), "UTF-8");
  const VELTString third(parts[2].c_str(), "UTF-8");
  // Starting as "k" lets a failing call be shown to leave the output untouched.
  VELTString out(static_cast<unsigned short>('k'));
  const VELTResult result = VELTDate::FormatDate(first, second, third, out);
  const bool allThere = first.length() > 0 && second.length() > 0 && third.length() > 0;
  Check(result == (allThere ? kSuccess : kFailure));
  if (allThere) {
    const VELTString blank(static_cast<unsigned short>(' '));
    // The second part comes first: parts "x", "y", "z" must give "y x z".
    Check(out.equals(second + blank + first + blank + third));
  } else {
    Check(Narrow(out) == "k");
  }
}

void Time(const std::string& bytes) {
  long long time = Take<long long>(bytes);
  // An odd ninth byte folds the time into the range, so that both paths are explored.
  if (bytes.size() > 8 && (bytes[8] & 1) != 0) {
    // Unsigned remainder gives 0 up to kLastTime, so the value also lands below kFirstTime only if
    // kFirstTime is above 0.
    time = static_cast<long long>(static_cast<unsigned long long>(time) %
                                  static_cast<unsigned long long>(VELTDate::kLastTime + 1));
  }
  VELTString out(static_cast<unsigned short>('k'));
  const VELTResult result = VELTDate::FormatDate(time, out);
  const bool inRange = time >= VELTDate::kFirstTime && time <= VELTDate::kLastTime;
  Check(result == (inRange ? kSuccess : kFailure));
  if (!inRange) {
    Check(Narrow(out) == "k");
    return;
  }
  const std::time_t t = static_cast<std::time_t>(time);
  std::tm utc{};
  // The expected text is the UTC time in "%c %p" form, which the C locale fixes since no locale is
  // set.
  Check(gmtime_r(&t, &utc) != nullptr);
  char expected[256];
  Check(std::strftime(expected, sizeof(expected), "%c %p", &utc) > 0);
  Check(Narrow(out) == expected);
}

void Month(const std::string& bytes) {
  // Months 1 to 12 index kMonths at month - 1; 0, 13 and negatives must fail and keep "k".
  const int month = Take<int>(bytes);
  VELTString out(static_cast<unsigned short>('k'));
  const VELTResult result = VELTDate::GetMonthStr(month, out);
  static const char* const kMonths[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                        "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
  if (month >= 1 && month <= 12) {
    Check(result == kSuccess && Narrow(out) == kMonths[month - 1]);
  } else {
    Check(result == kFailure && Narrow(out) == "k");
  }
}

void Factor(const std::string& bytes) {
  const double x = Take<double>(bytes);
  VELTUnit unit = static_cast<VELTUnit>(-7);
  const VELTResult result = GetVELTUnit(x, unit);
  // !(x > 0.0) also catches NaN besides zero and negatives; all must give ErrorEncountered and
  // leave the unit alone.
  if (!(x > 0.0) || std::isinf(x)) {
    Check(result == kError && unit == static_cast<VELTUnit>(-7));
    return;
  }
  Check(result == kSuccess);
  // An unknown unit is accepted as an answer but has no factor to compare.
  if (unit == VELT_UNIT_UNKNOWN) return;
  double factor = 0.0;
  Check(GetUnitScaleFactor(unit, factor) == kSuccess);
  // Otherwise the chosen unit's own factor must lie within 1e-5 of x.
  Check(std::fabs(x - factor) < 1e-5);
}

void Color(const std::string& bytes) {
  float c[4] = {0, 0, 0, 0};
  // Up to 16 input bytes fill the four floats, so NaNs, infinities and denormals all reach the
  // constructor.
  std::memcpy(c, bytes.data(), bytes.size() < sizeof(c) ? bytes.size() : sizeof(c));
  const VELTRGBColor color(c[0], c[1], c[2], c[3]);
  short out[4];
  color.GetRGBA(out);
  (void)color.hashCode();
  // With NaN components neither operator need be true, so only == and != both holding counts as a
  // fault.
  Check(!(color == color) || !(color != color));
  VELTStringOutputStream stream;
  {
    VELTStreamFormatter f(&stream);
    f << color;
  }
  const char* text = stream.contents();
  // The "Color[" prefix check comes first, which ensures the text is at least six bytes long
  // before its last byte is read.
  Check(text != nullptr && std::strncmp(text, "Color[", 6) == 0 && text[std::strlen(text) - 1] == ']');
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  // The selector byte is dropped, so each reader gets size - 1 bytes, possibly none.
  const std::string input(reinterpret_cast<const char*>(data) + 1, size - 1);
  // The first byte modulo 7 picks a reader; remainder 6 falls to Color.
  switch (data[0] % 7) {
    case 0: UnitName(input); break;
    case 1: HexColor(input); break;
    case 2: DateParts(input); break;
    case 3: Time(input); break;
    case 4: Month(input); break;
    case 5: Factor(input); break;
    default: Color(input); break;
  }
  return 0;
}
