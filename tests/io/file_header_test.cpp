/*
 * Tests a file header that keeps rows of key and value for each model. Set replaces a row with the
 * same key, Get finds a row by key or by index, and AddSection adds a title row with an empty key.
 * SelectModel switches to another model, creating models up to the given index, and later calls
 * touch only that model's rows. The helpers turn a header into text in two ways: printed through a
 * stream formatter, or as the description of an end-of-read event. Both print a key padded to a
 * fixed column before " : ".
 */
#include <VELTBase/VELTDynamicArray.h>
#include <VELTBase/VELTEndReadFileTaskEvent.h>
#include <VELTBase/VELTFileHeader.h>
#include <VELTBase/VELTResult.h>
#include <VELTBase/VELTStreamFormatter.h>
#include <VELTBase/VELTString.h>
#include <VELTBase/VELTStringOutputStream.h>
#include <VELTBase/VELTValue.h>
#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

// Copied so charAt can be used; each unit is narrowed to char, so only ASCII text compares
// meaningfully.
std::string Text(const VELTString& s) {
  VELTString copy(s);
  std::string out;
  for (int i = 0; i < copy.length(); ++i) out += static_cast<char>(copy.charAt(i));
  return out;
}

// The formatter is in its own block so it is gone before the stream's contents are read; no
// contents give an empty string.
std::string Printed(const VELTFileHeader& header) {
  VELTStringOutputStream stream;
  {
    VELTStreamFormatter out(&stream);
    out << header;
  }
  const char* bytes = stream.contents();
  return bytes != nullptr ? std::string(bytes) : std::string();
}

std::string Described(VELTFileHeader* header) {
  VELTStringOutputStream stream;
  // A successful end-of-read event that carries the header; its formatted description is returned
  // as text.
  VELTEndReadFileTaskEvent event(VELTResult(VELTResult::Success), header);
  event.GetFormattedDescription(&stream);
  const char* bytes = stream.contents();
  return bytes != nullptr ? std::string(bytes) : std::string();
}

// The description ends with this 80-dash rule, and the title line has the same width.
const std::string kRule(80, '-');
const std::string kTitle =
    "-------------------------Source File Header Information-------------------------\n";

}  // namespace

TEST(FileHeader, StandardKeys) {
  const struct {
    const VELTString& key;
    const char* text;
  } keys[] = {
      {VELTFileHeader::MODIFICATION_DATE, "Modification Date"},
      {VELTFileHeader::FILE_NAME, "File Name"},
      {VELTFileHeader::AUTHOR, "Author"},
      {VELTFileHeader::ORGANIZATION, "Organization"},
      {VELTFileHeader::SOURCE_SYSTEM, "Source System"},
      {VELTFileHeader::VERSION, "Version"},
      {VELTFileHeader::UNITS, "Units"},
      {VELTFileHeader::COMMENT, "Comment"},
      {VELTFileHeader::TOLERANCE, "Tolerance"},
      {VELTFileHeader::DOCUMENT_TYPE, "Document Type"},
      {VELTFileHeader::CONFIGURATIONS_COUNT, "Configurations Count"},
      {VELTFileHeader::ACTIVE_CONFIGURATION, "Active Configuration"},
      {VELTFileHeader::CONFIGURATION, "Configuration"},
      {VELTFileHeader::FORMAT_TYPE, "Format Type"},
      {VELTFileHeader::DOCUMENT_NAME_ID, "Document NameID"},
  };
  for (const auto& k : keys) EXPECT_EQ(Text(k.key), k.text);
}

TEST(FileHeader, SetGetReplace) {
  VELTFileHeader header;
  // A new header has one model and no rows.
  EXPECT_EQ(header.GetModelsCount(), 1);
  EXPECT_EQ(header.GetCount(), 0);
  EXPECT_TRUE(header.Set(VELTFileHeader::AUTHOR, VELTString("me")).IsSuccess());
  EXPECT_TRUE(header.Set(VELTFileHeader::VERSION, VELTValue(3)).IsSuccess());
  // Setting AUTHOR again replaces its value, so the count stays at 2.
  EXPECT_TRUE(header.Set(VELTFileHeader::AUTHOR, VELTString("you")).IsSuccess());
  EXPECT_EQ(header.GetCount(), 2);

  VELTString text;
  ASSERT_TRUE(header.Get(VELTFileHeader::AUTHOR, text).IsSuccess());
  EXPECT_EQ(Text(text), "you");
  VELTValue value;
  ASSERT_TRUE(header.Get(VELTFileHeader::VERSION, value).IsSuccess());
  EXPECT_EQ(value, VELTValue(3));
  EXPECT_TRUE(header.Get(VELTFileHeader::UNITS, text).IsFailure());

  VELTString key;
  // Rows keep the order in which they were first set; index 2 equals the count and fails, as does
  // -1.
  ASSERT_TRUE(header.Get(0, key, value).IsSuccess());
  EXPECT_EQ(Text(key), "Author");
  EXPECT_TRUE(header.Get(2, key, value).IsFailure());
  EXPECT_TRUE(header.Get(-1, key, value).IsFailure());
}

TEST(FileHeader, EverySectionTitleIsKept) {
  VELTFileHeader header;
  EXPECT_TRUE(header.AddSection(VELTString("First")).IsSuccess());
  EXPECT_TRUE(header.Set(VELTFileHeader::AUTHOR, VELTString("me")).IsSuccess());
  EXPECT_TRUE(header.AddSection(VELTString("Second")).IsSuccess());
  ASSERT_EQ(header.GetCount(), 3);
  VELTString key;
  VELTValue value;
  ASSERT_TRUE(header.Get(2, key, value).IsSuccess());
  // A section title is a row with an empty key and the title as its value, printed alone on its
  // line.
  EXPECT_EQ(key.length(), 0);
  EXPECT_EQ(value, VELTValue(VELTString("Second")));
  EXPECT_EQ(Printed(header),
            "First\nAuthor                   : me\nSecond\n");
}

TEST(FileHeader, SelectModel) {
  VELTFileHeader header;
  EXPECT_EQ(header.SelectModel(-1), VELTResult::InvalidArgument);
  EXPECT_EQ(header.SelectModel(INT_MAX), VELTResult::InvalidArgument);  // one model too many to count
  EXPECT_TRUE(header.SelectModel(3).IsSuccess());
  // Selecting model 3 creates models up to it, and the rows shown belong to the selected model
  // only.
  EXPECT_EQ(header.GetModelsCount(), 4);
  EXPECT_TRUE(header.Set(VELTFileHeader::AUTHOR, VELTString("three")).IsSuccess());
  EXPECT_EQ(header.GetCount(), 1);
  EXPECT_TRUE(header.SelectModel(0).IsSuccess());
  EXPECT_EQ(header.GetCount(), 0);
  EXPECT_EQ(header.GetModelsCount(), 4);
}

TEST(FileHeader, SetConfigs) {
  VELTFileHeader header;
  VELTDynamicArray<VELTString> names;
  names.add(VELTString("Default"));
  names.add(VELTString("Exploded"));
  EXPECT_TRUE(header.SetConfigs(names).IsSuccess());
  VELTString text;
  // Each name is stored under "Configuration" followed by its index in the array.
  ASSERT_TRUE(header.Get(VELTString("Configuration1"), text).IsSuccess());
  EXPECT_EQ(Text(text), "Exploded");
  ASSERT_TRUE(header.Get(VELTString("Configuration0"), text).IsSuccess());
  EXPECT_EQ(Text(text), "Default");
}

TEST(FileHeader, CopyIsIndependent) {
  VELTFileHeader header;
  (void)header.Set(VELTFileHeader::AUTHOR, VELTString("me"));
  VELTFileHeader copy(header);
  (void)copy.Set(VELTFileHeader::UNITS, VELTString("mm"));
  (void)copy.SelectModel(2);
  // Changes to the copy, a new row and new models, leave the original as it was.
  EXPECT_EQ(header.GetCount(), 1);
  EXPECT_EQ(header.GetModelsCount(), 1);
}

TEST(FileHeader, PrintedRow) {
  VELTFileHeader header;
  (void)header.Set(VELTFileHeader::AUTHOR, VELTString("me"));
  // "Author" plus 18 spaces fills a 24-character key column before " : ".
  EXPECT_EQ(Printed(header), "Author" + std::string(18, ' ') + " : me\n");
}

TEST(FileHeader, EndReadFileEventDescription) {
  // A missing header and a header without rows both give no description.
  EXPECT_EQ(Described(nullptr), "");
  VELTFileHeader empty;
  EXPECT_EQ(Described(&empty), "");

  VELTFileHeader one;
  (void)one.Set(VELTFileHeader::AUTHOR, VELTString("me"));
  EXPECT_EQ(Described(&one), kTitle + "Author                   : me\n" + kRule + "\n");

  VELTFileHeader two;
  (void)two.Set(VELTFileHeader::AUTHOR, VELTString("a"));
  (void)two.SelectModel(1);
  (void)two.Set(VELTFileHeader::UNITS, VELTString("mm"));
  // With more than one model, each block is labelled "Model n", counting from 1.
  EXPECT_EQ(Described(&two), kTitle + "Model 1\nAuthor                   : a\n" +
                                 "Model 2\nUnits                    : mm\n" + kRule + "\n");
  // The description leaves model 0 selected.
  EXPECT_EQ(two.GetCount(), 1);
  VELTString text;
  // Author, set in model 0, is found again.
  EXPECT_TRUE(two.Get(VELTFileHeader::AUTHOR, text).IsSuccess());
}
