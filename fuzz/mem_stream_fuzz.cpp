// VELTMemStream on arbitrary bytes. The first input byte picks the start offset (near
// either end of the block, inside or outside it), the byte order and the file type; the rest is the
// block, held in an exactly sized allocation so that any touch outside it is caught.
// Every typed extract runs at that offset, each from a fresh copy, and then Dump. Each
// extract must take exactly the bytes of its width that lie inside the block and move
// the offset by that many.

#include <VELTBase/VELTMemStream.h>
#include <VELTBase/VELTString.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

class FuzzStream : public VELTMemStream {
public:
  FuzzStream(bool nativeOrder, const uint8_t* data, size_t size, long offset)
      : VELTMemStream(nativeOrder) {
    m_size = static_cast<int>(size);
    m_buffer = new unsigned char[size];
    if (size != 0) std::memcpy(m_buffer, data, size);
    m_offset = offset;
  }
};

// Runs one extract of `width` bytes on a copy of `base` and checks the offset it leaves.
template <typename T, typename Member>
void Run(const FuzzStream& base, Member member, long width) {
  VELTMemStream s(base);
  const long offset = s.GetOffset();
  T value{};
  const bool ok = (s.*member)(value);
  const long lo = std::max(offset, 0L);
  const long hi = std::min(offset + width, static_cast<long>(s.GetSize()));
  const long taken = hi > lo ? hi - lo : 0;
  Check(ok == (taken >= 1));
  Check(s.GetOffset() == offset + taken);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size > 4096) return 0;
  const uint8_t control = data[0];
  ++data;
  --size;
  // Offsets within 16 of either end of the block cover every cut value at both ends.
  const long near = static_cast<long>(control >> 3) - 16;
  const long offset = (control & 4) != 0 ? static_cast<long>(size) + near : near;
  const FuzzStream base((control & 1) != 0, data, size, offset);
  FuzzStream typed(base);
  typed.SetFileType(static_cast<VELTBinaryFileType>((control >> 1) & 1));

  Run<char>(typed, &VELTMemStream::ExtractChar, 1);
  Run<unsigned char>(typed, &VELTMemStream::ExtractUChar, 1);
  Run<short>(typed, &VELTMemStream::ExtractShort, 2);
  Run<unsigned short>(typed, &VELTMemStream::ExtractUShort, 2);
  Run<unsigned short>(typed, &VELTMemStream::ExtractWideChar, 2);
  Run<int>(typed, &VELTMemStream::ExtractInt, 4);
  Run<long>(typed, &VELTMemStream::ExtractLong, 4);
  Run<unsigned int>(typed, &VELTMemStream::ExtractUInt, 4);
  Run<unsigned long>(typed, &VELTMemStream::ExtractULong, 4);
  Run<float>(typed, &VELTMemStream::ExtractFloat, 4);
  Run<double>(typed, &VELTMemStream::ExtractDouble, 8);

  // A run of extracts on one stream, until the end of the block.
  VELTMemStream run(typed);
  double d = 0;
  for (size_t i = 0; i <= size + 2 && run.ExtractDouble(d); ++i) {
  }
  char chars[5];
  (void)run.ExtractChars(chars, 5);

  // Text extracts whose length is taken from the block, as from a length field: success
  // only when the text lies in the block, and no allocation for a length beyond it (the
  // fuzzer's malloc limit catches one).
  if (size >= 4) {
    int32_t length = 0;
    std::memcpy(&length, data, sizeof length);
    VELTString text;
    VELTMemStream narrow(typed);
    Check(!narrow.GetString(length, text) || static_cast<long>(length) <= static_cast<long>(size));
    VELTMemStream wide(typed);
    // Every unit takes at least one byte of the block: a unit cut by an end is read where
    // it lies inside, and the offset moves by the bytes taken (one unit cut at the start,
    // one at the end).
    Check(!wide.GetWString(length, text) || 2L * length <= static_cast<long>(size) + 3);
  }

  // The dump neither changes the block nor reads outside it.
  static FILE* sink = std::fopen("/dev/null", "w");
  if (sink != nullptr) {
    VELTMemStream dumped(typed);
    dumped.Dump(sink);
    Check(size == 0 || std::memcmp(dumped.GetCompleteBuffer(), typed.GetCompleteBuffer(), size) == 0);
  }
  return 0;
}
