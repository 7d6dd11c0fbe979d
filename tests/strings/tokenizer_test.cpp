/*
 * Tests that the tokenizer splits text at one separator character and keeps empty tokens, both
 * between adjacent separators and at either end. Tokens() reads every token by index and narrows
 * it, so results compare directly with std::string tables. Each table row is checked through both
 * the narrow-text and the VELTString constructors. Further tests cover out-of-range lookups,
 * copies, and a separator above ASCII.
 */
#include <VELTBase/VELTString.h>
#include <VELTBase/VELTStringTokenizer.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The tokens as narrow texts (the inputs here are ASCII).
std::vector<std::string> Tokens(const VELTStringTokenizer& tokenizer) {
  std::vector<std::string> out;
  for (int i = 0; i < tokenizer.GetTokenCount(); ++i) {
    VELTString token;
    EXPECT_EQ(tokenizer.GetToken(i, token), VELTResult::Success);
    std::string narrow;
    // Each 16-bit unit is cast to char, so a unit above 0xFF would be truncated.
    for (int k = 0; k < token.length(); ++k) narrow += static_cast<char>(token.charAt(k));
    out.push_back(narrow);
  }
  return out;
}

TEST(VELTStringTokenizerTest, SplitsKeepingEmptyTokens) {
  struct Row {
    const char* text;
    char separator;
    std::vector<std::string> tokens;
  };
  // An empty text yields no tokens, while a lone separator yields two empty ones. A '\0' separator
  // leaves the whole text as one token.
  const std::vector<Row> rows = {
      {"a,,b", ',', {"a", "", "b"}},
      {"a,b,", ',', {"a", "b", ""}},
      {",a", ',', {"", "a"}},
      {",", ',', {"", ""}},
      {"abc", ',', {"abc"}},
      {"", ',', {}},
      {"scope.*.name", '.', {"scope", "*", "name"}},
      {"C:\\dir\\file", '\\', {"C:", "dir", "file"}},
      {"a,b", '\0', {"a,b"}},
  };
  for (const Row& r : rows) {
    const VELTStringTokenizer fromNarrow(r.text, static_cast<unsigned short>(r.separator));
    EXPECT_EQ(Tokens(fromNarrow), r.tokens) << r.text;
    const VELTStringTokenizer fromString(VELTString(r.text),
                                         static_cast<unsigned short>(r.separator));
    EXPECT_EQ(Tokens(fromString), r.tokens) << r.text;
  }
  // A null narrow text gives zero tokens, like the empty row.
  EXPECT_EQ(VELTStringTokenizer(static_cast<const char*>(nullptr), ',').GetTokenCount(), 0);
}

TEST(VELTStringTokenizerTest, GetTokenOutsideTheRangeFails) {
  const VELTStringTokenizer tokenizer("a,,b", ',');
  ASSERT_EQ(tokenizer.GetTokenCount(), 3);
  VELTString out("kept");
  // Index 3 is one past the last of the three tokens "a", "" and "b".
  EXPECT_EQ(tokenizer.GetToken(3, out), VELTResult::Failure);
  EXPECT_EQ(tokenizer.GetToken(-1, out), VELTResult::Failure);
  // A failed lookup leaves the output string unchanged.
  EXPECT_TRUE(out == VELTString("kept"));
  // Copies share the tokens.
  const VELTStringTokenizer copy(tokenizer);
  EXPECT_EQ(copy.GetTokenCount(), 3);
  EXPECT_EQ(copy.GetToken(2, out), VELTResult::Success);
  EXPECT_TRUE(out == VELTString("b"));
}

TEST(VELTStringTokenizerTest, SeparatorOutsideAscii) {
  const unsigned short text[] = {'x', 0x2192, 'y', 0x2192, 0xD83D, 0xDE00, 0};
  const VELTStringTokenizer tokenizer{VELTString(text), 0x2192};
  ASSERT_EQ(tokenizer.GetTokenCount(), 3);
  VELTString last;
  ASSERT_EQ(tokenizer.GetToken(2, last), VELTResult::Success);
  // The trailing surrogate pair stays whole in the last token, so length counts two UTF-16 units.
  EXPECT_EQ(last.length(), 2);
  EXPECT_EQ(last.charAt(0), 0xD83D);
}

}  // namespace
