/*
 * Sorts an annotation into one of twelve categories by its type and subtype texts, using rule
 * tables, and gives it an identifier made of the category word, an underscore and that category's
 * running count. Any pair that matches no table counts as UNKNOWNPMI. A name-to-identifier map,
 * keyed without regard to letter case, lets later lookups find an identifier again. All counters
 * and the map are static and shared by every instance. FinalizeData, which the constructor also
 * calls, sets them back to empty.
 */
#include <VELTBase/VELTPMIUtils.h>
#include <VELTBase/VELTStringUtil.h>

#include "strings/VELTCaseFold.h"

namespace {

// One way of recognising a category: the type, and the subtype it needs (null: any).
struct Rule_t {
  const char* type;
  // When null, the type alone decides; otherwise the subtype must equal this text exactly, letter
  // case included.
  const char* subtype;
};

// Each table holds alternative rules, and one match is enough. VYRD_FTA_NonSemantic appears in
// many tables and is sorted only by its subtype.
const Rule_t kDatum[] = {{"VYRD_FTA_Datum", "VYRD_FTA_SUBTYPE_DatumSimple"},
                         {"VYRD_FTA_NonSemantic", "VYRD_FTA_SUBTYPE_DatumSimple"},
                         {"VELT_DatumFeature", nullptr}};
const Rule_t kDatumTarget[] = {{"VYRD_FTA_Datum", "VYRD_FTA_SUBTYPE_DatumTarget"},
                               {"VYRD_FTA_NonSemantic", "VYRD_FTA_SUBTYPE_DatumTarget"},
                               {"VELT_DatumTarget", nullptr}};
// VYRD_FTA_SizeAndDimension has a null subtype, so it counts as a dimension whatever its subtype
// is.
const Rule_t kDimension[] = {{"VYRD_FTA_SizeAndDimension", nullptr},
                             {"VYRD_FTA_NonSemantic", "VYRD_FTA_SUBTYPE_CoordinateDimension"},
                             {"VELT_Dimension", nullptr}};
const Rule_t kVisuDimension[] = {{"VELT_VisuDimension", nullptr}};
// Four types qualify with any subtype. VYRD_FTA_NonSemantic qualifies only with the
// geometrical-tolerance subtype.
const Rule_t kGDT[] = {{"VYRD_FTA_Form", nullptr},
                       {"VYRD_FTA_Orientation", nullptr},
                       {"VYRD_FTA_Position", nullptr},
                       {"VYRD_FTA_RunOut", nullptr},
                       {"VYRD_FTA_NonSemantic", "VYRD_FTA_SUBTYPE_GeometricalTolerance"},
                       {"VELT_GDT", nullptr}};
const Rule_t kRoughness[] = {{"VYRD_FTA_NonSemantic", "VYRD_FTA_SUBTYPE_Roughness"}, {"VELT_Rough", nullptr}};
const Rule_t kNote[] = {{"VYRD_FTA_NonSemantic", "VYRD_FTA_SUBTYPE_Text"}, {"VELT_Text", nullptr}};
const Rule_t kFlagNote[] = {{"VYRD_FTA_NonSemantic", "VYRD_FTA_SUBTYPE_FlagNote"}, {"VELT_FlagNote", nullptr}};
const Rule_t kNOA[] = {{"VYRD_FTA_NonSemantic", "VYRD_FTA_SUBTYPE_Noa"}, {"VELT_NOA", nullptr}};
const Rule_t kWeld[] = {{"VYRD_FTA_NonSemantic", "VYRD_FTA_SUBTYPE_Weld"}, {"VELT_Welding", nullptr}};
const Rule_t kView[] = {{"VYRD_FTA_View", "VYRD_FTA_SUBTYPE_View"}, {"VELTPMITypeAnnotationView", nullptr}};
const Rule_t kCapture[] = {{"VYRD_FTA_NonSemantic", "VYRD_FTA_SUBTYPE_Group"}, {"VELTPMITypeCapture", nullptr}};

// Exact comparison (letter case included).
template <std::size_t N>
bool Matches(const Rule_t (&rules)[N], const VELTString& type, const VELTString& subtype) {
  // Rules with a different type are skipped. For kDatum with type VYRD_FTA_NonSemantic and subtype
  // VYRD_FTA_SUBTYPE_DatumTarget, the first rule's type differs, the second rule's subtype differs
  // and the third rule's type differs, so the result is false.
  for (const Rule_t& rule : rules) {
    if (type.compareTo(VELTString(rule.type)) != 0) continue;
    if (rule.subtype == nullptr || subtype.compareTo(VELTString(rule.subtype)) == 0) return true;
  }
  return false;
}

// Names equal ignoring letter case must hash alike, or a lookup in another case would
// start its probe in the wrong place and miss.
unsigned int NameHash(const VELTString& name) { return velt::strings::CaseFoldedHash(name); }
// Must agree with NameHash: two names equal here hash alike, so a lookup finds an entry stored in
// any letter case.
bool NameEqual(const VELTString& a, const VELTString& b) { return a.compareToIgnoreCase(b) == 0; }

}  // namespace

int VELTPMIUtils::_nDatumCount = 0;
int VELTPMIUtils::_nDatumTgtCount = 0;
int VELTPMIUtils::_nDimCount = 0;
int VELTPMIUtils::_nVisuDimCount = 0;
int VELTPMIUtils::_nGDTCount = 0;
int VELTPMIUtils::_nRoughnessCount = 0;
int VELTPMIUtils::_nLabelCount = 0;
int VELTPMIUtils::_nFlagNoteCount = 0;
int VELTPMIUtils::_nNoaCount = 0;
int VELTPMIUtils::_nWeldCount = 0;
int VELTPMIUtils::_nViewCount = 0;
int VELTPMIUtils::_nCaptureCount = 0;
int VELTPMIUtils::_nUnknownPMICount = 0;
// "Note1" and "NOTE1" land on the same entry in this map.
VELTHashMap<VELTString, VELTString> VELTPMIUtils::_annotIUnknownPMIIdMap(12, NameHash, NameEqual);

// Creating any instance restarts the numbering for every user, because the state is static.
VELTPMIUtils::VELTPMIUtils() { FinalizeData(); }

bool VELTPMIUtils::IsDatum(VELTString type, VELTString subtype) { return Matches(kDatum, type, subtype); }
bool VELTPMIUtils::IsDatumTarget(VELTString type, VELTString subtype) { return Matches(kDatumTarget, type, subtype); }
bool VELTPMIUtils::IsDimension(VELTString type, VELTString subtype) { return Matches(kDimension, type, subtype); }
bool VELTPMIUtils::IsVisuDimension(VELTString type, VELTString subtype) {
  return Matches(kVisuDimension, type, subtype);
}
bool VELTPMIUtils::IsGDT(VELTString type, VELTString subtype) { return Matches(kGDT, type, subtype); }
bool VELTPMIUtils::IsRoughness(VELTString type, VELTString subtype) { return Matches(kRoughness, type, subtype); }
bool VELTPMIUtils::IsNote(VELTString type, VELTString subtype) { return Matches(kNote, type, subtype); }
bool VELTPMIUtils::IsFlagNote(VELTString type, VELTString subtype) { return Matches(kFlagNote, type, subtype); }
bool VELTPMIUtils::IsNOA(VELTString type, VELTString subtype) { return Matches(kNOA, type, subtype); }
bool VELTPMIUtils::IsWeld(VELTString type, VELTString subtype) { return Matches(kWeld, type, subtype); }
bool VELTPMIUtils::IsView(VELTString type, VELTString subtype) { return Matches(kView, type, subtype); }
bool VELTPMIUtils::IsCapture(VELTString type, VELTString subtype) { return Matches(kCapture, type, subtype); }

VELTResult VELTPMIUtils::CreateMechanicalPMIId(VELTString type, VELTString subtype, VELTString& id) {
  // The categories in the order they are tried; the first that matches counts.
  struct Category_t {
    bool (*matches)(VELTString, VELTString);
    int* counter;
    const char* word;
  };
  static const Category_t kCategories[] = {
      {IsDatum, &_nDatumCount, "DATUM"},
      {IsDatumTarget, &_nDatumTgtCount, "DATUMTARGET"},
      {IsDimension, &_nDimCount, "DIMENSION"},
      {IsVisuDimension, &_nVisuDimCount, "VISUDIMENSION"},
      {IsGDT, &_nGDTCount, "GDT"},
      {IsRoughness, &_nRoughnessCount, "ROUGHNESS"},
      {IsNote, &_nLabelCount, "LABEL"},
      {IsFlagNote, &_nFlagNoteCount, "FLAGNOTE"},
      {IsNOA, &_nNoaCount, "NOA"},
      {IsWeld, &_nWeldCount, "WELD"},
      {IsView, &_nViewCount, "VIEW"},
      {IsCapture, &_nCaptureCount, "CAPTURE"},
  };
  // These defaults apply when no category matches, so each call produces an identifier and returns
  // Success.
  int* counter = &_nUnknownPMICount;
  const char* word = "UNKNOWNPMI";
  for (const Category_t& category : kCategories) {
    if (category.matches(type, subtype)) {
      counter = category.counter;
      word = category.word;
      break;
    }
  }
  // The count is raised before it is used, so numbering in each category starts at 1. The first
  // datum gets DATUM_ followed by 1, and the next datum gets 2.
  ++*counter;
  id = VELTString(word) + VELTString("_") + VELTStringFromInteger(*counter);
  return VELTResult::Success;
}

VELTResult VELTPMIUtils::GetMechanicalPMIId(VELTString name, VELTString& id) {
  // Failure means no entry exists for the name in any letter case.
  return _annotIUnknownPMIIdMap.Get(name, id) ? VELTResult::Success : VELTResult::Failure;
}

VELTResult VELTPMIUtils::UpdateMechanicalPMIIdMap(VELTString name, VELTString id) {
  (void)_annotIUnknownPMIIdMap.Insert(name, id);  // a name already present keeps its identifier
  // Success is returned even when the name was already present and the new id was not stored.
  return VELTResult::Success;
}

// Sets every count to zero and empties the map. Afterwards each category numbers from 1 again, and
// names recorded earlier are no longer found.
void VELTPMIUtils::FinalizeData() {
  _nDatumCount = 0;
  _nDatumTgtCount = 0;
  _nDimCount = 0;
  _nVisuDimCount = 0;
  _nGDTCount = 0;
  _nRoughnessCount = 0;
  _nLabelCount = 0;
  _nFlagNoteCount = 0;
  _nNoaCount = 0;
  _nWeldCount = 0;
  _nViewCount = 0;
  _nCaptureCount = 0;
  _nUnknownPMICount = 0;
  _annotIUnknownPMIIdMap.Clear();
}
