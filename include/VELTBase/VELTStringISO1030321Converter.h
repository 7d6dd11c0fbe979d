#ifndef VELTBASE_VELTSTRINGISO1030321CONVERTER_H
#define VELTBASE_VELTSTRINGISO1030321CONVERTER_H

// The string encoding of ISO 10303-21 exchange files: plain ASCII text in which other
// characters are written with the directives "\S\" (one Latin-1 character of the upper
// half), "\X2\" ... "\X0\" (UTF-16 code units, four hex digits each) and "\X4\" ... "\X0\"
// (code points, eight hex digits each). The reader decodes such text into a VELTString,
// the writer encodes a VELTString into it. Objects are not synchronised: one per call.

#include <VELTBase/VELTBaseExport.h>
#include <VELTBase/VELTMemoryManager.h>
#include <VELTBase/VELTResult.h>
#include <VELTBase/VELTString.h>

// Holds the narrow text last given to or produced by a reader or writer.
class VELTBASE_EXPORT VELTStringISO1030321Converter {
public:
  VELT_DECLARE_MEMORY_OPERATORS

  VELTStringISO1030321Converter();
  virtual ~VELTStringISO1030321Converter();
  VELTStringISO1030321Converter(const VELTStringISO1030321Converter&) = delete;
  VELTStringISO1030321Converter& operator=(const VELTStringISO1030321Converter&) = delete;

protected:
  // Replaces the owned text with a copy of `text` (null leaves none).
  void ResetUSAsciiString(const char* text);
  // Frees the owned text.
  void ReleaseUSAsciiString();
  // Hands the owned buffer over to be kept (allocated with VELTMemoryManager).
  void AdoptUSAsciiString(char* text);

  char* m_text;  // owned, NUL-terminated; null when there is none
};

// Decodes ISO 10303-21 text.
class VELTBASE_EXPORT VELTStringISO1030321Reader : public VELTStringISO1030321Converter {
public:
  // `out` = `text` (read in the default narrow code page) with every well-formed "\S\c",
  // "\X2\...\X0\" and "\X4\...\X0\" directive decoded; always Success. A malformed
  // directive (cut short by the end of the text, a digit count that does not fit, no
  // closing "\X0\") and everything after it are left as they are. A null `text` gives
  // an empty `out`. Never reads past the terminator of `text`.
  VELTResult ConvertFromASCII(const char* text, VELTString& out);
};

// Encodes text for an ISO 10303-21 file.
class VELTBASE_EXPORT VELTStringISO1030321Writer : public VELTStringISO1030321Converter {
public:
  // ASCII characters are kept as they are (backslash and apostrophe included); every run
  // of other code units becomes one "\X2\...\X0\" directive (characters above U+FFFF as
  // their two surrogate units). `out` receives a NUL-terminated buffer owned by this
  // writer, valid until the next call or its destruction, or null when nothing was
  // produced. Success, or the failure of the inner conversion.
  [[nodiscard]] VELTResult ConvertToASCII(const VELTString& in, const char*& out);
};

// Decodes one "\X2\...\X0\" directive (or "\X4\...\X0\"), given as the whole directive
// text; a decoded group of 0 contributes nothing.
class VELTBASE_EXPORT VELTStringISO10646Reader {
public:
  VELT_DECLARE_MEMORY_OPERATORS

  // Copies the directive text; null counts as invalid.
  explicit VELTStringISO10646Reader(const char* directive);
  virtual ~VELTStringISO10646Reader();
  VELTStringISO10646Reader(const VELTStringISO10646Reader&) = delete;
  VELTStringISO10646Reader& operator=(const VELTStringISO10646Reader&) = delete;

  // Success with the decoded text, or "Failure" with an empty `out` for an invalid
  // directive. Decodes on the first call.
  [[nodiscard]] VELTResult GetResult(VELTString& out);

private:
  void Decode();
  char* m_text;     // owned copy of the directive
  int m_state;      // -1 not examined yet, 0 not valid, 2 valid
  VELTString m_decoded;
};

// Decodes one "\S\c" directive: the character (c + 0x80) mod 0x100 of ISO 8859-1.
class VELTBASE_EXPORT VELTStringISO8859Reader {
public:
  VELT_DECLARE_MEMORY_OPERATORS

  // Copies the four characters of the directive (fewer when a NUL comes first, which
  // makes the directive invalid); null counts as invalid.
  explicit VELTStringISO8859Reader(const char* directive);
  virtual ~VELTStringISO8859Reader();

  // Success with the decoded character, or "Failure" with an empty `out` for an invalid
  // directive.
  [[nodiscard]] VELTResult GetResult(VELTString& out);

private:
  void Decode();
  char m_text[5];   // the directive and a NUL
  int m_state;      // -1 not examined yet, 0 not valid, 1 valid
  VELTString m_decoded;
};

// Encodes a whole text: ASCII kept, every run of other code units as "\X2\...\X0\".
class VELTBASE_EXPORT VELTStringISO10646Writer {
public:
  VELT_DECLARE_MEMORY_OPERATORS

  explicit VELTStringISO10646Writer(const VELTString& in);
  VELTStringISO10646Writer(const VELTStringISO10646Writer&) = default;
  VELTStringISO10646Writer& operator=(const VELTStringISO10646Writer&) = default;
  virtual ~VELTStringISO10646Writer();

  // Success with the encoded text; "Failure" with an empty `out` when the input is
  // uninitialised.
  [[nodiscard]] VELTResult GetResult(VELTString& out);

private:
  VELTString m_input;
  VELTString m_output;
};

#endif
