/*
 * Checks VELTResult, a 4-byte code whose top byte is the criticity, the next byte the domain and
 * the low 16 bits the number; for example 0x01120007 gives 1, 0x12 and 7. Two tables give the
 * result of &= and |= for every pair of codes drawn from kFamilies, with the row as the left
 * operand and the column as the right. Other tests fold a chain of steps, check the message of
 * each known and unknown code, the fields and predicates, and the default value and static
 * helpers.
 */
#include <VELTBase/VELTResult.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// Short names keep the table columns aligned; the success-family codes are written as plain
// numbers.
constexpr int32_t kF = VELTResult::Failure;
constexpr int32_t kB = VELTResult::InvalidArgument;
constexpr int32_t kN = VELTResult::NotImplemented;
constexpr int32_t kA = VELTResult::Aborted;
constexpr int32_t kU = VELTResult::Undetermined;

// One representative of every family the combining rules tell apart.
const std::vector<int32_t> kFamilies = {0, 1, 2, 3, 5, kF, kB, kN, kA, kU};

// left is the value before the operator; results holds its value after combining with each
// kFamilies entry.
struct Row {
  int32_t left;
  std::vector<int32_t> results;  // one per entry of kFamilies, in order
};

TEST(VELTResultTest, AndCombinesEveryFamilyPair) {
  // A left Failure, InvalidArgument or Aborted wins over anything, and a left NotImplemented
  // yields the right operand. Among successes 1 wins, then 3 over 2 (0 &= 2 gives 2, 2 &= 3 gives
  // 3), while 0 and 5 keep the left value against each other. A left Undetermined beats successes
  // but gives way to a right failure.
  const std::vector<Row> table = {
      //            R:   0   1   2   3   5  F   B   N   A   U
      {0, /*      */ {0, 1, 2, 3, 0, kF, kB, kN, kA, kU}},
      {1, /*      */ {1, 1, 1, 1, 1, kF, kB, kN, kA, kU}},
      {2, /*      */ {2, 1, 2, 3, 2, kF, kB, kN, kA, kU}},
      {3, /*      */ {3, 1, 3, 3, 3, kF, kB, kN, kA, kU}},
      {5, /*      */ {5, 1, 2, 3, 5, kF, kB, kN, kA, kU}},
      {kF, /*     */ {kF, kF, kF, kF, kF, kF, kF, kF, kF, kF}},
      {kB, /*     */ {kB, kB, kB, kB, kB, kB, kB, kB, kB, kB}},
      {kN, /*     */ {0, 1, 2, 3, 5, kF, kB, kN, kA, kU}},
      {kA, /*     */ {kA, kA, kA, kA, kA, kA, kA, kA, kA, kA}},
      {kU, /*     */ {kU, kU, kU, kU, kU, kF, kB, kN, kA, kU}},
  };
  for (const Row& row : table) {
    for (std::size_t i = 0; i < kFamilies.size(); ++i) {
      VELTResult left(row.left);
      // &= returns a reference to its left operand, not a copy.
      VELTResult& ref = (left &= VELTResult(kFamilies[i]));
      EXPECT_EQ(&ref, &left);
      EXPECT_EQ(static_cast<long>(left), row.results[i])
          << std::hex << "0x" << row.left << " &= 0x" << kFamilies[i];
    }
  }
}

TEST(VELTResultTest, OrCombinesEveryFamilyPair) {
  // A success against a failure, in either order, gives 1, except that Undetermined |= 1 stays
  // Undetermined. Two failures keep the left one unless the left is Undetermined, which takes the
  // right. Among successes 1 wins, and otherwise the left value is kept.
  const std::vector<Row> table = {
      //            R:   0   1   2   3   5  F   B   N   A   U
      {0, /*      */ {0, 1, 0, 0, 0, 1, 1, 1, 1, 1}},
      {1, /*      */ {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
      {2, /*      */ {2, 1, 2, 2, 2, 1, 1, 1, 1, 1}},
      {3, /*      */ {3, 1, 3, 3, 3, 1, 1, 1, 1, 1}},
      {5, /*      */ {5, 1, 5, 5, 5, 1, 1, 1, 1, 1}},
      {kF, /*     */ {1, 1, 1, 1, 1, kF, kF, kF, kF, kF}},
      {kB, /*     */ {1, 1, 1, 1, 1, kB, kB, kB, kB, kB}},
      {kN, /*     */ {1, 1, 1, 1, 1, kN, kN, kN, kN, kN}},
      {kA, /*     */ {1, 1, 1, 1, 1, kA, kA, kA, kA, kA}},
      {kU, /*     */ {1, kU, 1, 1, 1, kF, kB, kN, kA, kU}},
  };
  for (const Row& row : table) {
    for (std::size_t i = 0; i < kFamilies.size(); ++i) {
      VELTResult left(row.left);
      // For |=, the test checks only that the returned value equals the left operand's new value.
      VELTResult copy = (left |= VELTResult(kFamilies[i]));
      EXPECT_EQ(static_cast<long>(copy), static_cast<long>(left));
      EXPECT_EQ(static_cast<long>(left), row.results[i])
          << std::hex << "0x" << row.left << " |= 0x" << kFamilies[i];
    }
  }
}

TEST(VELTResultTest, FoldsAChainOfSteps) {
  VELTResult r = VELTResult::Success;
  r &= VELTResult::InvalidArgument;
  // InvalidArgument on the left wins over the later FileNotFound, so the chain keeps its first
  // failure.
  r &= VELTResult::FileNotFound;
  EXPECT_EQ(r, VELTResult::InvalidArgument);

  VELTResult alternatives = VELTResult::Failure;
  alternatives |= VELTResult::FileOpenError;
  EXPECT_EQ(alternatives, VELTResult::Failure);
  // Failure |= Success gives the value 1 of the Or table, which is PartialSuccess.
  alternatives |= VELTResult::Success;
  EXPECT_EQ(alternatives, VELTResult::PartialSuccess);
}

TEST(VELTResultTest, MessagesOfEveryKnownCodeAndOfUnknownOnes) {
  // The lookup uses the whole code, not only the number: 0x02000001 shares number 1 with Failure
  // but has criticity 2, so it gives Unknown Result, as do the gaps 0x01000003, 0x01000006 and
  // 0x01000008.
  const struct {
    int32_t code;
    const char* text;
  } table[] = {
      {0x00000000, "Success"},
      {0x00000001, "Partial Success"},
      {0x00000002, "No Entity to Translate"},
      {0x00000003, "No translatable geometry"},
      {0x01000001, "Failure"},
      {0x01000002, "Error Encountered"},
      {0x01000004, "Not supported"},
      {0x01000005, "Method is not implemented"},
      {0x01000007, "Unexpected Error"},
      {0x01000009, "Invalid Component"},
      {0x0100000A, "Invalid Object"},
      {0x0100000B, "Invalid Argument"},
      {0x0100000D, "File Not Found"},
      {0x0100000E, "File Open Error"},
      {0x0100000F, "File Save Error"},
      {0x01000010, "File is encrypted"},
      {0x01000011, "Model size exceeds valid box"},
      {0x01000012, "Model size is smaller than the valid box"},
      {0x01000013, "File write unit is invalid"},
      {0x01000014, "File version is not supported"},
      {0x01000015, "Invalid file"},
      {0x02000003, "Aborted"},
      {0x03000006, "Undetermined"},
      {0x01000003, "Unknown Result"},
      {0x01000006, "Unknown Result"},
      {0x01000008, "Unknown Result"},
      {0x01000051, "Unknown Result"},
      {0x00000004, "Unknown Result"},
      {0x02000001, "Unknown Result"},
  };
  for (const auto& row : table) {
    EXPECT_STREQ(VELTResult(row.code).GetMessage(), row.text) << std::hex << row.code;
  }
}

TEST(VELTResultTest, FieldsAndPredicates) {
  // The return code is 0 for successes and the number for the failure codes here. It is 1 instead
  // when the number's low byte is 0 (0x01000100 has number 256) or when the domain is not 0
  // (0x01120007 has number 7).
  const struct {
    int32_t code;
    unsigned criticity, domain, number;
    bool success, failure, complete, partial, determinedFailure, undetermined;
    int returnCode;
  } table[] = {
      {0x00000000, 0, 0, 0, true, false, true, false, false, false, 0},
      {0x00000001, 0, 0, 1, true, false, false, true, false, false, 0},
      {0x00000002, 0, 0, 2, true, false, true, false, false, false, 0},
      {0x00000003, 0, 0, 3, true, false, true, false, false, false, 0},
      {0x01000001, 1, 0, 1, false, true, false, false, true, false, 1},
      {0x0100000B, 1, 0, 11, false, true, false, false, true, false, 11},
      {0x02000003, 2, 0, 3, false, true, false, false, true, false, 3},
      {0x03000006, 3, 0, 6, false, true, false, false, false, true, 6},
      {0x01120007, 1, 0x12, 7, false, true, false, false, true, false, 1},
      // A failure must never map to exit status 0, also modulo 256.
      {0x01000000, 1, 0, 0, false, true, false, false, true, false, 1},
      {0x01000100, 1, 0, 256, false, true, false, false, true, false, 1},
      {0x01000101, 1, 0, 257, false, true, false, false, true, false, 257},
      {0x0F00FFFF, 15, 0, 0xFFFF, false, true, false, false, true, false, 0xFFFF},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(testing::Message() << std::hex << "0x" << row.code);
    const VELTResult r(row.code);
    EXPECT_EQ(r.GetCriticity(), row.criticity);
    EXPECT_EQ(r.GetDomain(), row.domain);
    EXPECT_EQ(r.GetNumber(), row.number);
    EXPECT_EQ(r.IsSuccess(), row.success);
    EXPECT_EQ(r.IsFailure(), row.failure);
    EXPECT_EQ(r.IsCompleteSuccess(), row.complete);
    EXPECT_EQ(r.IsPartialSuccess(), row.partial);
    EXPECT_EQ(r.IsDeterminedFailure(), row.determinedFailure);
    EXPECT_EQ(r.IsUndetermined(), row.undetermined);
    EXPECT_EQ(r.GetReturnCode(), row.returnCode);
    if (row.failure) {
      EXPECT_NE(r.GetReturnCode() % 256, 0);
    }
  }
}

TEST(VELTResultTest, DefaultIsUndeterminedAndStaticHelpers) {
  const VELTResult r;
  EXPECT_TRUE(r.IsFailure());
  EXPECT_FALSE(r.IsDeterminedFailure());
  EXPECT_EQ(r.GetReturnCode(), 6);
  EXPECT_STREQ(r.GetMessage(), "Undetermined");
  EXPECT_EQ(sizeof(VELTResult), 4u);

  // Unlike the member, which gives 0 for a success, this overload gives 1 for true.
  EXPECT_EQ(VELTResult::GetReturnCode(true), 1);
  EXPECT_EQ(VELTResult::GetReturnCode(false), 0);
  EXPECT_STREQ(VELTResult::GetOKKOString(true), "OK");
  EXPECT_STREQ(VELTResult::GetOKKOString(false), "KO");

  VELTResult assigned;
  // Assigning a long replaces the whole code; == and != compare against a plain integer.
  assigned = 0x0100000BL;
  EXPECT_TRUE(assigned == 0x0100000B);
  EXPECT_TRUE(assigned != 0x0100000D);
  EXPECT_EQ(static_cast<long>(assigned), 0x0100000B);
}

}  // namespace
