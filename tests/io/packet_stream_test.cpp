/*
 * Tests three stream layers that sit over another input or output stream: a packet-buffered input
 * stream, a packet-buffered output stream and a line-counting input stream. StoringStream acts
 * like a pipe below the input layers. It counts its reads and records pushed-back strings, so a
 * test can tell whether a push-back stayed in the packet or was handed down. RecordingOutput keeps
 * each block the output layer writes, so block boundaries can be compared. The cases cover
 * delivery for many capacities, offset and available counts, push-back, refill and packet access,
 * copies, and the line count following reads and push-backs.
 */
#include <VELTBase/Gk_IndexedInputStream.h>
#include <VELTBase/Gk_PacketInputStream.h>
#include <VELTBase/Gk_PacketOutputStream.h>
#include <VELTBase/Gk_Source.h>
#include <VELTBase/Gk_String.h>
#include <VELTBase/VELTAllocException.h>
#include <VELTBase/VELTFileInputStream.h>
#include <VELTBase/VELTStringInputStream.h>
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "file_test_support.h"

using namespace velt_test;

namespace {

// Copies by length rather than stopping at a NUL, so bytes after an embedded zero survive; an
// empty string gives an empty std::string without touching its data.
std::string Str(const Gk_String& s) {
  return s.length() > 0 ? std::string(static_cast<char*>(s), static_cast<std::size_t>(s.length()))
                        : std::string();
}

// Builds a Gk_String of exactly the given length, so push-back strings can hold any byte.
Gk_String Bytes(const std::string& s) { return Gk_String(s.data(), static_cast<int>(s.size())); }

// A source over fixed bytes that counts its reads and keeps pushed-back bytes in a store
// of its own (delivered before the rest, first byte first), like a stream on a pipe.
class StoringStream : public VELTInputStream {
public:
  explicit StoringStream(std::string data) : data_(std::move(data)) {}
  VELTInputStream* duplicate() override { return nullptr; }
  // Serves pushed-back bytes first, then the fixed data. For example, with "ab" kept and "xyz"
  // unread, n = 4 gives "abxy" and returns 4. Nothing copied, n = 0 included, answers -1 rather
  // than 0.
  int read(char* dst, int n) override {
    ++reads;
    int k = 0;
    while (k < n && !kept_.empty()) {
      dst[k++] = kept_.front();
      kept_.erase(0, 1);
    }
    while (k < n && pos_ < data_.size()) dst[k++] = data_[pos_++];
    return k > 0 ? k : -1;
  }
  // Counts kept bytes plus unread data, so a push-back raises it just as it raises the logical
  // length left.
  int available() const override { return static_cast<int>(kept_.size() + data_.size() - pos_); }
  // A single pushed-back byte goes in front of the store but is not recorded in pushes; only
  // string push-backs show up there for the tests to check.
  bool add(char c) override {
    kept_.insert(0, 1, c);
    return true;
  }
  // The whole string goes in front in its own order, so its first byte is the next one read.
  bool add(const Gk_String& s) override {
    pushes.push_back(Str(s));
    kept_.insert(0, Str(s));
    return true;
  }
  // The logical position is the bytes taken from data minus those pushed back, e.g. pos_ 5 with 2
  // kept gives 3.
  long getCurrentOffset() const override {
    return static_cast<long>(pos_) - static_cast<long>(kept_.size());
  }
  // Drops the pushed-back bytes so the next read starts exactly at the requested data position.
  void setOffset(long offset) override {
    kept_.clear();
    pos_ = static_cast<std::size_t>(offset);
  }

  // Counts every call to read, including ones that answer -1; tests compare it before and after a
  // push-back to show the layer above made no call down.
  int reads = 0;
  std::vector<std::string> pushes;

private:
  std::string data_;
  std::size_t pos_ = 0;
  std::string kept_;
};

// Records each block written to it.
class RecordingOutput : public VELTOutputStream {
public:
  // Each call becomes one block, so the tests see exactly where the packet layer split or joined
  // writes.
  void write(const char* data, int n) override { blocks.emplace_back(data, static_cast<std::size_t>(n)); }
  void flush() override { ++flushes; }
  void close() override { ++closes; }
  std::vector<std::string> blocks;
  int flushes = 0;
  int closes = 0;
};

// Stops at the first negative result, so bytes of 0x80 and above must come back as 128..255 for
// this to read past them.
std::string ReadAllChars(VELTInputStream& in) {
  std::string out;
  for (int c = in.readChar(); c >= 0; c = in.readChar()) out.push_back(static_cast<char>(c));
  return out;
}

// Repeats a..z, so position i holds 'a' + i % 26 and a byte read from the wrong offset shows as a
// wrong letter.
std::string Pattern(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s.push_back(static_cast<char>('a' + i % 26));
  return s;
}

}  // namespace

TEST(PacketInputStream, DeliversEveryByteThenEndForAnyCapacity) {
  const std::string data = "0123456789";
  // Capacities 0 and -5 are included; the checks require every byte to arrive for them too.
  for (int capacity : {1, 3, 4, 10, 16, 0, -5}) {
    SCOPED_TRACE(capacity);
    StoringStream under(data);
    Gk_PacketInputStream in(&under, capacity);
    EXPECT_EQ(ReadAllChars(in), data);
    EXPECT_EQ(in.readChar(), -1);
    // After the end: nothing left and the offset is the length, not one past it.
    EXPECT_EQ(in.available(), 0);
    EXPECT_EQ(in.getCurrentOffset(), 10);
  }
}

TEST(PacketInputStream, HighBytesAreNotNegative) {
  StoringStream under(std::string("\xff\x80", 2));
  Gk_PacketInputStream in(&under, 4);
  EXPECT_EQ(in.readChar(), 255);
  EXPECT_EQ(in.readChar(), 128);
  EXPECT_EQ(in.readChar(), -1);
}

TEST(PacketInputStream, AvailableAndOffsetFollowTheLogicalPosition) {
  StoringStream under("abcdefghij");
  Gk_PacketInputStream in(&under, 4);
  EXPECT_EQ(in.available(), 10);
  EXPECT_EQ(in.getCurrentOffset(), 0);
  for (int i = 1; i <= 10; ++i) {
    in.readChar();
    EXPECT_EQ(in.available(), 10 - i);
    EXPECT_EQ(in.getCurrentOffset(), i);
  }
}

TEST(PacketInputStream, ReadCopiesAcrossPackets) {
  struct Case {
    int capacity, first, second;
    int got1, got2;
    std::string text1, text2;
  };
  // With capacity 4, a read of 6 crosses packets to give "abcdef" and the next read gets the 4
  // left. A read of 10 then 1 answers -1 at the end. A read of 0 answers 0, not -1.
  const Case cases[] = {
      {4, 6, 10, 6, 4, "abcdef", "ghij"},
      {4, 10, 1, 10, -1, "abcdefghij", ""},
      {16, 3, 3, 3, 3, "abc", "def"},
      {1, 0, 11, 0, 10, "", "abcdefghij"},
  };
  for (const Case& c : cases) {
    StoringStream under("abcdefghij");
    Gk_PacketInputStream in(&under, c.capacity);
    char buf[32] = {};
    EXPECT_EQ(in.read(buf, c.first), c.got1);
    EXPECT_EQ(std::string(buf, c.got1 > 0 ? c.got1 : 0), c.text1);
    EXPECT_EQ(in.read(buf, c.second), c.got2);
    EXPECT_EQ(std::string(buf, c.got2 > 0 ? c.got2 : 0), c.text2);
  }
  StoringStream under("ab");
  Gk_PacketInputStream in(&under, 4);
  // A null destination answers -1 even though bytes are available.
  EXPECT_EQ(in.read(nullptr, 3), -1);
}

// Pushing back bytes that were just read from the current packet only steps back inside it: the
// read count below is unchanged and nothing is handed down.
TEST(PacketInputStream, PushBackInsideThePacketTouchesNothingBelow) {
  StoringStream under("xyz");
  Gk_PacketInputStream in(&under, 8);
  EXPECT_EQ(in.readChar(), 'x');
  const int reads = under.reads;
  EXPECT_TRUE(in.add('x'));
  EXPECT_EQ(in.readChar(), 'x');
  EXPECT_EQ(in.readChar(), 'y');
  EXPECT_TRUE(in.add(Bytes("xy")));
  EXPECT_EQ(under.reads, reads);
  EXPECT_TRUE(under.pushes.empty());
  EXPECT_EQ(ReadAllChars(in), "xyz");
}

TEST(PacketInputStream, PushBackBeforeThePacketKeepsReadingOrder) {
  // Capacity 4 over "abcdefgh": after reading a..e the packet holds "efgh" at position 1.
  StoringStream under("abcdefgh");
  Gk_PacketInputStream in(&under, 4);
  for (char expected : std::string("abcde")) EXPECT_EQ(in.readChar(), expected);
  EXPECT_TRUE(in.add('e'));  // inside the packet
  EXPECT_TRUE(in.add('d'));  // before it: handed down with the unread rest
  ASSERT_EQ(under.pushes.size(), 1u);
  EXPECT_EQ(under.pushes[0], "defgh");
  // The offset went from 5 back to 3, and available is 5 for the unread "defgh".
  EXPECT_EQ(in.getCurrentOffset(), 3);
  EXPECT_EQ(in.available(), 5);
  // Once the packet's contents have been handed down, a further string goes straight below and
  // becomes the last recorded push.
  EXPECT_TRUE(in.add(Bytes("bc")));
  EXPECT_EQ(under.pushes.back(), "bc");
  EXPECT_EQ(ReadAllChars(in), "bcdefgh");
}

TEST(PacketInputStream, PushBackOverAStringStreamSteps) {
  Gk_String text("hello world");
  VELTStringInputStream under(text);
  Gk_PacketInputStream in(&under, 4);
  for (char expected : std::string("hello")) EXPECT_EQ(in.readChar(), expected);
  // Position 1 in the packet "o wo": two bytes back reach before it.
  EXPECT_TRUE(in.add(Bytes("lo")));
  EXPECT_EQ(ReadAllChars(in), "lo world");
}

// Without a stream below, the offset answers -1 and a byte push-back fails, while an empty string
// push-back succeeds since there is nothing to push.
TEST(PacketInputStream, PushBackWithoutUnderlyingStreamFails) {
  Gk_PacketInputStream in(nullptr, 4);
  EXPECT_EQ(in.readChar(), -1);
  EXPECT_EQ(in.available(), 0);
  EXPECT_EQ(in.getCurrentOffset(), -1);
  EXPECT_FALSE(in.add('x'));
  EXPECT_TRUE(in.add(Gk_String()));
  EXPECT_EQ(in.duplicate(), nullptr);
}

// Going back to 2 after reading from 7 gives '2', so no stale packet bytes from the earlier
// position are reused.
TEST(PacketInputStream, SetOffsetDropsThePacket) {
  Gk_String text("0123456789");
  VELTStringInputStream under(text);
  Gk_PacketInputStream in(&under, 4);
  EXPECT_EQ(in.readChar(), '0');
  in.setOffset(7);
  EXPECT_EQ(in.getCurrentOffset(), 7);
  EXPECT_EQ(ReadAllChars(in), "789");
  in.setOffset(2);
  EXPECT_EQ(in.readChar(), '2');
}

// After 'a' (offset 1), skipping 5 lands on 'g'. A skip of 100 answers only the 3 bytes left, and
// at the end a skip answers 0.
TEST(PacketInputStream, SkipGoesThroughThePacket) {
  StoringStream under("abcdefghij");
  Gk_PacketInputStream in(&under, 4);
  EXPECT_EQ(in.readChar(), 'a');
  EXPECT_EQ(in.skip(5), 5);
  EXPECT_EQ(in.readChar(), 'g');
  EXPECT_EQ(in.skip(100), 3);
  EXPECT_EQ(in.skip(1), 0);
}

// With 2000 bytes consumed, refill leaves the packet as it was, still starting at data[0]. With
// 2001 it keeps the 4096 - 2001 = 2095 unread bytes and reads 2001 more behind them, so the packet
// starts at data[2001]. The logical offset is unchanged in both cases.
TEST(PacketInputStream, ReFillCompactsOnlyAfterMoreThan2000Bytes) {
  const std::string data = Pattern(10000);
  for (int consumed : {2000, 2001}) {
    SCOPED_TRACE(consumed);
    StoringStream under(data);
    Gk_PacketInputStream in(&under, 4096);
    std::string got;
    for (int i = 0; i < consumed; ++i) got.push_back(static_cast<char>(in.readChar()));
    in.reFill();
    int index = 0, size = 0;
    const char* p = in.getCurrentPacket(index, size);
    ASSERT_NE(p, nullptr);
    if (consumed == 2000) {
      EXPECT_EQ(size, 4096);
      EXPECT_EQ(p[0], data[0]);
    } else {
      EXPECT_EQ(size, 4096);  // 2095 kept + 2001 read behind them
      EXPECT_TRUE(std::string(p, 4096) == data.substr(2001, 4096));
    }
    EXPECT_EQ(in.getCurrentOffset(), consumed);
    got += ReadAllChars(in);
    EXPECT_TRUE(got == data);
  }
}

// The whole 2500-byte source already fits in one packet and nothing is left below, so refill keeps
// it unchanged although 2400 > 2000 bytes were consumed.
TEST(PacketInputStream, ReFillAtTheEndKeepsThePacket) {
  const std::string data = Pattern(2500);
  StoringStream under(data);
  Gk_PacketInputStream in(&under, 4096);
  for (int i = 0; i < 2400; ++i) in.readChar();
  in.reFill();
  int index = 0, size = 0;
  const char* p = in.getCurrentPacket(index, size);
  EXPECT_EQ(size, 2500);
  EXPECT_TRUE(std::string(p, 2500) == data);
  EXPECT_EQ(ReadAllChars(in), data.substr(2400));
}

// The caller advances index itself. When index reaches the packet size, the next call moves on to
// the following packet. After the last byte it answers null with size and index both 0.
TEST(PacketInputStream, GetCurrentPacketWalksEveryByte) {
  StoringStream under("abcdefghij");
  Gk_PacketInputStream in(&under, 4);
  std::string got;
  int index = 0, size = 0;
  for (char* p = in.getCurrentPacket(index, size); p != nullptr; p = in.getCurrentPacket(index, size)) {
    got.push_back(p[index]);
    ++index;
  }
  EXPECT_EQ(got, "abcdefghij");  // the last byte of each packet included
  EXPECT_EQ(size, 0);
  EXPECT_EQ(index, 0);
}

// Ten bytes replace the packet whole although the capacity is 4, and all of them are read back.
TEST(PacketInputStream, SetCurrentPacketReplacesTheBytes) {
  StoringStream under("");
  Gk_PacketInputStream in(&under, 4);
  Gk_String s = Bytes("0123456789");
  in.setCurrentPacket(s);
  EXPECT_EQ(ReadAllChars(in), "0123456789");
}

// The copy and the original both read 'b' next, so each keeps its own packet bytes and index.
// Assignment takes the source's capacity of 4 over the target's 2.
TEST(PacketInputStream, CopyKeepsBufferAndCounters) {
  StoringStream under("abcdefgh");
  Gk_PacketInputStream in(&under, 4);
  EXPECT_EQ(in.readChar(), 'a');
  Gk_PacketInputStream copy(in);
  EXPECT_EQ(copy.readChar(), 'b');
  EXPECT_EQ(in.readChar(), 'b');
  Gk_PacketInputStream assigned(nullptr, 2);
  assigned = in;
  EXPECT_EQ(assigned.capacity(), 4);
  EXPECT_EQ(assigned.readChar(), 'c');
  EXPECT_EQ(in.readChar(), 'c');
}

// With packets of 3, the tokens and separators in "  12 ab\ncd  " cross packet ends; peek returns
// "ab" without consuming it, so next returns it again.
TEST(PacketInputStream, ScannerReadsTokensThroughIt) {
  Gk_String text("  12 ab\ncd  ");
  VELTStringInputStream under(text);
  Gk_PacketInputStream in(&under, 3);
  Gk_Source source(&in, false);
  source.setWhiteSpace(Gk_Source::WhiteSpace(" \n"));
  EXPECT_EQ(std::string(static_cast<char*>(source.next())), "12");
  EXPECT_EQ(std::string(static_cast<char*>(source.peek())), "ab");
  EXPECT_EQ(std::string(static_cast<char*>(source.next())), "ab");
  EXPECT_EQ(std::string(static_cast<char*>(source.next())), "cd");
  EXPECT_TRUE(source.isEmpty());
}

// Before any read, available reports the whole file, which is larger than one 4096-byte packet.
TEST(PacketInputStream, ReadsAFile) {
  ScratchDir dir;
  const std::string data = Pattern(10000);
  dir.file("data.bin", data);
  VELTFileInputStream under(dir.path("data.bin"));
  Gk_PacketInputStream in(&under, 4096);
  EXPECT_EQ(in.available(), 10000);
  EXPECT_TRUE(ReadAllChars(in) == data);
  EXPECT_EQ(in.available(), 0);
  EXPECT_EQ(in.getCurrentOffset(), 10000);
}

// A packet of INT_MAX bytes leaves no room for the string's closing NUL: refused as too
// large, where the size plus one used to wrap to a tiny buffer that reads then overran.
TEST(PacketStreams, CapacityOfIntMaxIsRefused) {
  StoringStream source("abc");
  EXPECT_THROW(Gk_PacketInputStream(&source, INT_MAX), VELTAllocException);
  EXPECT_THROW(Gk_PacketOutputStream(nullptr, INT_MAX), VELTAllocException);
}

// The stream below may answer INT_MAX (a file over 2 GiB): adding the packet's unread
// bytes saturates instead of overflowing.
TEST(PacketInputStream, AvailableSaturatesAtIntMax) {
  // Only available is overridden; reads still come from 64 bytes of 'x'.
  class Endless : public StoringStream {
  public:
    Endless() : StoringStream(std::string(64, 'x')) {}
    int available() const override { return INT_MAX; }
  } source;
  Gk_PacketInputStream in(&source, 16);
  EXPECT_EQ(in.readChar(), 'x');
  EXPECT_EQ(in.available(), INT_MAX);
}

// With capacity 8, the first 5 bytes wait. Five more would exceed 8, so "12345" is written and
// "abcde" waits (count 5). A 20-byte write, larger than the capacity, first writes the waiting
// "abcde" and then the 20 bytes as one block, leaving count 0.
TEST(PacketOutputStream, BuffersAndWritesInBlocks) {
  RecordingOutput out;
  Gk_PacketOutputStream packets(&out, 8);
  packets.write("12345", 5);
  EXPECT_TRUE(out.blocks.empty());
  packets.write("abcde", 5);
  ASSERT_EQ(out.blocks.size(), 1u);
  EXPECT_EQ(out.blocks[0], "12345");
  EXPECT_EQ(packets.count(), 5);
  const std::string big(20, 'z');
  packets.write(big.data(), 20);
  ASSERT_EQ(out.blocks.size(), 3u);
  EXPECT_EQ(out.blocks[1], "abcde");
  EXPECT_EQ(out.blocks[2], big);
  EXPECT_EQ(packets.count(), 0);
  packets.write("12345678", 8);  // n = capacity: straight through
  EXPECT_EQ(out.blocks.back(), "12345678");
  // A null pointer or a zero length adds nothing to the waiting count.
  packets.write(nullptr, 3);
  packets.write("x", 0);
  EXPECT_EQ(packets.count(), 0);
}

// With capacity 3, each third byte fills the buffer and writes it as one block, leaving "g"
// waiting. flush writes "gh" and then flushes the stream below once.
TEST(PacketOutputStream, CharsFillTheBufferThenFlush) {
  RecordingOutput out;
  Gk_PacketOutputStream packets(&out, 3);
  for (char c : std::string("abcdefg")) packets.writeChar(c);
  ASSERT_EQ(out.blocks.size(), 2u);
  EXPECT_EQ(out.blocks[0], "abc");
  EXPECT_EQ(out.blocks[1], "def");
  packets.write('h');
  packets.flush();
  EXPECT_EQ(out.blocks.back(), "gh");
  EXPECT_EQ(out.flushes, 1);
  packets.flushBuffer();
  EXPECT_EQ(out.blocks.size(), 3u);  // nothing waiting, nothing written
}

// close reaches the stream below without writing the waiting "abc", and the destructor writes
// nothing either. The orphan case only has to run with no stream below.
TEST(PacketOutputStream, CloseAndDestructionDoNotWriteWaitingBytes) {
  RecordingOutput out;
  {
    Gk_PacketOutputStream packets(&out, 8);
    packets.write("abc", 3);
    packets.close();
    EXPECT_EQ(out.closes, 1);
  }
  EXPECT_TRUE(out.blocks.empty());
  Gk_PacketOutputStream orphan(nullptr, 2);
  orphan.write("abcdef", 6);
  orphan.flush();
}

// "a\nb\n\nc" has 6 bytes. Reading 'a' and '\n' gives index 1, and pushing '\n' back gives 0.
// Reading 5 bytes, "\nb\n\nc", crosses 3 line feeds to give 3. Pushing "\n\nc" back removes 2 to
// give 1, and reading those 3 bytes gives 3 again.
TEST(IndexedInputStream, CountsLineFeeds) {
  Gk_String text("a\nb\n\nc");
  VELTStringInputStream under(text);
  Gk_IndexedInputStream in(&under);
  EXPECT_EQ(in.getLineIndex(), 0);
  EXPECT_EQ(in.readChar(), 'a');
  EXPECT_EQ(in.readChar(), '\n');
  EXPECT_EQ(in.getLineIndex(), 1);
  EXPECT_TRUE(in.add('\n'));
  EXPECT_EQ(in.getLineIndex(), 0);
  char buf[8];
  EXPECT_EQ(in.read(buf, 8), 5);
  EXPECT_EQ(in.getLineIndex(), 3);
  EXPECT_TRUE(in.add(Bytes("\n\nc")));
  EXPECT_EQ(in.getLineIndex(), 1);
  EXPECT_EQ(in.read(buf, 8), 3);
  EXPECT_EQ(in.getLineIndex(), 3);
  EXPECT_EQ(in.readChar(), -1);
}

// A push-back that the stream below refuses (a string stream at its start) leaves the
// count alone; before, the count went down all the same.
TEST(IndexedInputStream, RefusedPushBackKeepsTheCount) {
  Gk_String text("a\nb");
  VELTStringInputStream under(text);
  Gk_IndexedInputStream in(&under);
  EXPECT_FALSE(in.add('\n'));
  EXPECT_FALSE(in.add(Bytes("x\n")));
  EXPECT_EQ(in.getLineIndex(), 0);
}

// With no stream below, the line index answers -1 while a byte push-back still answers true.
TEST(IndexedInputStream, WithoutUnderlyingStream) {
  Gk_IndexedInputStream in(nullptr);
  EXPECT_EQ(in.readChar(), -1);
  EXPECT_TRUE(in.add('\n'));
  EXPECT_EQ(in.getLineIndex(), -1);
  EXPECT_EQ(in.duplicate(), nullptr);
}

// After "one\n" the index is 1. The duplicate starts at that count and reads on to 3 by itself,
// while the original keeps 1 and still reads 't' at its own position.
TEST(IndexedInputStream, DuplicateKeepsTheCountAndReadsIndependently) {
  ScratchDir dir;
  dir.file("lines.txt", "one\ntwo\nthree\n");
  VELTFileInputStream under(dir.path("lines.txt"));
  Gk_IndexedInputStream in(&under);
  char buf[4];
  EXPECT_EQ(in.read(buf, 4), 4);
  std::unique_ptr<VELTInputStream> copy(in.duplicate());
  ASSERT_NE(copy, nullptr);
  auto* indexed = dynamic_cast<Gk_IndexedInputStream*>(copy.get());
  ASSERT_NE(indexed, nullptr);
  EXPECT_EQ(indexed->getLineIndex(), 1);
  EXPECT_EQ(ReadAllChars(*copy), "two\nthree\n");
  EXPECT_EQ(indexed->getLineIndex(), 3);
  EXPECT_EQ(in.getLineIndex(), 1);
  EXPECT_EQ(in.readChar(), 't');
}
