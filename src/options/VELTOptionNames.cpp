// The constants of the option-name catalogue. They are defined in the order of the table,
// which is the order of their dynamic initialisation in this file, and so the order in
// which they register when the library loads. The texts are UTF-16 literals: building
// them needs no code-page converter.

#include <VELTBase/VELTOptionName.h>

#define VELT_OPTION_NAME(Identifier, text) \
  const VELTOptionName VELTOptionName::Identifier{ \
      VELTString(reinterpret_cast<const unsigned short*>(u"" text))};
#include <VELTBase/VELTOptionNames.def>
