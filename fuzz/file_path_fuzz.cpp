// Fuzzes the string operations of VELTFilePath on arbitrary text: the input is read as
// a flag byte followed by two UTF-16 texts (lone surrogates included) split at the first
// 0xFFFF unit. Every result must again be a well-formed path: initialised, no "/" left,
// the long-path prefix on texts of 256 units or more, no "\" in a name.

#include <VELTBase/VELTFilePath.h>
#include <VELTBase/VELTString.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

bool HasUnit(const VELTString& s, unsigned short unit) { return s.indexOf(unit) >= 0; }

void CheckText(const VELTString& s) { Check(s.length() >= 0); }

void CheckPath(const VELTFilePath& p) {
  const VELTString text = p.GetPath();
  CheckText(text);
  Check(!HasUnit(text, u'/'));
  if (text.length() >= 256) {
    static const unsigned short prefix[] = {u'\\', u'\\', u'?', u'\\', 0};
    Check(text.startsWith(VELTString(prefix)));
  }
  const VELTString name = p.GetName();
  CheckText(name);
  Check(!HasUnit(name, u'\\'));
  CheckText(p.GetDirectory());
  CheckText(p.GetLastExtension());
  CheckText(p.GetNameWithoutExtension());
  CheckText(p.GetNameWithoutLastExtension());
  Check(!HasUnit(p.GetLastExtension(), u'.'));
  (void)p.IsAbsolute();
  (void)p.IsValid();
}

VELTString TextOf(const std::vector<unsigned short>& units) {
  std::vector<unsigned short> terminated(units);
  terminated.push_back(0);
  return VELTString(terminated.data());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const uint8_t flags = data[0];
  std::vector<unsigned short> first;
  std::vector<unsigned short> second;
  std::vector<unsigned short>* target = &first;
  for (size_t i = 1; i + 1 < size; i += 2) {
    unsigned short unit = static_cast<unsigned short>(data[i] | (data[i + 1] << 8));
    if (unit == 0xFFFF && target == &first) {
      target = &second;
      continue;
    }
    if (unit == 0) unit = 1;  // the text type holds no U+0000
    target->push_back(unit);
  }
  const VELTString a = TextOf(first);
  const VELTString b = TextOf(second);

  const VELTFilePath p(a, (flags & 1) != 0);
  const VELTFilePath q(b, (flags & 2) != 0);
  CheckPath(p);
  CheckPath(q);
  CheckPath(VELTFilePath(a, b, (flags & 4) != 0));
  CheckPath(p.ReplaceLastExtension(b));
  CheckPath(p.ReplaceFirstExtension(b));
  CheckPath(p + b);
  CheckPath(p.FindCommonPath(q));
  (void)p.HasLastExtensionIgnoringCase(b);
  VELTFilePath edited(p);
  edited.AddExtension(b);
  CheckPath(edited);

  // The narrow constructor on the raw bytes (default code page).
  std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  CheckPath(VELTFilePath(bytes.c_str(), (flags & 8) != 0));

  // Resolution looks at the file system (read-only queries).
  if ((flags & 16) != 0) CheckPath(p.ResolveAgainst(q, (flags & 32) != 0));
  return 0;
}
