#ifndef VELTBASE_SRC_EVENTS_VELTLOGSTREAM_H
#define VELTBASE_SRC_EVENTS_VELTLOGSTREAM_H

// What the loggers share: the stream they build over a file or a console descriptor, and
// the reading of their threshold from the environment.

#include <VELTBase/VELTBufferedOutputStream.h>
#include <VELTBase/VELTEnvironment.h>
#include <VELTBase/VELTString.h>
#include <VELTBase/VELTStringUtil.h>

#include <string>

namespace velt {
namespace events {

// Owns the stream below a LogStream. A base listed before the buffer, so that it is
// built before the buffer and destroyed after the buffer has passed on its last bytes.
struct LogStreamTarget {
  explicit LogStreamTarget(VELTOutputStream* stream) : target(stream) {}
  ~LogStreamTarget() { delete target; }
  LogStreamTarget(const LogStreamTarget&) = delete;
  LogStreamTarget& operator=(const LogStreamTarget&) = delete;

  VELTOutputStream* target;
};

// A logger's own stream over a file or console stream (owned): an event's description
// arrives in several small pieces (prefix, text, line end) and is gathered here.
// While held, flush() keeps the bytes (the formatter that writes a description flushes
// when it ends); the logger decides when they go out: a console logger after every
// event, a file logger when the block is full, after a warning or an error, and when it
// is finalised, so that messages cost no system call each.
class LogStream final : private LogStreamTarget, public VELTBufferedOutputStream {
public:
  static const int kBlockSize = 65536;

  explicit LogStream(VELTOutputStream* target)
      : LogStreamTarget(target), VELTBufferedOutputStream(target, kBlockSize) {}

  void Hold(bool held) { m_held = held; }
  void flush() override {
    if (!m_held) VELTBufferedOutputStream::flush();
  }

private:
  bool m_held = false;
};

// The value of the environment variable `name` as US-ASCII text, with "_" for every
// character outside US-ASCII (never the converter's 0x1A substitute, which would end up
// in logs). False when the variable is not set.
inline bool ReadLevelVariable(const char* name, std::string& text) {
  VELTString value;
  if (VELTEnvironment::GetVariable(VELTString(name), value).IsFailure()) return false;
  const VELTStringAsciiCharUtil ascii(value, true, '_');
  const char* chars = ascii;
  text = chars != nullptr ? chars : "";
  return true;
}

}  // namespace events
}  // namespace velt

#endif
