/*
 * Tests the configuration reader. It parses text into sections of keys, where each key holds
 * comma-separated string values, and it collects syntax problems as messages rather than stopping.
 * Every grammar case is loaded from memory and again through a temporary FILE stream. The two
 * loads must give the same Dump listing and the same messages. Later loads add to the same object.
 * Typed reads look up a key by section and value index, and they add a message only when a value
 * that is present fails to convert. ScratchDir supplies real files on disk, and OpenCfgFile
 * exposes the protected parsing helpers.
 */
#include <VELTBase/VELTCfgFile.h>
#include <VELTBase/VELTFilePath.h>
#include <gtest/gtest.h>

#include "support/numeric_locale.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Converts a stored string to UTF-8 for comparison. The buffer is sized by getConvertToUTF8Size
// and read up to its first NUL. A size below 1 or a failed conversion gives a marker text, so the
// comparison fails visibly.
std::string U8(const VELTString& s) {
  const int size = s.getConvertToUTF8Size();
  if (size < 1) return "<uninitialised>";
  std::vector<char> buffer(static_cast<std::size_t>(size));
  if (s.convertToUTF8(buffer.data(), size) != VELTResult::Success) return "<not UTF-16>";
  return std::string(buffer.data());
}

// What the file holds, in one comparable list: "[name]" for each section, followed by
// "key=" and its values joined with "|" for each of its keys (so blanks and empty
// values show).
std::vector<std::string> Dump(const VELTCfgFile& file) {
  std::vector<std::string> lines;
  for (int s = 0; s < file.GetNumSections(); ++s) {
    const VELTCfgFileSection* section = file.GetSection(s);
    // Section names are plain char text, while key names and values are VELTString and go through
    // U8.
    lines.push_back(std::string("[") + section->GetName() + "]");
    for (int k = 0; k < section->GetNumKeys(); ++k) {
      const VELTCfgFileKey* key = section->GetKey(k);
      std::string line = U8(key->GetName()) + "=";
      // The separator goes before every value but the first. So the values a, empty and b show as
      // a||b, and a key with no values shows as just key=.
      for (int v = 0; v < key->GetNumValues(); ++v) line += (v > 0 ? "|" : "") + U8(key->GetValue(v));
      lines.push_back(line);
    }
  }
  return lines;
}

std::vector<std::string> Errors(const VELTCfgFile& file) {
  std::vector<std::string> errors;
  for (int i = 0; i < file.GetErrorCount(); ++i) errors.push_back(file.GetErrorMessage(i));
  return errors;
}

// The explicit length lets text with embedded NUL bytes reach the parser whole.
VELTResult LoadText(VELTCfgFile& file, const std::string& text) {
  return file.Load(text.data(), static_cast<int>(text.size()));
}

// The same text through a stream, as a file would be read.
VELTResult LoadStream(VELTCfgFile& file, const std::string& text) {
  // std::tmpfile gives an anonymous file that is removed on close. The rewind is needed so Load
  // starts at the first byte, not after what was just written.
  FILE* stream = std::tmpfile();
  // No grammar row expects UnexpectedError, so a failed tmpfile makes the test fail rather than
  // pass.
  if (stream == nullptr) return VELTResult::UnexpectedError;
  std::fwrite(text.data(), 1, text.size(), stream);
  std::rewind(stream);
  const VELTResult result = file.Load(stream);
  std::fclose(stream);
  return result;
}

// The parser's messages rebuilt byte for byte, because the tests compare them exactly. The line
// number counts from 1, and the trimmed offending line follows the colon.
std::string SectionMessage(int line, const std::string& text) {
  return "Incorrect syntax: line " + std::to_string(line) + ":" + text + " *** \"[section name]' expected.";
}
std::string KeyValueMessage(int line, const std::string& text) {
  return "Incorrect syntax: line " + std::to_string(line) + ":" + text + " *** \"key=value\" expected";
}

// A fresh directory under the system's temporary directory, removed with its contents.
class ScratchDir {
public:
  ScratchDir() {
    std::random_device seed;
    // Tries up to 100 random names and keeps the first directory it manages to create. If every
    // attempt fails, m_root stays empty and the destructor removes nothing.
    for (int attempt = 0; attempt < 100 && m_root.empty(); ++attempt) {
      const fs::path candidate = fs::temp_directory_path() / ("velt-cfg-" + std::to_string(seed()));
      std::error_code ec;
      // create_directory returns false when the name already exists, so a collision moves on to
      // the next attempt rather than reusing an existing directory.
      if (fs::create_directory(candidate, ec)) m_root = candidate;
    }
  }
  ~ScratchDir() {
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    if (!m_root.empty()) fs::remove_all(m_root, ec);
  }
  // Copying is deleted so that only one object owns, and removes, the directory.
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  std::string file(const std::string& name, const std::string& content) const {
    const fs::path p = m_root / name;
    // Binary mode writes the content byte for byte, line ends included; the full path is returned
    // for VELTFilePath.
    std::ofstream(p, std::ios::binary) << content;
    return p.string();
  }
  std::string native(const std::string& name) const { return (m_root / name).string(); }

private:
  fs::path m_root;
};

// Opens the protected helpers.
class OpenCfgFile : public VELTCfgFile {
public:
  using VELTCfgFile::createSection;
  using VELTCfgFile::findSection;
  using VELTCfgFile::flagError;
  using VELTCfgFile::removeWhiteSpaces;
};

TEST(CfgFileTest, Grammar) {
  // longValue is far beyond the 1023-byte message limit, to show that values have no such cap.
  // longBad is long enough to cross that limit when its message is built.
  const std::string longValue(5000, 'v');
  const std::string longBad(3000, 'b');
  // Every dump starts with [] because the unnamed section exists after any load, even of empty
  // text. A header that comes back later merges into the first section of that name, so section
  // order follows first appearance.
  struct Row {
    const char* what;
    std::string text;
    std::vector<std::string> dump;
    std::vector<std::string> errors;
  } rows[] = {
      {"empty text: only the unnamed section", "", {"[]"}, {}},
      {"keys before any header go to the unnamed section", "a=1\nb = 2\n[s]\nc=3\n",
       {"[]", "a=1", "b=2", "[s]", "c=3"}, {}},
      {"header trimmed, text after the bracket ignored", "[  Sec One\t] trailing\nk=v",
       {"[]", "[Sec One]", "k=v"}, {}},
      {"the name runs to the last bracket", "[a]b] c", {"[]", "[a]b]"}, {}},
      {"empty brackets name the unnamed section", "[s]\na=1\n[ ]\nb=2\n", {"[]", "b=2", "[s]", "a=1"}, {}},
      {"header without closing bracket", "k=v\n  [open  \n[also", {"[]", "k=v"},
       {SectionMessage(2, "[open"), SectionMessage(3, "[also")}},
      {"comments and blank lines skipped", "# c=1\n; d=2\n \t \n\t# e=3\n", {"[]"}, {}},
      {"empty key or value, no separator", "=v\nk=\nk = \t\nnovalue\n : x\nok=1",
       {"[]", "ok=1"},
       {KeyValueMessage(1, "=v"), KeyValueMessage(2, "k="), KeyValueMessage(3, "k ="),
        KeyValueMessage(4, "novalue"), KeyValueMessage(5, ": x")}},
      {"split at the first = before any :", "a:b=c\nhost: x:1\nurl = http://x\n",
       {"[]", "a:b=c", "host=x:1", "url=http://x"}, {}},
      {"values cut at every comma, not trimmed", "Tol = 0.1, 0.2\nv=a,,b,\nc=,\n",
       {"[]", "Tol=0.1| 0.2", "v=a||b|", "c=|"}, {}},
      {"repeated key gives two keys", "k=1\nk=2\n", {"[]", "k=1", "k=2"}, {}},
      {"sections merge by name, exact case", "[s]\na=1\n[S]\n[s]\nb=2\n",
       {"[]", "[s]", "a=1", "b=2", "[S]"}, {}},
      {"CRLF line ends", "[s]\r\nk = v\r\n\r\n# c\r\nbad\r\n", {"[]", "[s]", "k=v"},
       {KeyValueMessage(5, "bad")}},
      {"no final line feed", "a=1\nb=2", {"[]", "a=1", "b=2"}, {}},
      {"a carriage return inside a line stays", "a=1\rb=2\n", {"[]", "a=1\rb=2"}, {}},
      {"a line ends at a NUL byte", std::string("a=1\0junk\nx\0=1\nb=2", 18), {"[]", "a=1", "b=2"},
       {KeyValueMessage(2, "x")}},
      {"bytes that do not decode", "[\xff]\nk\xfe=v\xc3\n",
       {"[]", "[\xff]", "k\xEF\xBF\xBD=v\xEF\xBF\xBD"}, {}},
      {"UTF-8 names and values", "Gr\xC3\xB6\xC3\x9F" "e = 1,\xE2\x82\xAC\n",
       {"[]", "Gr\xC3\xB6\xC3\x9F" "e=1|\xE2\x82\xAC"}, {}},
      {"a long value is kept whole, line numbers stay true", "k=" + longValue + "\nbad\n",
       {"[]", "k=" + longValue}, {KeyValueMessage(2, "bad")}},
      {"a long message is cut after 1023 bytes", longBad + "\n", {"[]"},
       {KeyValueMessage(1, longBad).substr(0, 1023)}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // A load reports Failure exactly when it produced at least one message.
    const VELTResult expected = row.errors.empty() ? VELTResult::Success : VELTResult::Failure;
    VELTCfgFile fromText;
    EXPECT_EQ(LoadText(fromText, row.text), expected);
    EXPECT_EQ(Dump(fromText), row.dump);
    EXPECT_EQ(Errors(fromText), row.errors);
    VELTCfgFile fromStream;
    EXPECT_EQ(LoadStream(fromStream, row.text), expected);
    EXPECT_EQ(Dump(fromStream), row.dump);
    EXPECT_EQ(Errors(fromStream), row.errors);
  }
}

TEST(CfgFileTest, LinesAcrossStreamBlocks) {
  // Lines far longer than the stream's read block, and line feeds on either side of a
  // block boundary.
  std::string text;
  std::vector<std::string> dump{"[]"};
  // Lengths around 65536 put the line feed just before, on and just after that offset. Lengths 1
  // and 0 follow the longest line. With n = 0 the line is key=,y, so its first value is empty.
  for (int n : {65535, 65536, 65537, 200000, 1, 0}) {
    const std::string key = "k" + std::to_string(n);
    text += key + "=" + std::string(static_cast<std::size_t>(n), 'x') + ",y\n";
    dump.push_back(key + "=" + std::string(static_cast<std::size_t>(n), 'x') + "|y");
  }
  text += "bad";
  VELTCfgFile file;
  EXPECT_EQ(LoadStream(file, text), VELTResult::Failure);
  EXPECT_EQ(Dump(file), dump);
  EXPECT_EQ(Errors(file), std::vector<std::string>{KeyValueMessage(7, "bad")});
}

TEST(CfgFileTest, BinaryGarbageNeverBreaksTheInvariants) {
  // The fixed seed makes any failing input reproducible.
  std::mt19937 random(12345);
  for (int round = 0; round < 200; ++round) {
    std::string text(static_cast<std::size_t>(random() % 2000), '\0');
    // Bytes weighted towards the characters of the grammar.
    const char special[] = "[]=:,#;\n\r\t \0";
    for (char& c : text) {
      // About half the bytes come from the grammar characters; the rest take any byte value.
      c = random() % 2 ? special[random() % (sizeof special)] : static_cast<char>(random());
    }
    VELTCfgFile file;
    const VELTResult result = LoadText(file, text);
    // For any input, the result must match the message count, and the unnamed section must come
    // first.
    EXPECT_EQ(result, file.GetErrorCount() == 0 ? VELTResult::Success : VELTResult::Failure);
    ASSERT_GE(file.GetNumSections(), 1);
    EXPECT_STREQ(file.GetSection(0)->GetName(), "");
    // Every message, whatever the input, must begin with the syntax-error prefix.
    for (const std::string& error : Errors(file)) EXPECT_EQ(error.rfind("Incorrect syntax: ", 0), 0u);
    VELTCfgFile again;
    // Loading through a stream must agree with loading from memory, even for garbage.
    EXPECT_EQ(LoadStream(again, text), result);
    EXPECT_EQ(Dump(again), Dump(file));
    EXPECT_EQ(Errors(again), Errors(file));
  }
}

TEST(CfgFileTest, TypedReads) {
  enum Kind { Bool, Logical, Int, Double };
  const char* const text =
      "b = true,FALSE,TrUe, yes,tru,fals\xC5\xBF" "e\n"
      "l = True,false,0,1,+1,0x1,2,-1,maybe,01\n"
      "i = 42,-17,+5,0x1F,010,2147483647,-2147483648,2147483648,-2147483649,"
      "99999999999999999999,0xFFFFFFFF,08,0x,1.5, 3,-0x80000000\n"
      "d = 1.5,-2e3,1.5e-3,3,+0.25,1e999,abc, 0.2,1e0x5,1e,1.2.3,-1E-2,.5,1.,-.5e1\n"
      "Gr\xC3\xB6\xC3\x9F" "e = x\n"
      "[s]\n"
      "i = 7\n";
  // These messages name the key but not the section or index, so every rejected value of one key
  // gives the same text.
  const char* const boolMessage = "Incorrect syntax: key:b *** bool value \"true\" or \"false\" expected.";
  const char* const logicalMessage =
      "Incorrect syntax: key:l *** integer \"0\" or \"1\" or string \"TRUE\" or \"FALSE\" expected.";
  const char* const intMessage = "Incorrect syntax: key:i *** integer value expected.";
  const char* const doubleMessage = "Incorrect syntax: key:d *** double value expected.";
  struct Row {
    Kind kind;
    const char* key;
    int index;
    const char* section;
    bool ok;
    // value holds the expected result only for rows that succeed; bools are written as 0 or 1.
    double value;         // when ok (bools as 0 / 1)
    const char* message;  // added on rejection; null: none
  } rows[] = {
      {Bool, "b", 0, nullptr, true, 1, nullptr},
      {Bool, "b", 1, nullptr, true, 0, nullptr},
      {Bool, "b", 2, nullptr, true, 1, nullptr},
      {Bool, "b", 3, nullptr, false, 0, boolMessage},  // " yes"
      {Bool, "b", 4, nullptr, false, 0, boolMessage},  // "tru"
      {Bool, "b", 5, nullptr, false, 0, boolMessage},  // a long s folds to "s", but is no ASCII letter
      {Bool, "b", 6, nullptr, false, 0, boolMessage},  // past the last value: empty
      {Bool, "b", -1, nullptr, false, 0, boolMessage},
      {Logical, "l", 0, nullptr, true, 1, nullptr},
      {Logical, "l", 1, nullptr, true, 0, nullptr},
      {Logical, "l", 2, nullptr, true, 0, nullptr},
      {Logical, "l", 3, nullptr, true, 1, nullptr},
      {Logical, "l", 4, nullptr, true, 1, nullptr},
      {Logical, "l", 5, nullptr, true, 1, nullptr},
      {Logical, "l", 6, nullptr, false, 0, logicalMessage},  // 2
      {Logical, "l", 7, nullptr, false, 0, logicalMessage},  // -1
      {Logical, "l", 8, nullptr, false, 0, logicalMessage},  // maybe
      {Logical, "l", 9, nullptr, true, 1, nullptr},           // octal 01
      {Logical, "l", 10, nullptr, false, 0, logicalMessage},  // empty
      {Int, "i", 0, nullptr, true, 42, nullptr},
      {Int, "i", 1, nullptr, true, -17, nullptr},
      {Int, "i", 2, nullptr, true, 5, nullptr},
      {Int, "i", 3, nullptr, true, 31, nullptr},
      {Int, "i", 4, nullptr, true, 8, nullptr},  // a leading 0 reads octal
      {Int, "i", 5, nullptr, true, 2147483647, nullptr},
      {Int, "i", 6, nullptr, true, -2147483648.0, nullptr},
      {Int, "i", 7, nullptr, false, 0, intMessage},  // beyond 32 bits: not saturated
      {Int, "i", 8, nullptr, false, 0, intMessage},
      {Int, "i", 9, nullptr, false, 0, intMessage},
      {Int, "i", 10, nullptr, false, 0, intMessage},  // 0xFFFFFFFF
      {Int, "i", 11, nullptr, false, 0, intMessage},  // 08: not an octal number
      {Int, "i", 12, nullptr, false, 0, intMessage},  // 0x without digits
      {Int, "i", 13, nullptr, false, 0, intMessage},  // 1.5
      {Int, "i", 14, nullptr, false, 0, intMessage},  // " 3": values are not trimmed
      {Int, "i", 15, nullptr, true, -2147483648.0, nullptr},
      {Int, "i", 16, nullptr, false, 0, intMessage},  // past the last value
      {Int, "i", 0, "s", true, 7, nullptr},
      {Int, "i", 0, "", true, 42, nullptr},  // "" and null both name the unnamed section
      {Double, "d", 0, nullptr, true, 1.5, nullptr},
      {Double, "d", 1, nullptr, true, -2000, nullptr},
      {Double, "d", 2, nullptr, true, 1.5e-3, nullptr},
      {Double, "d", 3, nullptr, true, 3, nullptr},
      {Double, "d", 4, nullptr, true, 0.25, nullptr},
      {Double, "d", 5, nullptr, false, 0, doubleMessage},  // beyond the range of a double
      {Double, "d", 6, nullptr, false, 0, doubleMessage},
      {Double, "d", 7, nullptr, false, 0, doubleMessage},  // " 0.2"
      {Double, "d", 8, nullptr, false, 0, doubleMessage},  // the conversion stops at the x
      {Double, "d", 9, nullptr, false, 0, doubleMessage},  // exponent without digits
      {Double, "d", 10, nullptr, false, 0, doubleMessage},
      {Double, "d", 11, nullptr, true, -0.01, nullptr},
      {Double, "d", 12, nullptr, true, 0.5, nullptr},
      {Double, "d", 13, nullptr, true, 1, nullptr},
      {Double, "d", 14, nullptr, true, -5, nullptr},
      {Double, "d", 15, nullptr, false, 0, doubleMessage},  // past the last value
      {Int, "Gr\xC3\xB6\xC3\x9F" "e", 0, nullptr, false, 0,
       "Incorrect syntax: key:Gr__e *** integer value expected."},
      // Missing section or key: false, no message.
      {Int, "i", 0, "nosuch", false, 0, nullptr},
      {Int, "I", 0, nullptr, false, 0, nullptr},
      {Bool, "missing", 0, nullptr, false, 0, nullptr},
      {Logical, "b", 0, "S", false, 0, nullptr},
      {Double, "d", 0, "s", false, 0, nullptr},
  };
  VELTCfgFile file;
  // The text is loaded once. Each row's rejected read then adds to the same message list, which
  // errorsBefore tracks row by row.
  ASSERT_EQ(file.Load(text, static_cast<int>(std::strlen(text))), VELTResult::Success);
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.key) + "[" + std::to_string(row.index) + "] in " +
                 (row.section != nullptr ? row.section : "<null>") + ", kind " + std::to_string(row.kind));
    const int errorsBefore = file.GetErrorCount();
    bool ok = false;
    double got = 0;
    bool untouched = false;
    switch (row.kind) {
      case Bool: {
        // For rows expected to succeed, the output starts as the opposite of the expected value,
        // so a success must actually write it. For rows expected to fail, it starts true and must
        // stay true.
        bool value = row.ok ? !static_cast<bool>(row.value) : true;
        ok = file.GetBool(row.key, value, row.index, row.section);
        got = value;
        untouched = value;
        break;
      }
      case Logical:
      case Int: {
        // The sentinel 12345 shows whether a failed read left the output alone.
        int value = 12345;
        ok = row.kind == Logical ? file.GetLogical(row.key, value, row.index, row.section)
                                 : file.GetInt(row.key, value, row.index, row.section);
        got = value;
        untouched = value == 12345;
        break;
      }
      case Double: {
        double value = 12345.5;
        ok = file.GetDouble(row.key, value, row.index, row.section);
        got = value;
        untouched = value == 12345.5;
        break;
      }
    }
    EXPECT_EQ(ok, row.ok);
    if (row.ok) {
      EXPECT_EQ(got, row.value);
    } else {
      EXPECT_TRUE(untouched) << got;
    }
    if (row.message != nullptr) {
      // A present value that fails to convert adds exactly one message. A missing section or key
      // returns false silently.
      ASSERT_EQ(file.GetErrorCount(), errorsBefore + 1);
      EXPECT_STREQ(file.GetErrorMessage(errorsBefore), row.message);
    } else {
      EXPECT_EQ(file.GetErrorCount(), errorsBefore);
    }
  }
}

TEST(CfgFileTest, DoublesIgnoreTheNumericLocale) {
  velt_test::NumericLocaleGuard guard(velt_test::kCommaLocale);
  // The locale comes from the test helper. The test is skipped when that locale is missing, and
  // otherwise 1.25 must still parse with its dot.
  if (!guard.Active()) GTEST_SKIP() << "locale not installed";
  VELTCfgFile file;
  const char text[] = "d = 1.25";
  // sizeof text - 1 drops the array's terminating NUL from the length.
  ASSERT_EQ(file.Load(text, static_cast<int>(sizeof text - 1)), VELTResult::Success);
  double value = 0;
  EXPECT_TRUE(file.GetDouble("d", value));
  EXPECT_EQ(value, 1.25);
}

TEST(CfgFileTest, StringsSizesAndLookups) {
  const std::string text = "Tol = 0.1, 0.2\nk = first\nk = second\n[Sec]\nk = in section\n";
  VELTCfgFile file;
  ASSERT_EQ(LoadText(file, text), VELTResult::Success);

  // Key and section names match case-sensitively, and "" names the same section as the default
  // argument.
  EXPECT_EQ(file.GetArraySize("Tol"), 2);
  EXPECT_EQ(file.GetArraySize("Tol", ""), 2);
  EXPECT_EQ(file.GetArraySize("tol"), 0);
  EXPECT_EQ(file.GetArraySize("Tol", "Sec"), 0);
  EXPECT_EQ(file.GetArraySize("k", "nosuch"), 0);
  EXPECT_TRUE(file.ExistKey("k", "Sec"));
  EXPECT_FALSE(file.ExistKey("k", "sec"));
  EXPECT_FALSE(file.ExistKey("Tol", "Sec"));
  // At file level, a null key name reports false.
  EXPECT_FALSE(file.ExistKey(nullptr));

  VELTString value("unchanged");
  EXPECT_TRUE(file.GetString("Tol", value, 1));
  EXPECT_EQ(U8(value), " 0.2");
  EXPECT_TRUE(file.GetString("k", value));
  EXPECT_EQ(U8(value), "first") << "a repeated key reads as its first occurrence";
  EXPECT_TRUE(file.GetString("k", value, 0, "Sec"));
  EXPECT_EQ(U8(value), "in section");
  // An index past the last value still succeeds and yields an empty string. A missing key or
  // section instead returns false and leaves the output as it was.
  EXPECT_TRUE(file.GetString("Tol", value, 2)) << "past the last value";
  EXPECT_EQ(U8(value), "");
  value = VELTString("unchanged");
  EXPECT_FALSE(file.GetString("missing", value));
  EXPECT_FALSE(file.GetString("k", value, 0, "nosuch"));
  EXPECT_EQ(U8(value), "unchanged");
  // String reads and lookups never add messages.
  EXPECT_EQ(file.GetErrorCount(), 0);

  // Only the unnamed section and Sec exist, so the valid indices are 0 and 1, and no messages were
  // recorded to index.
  EXPECT_EQ(file.GetSection(-1), nullptr);
  EXPECT_EQ(file.GetSection(2), nullptr);
  EXPECT_EQ(file.GetSection(nullptr), file.GetSection(0));
  EXPECT_EQ(file.GetSection(""), file.GetSection(0));
  EXPECT_EQ(file.GetSection("Sec"), file.GetSection(1));
  EXPECT_EQ(file.GetSection("sec"), nullptr);
  EXPECT_EQ(file.GetErrorMessage(0), nullptr);
  EXPECT_EQ(file.GetErrorMessage(-1), nullptr);
}

TEST(CfgFileTest, SectionAndKeyObjects) {
  // A section built with a null name reports "" as its name.
  VELTCfgFileSection section(nullptr);
  EXPECT_STREQ(section.GetName(), "");
  EXPECT_EQ(section.GetNumKeys(), 0);
  VELTCfgFileKey* first = section.createKey("k");
  VELTCfgFileKey* second = section.createKey("k");
  EXPECT_NE(first, second) << "createKey always appends";
  EXPECT_EQ(section.GetNumKeys(), 2);
  // findKey returns the first of several keys with the same name.
  EXPECT_EQ(section.findKey("k"), first);
  EXPECT_EQ(section.findKey("K"), nullptr);
  EXPECT_EQ(section.findKey(nullptr), nullptr);
  EXPECT_EQ(section.GetKey(1), second);
  EXPECT_EQ(section.GetKey(2), nullptr);
  EXPECT_EQ(section.GetKey(-1), nullptr);
  VELTCfgFileKey* unnamed = section.createKey(nullptr);
  // A null key name and "" resolve to the same key.
  EXPECT_EQ(section.findKey(nullptr), unnamed);
  EXPECT_EQ(section.findKey(""), unnamed);

  EXPECT_EQ(U8(first->GetAllValues()), "");
  first->AppendValue("a");
  // A null value is stored as an empty value and still counts.
  first->AppendValue(nullptr);
  first->AppendValue(" b ");
  EXPECT_EQ(first->GetNumValues(), 3);
  EXPECT_EQ(U8(first->GetValue(1)), "");
  EXPECT_EQ(U8(first->GetValue(3)), "");
  EXPECT_EQ(U8(first->GetValue(-1)), "");
  // GetAllValues joins the values with commas and keeps their spaces.
  EXPECT_EQ(U8(first->GetAllValues()), "a,, b ");
  EXPECT_EQ(U8(first->GetName()), "k");
}

TEST(CfgFileTest, LoadsAccumulate) {
  VELTCfgFile file;
  EXPECT_EQ(file.GetNumSections(), 0);
  EXPECT_EQ(file.GetErrorCount(), 0);
  EXPECT_EQ(LoadText(file, "a=1\n[s]\nb=2\nbad\n"), VELTResult::Failure);
  // Keys before the first header of a later load go to the unnamed section again, not to
  // the section the previous load ended in.
  EXPECT_EQ(LoadText(file, "a=3\n[t]\nc=4\n[s]\nb=5\n"), VELTResult::Failure)
      << "the earlier message still counts";
  // Each load's keys are appended: the unnamed section ends with a=1 then a=3, and s with b=2 then
  // b=5.
  EXPECT_EQ(Dump(file), (std::vector<std::string>{"[]", "a=1", "a=3", "[s]", "b=2", "b=5", "[t]", "c=4"}));
  EXPECT_EQ(Errors(file), std::vector<std::string>{KeyValueMessage(4, "bad")});
  int value = 0;
  // A repeated key reads as its first occurrence, from the first load.
  EXPECT_TRUE(file.GetInt("a", value));
  EXPECT_EQ(value, 1);
  EXPECT_EQ(LoadStream(file, "oops\n"), VELTResult::Failure);
  EXPECT_EQ(Errors(file), (std::vector<std::string>{KeyValueMessage(4, "bad"), KeyValueMessage(1, "oops")}))
      << "line numbers start again at each load";
}

TEST(CfgFileTest, ManySections) {
  // Each header is one lookup, whatever the number of sections (a pass over all of them
  // per header would take minutes here), in later loads too.
  const int count = 200000;
  std::string text;
  // 200000 headers with no keys, each a new section.
  for (int i = 0; i < count; ++i) text += "[s" + std::to_string(i) + "]\n";
  VELTCfgFile file;
  ASSERT_EQ(LoadText(file, text), VELTResult::Success);
  // The second load repeats every header and adds [s5] again. These merge into the existing
  // sections, so the count stays at the unnamed section plus 200000.
  ASSERT_EQ(LoadText(file, text + "[s5]\nk=1\n"), VELTResult::Success);
  EXPECT_EQ(file.GetNumSections(), count + 1);
  EXPECT_TRUE(file.ExistKey("k", "s5"));
  // Index 0 is the unnamed section, so index 6 is s5.
  EXPECT_EQ(file.GetSection(6)->GetNumKeys(), 1);
}

TEST(CfgFileTest, LoadResults) {
  ScratchDir dir;
  const std::string good = dir.file("good.cfg", "[s]\nk = 1\n");
  const std::string bad = dir.file("bad.cfg", "[s\n");
  const std::string empty = dir.file("empty.cfg", "");
  fs::create_directory(dir.native("folder"));
  struct Row {
    const char* what;
    VELTFilePath path;
    VELTResult result;
    // A refused path or failed open creates no section, while a syntax error still leaves the
    // unnamed one.
    int sections;  // afterwards
  } rows[] = {
      {"empty path", VELTFilePath(), VELTResult::InvalidArgument, 0},
      {"missing file", VELTFilePath(dir.native("missing.cfg").c_str()), VELTResult::FileOpenError, 0},
      {"a directory", VELTFilePath(dir.native("folder").c_str()), VELTResult::FileOpenError, 0},
      {"good file", VELTFilePath(good.c_str()), VELTResult::Success, 2},
      {"empty file", VELTFilePath(empty.c_str()), VELTResult::Success, 1},
      {"file with a syntax error", VELTFilePath(bad.c_str()), VELTResult::Failure, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    VELTCfgFile file;
    EXPECT_EQ(file.Load(row.path), row.result);
    EXPECT_EQ(file.GetNumSections(), row.sections);
  }

  VELTCfgFile file;
  // A null stream, a null buffer with a nonzero length, and a negative length are all refused
  // before anything is parsed.
  EXPECT_EQ(file.Load(static_cast<FILE*>(nullptr)), VELTResult::InvalidArgument);
  EXPECT_EQ(file.Load(nullptr, 1), VELTResult::InvalidArgument);
  EXPECT_EQ(file.Load("x=1", -1), VELTResult::InvalidArgument);
  EXPECT_EQ(file.GetNumSections(), 0) << "a refused load changes nothing";
  // A null buffer with length 0 counts as empty text and creates the unnamed section.
  EXPECT_EQ(file.Load(nullptr, 0), VELTResult::Success);
  EXPECT_EQ(file.GetNumSections(), 1);
  // Length 3 limits parsing to x=1.
  EXPECT_EQ(file.Load("x=1garbage", 3), VELTResult::Success) << "nothing read beyond the length";
  EXPECT_EQ(Dump(file), (std::vector<std::string>{"[]", "x=1"}));

  // A stream that fails to read (a directory opened as a file) ends the text with
  // Failure, without a message.
  FILE* directory = std::fopen(dir.native("folder").c_str(), "r");
  // On platforms where a directory cannot be opened this way, the check is skipped.
  if (directory != nullptr) {
    VELTCfgFile unreadable;
    EXPECT_EQ(unreadable.Load(directory), VELTResult::Failure);
    EXPECT_EQ(unreadable.GetErrorCount(), 0);
    std::fclose(directory);
  }
}

TEST(CfgFileTest, ProtectedHelpers) {
  struct Row {
    std::string in;
    std::string out;
  } rows[] = {
      {"  a b \t\r\n", "a b"}, {"", ""}, {" \t\r\n ", ""}, {"x", "x"}, {"\v x\f", "\v x\f"},
  };
  // removeWhiteSpaces trims space, tab, CR and LF from both ends in place. Vertical tab and form
  // feed are kept, and inner spaces stay.
  for (const Row& row : rows) {
    std::vector<char> text(row.in.begin(), row.in.end());
    text.push_back('\0');
    OpenCfgFile::removeWhiteSpaces(text.data());
    EXPECT_EQ(std::string(text.data()), row.out) << "[" << row.in << "]";
  }
  OpenCfgFile::removeWhiteSpaces(nullptr);

  OpenCfgFile file;
  // flagError formats printf-style and cuts each message to 1023 bytes.
  file.flagError("n=%d %s", 5, "five");
  file.flagError("%s", std::string(5000, 'm').c_str());
  EXPECT_EQ(Errors(file), (std::vector<std::string>{"n=5 five", std::string(1023, 'm')}));

  EXPECT_EQ(file.findSection(nullptr), nullptr);
  VELTCfgFileSection* unnamed = file.createSection(nullptr);
  // createSection returns the existing section for a name it already has. Null and "" name the
  // same section, and names stay case-sensitive.
  EXPECT_EQ(file.createSection(""), unnamed);
  EXPECT_EQ(file.findSection(""), unnamed);
  VELTCfgFileSection* named = file.createSection("N");
  EXPECT_EQ(file.createSection("N"), named);
  EXPECT_EQ(file.findSection("n"), nullptr);
  EXPECT_EQ(file.GetNumSections(), 2);
}

}  // namespace
