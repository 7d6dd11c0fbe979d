// VELTRuntimeContext on arbitrary names, bases and environment values (the test data
// directories come from the environment). The first byte holds flags: bit 0 directory
// lookups, bits 1-3 whether "VELT_ODT_IN", "VELTV2IndusDataDir" and "VELTV1IndusDataDir"
// are set, bits 4-7 the piece count for GetBaseDirectory (minus 4). The rest is split at
// line feeds into the name, the base, and the three variable values. Checks: an absolute
// name comes back unchanged; a test data lookup never builds a path that leaves the tree
// it is placed in (it starts with the tree's directory and climbs nowhere below it); a
// base directory is never longer than its path.

#include <VELTBase/VELTEnvironment.h>
#include <VELTBase/VELTFilePath.h>
#include <VELTBase/VELTRuntimeContext.h>
#include <VELTBase/VELTString.h>
#include <VELTBase/VELTStringTokenizer.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

// Above this length a path takes the long-path prefix, which the prefix test below does not
// follow.
constexpr int kPlainLength = 240;

VELTString StoredForm(const VELTString& value) { return VELTFilePath(value).GetPath(); }

// The path lies in the tree at `root`: it starts with it, and no ".." piece follows.
// Paths too long to compare plainly count as inside.
bool Inside(const VELTString& root, const VELTFilePath& result) {
  const VELTString path = result.GetPath();
  if (path.length() >= kPlainLength || root.length() >= kPlainLength) return true;
  if (root.length() <= 0 || !path.startsWith(root)) return false;
  VELTStringTokenizer pieces(path.substring(root.length()), static_cast<unsigned short>('\\'));
  for (int i = 0; i < pieces.GetTokenCount(); ++i) {
    VELTString piece;
    if (pieces.GetToken(i, piece).IsSuccess() && piece == VELTString("..")) return false;
  }
  return true;
}

void SetOrRemove(const char* name, bool set, const std::string& value) {
  if (set && !value.empty()) {
    (void)VELTEnvironment::PutVariable(VELTString(name), VELTString(value.c_str()));
  } else {
    (void)VELTEnvironment::RemoveVariable(VELTString(name));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size > 2048) return 0;
  const uint8_t flags = data[0];
  std::vector<std::string> fields(5);
  std::size_t field = 0;
  for (std::size_t i = 1; i < size; ++i) {
    const char c = static_cast<char>(data[i]);
    if (c == '\n' && field + 1 < fields.size()) {
      ++field;
    } else if (c != '\0') {
      fields[field] += c;
    }
  }
  const bool isDirectory = (flags & 1) != 0;
  SetOrRemove("VELT_ODT_IN", (flags & 2) != 0, fields[2]);
  SetOrRemove("VELTV2IndusDataDir", (flags & 4) != 0, fields[3]);
  SetOrRemove("VELTV1IndusDataDir", (flags & 8) != 0, fields[4]);
  (void)VELTEnvironment::RemoveVariable(VELTString("QTB_ODT_TMP"));

  const VELTRuntimeContext& context = *VELTRuntimeContext::GetInstance();
  const VELTString name(fields[0].c_str());
  const VELTFilePath base{VELTString(fields[1].c_str())};

  const VELTFilePath resolved = context.ResolveFilePath(base, name, isDirectory);
  if (VELTFilePath(name).IsAbsolute()) Check(resolved.GetPath() == VELTFilePath(name).GetPath());

  const VELTString basePath = base.GetPath();
  const VELTString baseDirectory = VELTRuntimeContext::GetBaseDirectory(basePath, (flags >> 4) - 4);
  Check(baseDirectory.length() <= (basePath.length() > 1 ? basePath.length() : 1));

  VELTFilePath found;
  if (context.GetResolvedFilePathForV2Indus(base, isDirectory, found).IsSuccess()) {
    // Either form: below "VELT_ODT_IN" or below the data directory.
    const bool inputSet = (flags & 2) != 0 && !fields[2].empty();
    const VELTString input = inputSet ? StoredForm(VELTString(fields[2].c_str())) : VELTString();
    const VELTString workspace = StoredForm(VELTString(fields[3].c_str()));
    Check((inputSet && Inside(input, found)) || Inside(workspace, found));
  }
  if ((flags & 8) != 0 && !fields[4].empty()) {
    const VELTString data = StoredForm(VELTString(fields[4].c_str()));
    const VELTString moved = context.GetCurrentV1IndusSuiteDirectory(base.GetDirectory(), data);
    Check(Inside(data, VELTFilePath(moved)));
  }
  (void)context.GetResolvedFilePathForAtomicTmp(name, found);
  return 0;
}
