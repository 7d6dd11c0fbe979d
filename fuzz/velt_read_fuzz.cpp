// The sample reader's parsers on arbitrary input: its model reader (text, or binary in
// either byte order) over a memory block, its model archive reader over a string stream,
// and its command line.
//
// Input: the first byte chooses (modulo 9): 0-2 the text model reader, 3-5 the binary
// model reader, 6-7 the command line, 8 the archive reader; the rest is the model, or the
// arguments separated by NUL bytes.
// The readers must end, never read outside the block and keep their counts consistent.

#include "command_line.h"
#include "model.h"

#include <VELTBase/VELTDefaultBinaryBuffer.h>
#include <VELTBase/VELTDefaultTxtBuffer.h>
#include <VELTBase/VELTFileHeader.h>
#include <VELTBase/VELTStringInputStream.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

void CheckSummary(const velt_read::ModelSummary& s, std::size_t size) {
  // Every value comes from bytes of the block; every record from at least one.
  Check(s.integers + s.doubles + s.booleans + s.strings + s.unset <= size);
  Check(s.points + s.lines + s.flags + s.labels + s.weights <= size);
  if (s.points > 0) {
    for (int axis = 0; axis < 3; ++axis) Check(!(s.low[axis] > s.high[axis]));
  }
}

void Arguments(const uint8_t* data, std::size_t size) {
  std::vector<std::string> pieces(1, "velt-read");
  std::string piece;
  for (std::size_t i = 0; i < size && pieces.size() < 32; ++i) {
    if (data[i] == 0) {
      pieces.push_back(piece);
      piece.clear();
    } else {
      piece += static_cast<char>(data[i]);
    }
  }
  pieces.push_back(piece);
  std::vector<const char*> argv;
  for (const std::string& p : pieces) argv.push_back(p.c_str());
  velt_read::Command command;
  std::string error;
  if (velt_read::ParseCommandLine(static_cast<int>(argv.size()), argv.data(), command, error)) {
    Check(error.empty() || command.action == velt_read::Command::Action::Help);
    if (command.action == velt_read::Command::Action::Generate) {
      Check(command.megabytes >= 1 && command.megabytes <= velt_read::kMaxGenerateMegabytes);
      Check(!command.modelFile.empty());
    }
  } else {
    Check(!error.empty());
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const unsigned mode = data[0] % 9;
  const uint8_t* rest = data + 1;
  const std::size_t n = size - 1;
  velt_read::ModelSummary summary;
  if (mode <= 2) {
    VELTDefaultTxtBuffer in(rest, static_cast<unsigned int>(n));
    (void)velt_read::ReadTextModel(in, summary);
    CheckSummary(summary, n);
  } else if (mode <= 5) {
    VELTDefaultBinaryBuffer in(rest, static_cast<unsigned int>(n));
    (void)velt_read::ReadBinaryModel(in, summary);
    CheckSummary(summary, n);
  } else if (mode <= 7) {
    Arguments(rest, n);
  } else {
    VELTStringInputStream in(Gk_String(reinterpret_cast<const char*>(rest), static_cast<int>(n)));
    VELTFileHeader header;
    (void)velt_read::ReadArchiveModel(in, summary, header);
    CheckSummary(summary, n);
    Check(summary.kept.empty());
    // Every header row comes from at least two length bytes.
    Check(static_cast<std::size_t>(header.GetCount()) <= n);
  }
  return 0;
}
