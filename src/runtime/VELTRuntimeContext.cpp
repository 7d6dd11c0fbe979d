#include <VELTBase/VELTRuntimeContext.h>

#include <VELTBase/VELTDirReader.h>
#include <VELTBase/VELTEnvironment.h>
#include <VELTBase/VELTStringTokenizer.h>
#include <VELTBase/VELTTemporaryFile.h>

const VELTString VELTRuntimeContext::VAR_NAME_QTB_ODT_IN("VELT_ODT_IN");
const VELTString VELTRuntimeContext::VAR_NAME_QTB_ODT_OUT("QTB_ODT_OUT");
const VELTString VELTRuntimeContext::VAR_NAME_QTB_ODT_TMP("QTB_ODT_TMP");
const VELTString VELTRuntimeContext::VAR_NAME_VELTV1INDUSDATADIR("VELTV1IndusDataDir");
const VELTString VELTRuntimeContext::VAR_NAME_VELTV2INDUSDATADIR("VELTV2IndusDataDir");
const VELTString VELTRuntimeContext::VAR_NAME_VELTV2OUTPUTTOODTOUT("VELTV2OutputToOdtOut");
const VELTString VELTRuntimeContext::PATH_ELEMENT_DOT(".");
const VELTString VELTRuntimeContext::PATH_ELEMENT_DOTDOT("..");
const VELTString VELTRuntimeContext::PATH_ELEMENT_INPUTDATA("InputData");
const VELTString VELTRuntimeContext::PATH_ELEMENT_FUNCTIONTESTS("FunctionTests");
const VELTString VELTRuntimeContext::PATH_ELEMENT_SEPARATOR("\\");
const VELTString VELTRuntimeContext::PATH_ELEMENT_CFG_FILE_EXTENSTION("-6x.cfg");

namespace {

using Pieces = VELTDynamicArray<VELTString>;

constexpr unsigned short kSeparator = u'\\';
constexpr unsigned short kColon = u':';

// The pieces of `path` between separators, empty ones included (a leading empty piece
// keeps an absolute path absolute when the pieces are joined again).
Pieces Split(const VELTString& path) {
  VELTStringTokenizer tokenizer(path, kSeparator);
  Pieces pieces;
  for (int i = 0; i < tokenizer.GetTokenCount(); ++i) {
    VELTString piece;
    if (tokenizer.GetToken(i, piece).IsSuccess()) pieces.add(piece);
  }
  return pieces;
}

// The pieces of a relative name; a doubled or trailing separator adds no piece.
Pieces SplitName(const VELTString& name) {
  const Pieces all = Split(VELTFilePath(name).GetPath());
  Pieces pieces;
  for (int i = 0; i < all.size(); ++i) {
    if (all[i].length() > 0) pieces.add(all[i]);
  }
  return pieces;
}

// directory + "\" + piece without doubling a separator; an empty directory gives the
// piece alone (never a path made absolute by accident).
VELTString Join(const VELTString& directory, const VELTString& piece) {
  const int length = directory.length();
  if (length <= 0) return piece;
  if (directory.charAt(length - 1) == kSeparator) return directory + piece;
  return directory + VELTRuntimeContext::PATH_ELEMENT_SEPARATOR + piece;
}

bool IsPiece(const VELTString& piece, const VELTString& wanted) { return piece.equalsIgnoreCase(wanted); }

// A piece that names no directory of its own below a tree: empty, ".", a drive ("C:")
// or the "?" of the long-path prefix.
bool IsNoDirectory(const VELTString& piece) {
  return piece.length() <= 0 || IsPiece(piece, VELTRuntimeContext::PATH_ELEMENT_DOT) ||
         piece.indexOf(kColon) >= 0 || piece == VELTString("?");
}

// Appends pieces[from ...] below `root`, folding "." and "..". False when a ".." would
// climb above `root`: with `clamp` such a ".." is dropped instead.
bool AppendInside(const VELTString& root, const Pieces& pieces, int from, bool clamp, VELTString& out) {
  Pieces kept;
  for (int i = from < 0 ? 0 : from; i < pieces.size(); ++i) {
    const VELTString& piece = pieces[i];
    if (IsPiece(piece, VELTRuntimeContext::PATH_ELEMENT_DOTDOT)) {
      if (kept.size() > 0) {
        kept.removeAt(kept.size() - 1);
      } else if (!clamp) {
        return false;
      }
    } else if (!IsNoDirectory(piece)) {
      kept.add(piece);
    }
  }
  VELTString path = root;
  for (int i = 0; i < kept.size(); ++i) path = Join(path, kept[i]);
  out = path;
  return true;
}

// The index of the first piece equal to `wanted` ignoring case, or -1.
int FindPiece(const Pieces& pieces, const VELTString& wanted) {
  for (int i = 0; i < pieces.size(); ++i) {
    if (IsPiece(pieces[i], wanted)) return i;
  }
  return -1;
}

// The variable's value as a stored path text; false when it is not set or empty.
bool ReadPathVariable(const VELTString& name, VELTString& path) {
  VELTString value;
  if (VELTEnvironment::GetVariable(name, value).IsFailure() || value.length() <= 0) return false;
  path = VELTFilePath(value).GetPath();
  return true;
}

bool IsVariableSet(const VELTString& name) {
  VELTString ignored;
  return ReadPathVariable(name, ignored);
}

bool Exists(const VELTFilePath& path, bool isDirectory) {
  return isDirectory ? path.DoesDirectoryExist() : path.DoesFileExist();
}

// True when `directory` holds the file "<name>-6x.cfg", its letter case aside.
bool IsSuiteDirectory(const VELTString& directory, const VELTString& name) {
  const VELTString cfg = name + VELTRuntimeContext::PATH_ELEMENT_CFG_FILE_EXTENSTION;
  if (VELTFilePath(directory, cfg).DoesFileExist()) return true;
  VELTDirReader reader;
  if (!reader.readDir(directory)) return false;
  const Pieces found = reader.findFile(cfg);
  for (int i = 0; i < found.size(); ++i) {
    if (found[i].length() == cfg.length() && VELTFilePath(directory, found[i]).DoesFileExist()) return true;
  }
  return false;
}

}  // namespace

VELTRuntimeContext::VELTRuntimeContext() = default;

VELTRuntimeContext::~VELTRuntimeContext() = default;

VELTRuntimeContext* VELTRuntimeContext::GetInstance() {
  static VELTRuntimeContext instance;
  return &instance;
}

VELTFilePath VELTRuntimeContext::ResolveFilePath(const VELTFilePath& base, const VELTString& name,
                                                 bool isDirectory) const {
  const VELTFilePath given(name);
  if (given.IsAbsolute()) return given;

  // Every piece of the name kept below the base's directory. The tail search of
  // ResolveAgainst answers only the last piece when nothing exists, and finds a shorter
  // tail before the full one, so the full path is tried first and is the last resort.
  const VELTFilePath relative(Join(base.GetDirectory(), given.GetPath()));
  if (Exists(relative, isDirectory)) return relative;
  const VELTFilePath candidate = given.ResolveAgainst(base, isDirectory);
  if (Exists(candidate, isDirectory)) return candidate;

  VELTFilePath found;
  if (GetResolvedFilePathForV2Indus(relative, isDirectory, found).IsSuccess() && Exists(found, isDirectory)) {
    return found;
  }
  if (GetResolvedFilePathForV1Indus(base, name, found).IsSuccess() && Exists(found, isDirectory)) {
    return found;
  }
  if (GetResolvedFilePathForAtomicTmp(name, found).IsSuccess() && Exists(found, isDirectory)) {
    return found;
  }
  return relative;
}

VELTFilePath VELTRuntimeContext::GetOutputDirectory() const {
  VELTString directory;
  if (!ReadPathVariable(VAR_NAME_QTB_ODT_TMP, directory)) {
    VELTTemporaryFile scratch;
    VELTFilePath path;
    scratch.GetPath(path);
    directory = path.GetDirectory();
    // A file straight below the root: its directory is the root itself.
    if (directory.length() <= 0 && path.GetPath().charAt(0) == kSeparator) directory = PATH_ELEMENT_SEPARATOR;
    return VELTFilePath(directory);
  }
  VELTString output;
  if (IsVariableSet(VAR_NAME_VELTV2OUTPUTTOODTOUT) && ReadPathVariable(VAR_NAME_QTB_ODT_OUT, output)) {
    directory = output;
  }
  return VELTFilePath(directory);
}

VELTString VELTRuntimeContext::GetBaseDirectory(const VELTString& path, int n) {
  const Pieces pieces = Split(path);
  const int keep = pieces.size() - (n > 0 ? n : 0);
  VELTString joined;
  for (int i = 0; i < keep; ++i) joined = i == 0 ? pieces[i] : joined + PATH_ELEMENT_SEPARATOR + pieces[i];
  // Only the empty piece before the first separator is left: the root of an absolute path.
  if (keep == 1 && joined.length() <= 0) joined = PATH_ELEMENT_SEPARATOR;
  return joined;
}

int VELTRuntimeContext::GetRelativeParentCount(const VELTDynamicArray<VELTString>& pieces) {
  int count = 0;
  while (count < pieces.size() && IsPiece(pieces[count], PATH_ELEMENT_DOTDOT)) ++count;
  return count;
}

VELTResult VELTRuntimeContext::GetResolvedFilePathForV1Indus(const VELTFilePath& base, const VELTString& name,
                                                             VELTFilePath& result) const {
  VELTResult status = VELTResult::Failure;
  VELTString start = base.GetDirectory();
  VELTString data;
  if (!ReadPathVariable(VAR_NAME_VELTV1INDUSDATADIR, data)) {
    result = VELTFilePath(Join(start, VELTFilePath(name).GetPath()));
    status = VELTResult::Success;
    return status;
  }
  start = GetCurrentV1IndusSuiteDirectory(start, data);

  const Pieces pieces = SplitName(name);
  const int count = pieces.size();
  VELTString path;
  if (count == 0) {
    path = start;
  } else if (count == 1) {
    path = Join(start, pieces[0]);
  } else if (count == 2) {
    if (IsPiece(pieces[0], PATH_ELEMENT_DOT)) {
      path = Join(start, pieces[1]);
    } else if (IsPiece(pieces[0], PATH_ELEMENT_DOTDOT)) {
      const VELTString parent = GetBaseDirectory(start, 1);
      if (parent.length() <= 0) return status;
      path = Join(parent, pieces[1]);
    } else {
      return status;
    }
  } else {
    const int up = GetRelativeParentCount(pieces);
    path = GetBaseDirectory(start, up);
    if (path.length() <= 0) return status;
    for (int i = up; i < count; ++i) path = Join(path, pieces[i]);
  }
  result = VELTFilePath(path);
  status = VELTResult::Success;
  return status;
}

VELTString VELTRuntimeContext::GetCurrentV1IndusSuiteDirectory(const VELTString& start,
                                                               const VELTString& dataDirectory) const {
  const Pieces pieces = Split(start);
  const int count = pieces.size();
  int top = -1;
  for (int i = count - 1; i >= 0; --i) {
    const VELTString& piece = pieces[i];
    const bool suite = !IsNoDirectory(piece) && !IsPiece(piece, PATH_ELEMENT_DOTDOT) &&
                       IsSuiteDirectory(GetBaseDirectory(start, count - 1 - i), piece);
    if (suite) {
      top = i;
    } else if (top >= 0) {
      break;
    }
  }
  VELTString moved;
  (void)AppendInside(dataDirectory, pieces, top >= 0 ? top : 0, true, moved);
  return moved;
}

VELTResult VELTRuntimeContext::GetResolvedFilePathForV2Indus(const VELTFilePath& candidate, bool isDirectory,
                                                             VELTFilePath& result) const {
  VELTResult status = VELTResult::Failure;
  VELTString data;
  if (!ReadPathVariable(VAR_NAME_VELTV2INDUSDATADIR, data)) return status;
  const Pieces pieces = Split(candidate.GetPath());

  // The input-data form: what follows "InputData" lies below the test's input directory.
  VELTString input;
  VELTString inputPath;
  bool haveInput = false;
  const int inputAt = FindPiece(pieces, PATH_ELEMENT_INPUTDATA);
  if (inputAt >= 0 && inputAt + 1 < pieces.size() && ReadPathVariable(VAR_NAME_QTB_ODT_IN, input)) {
    haveInput = AppendInside(input, pieces, inputAt + 1, false, inputPath);
  }
  if (haveInput && Exists(VELTFilePath(inputPath), isDirectory)) {
    result = VELTFilePath(inputPath);
    status = VELTResult::Success;
    return status;
  }

  // The workspace form: the tree from "FunctionTests" on lies below the data directory.
  VELTString workspacePath;
  const int testsAt = FindPiece(pieces, PATH_ELEMENT_FUNCTIONTESTS);
  if (testsAt >= 0 && AppendInside(data, pieces, testsAt, false, workspacePath)) {
    result = VELTFilePath(workspacePath);
    status = VELTResult::Success;
  } else if (haveInput) {
    result = VELTFilePath(inputPath);
    status = VELTResult::Success;
  }
  return status;
}

VELTResult VELTRuntimeContext::GetResolvedFilePathForAtomicTmp(const VELTString& name, VELTFilePath& result) const {
  VELTResult status = VELTResult::Failure;
  VELTString input;
  if (!ReadPathVariable(VAR_NAME_QTB_ODT_IN, input)) return status;
  result = VELTFilePath(Join(input, VELTFilePath(name).GetPath()));
  status = VELTResult::Success;
  return status;
}
