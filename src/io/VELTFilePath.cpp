/*
 * Keeps a file path as one VELTString with backslash separators, reads names, extensions and
 * directories off the last backslash and the dots, and builds new paths by joining, replacing
 * extensions or resolving against a base. Path-taking constructors and the builders pass through
 * InitializeFromPathString, so slash fixing and the long-path prefix apply to each such result.
 * File-system calls convert the stored text with NativeFromStored and hand the native UTF-8 path
 * to velt::platform, failing early on text that cannot be converted.
 */
#include <VELTBase/VELTFilePath.h>
#include <VELTBase/VELTStringTokenizer.h>

#include "io/VELTNativePath.h"
#include "platform/VELTPlatformFiles.h"

#include <string>
#include <vector>

namespace vp = velt::platform;

namespace {

constexpr unsigned short kSeparator = u'\\';
constexpr unsigned short kSlash = u'/';
constexpr unsigned short kDot = u'.';
constexpr unsigned short kColon = u':';
// Paths of this many characters or more get the long-path prefix.
constexpr int kLongPathLength = 256;
// A mode text needing more UTF-16 units than this (terminator included) is refused.
constexpr int kMaxModeUnits = 16;

// Characters refused inside a name; ReplaceInvalidCharacters turns each into '_', so "a:b?"
// becomes "a_b_".
bool IsInvalidNameCharacter(unsigned short c) {
  switch (c) {
    case u'\\': case u'/': case u'|': case u'"': case u':':
    case u'*': case u'?': case u'<': case u'>':
      return true;
    default:
      return false;
  }
}

std::vector<VELTString> SplitAtSeparator(const VELTString& text) {
  VELTStringTokenizer tokenizer(text, kSeparator);
  std::vector<VELTString> parts;
  const int count = tokenizer.GetTokenCount();
  // A negative count reserves nothing instead of turning into a huge size_t.
  parts.reserve(count > 0 ? static_cast<std::size_t>(count) : 0u);
  for (int i = 0; i < count; ++i) {
    VELTString token;
    if (tokenizer.GetToken(i, token) == VELTResult::Success) parts.push_back(token);
  }
  return parts;
}

}  // namespace

// --- Native conversions --------------------------------------------------------------

namespace velt {
namespace io {

// Asks for the UTF-8 size first, converts into a buffer of that size and copies up to the first
// NUL; a size below 1 or a failed conversion returns false and leaves utf8 untouched.
bool Utf8FromText(const VELTString& text, std::string& utf8) {
  const int size = text.getConvertToUTF8Size();
  if (size < 1) return false;
  std::vector<char> buffer(static_cast<std::size_t>(size));
  if (text.convertToUTF8(buffer.data(), size) != VELTResult::Success) return false;
  utf8.assign(buffer.data());
  return true;
}

VELTString TextFromUtf8(const std::string& utf8) { return VELTString(utf8.c_str(), "UTF-8"); }

// Refuses text whose UTF-16 size is below 1 or above MaxPathUnits before converting, so each
// file-system call below fails at this point and the platform layer never sees such text.
bool NativeFromStored(const VELTString& stored, std::string& native) {
  const int units = stored.getConvertToUTF16Size();
  if (units < 1 || units > MaxPathUnits) return false;
  std::string utf8;
  if (!Utf8FromText(stored, utf8)) return false;
  native = vp::NativePath(utf8);
  return true;
}

}  // namespace io
}  // namespace velt

using velt::io::NativeFromStored;
using velt::io::Text;

// --- Construction --------------------------------------------------------------------

VELTFilePath::VELTFilePath() = default;

VELTFilePath::VELTFilePath(const VELTFilePath& other) : m_path(other.m_path) {}

VELTFilePath& VELTFilePath::operator=(const VELTFilePath& other) {
  if (this != &other) m_path = other.m_path;
  return *this;
}

VELTFilePath::VELTFilePath(const VELTString& path, bool replaceInvalid) {
  InitializeFromPathString(path, replaceInvalid);
}

VELTFilePath::VELTFilePath(const char* path, bool replaceInvalid) {
  if (path != nullptr) InitializeFromPathString(VELTString(path), replaceInvalid);
}

// Puts one backslash between the parts unless the directory already ends in one: "C:\a" or "C:\a\"
// with "b.txt" both give "C:\a\b.txt"; an empty directory gives "\b.txt".
VELTFilePath::VELTFilePath(const VELTString& directory, const VELTString& name, bool replaceInvalid) {
  const int length = directory.length();
  const bool endsWithSeparator = length > 0 && directory.charAt(length - 1) == kSeparator;
  InitializeFromPathString(endsWithSeparator ? directory + name : directory + Text(u"\\") + name,
                           replaceInvalid);
}

VELTFilePath::VELTFilePath(const VELTString& directory, const char* name, bool replaceInvalid)
    : VELTFilePath(directory, VELTString(name), replaceInvalid) {}

VELTFilePath::VELTFilePath(const char* directory, const char* name, bool replaceInvalid)
    : VELTFilePath(VELTString(directory), VELTString(name), replaceInvalid) {}

VELTFilePath::~VELTFilePath() = default;

// Slashes become backslashes first, so the prefix tests below see only backslashes. At 256
// characters or more, "\\?\..." is kept, "\\server\share" becomes "\\?\UNC\server\share", and
// anything else is prefixed with "\\?\".
void VELTFilePath::InitializeFromPathString(const VELTString& text, bool replaceInvalid) {
  VELTString path(text);
  FixSeparator(path);
  if (path.length() >= kLongPathLength) {
    const VELTString prefix = Text(u"\\\\?\\");
    const VELTString network = Text(u"\\\\");
    const VELTString unc = Text(u"\\\\?\\UNC\\");
    if (path.startsWith(prefix)) {
      // "\\?\\\server\..." is a network path given with the plain prefix.
      if (path.substring(4).startsWith(network)) path = unc + path.substring(6);
    } else if (path.startsWith(network)) {
      path = unc + path.substring(2);
    } else {
      path = prefix + path;
    }
  }
  m_path = path;
  // Cleaning runs after prefixing and touches only the text after the last backslash, so the
  // prefix's '?' and a drive's ':' survive.
  if (replaceInvalid) ReplaceInvalidCharacters();
}

// Rebuilds the path as everything through the last backslash plus a cleaned copy of the name; an
// empty name, as in "C:\a\", changes nothing.
void VELTFilePath::ReplaceInvalidCharacters() {
  const VELTString name = GetName();
  const int length = name.length();
  if (length <= 0) return;
  std::vector<unsigned short> cleaned(static_cast<std::size_t>(length) + 1, 0);
  for (int i = 0; i < length; ++i) {
    const unsigned short c = name.charAt(i);
    cleaned[static_cast<std::size_t>(i)] = IsInvalidNameCharacter(c) ? u'_' : c;
  }
  // Everything up to and including the last separator stays as it is, so "\a:b" keeps
  // its leading separator.
  m_path = m_path.substring(0, GetNameIndex()) + VELTString(cleaned.data());
}

void VELTFilePath::Initialize() {}

void VELTFilePath::FixSeparator(VELTString& path) const { path = path.replace(kSlash, kSeparator); }

// An empty path comes back when the platform cannot report the directory or its text needs more
// than MaxPathUnits UTF-16 units.
VELTFilePath VELTFilePath::GetCurrentWorkingDirectory() {
  std::string native;
  if (!vp::GetCurrentDirectory(native)) return VELTFilePath();
  const VELTString text = velt::io::TextFromUtf8(native);
  if (text.getConvertToUTF16Size() > velt::io::MaxPathUnits) return VELTFilePath();
  return VELTFilePath(text, false);
}

// --- Index helpers -------------------------------------------------------------------

int VELTFilePath::GetLastSeparatorIndex() const { return m_path.lastIndexOf(kSeparator); }

// One past the last backslash, or 0 without one, so the whole path is then the name: "C:\a\b.txt"
// gives 5.
int VELTFilePath::GetNameIndex() const { return GetLastSeparatorIndex() + 1; }

// Starts the dot search at the last backslash (or 0), so a dot in a directory name such as
// "C:\x.d\a" is not found.
int VELTFilePath::GetFirstExtensionIndex() const {
  const int separator = GetLastSeparatorIndex();
  return m_path.indexOf(kDot, separator < 0 ? 0 : separator);
}

int VELTFilePath::GetLastExtensionIndex() const {
  const int separator = GetLastSeparatorIndex();
  return m_path.lastIndexOf(kDot, separator < 0 ? 0 : separator);
}

// --- String operations ---------------------------------------------------------------

VELTString VELTFilePath::GetPath() const { return m_path; }

VELTString VELTFilePath::GetName() const { return m_path.substring(GetNameIndex()); }

VELTString VELTFilePath::GetNameWithoutExtension() const {
  const VELTString name = GetName();
  const int dot = name.indexOf(kDot);
  return dot < 0 ? name : name.substring(0, dot);
}

VELTString VELTFilePath::GetNameWithoutLastExtension() const {
  const VELTString name = GetName();
  const int dot = name.lastIndexOf(kDot);
  return dot < 0 ? name : name.substring(0, dot);
}

VELTString VELTFilePath::GetLastExtension() const {
  const VELTString name = GetName();
  const int dot = name.lastIndexOf(kDot);
  return dot < 0 ? VELTString() : name.substring(dot + 1);
}

// Empty both without a backslash and when the only one is the first character, so "\a.txt" has no
// directory.
VELTString VELTFilePath::GetDirectory() const {
  const int separator = GetLastSeparatorIndex();
  return separator <= 0 ? VELTString() : m_path.substring(0, separator);
}

bool VELTFilePath::IsValid() const { return m_path.length() > 0; }

bool VELTFilePath::IsAbsolute() const {
  if (!IsValid()) return false;
  const VELTString path = GetPath();
  const unsigned short first = path.charAt(0);
  if (first == kSlash || first == kSeparator) return true;
  const unsigned short third = path.charAt(2);
  return path.charAt(1) == kColon && (third == kSeparator || third == kSlash);
}

// A leading dot in ext is dropped, so ".TXT" and "txt" both match "a.txt".
bool VELTFilePath::HasLastExtensionIgnoringCase(const VELTString& ext) const {
  const VELTString wanted = ext.length() > 0 && ext.charAt(0) == kDot ? ext.substring(1) : ext;
  return GetLastExtension().equalsIgnoreCase(wanted);
}

void VELTFilePath::AddExtension(const VELTString& ext) {
  // Built anew so that the separator and long-path rules hold for the longer text too.
  InitializeFromPathString(GetPath() + Text(u".") + ext, false);
}

// Adds a dot to ext when missing, then cuts at the last extension's dot or appends: "C:\a.b.c"
// with "txt" gives "C:\a.b.txt".
VELTFilePath VELTFilePath::ReplaceLastExtension(const VELTString& ext) const {
  const VELTString dotted = ext.length() > 0 && ext.charAt(0) == kDot ? ext : Text(u".") + ext;
  const int dot = GetLastExtensionIndex();
  const VELTString path = GetPath();
  return VELTFilePath(dot < 0 ? path + dotted : path.substring(0, dot) + dotted, false);
}

// Here ext is used exactly as given and must carry its own dot: "a.b.c" with ".txt" gives "a.txt",
// with "txt" gives "atxt".
VELTFilePath VELTFilePath::ReplaceFirstExtension(const VELTString& ext) const {
  const int dot = GetFirstExtensionIndex();
  const VELTString path = GetPath();
  return VELTFilePath(dot < 0 ? path + ext : path.substring(0, dot) + ext, false);
}

// Text starting with a dot is appended as an extension ("a" + ".txt" gives "a.txt"); other text
// gets one backslash between, unless the path already ends in one. An empty path thus yields
// "\text".
VELTFilePath VELTFilePath::operator+(const VELTString& text) const {
  const VELTString path = GetPath();
  const int length = path.length();
  if (text.length() > 0 && text.charAt(0) == kDot) return VELTFilePath(path + text, false);
  if (length > 0 && path.charAt(length - 1) == kSeparator) return VELTFilePath(path + text, false);
  return VELTFilePath(path + Text(u"\\") + text, false);
}

// Compares the components of this whole path with those of the other's directory, ignoring case,
// keeping the matching leading run with a backslash after each: "C:\a\b\f.txt" against
// "C:\a\c\g.txt" gives "C:\a\". A path with an empty name gives an empty result.
VELTFilePath VELTFilePath::FindCommonPath(const VELTFilePath& other) const {
  if (GetName().length() <= 0) return VELTFilePath();
  const std::vector<VELTString> mine = SplitAtSeparator(GetPath());
  const std::vector<VELTString> theirs = SplitAtSeparator(other.GetDirectory());
  const std::size_t count = mine.size() < theirs.size() ? mine.size() : theirs.size();
  VELTString common;
  for (std::size_t i = 0; i < count; ++i) {
    if (!mine[i].equalsIgnoreCase(theirs[i])) break;
    common = common + mine[i] + Text(u"\\");
  }
  return VELTFilePath(common, false);
}

// An absolute path that exists is kept. Otherwise ever longer trailing parts of it are tried under
// base's directory, shortest first, and the first that exists wins; if none does, the result is
// base's directory plus the bare name.
VELTFilePath VELTFilePath::ResolveAgainst(const VELTFilePath& base, bool isDirectory) const {
  const VELTString name = GetName();
  VELTString baseDirectory = base.GetDirectory();
  if (name.length() <= 0) return VELTFilePath();
  if (IsAbsolute() && DoesFileExist()) return *this;

  VELTString text = GetPath();
  bool skipServer = false;
  // A leading backslash is dropped so splitting starts at a real component; a second one marks a
  // network path whose first component is then skipped.
  if (text.charAt(0) == kSeparator) {
    text = text.substring(1);
    if (text.charAt(0) == kSeparator) {
      // A network path: its server name is never part of a local tail.
      text = text.substring(1);
      skipServer = true;
    }
  }
  const std::vector<VELTString> components = SplitAtSeparator(text);
  const int baseLength = baseDirectory.length();
  // A trailing backslash is added so tails join cleanly; an empty base directory stays empty,
  // making candidates bare tails.
  if (baseLength > 0 && baseDirectory.charAt(baseLength - 1) != kSeparator) {
    baseDirectory = baseDirectory + Text(u"\\");
  }

  const int last = static_cast<int>(components.size()) - 1;
  const int first = skipServer ? 1 : 0;
  const VELTString here = Text(u".");
  VELTString tail;
  bool haveTail = false;
  // For "C:\x\y\f.txt" with base directory "D:\b" the candidates are "D:\b\f.txt", "D:\b\y\f.txt"
  // and "D:\b\x\y\f.txt"; "C:" is skipped for its colon.
  for (int i = last; i >= first; --i) {
    const VELTString& component = components[static_cast<std::size_t>(i)];
    if (component.indexOf(kColon) >= 0 || component.equals(here)) continue;
    tail = haveTail ? component + Text(u"\\") + tail : component;
    haveTail = true;
    const VELTFilePath candidate(baseDirectory + tail, false);
    if (isDirectory ? candidate.DoesDirectoryExist() : candidate.DoesFileExist()) return candidate;
  }
  return VELTFilePath(baseDirectory + name, false);
}

// --- File-system operations ----------------------------------------------------------

bool VELTFilePath::DoesFileExist() const {
  std::string native;
  return IsValid() && NativeFromStored(GetPath(), native) && vp::CanOpenForReading(native);
}

bool VELTFilePath::DoesDirectoryExist() const {
  std::string native;
  return IsValid() && NativeFromStored(GetPath(), native) && vp::PathExists(native);
}

// Refuses a null or empty mode, or one needing more than 16 UTF-16 units with its terminator,
// before the path is even converted.
FILE* VELTFilePath::OpenFile(const char* mode) const {
  if (mode == nullptr || *mode == '\0' || VELTString(mode).getConvertToUTF16Size() > kMaxModeUnits) {
    return nullptr;
  }
  std::string native;
  if (!IsValid() || !NativeFromStored(GetPath(), native)) return nullptr;
  return vp::OpenStream(native, mode);
}

VELTResult VELTFilePath::RenameFile(const VELTFilePath& newPath) const {
  if (!IsValid() || !newPath.IsValid()) return VELTResult::InvalidArgument;
  std::string from;
  std::string to;
  if (!NativeFromStored(GetPath(), from) || !NativeFromStored(newPath.GetPath(), to)) {
    return VELTResult::Failure;
  }
  return vp::RenamePathNoReplace(from, to) ? VELTResult::Success : VELTResult::Failure;
}

bool VELTFilePath::RemoveFile() const {
  std::string native;
  return IsValid() && NativeFromStored(GetPath(), native) && vp::RemoveFile(native);
}

VELTResult VELTFilePath::MakeDirectory() const {
  if (!IsValid()) return VELTResult::InvalidArgument;
  std::string native;
  if (!NativeFromStored(GetPath(), native)) return VELTResult::Failure;
  return vp::MakeDirectory(native) ? VELTResult::Success : VELTResult::Failure;
}

VELTResult VELTFilePath::RemoveEmptyDirectory() const {
  if (!IsValid()) return VELTResult::InvalidArgument;
  std::string native;
  if (!NativeFromStored(GetPath(), native)) return VELTResult::Failure;
  return vp::RemoveDirectory(native) ? VELTResult::Success : VELTResult::Failure;
}

// Unlike its neighbours it skips IsValid; an empty path fails conversion instead. Once conversion
// works, Success is returned whatever vp::RemoveDirectoryTree does.
VELTResult VELTFilePath::RemoveNonEmptyDirectory() const {
  std::string native;
  if (!NativeFromStored(GetPath(), native)) return VELTResult::Failure;
  if (!native.empty()) vp::RemoveDirectoryTree(native);
  return VELTResult::Success;
}

// Always writes out: a default VELTFileStatus on failure, the found values on success. A directory
// reports size 0, and changeTime takes the platform's creation time.
VELTResult VELTFilePath::GetFileStats(VELTFileStatus& out) const {
  VELTResult result = VELTResult::Failure;
  VELTFileStatus status;
  std::string native;
  vp::FileStatus found;
  if (IsValid() && NativeFromStored(GetPath(), native) && vp::GetFileStatus(native, found)) {
    status.size = found.isDirectory ? 0 : found.size;
    status.accessTime = found.accessTime;
    status.modificationTime = found.modificationTime;
    status.changeTime = found.creationTime;
    result = VELTResult::Success;
  }
  out = status;
  return result;
}

namespace {

// Reads the status once and copies one field of it; the output is untouched on failure.
template <class Out, class Field>
VELTResult StatusField(const VELTFilePath& path, Out& out, Field VELTFileStatus::*field) {
  VELTFileStatus status;
  const VELTResult result = path.GetFileStats(status);
  if (result == VELTResult::Success) out = static_cast<Out>(status.*field);
  return result;
}

}  // namespace

VELTResult VELTFilePath::GetFileSize(unsigned int& size) const {
  // The low 32 bits, as the size has always been reported here (4 GiB and more wrap).
  return StatusField(*this, size, &VELTFileStatus::size);
}

VELTResult VELTFilePath::GetCreationDate(int64_t& seconds) const {
  return StatusField(*this, seconds, &VELTFileStatus::changeTime);
}

VELTResult VELTFilePath::GetLastAccessDate(int64_t& seconds) const {
  return StatusField(*this, seconds, &VELTFileStatus::accessTime);
}

VELTResult VELTFilePath::GetLastModificationDate(int64_t& seconds) const {
  return StatusField(*this, seconds, &VELTFileStatus::modificationTime);
}
