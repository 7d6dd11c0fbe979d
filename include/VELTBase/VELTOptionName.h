#ifndef VELTBASE_VELTOPTIONNAME_H
#define VELTBASE_VELTOPTIONNAME_H

// The name of a known option. Every name the library knows is a constant of this type
// (the catalogue at the end of the class); constructing a name from a text registers it,
// so that IsValid can tell whether a text names a known option.
//
// Thread safety: the catalogue registers while the library loads. Names built later
// register and unregister under the registry's lock, which IsValid takes for reading, so
// names may be built, destroyed and checked on any thread. One name object is not
// synchronised.

#include <VELTBase/VELTBaseExport.h>
#include <VELTBase/VELTDynamicArray.h>
#include <VELTBase/VELTMemoryManager.h>
#include <VELTBase/VELTResult.h>
#include <VELTBase/VELTString.h>

class VELTBASE_EXPORT VELTOptionName {
public:
  VELT_DECLARE_MEMORY_OPERATORS

  // The score of Match when the texts do not match.
  enum : int { NoMatch = 65535 };

  // Registers this object: a pointer to it is appended to _optionNames. Throws
  // VELTAllocException when the registry cannot grow; nothing is registered then.
  explicit VELTOptionName(const VELTString& name);
  // Copies the text; the copy is not registered.
  VELTOptionName(const VELTOptionName& other);
  // Copies the text. This object stays registered, or not, as it was; a registered
  // object answers IsValid with its new text from then on.
  VELTOptionName& operator=(const VELTOptionName& other);
  // A registered object unregisters itself; other objects holding the same text stay.
  ~VELTOptionName();

  // The text.
  operator VELTString() const;

  // Success (0) when Match of some registered name with `name` scores below NoMatch;
  // otherwise Failure (0x01000001). The registered names are tried in registration order
  // until one matches without wildcards.
  [[nodiscard]] static VELTResult IsValid(const VELTString& name);
  // Always Success. The texts are split into tokens at every "."; only the candidate's
  // tokens "*" act as wildcards. `score` is 0 when the texts are equal ignoring case;
  // for a match through wildcards, the sum of 2^i over the candidate's "*" tokens i
  // (from 0; a sum beyond the int range gives INT_MAX); NoMatch when the token counts
  // differ or some other token differs ignoring case. Case is compared after full case
  // folding.
  static VELTResult Match(const VELTString& registered, const VELTString& candidate, int& score);

  // The registry: every registered object, in registration order (the catalogue first,
  // in the order of VELTOptionNames.def). It is built before the first name registers
  // and never destroyed, so that names destroyed at unload still find it. Read it
  // directly only while no other thread builds or destroys a name.
  static VELTDynamicArray<VELTOptionName*>& _optionNames;

  // The catalogue: one constant per known name, see VELTOptionNames.def.
#define VELT_OPTION_NAME(Identifier, text) static const VELTOptionName Identifier;
#include <VELTBase/VELTOptionNames.def>

private:
  VELTString m_name;
  bool m_registered;  // true for the object the constructor from a text registered
};

#endif
