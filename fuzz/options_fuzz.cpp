// An options file of arbitrary bytes read into VELTOptions, then queried. Checked: the
// read never crashes; every enumerated option is found again by its own name (a name
// finds itself or a more specific option of the same name); the number of options
// enumerated is at most Size(); lookups of arbitrary names drawn from the input never
// crash and answer Success exactly when they give an option.

#include <VELTBase/VELTOptions.h>
#include <VELTBase/VELTStreamFormatter.h>
#include <VELTBase/VELTStringOutputStream.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 1 << 14) return 0;
  FILE* file = std::tmpfile();
  if (file == nullptr) return 0;
  if (size > 0) std::fwrite(data, 1, size, file);
  std::rewind(file);
  VELTOptions options;
  const VELTResult read = options.ReadFromFile(file);
  std::fclose(file);
  Check(read == VELTResult::Success || read == VELTResult::Failure);
  if (read.IsFailure()) Check(options.Size() == 0);

  int enumerated = 0;
  options.InitEnumeration();
  VELTOption* option = nullptr;
  while (options.GetNext(option).IsSuccess()) {
    Check(option != nullptr);
    ++enumerated;
    VELTString name;
    Check(option->GetName(name).IsSuccess());
    VELTOption* found = nullptr;
    Check(options.GetOption(name, found).IsSuccess() && found != nullptr);
    Check(options.HasOption(*option));
  }
  Check(enumerated <= options.Size());

  // Every line of the input, as a name.
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    start = end + 1;
    VELTOption* found = reinterpret_cast<VELTOption*>(&options);
    const VELTResult result = options.GetOption(VELTString(line.c_str()), found);
    Check(result.IsSuccess() == (found != nullptr));
  }

  VELTStringOutputStream out;
  VELTStreamFormatter formatter(&out);
  options.DumpOptions(formatter);
  return 0;
}
