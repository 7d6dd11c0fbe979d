// Buffer handlers: window sizing, reads inside and across windows, positioning outside
// the source, flushing of the output handler, memory blocks down to one byte, and the
// refusal of sources whose positions do not fit 32 bits.

#include <VELTBase/VELTBuffer.h>
#include <VELTBase/VELTBufferInputFileHandler.h>
#include <VELTBase/VELTBufferMemoryHandler.h>
#include <VELTBase/VELTBufferOutputFileHandler.h>
#include <VELTBase/VELTFile.h>

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <type_traits>
#include <vector>

#include "io/file_test_support.h"
#include "support/captured_descriptor.h"
#include "support/event_capture.h"

namespace {

using velt_test::CapturedDescriptor;
using velt_test::EventCapture;
using velt_test::ScratchDir;

// The file handler's largest window, per the expectations below, is 4 MiB.
constexpr uint32_t kMiB = 1024 * 1024;

// Bytes that differ from their neighbours and from a shifted copy of themselves.
std::string Pattern(std::size_t size) {
  std::string bytes(size, '\0');
  // The i*131 part repeats every 256 bytes, and i >> 12 shifts that cycle every 4096 bytes, so a
  // window read from a wrong offset gives different bytes; byte 4096 is 1 while byte 0 is 0.
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 131 + (i >> 12)) & 0xFF);
  return bytes;
}

std::string ReadAll(const std::string& native) {
  // Binary mode, so the bytes compare without newline translation.
  std::ifstream in(native, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool Saw(const EventCapture& capture, const std::string& text) {
  for (const auto& event : capture.events) {
    // Matches on a substring of each captured event description.
    if (event.description.find(text) != std::string::npos) return true;
  }
  return false;
}

// True when `action` writes `text` to standard output (also where that cannot be
// captured). Expectations belong outside `action`: the test's own output is captured too.
template <class Action>
bool Prints(const std::string& text, Action action) {
  // Standard output is redirected only for the lifetime of `out`, so the text is read before it
  // goes.
  CapturedDescriptor out(1);
  action();
  // If capture could not start, the check passes rather than fail on platforms without it.
  return !out.Active() || out.Text().find(text) != std::string::npos;
}

// A file handler reading `native`: the VELTFile holds a binary reading stream.
struct OpenedFile {
  // The test path is wrapped in a VELTFile; GetFilePointer then opens it as a binary stream.
  explicit OpenedFile(const std::string& native) : file(new VELTFile(velt_test::T(native))) {
    FILE* stream = nullptr;
    // Tests assert on `opened` before building a handler, so a file that failed to open never
    // reaches the code under test.
    opened = file->GetFilePointer(stream, VELTFilePointerBinary).IsSuccess();
  }
  VELTFileHandle file;
  bool opened = false;
};

TEST(BufferInputFileHandler, WindowFollowsFileSize) {
  struct Case {
    std::size_t fileSize;
    uint32_t window;
  };
  // An empty file still gets a 2048-byte window, smaller files get a window of their own size, and
  // larger ones are capped at 4 MiB.
  const Case cases[] = {{0, 2048}, {1, 1}, {100, 100}, {4 * kMiB, 4 * kMiB}, {10 * kMiB, 4 * kMiB}};
  ScratchDir scratch;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fileSize);
    OpenedFile f(scratch.file("sized.bin", Pattern(c.fileSize)));
    ASSERT_TRUE(f.opened);
    VELTBufferInputFileHandlerHandle handler(new VELTBufferInputFileHandler(f.file));
    EXPECT_EQ(handler->GetTotalSize(), c.fileSize);
    EXPECT_EQ(handler->GetBufferSize(), c.window);
    EXPECT_EQ(handler->GetWindowStart(), 0u);
    // The first window ends at the file size or the window size, whichever is smaller.
    EXPECT_EQ(handler->GetWindowEnd(), c.fileSize < c.window ? c.fileSize : c.window);
  }
}

TEST(BufferInputFileHandler, ReadsEveryByteAcrossWindowsInAnyOrder) {
  ScratchDir scratch;
  // Nine MiB plus 123 bytes spans three windows, the last one short.
  const std::string bytes = Pattern(9 * kMiB + 123);
  OpenedFile f(scratch.file("big.bin", bytes));
  ASSERT_TRUE(f.opened);
  VELTBufferInputFileHandlerHandle handler(new VELTBufferInputFileHandler(f.file));
  ASSERT_EQ(handler->IsBufferValid(), VELTResult::Success);

  // Forward through every window, then positions that move the window back and forth.
  bool allEqual = true;
  // The loop stops at the first mismatch rather than report millions of failures.
  for (std::size_t p = 0; p < bytes.size() && allEqual; ++p) {
    unsigned char byte = 0;
    allEqual = handler->GetByte(static_cast<long>(p), byte) == VELTResult::Success &&
               byte == static_cast<unsigned char>(bytes[p]);
  }
  EXPECT_TRUE(allEqual);
  // These positions move the window back and forth, on both sides of the 4 MiB boundary and onto
  // the last byte.
  const long jumps[] = {5, 8 * kMiB + 7, 4 * kMiB - 1, 4 * kMiB, 0, static_cast<long>(bytes.size()) - 1, 3};
  for (long p : jumps) {
    unsigned char byte = 0;
    ASSERT_EQ(handler->GetByte(p, byte), VELTResult::Success) << p;
    EXPECT_EQ(byte, static_cast<unsigned char>(bytes[static_cast<std::size_t>(p)])) << p;
    EXPECT_TRUE(handler->IsPointerPositionValid(static_cast<unsigned long>(p)));
    EXPECT_TRUE(handler->PeekByte(static_cast<unsigned long>(p), byte));
  }
}

TEST(BufferInputFileHandler, RangesInsideAcrossAndAtTheEdgeOfTheWindow) {
  ScratchDir scratch;
  const std::string bytes = Pattern(4 * kMiB + 500);
  struct Case {
    long position;
    int count;
    long result;
    int stored;  // bytes that must match the file
  };
  const long w = 4 * kMiB;
  const long size = static_cast<long>(bytes.size());
  const Case cases[] = {
      {10, 8, VELTResult::Success, 8},                // one block copy
      {w - 8, 8, VELTResult::Success, 8},             // ends exactly at the window's end
      {w - 3, 8, VELTResult::Success, 8},             // a value split across two windows
      {w - 100, 600, VELTResult::Success, 600},       // into the last, short window, to the end
      {size - 4, 4, VELTResult::Success, 4},          // the last bytes of the file
      {size - 4, 10, 0x01000052, 4},                  // past the end: the bytes before are kept
      {size, 1, 0x01000052, 0},                       // wholly past the end
      {-2, 4, 0x01000052, 0},                         // negative
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.position) + "+" + std::to_string(c.count));
    OpenedFile f(scratch.file("range.bin", bytes));
    ASSERT_TRUE(f.opened);
    VELTBufferInputFileHandlerHandle handler(new VELTBufferInputFileHandler(f.file));
    // Filled with 0xEE so bytes the handler never touched stand out from copied ones.
    std::vector<unsigned char> data(static_cast<std::size_t>(c.count), 0xEE);
    EXPECT_EQ(handler->GetBytes(c.position, c.count, data.data()), c.result);
    // On success every requested byte is checked; on failure only the prefix that could still be
    // read.
    const int expected = c.result == VELTResult::Success ? c.count : c.stored;
    for (int i = 0; i < expected; ++i) {
      ASSERT_EQ(data[static_cast<std::size_t>(i)], static_cast<unsigned char>(bytes[static_cast<std::size_t>(c.position + i)])) << i;
    }
    if (c.result != VELTResult::Success) {
      // The position right after the stored prefix must hold '?'; for size - 4 with a count of 10,
      // bytes 0 to 3 are copied and data[4] is '?'.
      EXPECT_EQ(data[static_cast<std::size_t>(c.stored)], '?');
    }
  }
}

TEST(BufferInputFileHandler, PositionsOutsideTheFileFailWithoutReading) {
  ScratchDir scratch;
  const std::string bytes = Pattern(100);
  // Includes both extremes of long, so no addition or cast in the position check may wrap into the
  // file.
  const long positions[] = {100, 101, 5000, -1, LONG_MIN, LONG_MAX};
  for (long p : positions) {
    SCOPED_TRACE(p);
    OpenedFile f(scratch.file("small.bin", bytes));
    ASSERT_TRUE(f.opened);
    VELTBufferInputFileHandlerHandle handler(new VELTBufferInputFileHandler(f.file));
    EventCapture capture;
    // The 'k' sentinel shows that a failed read leaves the output byte untouched.
    unsigned char byte = 'k';
    EXPECT_EQ(handler->GetByte(p, byte), 0x01000052);
    EXPECT_EQ(byte, 'k');
    EXPECT_TRUE(Saw(capture, "VELTBufferInputFileHandler::GetChar: Unable to get next info from buffer!!!"));
    // The window is still usable afterwards.
    ASSERT_EQ(handler->GetByte(99, byte), VELTResult::Success);
    EXPECT_EQ(byte, static_cast<unsigned char>(bytes[99]));
  }
}

TEST(BufferInputFileHandler, EmptyFileAnswersEndOfDataThenOutOfRange) {
  ScratchDir scratch;
  OpenedFile f(scratch.file("empty.bin", ""));
  ASSERT_TRUE(f.opened);
  // Built inside the lambda so that what the constructor prints is captured.
  VELTBufferInputFileHandlerHandle handler;
  EXPECT_TRUE(Prints("VELTBufferInputFileHandler::FillBuffer: Reached end of file !!!!",
                     [&] { handler = new VELTBufferInputFileHandler(f.file); }));
  EXPECT_EQ(handler->IsBufferValid(), VELTResult::Success);
  EXPECT_EQ(handler->GetWindowEnd(), 0u);
  unsigned char byte = 'k';
  EXPECT_EQ(handler->GetByte(0, byte), 0x01000052);
  EXPECT_EQ(handler->GetBytes(0, 3, &byte), 0x01000052);
  EXPECT_FALSE(handler->IsPointerPositionValid(0));
}

TEST(BufferInputFileHandler, CountBelowOneIsAnInvalidArgument) {
  ScratchDir scratch;
  OpenedFile f(scratch.file("count.bin", "abc"));
  ASSERT_TRUE(f.opened);
  VELTBufferInputFileHandlerHandle handler(new VELTBufferInputFileHandler(f.file));
  // INT_MIN is included so the count check cannot be passed by a negation that overflows.
  for (int count : {0, -1, INT_MIN}) {
    unsigned char byte = 'k';
    VELTResult result = VELTResult::Success;
    EXPECT_TRUE(Prints("VELTBufferInputFileHandler::GetBytes: Negative Number Of Bytes !!!",
                       [&] { result = handler->GetBytes(0, count, &byte); }));
    EXPECT_EQ(result, VELTResult::InvalidArgument);
    EXPECT_EQ(byte, 'k');
  }
  // A null destination is refused like a count below one.
  EXPECT_EQ(handler->GetBytes(0, 2, nullptr), VELTResult::InvalidArgument);
}

TEST(BufferInputFileHandler, WithoutStreamEveryCallFails) {
  ScratchDir scratch;
  // A file that was never opened and an empty handle are both expected to fail the same way.
  const VELTFileHandle notOpened(new VELTFile(velt_test::T(scratch.file("closed.bin", "abc"))));
  for (const VELTFileHandle& file : {notOpened, VELTFileHandle()}) {
    EventCapture capture;
    VELTBufferInputFileHandlerHandle handler(new VELTBufferInputFileHandler(file));
    EXPECT_TRUE(Saw(capture, "File pointer is NULL!!!"));
    EXPECT_EQ(handler->IsBufferValid(), 0x01000051);
    EXPECT_TRUE(Saw(capture, "Buffer is NULL. Looks like allocation of buffer failed!!!"));
    EXPECT_TRUE(Saw(capture, "Buffer is allocated of size 0!!!"));
    unsigned char byte = 'k';
    EXPECT_EQ(handler->GetByte(0, byte), VELTResult::NotFound);
    EXPECT_EQ(handler->FillBuffer(), VELTResult::NotFound);
    EXPECT_EQ(byte, 'k');
  }
}

TEST(BufferInputFileHandler, StreamGivenAloneIsSizedAndReadFromItsStart) {
  ScratchDir scratch;
  const std::string bytes = Pattern(3000);
  FILE* stream = std::fopen(scratch.file("stream.bin", bytes).c_str(), "rb");
  ASSERT_NE(stream, nullptr);
  // Reading one byte moves the stream on, so the next check shows the handler reads from the
  // file's start, not from where the stream stands.
  ASSERT_EQ(std::fgetc(stream), static_cast<unsigned char>(bytes[0]));  // the stream has moved on
  {
    // The inner scope lets the handler and VELTFile go before the stream is closed by fclose.
    VELTFileHandle file(new VELTFile(stream));
    VELTBufferInputFileHandlerHandle handler(new VELTBufferInputFileHandler(file));
    EXPECT_EQ(handler->GetTotalSize(), 3000u);
    std::vector<unsigned char> data(3000);
    ASSERT_EQ(handler->GetBytes(0, 3000, data.data()), VELTResult::Success);
    EXPECT_EQ(std::string(data.begin(), data.end()), bytes);
  }
  std::fclose(stream);
}

TEST(BufferInputFileHandler, FillWithoutMoveRefillsTheSameWindow) {
  ScratchDir scratch;
  const std::string bytes = Pattern(5 * kMiB);
  OpenedFile f(scratch.file("refill.bin", bytes));
  ASSERT_TRUE(f.opened);
  VELTBufferInputFileHandlerHandle handler(new VELTBufferInputFileHandler(f.file));
  // A refill with no move keeps the first window, so the window still ends at 4 MiB.
  ASSERT_EQ(handler->FillBuffer(), VELTResult::Success);
  unsigned char byte = 0;
  ASSERT_EQ(handler->GetByte(7, byte), VELTResult::Success);
  EXPECT_EQ(byte, static_cast<unsigned char>(bytes[7]));
  EXPECT_EQ(handler->GetWindowEnd(), 4 * kMiB);
}

// A sparse file: its size costs no disk space where the file system allows holes.
bool MakeSparseFile(const std::string& native, uint64_t size) {
  std::error_code ec;
  { std::ofstream(native, std::ios::binary) << 'S'; }
  velt_test::fs::resize_file(native, size, ec);
  return !ec;
}

TEST(BufferInputFileHandler, FileOf4GiBOrMoreIsRefusedAtOpen) {
  ScratchDir scratch;
  struct Case {
    uint64_t size;
    long result;
  };
  const Case cases[] = {{0xFFFFFFFFull, VELTResult::Success}, {0x100000000ull, VELTResult::NotSupported},
                        {0x100000064ull, VELTResult::NotSupported}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    const std::string native = scratch.native("sparse.bin");
    // Skips where the file system or the platform cannot make a file of this size.
    if (!MakeSparseFile(native, c.size)) GTEST_SKIP() << "no sparse file of this size here";
    OpenedFile f(native);
    ASSERT_TRUE(f.opened);
    EventCapture capture;
    VELTBufferInputFileHandlerHandle handler(new VELTBufferInputFileHandler(f.file));
    EXPECT_EQ(handler->IsBufferValid(), c.result);
    unsigned char byte = 'k';
    EXPECT_EQ(handler->GetByte(0, byte), c.result);
    if (c.result == VELTResult::Success) {
      EXPECT_EQ(byte, 'S');
      EXPECT_EQ(handler->GetTotalSize(), 0xFFFFFFFFu);
      // The last position of a 32-bit source is read from a window of one byte.
      EXPECT_EQ(handler->GetByte(0xFFFFFFFEl, byte), VELTResult::Success);
      EXPECT_EQ(byte, 0);
      // One past the last position is out of range.
      EXPECT_EQ(handler->GetByte(0xFFFFFFFFl, byte), 0x01000052);
    } else {
      EXPECT_TRUE(Saw(capture, "File of 4 GiB or more cannot be read through a buffer!!!"));
      // Never the byte at a wrapped position (0x100000064 would wrap to 100).
      EXPECT_EQ(handler->GetByte(100, byte), VELTResult::NotSupported);
      EXPECT_EQ(handler->FillBuffer(), VELTResult::NotSupported);
      EXPECT_EQ(byte, 'k');
    }
  }
}

// The size rule of the file handlers, reached through a derived class.
class SizeProbe : public VELTBufferFileHandler {
public:
  // An empty file handle, so only the size rule runs; Decide exposes the protected
  // DecideWindowSize.
  SizeProbe() : VELTBufferFileHandler(VELTFileHandle()) {}
  VELTResult Decide(uint64_t size) { return DecideWindowSize(size); }
};

TEST(BufferFileHandler, WindowSizeRuleAndRefusalOfSourcesOf4GiB) {
  struct Case {
    uint64_t size;
    long result;
    uint32_t total;
    uint32_t window;
  };
  const Case cases[] = {
      {0, VELTResult::Success, 0, 2048},
      {1, VELTResult::Success, 1, 1},
      {0x400000, VELTResult::Success, 0x400000, 0x400000},
      {0x400001, VELTResult::Success, 0x400001, 0x400000},
      {0xFFFFFFFFull, VELTResult::Success, 0xFFFFFFFFu, 0x400000},
      // Would wrap to 0 and to 100: refused, nothing changes.
      {0x100000000ull, VELTResult::NotSupported, 7, 7},
      {0x100000064ull, VELTResult::NotSupported, 7, 7},
      {UINT64_MAX, VELTResult::NotSupported, 7, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    VELTTypedHandle<SizeProbe> probe(new SizeProbe);
    // Deciding 7 first sets total and window to 7, so the refused cases prove that nothing
    // changed.
    ASSERT_EQ(probe->Decide(7), VELTResult::Success);
    EXPECT_EQ(probe->Decide(c.size), c.result);
    EXPECT_EQ(probe->GetTotalSize(), c.total);
    EXPECT_EQ(probe->GetBufferSize(), c.window);
  }
}

TEST(BufferMemoryHandler, ServesEveryByteOfEveryBlock) {
  // Sizes on both sides of 1024 and a size of one byte test block boundaries and the smallest
  // block.
  for (unsigned int size : {1u, 2u, 3u, 1023u, 1024u, 1025u, 5000u}) {
    SCOPED_TRACE(size);
    std::string bytes = Pattern(size);
    VELTBufferMemoryHandlerHandle handler(
        new VELTBufferMemoryHandler(reinterpret_cast<const unsigned char*>(bytes.data()), size));
    bytes.assign(size, 'x');  // the handler keeps its own copy
    const std::string expected = Pattern(size);
    EXPECT_EQ(handler->IsBufferValid(), VELTResult::Success);
    EXPECT_EQ(handler->GetTotalSize(), size);
    for (unsigned int p = 0; p < size; ++p) {
      unsigned char byte = 0;
      ASSERT_EQ(handler->GetByte(static_cast<long>(p), byte), VELTResult::Success) << p;
      ASSERT_EQ(byte, static_cast<unsigned char>(expected[p])) << p;
    }
    std::vector<unsigned char> data(size);
    ASSERT_EQ(handler->GetBytes(0, static_cast<int>(size), data.data()), VELTResult::Success);
    EXPECT_EQ(std::string(data.begin(), data.end()), expected);
    unsigned char byte = 'k';
    EventCapture capture;
    // Both one past the end and -1 must fail without writing the byte.
    EXPECT_EQ(handler->GetByte(static_cast<long>(size), byte), 0x01000052);
    EXPECT_EQ(handler->GetByte(-1, byte), 0x01000052);
    EXPECT_EQ(byte, 'k');
    EXPECT_TRUE(Saw(capture, "VELTBufferMemoryHandler::GetChar: Unable to get next info from buffer!!!"));
    // Back to the start after a failed read and after an explicit move of the window.
    ASSERT_EQ(handler->AdvancePointerPosition(size - 1), VELTResult::Success);
    ASSERT_EQ(handler->GetByte(0, byte), VELTResult::Success);
    EXPECT_EQ(byte, static_cast<unsigned char>(expected[0]));
  }
}

TEST(BufferMemoryHandler, NullOrEmptyBlockFailsEveryRead) {
  const unsigned char some[] = {1, 2, 3};
  struct Case {
    const unsigned char* data;
    unsigned int size;
    const char* event;
  };
  // A null pointer fires an event; an empty block instead prints, so each case checks its own
  // signal.
  const Case cases[] = {{nullptr, 3, "MemoryBuffer pointer is NULL!!!"}, {some, 0, nullptr}};
  for (const Case& c : cases) {
    EventCapture capture;
    VELTBufferMemoryHandlerHandle handler;
    const bool printed = Prints("VELTBufferMemoryHandler::AllocateBuffer: Buffer size undefined!!!!",
                                [&] { handler = new VELTBufferMemoryHandler(c.data, c.size); });
    if (c.event != nullptr) {
      EXPECT_TRUE(Saw(capture, c.event));
    } else {
      EXPECT_TRUE(printed);
    }
    EXPECT_EQ(handler->IsBufferValid(), 0x01000051);
    unsigned char byte = 'k';
    EXPECT_EQ(handler->GetByte(0, byte), VELTResult::NotFound);
    EXPECT_EQ(byte, 'k');
    EXPECT_EQ(handler->GetBytes(0, 2, &byte), VELTResult::NotFound);
    EXPECT_EQ(byte, '?');  // the mark of the position that could not be read
  }
}

TEST(BufferMemoryHandler, CountBelowOneFiresItsEvent) {
  const unsigned char some[] = {1, 2, 3};
  VELTBufferMemoryHandlerHandle handler(new VELTBufferMemoryHandler(some, 3));
  EventCapture capture;
  unsigned char byte = 'k';
  EXPECT_EQ(handler->GetBytes(0, 0, &byte), VELTResult::InvalidArgument);
  EXPECT_TRUE(Saw(capture, "VELTBufferMemoryHandler::GetBytes: Negative Number Of Bytes !!!"));
  EXPECT_EQ(byte, 'k');
}

// Writes `count` pattern bytes, by SetByte or by SetBytes in `chunk`-byte pieces, and
// lets the handler go without a flush of its own.
std::string WriteThroughHandler(const std::string& native, std::size_t count, int chunk) {
  const std::string bytes = Pattern(count);
  // The handler is released when the function returns, and the test expects the bytes still
  // pending to reach the file then.
  VELTFileHandle file(new VELTFile(velt_test::T(native)));
  VELTBufferOutputFileHandlerHandle handler(new VELTBufferOutputFileHandler(file));
  std::vector<unsigned char> data(bytes.begin(), bytes.end());
  for (std::size_t i = 0; i < count;) {
    // A chunk of 0 writes one byte at a time through SetByte; otherwise SetBytes gets pieces of up
    // to `chunk` bytes.
    if (chunk == 0) {
      // "<refused>" can never equal the file contents, so a refused write fails the comparison.
      if (!handler->SetByte(data[i])) return "<refused>";
      ++i;
    } else {
      const int n = static_cast<int>(count - i < static_cast<std::size_t>(chunk) ? count - i : static_cast<std::size_t>(chunk));
      if (handler->SetBytes(0, n, data.data() + i) != VELTResult::Success) return "<refused>";
      i += static_cast<std::size_t>(n);
    }
  }
  return bytes;
}

TEST(BufferOutputFileHandler, EveryByteReachesTheFileWithoutAFlushByTheOwner) {
  ScratchDir scratch;
  // The chunks and counts lie around the 2048-byte window: below, at and just past it, and several
  // windows long.
  for (int chunk : {0, 1, 7, 2048, 3000}) {
    for (std::size_t count : {std::size_t{0}, std::size_t{1}, std::size_t{2047}, std::size_t{2048},
                              std::size_t{2049}, std::size_t{10000}}) {
      SCOPED_TRACE(std::to_string(chunk) + " " + std::to_string(count));
      const std::string native = scratch.native("out.bin");
      const std::string written = WriteThroughHandler(native, count, chunk);
      EXPECT_EQ(ReadAll(native), written);
    }
  }
}

TEST(BufferOutputFileHandler, FullWindowIsWrittenWhenTheNextByteArrives) {
  ScratchDir scratch;
  const std::string native = scratch.native("full.bin");
  VELTFileHandle file(new VELTFile(velt_test::T(native)));
  VELTBufferOutputFileHandlerHandle handler(new VELTBufferOutputFileHandler(file));
  ASSERT_EQ(handler->GetBufferSize(), 2048u);
  unsigned char byte = 'a';
  for (int i = 0; i < 2048; ++i) ASSERT_TRUE(handler->SetByte(byte));
  // A full window is still held in memory; nothing is on disk yet.
  EXPECT_EQ(ReadAll(native).size(), 0u);
  EXPECT_EQ(handler->GetPendingBytes(), 2048u);
  // Only a byte that does not fit makes the handler write the full window, leaving that one byte
  // pending.
  ASSERT_TRUE(handler->SetByte(byte));  // the 2049th
  EXPECT_EQ(ReadAll(native).size(), 2048u);
  EXPECT_EQ(handler->GetBytesWritten(), 2048u);
  EXPECT_EQ(handler->GetPendingBytes(), 1u);
}

TEST(BufferOutputFileHandler, FlushingAnEmptyWindowKeepsTheHandlerWriting) {
  ScratchDir scratch;
  const std::string native = scratch.native("empty-flush.bin");
  {
    VELTFileHandle file(new VELTFile(velt_test::T(native)));
    VELTBufferOutputFileHandlerHandle handler(new VELTBufferOutputFileHandler(file));
    // Flushing an empty window succeeds, and repeated flushes change nothing.
    EXPECT_EQ(handler->FlushBuffer(), VELTResult::Success);
    EXPECT_EQ(handler->FlushBuffer(), VELTResult::Success);
    unsigned char byte = 'z';
    EXPECT_TRUE(handler->SetByte(byte));
    EXPECT_EQ(handler->FlushBuffer(), VELTResult::Success);
    EXPECT_EQ(ReadAll(native), "z");
    EXPECT_EQ(handler->FlushBuffer(), VELTResult::Success);
    EXPECT_TRUE(handler->SetByte(byte));
  }
  // The second byte reaches the file when the handler goes out of scope.
  EXPECT_EQ(ReadAll(native), "zz");
}

TEST(BufferOutputFileHandler, WritesAfterAFailedFlushAreRefused) {
  // /dev/full refuses every write, so the first flush fails.
  if (!velt_test::fs::exists("/dev/full")) GTEST_SKIP() << "no device that is always full";
  EventCapture capture;
  {
    VELTFileHandle file(new VELTFile("/dev/full"));
    VELTBufferOutputFileHandlerHandle handler(new VELTBufferOutputFileHandler(file));
    ASSERT_EQ(handler->IsBufferValid(), VELTResult::Success);
    std::vector<unsigned char> data(3000, 'q');
    VELTResult result = VELTResult::Success;
    EXPECT_TRUE(Prints("VELTBufferOutputFileHandler::FillBuffer: Error has occured !!!!",
                       [&] { result = handler->SetBytes(0, 3000, data.data()); }));
    EXPECT_EQ(result, VELTResult::Failure);
    unsigned char byte = 'q';
    EXPECT_FALSE(handler->SetByte(byte));
    EXPECT_EQ(handler->SetBytes(0, 1, &byte), VELTResult::Failure);
    // After a failed flush the handler refuses writes and answers flushes with NotFound.
    EXPECT_EQ(handler->FlushBuffer(), VELTResult::NotFound);
  }
  // The bytes still waiting when the handler went are reported, not dropped in silence.
  EXPECT_TRUE(Saw(capture, "bytes could not be written"));
}

TEST(BufferOutputFileHandler, UnopenableFileRefusesEveryWrite) {
  ScratchDir scratch;
  EventCapture capture;
  // The directory does not exist, so the output file cannot be opened.
  VELTFileHandle file(new VELTFile(velt_test::T(scratch.native("missing/dir/out.bin"))));
  VELTBufferOutputFileHandlerHandle handler(new VELTBufferOutputFileHandler(file));
  EXPECT_TRUE(Saw(capture, "File pointer is NULL!!!"));
  unsigned char byte = 'q';
  EXPECT_FALSE(handler->SetByte(byte));
  EXPECT_EQ(handler->SetBytes(0, 1, &byte), VELTResult::Failure);
  EXPECT_EQ(handler->FlushBuffer(), VELTResult::NotFound);
  EXPECT_EQ(handler->IsBufferValid(), 0x01000051);
}

TEST(BufferOutputFileHandler, CountBelowOneIsAnInvalidArgument) {
  ScratchDir scratch;
  VELTFileHandle file(new VELTFile(velt_test::T(scratch.native("neg.bin"))));
  VELTBufferOutputFileHandlerHandle handler(new VELTBufferOutputFileHandler(file));
  unsigned char byte = 'q';
  for (int count : {-3, 0}) {
    VELTResult result = VELTResult::Success;
    EXPECT_TRUE(Prints("VELTBufferInputFileHandler::SetBytes: Negative Number Of Bytes !!!",
                       [&] { result = handler->SetBytes(0, count, &byte); }));
    EXPECT_EQ(result, VELTResult::InvalidArgument);
  }
  // Refused calls leave nothing pending.
  EXPECT_EQ(handler->GetPendingBytes(), 0u);
}

TEST(BufferHandles, HandlersAreSharedThroughTheManagerHandle) {
  static_assert(std::is_abstract<VELTBuffer>::value, "the typed buffers implement it");
  static_assert(std::is_abstract<VELTBufferManager>::value, "the handlers implement it");
  const unsigned char some[] = {'a', 'b'};
  VELTBufferMemoryHandlerHandle memory(new VELTBufferMemoryHandler(some, 2));
  // The manager handle shares the same object, so the reference count is 2.
  VELTBufferManagerHandle manager(memory.Get());
  EXPECT_EQ(memory->GetReferenceCount(), 2u);
  unsigned char byte = 0;
  // Reads go through the base VELTBufferManager interface to the memory handler's data.
  ASSERT_EQ(manager->GetByte(1, byte), VELTResult::Success);
  EXPECT_EQ(byte, 'b');
}

}  // namespace
