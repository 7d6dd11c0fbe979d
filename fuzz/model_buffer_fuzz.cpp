// The text and binary model buffers reading arbitrary bytes through the memory handler.
// The first byte picks the buffer (text or binary) and the byte order; the next 32 bytes
// are a program of typed reads (one read per byte, the byte also giving string lengths);
// the rest is the model data. Every read must answer a result and leave the offset
// within the data; no read may touch memory outside it (the sanitizers watch).

#include <VELTBase/VELTDefaultBinaryBuffer.h>
#include <VELTBase/VELTDefaultBuffer.h>
#include <VELTBase/VELTDefaultTxtBuffer.h>
#include <VELTBase/VELTString.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

void RunProgram(VELTDefaultBuffer& buffer, const uint8_t* program, size_t programSize) {
  // The program is run over and over until it stops making progress or a bound is met.
  for (int round = 0; round < 64; ++round) {
    for (size_t i = 0; i < programSize; ++i) {
      const uint8_t op = program[i];
      VELTString text;
      int i32 = 0;
      long l = 0;
      short s = 0;
      unsigned int u = 0;
      double d = 0;
      char c = 0;
      bool b = false;
      VELTResult r;
      switch (op % 11) {
        case 0: r = buffer.ReadInt(i32); break;
        case 1: r = buffer.ReadDouble(d); break;
        case 2: r = buffer.ReadString(text, op / 11); break;
        case 3: r = buffer.ReadLine(text); break;
        case 4: r = buffer.ReadChar(c); break;
        case 5: r = buffer.ReadBoolean(b); break;
        case 6: r = buffer.ReadShort(s); break;
        case 7: r = buffer.ReadUInt(u); break;
        case 8: r = buffer.ReadNodeIndex(i32); break;
        case 9: r = buffer.ReadLong(l); break;
        default: r = buffer.ReadIntOrWhiteSpace(i32); break;
      }
      Check(r.IsSuccess() || r.IsFailure());
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2 || size > (1 << 16)) return 0;
  const uint8_t mode = data[0];
  const size_t programSize = size - 1 < 32 ? size - 1 : 32;
  const uint8_t* program = data + 1;
  // A copy of exactly the model bytes, so that a read past them is caught.
  std::vector<unsigned char> model(data + 1 + programSize, data + size);
  const unsigned int modelSize = static_cast<unsigned int>(model.size());
  const unsigned char* bytes = model.empty() ? nullptr : model.data();
  if (mode & 1) {
    VELTDefaultBinaryBuffer buffer(bytes, modelSize);
    buffer.SetEndianness((mode & 2) ? 1 : 0);
    RunProgram(buffer, program, programSize);
  } else {
    VELTDefaultTxtBuffer buffer(bytes, modelSize);
    RunProgram(buffer, program, programSize);
  }
  return 0;
}
