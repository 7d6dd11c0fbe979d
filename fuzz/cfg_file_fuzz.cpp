// Configuration text read from arbitrary bytes through VELTCfgFile's memory load.
// Checked on every input:
// - the result is Success exactly when there is no message, and every message begins
//   with "Incorrect syntax: " and holds at most 1023 bytes;
// - the unnamed section comes first, section names are distinct, and every section and
//   key found by walking is found again by name; GetArraySize answers the number of
//   values of the first key of that name;
// - the counts of keys, values and messages equal those of a plain reading of the lines
//   (split at line feeds, cut at NUL, trimmed, comments skipped, headers need a "]",
//   other lines a non-empty key and value around the first "=" or ":");
// - typed reads at indexes -1, 0, 1 and a large one add one message when they refuse a
//   text and none otherwise, and GetString always finds an existing key.

#include <VELTBase/VELTCfgFile.h>
#include <VELTBase/VELTString.h>

#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

struct Counts {
  int keys = 0;
  int values = 0;
  int errors = 0;
};

bool IsTrimmed(char c) { return c == '\t' || c == ' ' || c == '\r' || c == '\n'; }

// The plain reading of the lines.
Counts ReadLines(const std::string& text) {
  Counts counts;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    start = end + 1;
    line = line.substr(0, line.find('\0'));
    std::size_t first = 0;
    std::size_t last = line.size();
    while (first < last && IsTrimmed(line[first])) ++first;
    while (last > first && IsTrimmed(line[last - 1])) --last;
    line = line.substr(first, last - first);
    if (line.empty() || line[0] == '#' || line[0] == ';') continue;
    if (line[0] == '[') {
      if (line.find(']') == std::string::npos) ++counts.errors;
      continue;
    }
    std::size_t separator = line.find('=');
    if (separator == std::string::npos) separator = line.find(':');
    if (separator == std::string::npos || separator == 0 || separator + 1 == line.size()) {
      ++counts.errors;
      continue;
    }
    ++counts.keys;
    counts.values += 1;
    for (std::size_t i = separator + 1; i < line.size(); ++i) counts.values += line[i] == ',';
  }
  return counts;
}

// The key's name as bytes in the default code page, when they read back as the same
// name (a code page without a form for some character would change it).
bool NameBytes(const VELTString& name, std::string& bytes) {
  const int size = name.getConvertToMBCSSize(nullptr);
  if (size < 1) return false;
  std::vector<char> buffer(static_cast<std::size_t>(size));
  if (name.convertToMBCS(buffer.data(), size, nullptr) != VELTResult::Success) return false;
  bytes.assign(buffer.data());
  return VELTString(bytes.c_str()) == name;
}

bool StartsWith(const char* text, const char* prefix) {
  return text != nullptr && std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

// One typed read: a refusal adds exactly one message, an answer none.
template <class Read>
void CheckRead(VELTCfgFile& file, Read read) {
  const int before = file.GetErrorCount();
  const bool ok = read();
  Check(file.GetErrorCount() == before + (ok ? 0 : 1));
  if (!ok) {
    const char* message = file.GetErrorMessage(before);
    Check(StartsWith(message, "Incorrect syntax: key:"));
    Check(std::strlen(message) <= 1023);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 1 << 16) return 0;
  const std::string text(reinterpret_cast<const char*>(data), size);
  VELTCfgFile file;
  const VELTResult result = file.Load(text.data(), static_cast<int>(text.size()));
  Check(result == (file.GetErrorCount() == 0 ? VELTResult::Success : VELTResult::Failure));
  for (int i = 0; i < file.GetErrorCount(); ++i) {
    const char* message = file.GetErrorMessage(i);
    Check(StartsWith(message, "Incorrect syntax: "));
    Check(std::strlen(message) <= 1023);
  }
  Check(file.GetErrorMessage(file.GetErrorCount()) == nullptr);
  const Counts expected = ReadLines(text);
  Check(file.GetErrorCount() == expected.errors);

  const int sections = file.GetNumSections();
  Check(sections >= 1);
  Check(std::strcmp(file.GetSection(0)->GetName(), "") == 0);
  Check(file.GetSection(sections) == nullptr);

  Counts walked;
  int typedReads = 0;
  for (int s = 0; s < sections; ++s) {
    const VELTCfgFileSection* section = file.GetSection(s);
    const char* sectionName = section->GetName();
    for (int other = 0; other < s; ++other) Check(std::strcmp(file.GetSection(other)->GetName(), sectionName) != 0);
    Check(file.GetSection(sectionName) == section);
    Check(section->GetKey(section->GetNumKeys()) == nullptr);
    for (int k = 0; k < section->GetNumKeys(); ++k) {
      const VELTCfgFileKey* key = section->GetKey(k);
      ++walked.keys;
      walked.values += key->GetNumValues();
      Check(key->GetName().length() > 0);
      Check(key->GetNumValues() >= 1);
      std::string name;
      if (!NameBytes(key->GetName(), name)) continue;
      // The first key of that name is the one the reads see.
      const VELTCfgFileKey* first = key;
      for (int earlier = 0; earlier < k; ++earlier) {
        if (section->GetKey(earlier)->GetName() == key->GetName()) {
          first = section->GetKey(earlier);
          break;
        }
      }
      Check(section->findKey(name.c_str()) == first);
      Check(file.ExistKey(name.c_str(), sectionName));
      Check(file.GetArraySize(name.c_str(), sectionName) == first->GetNumValues());
      if (first != key || ++typedReads > 64) continue;
      for (int index : {-1, 0, 1, INT_MAX}) {
        VELTString string;
        Check(file.GetString(name.c_str(), string, index, sectionName));
        Check(string == first->GetValue(index));
        bool flag = false;
        int number = 0;
        double real = 0;
        CheckRead(file, [&] { return file.GetBool(name.c_str(), flag, index, sectionName); });
        CheckRead(file, [&] { return file.GetLogical(name.c_str(), number, index, sectionName); });
        Check(number == 0 || number == 1);
        CheckRead(file, [&] { return file.GetInt(name.c_str(), number, index, sectionName); });
        CheckRead(file, [&] { return file.GetDouble(name.c_str(), real, index, sectionName); });
      }
    }
  }
  Check(walked.keys == expected.keys);
  Check(walked.values == expected.values);

  // Reads of what is not there add nothing.
  const int errors = file.GetErrorCount();
  int number = 0;
  Check(!file.GetInt("no such key \n", number, 0, nullptr));
  Check(!file.GetInt("k", number, 0, "no such\nsection"));
  Check(file.GetErrorCount() == errors);
  return 0;
}
