/*
 * Searches the directories named in the PATH environment variable for a file and returns the first
 * directory that holds it. The file name comes from GetExactName; VELTSharedLibFileFinder builds
 * it by adding the platform's shared-library prefix and suffix, with AddSuffix as a step that may
 * change the name before the suffix is added.
 */
#include <VELTBase/VELTFileFinder.h>
#include <VELTBase/VELTFilePath.h>

#include "io/VELTNativePath.h"
#include "platform/VELTPlatformFiles.h"

#include <string>

namespace vp = velt::platform;

namespace {

const char kSearchPathVariable[] = "PATH";

}  // namespace

VELTFileFinder::VELTFileFinder(const VELTString& name) : m_name(name) {}

VELTFileFinder::~VELTFileFinder() = default;

VELTResult VELTFileFinder::Find(VELTString& directory) {
  directory = VELTString();
  VELTString exact;
  // The name and the PATH read are both checked before any search begins.
  VELTResult result = GetExactName(m_name, exact);
  // Read here until the environment class takes the search path over.
  std::string list;
  result &= vp::ReadEnvironmentVariable(kSearchPathVariable, list) ? VELTResult::Success : VELTResult::Failure;
  if (result.IsFailure()) return result;

  const char separator = vp::PathListSeparator();
  std::size_t start = 0;
  // Using "<=" visits the element after the last separator: for "a;b" the elements are "a" and
  // "b"; for "a;" the second element is empty and skipped.
  while (start <= list.size()) {
    std::size_t end = list.find(separator, start);
    if (end == std::string::npos) end = list.size();
    // An empty element would name the root (or the working directory): skipped.
    if (end > start) {
      const VELTString element = velt::io::TextFromUtf8(list.substr(start, end - start));
      // A "\" is appended to every element before the file name is added.
      const VELTString withSeparator = element + velt::io::Text(u"\\");
      if (VELTFilePath(withSeparator + exact, false).DoesFileExist()) {
        // In the stored form ("\" separators) like every path the library hands out.
        directory = VELTFilePath(withSeparator, false).GetPath();
        return VELTResult::Success;
      }
    }
    start = end + 1;
  }
  // Nothing found, an empty list included.
  return VELTResult::Failure;
}

VELTSharedLibFileFinder::VELTSharedLibFileFinder(const VELTString& name) : VELTFileFinder(name) {}

VELTSharedLibFileFinder::~VELTSharedLibFileFinder() = default;

VELTResult VELTSharedLibFileFinder::GetExactName(const VELTString& name, VELTString& exact) {
  if (name.length() <= 0) return VELTResult::Failure;
  const VELTString prefix = velt::io::TextFromUtf8(vp::SharedLibraryPrefix());
  // The prefix is added only when there is one and the name lacks it: with prefix "lib", "foo"
  // becomes "libfoo" and "libfoo" stays as it is.
  VELTString file = prefix.length() > 0 && !name.startsWith(prefix) ? prefix + name : name;
  const VELTResult suffixed = AddSuffix(file);
  if (suffixed.IsFailure()) return suffixed;
  // The suffix is always appended, after AddSuffix has run.
  file = file + velt::io::TextFromUtf8(vp::SharedLibrarySuffix());
  if (file.length() <= 0) return VELTResult::Failure;
  exact = file;
  return VELTResult::Success;
}

// The base step leaves the name unchanged.
VELTResult VELTSharedLibFileFinder::AddSuffix(VELTString&) { return VELTResult::Success; }
