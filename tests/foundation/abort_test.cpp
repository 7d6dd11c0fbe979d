/*
 * Tests the process-wide abort flag and the error manager around it. setAbort raises the flag, and
 * checkAbort throws VELTAbortException once and clears it, on any thread.
 * VELTCallbackShared::IsAborted also consults a shared callback. AbortStateGuard clears the flag
 * and restores that callback around each test, because both outlive a test. ErrorRecorder listens
 * on the process bus to see what raise publishes. The last tests fix how Gk_Marker matches
 * keywords and orders tokens.
 */
#include <VELTBase/Gk_ErrMgr.h>
#include <VELTBase/Gk_Exception.h>
#include <VELTBase/VELTCallbackShared.h>
#include <VELTBase/VELTErrorEvent.h>
#include <VELTBase/VELTUnrecoverableError.h>

#include <VELC/VELCEventBus.h>
#include <VELC/VELCEventListener.h>

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

// Restores the process-wide abort state when a test ends, whatever it left behind.
class AbortStateGuard {
public:
  // Saves the callback before clearing, so the destructor can put back whatever the process had.
  AbortStateGuard() : m_callback(VELTCallbackShared::_abortCallback) { Clear(); }
  ~AbortStateGuard() {
    Clear();
    VELTCallbackShared::_abortCallback = m_callback;
  }

private:
  // Clears the flag by letting checkAbort throw and swallowing the exception; when the flag is
  // already down nothing is thrown.
  static void Clear() {
    try {
      Gk_ErrMgr::checkAbort();
    } catch (const VELTAbortException&) {
    }
  }
  bool (*m_callback)();
};

// Records the error texts sent to the process bus while it lives.
class ErrorRecorder : public VELCEventListener {
public:
  ErrorRecorder() { VELCEventBus::GetEventBus().AddListener(this); }
  ~ErrorRecorder() override { VELCEventBus::GetEventBus().RemoveListener(this); }
  void HandleEvent(VELCEvent& event) override {
    // Only error events are recorded; a null text is stored as an empty string so the two vectors
    // stay in step.
    if (auto* error = dynamic_cast<VELTErrorEvent*>(&event)) {
      texts.push_back(error->GetText() ? error->GetText() : "");
      levels.push_back(event.GetLevel());
    }
  }
  std::vector<std::string> texts;
  std::vector<VELTEventLevel> levels;
};

TEST(GkErrMgrTest, CheckAbortThrowsOnceAndClearsTheFlag) {
  AbortStateGuard guard;
  EXPECT_FALSE(Gk_ErrMgr::shouldAbort());
  EXPECT_NO_THROW(Gk_ErrMgr::checkAbort());
  Gk_ErrMgr::setAbort();
  EXPECT_TRUE(Gk_ErrMgr::shouldAbort());
  EXPECT_THROW(Gk_ErrMgr::checkAbort(), VELTAbortException);
  EXPECT_FALSE(Gk_ErrMgr::shouldAbort());
  EXPECT_NO_THROW(Gk_ErrMgr::checkAbort());
}

TEST(GkErrMgrTest, AbortSetOnOneThreadSurfacesOnAnother) {
  AbortStateGuard guard;
  std::atomic<bool> thrown{false};
  std::thread worker([&] {
    // The bound ends the worker even if the flag never reaches it, so a failure shows as thrown
    // staying false instead of a hang.
    for (int i = 0; i < 1000000 && !thrown; ++i) {
      try {
        Gk_ErrMgr::checkAbort();
      } catch (const VELTAbortException& e) {
        // The abort exception is expected to carry the value 0.
        EXPECT_EQ(e.GetValue(), 0);
        thrown = true;
      }
      std::this_thread::yield();
    }
  });
  Gk_ErrMgr::setAbort();
  worker.join();
  EXPECT_TRUE(thrown);
  EXPECT_FALSE(Gk_ErrMgr::shouldAbort());
}

int g_callbackCalls = 0;
bool CountingCallback() {
  ++g_callbackCalls;
  return true;
}

TEST(VELTCallbackSharedTest, IsAbortedCallsTheCallbackThenThrowsAndKeepsTheFlag) {
  AbortStateGuard guard;
  VELTCallbackShared::_abortCallback = nullptr;
  EXPECT_FALSE(VELTCallbackShared::IsAborted());
  Gk_ErrMgr::setAbort();
  EXPECT_FALSE(VELTCallbackShared::IsAborted());  // no callback: no throw

  g_callbackCalls = 0;
  VELTCallbackShared::_abortCallback = &CountingCallback;
  // With the flag set and a callback returning true, the callback runs exactly once and IsAborted
  // throws, yet the flag stays up for the guard to clear.
  EXPECT_THROW(VELTCallbackShared::IsAborted(), VELTAbortException);
  EXPECT_EQ(g_callbackCalls, 1);
  EXPECT_TRUE(Gk_ErrMgr::shouldAbort());
}

TEST(GkErrMgrTest, RaisePublishesTheTokenBeforeThrowing) {
  ErrorRecorder recorder;
  std::size_t seenWhenCaught = 0;
  try {
    Gk_ErrMgr::raise(Gk_Exception("CANNOT_OPEN_FILE"));
  } catch (const Gk_Marker& caught) {
    // Measured inside the handler: one recorded text here proves the event was published before
    // the exception left raise.
    seenWhenCaught = recorder.texts.size();
    EXPECT_STREQ(caught.token(), "CANNOT_OPEN_FILE");
  }
  EXPECT_EQ(seenWhenCaught, 1u);
  ASSERT_EQ(recorder.texts.size(), 1u);
  EXPECT_EQ(recorder.texts[0], "CANNOT_OPEN_FILE");
  EXPECT_EQ(recorder.levels[0], VELTEventLevelError);

  EXPECT_THROW(Gk_ErrMgr::raise(Gk_IOException("Gk_IOException")), Gk_Exception);
  EXPECT_NO_THROW(Gk_ErrMgr::doAssert(__FILE__, __LINE__));
  EXPECT_NO_THROW(Gk_ErrMgr::trap());
}

TEST(GkMarkerTest, KeywordComparison) {
  const struct {
    const char* mine;
    const char* theirs;
    int expected;
  } table[] = {
      {"ab#cd", "AB", 0},   {"ab#cd", "abc", 0},  {"ab#cd", "abcd", 0}, {"ab#cd", "abd", -1},
      {"ab#cd", "a", -1},   {"ab#cd", "abcde", 1}, {"abc", "abcd", 1},  {"abcd", "abc", -1},
      {"ABC", "abc", 0},    {"", "", 0},          {"a", "b", -1},       {"b", "a", 1},
      {"AB", "ab#cd", 0},   {"abc", "ab#cd", 0},  {"#abc", "", 0},      {"a##b", "a", 0},
      {"ab#cd", "ab#ce", -1},
  };
  for (const auto& row : table) {
    // For example "ab#cd" matches "ab", "abc" and "abcd" in any case but not "a" or "abcde", and
    // stays 0 with the markers swapped.
    EXPECT_EQ(Gk_Marker(row.mine).compare(Gk_Marker(row.theirs)), row.expected)
        << row.mine << " vs " << row.theirs;
  }
}

TEST(GkMarkerTest, EqualityAndOrderAreByteWise) {
  EXPECT_TRUE(Gk_Marker("abc") < Gk_Marker("abcd"));
  EXPECT_FALSE(Gk_Marker("abcd") < Gk_Marker("abc"));
  // Byte order without case folding: 'Z' sorts below 'a', and "\xe9" sorts above 'a' only because
  // bytes compare as unsigned.
  EXPECT_TRUE(Gk_Marker("Z") < Gk_Marker("a"));
  EXPECT_TRUE(Gk_Marker("a") < Gk_Marker("\xe9"));  // unsigned bytes
  EXPECT_TRUE(Gk_Marker("abc") == Gk_Marker("abc"));
  EXPECT_FALSE(Gk_Marker("abc") == Gk_Marker("ABC"));
  Gk_Exception e("CANNOT_OPEN_FILE");
  EXPECT_TRUE(e == Gk_Marker("CANNOT_OPEN_FILE"));
  Gk_Exception copy = e;
  // EXPECT_EQ compares the two pointers here, so a copy shares its token, and the size check shows
  // the exception holds just that pointer.
  EXPECT_EQ(copy.token(), e.token());
  EXPECT_EQ(sizeof(Gk_Exception), sizeof(const char*));
}

}  // namespace
