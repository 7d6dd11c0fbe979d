#ifndef VELTBASE_VELTCFGFILE_H
#define VELTBASE_VELTCFGFILE_H

// Reads configuration text: "[name]" section headers, and "key=value" (or "key:value")
// lines whose value is a comma-separated list. The parsed text is kept in memory; lines
// that do not fit the grammar become messages in an error list and parsing goes on.
// Typed reads (bool, logical, integer, double, string) convert one value on request.
//
// The grammar, line by line (lines end at a line feed; the last one needs none):
// - the line is trimmed of tab, space, carriage return and line feed at both ends, so
//   CRLF line ends read as LF ones; lines may be of any length;
// - a line ends at its first NUL byte: the bytes after it, up to the line feed, are
//   dropped;
// - empty lines and lines beginning with "#" or ";" are skipped;
// - "[" begins a header: the section's name is the text up to the line's last "]",
//   trimmed ("[]" names the unnamed section); what follows that "]" is ignored;
// - any other line splits at its first "=" or, when it has none, at its first ":" into
//   a key and a value, both trimmed and both needed; the value is cut at every "," and
//   each piece, not trimmed, empty ones included, is one value.
// A rejected line's message gives its number (from 1 in each load) and its trimmed text.
// Section names are kept as bytes; key names and values are read in the process's
// default narrow code page (bytes that do not decode become U+FFFD).
//
// Loads accumulate: each adds its sections (merged by name with those present), its
// keys (appended) and its messages. Not synchronised; the reads that add no message
// (ExistKey, GetArraySize, GetString, the walk over sections and keys) are safe for
// concurrent reads.

#include <VELTBase/Gk_String.h>
#include <VELTBase/VELTBaseExport.h>
#include <VELTBase/VELTCfgFileKey.h>
#include <VELTBase/VELTCfgFileSection.h>
#include <VELTBase/VELTDynamicArray.h>
#include <VELTBase/VELTFilePath.h>
#include <VELTBase/VELTMemoryManager.h>
#include <VELTBase/VELTResult.h>
#include <VELTBase/VELTString.h>

#include <cstdio>

class VELTBASE_EXPORT VELTCfgFile {
public:
  VELT_DECLARE_MEMORY_OPERATORS

  // No sections, no messages.
  VELTCfgFile();
  // Deletes every section (and so every key).
  virtual ~VELTCfgFile();
  // Each section and key has one owner.
  VELTCfgFile(const VELTCfgFile&) = delete;
  VELTCfgFile& operator=(const VELTCfgFile&) = delete;

  // "Invalid Argument" for a path that is not valid, "File Open Error" when the file
  // cannot be opened (mode "rt"); otherwise Load(FILE*) on it, and the file is closed.
  [[nodiscard]] VELTResult Load(const VELTFilePath& path);
  // Parses the stream from its position to its end (the caller closes it). Success when
  // the error list is empty afterwards, else Failure; what was read stays in both cases,
  // and messages of earlier loads make later ones answer Failure too. A read error of
  // the stream ends the text there and answers Failure without adding a message.
  // "Invalid Argument" for a null stream (nothing changes).
  [[nodiscard]] VELTResult Load(FILE* stream);
  // The same for the `length` bytes at `text` (NUL bytes included, nothing read beyond
  // them). "Invalid Argument" for a negative length, or a null text with a positive one.
  [[nodiscard]] VELTResult Load(const char* text, int length);

  int GetErrorCount() const { return m_errors.size(); }
  // The i-th message, in order of detection; null when i is negative or not below the
  // count. Valid while this object lives.
  const char* GetErrorMessage(int i) const;

  // The sections in order of first appearance; the unnamed one (name "") is created
  // first by every load. GetSection(i) answers null when i is negative or not below the
  // count.
  int GetNumSections() const { return m_sections.size(); }
  VELTCfgFileSection* GetSection(int i);
  const VELTCfgFileSection* GetSection(int i) const;
  // The section of that exact name (null: the unnamed one), or null when there is none.
  VELTCfgFileSection* GetSection(const char* name) { return findSection(name); }
  const VELTCfgFileSection* GetSection(const char* name) const { return findSection(name); }

  // In the reads below a null `section` means the unnamed section, and names are
  // compared exactly (letter case included). With a repeated key the first occurrence
  // is read.
  // True when the section exists and holds the key.
  bool ExistKey(const char* key, const char* section = nullptr) const;
  // The number of values of the key; 0 when the section or the key is missing.
  int GetArraySize(const char* key, const char* section = nullptr) const;

  // Typed reads of value `index` of a key (an index outside the values reads as an empty
  // text). False, with neither the output nor the error list touched, when the section
  // or the key is missing. A text that does not convert (an empty one included) is
  // rejected: false, the output untouched, and a message naming the key (characters
  // outside US-ASCII written as "_") is added. The numeric reads are abort points
  // (Gk_ErrMgr::checkAbort).
  // "true" or "false" in any letter case.
  bool GetBool(const char* key, bool& value, int index = 0, const char* section = nullptr);
  // "TRUE" or "FALSE" in any letter case (1, 0), or an integer text, as GetInt reads it,
  // of value 0 or 1.
  bool GetLogical(const char* key, int& value, int index = 0, const char* section = nullptr);
  // Optional sign, then decimal digits or "0x" and hexadecimal ones; a leading 0 makes
  // the digits octal. Rejected as well: a text the conversion does not read to its end
  // ("08", "0x") and a value outside 32 bits (never saturated).
  bool GetInt(const char* key, int& value, int index = 0, const char* section = nullptr);
  // Optional sign, digits with an optional "." (at least one digit), then optionally an
  // exponent "e" or "E" and an integer; a full stop whatever the locale. Rejected as
  // well: a text the conversion does not read to its end, and a value beyond the range
  // of a double.
  bool GetDouble(const char* key, double& value, int index = 0, const char* section = nullptr);
  // Any text; true as soon as the key exists (an index outside the values gives "").
  bool GetString(const char* key, VELTString& value, int index = 0,
                 const char* section = nullptr) const;

protected:
  // The section of that exact name, appended when there is none yet (null is the
  // unnamed section). Never null.
  VELTCfgFileSection* createSection(const char* name);
  // The section of that exact name, or null; null is the unnamed section.
  VELTCfgFileSection* findSection(const char* name) const;
  // Formats printf-style and appends the text to the error list. A text longer than 1023
  // bytes is cut after its 1023rd byte (possibly inside a multi-byte character).
  void flagError(const char* format, ...)
#if defined(__GNUC__)
      __attribute__((format(printf, 2, 3)))
#endif
      ;
  // Removes tab, space, carriage return and line feed from both ends of the
  // NUL-terminated text, in place (the text moves to the start). Nothing for null.
  static void removeWhiteSpaces(char* text);

private:
  class LineReader_t;
  class Parser_t;
  // The one parser behind every Load: the lines of `lines`, then the result.
  VELTResult Parse(LineReader_t& lines);
  // Appends a new section without looking for one of that name.
  VELTCfgFileSection* AppendSection(const char* name);
  // The key, or null when the section or the key is missing.
  const VELTCfgFileKey* FindKey(const char* key, const char* section) const;
  // Adds the message of a rejected typed read (`format` holds one %s for the key).
  void Reject(const VELTCfgFileKey& key, const char* format);

  VELTDynamicArray<VELTCfgFileSection*> m_sections;  // owned
  VELTDynamicArray<Gk_String> m_errors;
};

#endif
