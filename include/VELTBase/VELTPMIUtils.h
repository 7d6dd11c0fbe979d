#ifndef VELTBASE_VELTPMIUTILS_H
#define VELTBASE_VELTPMIUTILS_H

// Readable identifiers for the PMI annotations a translator meets: the category word of
// the annotation's type and subtype, "_" and a running number per category ("DATUM_3"),
// and a process-wide map from annotation names to identifiers.
// Not synchronised: the counters and the map are process-wide; callers serialise.

#include <VELTBase/VELTBaseExport.h>
#include <VELTBase/VELTHashMap.h>
#include <VELTBase/VELTResult.h>
#include <VELTBase/VELTString.h>

class VELTBASE_EXPORT VELTPMIUtils {
public:
  // Resets every counter and empties the map, as FinalizeData().
  VELTPMIUtils();

  // Classifies the annotation, counts it in its category and gives "<WORD>_<count>"
  // (UNKNOWNPMI for an annotation of no known category). Success.
  static VELTResult CreateMechanicalPMIId(VELTString type, VELTString subtype, VELTString& id);
  // The identifier stored for `name` (letter case ignored); Failure (id untouched) when
  // there is none.
  static VELTResult GetMechanicalPMIId(VELTString name, VELTString& id);
  // Stores name -> id unless `name` is stored already (the first identifier stays).
  // Success.
  static VELTResult UpdateMechanicalPMIIdMap(VELTString name, VELTString id);
  // Counters back to 0 (the next identifier of each category is number 1), map emptied.
  static void FinalizeData();

private:
  static bool IsDatum(VELTString type, VELTString subtype);
  static bool IsDatumTarget(VELTString type, VELTString subtype);
  static bool IsDimension(VELTString type, VELTString subtype);
  static bool IsVisuDimension(VELTString type, VELTString subtype);
  static bool IsGDT(VELTString type, VELTString subtype);
  static bool IsRoughness(VELTString type, VELTString subtype);
  static bool IsNote(VELTString type, VELTString subtype);
  static bool IsFlagNote(VELTString type, VELTString subtype);
  static bool IsNOA(VELTString type, VELTString subtype);
  static bool IsWeld(VELTString type, VELTString subtype);
  static bool IsView(VELTString type, VELTString subtype);
  static bool IsCapture(VELTString type, VELTString subtype);

  // Identifiers made so far, per category.
  static int _nDatumCount;
  static int _nDatumTgtCount;
  static int _nDimCount;
  static int _nVisuDimCount;
  static int _nGDTCount;
  static int _nRoughnessCount;
  static int _nLabelCount;
  static int _nFlagNoteCount;
  static int _nNoaCount;
  static int _nWeldCount;
  static int _nViewCount;
  static int _nCaptureCount;
  static int _nUnknownPMICount;
  // Annotation name -> identifier; names compared (and hashed) without letter case.
  static VELTHashMap<VELTString, VELTString> _annotIUnknownPMIIdMap;
};

#endif
