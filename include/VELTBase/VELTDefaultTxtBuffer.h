#ifndef VELTBASE_VELTDEFAULTTXTBUFFER_H
#define VELTBASE_VELTDEFAULTTXTBUFFER_H

// Reads text model files of white-space separated fields: "?" marks a field that is not
// set (the destination keeps its sentinel), numbers may continue across line breaks, and
// fixed-length strings may carry escapes. Numbers are read with "." as the decimal
// separator whatever the process locale; they are parsed from the handler's window.
// A read past the end of the data is a failure, never an unset field. Not synchronised.

#include <VELTBase/VELTBaseExport.h>
#include <VELTBase/VELTDefaultBuffer.h>

class VELTBASE_EXPORT VELTDefaultTxtBuffer : public VELTDefaultBuffer {
public:
  static constexpr const char* WHITE_SPACES = " \t\n\r";
  static constexpr char CR_CHAR = '\r';
  static constexpr char LF_CHAR = '\n';
  static constexpr char SPACE_CHAR = ' ';
  static constexpr char TAB_CHAR = '\t';
  static constexpr char TRUE_CHAR = 'T';
  static constexpr char FALSE_CHAR = 'F';
  static constexpr char UNSET_CHAR = '?';
  // Sizes of the number text and line buffers, terminator included.
  static constexpr int SIZE_OF_DIGITS_IN_DOUBLE = 128;
  static constexpr int SIZE_OF_DIGITS_IN_INT = 128;
  static constexpr int SIZE_OF_DIGITS_IN_SHORT = 128;
  static constexpr int SIZE_OF_CHARS_IN_LINE = 82;
  static constexpr int SEQUENCE_OF_NINE_SPACES = 9;
  // What an unset field leaves in the destination.
  static constexpr int UNSET_INT = -32764;
  static constexpr double UNSET_DOUBLE = -31415800000000.0;

  VELTDefaultTxtBuffer(const VELTFileHandle& file, bool forWriting);
  VELTDefaultTxtBuffer(const unsigned char* data, unsigned int size);
  VELTDefaultTxtBuffer(const VELTDefaultTxtBuffer& other);
  ~VELTDefaultTxtBuffer() override;

  // `length` characters; line breaks are skipped and not counted. Escapes: "\9" pads with
  // spaces to 9 characters, "\\" is one backslash, a backslash before a line break joins
  // the lines, before anything else it is kept. Failure when the data ends first.
  [[nodiscard]] VELTResult ReadString(VELTString& text, int length) override;
  // `length` bytes as they are, line breaks included.
  [[nodiscard]] VELTResult ReadLngString(VELTString& text, unsigned long length) override;
  // The next character that is not white space.
  [[nodiscard]] VELTResult ReadChar(char& value) override;
  [[nodiscard]] VELTResult ReadUChar(unsigned char& value) override;
  // Not available in text files: Failure.
  [[nodiscard]] VELTResult ReadWideChar(unsigned short& value) override;
  // "\n Found short with value out of range.\n" and Failure outside -32768..32767.
  [[nodiscard]] VELTResult ReadShort(short& value) override;
  [[nodiscard]] VELTResult WriteShort(short& value) override;
  [[nodiscard]] VELTResult ReadInt(int& value) override;
  [[nodiscard]] VELTResult ReadLong(long& value) override;
  [[nodiscard]] VELTResult ReadDouble(double& value) override;
  // The value as "%e" text and a space.
  [[nodiscard]] VELTResult WriteDouble(double& value) override;
  [[nodiscard]] VELTResult ReadUInt(unsigned int& value) override;
  [[nodiscard]] VELTResult ReadULong(unsigned long& value) override;
  // One line after any white space, at most 81 characters. A longer line gives its first
  // 81 characters, the error event "\n Found line longer than 81 characters.\n" and
  // Failure; the rest of the line is read next. An empty line is a failure.
  [[nodiscard]] VELTResult ReadLine(VELTString& text) override;
  // An integer without skipping white space first.
  [[nodiscard]] VELTResult ReadIntOrWhiteSpace(int& value) override;
  [[nodiscard]] VELTResult ReadIntOrShort(int size, int& value) override;

  [[nodiscard]] VELTResult ReadNodeIndex(int& value) override;
  // "T" or "F"; any other character is a failure.
  [[nodiscard]] VELTResult ReadBoolean(bool& value) override;
  [[nodiscard]] VELTResult ReadSingleByteAsInt(int& value) override;
  bool IsNull() override;
  bool IsTxtBuffer() override { return true; }

  // Up to `length` bytes after white space into `buffer` (length + 1 bytes, always
  // terminated), ending at a line break.
  [[nodiscard]] virtual VELTResult ReadAsciiString(char*& buffer, int length);
  // Appends the text through the handler; Failure at the first refused byte.
  [[nodiscard]] virtual VELTResult WriteAsciiString(char*& text);
  [[nodiscard]] virtual VELTResult WriteSingleByteAsInt(int& value);
  // An unsigned integer; "?" leaves the value alone.
  [[nodiscard]] virtual VELTResult ReadULngInt(unsigned long& value);

  // Writes what waits in the handler's window; the handler's result.
  [[nodiscard]] VELTResult FlushBuffer();
  // Reads past the bytes of `set` and stops before the first other one.
  bool SkipChars(const char* set);
  void BackUpOneChar() { --m_offset; }

private:
  // SkipChars(WHITE_SPACES), passing over the white space inside the window at once.
  void SkipWhiteSpace();
  // ExtractNumberBuffer for a number that ends with a blank or another byte inside the
  // window: the text is stored and true answered. False, with nothing read, when the
  // byte-wise rules must decide (see ExtractNumberBuffer).
  bool ExtractNumberInWindow(int maxLength, char* text);
  // True for CR or LF; the whole run of line-break characters is then consumed.
  bool IsLineFeed(unsigned char c);
  // The number text of at most maxLength - 1 characters into `text` (maxLength bytes).
  VELTResult ExtractNumberBuffer(int maxLength, char* text);
  // "?" or the end of the data next: Success / the failure, and `unset` set.
  VELTResult CheckUnsetField(bool& unset);
  VELTResult ReadIntegerValue(int& value);
  bool IsUnsetField();

  // Where the rest of a line cut by ReadLine starts: the next ReadLine there keeps its
  // leading white space.
  bool m_lineCut = false;
  uint32_t m_lineCutOffset = 0;
};

#endif
