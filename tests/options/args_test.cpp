#include <VELTBase/VELTArgs.h>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// Texts in heap blocks of exactly their size, behind a pointer array of exactly its size
// (no terminating null entry): the sanitizers catch any read past an argument or past
// the last pointer. A null text stays a null entry.
class Texts {
public:
  explicit Texts(const std::vector<const char*>& texts) : m_pointers(new char*[texts.size() + 1]) {
    for (std::size_t i = 0; i < texts.size(); ++i) {
      std::unique_ptr<char[]> block;
      if (texts[i] != nullptr) {
        block.reset(new char[std::strlen(texts[i]) + 1]);
        std::strcpy(block.get(), texts[i]);
      }
      m_pointers[i] = block.get();
      m_blocks.push_back(std::move(block));
    }
  }
  int count() const { return static_cast<int>(m_blocks.size()); }
  // Null for an empty list.
  char** data() { return m_blocks.empty() ? nullptr : m_pointers.get(); }

private:
  std::vector<std::unique_ptr<char[]>> m_blocks;
  std::unique_ptr<char*[]> m_pointers;  // one slot more than needed, so new[] never gets 0
};

// `calls` answers of GetNextOption: the table index, or -1 for false (checking that
// false always comes with -1).
std::vector<int> Options(VELTArgs& args, Texts& table, int calls) {
  std::vector<int> got;
  for (int i = 0; i < calls; ++i) {
    int which = 12345;
    const bool found = args.GetNextOption(table.count(), table.data(), &which);
    EXPECT_EQ(found, which != -1) << "call " << i << " which " << which;
    got.push_back(found ? which : -1);
  }
  return got;
}

TEST(ArgsTest, LongPrefixesLettersAndClusters) {
  Texts table({"version", "v", "o:"});
  Texts argv({"prog", "-ver", "-v", "-vo", "out"});
  VELTArgs args(argv.count(), argv.data());
  // "-ver" and "-v" are prefixes of "version"; "-vo" is no prefix, so its letters are
  // handed out one by one; "o:" takes the next argument.
  EXPECT_EQ(Options(args, table, 4), (std::vector<int>{0, 0, 1, 2}));
  char* value = nullptr;
  ASSERT_TRUE(args.GetOptionArgument(&value));
  EXPECT_STREQ(value, "out");
  EXPECT_EQ(Options(args, table, 2), (std::vector<int>{-1, -1}));
  EXPECT_EQ(args.GetNextArg(), nullptr);
}

TEST(ArgsTest, OptionSequences) {
  const std::string longCluster = "-" + std::string(100000, 'a');
  const std::string longName = "-" + std::string(100000, 'z');
  struct Row {
    const char* what;
    std::vector<const char*> table;
    std::vector<const char*> argv;  // after the program name
    std::vector<int> expected;      // then -1 for every further call
  } rows[] = {
      {"cluster", {"a", "b", "c"}, {"-abc"}, {0, 1, 2}},
      {"non-options passed over", {"a", "b"}, {"x", "-a", "y", "", nullptr, "-b"}, {0, 1}},
      {"unknown options passed over", {"a", "b"}, {"-x", "-a", "-yz", "-b"}, {0, 1}},
      {"first of two matching prefixes", {"verbose", "version"}, {"-ver", "-vers"}, {0, 1}},
      {"longer than every entry", {"version"}, {"-versions", "-version"}, {0}},
      {"lone dash selects entry 0", {"x", "y"}, {"-"}, {0}},
      {"no table", {}, {"-", "-a", "-ab"}, {}},
      {"double dash is an unknown option", {"a", "b"}, {"--", "-b"}, {1}},
      {"double dash matching an entry", {"a", "-"}, {"--"}, {1}},
      {"unknown letter inside a cluster", {"a", "b"}, {"-axb"}, {0, -1, 1}},
      {"letter entries with and without colon", {"o:", "p", ":", "::"}, {"-po:"}, {1, 0, 3}},
      {"null table entries never match", {nullptr, "b", nullptr}, {"-", "-b", "-bb"}, {1, 1, 1, 1}},
      {"long cluster", {"a"}, {longCluster.c_str()}, std::vector<int>(100000, 0)},
      {"long unknown name", {"zz"}, {longName.c_str(), "-zz"}, {0}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    std::vector<const char*> texts{"prog"};
    texts.insert(texts.end(), row.argv.begin(), row.argv.end());
    Texts argv(texts);
    Texts table(row.table);
    VELTArgs args(argv.count(), argv.data());
    std::vector<int> expected = row.expected;
    expected.insert(expected.end(), 2, -1);
    EXPECT_EQ(Options(args, table, static_cast<int>(expected.size())), expected);
  }
}

TEST(ArgsTest, OptionArguments) {
  Texts table({"a", "o:"});
  {
    // The argument is taken only when it does not begin with "-"; an empty one counts.
    Texts argv({"prog", "-o", "-a", "-o", "", "-o"});
    VELTArgs args(argv.count(), argv.data());
    int which = -1;
    char* value = nullptr;
    ASSERT_TRUE(args.GetNextOption(table.count(), table.data(), &which));
    EXPECT_FALSE(args.GetOptionArgument(&value));
    EXPECT_EQ(value, nullptr);
    ASSERT_TRUE(args.GetNextOption(table.count(), table.data(), &which));
    EXPECT_EQ(which, 0);  // "-a" was left for the options
    ASSERT_TRUE(args.GetNextOption(table.count(), table.data(), &which));
    ASSERT_TRUE(args.GetOptionArgument(&value));
    EXPECT_STREQ(value, "");
    ASSERT_TRUE(args.GetNextOption(table.count(), table.data(), &which));
    EXPECT_EQ(which, 1);
    // The last argument: nothing follows.
    char marker[] = "unchanged";
    value = marker;
    EXPECT_FALSE(args.GetOptionArgument(&value));
    EXPECT_EQ(value, marker);
    EXPECT_FALSE(args.GetOptionArgument(nullptr));
  }
  {
    // The option argument ends the cluster: its letters are not read as options.
    Texts argv({"prog", "-ao", "output", "-a"});
    VELTArgs args(argv.count(), argv.data());
    EXPECT_EQ(Options(args, table, 2), (std::vector<int>{0, 1}));
    char* value = nullptr;
    ASSERT_TRUE(args.GetOptionArgument(&value));
    EXPECT_STREQ(value, "output");
    EXPECT_EQ(Options(args, table, 2), (std::vector<int>{0, -1}));
  }
}

TEST(ArgsTest, OperandsAfterTheLastOptionStayForGetNextArg) {
  Texts table({"v"});
  Texts argv({"prog", "in", "-v", "out1", "out2"});
  VELTArgs args(argv.count(), argv.data());
  EXPECT_EQ(Options(args, table, 2), (std::vector<int>{0, -1}));
  VELTArgs copy(0, nullptr);
  copy = args;
  for (VELTArgs* walk : {&args, &copy}) {
    EXPECT_STREQ(walk->GetNextArg(), "out1");
    EXPECT_TRUE(walk->Shift());
    EXPECT_FALSE(walk->Shift());
    EXPECT_EQ(walk->GetNextArg(), nullptr);
  }
}

TEST(ArgsTest, EmptyVectors) {
  Texts table({"a"});
  Texts onlyProgram({"-a"});  // the program name is never an option
  for (VELTArgs args : {VELTArgs(0, nullptr), VELTArgs(3, nullptr), VELTArgs(-1, nullptr),
                        VELTArgs(onlyProgram.count(), onlyProgram.data())}) {
    int which = 7;
    char* value = nullptr;
    EXPECT_FALSE(args.GetNextOption(table.count(), table.data(), &which));
    EXPECT_EQ(which, -1);
    EXPECT_FALSE(args.GetOptionArgument(&value));
    EXPECT_EQ(args.GetNextArg(), nullptr);
    EXPECT_FALSE(args.Shift());
  }
}

}  // namespace
