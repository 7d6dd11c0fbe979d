#ifndef VELTBASE_VELTRGBCOLOR_H
#define VELTBASE_VELTRGBCOLOR_H

// An RGBA colour in floats, nominally 0 to 1, with -1.0 for an alpha that is not set;
// built from floats, from 0-255 byte values or from hexadecimal text ("FF8000").
// A colour is valid when red, green and blue lie in [0, 1] and alpha lies in [0, 1] or
// is -1.0; invalid colours are kept as given and only flagged.
// Not synchronised: a value.

#include <VELTBase/VELTBaseExport.h>
#include <VELTBase/VELTMemoryManager.h>
#include <VELTBase/VELTResult.h>
#include <VELTBase/VELTString.h>

class VELTStreamFormatter;

class VELTBASE_EXPORT VELTRGBColor {
public:
  VELT_DECLARE_MEMORY_OPERATORS

  // All four components -1.0: not valid.
  VELTRGBColor();
  // Byte values: each component value / 255 in single precision; alpha -1.0 (not set)
  // when `a` is negative.
  VELTRGBColor(short r, short g, short b, short a);
  // Stored as given; alpha -1.0 (not set) when `a` is negative.
  VELTRGBColor(float r, float g, float b, float a);
  VELTRGBColor(const VELTRGBColor& other) = default;
  VELTRGBColor& operator=(const VELTRGBColor& other) = default;
  virtual ~VELTRGBColor();

  // Byte values as in the constructor; a negative `a` keeps the old alpha.
  void SetRGB(short r, short g, short b, short a);
  // Byte values; a negative entry keeps that component as it was.
  void SetRGBA(const short rgba[4]);
  // Red, green and blue as given; a negative alpha keeps the old one.
  void SetRGBA(const float rgba[4]);

  void GetRGB(float rgb[3]) const;
  void GetRGBA(float rgba[4]) const;
  void GetRGBA(float& r, float& g, float& b, float& a) const;
  // Each component x 255, truncated towards zero (an unset alpha gives -255); values
  // beyond the range of a short give its nearest end, and NaN gives 0.
  void GetRGBA(short rgba[4]) const;

  bool IsValid() const { return m_valid; }

  // Each of the four components within 0.0001 of the other's; validity is not compared.
  bool operator==(const VELTRGBColor& other) const;
  // The validities differ, or the components are not equal as above.
  bool operator!=(const VELTRGBColor& other) const;
  // The integer hash of truncate(green x 7 + red + blue x 13 + alpha x 17), in single
  // precision (a sum beyond the int range gives its nearest end, NaN gives 0).
  unsigned int hashCode() const;

  // Reads hexadecimal colour text: red from the first two characters, green from the
  // next two, blue from the rest (an 8-character text starts with a two-character prefix
  // such as "0x", which is skipped whatever it is). Each piece gives the number its
  // leading hexadecimal digits spell (0 when there are none), cut to 16 bits. The values
  // are always written; Success when each piece is one or more hexadecimal digits only
  // and fits 16 bits, else Failure. Independent of the locale.
  static VELTResult ConvertRGBToShort(const VELTString& hex, unsigned short& r, unsigned short& g,
                                      unsigned short& b);
  // The same, each value / 255.
  static VELTResult ConvertRGBToFloat(const VELTString& hex, float& r, float& g, float& b);
  // Upper-case hexadecimal, two digits at least per value ("%02X%02X%02X": "FF8000").
  static VELTString ConvertToHexString(unsigned short r, unsigned short g, unsigned short b);

protected:
  // Recomputes the validity flag from the components.
  void SetValidity();

private:
  // 2 for an 8-character text (a prefix to skip), else 0.
  static void GetOffset(const VELTString& hex, int& offset);
  // Reads the three pieces from `offset`; true when all three are well formed.
  static bool GetShortValues(const VELTString& hex, int offset, unsigned short& r, unsigned short& g,
                             unsigned short& b);

  float m_red;
  float m_green;
  float m_blue;
  float m_alpha;
  bool m_valid;
};

// "Color[r;g;b]", or "Color[r;g;b;a]" when alpha is set, each component with two
// decimals and a full stop ("Color[1.00;0.50;0.00]"). The formatter's number settings
// are left as they were.
VELTBASE_EXPORT VELTStreamFormatter& operator<<(VELTStreamFormatter& f, const VELTRGBColor& color);

#endif
