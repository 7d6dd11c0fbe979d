#include <VELTBase/Gk_ErrMgr.h>
#include <VELTBase/Gk_Exception.h>
#include <VELTBase/VELTCallbackShared.h>
#include <VELTBase/VELTErrorEvent.h>
#include <VELTBase/VELTUnrecoverableError.h>

#include <VELC/VELCEventBus.h>

#include <atomic>
#include <cstring>

namespace {

// The process-wide abort request. Written by the host on any thread, read at every
// abort point.
std::atomic<bool> g_abortRequested{false};

const char* TextOf(const char* token) { return token != nullptr ? token : ""; }

char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

// Gk_Marker

bool Gk_Marker::operator==(const Gk_Marker& other) const {
  return std::strcmp(TextOf(m_token), TextOf(other.m_token)) == 0;
}

bool Gk_Marker::operator<(const Gk_Marker& other) const {
  // strcmp compares the bytes as unsigned char.
  return std::strcmp(TextOf(m_token), TextOf(other.m_token)) < 0;
}

int Gk_Marker::compare(const Gk_Marker& other) const {
  const char* mine = TextOf(m_token);
  const char* theirs = TextOf(other.m_token);
  // A pending mark says that side has passed a "#" which the other side has not
  // matched: from there on that side may end early.
  bool minePending = false;
  bool theirsPending = false;
  for (;;) {
    char a = LowerAscii(*mine);
    char b = LowerAscii(*theirs);
    while (a == '#') {
      if (theirsPending) {
        theirsPending = false;
      } else {
        minePending = true;
      }
      a = LowerAscii(*++mine);
    }
    while (b == '#') {
      if (minePending) {
        minePending = false;
      } else {
        theirsPending = true;
      }
      b = LowerAscii(*++theirs);
    }
    if (a == '\0') {
      if (b == '\0') return 0;
      return theirsPending ? 0 : 1;
    }
    if (b == '\0') return minePending ? 0 : -1;
    if (a != b) {
      return static_cast<signed char>(a) < static_cast<signed char>(b) ? -1 : 1;
    }
    ++mine;
    ++theirs;
  }
}

Gk_Exception::Gk_Exception(const char* message, Gk_Exception*) : Gk_Marker(message) {}

Gk_IOException::Gk_IOException(const char* message, Gk_Exception* cause)
    : Gk_Exception(message, cause) {}

// Gk_ErrMgr

void Gk_ErrMgr::setAbort() { g_abortRequested.store(true); }

bool Gk_ErrMgr::shouldAbort() { return g_abortRequested.load(); }

void Gk_ErrMgr::checkAbort() {
  if (g_abortRequested.load(std::memory_order_relaxed) && g_abortRequested.exchange(false)) {
    throw VELTAbortException();
  }
}

void Gk_ErrMgr::raise(const Gk_Exception& e) {
  // The token is data, never a format.
  VELTErrorEvent event("%s", e.token() != nullptr ? e.token() : "");
  VELCEventBus::Fire(event);
  throw Gk_Exception(e);
}

void Gk_ErrMgr::doAssert(const char*, int) {}

void Gk_ErrMgr::trap() {}

// VELTCallbackShared

std::atomic<bool (*)()> VELTCallbackShared::_abortCallback{nullptr};

bool VELTCallbackShared::IsAborted() {
  if (!Gk_ErrMgr::shouldAbort()) return false;
  // Read once: the host may change it meanwhile on another thread.
  if (bool (*callback)() = _abortCallback.load()) {
    callback();
    throw VELTAbortException();
  }
  return false;
}
