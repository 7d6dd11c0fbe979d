// "name=value" lines read into VELTProperties from arbitrary bytes, then printed back.
// Checked on every input: no stored name is empty or holds "=", and every printed line
// has the form name=value. On US-ASCII inputs the entries are also compared with a
// plain reading of the lines: split at carriage returns and line feeds, a line with
// exactly one "=" after a non-empty name sets that name (compared without letter case)
// to the text after the "=", the last such line winning; the printout holds one line per
// entry, sorted by name.

#include <VELTBase/Gk_Source.h>
#include <VELTBase/Gk_String.h>
#include <VELTBase/VELTProperties.h>
#include <VELTBase/VELTStreamFormatter.h>
#include <VELTBase/VELTString.h>
#include <VELTBase/VELTStringInputStream.h>
#include <VELTBase/VELTStringOutputStream.h>
#include <VELTBase/VELTValue.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

// The text of a string as bytes (US-ASCII strings only), or "?" marks for other units.
std::string Narrow(const VELTString& s) {
  std::string text;
  for (int i = 0; i < s.length(); ++i) {
    const unsigned short unit = s.charAt(i);
    text += unit < 0x80 ? static_cast<char>(unit) : '?';
  }
  return text;
}

std::string Lower(std::string s) {
  for (char& c : s) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return s;
}

// What a string made from these bytes holds: the text up to the first NUL.
std::string UpToNul(const std::string& s) { return s.substr(0, s.find('\0')); }

struct Expected {
  std::set<std::string> spellings;  // the name as written
  std::string last;                 // the value of the last line
};

// The entries the lines give, keyed by the name in lower case.
std::map<std::string, Expected> ReadLines(const std::string& text) {
  std::map<std::string, Expected> entries;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    start = end + 1;
    const std::size_t equals = line.find('=');
    if (equals == std::string::npos || equals == 0 || line.find('=', equals + 1) != std::string::npos) {
      continue;
    }
    const std::string name = UpToNul(line.substr(0, equals));
    if (name.empty()) continue;
    Expected& entry = entries[Lower(name)];
    entry.spellings.insert(name);
    entry.last = UpToNul(line.substr(equals + 1));
  }
  return entries;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 1 << 14) return 0;
  const std::string input(reinterpret_cast<const char*>(data), size);
  // The stream takes a last NUL byte for the text's terminator.
  const std::string text = !input.empty() && input.back() == '\0' ? input.substr(0, input.size() - 1) : input;
  bool ascii = true;
  for (char c : text) ascii = ascii && static_cast<unsigned char>(c) < 0x80;

  VELTStringInputStream in(Gk_String(input.data(), static_cast<int>(input.size())));
  Gk_Source source(&in);
  VELTProperties properties;
  source >> properties;
  Check(source.isEmpty());

  const int count = properties.GetCount();
  std::vector<std::string> stored;  // the names as bytes
  for (int i = 0; i < count; ++i) {
    VELTString name;
    VELTValue value;
    Check(properties.Get(i, name, value).IsSuccess());
    Check(name.length() > 0);
    Check(name.indexOf(static_cast<unsigned short>(u'=')) < 0);
    stored.push_back(Narrow(name));
  }
  {
    VELTString name;
    VELTValue value;
    Check(properties.Get(count, name, value).IsFailure());
  }

  if (ascii) {
    const std::map<std::string, Expected> expected = ReadLines(text);
    // Every spelling of a name finds the one entry, holding the value of the last line.
    for (const auto& entry : expected) {
      const Expected& e = entry.second;
      for (const std::string& spelling : e.spellings) {
        VELTValue value;
        Check(properties.Get(VELTString(spelling.c_str()), value).IsSuccess());
        VELTString valueText;
        Check(value.GetValue(valueText).IsSuccess());
        Check(Narrow(valueText) == e.last);
      }
    }
    Check(count == static_cast<int>(expected.size()));
  }

  // The printout: name=value lines, sorted by name.
  VELTStringOutputStream out;
  {
    VELTStreamFormatter formatter(&out);
    formatter << properties;
  }
  const Gk_String& printed = out.contents();
  const std::string lines = printed.dataLen() > 0
                                ? std::string(static_cast<char*>(printed), static_cast<std::size_t>(printed.dataLen()))
                                : std::string();
  Check(lines.empty() || lines.back() == '\n');
  std::vector<std::string> printedNames;
  for (std::size_t start = 0; start < lines.size();) {
    const std::size_t end = lines.find('\n', start);
    const std::string line = lines.substr(start, end - start);
    start = end + 1;
    const std::size_t equals = line.find('=');
    Check(equals != std::string::npos && equals > 0);
    printedNames.push_back(line.substr(0, equals));
    if (ascii) Check(line.find('=', equals + 1) == std::string::npos);
  }
  Check(printedNames.size() == stored.size());
  if (ascii) {
    for (std::size_t i = 1; i < printedNames.size(); ++i) Check(printedNames[i - 1] < printedNames[i]);
    std::vector<std::string> sortedStored(stored);
    std::sort(sortedStored.begin(), sortedStored.end());
    Check(printedNames == sortedStored);
  }
  return 0;
}
