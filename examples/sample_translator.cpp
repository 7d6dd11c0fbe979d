// A small translator: reads a model file of points ("NAME", "UNITS", "POINT id x y z",
// "END"), reports what it finds through the reporters, and folds the result of every
// step into the result of the whole conversion, which becomes the exit status.
//
// The reports reach two loggers: the console logger (errors and warnings on standard
// error, messages on standard output; threshold "VELTConsoleTracesLevel", default Info)
// and a log file "dravlin_read.log" in the working directory (threshold "VELTLogLevel",
// default Info).
//
// It also reads an options file with scoped and wildcard options and shows what a
// translator asking for them in a few scopes would get.
//
//   velt_sample_translator [model file [options file]]

#include <VELTBase/VELTBase.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

std::string ToUtf8(const VELTString& text) {
  std::vector<char> buffer(static_cast<std::size_t>(text.getConvertToUTF8Size()) + 1);
  if (text.convertToUTF8(buffer.data(), static_cast<int>(buffer.size())).IsFailure()) return "?";
  return buffer.data();
}

// The model: shared by the reading and the summary steps through a handle.
class Model : public VELTObject {
public:
  Model() : VELTObject("Model") {}
  VELTString name;
  std::string units;
  VELTDynamicArray<double> coordinates;  // x, y, z of each point
  VELTHashMap<int, int> pointById{16};   // point id -> index of its first coordinate
};
using ModelHandle = VELTTypedHandle<Model>;

// A token's bytes as text (the empty text for no token).
std::string Text(const Gk_String& token) {
  const char* bytes = token;
  return bytes != nullptr ? std::string(bytes, static_cast<std::size_t>(token.dataLen())) : std::string();
}

// Reads one coordinate token; a token that is not entirely a number is refused.
VELTResult ReadCoordinate(const Gk_String& token, double& value) {
  const std::string text = Text(token);
  char* end = nullptr;
  const double parsed = VELTFloatUtil::veltstrtod(text.c_str(), &end);
  if (text.empty() || end != text.c_str() + text.size()) return VELTResult::InvalidArgument;
  value = parsed;
  return VELTResult::Success;
}

VELTResult ReadPoint(Gk_Source& source, Model& model, int entry) {
  int id = -1;
  source >> id;
  double xyz[3] = {0, 0, 0};
  VELTResult result = VELTResult::Success;
  for (double& c : xyz) {
    const Gk_String token = source.next();
    if (ReadCoordinate(token, c).IsFailure()) {
      VELTError::Printf("entry %d: \"%s\" is not a coordinate; point %d skipped", entry,
                        Text(token).c_str(), id);
      result = VELTResult::InvalidArgument;
    }
  }
  if (result.IsFailure()) return result;
  if (!model.pointById.Insert(id, model.coordinates.size())) {
    VELTWarning::Printf("entry %d: point %d is defined twice; the first definition is kept",
                        entry, id);
    return VELTResult::ErrorEncountered;
  }
  for (double c : xyz) model.coordinates.add(c);
  VELTVerbose::Printf("point %d: (%.17g, %.17g, %.17g)", id, xyz[0], xyz[1], xyz[2]);
  return VELTResult::Success;
}

// Reads the whole file; a bad entry costs that entry, not the conversion.
VELTResult ReadModel(const VELTFilePath& path, Model& model) {
  if (!path.DoesFileExist()) {
    VELTError::Printf("cannot open %s", ToUtf8(path.GetPath()).c_str());
    return VELTResult::FileNotFound;
  }
  VELTFileInputStream input(path);
  Gk_Source source(&input);
  source.setWhiteSpace(Gk_Source::WhiteSpace(" \t\r\n"));

  VELTResult result = VELTResult::Success;
  VELTResult entries = VELTResult::Success;  // one success among the entries is enough
  int entry = 0;  // number of the entry: one keyword and its fields
  bool anyPoint = false;
  for (std::string word = Text(source.next()); !word.empty(); word = Text(source.next())) {
    ++entry;
    if (word == "NAME") {
      VELTStringISO1030321Reader reader;
      result &= reader.ConvertFromASCII(Text(source.next()).c_str(), model.name);
    } else if (word == "UNITS") {
      model.units = Text(source.next());
    } else if (word == "POINT") {
      VELTVerbose::Tab();
      VELTResult point = ReadPoint(source, model, entry);
      VELTVerbose::Untab();
      if (!anyPoint) {
        entries = point;
        anyPoint = true;
      } else {
        entries |= point;
      }
    } else if (word == "END") {
      break;
    } else {
      VELTError::Printf("entry %d: unknown keyword \"%s\"", entry, word.c_str());
      result &= VELTResult::InvalidFile;
    }
  }
  if (!anyPoint) return VELTResult::NoEntityToTranslate;
  result &= entries;
  return result;
}

void PrintSummary(const Model& model) {
  const int points = model.coordinates.size() / 3;
  VELTInfo::Printf("Model \"%s\" (%s): %d points", ToUtf8(model.name).c_str(),
                   model.units.c_str(), points);
  if (points == 0) return;
  double lo[3], hi[3];
  for (int axis = 0; axis < 3; ++axis) lo[axis] = hi[axis] = model.coordinates[axis];
  for (int i = 0; i < points; ++i) {
    for (int axis = 0; axis < 3; ++axis) {
      const double v = model.coordinates[3 * i + axis];
      if (v < lo[axis]) lo[axis] = v;
      if (v > hi[axis]) hi[axis] = v;
    }
  }
  VELTInfo::Printf("Bounding box: (%.17g, %.17g, %.17g) - (%.17g, %.17g, %.17g)", lo[0],
                   lo[1], lo[2], hi[0], hi[1], hi[2]);
  const int slot = model.pointById.Find(4);
  if (slot >= 0) {
    const int at = model.pointById.GetValueAt(slot);
    VELTInfo::Printf("Point 4 read back exactly: z = %.17g", model.coordinates[at + 2]);
  }
}

// What a reader or writer would get for a few options in a few scopes.
VELTResult ShowOptions(const char* path) {
  VELTOptions options;
  const VELTResult result = options.ReadFromFile(VELTString(path));
  if (result.IsFailure()) {
    VELTWarning::Printf("options file %s not read: %s", path, result.GetMessage());
    return result;
  }
  VELTInfo::Printf("Options from %s (%d):", path, options.Size());
  const char* scopes[] = {"XStep.Read", "XIges.Write", "XUg.Write", "XJt.Read"};
  const char* names[] = {"Tolerance", "Units", "HealBody"};
  for (const char* scope : scopes) {
    std::string line = scope;
    line += ":";
    for (const char* name : names) {
      VELTOption* option = nullptr;
      const std::string full = std::string(scope) + "." + name;
      line += std::string(" ") + name + "=";
      VELTString value;
      if (options.GetOption(VELTString(full.c_str()), option).IsSuccess() && option->GetValue(value).IsSuccess()) {
        line += ToUtf8(value);
      } else {
        line += "(none)";
      }
    }
    VELTInfo::Printf("  %s", line.c_str());
  }
  return VELTResult::Success;
}

}  // namespace

int main(int argc, char** argv) {
  VELTConsoleLogger::SetUp(-1);
  VELTLogFileWrapper log(true);  // "dravlin_read.log" in the working directory
  if (log.GetFile() == nullptr) {
    VELTWarning::Printf("cannot create dravlin_read.log in the working directory; no log file");
  }

  VELTNevoKernel::StartMainThread();
  int status = 0;
  {
    VELCConversionTaskEvent::Fire();
    const char* file = argc > 1 ? argv[1] : VELT_SAMPLE_MODEL;
    VELTStartReadFileTaskEvent::Fire(file);
    VELTInfo::Printf("Reading %s", file);
    ModelHandle model(new Model);
    VELTResult result = ReadModel(VELTFilePath(file, false), *model);
    PrintSummary(*model);
    (void)ShowOptions(argc > 2 ? argv[2] : VELT_SAMPLE_OPTIONS);

    VELTEndTranslationTaskEvent::Fire(result, false);
    // The program's answer, after every report: standard output through stdio.
    std::printf("Conversion result: %s (exit status %d)\n", result.GetMessage(),
                result.GetReturnCode());
    status = result.GetReturnCode();
  }
  VELTNevoKernel::StopMainThread();
  return status;
}
