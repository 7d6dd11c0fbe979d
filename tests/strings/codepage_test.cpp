/*
 * Tests the code-page layer under VELTString: a process-wide converter cache that hands out one
 * shared converter per known name, leases that give each holder a private converter with a
 * fallback to the default, and VELTString conversion from and to code pages. Every conversion back
 * to bytes first sizes its buffer with getConvertToMBCSSize and then calls convertToMBCS. The last
 * test runs four threads at once against one stateful code page and counts any mismatch in an
 * atomic.
 */
#include <VELTBase/VELTString.h>
#include <VELTBase/VELTStringCodepageConverter.h>

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

// Returns the converted bytes up to the first null, or "<failed>" when the size query gives zero
// or the conversion reports anything but Success. The reported size includes the terminator, so
// buf.data() is a null-terminated string.
std::string ToCodepage(const VELTString& s, const char* codepage) {
  std::vector<char> buf(static_cast<std::size_t>(s.getConvertToMBCSSize(codepage)));
  if (buf.empty() || s.convertToMBCS(buf.data(), static_cast<int>(buf.size()), codepage) !=
                         VELTResult::Success) {
    return "<failed>";
  }
  return buf.data();
}

TEST(VELTStringCodepageConverterTest, OpenCachesKnownNamesOnly) {
  VELTStringCodepageConverter& cache = VELTStringCodepageConverter::Instance();
  EXPECT_EQ(&cache, &VELTStringCodepageConverter::Instance());

  UConverter* latin1 = cache.Open("ISO-8859-1");
  ASSERT_NE(latin1, nullptr);
  // A second Open for the same known name must return the very same pointer, which shows the cache
  // keeps it.
  EXPECT_EQ(cache.Open("ISO-8859-1"), latin1);

  // Unknown and empty names are not cached: every call asks again and gets null.
  for (const char* name : {"no-such-codepage", ""}) {
    EXPECT_EQ(cache.Open(name), nullptr) << name;
    EXPECT_EQ(cache.Open(name), nullptr) << name;
  }
  // A null name selects the default converter; GetBestCodepageConverter falls back to it for an
  // unknown name and returns the cached one for a known name.
  UConverter* byDefault = cache.Open(nullptr);
  ASSERT_NE(byDefault, nullptr);
  EXPECT_EQ(cache.GetBestCodepageConverter("no-such-codepage"), byDefault);
  EXPECT_EQ(cache.GetBestCodepageConverter("ISO-8859-1"), latin1);
}

TEST(VELTStringCodepageConverterTest, LeasesGiveEachHolderItsOwnConverter) {
  VELTStringCodepageConverter::Lease_t first("ISO-8859-1");
  VELTStringCodepageConverter::Lease_t second("ISO-8859-1");
  ASSERT_NE(first.Get(), nullptr);
  ASSERT_NE(second.Get(), nullptr);
  // Leases must share a converter neither with each other nor with the cache, so that no two
  // holders drive one converter's state.
  EXPECT_NE(first.Get(), second.Get());
  EXPECT_NE(first.Get(), VELTStringCodepageConverter::Instance().Open("ISO-8859-1"));
  EXPECT_FALSE(first.NamedFailed());
  EXPECT_FALSE(first.IsUTF8());

  VELTStringCodepageConverter::Lease_t utf8("utf8");
  EXPECT_TRUE(utf8.IsUTF8());

  // An unknown name sets NamedFailed; by default the lease still holds a working converter, while
  // passing false as the second argument leaves it empty.
  VELTStringCodepageConverter::Lease_t unknown("no-such-codepage");
  EXPECT_TRUE(unknown.NamedFailed());
  EXPECT_TRUE(unknown.IsValid());  // the default converter instead
  VELTStringCodepageConverter::Lease_t strict("no-such-codepage", false);
  EXPECT_TRUE(strict.NamedFailed());
  EXPECT_FALSE(strict.IsValid());
  EXPECT_EQ(strict.Get(), nullptr);
}

TEST(VELTStringCodepageConverterTest, RoundTripsThroughSeveralCodepages) {
  struct Case {
    const char* codepage;
    const char* bytes;
    const char* utf8;
  };
  const Case cases[] = {
      {"ISO-8859-1", "caf\xE9", "caf\xC3\xA9"},
      {"windows-1252", "\x80 5", "\xE2\x82\xAC 5"},
      {"Shift_JIS", "\x82\xA0\x82\xA2", "\xE3\x81\x82\xE3\x81\x84"},
      {"EUC-JP", "\xA4\xA2", "\xE3\x81\x82"},
      {"GB18030", "\x81\x30\x81\x30", "\xC2\x80"},
      // A stateful encoding: the escape sequences must come back where they were.
      {"ISO-2022-JP", "a\x1B$B$\"\x1B(Bb", "a\xE3\x81\x82" "b"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.codepage);
    // Each case decodes the bytes, checks that no bad conversion was flagged, compares with the
    // same text built from UTF-8, and encodes back to exactly the original bytes.
    const VELTString s(c.bytes, c.codepage);
    EXPECT_FALSE(s.getBadConversion());
    EXPECT_TRUE(s.equals(VELTString(c.utf8, "UTF-8")));
    EXPECT_EQ(ToCodepage(s, c.codepage), c.bytes);
  }
}

// Several threads convert with one stateful code page at once. Every thread must get its
// own converter state: a shared one would mix up the escape sequences (and race).
TEST(VELTStringCodepageConverterTest, ConcurrentConversionsWithOneCodepage) {
  std::string bytes;
  std::string utf8;
  for (int i = 0; i < 40; ++i) {
    bytes += "x\x1B$B$\"$$$&\x1B(By";  // x, three kana, y
    utf8 += "x\xE3\x81\x82\xE3\x81\x84\xE3\x81\x86y";
  }
  const VELTString expected(utf8.c_str(), "UTF-8");
  std::atomic<int> failures{0};
  std::atomic<int> ready{0};
  constexpr int kThreads = 4;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&] {
      // The ready counter is a start barrier: each thread spins until all four have started, so
      // that their conversions overlap.
      ++ready;
      while (ready.load() < kThreads) std::this_thread::yield();
      std::vector<char> buf(bytes.size() + 1);
      for (int i = 0; i < 1000; ++i) {
        const VELTString s(bytes.c_str(), "ISO-2022-JP");
        if (!s.equals(expected)) ++failures;
        // The reported size must be the byte length plus one for the terminator; a wrong size, a
        // failed status or different bytes each count as a failure for that iteration.
        if (s.getConvertToMBCSSize("ISO-2022-JP") != static_cast<int>(bytes.size()) + 1 ||
            s.convertToMBCS(buf.data(), static_cast<int>(buf.size()), "ISO-2022-JP") != VELTResult::Success ||
            bytes != buf.data()) {
          ++failures;
        }
      }
    });
  }
  for (auto& t : threads) t.join();
  EXPECT_EQ(failures.load(), 0);
}

}  // namespace
