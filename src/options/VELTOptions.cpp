/*
 * Keeps options in a tree of tokens built from the dot-separated pieces of their names, matched
 * ignoring case, plus an index of stored names (m_byName) for direct lookup. A name's path runs
 * from the root through its last token, then its scope tokens in order, then "*" tokens until
 * every leaf lies kLevels below the root. GetOption asks the index first and otherwise walks the
 * tree depth-first, preferring exact scope tokens to "*". Enumeration (InitEnumeration, then
 * GetNext) walks the same tree through a cursor kept in each token and one shared m_cursor, so
 * AddOptions, Dump and DumpOptions each restart it. VELTOptionUtils reads typed values from an
 * option and throws when the conversion fails.
 */
#include <VELTBase/Gk_Exception.h>
#include <VELTBase/VELTCfgFile.h>
#include <VELTBase/VELTFilePath.h>
#include <VELTBase/VELTInfo.h>
#include <VELTBase/VELTOptionToken.h>
#include <VELTBase/VELTOptions.h>
#include <VELTBase/VELTStreamFormatter.h>
#include <VELTBase/VELTStringUtil.h>

#include "strings/VELTCaseFold.h"
#include "strings/VELTStringText.h"

namespace {

// The deepest level below the root: every leaf sits there, so a name has at most this
// many tokens.
constexpr int kLevels = 7;

// Both the children map and each child's m_nameHash use this case-folded hash, so a hash computed
// from a query's units can be compared with either.
unsigned int TokenHash(const VELTString& token) { return velt::strings::CaseFoldedHash(token); }

bool IsWildcard(const UChar* units, int32_t length) { return length == 1 && units[0] == u'*'; }

// A name split at "." into pieces of its own units (nothing is copied). More than
// kLevels tokens are counted but not kept.
struct Tokens_t {
  // Pointers into the name's own buffer, so a Tokens_t must not outlive the VELTString it was
  // built from.
  const UChar* units[kLevels] = {};
  int32_t lengths[kLevels] = {};
  int count = 0;       // tokens in the name (may exceed kLevels)
  bool empty = false;  // some token is empty
  const UChar* text = nullptr;
  int32_t textLength = 0;

  explicit Tokens_t(const VELTString& name) {
    const icu::UnicodeString* source = VELTStringAccess::Units(name);
    textLength = name.length();
    if (source == nullptr || textLength <= 0) return;
    text = source->getBuffer();
    int32_t start = 0;
    // The loop runs one past the end so that the end of the text closes the last token like a ".".
    // For "x.y" this gives "x" (offset 0, length 1) and "y" (offset 2, length 1); "x..y" and ".x"
    // set empty.
    for (int32_t i = 0; i <= textLength; ++i) {
      if (i < textLength && text[i] != u'.') continue;
      if (i == start) empty = true;
      if (count < kLevels) {
        units[count] = text + start;
        lengths[count] = i - start;
      }
      ++count;
      start = i + 1;
    }
  }
  // Usable for storing and lookup: 1 to kLevels tokens, none empty.
  bool Valid() const { return count >= 1 && count <= kLevels && !empty; }
  VELTString Token(int i) const { return VELTStringAccess::FromUnits(units[i], lengths[i]); }
  // The children map's hash of token i, computed when first asked (a walk through
  // wildcard-only tokens needs none).
  unsigned int Hash(int i) const {
    // Bit i of hashed marks hashes[i] as filled; kLevels is 7, so the bits fit and hashes is read
    // only after it is written.
    if (!(hashed & (1u << i))) {
      hashes[i] = velt::strings::CaseFoldedHash(units[i], lengths[i]);
      hashed |= 1u << i;
    }
    return hashes[i];
  }
  // The hash of the whole name for the index of stored names: made of the token hashes,
  // so that the walk that may follow reuses them. 0 for a name that is not Valid().
  unsigned int NameHash() const {
    if (!Valid()) return 0;
    uint64_t h = static_cast<uint64_t>(count);
    // The token count is mixed in first, so names with the same tokens in different numbers do not
    // line up; because the token hashes are case-folded, spellings that differ only in case get
    // the same name hash, which the index needs since it compares keys ignoring case.
    for (int i = 0; i < count; ++i) h = (h ^ Hash(i)) * 0x9e3779b97f4a7c15ull;
    return static_cast<unsigned int>(h ^ (h >> 32));
  }
  const VELTOptionToken* Child(const VELTOptionToken* node, int i) const {
    if (IsWildcard(units[i], lengths[i])) return node->GetWildcardChild();
    // Returning here before Hash(i) saves computing a hash for a node that has no named children.
    if (node->GetChildren() == nullptr) return nullptr;
    return node->GetChild(units[i], lengths[i], Hash(i));
  }

private:
  mutable unsigned int hashes[kLevels];
  mutable unsigned int hashed = 0;
};

// The hash function of m_byName: it splits the stored key again, so a key hashes exactly as a
// query with the same tokens does.
unsigned int NameHash(const VELTString& name) { return Tokens_t(name).NameHash(); }

// Depth-first lookup: a leaf's option; else, while levels remain, the exact scope token
// first, then (unless that token was "*") the wildcard; the first option reached wins.
VELTOption* Find(const VELTOptionToken* node, const Tokens_t& tokens, int level) {
  // AddOption stores options only at the end of a full-depth path, so in practice this fires only
  // at depth kLevels.
  if (node->GetOption() != nullptr) return node->GetOption();
  // At level L the node lies L + 1 below the root, so level kLevels - 1 is a leaf's depth and
  // there is nothing further to walk.
  if (level >= kLevels - 1) return nullptr;
  bool scopeIsWildcard = false;
  // Scope tokens are indices 0 to count - 2; past them only "*" paths remain. For a query "a.b.c"
  // the walk starts at "c", tries "a" before "*", then "b" before "*", so a stored "a.*.c" wins
  // over "*.b.c".
  if (level < tokens.count - 1) {
    scopeIsWildcard = IsWildcard(tokens.units[level], tokens.lengths[level]);
    if (const VELTOptionToken* child = tokens.Child(node, level)) {
      if (VELTOption* found = Find(child, tokens, level + 1)) return found;
    }
  }
  // If the query token itself was "*", Child already followed the wildcard, and trying it again
  // would repeat the same subtree.
  if (!scopeIsWildcard && node->GetWildcardChild() != nullptr) {
    return Find(node->GetWildcardChild(), tokens, level + 1);
  }
  return nullptr;
}

// The leaf a name is stored at: the last token, the scope tokens in order, then "*" down
// to the last level. Null when some token is missing.
const VELTOptionToken* ExactLeaf(const VELTOptionToken* root, const Tokens_t& tokens) {
  // Same path as AddOption builds, but nothing is created and there is no wildcard fallback; a "*"
  // in the name follows only a stored "*".
  const int last = tokens.count - 1;
  const VELTOptionToken* node = tokens.Child(root, last);
  for (int i = 0; node != nullptr && i < last; ++i) node = tokens.Child(node, i);
  for (int i = tokens.count; node != nullptr && i < kLevels; ++i) node = node->GetWildcardChild();
  return node;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Tokens

VELTOptionToken::VELTOptionToken(VELTOptionToken* parent) : m_parent(parent) {}

VELTOptionToken::~VELTOptionToken() { Clear(); }

// Children are deleted through their destructors, which call Clear, so the whole subtree and its
// options go.
void VELTOptionToken::Clear() {
  if (m_children != nullptr) {
    for (int slot = 0; slot < m_children->GetCapacity(); ++slot) {
      // Free slots hold null.
      delete m_children->GetValueAt(slot);
    }
    m_children.reset();
  }
  delete m_wildcard;
  m_wildcard = nullptr;
  delete m_option;
  m_option = nullptr;
  // The cursor is reset too, so an enumeration that reaches a cleared token finds nothing left in
  // it.
  m_cursorSlot = 0;
  m_lastVisited = nullptr;
}

VELTOptionToken* VELTOptionToken::GetChild(const char16_t* units, int length) const {
  return GetChild(units, length, velt::strings::CaseFoldedHash(units, length));
}

VELTOptionToken* VELTOptionToken::GetChild(const char16_t* units, int length, unsigned int hash) const {
  const UChar* text = units;
  // "*" is held apart from the hashed children, so it is never found in or inserted into the map.
  if (IsWildcard(text, length)) return m_wildcard;
  if (m_children == nullptr) return nullptr;
  // Each child keeps the hash of its name: most mismatches end there, without reading
  // the key's text.
  const int slot = m_children->FindHashed(hash, [&](const VELTString& key, VELTOptionToken* const& child) {
    return child->m_nameHash == hash && velt::strings::EqualsIgnoringCase(text, length, key);
  });
  const Children_t& children = *m_children;  // read-only access: no copy-on-write check
  return slot >= 0 ? children.GetValueAt(slot) : nullptr;
}

VELTOptionToken* VELTOptionToken::GetChild(const VELTString& name) const {
  const icu::UnicodeString* units = VELTStringAccess::Units(name);
  if (units == nullptr) return nullptr;
  return GetChild(units->getBuffer(), name.length());
}

// Returns null for an empty name or when the map refuses the insert; otherwise the returned token
// is owned by this one.
VELTOptionToken* VELTOptionToken::GetOrCreateChild(const VELTString& name) {
  if (name.length() <= 0) return nullptr;
  if (name.length() == 1 && name.charAt(0) == u'*') {
    if (m_wildcard == nullptr) m_wildcard = new VELTOptionToken(this);
    return m_wildcard;
  }
  if (VELTOptionToken* existing = GetChild(name)) return existing;
  // The map is created on the first named child only, so leaf-path tokens that have only a "*"
  // child carry no map.
  if (m_children == nullptr) m_children.reset(new Children_t(12, &TokenHash));
  VELTOptionToken* child = new VELTOptionToken(this);
  child->m_nameHash = TokenHash(name);
  // If Insert throws, the new child is deleted before rethrowing, so it does not leak.
  try {
    if (!m_children->Insert(name, child)) {
      delete child;
      return nullptr;
    }
  } catch (...) {
    delete child;
    throw;
  }
  return child;
}

// Takes ownership of option and deletes the previous one; the equality check keeps it from
// deleting the option it is being handed.
void VELTOptionToken::SetOption(VELTOption* option) {
  if (option == m_option) return;
  delete m_option;
  m_option = option;
}

void VELTOptionToken::ResetCursor() {
  m_cursorSlot = 0;
  m_lastVisited = nullptr;
}

// Named children come in slot order, then the wildcard once: the slot counter passing capacity
// marks it as given. With no map the capacity is 0, so the first call yields the wildcard (if any)
// and later calls yield null.
VELTOptionToken* VELTOptionToken::NextChild() {
  const int capacity = m_children != nullptr ? m_children->GetCapacity() : 0;
  while (m_cursorSlot < capacity) {
    VELTOptionToken* child = m_children->GetValueAt(m_cursorSlot++);
    if (child != nullptr) return m_lastVisited = child;
  }
  if (m_cursorSlot == capacity) {
    ++m_cursorSlot;  // the wildcard once, after the named children
    if (m_wildcard != nullptr) return m_lastVisited = m_wildcard;
  }
  return nullptr;
}

// ---------------------------------------------------------------------------------------
// Collection

VELTOptions::VELTOptions() : m_root(new VELTOptionToken(nullptr)), m_byName(12, &NameHash) {}

// Deleting the root deletes the whole tree and every stored option; the index holds only pointers
// into it.
VELTOptions::~VELTOptions() {
  delete m_root;
  m_count = 0;
}

// Stores a copy; the caller keeps its option. For "a.b.c" the path is root, "c", "a", "b", then
// four "*" tokens, 7 below the root.
VELTResult VELTOptions::AddOption(const VELTOption* option) {
  if (option == nullptr) return VELTResult::InvalidArgument;
  VELTString name;
  const VELTResult named = option->GetName(name);
  if (named.IsFailure()) return named;
  const Tokens_t tokens(name);
  if (!tokens.Valid()) return VELTResult::InvalidArgument;
  const int last = tokens.count - 1;
  VELTOptionToken* node = m_root->GetOrCreateChild(tokens.Token(last));
  for (int i = 0; node != nullptr && i < last; ++i) node = node->GetOrCreateChild(tokens.Token(i));
  // A function-local static, so it is built on first use rather than during the library's static
  // initialisation.
  static const VELTString kWildcard("*");
  for (int i = tokens.count; node != nullptr && i < kLevels; ++i) node = node->GetOrCreateChild(kWildcard);
  if (node == nullptr) return VELTResult::InvalidArgument;
  if (VELTOption* stored = node->GetOption()) {
    *stored = *option;  // keeps the stored default and type
  } else {
    VELTOption* copy = new VELTOption(*option);
    node->SetOption(copy);
    NamedOption_t entry;
    entry.option = copy;
    // Only the first store of a name enters the index; its key keeps the spelling of that first
    // store, and lookups ignore case, so later spellings still find it.
    entry.hash = tokens.NameHash();
    (void)m_byName.Insert(name, entry);
  }
  ++m_count;
  return VELTResult::Success;
}

VELTResult VELTOptions::AddOption(const VELTOption& option) { return AddOption(&option); }

template <class T>
VELTResult VELTOptions::AddNamed(const VELTString& name, const T& value) {
  // An undefined option takes the value's type from its first value.
  VELTOption option(name);
  // The option is named at construction and given its value before AddOption copies it.
  option.SetValue(value);
  return AddOption(&option);
}

VELTResult VELTOptions::AddOption(const VELTString& name, const VELTString& value) { return AddNamed(name, value); }
VELTResult VELTOptions::AddOption(const VELTString& name, int value) { return AddNamed(name, value); }
VELTResult VELTOptions::AddOption(const VELTString& name, double value) { return AddNamed(name, value); }
VELTResult VELTOptions::AddOption(const VELTString& name, bool value) { return AddNamed(name, value); }

VELTResult VELTOptions::AddOption(const VELTString& name, const char* value) {
  return AddOption(name, VELTString(value));
}

VELTResult VELTOptions::AddOptionParseValue(const VELTString& name, const VELTString& value) {
  // One pair of surrounding quotes goes; quotes inside, or at one end only, stay.
  const int length = value.length();
  // For "\"x\"" the value stored is x; a lone "\"" has length 1 and is kept as it is.
  const bool quoted = length >= 2 && value.charAt(0) == u'"' && value.charAt(length - 1) == u'"';
  return AddOption(name, quoted ? value.substring(1, length - 1) : value);
}

VELTResult VELTOptions::AddOptions(VELTOptions& other, bool overwrite) {
  // Resets other's cursor, so an enumeration already running on other starts again.
  other.InitEnumeration();
  VELTOption* option = nullptr;
  while (other.GetNext(option).IsSuccess()) {
    // Without overwrite, only a name stored exactly (case ignored) blocks the add; a wildcard
    // entry that would answer a lookup does not. Results of single adds are dropped and the call
    // reports Success.
    if (overwrite || !HasOption(*option)) (void)AddOption(option);
  }
  return VELTResult::Success;
}

VELTResult VELTOptions::GetOption(const VELTString& name, VELTOption*& option) const {
  option = nullptr;
  const Tokens_t tokens(name);
  if (!tokens.Valid()) return VELTResult::InvalidArgument;
  // A name stored as it is asked for is the walk's first answer: found directly.
  const unsigned int hash = tokens.NameHash();
  const int stored = m_byName.FindHashed(hash, [&](const VELTString& key, const NamedOption_t& entry) {
    return entry.hash == hash && velt::strings::EqualsIgnoringCase(tokens.text, tokens.textLength, key);
  });
  if (stored >= 0) {
    option = m_byName.GetValueAt(stored).option;
    return VELTResult::Success;
  }
  // The walk starts under the last token, the first level of every stored path; with no child for
  // it nothing can match.
  const VELTOptionToken* start = tokens.Child(m_root, tokens.count - 1);
  if (start != nullptr) option = Find(start, tokens, 0);
  return option != nullptr ? VELTResult::Success : VELTResult::Failure;
}

bool VELTOptions::HasOption(VELTOption& option) const {
  VELTString name;
  if (option.GetName(name).IsFailure()) return false;
  const Tokens_t tokens(name);
  if (!tokens.Valid()) return false;
  const VELTOptionToken* leaf = ExactLeaf(m_root, tokens);
  return leaf != nullptr && leaf->GetOption() != nullptr;
}

void VELTOptions::InitEnumeration() const { m_cursor = nullptr; }

// Depth-first over the tree: a token holding an option is returned without descending into it; a
// token without one becomes the cursor with its own cursor reset; an exhausted token hands back to
// its parent, whose cursor resumes where it stopped. m_cursor stays on the parent of the token
// returned, so the next call goes on with its siblings.
VELTResult VELTOptions::GetNext(VELTOptionToken*& token) const {
  if (m_cursor == nullptr) {
    m_root->ResetCursor();
    m_cursor = m_root;
  }
  for (;;) {
    VELTOptionToken* child = m_cursor->NextChild();
    if (child != nullptr) {
      if (child->GetOption() != nullptr) {
        token = child;
        return VELTResult::Success;
      }
      child->ResetCursor();
      m_cursor = child;
      continue;
    }
    if (m_cursor == m_root) {
      token = nullptr;
      return VELTResult::Failure;
    }
    m_cursor = m_cursor->GetParent();
  }
}

VELTResult VELTOptions::GetNext(VELTOption*& option) const {
  VELTOptionToken* leaf = nullptr;
  const VELTResult result = GetNext(leaf);
  option = leaf != nullptr ? leaf->GetOption() : nullptr;
  return result;
}

// The root is kept and emptied, and m_cursor is cleared so that the next GetNext starts over from
// the root.
VELTResult VELTOptions::RemoveAll() {
  if (m_root == nullptr) return VELTResult::Failure;
  m_root->Clear();
  m_byName.Clear();
  m_count = 0;
  m_cursor = nullptr;
  return VELTResult::Success;
}

VELTResult VELTOptions::ReadFromFile(const VELTString& path) {
  if (path.length() <= 0) return VELTResult::InvalidArgument;
  // Opened in text mode and closed here whatever the read returns; the FILE* overload leaves
  // closing to its caller.
  FILE* stream = VELTFilePath(path).OpenFile("rt");
  if (stream == nullptr) return VELTResult::FileOpenError;
  const VELTResult result = ReadFromFile(stream);
  std::fclose(stream);
  return result;
}

VELTResult VELTOptions::ReadFromFile(FILE* stream) {
  if (stream == nullptr) return VELTResult::InvalidArgument;
  VELTCfgFile file;
  if (file.Load(stream).IsFailure()) return VELTResult::Failure;
  // Only keys of the section looked up with a null name are read; when the file has none, nothing
  // is added and the call still succeeds.
  const VELTCfgFileSection* keys = file.GetSection(nullptr);
  if (keys == nullptr) return VELTResult::Success;
  for (int i = 0; i < keys->GetNumKeys(); ++i) {
    const VELTCfgFileKey* key = keys->GetKey(i);
    // Every value text of the key is passed as one string; a key whose add fails is skipped
    // without stopping the read.
    if (key != nullptr) (void)AddOptionParseValue(key->GetName(), key->GetAllValues());
  }
  return VELTResult::Success;
}

// lineFormat is the caller's printf format and receives two C strings, the name and then the
// value; a null lineFormat prints only header and footer.
void VELTOptions::Dump(const char* header, const char* lineFormat, const char* footer) const {
  // The header and footer are text, not formats.
  if (header != nullptr) VELTInfo::Printf("%s", header);
  InitEnumeration();
  VELTOption* option = nullptr;
  while (GetNext(option).IsSuccess()) {
    VELTString name;
    VELTString value;
    (void)option->GetNameAndValueAsString(name, value);
    // The name and value are narrowed to char text here, since the format is given char pointers.
    const VELTStringAsciiCharUtil nameText(name, true, '_');
    const VELTStringAsciiCharUtil valueText(value, true, '_');
    if (lineFormat != nullptr) {
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
#pragma GCC diagnostic ignored "-Wformat-security"
#endif
      VELTInfo::Printf(lineFormat, static_cast<const char*>(nameText), static_cast<const char*>(valueText));
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif
    }
  }
  if (footer != nullptr) VELTInfo::Printf("%s", footer);
}

void VELTOptions::DumpOptions(VELTStreamFormatter& out) const {
  InitEnumeration();
  VELTOption* option = nullptr;
  while (GetNext(option).IsSuccess()) {
    VELTString name;
    VELTString value;
    (void)option->GetNameAndValueAsString(name, value);
    out << name << " = " << value << out.newline;
  }
}

VELTOptionsArray::~VELTOptionsArray() = default;

// ---------------------------------------------------------------------------------------

bool VELTOptionUtils::GetBoolValue(const VELTOption* option) {
  // A null option gives false, -1, -1.0 or an empty string instead of throwing, so -1 cannot be
  // told apart from a stored -1.
  if (option == nullptr) return false;
  bool value = false;
  if (option->GetValue(value).IsFailure()) throw Gk_Exception("VELTOption value type can not be converted to bool");
  return value;
}

int VELTOptionUtils::GetIntValue(const VELTOption* option) {
  if (option == nullptr) return -1;
  int value = 0;
  if (option->GetValue(value).IsFailure()) throw Gk_Exception("VELTOption value type can not be converted to int");
  return value;
}

double VELTOptionUtils::GetDoubleValue(const VELTOption* option) {
  if (option == nullptr) return -1.0;
  double value = 0.0;
  if (option->GetValue(value).IsFailure()) {
    throw Gk_Exception("VELTOption value type can not be converted to double");
  }
  return value;
}

VELTString VELTOptionUtils::GetStringValue(const VELTOption* option) {
  if (option == nullptr) return VELTString();
  VELTString value;
  if (option->GetValue(value).IsFailure()) {
    throw Gk_Exception("VELTOption value type can not be converted to string");
  }
  return value;
}
