/*
 * Tests the input and output stream family: the defaults of the base input class, in-memory string
 * streams, filter streams that forward to another stream, and file streams opened from paths, FILE
 * handles and shared descriptors. The helpers convert between Gk_String and std::string, drain a
 * stream through readChar, and reduce a raised Gk_Exception to its token, so expectations compare
 * plain strings. BareStream overrides only read and duplicate, so the base defaults can be
 * observed. AbortFlagGuard consumes a pending abort when its scope ends, so an abort test that
 * fails cannot leave the flag set for later tests. File tests create their files through
 * ScratchDir and read results back with ReadAll.
 */
#include <VELTBase/Gk_ErrMgr.h>
#include <VELTBase/Gk_Exception.h>
#include <VELTBase/VELTAbortException.h>
#include <VELTBase/VELTFileDescriptor.h>
#include <VELTBase/VELTFileInputStream.h>
#include <VELTBase/VELTFileOutputStream.h>
#include <VELTBase/VELTFilterInputStream.h>
#include <VELTBase/VELTFilterOutputStream.h>
#include <VELTBase/VELTStringInputStream.h>
#include <VELTBase/VELTStringOutputStream.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "file_test_support.h"

using namespace velt_test;

namespace {

// Reads the whole file in binary mode, so newline and NUL bytes come back unchanged.
std::string ReadAll(const std::string& native) {
  std::ifstream in(native, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The bytes of a Gk_String without the terminator.
std::string Str(const Gk_String& s) {
  // A dataLen of zero gives an empty string without touching the buffer. Otherwise the length
  // comes from dataLen and not from the first NUL, so embedded NUL bytes are kept.
  return s.dataLen() > 0 ? std::string(static_cast<char*>(s), static_cast<std::size_t>(s.dataLen()))
                         : std::string();
}

// Passes an explicit size so embedded NUL and 0xFF bytes are kept. The size is narrowed to int.
Gk_String Bytes(const std::string& s) { return Gk_String(s.data(), static_cast<int>(s.size())); }

// Everything readChar delivers until the end.
std::string Drain(VELTInputStream& in) {
  std::string out;
  // Only -1 ends the loop. Every byte, 0xFF included, comes back as a non-negative value.
  for (int c; (c = in.readChar()) != -1;) out += static_cast<char>(c);
  return out;
}

// The token of the base exception raised by the default operations.
template <class F>
std::string RaisedToken(F&& f) {
  // The exception is caught by reference, so derived exceptions match too. Exceptions of any other
  // type are not caught and fail the test.
  try {
    f();
  } catch (const Gk_Exception& e) {
    // A null token becomes the empty string, so the comparison never dereferences null.
    return e.token() != nullptr ? e.token() : "";
  }
  // This answer equals none of the expected tokens, so a call that raises nothing fails the
  // comparison.
  return "<nothing raised>";
}

// A stream that implements only what a stream must: the base defaults answer the rest.
class BareStream : public VELTInputStream {
public:
  // With stall set, read answers 0 forever, which tests how skip behaves when no progress is ever
  // made.
  explicit BareStream(std::string data, bool stall = false)
      : data_(std::move(data)), stall_(stall) {}
  // This stream cannot be duplicated.
  VELTInputStream* duplicate() override { return nullptr; }
  // Delivers up to n bytes from position at_, and -1 once the data is used up. For example, with
  // data "ab" and n = 5, the first call copies 2 bytes and the next call answers -1.
  int read(char* dst, int n) override {
    if (stall_) return 0;  // never any progress, never the end
    if (at_ >= data_.size()) return -1;
    const std::size_t k = std::min(static_cast<std::size_t>(n), data_.size() - at_);
    data_.copy(dst, k, at_);
    at_ += k;
    return static_cast<int>(k);
  }

private:
  // The bytes the stream serves.
  std::string data_;
  // Index of the next byte to deliver.
  std::size_t at_ = 0;
  bool stall_;
};

// Clears a pending abort however a test ends.
struct AbortFlagGuard {
  // checkAbort throws when an abort is pending, and the throw consumes it. Catching the exception
  // here clears the flag without letting anything escape the destructor.
  ~AbortFlagGuard() {
    try {
      Gk_ErrMgr::checkAbort();
    } catch (const VELTAbortException&) {
    }
  }
};

// ---------------------------------------------------------------------------------------
// Base class defaults

TEST(InputStreamTest, DefaultsRaiseIOExceptionAndReadCharUsesRead) {
  // The literal is split so that 'a' is not read as a further hex digit of the \xff escape.
  BareStream in(
      "\xff"
      "a");
  // BareStream does not implement available, add or the offset calls, so the base defaults answer
  // them by raising Gk_IOException.
  EXPECT_EQ(RaisedToken([&] { (void)in.available(); }), "Gk_IOException");
  EXPECT_EQ(RaisedToken([&] { (void)in.add('x'); }), "Gk_IOException");
  EXPECT_EQ(RaisedToken([&] { (void)in.add(Gk_String("xy")); }), "Gk_IOException");
  EXPECT_EQ(RaisedToken([&] { (void)in.getCurrentOffset(); }), "Gk_IOException");
  EXPECT_EQ(RaisedToken([&] { in.setOffset(0); }), "Gk_IOException");
  // Unlike the calls above, reFill and getCurrentPacket do not raise. getCurrentPacket answers
  // null.
  in.reFill();
  int index = 0;
  int size = 0;
  EXPECT_EQ(in.getCurrentPacket(index, size), nullptr);
  EXPECT_EQ(in.readChar(), 0xFF);  // a byte of 0xFF is no end of data
  EXPECT_EQ(in.readChar(), 'a');
  // -1 comes only once the data has ended.
  EXPECT_EQ(in.readChar(), -1);
}

// The cases cover zero, negative and extreme counts, counts around 8192, and counts below, at and
// past the 20000 bytes available. Negative counts skip nothing, and every count past the end stops
// at 20000.
TEST(InputStreamTest, DefaultSkipCountsWhatWasSkipped) {
  const std::string data(20000, 'q');
  struct Case {
    long n;
    long skipped;
  } cases[] = {{0, 0},       {-5, 0},        {LONG_MIN, 0},  {1, 1},         {8192, 8192},
               {8193, 8193}, {19999, 19999}, {20000, 20000}, {20001, 20000}, {LONG_MAX, 20000}};
  for (const Case& c : cases) {
    BareStream in(data);
    // skip answers how many bytes it skipped, capped by the bytes left.
    EXPECT_EQ(in.skip(c.n), c.skipped) << c.n;
    // For example, n = 20001 skips 20000 bytes, so nothing is left and readChar answers -1. Any
    // smaller skip is followed by a 'q'.
    EXPECT_EQ(in.readChar(), c.skipped == 20000 ? -1 : 'q') << c.n;
  }
  // A read that never makes progress ends the skip instead of spinning for ever.
  BareStream stalled("", true);
  // read answers 0 forever here, so skip must give up and answer 0.
  EXPECT_EQ(stalled.skip(100), 0);
}

TEST(InputStreamTest, SkipsOnSeveralThreadsDoNotDisturbEachOther) {
  // Each thread skips its own stream; a scratch space shared between the calls would
  // race (the sanitizer builds see it) but cannot change the counts, so the bytes read
  // after each skip are checked too.
  std::vector<std::thread> threads;
  // Each thread writes only its own element, so no lock is needed, and the vector is compared
  // after every join.
  std::vector<int> failures(4, 0);
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([t, &failures] {
      std::string data;
      // Byte i of thread t is 'a' + (i + t) % 26, so each thread has its own pattern. For t = 1
      // and n = 10000, the byte after the skip is 'a' + 10001 % 26 = 'a' + 17 = 'r'.
      for (int i = 0; i < 50000; ++i) data += static_cast<char>('a' + (i + t) % 26);
      for (int round = 0; round < 20; ++round) {
        VELTStringInputStream in(Bytes(data));
        // n runs from 10000 to 10000 + 19 * 777 = 24763, which always stays inside the 50000
        // bytes.
        const long n = 10000 + round * 777;
        // A wrong count or a wrong next byte counts as one failure for that thread and round.
        if (in.skip(n) != n || in.readChar() != 'a' + (n + t) % 26) ++failures[t];
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(failures, std::vector<int>(4, 0));
}

// ---------------------------------------------------------------------------------------
// String streams

TEST(StringInputStreamTest, ReadsPushesBackAndStaysInBounds) {
  VELTStringInputStream in(Gk_String("xy"));
  EXPECT_EQ(in.available(), 1);
  EXPECT_EQ(in.readChar(), 'x');
  EXPECT_EQ(in.readChar(), 'y');
  EXPECT_EQ(in.readChar(), -1);  // the terminator of the text is not delivered
  EXPECT_EQ(in.available(), 0);
  // add steps the position back over the byte just read, so the next readChar gives 'y' again.
  EXPECT_TRUE(in.add('y'));
  EXPECT_EQ(in.readChar(), 'y');
  // Pushing back more than was read stops at the start and says so.
  EXPECT_FALSE(in.add(Gk_String("abcdef")));
  // The failed push-back still moves the position, but no further than 0.
  EXPECT_EQ(in.getCurrentOffset(), 0);
  // At the start, even a single push-back fails.
  EXPECT_FALSE(in.add('z'));
  EXPECT_EQ(Drain(in), "xy");
  EXPECT_TRUE(in.add(Gk_String("")));  // one byte: the terminator counts in the length
  // The one-byte push-back steps back from the end to the last byte, so only "y" remains.
  EXPECT_EQ(Drain(in), "y");
  EXPECT_EQ(in.duplicate(), nullptr);
}

TEST(StringInputStreamTest, BlockReadsOffsetsAndContents) {
  // Six bytes, including a NUL and a 0xFF, all kept because Bytes passes the size.
  VELTStringInputStream in(Bytes(std::string("ab\0cd\xff", 6)));
  char buffer[8] = {};
  // A zero or negative count reads nothing and answers 0. A null buffer answers -1.
  EXPECT_EQ(in.read(buffer, 0), 0);
  EXPECT_EQ(in.read(buffer, -3), 0);
  EXPECT_EQ(in.read(nullptr, 3), -1);
  EXPECT_EQ(in.read(buffer, 4), 4);
  EXPECT_EQ(std::string(buffer, 4), std::string("ab\0c", 4));  // NUL bytes are data
  // contents holds the unread rest: after 4 of the 6 bytes, that is "d\xff".
  EXPECT_EQ(Str(in.contents()), "d\xff");
  // Only 2 bytes remain, so read answers 2 although 8 were asked for. The next read answers -1.
  EXPECT_EQ(in.read(buffer, 8), 2);
  EXPECT_EQ(in.read(buffer, 8), -1);
  EXPECT_EQ(Str(in.contents()), "");
  EXPECT_EQ(in.contents().length(), 1);  // the empty text, still a text

  // setOffset clamps into the range 0 to 6: negative offsets go to 0, and anything past the end
  // goes to 6.
  struct Case {
    long offset;
    long position;
  } cases[] = {{-1, 0}, {LONG_MIN, 0}, {0, 0}, {3, 3}, {6, 6}, {7, 6}, {LONG_MAX, 6}};
  for (const Case& c : cases) {
    in.setOffset(c.offset);
    EXPECT_EQ(in.getCurrentOffset(), c.position) << c.offset;
  }
  in.setOffset(1);
  // skip answers a count here. From offset 1, skipping 2 lands on offset 3, which holds 'c'.
  EXPECT_EQ(in.skip(2), 2);
  EXPECT_EQ(in.readChar(), 'c');
}

TEST(StringInputStreamTest, EveryOperationIsAnAbortPoint) {
  // If an operation fails to throw, the abort stays pending; the guard clears it when the test
  // ends.
  AbortFlagGuard guard;
  VELTStringInputStream in(Gk_String("abc"));
  char c = 0;
  const std::vector<std::function<void()>> operations = {
      [&] { (void)in.readChar(); },  [&] { (void)in.read(&c, 1); },
      [&] { (void)in.available(); }, [&] { (void)in.add('a'); },
      [&] { (void)in.skip(1); },     [&] { in.setOffset(0); },
      [&] { (void)in.contents(); },  [&] { (void)in.getCurrentOffset(); }};
  for (std::size_t i = 0; i < operations.size(); ++i) {
    // The abort is set again before each operation, because each throw consumes it.
    Gk_ErrMgr::setAbort();
    EXPECT_THROW(operations[i](), VELTAbortException) << i;
    EXPECT_NO_THROW(operations[i]()) << i;  // the abort is consumed by the throw
  }
}

TEST(StringOutputStreamTest, CollectsBytesAndContinuesAfterContents) {
  VELTStringOutputStream out;
  EXPECT_EQ(out.contents().length(), 1);  // nothing written: the empty text
  out.write("ab", 2);
  out.writeChar('c');
  // A null pointer, a negative length and a zero length all write nothing, so contents holds only
  // "abc".
  out.write(nullptr, 3);
  out.write("zz", -1);
  out.write("zz", 0);
  const Gk_String& first = out.contents();
  // 3 bytes plus the terminator that contents appends.
  EXPECT_EQ(first.length(), 4);
  EXPECT_STREQ(static_cast<char*>(first), "abc");
  EXPECT_EQ(out.contents().length(), 4);  // asking again adds no second terminator
  out.write("de", 2);                     // goes on behind "abc", not behind its terminator
  EXPECT_STREQ(static_cast<char*>(out.contents()), "abcde");
  out.flush();
  out.close();
  // "abcde" plus one terminator gives 6. flush and close leave the collected text readable.
  EXPECT_EQ(out.contents().length(), 6);
}

// ---------------------------------------------------------------------------------------
// Filters

TEST(FilterStreamTest, ForwardsEverythingToTheUnderlyingStream) {
  VELTStringInputStream source(Gk_String("hello"));
  VELTFilterInputStream filter(&source);
  // getNext answers the wrapped stream itself.
  EXPECT_EQ(filter.getNext(), &source);
  EXPECT_EQ(filter.readChar(), 'h');
  char buffer[2];
  EXPECT_EQ(filter.read(buffer, 2), 2);
  // After 'h' and two more bytes the source is at offset 3. The push-back moves it to 2.
  EXPECT_TRUE(filter.add('l'));
  EXPECT_EQ(filter.getCurrentOffset(), 2);
  EXPECT_EQ(filter.available(), 1);
  // skip passes through and skips both 'l' bytes, so 'o' comes next.
  EXPECT_EQ(filter.skip(2), 2);
  EXPECT_EQ(filter.readChar(), 'o');
  filter.setOffset(1);
  // From offset 1, the one-byte empty text steps back to 0, so the drain yields the whole text.
  EXPECT_TRUE(filter.add(Gk_String("")));
  EXPECT_EQ(Drain(filter), "hello");
  EXPECT_EQ(filter.duplicate(), nullptr);  // the string stream's answer
  // reFill and getCurrentPacket are forwarded too, and the string stream answers null.
  filter.reFill();
  int index = 0;
  int size = 0;
  EXPECT_EQ(filter.getCurrentPacket(index, size), nullptr);

  VELTStringOutputStream sink;
  VELTFilterOutputStream out(&sink);
  out.write("ab", 2);
  out.writeChar('c');
  out.flush();
  out.close();
  // Every output call reached the sink in order.
  EXPECT_STREQ(static_cast<char*>(sink.contents()), "abc");
}

TEST(FilterStreamTest, WithoutUnderlyingStreamReadsAsEmpty) {
  // With no underlying stream, input calls answer as an empty stream with offset -1, and output
  // calls below are dropped without raising.
  VELTFilterInputStream in(nullptr);
  char c = 0;
  EXPECT_EQ(in.readChar(), -1);
  EXPECT_EQ(in.read(&c, 1), -1);
  EXPECT_EQ(in.skip(10), 0);
  EXPECT_EQ(in.available(), 0);
  EXPECT_FALSE(in.add('x'));
  EXPECT_FALSE(in.add(Gk_String("x")));
  EXPECT_EQ(in.getCurrentOffset(), -1);
  in.setOffset(3);
  EXPECT_EQ(in.duplicate(), nullptr);
  VELTFilterOutputStream out(nullptr);
  out.write("x", 1);
  out.writeChar('x');
  out.flush();
  out.close();
}

// ---------------------------------------------------------------------------------------
// File streams

TEST(FileInputStreamTest, ReadsSkipsAndStepsBack) {
  ScratchDir scratch;
  // Eleven bytes, the last one 0xFF.
  scratch.file("f.bin", std::string("0123456789\xff", 11));
  VELTFileInputStream in(scratch.path("f.bin"));
  EXPECT_EQ(in.size(), 11);
  EXPECT_EQ(in.available(), 11);
  char buffer[16] = {};
  EXPECT_EQ(in.read(buffer, 0), 0);
  EXPECT_EQ(in.read(buffer, -1), 0);
  EXPECT_EQ(in.read(nullptr, 4), -1);
  EXPECT_EQ(in.read(buffer, 4), 4);
  EXPECT_EQ(std::string(buffer, 4), "0123");
  EXPECT_EQ(in.getCurrentOffset(), 4);
  // From offset 4, add('3') steps back to 3, and add of "12" steps back two more to 1, so '1' is
  // read next.
  EXPECT_TRUE(in.add('3'));
  EXPECT_TRUE(in.add(Bytes("12")));
  EXPECT_EQ(in.readChar(), '1');
  // available counts from the position to the end: 11 - 2 = 9.
  EXPECT_EQ(in.available(), 9);

  // skip answers the new position and never passes the end.
  struct Case {
    long from;
    long n;
    long to;
  } cases[] = {{2, 0, 2},   {2, -7, 2},        {2, 3, 5},  {2, 9, 11},
               {2, 10, 11}, {2, LONG_MAX, 11}, {11, 1, 11}};
  for (const Case& c : cases) {
    in.setOffset(c.from);
    EXPECT_EQ(in.skip(c.n), c.to) << c.from << " " << c.n;
    EXPECT_EQ(in.getCurrentOffset(), c.to);
  }
  EXPECT_EQ(in.available(), 0);
  EXPECT_EQ(in.read(buffer, 4), -1);
  // From the end at 11, the push-back steps to offset 10, which holds 0xFF.
  EXPECT_TRUE(in.add('\xff'));
  EXPECT_EQ(in.readChar(), 0xFF);
  EXPECT_EQ(in.readChar(), -1);

  // Push-back never steps before the start of the file.
  in.setOffset(1);
  // Pushing back three bytes from offset 1 fails, and the position stops at 0.
  EXPECT_FALSE(in.add(Bytes("abc")));
  EXPECT_EQ(in.getCurrentOffset(), 0);
  EXPECT_FALSE(in.add('x'));
  in.setOffset(-4);  // ignored
  EXPECT_EQ(in.getCurrentOffset(), 0);
  in.setOffset(50);  // beyond the end: reads end
  EXPECT_EQ(in.readChar(), -1);
  EXPECT_EQ(in.available(), 0);
}

TEST(FileInputStreamTest, MissingFileRaisesCannotOpen) {
  ScratchDir scratch;
  // Both a missing file and the scratch path with no file name raise the same token from the
  // constructor.
  EXPECT_EQ(RaisedToken([&] { VELTFileInputStream in(scratch.path("none.bin")); }),
            "CANNOT_OPEN_FILE");
  EXPECT_EQ(RaisedToken([&] { VELTFileInputStream in(scratch.path()); }), "CANNOT_OPEN_FILE");
}

TEST(FileInputStreamTest, DuplicatesReadIndependently) {
  ScratchDir scratch;
  scratch.file("f.txt", "abcdefgh");
  VELTFileInputStream first(scratch.path("f.txt"));
  EXPECT_EQ(first.readChar(), 'a');
  // duplicate returns a new stream that the caller owns. It starts at the source's current offset,
  // 1.
  std::unique_ptr<VELTInputStream> second(first.duplicate());
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->getCurrentOffset(), 1);
  EXPECT_EQ(first.readChar(), 'b');
  EXPECT_EQ(first.readChar(), 'c');
  EXPECT_EQ(second->readChar(), 'b');
  std::unique_ptr<VELTInputStream> third(second->duplicate());
  EXPECT_EQ(Drain(first), "defgh");
  // third was duplicated from second at offset 2, so it reads "cdefgh" even though first has
  // already reached the end.
  EXPECT_EQ(Drain(*third), "cdefgh");
  // second is at offset 2 of 8 bytes, so 6 remain.
  EXPECT_EQ(second->available(), 6);
  EXPECT_TRUE(second->add('b'));
  EXPECT_EQ(Drain(*second), "bcdefgh");
  first.setOffset(-1);  // a negative offset must not switch it back to the shared position
  // The drain left first at the end, offset 8, and the negative offset leaves it there.
  EXPECT_EQ(first.getCurrentOffset(), 8);
}

TEST(FileInputStreamTest, FileCutShortAfterOpeningEndsCleanly) {
  ScratchDir scratch;
  const std::string native = scratch.file("cut.txt", std::string(100, 'a'));
  VELTFileInputStream in(scratch.path("cut.txt"));
  char buffer[64];
  EXPECT_EQ(in.read(buffer, 10), 10);
  // The file shrinks to 20 bytes while the stream sits at offset 10.
  fs::resize_file(native, 20);
  EXPECT_EQ(in.available(), 10);  // the size now, not the size at opening
  EXPECT_EQ(in.read(buffer, 64), 10);
  EXPECT_EQ(in.read(buffer, 64), -1);
  EXPECT_EQ(in.available(), 0);
  // skip answers the new position, capped at the current size of 20.
  EXPECT_EQ(in.skip(50), 20);
  fs::resize_file(native, 0);
  EXPECT_EQ(in.available(), 0);
  EXPECT_EQ(in.readChar(), -1);
  EXPECT_EQ(in.skip(5), 20);  // past the new end already: stays
}

TEST(FileInputStreamTest, WrapsAStreamWithoutClosingIt) {
  ScratchDir scratch;
  const std::string native = scratch.file("s.txt", "xyz");
  FILE* stream = std::fopen(native.c_str(), "rb");
  ASSERT_NE(stream, nullptr);
  {
    // A stream built on a FILE* does not close it when destroyed.
    VELTFileInputStream in(stream);
    EXPECT_EQ(Drain(in), "xyz");
  }
  // The seek and read succeed, so the FILE is still open after the stream is gone.
  EXPECT_EQ(std::fseek(stream, 0, SEEK_SET), 0);
  EXPECT_EQ(std::fgetc(stream), 'x');
  EXPECT_EQ(std::fclose(stream), 0);

  VELTFileInputStream none(static_cast<FILE*>(nullptr));  // no descriptor: empty, no crash
  EXPECT_EQ(none.readChar(), -1);
  EXPECT_EQ(none.available(), 0);
  EXPECT_EQ(none.duplicate(), nullptr);
}

#ifndef _WIN32
TEST(FileInputStreamTest, PipeKeepsPushedBackBytes) {
  // The pipe cannot seek, so its offset is -1, it cannot be duplicated, and pushed-back bytes are
  // held by the stream.
  FILE* pipe = popen("printf 'ab cd'", "r");
  ASSERT_NE(pipe, nullptr);
  {
    VELTFileInputStream in(pipe);
    EXPECT_EQ(in.getCurrentOffset(), -1);
    EXPECT_EQ(in.duplicate(), nullptr);
    EXPECT_EQ(in.readChar(), 'a');
    EXPECT_EQ(in.readChar(), 'b');
    EXPECT_TRUE(in.add('b'));
    EXPECT_TRUE(in.add(Bytes("xa")));  // pushed back last, read first
    // Only the three pushed-back bytes are counted.
    EXPECT_EQ(in.available(), 3);
    char buffer[8] = {};
    // The read delivers only the pushed-back bytes, "xa" and then 'b', even though 8 were asked
    // for.
    EXPECT_EQ(in.read(buffer, 8), 3);
    EXPECT_EQ(std::string(buffer, 3), "xab");
    EXPECT_TRUE(in.add('Q'));
    EXPECT_EQ(in.skip(2), 2);  // the pushed-back byte and one from the pipe
    // The space after "ab" was the pipe byte that skip consumed.
    EXPECT_EQ(Drain(in), "cd");
  }
  // The stream left the pipe open, so it is closed here.
  pclose(pipe);
}
#endif

TEST(FileOutputStreamTest, WritesFilesStreamsAndSharedDescriptors) {
  ScratchDir scratch;
  {
    VELTFileOutputStream out(scratch.path("a.txt"));
    out.write("line\n", 5);
    out.writeChar('x');
    // The null and negative writes are ignored and do not mark the stream as failed.
    out.write(nullptr, 3);
    out.write("y", -1);
    out.flush();
    EXPECT_FALSE(out.hasFailed());
  }
  EXPECT_EQ(ReadAll(scratch.native("a.txt")), "line\nx");
  {
    VELTFileOutputStream again(scratch.path("a.txt"));  // truncates
    const std::string big(1 << 20, 'b');
    // A single write of 1 MiB, which must arrive whole.
    again.write(big.data(), static_cast<int>(big.size()));
  }
  EXPECT_EQ(ReadAll(scratch.native("a.txt")), std::string(1 << 20, 'b'));

  FILE* stream = std::fopen(scratch.native("s.txt").c_str(), "wb");
  ASSERT_NE(stream, nullptr);
  std::fputs("first ", stream);  // still in the stream's buffer
  {
    // The stream writes through the same FILE, so the bytes keep their order: "first second
    // third".
    VELTFileOutputStream out(stream);
    out.write("second", 6);
  }
  std::fputs(" third", stream);  // the stream stays open
  EXPECT_EQ(std::fclose(stream), 0);
  EXPECT_EQ(ReadAll(scratch.native("s.txt")), "first second third");

  // The handle owns the descriptor. Both streams write through it.
  VELTFileDescriptorHandle shared(
      new VELTFileDescriptor(scratch.path("d.txt"), VELTFileDescriptor::WriteBinary));
  {
    VELTFileOutputStream one(shared.Get());
    VELTFileOutputStream two(shared.Get());
    one.write("12", 2);
    two.write("34", 2);
    // Closing one stream makes its later writes fail and be lost, while the other stream keeps
    // writing to the shared descriptor.
    one.close();
    one.write("lost", 4);
    EXPECT_TRUE(one.hasFailed());
    two.write("5", 1);
    EXPECT_FALSE(two.hasFailed());
  }
  EXPECT_EQ(ReadAll(scratch.native("d.txt")), "12345");

  // With no descriptor, a write sets the failed state instead of crashing.
  VELTFileOutputStream nothing(static_cast<VELTFileDescriptor*>(nullptr));
  nothing.write("x", 1);
  EXPECT_TRUE(nothing.hasFailed());
  // The scratch path with no file name cannot be opened for writing.
  EXPECT_EQ(RaisedToken([&] { VELTFileOutputStream bad(scratch.path()); }), "CANNOT_OPEN_FILE");
}

TEST(FileOutputStreamTest, StandardStreamsLeaveTheirDescriptorsOpen) {
  { VELTFileOutputStream out; }
  { VELTFileInputStream in; }
  VELTFileOutputStream out;
  out.write("\n", 1);  // descriptor 1 is still open after the streams above went
  EXPECT_FALSE(out.hasFailed());
}

}  // namespace
