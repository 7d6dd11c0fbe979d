#include <VELTBase/Gk_Source.h>
#include <VELTBase/Gk_String.h>
#include <VELTBase/VELTEnvironment.h>
#include <VELTBase/VELTProperties.h>
#include <VELTBase/VELTStreamFormatter.h>

#include "strings/VELTCaseFold.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

// Names are compared ignoring case, so they are hashed ignoring case too: a hash with
// case would send two spellings of one name to different slots, where a lookup finds
// the entry or not depending on what else the table holds.
unsigned int FoldedHash(const VELTString& name) { return velt::strings::CaseFoldedHash(name); }

}  // namespace

VELTProperties::VELTProperties() : m_entries(12, &FoldedHash) {}

VELTProperties::VELTProperties(const VELTProperties& other)
    : VELTReferenceCount(other), m_entries(other.m_entries) {}

VELTProperties::~VELTProperties() = default;

VELTResult VELTProperties::Get(int i, VELTString& name, VELTValue& value) const {
  if (i < 0 || i >= m_entries.GetCount()) return VELTResult::Failure;
  VELTHashMap<VELTString, VELTValue>::Iterator_t entries(m_entries);
  VELTString key;
  VELTValue entry;
  for (int seen = 0; entries.Next(key, entry); ++seen) {
    if (seen == i) {
      name = key;
      value = entry;
      return VELTResult::Success;
    }
  }
  return VELTResult::Failure;
}

VELTResult VELTProperties::Get(const VELTString& name, VELTValue& value) const {
  return m_entries.Get(name, value) ? VELTResult::Success : VELTResult::Failure;
}

VELTResult VELTProperties::Set(const VELTString& text) {
  const int equals = text.indexOf(static_cast<unsigned short>(u'='));
  if (equals <= 0) return VELTResult::Failure;
  return Set(text.substring(0, equals), VELTValue(text.substring(equals + 1)));
}

VELTResult VELTProperties::Set(const VELTString& name, const VELTValue& value) {
  return m_entries.Set(name, value) ? VELTResult::Success : VELTResult::Failure;
}

int VELTProperties::GetCount() const { return m_entries.GetCount(); }

Gk_Source& operator>>(Gk_Source& in, VELTProperties& properties) {
  const Gk_Source::WhiteSpace previous = in.setWhiteSpace(Gk_Source::WhiteSpace("\r\n"));
  while (!in.isEmpty()) {
    const Gk_String line = in.next();
    const char* text = line;
    if (text == nullptr) continue;
    const int n = line.dataLen();
    const char* equals = static_cast<const char*>(std::memchr(text, '=', static_cast<std::size_t>(n)));
    // Exactly two non-empty-named pieces: one "=" and a name before it.
    if (equals == nullptr || equals == text) continue;
    const int nameLength = static_cast<int>(equals - text);
    if (std::memchr(equals + 1, '=', static_cast<std::size_t>(n - nameLength - 1)) != nullptr) continue;
    const std::string name(text, static_cast<std::size_t>(nameLength));
    const std::string value(equals + 1, static_cast<std::size_t>(n - nameLength - 1));
    // A string ends at its first NUL: a name that starts with one is empty as a string
    // and is refused like a line starting with "=".
    const VELTString nameText(name.c_str());
    if (nameText.length() <= 0) continue;
    (void)properties.Set(nameText, VELTValue(VELTString(value.c_str())));
  }
  in.setWhiteSpace(previous);
  return in;
}

VELTStreamFormatter& operator<<(VELTStreamFormatter& out, VELTProperties& properties) {
  // One pass over the entries (asking Get(i) for each i would walk the slots from the
  // start every time), then sorted by name.
  std::vector<std::pair<VELTString, VELTValue>> entries;
  entries.reserve(static_cast<std::size_t>(properties.GetCount()));
  VELTHashMap<VELTString, VELTValue>::Iterator_t slots(properties.m_entries);
  VELTString name;
  VELTValue value;
  while (slots.Next(name, value)) {
    if (name.length() > 0) entries.emplace_back(name, value);
  }
  std::sort(entries.begin(), entries.end(),
            [](const std::pair<VELTString, VELTValue>& a, const std::pair<VELTString, VELTValue>& b) {
              return a.first < b.first;
            });
  const VELTLocalNumericLocaleOverride numbersWithFullStop;
  for (const auto& entry : entries) out << entry.first << '=' << entry.second << out.newline;
  return out;
}
