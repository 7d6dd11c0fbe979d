/*
 * Wraps a path held as a Gk_String and answers file-system questions about it through the platform
 * layer. Each query turns the path into a std::string with TextOf, asks GetFileStatus about its
 * native form and reads one field, so a path that is missing or empty gives false or 0. The text
 * operations (base name, directory, identifier, extension, flattening) work on the stored text
 * alone and never touch the disk. Gk_DirElement adds creation with missing parents, removal,
 * listing and a recursive collection of files that match a path pattern.
 */
#include <VELTBase/Gk_FileElement.h>

#include "platform/VELTPlatformFiles.h"

#include <string>
#include <vector>

namespace vp = velt::platform;

namespace {

// Working directories this long or longer are not reported.
constexpr std::size_t kCurrentDirBuffer = 1024;

// A null Gk_String gives an empty string; otherwise exactly dataLen bytes are copied.
std::string TextOf(const Gk_String& s) {
  const char* data = s;
  return data != nullptr ? std::string(data, static_cast<std::size_t>(s.dataLen())) : std::string();
}

// Built from c_str, so the text ends at its first null byte.
Gk_String StringOf(const std::string& text) { return Gk_String(text.c_str()); }

std::string NativeOf(const std::string& text) { return vp::NativePath(text); }

// An empty path is rejected before the platform call, so it never stands for the current
// directory.
bool StatusOf(const std::string& text, vp::FileStatus& status) {
  return !text.empty() && vp::GetFileStatus(NativeOf(text), status);
}

// Only '/' separates here, while DirNameOf falls back to '\\' when there is no '/'. For example,
// "a\\b" has base name "a\\b" but directory "a".
std::string BaseNameOf(const std::string& text) {
  const std::size_t slash = text.rfind('/');
  return slash == std::string::npos ? text : text.substr(slash + 1);
}

// A path with no separator has "." as its directory. "/x" gives an empty one, because the
// separator at index 0 is cut off.
std::string DirNameOf(const std::string& text) {
  std::size_t at = text.rfind('/');
  if (at == std::string::npos) at = text.rfind('\\');
  return at == std::string::npos ? std::string(".") : text.substr(0, at);
}

bool EndsWith(const std::string& text, const char* tail) {
  const std::string end(tail);
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Creates `text` after its missing ancestors; the result of the last creation.
bool MakeDirectoryWithParents(const std::string& text) {
  // Trailing slashes are dropped, so "a/b//" becomes "a/b", but a lone "/" is kept.
  std::string path = text;
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  if (path.empty()) return false;
  // Ancestors that do not exist yet, nearest first (a loop: depth never grows the stack).
  std::vector<std::string> missing;
  vp::FileStatus status;
  // The walk stops at an empty parent, at ".", or at the first ancestor that exists. Example: for
  // "x/y/z" with only "x" present, "x/y" is collected, then "x/y" and "x/y/z" are created in that
  // order.
  for (std::string parent = DirNameOf(path); !parent.empty() && parent != "." && !StatusOf(parent, status);
       parent = DirNameOf(parent)) {
    missing.push_back(parent);
  }
  // The results of creating the ancestors are ignored; only the final directory's result is
  // returned.
  for (auto it = missing.rbegin(); it != missing.rend(); ++it) vp::MakeDirectory(NativeOf(*it));
  return vp::MakeDirectory(NativeOf(path));
}

bool ListChildren(const std::string& text, std::vector<vp::DirectoryEntry>& entries) {
  // An empty element names no directory (not the root).
  return !text.empty() && vp::ListDirectory(NativeOf(text), entries);
}

// The full paths of regular files under `directory` that match `pattern` are appended to `out`.
// Files at each level come before the files of its subdirectories. The result is false when any
// listing fails, yet every other branch is still walked.
bool CollectLeafFiles(const std::string& directory, const Gk_ROString& pattern,
                      VELTDynamicArray<Gk_FileElement>& out) {
  std::vector<vp::DirectoryEntry> entries;
  if (!ListChildren(directory, entries)) return false;
  std::vector<std::string> subdirectories;
  for (const vp::DirectoryEntry& entry : entries) {
    if (entry.name == "." || entry.name == "..") continue;
    const std::string path = directory + "/" + entry.name;
    // An entry that is neither a file, a link nor a directory is never collected and never
    // entered.
    bool regular = entry.kind == vp::EntryKind::File;
    if (entry.kind == vp::EntryKind::SymbolicLink) {
      // A link to a file is a leaf; a link to a directory is never entered.
      vp::FileStatus status;
      // A broken link fails GetFileStatus and so counts as no file.
      regular = vp::GetFileStatus(NativeOf(path), status) && status.isRegular;
    } else if (entry.kind == vp::EntryKind::Directory) {
      subdirectories.push_back(path);
    }
    // The pattern is matched against the whole joined path, not the entry name alone.
    if (regular && Gk_ROString(path.c_str()).matchPathPattern(pattern)) {
      out.add(Gk_FileElement(path.c_str()));
    }
  }
  bool complete = true;
  // The recursive call sits left of &&, so it still runs after an earlier failure has set complete
  // to false.
  for (const std::string& sub : subdirectories) complete = CollectLeafFiles(sub, pattern, out) && complete;
  return complete;
}

}  // namespace

// --- Gk_FileElement ------------------------------------------------------------------

Gk_FileElement::Gk_FileElement() : m_path("") {}

Gk_FileElement::Gk_FileElement(const char* path) : m_path(path) {}

Gk_FileElement::Gk_FileElement(const Gk_String& path) : m_path(path) {}

bool Gk_FileElement::exists() const {
  vp::FileStatus status;
  return StatusOf(TextOf(m_path), status);
}

bool Gk_FileElement::isFile() const {
  vp::FileStatus status;
  return StatusOf(TextOf(m_path), status) && status.isRegular;
}

bool Gk_FileElement::isDirectory() const {
  vp::FileStatus status;
  return StatusOf(TextOf(m_path), status) && status.isDirectory;
}

bool Gk_FileElement::canRead() const {
  vp::FileStatus status;
  return StatusOf(TextOf(m_path), status) && status.canRead;
}

bool Gk_FileElement::canWrite() const {
  vp::FileStatus status;
  return StatusOf(TextOf(m_path), status) && status.canWrite;
}

// Directories, and paths that cannot be examined, have length 0.
int64_t Gk_FileElement::length() const {
  vp::FileStatus status;
  if (!StatusOf(TextOf(m_path), status) || status.isDirectory) return 0;
  return static_cast<int64_t>(status.size);
}

// A path that cannot be examined reports 0.
int64_t Gk_FileElement::lastModified() const {
  vp::FileStatus status;
  return StatusOf(TextOf(m_path), status) ? status.modificationTime : 0;
}

Gk_String Gk_FileElement::baseName() const { return StringOf(BaseNameOf(TextOf(m_path))); }

Gk_String Gk_FileElement::dirName() const { return StringOf(DirNameOf(TextOf(m_path))); }

// The name is cut at its first '.', so "a.tar.gz" gives "a" and ".profile" gives an empty
// identifier.
Gk_String Gk_FileElement::identifier() const {
  const std::string base = BaseNameOf(TextOf(m_path));
  return StringOf(base.substr(0, base.find('.')));
}

// Example: "d.x/file.tar.gz" with "zip" becomes "d.x/file.zip", and a null ext gives "d.x/file."
// with only the dot. Only '/' marks where the name starts.
void Gk_FileElement::changeExtn(const char* ext) {
  std::string text = TextOf(m_path);
  // The first "." of the name: a "." in a directory ("d.x/file") is not an extension.
  const std::size_t slash = text.rfind('/');
  const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  const std::size_t dot = text.find('.', nameStart);
  if (dot != std::string::npos) text.erase(dot);
  text += '.';
  if (ext != nullptr) text += ext;
  m_path = StringOf(text);
}

// Every separator of either kind becomes '_', so "a/b\\c" becomes "a_b_c".
void Gk_FileElement::flatten() {
  std::string text = TextOf(m_path);
  for (char& c : text) {
    if (c == '/' || c == '\\') c = '_';
  }
  m_path = StringOf(text);
}

// With base "a", the path "a/b/c" gives "b/c". The path "a" itself, or "ab/c", gives "". A base
// ending in '/' never matches, because the lead then ends in "//".
Gk_String Gk_FileElement::relativeName(const Gk_FileElement& base) const {
  const std::string text = TextOf(m_path);
  const std::string lead = TextOf(base.m_path) + "/";
  if (text.compare(0, lead.size(), lead) != 0) return Gk_String("");
  return StringOf(text.substr(lead.size()));
}

bool Gk_FileElement::erase() const {
  const std::string text = TextOf(m_path);
  return !text.empty() && vp::RemoveFile(NativeOf(text));
}

bool Gk_FileElement::renameTo(const Gk_FileElement& other) const {
  const std::string from = TextOf(m_path);
  const std::string to = TextOf(other.m_path);
  // Either path being empty gives false without any platform call.
  return !from.empty() && !to.empty() && vp::RenamePathNoReplace(NativeOf(from), NativeOf(to));
}

// An empty parent, as for "/x", counts as success, as does an existing one. A path with no
// separator has parent ".", which is examined like any other.
bool Gk_FileElement::ensureParent() const {
  const std::string parent = DirNameOf(TextOf(m_path));
  vp::FileStatus status;
  if (parent.empty() || StatusOf(parent, status)) return true;
  return MakeDirectoryWithParents(parent);
}

Gk_String Gk_FileElement::getCurrentDir() {
  std::string cwd;
  // A directory path of kCurrentDirBuffer characters or more gives "", the same as a failed
  // lookup.
  if (!vp::GetCurrentDirectory(cwd) || cwd.size() >= kCurrentDirBuffer) return Gk_String("");
  return StringOf(cwd);
}

// --- Gk_DirElement -------------------------------------------------------------------

bool Gk_DirElement::mkdir() const { return MakeDirectoryWithParents(TextOf(m_path)); }

bool Gk_DirElement::rmdir() const {
  const std::string text = TextOf(m_path);
  return !text.empty() && vp::RemoveDirectory(NativeOf(text));
}

// Judged on the ending alone: "." and "a/." are true, while ".." and "a/.." are false.
bool Gk_DirElement::isDot() const {
  const std::string text = TextOf(m_path);
  return EndsWith(text, ".") && !EndsWith(text, "..");
}

bool Gk_DirElement::isDotDot() const { return EndsWith(TextOf(m_path), ".."); }

VELTDynamicArray<Gk_FileElement> Gk_DirElement::children() const {
  VELTDynamicArray<Gk_FileElement> out;
  children(out);
  return out;
}

// Entries are appended to `out` without clearing it, each joined to the directory with '/'. No
// entry is filtered out, so "." and ".." appear if the platform lists them.
bool Gk_DirElement::children(VELTDynamicArray<Gk_FileElement>& out) const {
  const std::string text = TextOf(m_path);
  std::vector<vp::DirectoryEntry> entries;
  if (!ListChildren(text, entries)) return false;
  for (const vp::DirectoryEntry& entry : entries) out.add(Gk_FileElement((text + "/" + entry.name).c_str()));
  return true;
}

VELTDynamicArray<Gk_FileElement> Gk_DirElement::fetchLeafFiles(const Gk_ROString& pattern) const {
  VELTDynamicArray<Gk_FileElement> out;
  fetchLeafFiles(pattern, out);
  return out;
}

bool Gk_DirElement::fetchLeafFiles(const Gk_ROString& pattern, VELTDynamicArray<Gk_FileElement>& out) const {
  return CollectLeafFiles(TextOf(m_path), pattern, out);
}

// Example: with current directory "/home", "a/./b//c" becomes "/home/a/b/c". Empty and "."
// components are dropped, while ".." is kept as it is. If the current directory cannot be read,
// the stored path comes back unchanged.
Gk_String Gk_DirElement::fullPath() const {
  std::string text = TextOf(m_path);
  for (char& c : text) {
    if (c == '\\') c = '/';
  }
  if (text.empty() || text[0] != '/') {
    std::string cwd;
    if (!vp::GetCurrentDirectory(cwd)) return m_path;
    text = cwd + "/" + text;
  }
  std::string result;
  std::size_t start = 0;
  // Using <= lets the component after the last '/' be read; start then passes the size and the
  // loop ends.
  while (start <= text.size()) {
    std::size_t end = text.find('/', start);
    if (end == std::string::npos) end = text.size();
    const std::string component = text.substr(start, end - start);
    if (!component.empty() && component != ".") result += "/" + component;
    start = end + 1;
  }
  return StringOf(result.empty() ? std::string("/") : result);
}
