#ifndef VELTBASE_VELTOPTIONS_H
#define VELTBASE_VELTOPTIONS_H

// The options a translator is configured with, stored under dotted names ("XStep.Tol")
// in a tree of name tokens. The last token is the option's own name, the ones before it
// its scope from the outermost; "*" is a wildcard scope. A lookup prefers the most
// specific match: A.B.T before A.*.T before T, so an option given without a scope applies
// to every scope that has none of its own. Token comparison ignores letter case.
// Names have 1 to 7 tokens; an empty token ("A..T", ".T") is refused.
// Not synchronised.

#include <VELTBase/VELTBaseExport.h>
#include <VELTBase/VELTDynamicArray.h>
#include <VELTBase/VELTMemoryManager.h>
#include <VELTBase/VELTOption.h>
#include <VELTBase/VELTOptionToken.h>
#include <VELTBase/VELTResult.h>
#include <VELTBase/VELTString.h>

#include <cstdio>

class VELTStreamFormatter;

class VELTBASE_EXPORT VELTOptions {
public:
  VELT_DECLARE_MEMORY_OPERATORS

  VELTOptions();
  // Deletes every token and option.
  virtual ~VELTOptions();
  VELTOptions(const VELTOptions&) = delete;
  VELTOptions& operator=(const VELTOptions&) = delete;

  // Stores a copy of the option under its name; an option already stored there is
  // assigned from it (keeping its default and type). "Invalid Argument" for null, a name
  // without a token, with an empty token or with more than seven tokens; the name
  // failure of an undefined option.
  VELTResult AddOption(const VELTOption* option);
  VELTResult AddOption(const VELTOption& option);
  // A new option of the value's type under `name`.
  VELTResult AddOption(const VELTString& name, const VELTString& value);
  VELTResult AddOption(const VELTString& name, int value);
  VELTResult AddOption(const VELTString& name, double value);
  VELTResult AddOption(const VELTString& name, bool value);
  VELTResult AddOption(const VELTString& name, const char* value);
  // A text option of `value` without one pair of surrounding double quotes.
  VELTResult AddOptionParseValue(const VELTString& name, const VELTString& value);
  // Every option of `other` (its enumeration restarts); with `overwrite` false only
  // those whose exact name is not stored here yet. Success.
  VELTResult AddOptions(VELTOptions& other, bool overwrite);

  // The most specific stored option for `name` (see above); Failure with a null option
  // when none matches; "Invalid Argument" for a name that cannot name an option. The
  // pointer stays valid until RemoveAll or destruction.
  VELTResult GetOption(const VELTString& name, VELTOption*& option) const;
  // True when an option is stored under exactly the option's own name (no wildcard
  // fallback; a "*" token in the name selects the wildcard).
  bool HasOption(VELTOption& option) const;

  // Enumeration in tree order: depth first, named tokens in slot order, the wildcard
  // last. GetNext answers Success while options remain, then Failure with null.
  void InitEnumeration() const;
  VELTResult GetNext(VELTOption*& option) const;

  // Successful additions, replacements included.
  int Size() const { return m_count; }
  // Deletes every token and option. Success.
  VELTResult RemoveAll();

  // Options files: the keys before the first section header become text options (the
  // values of a key joined with ","; a repeated key leaves its last value). A file with
  // a syntax error adds nothing and answers Failure. An empty path or null stream gives
  // "Invalid Argument", a file that cannot be opened "File Open Error".
  VELTResult ReadFromFile(const VELTString& path);
  VELTResult ReadFromFile(FILE* stream);

  // Sends `header`, one line per option formatted with `lineFormat` (two "%s": name and
  // value) and `footer` as information messages. Restarts the enumeration.
  void Dump(const char* header, const char* lineFormat, const char* footer) const;
  // Writes "name = value" lines. Restarts the enumeration.
  void DumpOptions(VELTStreamFormatter& out) const;

private:
  VELTResult GetNext(VELTOptionToken*& token) const;
  template <class T>
  VELTResult AddNamed(const VELTString& name, const T& value);

  VELTOptionToken* m_root;                   // owned
  // Every stored option by its full name (compared without letter case): a name stored
  // as it is asked for is the walk's first answer, so it is found without the walk.
  struct NamedOption_t {
    VELTOption* option = nullptr;  // owned by its token
    unsigned int hash = 0;         // of the name, so that most probes end without a text compare
  };
  VELTHashMap<VELTString, NamedOption_t> m_byName;
  mutable VELTOptionToken* m_cursor = nullptr;  // the token whose children are being walked
  int m_count = 0;
};

// An array of options sharing its storage on copy, as VELTDynamicArray does.
class VELTBASE_EXPORT VELTOptionsArray : public VELTDynamicArray<VELTOption> {
public:
  VELTOptionsArray() = default;
  VELTOptionsArray(const VELTOptionsArray& other) = default;
  VELTOptionsArray& operator=(const VELTOptionsArray& other) = default;
  virtual ~VELTOptionsArray();
};

// Reads an option's current value (no environment override), for code that treats a
// value of the wrong kind as a programming error.
class VELTBASE_EXPORT VELTOptionUtils {
public:
  // Null gives false / -1 / -1.0 / the empty string; a value that does not convert
  // throws Gk_Exception "VELTOption value type can not be converted to bool" (int,
  // double, string).
  static bool GetBoolValue(const VELTOption* option);
  static int GetIntValue(const VELTOption* option);
  static double GetDoubleValue(const VELTOption* option);
  static VELTString GetStringValue(const VELTOption* option);

private:
  VELTOptionUtils() = delete;
};

#endif
