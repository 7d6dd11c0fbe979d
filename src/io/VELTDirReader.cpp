/*
 * Lists a directory's entry names once, keeps them (optionally filtered to a set of extensions)
 * and then answers prefix lookups, sorting and a text dump over that kept list. readDir checks the
 * length of the listing pattern against the path limit, converts the stored path to its native
 * form and asks the platform layer for the listing, turning each UTF-8 name into a VELTString.
 * Filtering reads m_validExtensions, so SetValidExtension has to come before readDir. Once m_valid
 * is set, by readDir or setDirInfo, readDir refuses to run again.
 */
#include <VELTBase/VELTDirReader.h>
#include <VELTBase/VELTFilePath.h>

#include "io/VELTNativePath.h"
#include "platform/VELTPlatformFiles.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace vp = velt::platform;

namespace {

// Digits only, and not all of them 0: a version number such as the 12 of "a.prt.12".
bool IsNonZeroNumber(const VELTString& text) {
  // Examples: "12" and "012" give true, "00" gives false (no nonzero digit), "" and "1a" give
  // false.
  const int length = text.length();
  if (length <= 0) return false;
  bool nonZero = false;
  for (int i = 0; i < length; ++i) {
    const unsigned short c = text.charAt(i);
    if (c < u'0' || c > u'9') return false;
    nonZero = nonZero || c != u'0';
  }
  return nonZero;
}

bool IsOneOf(const VELTString& ext, const VELTDynamicArray<VELTString>& extensions) {
  for (int i = 0; i < extensions.size(); ++i) {
    // Case is ignored, so an extension "PRT" matches a listed "prt".
    if (ext.equalsIgnoreCase(extensions[i])) return true;
  }
  return false;
}

}  // namespace

VELTDirReader::VELTDirReader(bool filterByExtension) : m_filterByExtension(filterByExtension) {}

VELTDirReader::~VELTDirReader() = default;

bool VELTDirReader::readDir(const VELTString& dir) {
  // A reader that already holds entries, from readDir or setDirInfo, is never refilled.
  if (m_valid) return false;
  // The name is recorded even when the read then fails.
  m_dirName = dir;
  const int length = dir.length();
  if (length <= 0) return false;

  // The listing pattern (dir + "\*") must fit the system's limit like every other path.
  const bool endsWithSeparator = dir.charAt(length - 1) == u'\\';
  // Both "C:\parts" and "C:\parts\" give the pattern "C:\parts\*".
  const VELTString pattern = dir + velt::io::Text(endsWithSeparator ? u"*" : u"\\*");
  std::string native;
  // The limit is counted in UTF-16 units; a path that cannot be converted to its native form fails
  // too.
  if (pattern.getConvertToUTF16Size() > velt::io::MaxPathUnits ||
      !velt::io::NativeFromStored(VELTFilePath(dir, false).GetPath(), native)) {
    return false;
  }
  std::vector<vp::DirectoryEntry> listing;
  if (!vp::ListDirectory(native, listing)) return false;

  VELTDynamicArray<VELTString> entries;
  entries.reserve(static_cast<int>(listing.size()));
  for (const vp::DirectoryEntry& entry : listing) {
    const VELTString name = velt::io::TextFromUtf8(entry.name);
    // With filtering off, every name the listing returns is kept.
    if (!m_filterByExtension || hasValidExtension(name)) entries.add(name);
  }
  // Entries, count and m_valid change only after a successful listing, so a failed read leaves the
  // earlier entries as they were.
  m_entries = entries;
  m_entryCount = entries.size();
  m_valid = true;
  return true;
}

VELTDynamicArray<VELTString> VELTDirReader::getDirInfo() const { return m_entries.copy(); }

void VELTDirReader::setDirInfo(const VELTDynamicArray<VELTString>& entries) {
  m_entries = entries.copy();
  m_entryCount = m_entries.size();
  m_valid = true;
}

void VELTDirReader::SetValidExtension(const VELTDynamicArray<VELTString>& extensions) {
  m_validExtensions = extensions.copy();
}

// Example with extensions {"prt"}: "a.prt" matches directly; "a.prt.12" has last extension "12", a
// nonzero number, so "a.prt" is checked and matches; "a.prt.0" fails because "0" is not a nonzero
// number.
bool VELTDirReader::hasValidExtension(const VELTString& name) const {
  const VELTFilePath path(name, false);
  const VELTString ext = path.GetLastExtension();
  if (IsOneOf(ext, m_validExtensions)) return true;
  if (!IsNonZeroNumber(ext)) return false;
  return IsOneOf(VELTFilePath(path.GetNameWithoutLastExtension(), false).GetLastExtension(),
                 m_validExtensions);
}

VELTDynamicArray<VELTString> VELTDirReader::findFile(const VELTString& prefix) const {
  int count = 0;
  return findFile(prefix, count);
}

VELTDynamicArray<VELTString> VELTDirReader::findFile(const VELTString& prefix, int& count) const {
  VELTDynamicArray<VELTString> found;
  const int length = prefix.length();
  for (int i = 0; i < m_entries.size(); ++i) {
    const VELTString& entry = m_entries[i];
    // The prefix match ignores case, so "ab" finds "ABC.prt".
    if (entry.substring(0, length).equalsIgnoreCase(prefix)) found.add(entry);
  }
  count = found.size();
  return found;
}

void VELTDirReader::sortEntries() {
  VELTString* first = m_entries.getArray();
  // An empty entry list has no array to sort.
  if (first == nullptr) return;
  std::sort(first, first + m_entries.size(),
            [](const VELTString& a, const VELTString& b) { return a.compareTo(b) < 0; });
}

void VELTDirReader::printEntries(const char* file) const {
  if (file == nullptr) return;
  FILE* out = VELTFilePath(file, false).OpenFile("w");
  if (out == nullptr) return;
  for (int i = 0; i < m_entries.size(); ++i) {
    const VELTString& entry = m_entries[i];
    const int size = entry.getConvertToMBCSSize("US-ASCII");
    // At least one byte, so that an entry with nothing to convert still prints as an empty string.
    std::vector<char> ascii(static_cast<std::size_t>(size > 0 ? size : 1), '\0');
    // An entry that fails to convert is printed empty but keeps its numbered line.
    if (size <= 0 || entry.convertToMBCS(ascii.data(), size, "US-ASCII", true, '_') != VELTResult::Success) {
      ascii.assign(1, '\0');
    }
    std::fprintf(out, "entry %d = %s \n", i, ascii.data());
  }
  std::fclose(out);
}
