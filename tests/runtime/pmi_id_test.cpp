// PMI identifiers: classification of type and subtype names into categories, running
// numbers per category from 1 after a reset, and the name -> identifier map, whose names
// are compared without letter case.

#include <VELTBase/VELTPMIUtils.h>

#include <gtest/gtest.h>

#include <string>

namespace {

// The identifiers' counters and map are process-wide: every test starts from a reset
// state and leaves one behind.
class ScopedPMIState {
public:
  ScopedPMIState() { VELTPMIUtils::FinalizeData(); }
  ~ScopedPMIState() { VELTPMIUtils::FinalizeData(); }
  ScopedPMIState(const ScopedPMIState&) = delete;
  ScopedPMIState& operator=(const ScopedPMIState&) = delete;
};

std::string Narrow(const VELTString& s) {
  std::string out;
  for (int i = 0; i < s.length(); ++i) out += static_cast<char>(s.charAt(i));
  return out;
}

std::string Create(const char* type, const char* subtype) {
  VELTString id;
  EXPECT_TRUE(VELTPMIUtils::CreateMechanicalPMIId(VELTString(type), VELTString(subtype), id).IsSuccess());
  return Narrow(id);
}

TEST(PMIIdentifiers, EachCategoryIsRecognisedFromItsTypeAndSubtype) {
  struct Case_t {
    const char* type;
    const char* subtype;
    const char* id;
  };
  const Case_t cases[] = {
      {"VYRD_FTA_Datum", "VYRD_FTA_SUBTYPE_DatumSimple", "DATUM_1"},
      {"VYRD_FTA_NonSemantic", "VYRD_FTA_SUBTYPE_DatumSimple", "DATUM_2"},
      {"VELT_DatumFeature", "anything", "DATUM_3"},
      {"VYRD_FTA_Datum", "VYRD_FTA_SUBTYPE_DatumTarget", "DATUMTARGET_1"},
      {"VYRD_FTA_NonSemantic", "VYRD_FTA_SUBTYPE_DatumTarget", "DATUMTARGET_2"},
      {"VELT_DatumTarget", "", "DATUMTARGET_3"},
      {"VYRD_FTA_SizeAndDimension", "whatever", "DIMENSION_1"},
      {"VYRD_FTA_NonSemantic", "VYRD_FTA_SUBTYPE_CoordinateDimension", "DIMENSION_2"},
      {"VELT_Dimension", "", "DIMENSION_3"},
      {"VELT_VisuDimension", "", "VISUDIMENSION_1"},
      {"VYRD_FTA_Form", "x", "GDT_1"},
      {"VYRD_FTA_Orientation", "", "GDT_2"},
      {"VYRD_FTA_Position", "", "GDT_3"},
      {"VYRD_FTA_RunOut", "", "GDT_4"},
      {"VYRD_FTA_NonSemantic", "VYRD_FTA_SUBTYPE_GeometricalTolerance", "GDT_5"},
      {"VELT_GDT", "", "GDT_6"},
      {"VYRD_FTA_NonSemantic", "VYRD_FTA_SUBTYPE_Roughness", "ROUGHNESS_1"},
      {"VELT_Rough", "", "ROUGHNESS_2"},
      {"VYRD_FTA_NonSemantic", "VYRD_FTA_SUBTYPE_Text", "LABEL_1"},
      {"VELT_Text", "", "LABEL_2"},
      {"VYRD_FTA_NonSemantic", "VYRD_FTA_SUBTYPE_FlagNote", "FLAGNOTE_1"},
      {"VELT_FlagNote", "", "FLAGNOTE_2"},
      {"VYRD_FTA_NonSemantic", "VYRD_FTA_SUBTYPE_Noa", "NOA_1"},
      {"VELT_NOA", "", "NOA_2"},
      {"VYRD_FTA_NonSemantic", "VYRD_FTA_SUBTYPE_Weld", "WELD_1"},
      {"VELT_Welding", "", "WELD_2"},
      {"VYRD_FTA_View", "VYRD_FTA_SUBTYPE_View", "VIEW_1"},
      {"VELTPMITypeAnnotationView", "", "VIEW_2"},
      {"VYRD_FTA_NonSemantic", "VYRD_FTA_SUBTYPE_Group", "CAPTURE_1"},
      {"VELTPMITypeCapture", "", "CAPTURE_2"},
      // Near misses are of unknown kind: a subtype of another type, letter case, a
      // subtype alone, a prefix.
      {"VYRD_FTA_Datum", "VYRD_FTA_SUBTYPE_Text", "UNKNOWNPMI_1"},
      {"vyrd_fta_sizeanddimension", "", "UNKNOWNPMI_2"},
      {"VYRD_FTA_NONSEMANTIC", "VYRD_FTA_SUBTYPE_Text", "UNKNOWNPMI_3"},
      {"VYRD_FTA_NonSemantic", "VYRD_FTA_SUBTYPE_text", "UNKNOWNPMI_4"},
      {"VYRD_FTA_View", "", "UNKNOWNPMI_5"},
      {"", "VYRD_FTA_SUBTYPE_DatumSimple", "UNKNOWNPMI_6"},
      {"VELT_GDT2", "", "UNKNOWNPMI_7"},
      {"VYRD_FTA_NonSemantic", "", "UNKNOWNPMI_8"},
  };
  ScopedPMIState state;
  for (const Case_t& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " / " + c.subtype);
    EXPECT_EQ(Create(c.type, c.subtype), c.id);
  }
}

TEST(PMIIdentifiers, NumberingRunsPerCategoryAndRestartsAfterAReset) {
  ScopedPMIState state;
  EXPECT_EQ(Create("VELT_DatumFeature", ""), "DATUM_1");
  EXPECT_EQ(Create("VELT_DatumFeature", ""), "DATUM_2");
  EXPECT_EQ(Create("VELT_Dimension", ""), "DIMENSION_1");
  for (int i = 3; i <= 12; ++i) EXPECT_EQ(Create("VELT_DatumFeature", ""), "DATUM_" + std::to_string(i));
  VELTPMIUtils::FinalizeData();
  EXPECT_EQ(Create("VELT_Dimension", ""), "DIMENSION_1");
  EXPECT_EQ(Create("VELT_DatumFeature", ""), "DATUM_1");
  VELTPMIUtils reset;  // the constructor resets as well
  (void)reset;
  EXPECT_EQ(Create("VELT_DatumFeature", ""), "DATUM_1");
}

TEST(PMIIdentifiers, TheMapKeepsTheFirstIdentifierOfAName) {
  ScopedPMIState state;
  VELTString id("untouched");
  EXPECT_EQ(static_cast<long>(VELTPMIUtils::GetMechanicalPMIId(VELTString("Note.1"), id)), 0x01000001L);
  EXPECT_EQ(Narrow(id), "untouched");

  EXPECT_TRUE(VELTPMIUtils::UpdateMechanicalPMIIdMap(VELTString("Note.1"), VELTString("UNKNOWNPMI_1")).IsSuccess());
  EXPECT_TRUE(VELTPMIUtils::UpdateMechanicalPMIIdMap(VELTString("Note.1"), VELTString("UNKNOWNPMI_2")).IsSuccess());
  ASSERT_TRUE(VELTPMIUtils::GetMechanicalPMIId(VELTString("Note.1"), id).IsSuccess());
  EXPECT_EQ(Narrow(id), "UNKNOWNPMI_1");

  VELTPMIUtils::FinalizeData();
  EXPECT_TRUE(VELTPMIUtils::GetMechanicalPMIId(VELTString("Note.1"), id).IsFailure());
}

TEST(PMIIdentifiers, NamesDifferingOnlyInCaseAreOneNameWhateverTheMapSize) {
  // The names are compared without letter case, so their hash must fold case too: a
  // lookup in another case must start where the stored name's probe started, however
  // many names the map holds and however it grew.
  ScopedPMIState state;
  constexpr int kNames = 300;
  for (int i = 0; i < kNames; ++i) {
    const std::string name = "Annotation_Name_" + std::to_string(i);
    ASSERT_TRUE(VELTPMIUtils::UpdateMechanicalPMIIdMap(VELTString(name.c_str()),
                                                       VELTString(("ID_" + std::to_string(i)).c_str()))
                    .IsSuccess());
  }
  for (int i = 0; i < kNames; ++i) {
    SCOPED_TRACE(i);
    std::string upper = "ANNOTATION_NAME_" + std::to_string(i);
    std::string lower = "annotation_name_" + std::to_string(i);
    VELTString id;
    ASSERT_TRUE(VELTPMIUtils::GetMechanicalPMIId(VELTString(upper.c_str()), id).IsSuccess());
    EXPECT_EQ(Narrow(id), "ID_" + std::to_string(i));
    ASSERT_TRUE(VELTPMIUtils::GetMechanicalPMIId(VELTString(lower.c_str()), id).IsSuccess());
    // A name in another case is the same name: the first identifier stays.
    EXPECT_TRUE(VELTPMIUtils::UpdateMechanicalPMIIdMap(VELTString(lower.c_str()), VELTString("OTHER")).IsSuccess());
    ASSERT_TRUE(VELTPMIUtils::GetMechanicalPMIId(VELTString(upper.c_str()), id).IsSuccess());
    EXPECT_EQ(Narrow(id), "ID_" + std::to_string(i));
  }
}

}  // namespace
