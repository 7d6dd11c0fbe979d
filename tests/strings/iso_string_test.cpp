#include <VELTBase/VELTString.h>
#include <VELTBase/VELTStringISO1030321Converter.h>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

VELTString U8(const char* s) { return VELTString(s, "UTF-8"); }

std::string UTF8Of(const VELTString& s) {
  std::vector<char> buf(static_cast<std::size_t>(s.getConvertToUTF8Size()));
  if (buf.empty() || s.convertToUTF8(buf.data(), static_cast<int>(buf.size())) != VELTResult::Success) {
    return "<failed>";
  }
  return buf.data();
}

// Decodes from a heap block of exactly the text's size, so that a read past the
// terminator is caught by the address sanitizer.
std::string Decode(const std::string& text) {
  std::unique_ptr<char[]> exact(new char[text.size() + 1]);
  std::memcpy(exact.get(), text.c_str(), text.size() + 1);
  VELTStringISO1030321Reader reader;
  VELTString out("sentinel");
  EXPECT_EQ(reader.ConvertFromASCII(exact.get(), out), VELTResult::Success);
  return UTF8Of(out);
}

std::string Encode(const VELTString& in) {
  VELTStringISO1030321Writer writer;
  const char* out = nullptr;
  EXPECT_EQ(writer.ConvertToASCII(in, out), VELTResult::Success);
  return out != nullptr ? std::string(out) : "<null>";
}

TEST(VELTStringISO1030321Test, ReaderDecodesWellFormedDirectives) {
  struct Case {
    const char* input;
    const char* expected;  // UTF-8
  };
  const Case cases[] = {
      {"Caf\\S\\i", "Caf\xC3\xA9"},
      {"x\\X2\\00E900E8\\X0\\y", "x\xC3\xA9\xC3\xA8y"},
      {"\\X0\\ then \\X2\\00E9\\X0\\", "\\X0\\ then \xC3\xA9"},
      {"\\S\\a\\S\\b", "\xC3\xA1\xC3\xA2"},
      {"\\X2\\D83DDE00\\X0\\", "\xF0\x9F\x98\x80"},      // a surrogate pair stays a pair
      {"\\X4\\0001F600\\X0\\!", "\xF0\x9F\x98\x80!"},     // code points outside the BMP
      {"\\X4\\000000E90001F600\\X0\\", "\xC3\xA9\xF0\x9F\x98\x80"},
      {"\\X2\\00000041zzzz\\X0\\", "A"},                 // 0 and non-numbers add nothing
      {"a\\\\S\\ib", "a\\\xC3\xA9" "b"},                  // a doubled backslash is no directive
      {"\\S\\\\", "\xC3\x9C"},
      {"", ""},
      {"plain", "plain"},
  };
  for (const Case& c : cases) EXPECT_EQ(Decode(c.input), c.expected) << c.input;
}

// Malformed directives (and everything after them) are left as they are, and the reader
// never reads past the terminator.
TEST(VELTStringISO1030321Test, ReaderLeavesMalformedDirectivesUndecoded) {
  const char* const unchanged[] = {
      "\\X2\\00E\\X0\\",      // three digits
      "a\\X2\\00E9",          // no closing directive
      "a\\X2\\00E9\\X0",      // closing directive cut short
      "a\\X2\\",              // opening directive at the end
      "\\X2\\\\X0\\",         // no digits
      "a\\X\\E9b",            // the two-digit form is not recognised
      "a\\S\\",               // "\S\" with no character
      "a\\S",  "\\",  "abc\\", "\\X", "\\X2",
      "\\X4\\0000E9\\X0\\",   // six digits
      "\\X4\\00110000\\X0\\", // above U+10FFFF
      "\\X4\\0000D800\\X0\\", // a surrogate
      "\\X4\\0000E9G0\\X0\\", // not a hex digit
      "\\X4\\0000E9",         // no closing directive
  };
  for (const char* text : unchanged) EXPECT_EQ(Decode(text), text) << text;

  // Text before a malformed directive is decoded; from there on nothing is.
  EXPECT_EQ(Decode("\\S\\i\\X2\\00E\\X0\\\\S\\i"), "\xC3\xA9\\X2\\00E\\X0\\\\S\\i");

  VELTStringISO1030321Reader reader;
  VELTString out("sentinel");
  EXPECT_EQ(reader.ConvertFromASCII(nullptr, out), VELTResult::Success);
  EXPECT_EQ(out.length(), 0);
}

TEST(VELTStringISO1030321Test, WriterEncodesNonASCIIRuns) {
  struct Case {
    const char* input;  // UTF-8
    const char* expected;
  };
  const Case cases[] = {
      {"Caf\xC3\xA9", "Caf\\X2\\00E9\\X0\\"},
      {"a\xC3\xA9\xC3\xA8" "b", "a\\X2\\00E900E8\\X0\\b"},
      {"\xC3\xA9x\xC3\xA8", "\\X2\\00E9\\X0\\x\\X2\\00E8\\X0\\"},
      {"\xF0\x9F\x98\x80", "\\X2\\D83DDE00\\X0\\"},
      {"plain 'quoted' \\ text\t", "plain 'quoted' \\ text\t"},
      {"", ""},  // an empty text gives an empty buffer, not a null one
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Encode(U8(c.input)), c.expected) << c.input;
    VELTString encoded;
    EXPECT_EQ(VELTStringISO10646Writer(U8(c.input)).GetResult(encoded), VELTResult::Success);
    EXPECT_EQ(UTF8Of(encoded), c.expected);
  }

  VELTString gone("x");
  VELTString taken(std::move(gone));
  VELTStringISO1030321Writer writer;
  const char* out = "sentinel";
  EXPECT_EQ(writer.ConvertToASCII(gone, out), VELTResult::Failure);  // NOLINT(bugprone-use-after-move)
  EXPECT_EQ(out, nullptr);
}

TEST(VELTStringISO1030321Test, WriterThenReaderGivesTheTextBack) {
  const std::vector<std::u16string> texts = {
      u"", u"plain ASCII", u"Caf\u00E9", u"\u00E9", u"x\u00E9X0y", u"S\u00E9S",
      u"\U0001F600 and \u4E2D\u6587", u"\xD800 lone", u"\uFFFF\u0080\u007F\u0001",
  };
  for (const std::u16string& text : texts) {
    std::vector<unsigned short> units(text.begin(), text.end());
    units.push_back(0);
    const VELTString original(units.data());
    VELTStringISO1030321Writer writer;
    const char* encoded = nullptr;
    ASSERT_EQ(writer.ConvertToASCII(original, encoded), VELTResult::Success);
    VELTStringISO1030321Reader reader;
    VELTString decoded;
    ASSERT_EQ(reader.ConvertFromASCII(encoded, decoded), VELTResult::Success);
    EXPECT_TRUE(decoded.equals(original)) << encoded;
  }
}

// Long texts with many directives are read in one pass (no recursion per directive).
TEST(VELTStringISO1030321Test, LongTextsWithManyDirectives) {
  constexpr int kCount = 200000;
  std::string text;
  for (int i = 0; i < kCount; ++i) text += "a\\S\\i\\X2\\00E8\\X0\\";
  VELTStringISO1030321Reader reader;
  VELTString decoded;
  ASSERT_EQ(reader.ConvertFromASCII(text.c_str(), decoded), VELTResult::Success);
  ASSERT_EQ(decoded.length(), 3 * kCount);
  EXPECT_EQ(decoded.charAt(3 * kCount - 2), 0xE9);
  EXPECT_EQ(decoded.charAt(3 * kCount - 1), 0xE8);

  VELTStringISO1030321Writer writer;
  const char* encoded = nullptr;
  ASSERT_EQ(writer.ConvertToASCII(decoded, encoded), VELTResult::Success);
  EXPECT_EQ(std::strlen(encoded), static_cast<std::size_t>(kCount) * 17);
}

TEST(VELTStringISO1030321Test, DirectiveReaders) {
  struct Case {
    const char* directive;
    bool valid;
    const char* expected;
  };
  const Case iso10646[] = {
      {"\\X2\\00E9\\X0\\", true, "\xC3\xA9"},
      {"\\X2\\00E900E8\\X0\\", true, "\xC3\xA9\xC3\xA8"},
      {"\\X4\\0001F600\\X0\\", true, "\xF0\x9F\x98\x80"},
      {"\\X2\\00E\\X0\\", false, ""},
      {"\\X2\\00E9", false, ""},
      {"X2\\00E9\\X0\\", false, ""},
      {"", false, ""},
      {nullptr, false, ""},
  };
  for (const Case& c : iso10646) {
    SCOPED_TRACE(c.directive != nullptr ? c.directive : "null");
    VELTStringISO10646Reader reader(c.directive);
    VELTString out("sentinel");
    EXPECT_EQ(reader.GetResult(out), c.valid ? VELTResult::Success : VELTResult::Failure);
    EXPECT_EQ(UTF8Of(out), c.expected);
    EXPECT_EQ(reader.GetResult(out), c.valid ? VELTResult::Success : VELTResult::Failure);
  }
  const Case iso8859[] = {
      {"\\S\\a", true, "\xC3\xA1"},
      {"\\S\\ab", true, "\xC3\xA1"},  // only four characters are read
      {"\\S\\", false, ""},
      {"\\S", false, ""},
      {"/S\\a", false, ""},
      {nullptr, false, ""},
  };
  for (const Case& c : iso8859) {
    SCOPED_TRACE(c.directive != nullptr ? c.directive : "null");
    // Exactly sized, so that reading a fifth character would be caught.
    std::unique_ptr<char[]> exact;
    if (c.directive != nullptr) {
      exact.reset(new char[std::strlen(c.directive) + 1]);
      std::strcpy(exact.get(), c.directive);
    }
    VELTStringISO8859Reader reader(exact.get());
    VELTString out("sentinel");
    EXPECT_EQ(reader.GetResult(out), c.valid ? VELTResult::Success : VELTResult::Failure);
    EXPECT_EQ(UTF8Of(out), c.expected);
  }
}

}  // namespace
