#include <VELTBase/Gk_StringParser.h>
#include <VELTBase/VELTCfgFile.h>
#include <VELTBase/VELTStringUtil.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace {

// The messages of rejected typed reads; %s is the key's name.
const char kBoolExpected[] = "Incorrect syntax: key:%s *** bool value \"true\" or \"false\" expected.";
const char kLogicalExpected[] =
    "Incorrect syntax: key:%s *** integer \"0\" or \"1\" or string \"TRUE\" or \"FALSE\" expected.";
const char kIntExpected[] = "Incorrect syntax: key:%s *** integer value expected.";
const char kDoubleExpected[] = "Incorrect syntax: key:%s *** double value expected.";

inline bool IsTrimmed(char c) { return c == '\t' || c == ' ' || c == '\r' || c == '\n'; }

// True when `text` is `word` (lower-case ASCII) with any letter case. Only ASCII letters
// are folded: no other character may stand for one of the word's letters.
bool IsWordIgnoringCase(const VELTString& text, const char* word) {
  const int n = text.length();
  if (n < 0 || static_cast<std::size_t>(n) != std::strlen(word)) return false;
  for (int i = 0; i < n; ++i) {
    unsigned short c = text.charAt(i);
    if (c >= u'A' && c <= u'Z') c = static_cast<unsigned short>(c - u'A' + u'a');
    if (c != static_cast<unsigned char>(word[i])) return false;
  }
  return true;
}

// An integer text as GetInt takes it: one integer by Gk_StringParser::isInteger that the
// conversion reads to its end ("08" would stop at the 8, "0x" at the x) and whose value
// fits 32 bits.
bool ReadInteger(const VELTString& text, int& value) {
  Gk_StringParser parser(text);
  if (!parser.isInteger(0)) return false;
  const int converted = parser.intValue();
  const char* end = parser.endPosition();
  if (end == nullptr || *end != '\0') return false;
  if (converted == INT_MAX || converted == INT_MIN) {
    // intValue saturates: a bound is taken only when the text is that very value.
    const char* digits = parser;
    char* wideEnd = nullptr;
    errno = 0;
    const long long wide = std::strtoll(digits, &wideEnd, 0);
    if (errno == ERANGE || wide != converted) return false;
  }
  value = converted;
  return true;
}

// A real-number text as GetDouble takes it: Gk_StringParser::isReal, read to its end by
// the conversion, and a finite value.
bool ReadReal(const VELTString& text, double& value) {
  Gk_StringParser parser(text);
  if (!parser.isReal(0)) return false;
  const double converted = parser.realValue();
  const char* end = parser.endPosition();
  if (end == nullptr || *end != '\0' || !std::isfinite(converted)) return false;
  value = converted;
  return true;
}

}  // namespace

// Hands out the lines of a text: the bytes up to each line feed (which is not part of
// the line); the last line needs none, and an empty text has no line at all. The bytes
// come in blocks (a stream is read 64 KiB at a time), so a line may span several of
// them and be of any length.
class VELTCfgFile::LineReader_t {
public:
  // The `length` bytes at `text`, in one block.
  LineReader_t(const char* text, int length)
      : m_stream(nullptr), m_text(text), m_length(static_cast<std::size_t>(length)) {}
  // The stream from its position to its end.
  explicit LineReader_t(FILE* stream) : m_stream(stream), m_text(nullptr), m_length(0) {}

  // The next line in `line`, cut at its first NUL byte; false at the end of the text.
  bool Next(std::string& line) {
    line.clear();
    bool started = false;
    for (;;) {
      if (m_next == m_end && !Refill()) {
        if (started) CutAtNul(line);
        return started;
      }
      started = true;
      const std::size_t available = static_cast<std::size_t>(m_end - m_next);
      const char* feed = static_cast<const char*>(std::memchr(m_next, '\n', available));
      if (feed == nullptr) {
        line.append(m_next, available);
        m_next = m_end;
        continue;
      }
      line.append(m_next, static_cast<std::size_t>(feed - m_next));
      m_next = feed + 1;
      CutAtNul(line);
      return true;
    }
  }
  // True when the stream could not be read to its end.
  bool Failed() const { return m_failed; }

private:
  static constexpr std::size_t kBlockSize = 64 * 1024;

  // Everything after works on C texts: the rest of the line is dropped.
  static void CutAtNul(std::string& line) { line.resize(std::strlen(line.c_str())); }

  // The next block of bytes (never an empty one), or false at the end of the text.
  bool Refill() {
    if (m_stream == nullptr) {
      if (m_length == 0) return false;
      m_next = m_text;
      m_end = m_text + m_length;
      m_length = 0;
      return true;
    }
    if (m_failed) return false;
    if (m_block == nullptr) m_block.reset(new char[kBlockSize]);
    const std::size_t n = std::fread(m_block.get(), 1, kBlockSize, m_stream);
    if (n == 0) {
      m_failed = std::ferror(m_stream) != 0;
      return false;
    }
    m_next = m_block.get();
    m_end = m_next + n;
    return true;
  }

  FILE* m_stream;
  std::unique_ptr<char[]> m_block;
  const char* m_text;
  std::size_t m_length;  // bytes of the text not yet handed out as a block
  const char* m_next = nullptr;
  const char* m_end = nullptr;
  bool m_failed = false;
};

namespace {

struct CloseStream {
  void operator()(FILE* stream) const { std::fclose(stream); }
};

}  // namespace

VELTCfgFile::VELTCfgFile() = default;

VELTCfgFile::~VELTCfgFile() {
  for (int i = 0; i < m_sections.size(); ++i) delete m_sections[i];
}

VELTResult VELTCfgFile::Load(const VELTFilePath& path) {
  if (!path.IsValid()) return VELTResult::InvalidArgument;
  const std::unique_ptr<FILE, CloseStream> stream(path.OpenFile("rt"));
  if (stream == nullptr) return VELTResult::FileOpenError;
  return Load(stream.get());
}

VELTResult VELTCfgFile::Load(FILE* stream) {
  if (stream == nullptr) return VELTResult::InvalidArgument;
  LineReader_t lines(stream);
  return Parse(lines);
}

VELTResult VELTCfgFile::Load(const char* text, int length) {
  if (length < 0 || (text == nullptr && length > 0)) return VELTResult::InvalidArgument;
  LineReader_t lines(text, length);
  return Parse(lines);
}

// The state of one load: the current section, and an index of the sections by name so
// that a header costs one lookup however many sections there are.
class VELTCfgFile::Parser_t {
public:
  explicit Parser_t(VELTCfgFile& file) : m_file(file) {
    m_index.reserve(static_cast<std::size_t>(file.m_sections.size()) + 1);
    for (int i = 0; i < file.m_sections.size(); ++i) Index(file.m_sections[i]);
    m_current = Section("");
  }

  void Line(char* line, long number) {
    removeWhiteSpaces(line);
    if (line[0] == '\0' || line[0] == '#' || line[0] == ';') return;
    if (line[0] == '[') {
      char* close = std::strrchr(line, ']');
      if (close == nullptr) {
        m_file.flagError("Incorrect syntax: line %ld:%s *** \"[section name]' expected.", number, line);
        return;
      }
      *close = '\0';
      char* name = line + 1;
      removeWhiteSpaces(name);
      m_current = Section(name);
      return;
    }
    // The trimmed line begins and ends with a character that trimming keeps, so the key
    // is empty exactly when the separator comes first, the value when it comes last.
    char* separator = std::strchr(line, '=');
    if (separator == nullptr) separator = std::strchr(line, ':');
    if (separator == nullptr || separator == line || separator[1] == '\0') {
      m_file.flagError("Incorrect syntax: line %ld:%s *** \"key=value\" expected", number, line);
      return;
    }
    *separator = '\0';
    char* name = line;
    char* value = separator + 1;
    removeWhiteSpaces(name);
    removeWhiteSpaces(value);
    VELTCfgFileKey* key = m_current->createKey(name);
    for (char* piece = value;;) {
      char* comma = std::strchr(piece, ',');
      if (comma != nullptr) *comma = '\0';
      key->AppendValue(piece);
      if (comma == nullptr) break;
      piece = comma + 1;
    }
  }

private:
  // The section of that name, appended when new.
  VELTCfgFileSection* Section(const char* name) {
    const auto found = m_index.find(std::string_view(name));
    if (found != m_index.end()) return found->second;
    VELTCfgFileSection* section = m_file.AppendSection(name);
    Index(section);
    return section;
  }
  // The key views the section's own name, which stays where it is while the section lives.
  void Index(VELTCfgFileSection* section) { m_index.emplace(std::string_view(section->GetName()), section); }

  VELTCfgFile& m_file;
  std::unordered_map<std::string_view, VELTCfgFileSection*> m_index;
  VELTCfgFileSection* m_current = nullptr;
};

VELTResult VELTCfgFile::Parse(LineReader_t& lines) {
  Parser_t parser(*this);
  std::string line;
  long number = 0;
  while (lines.Next(line)) parser.Line(line.data(), ++number);
  if (lines.Failed()) return VELTResult::Failure;
  return m_errors.size() == 0 ? VELTResult::Success : VELTResult::Failure;
}

const char* VELTCfgFile::GetErrorMessage(int i) const {
  if (i < 0 || i >= m_errors.size()) return nullptr;
  const char* message = m_errors[i];
  return message != nullptr ? message : "";
}

const VELTCfgFileSection* VELTCfgFile::GetSection(int i) const {
  return i >= 0 && i < m_sections.size() ? m_sections[i] : nullptr;
}

VELTCfgFileSection* VELTCfgFile::GetSection(int i) {
  return const_cast<VELTCfgFileSection*>(static_cast<const VELTCfgFile*>(this)->GetSection(i));
}

VELTCfgFileSection* VELTCfgFile::findSection(const char* name) const {
  const char* wanted = name != nullptr ? name : "";
  for (int i = 0; i < m_sections.size(); ++i) {
    if (std::strcmp(m_sections[i]->GetName(), wanted) == 0) return m_sections[i];
  }
  return nullptr;
}

VELTCfgFileSection* VELTCfgFile::createSection(const char* name) {
  VELTCfgFileSection* found = findSection(name);
  return found != nullptr ? found : AppendSection(name);
}

VELTCfgFileSection* VELTCfgFile::AppendSection(const char* name) {
  std::unique_ptr<VELTCfgFileSection> section(new VELTCfgFileSection(name));
  m_sections.add(section.get());
  return section.release();
}

void VELTCfgFile::flagError(const char* format, ...) {
  if (format == nullptr) return;
  char text[1024];
  va_list arguments;
  va_start(arguments, format);
  const int written = std::vsnprintf(text, sizeof text, format, arguments);
  va_end(arguments);
  if (written < 0) text[0] = '\0';
  m_errors.add(Gk_String(text));
}

void VELTCfgFile::removeWhiteSpaces(char* text) {
  if (text == nullptr) return;
  const char* first = text;
  while (IsTrimmed(*first)) ++first;
  std::size_t length = std::strlen(first);
  while (length > 0 && IsTrimmed(first[length - 1])) --length;
  if (first != text) std::memmove(text, first, length);
  text[length] = '\0';
}

const VELTCfgFileKey* VELTCfgFile::FindKey(const char* key, const char* section) const {
  const VELTCfgFileSection* found = findSection(section);
  return found != nullptr ? found->findKey(key) : nullptr;
}

void VELTCfgFile::Reject(const VELTCfgFileKey& key, const char* format) {
  const VELTStringAsciiCharUtil name(key.GetName(), true, '_');
  const char* text = name;
  flagError(format, text != nullptr ? text : "");
}

bool VELTCfgFile::ExistKey(const char* key, const char* section) const {
  return FindKey(key, section) != nullptr;
}

int VELTCfgFile::GetArraySize(const char* key, const char* section) const {
  const VELTCfgFileKey* found = FindKey(key, section);
  return found != nullptr ? found->GetNumValues() : 0;
}

bool VELTCfgFile::GetBool(const char* key, bool& value, int index, const char* section) {
  const VELTCfgFileKey* found = FindKey(key, section);
  if (found == nullptr) return false;
  const VELTString text = found->GetValue(index);
  if (IsWordIgnoringCase(text, "true") || IsWordIgnoringCase(text, "false")) {
    value = IsWordIgnoringCase(text, "true");
    return true;
  }
  Reject(*found, kBoolExpected);
  return false;
}

bool VELTCfgFile::GetLogical(const char* key, int& value, int index, const char* section) {
  const VELTCfgFileKey* found = FindKey(key, section);
  if (found == nullptr) return false;
  const VELTString text = found->GetValue(index);
  int number = 0;
  if (IsWordIgnoringCase(text, "true")) {
    number = 1;
  } else if (IsWordIgnoringCase(text, "false")) {
    number = 0;
  } else if (!ReadInteger(text, number) || (number != 0 && number != 1)) {
    Reject(*found, kLogicalExpected);
    return false;
  }
  value = number;
  return true;
}

bool VELTCfgFile::GetInt(const char* key, int& value, int index, const char* section) {
  const VELTCfgFileKey* found = FindKey(key, section);
  if (found == nullptr) return false;
  if (ReadInteger(found->GetValue(index), value)) return true;
  Reject(*found, kIntExpected);
  return false;
}

bool VELTCfgFile::GetDouble(const char* key, double& value, int index, const char* section) {
  const VELTCfgFileKey* found = FindKey(key, section);
  if (found == nullptr) return false;
  if (ReadReal(found->GetValue(index), value)) return true;
  Reject(*found, kDoubleExpected);
  return false;
}

bool VELTCfgFile::GetString(const char* key, VELTString& value, int index, const char* section) const {
  const VELTCfgFileKey* found = FindKey(key, section);
  if (found == nullptr) return false;
  value = found->GetValue(index);
  return true;
}
