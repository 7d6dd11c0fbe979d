#ifndef VELTBASE_VELTRUNTIMECONTEXT_H
#define VELTBASE_VELTRUNTIMECONTEXT_H

// Where a file named relative to a base file really is, and where output files go. A
// relative name is resolved against its base; when the automated test environment's
// variables are set, data files are also looked up in the test data trees they name.
//
// One process-wide object, built on the first GetInstance() and kept until unload. It has
// no state of its own and reads the environment on every call: calls may run on several
// threads as long as nobody changes the environment meanwhile. Paths are built in the
// path model's stored form ("\" separators); values read from the environment are only
// ever used as path text, never run or opened for anything but an existence test.

#include <VELTBase/VELTBaseExport.h>
#include <VELTBase/VELTDynamicArray.h>
#include <VELTBase/VELTFilePath.h>
#include <VELTBase/VELTResult.h>
#include <VELTBase/VELTString.h>

class VELTBASE_EXPORT VELTRuntimeContext {
public:
  // Names of the variables read. A variable set to an empty text counts as not set.
  static const VELTString VAR_NAME_QTB_ODT_IN;          // "VELT_ODT_IN": the test's input data
  static const VELTString VAR_NAME_QTB_ODT_OUT;         // "QTB_ODT_OUT": the test's output
  static const VELTString VAR_NAME_QTB_ODT_TMP;         // "QTB_ODT_TMP": the test's scratch
  static const VELTString VAR_NAME_VELTV1INDUSDATADIR;  // "VELTV1IndusDataDir"
  static const VELTString VAR_NAME_VELTV2INDUSDATADIR;  // "VELTV2IndusDataDir"
  static const VELTString VAR_NAME_VELTV2OUTPUTTOODTOUT;  // "VELTV2OutputToOdtOut": the switch
  // Path pieces, compared ignoring case.
  static const VELTString PATH_ELEMENT_DOT;                  // "."
  static const VELTString PATH_ELEMENT_DOTDOT;               // ".."
  static const VELTString PATH_ELEMENT_INPUTDATA;            // "InputData"
  static const VELTString PATH_ELEMENT_FUNCTIONTESTS;        // "FunctionTests"
  static const VELTString PATH_ELEMENT_SEPARATOR;            // "\"
  static const VELTString PATH_ELEMENT_CFG_FILE_EXTENSTION;  // "-6x.cfg"

  // The process-wide context, built on the first call (thread-safe).
  static VELTRuntimeContext* GetInstance();
  virtual ~VELTRuntimeContext();

  // Where `name` (relative to the directory of `base`) really is. "Exists" means
  // DoesDirectoryExist() when `isDirectory`, else DoesFileExist(). In this order:
  // an absolute `name` as it is (no existence test); the base-relative path when it
  // exists; VELTFilePath::ResolveAgainst when that exists; the second-generation test
  // data lookup; the first-generation one; "VELT_ODT_IN" + "\" + `name`; the first of
  // them that builds a path which exists wins. Otherwise the base-relative path with
  // every piece of `name` kept, whether or not it exists.
  VELTFilePath ResolveFilePath(const VELTFilePath& base, const VELTString& name, bool isDirectory) const;
  // "QTB_ODT_TMP"; "QTB_ODT_OUT" instead when the output switch and "QTB_ODT_OUT" are
  // both set. With "QTB_ODT_TMP" not set, the directory a new VELTTemporaryFile is made
  // in (a scratch file is created and removed to learn it); the empty path when no
  // temporary file can be made.
  VELTFilePath GetOutputDirectory() const;

  // --- The steps of ResolveFilePath, each usable alone ---
  // Each lookup writes `result` only when it answers Success; Failure (nothing reported)
  // when it cannot build a path. None tests whether its result exists unless stated.

  // `path` split at "\" with its last n pieces dropped, joined with "\" again; n <= 0
  // keeps all pieces, n at or above the piece count gives the empty text. The root of
  // an absolute path stays: "\a" without one piece is "\".
  static VELTString GetBaseDirectory(const VELTString& path, int n);
  // The number of leading ".." pieces.
  static int GetRelativeParentCount(const VELTDynamicArray<VELTString>& pieces);

  // First-generation lookup from the directory of `base`. "VELTV1IndusDataDir" not set:
  // that directory + "\" + `name`. Set: the directory is first moved under the data
  // directory (GetCurrentV1IndusSuiteDirectory), then `name`'s pieces are applied: none
  // gives the directory; "x", ".\x" and "..\x" their file in it or its parent; two
  // pieces of any other kind give Failure; more climb one directory per leading "..".
  // Climbing above the first piece of the directory gives Failure.
  [[nodiscard]] VELTResult GetResolvedFilePathForV1Indus(const VELTFilePath& base, const VELTString& name,
                                                         VELTFilePath& result) const;
  // `start` moved under `dataDirectory`: a suite directory holds "<its name>-6x.cfg"
  // (matched ignoring case); from the deepest piece of `start` upwards, the run of suite
  // directories nearest the bottom is found, and `dataDirectory` + "\" + the pieces from
  // its topmost one down to the end of `start` is answered (all pieces when there is no
  // suite directory). Empty pieces, drive specifiers and "." are left out and ".." takes
  // back the piece before it, never climbing above `dataDirectory`. Tests the file system.
  VELTString GetCurrentV1IndusSuiteDirectory(const VELTString& start, const VELTString& dataDirectory) const;
  // Second-generation lookup; Failure unless "VELTV2IndusDataDir" is set. The input-data
  // form: the pieces of `candidate` after its first "InputData" piece, under "VELT_ODT_IN";
  // taken when it exists (existence as for ResolveFilePath). Else the workspace form: the
  // pieces from `candidate`'s first "FunctionTests" piece on, under the data directory.
  // Else the input-data form even when missing. "." and ".." pieces are folded in and a
  // form that would climb out of its tree is not built.
  [[nodiscard]] VELTResult GetResolvedFilePathForV2Indus(const VELTFilePath& candidate, bool isDirectory,
                                                         VELTFilePath& result) const;
  // "VELT_ODT_IN" + "\" + `name`; Failure when "VELT_ODT_IN" is not set.
  [[nodiscard]] VELTResult GetResolvedFilePathForAtomicTmp(const VELTString& name, VELTFilePath& result) const;

private:
  VELTRuntimeContext();
  VELTRuntimeContext(const VELTRuntimeContext&) = delete;
  VELTRuntimeContext& operator=(const VELTRuntimeContext&) = delete;
};

#endif
