#ifndef VELTBASE_VELTSTRINGTOKENIZER_H
#define VELTBASE_VELTSTRINGTOKENIZER_H

// Splits a text at every occurrence of one separator character, at construction, and
// keeps the pieces: empty pieces included, so "a,,b" gives "a", "" and "b". Copies share
// the token array (VELTDynamicArray). Not synchronised.

#include <VELTBase/VELTBaseExport.h>
#include <VELTBase/VELTDynamicArray.h>
#include <VELTBase/VELTMemoryManager.h>
#include <VELTBase/VELTResult.h>
#include <VELTBase/VELTString.h>

class VELTBASE_EXPORT VELTStringTokenizer {
 public:
  VELT_DECLARE_MEMORY_OPERATORS

  // An empty (or uninitialised) text gives no tokens. A separator of 0 never occurs in a
  // text: the whole text is then the one token.
  VELTStringTokenizer(const VELTString& text, unsigned short separator);
  // The text read in the default narrow code page; null reads as empty.
  VELTStringTokenizer(const char* text, unsigned short separator);
  virtual ~VELTStringTokenizer();

  int GetTokenCount() const;
  // Success with token i in `out`; "Failure" with `out` untouched when i is outside
  // 0 ... count - 1.
  [[nodiscard]] VELTResult GetToken(int i, VELTString& out) const;

 private:
  void Split(const VELTString& text, unsigned short separator);

  VELTDynamicArray<VELTString> m_tokens;
};

#endif
