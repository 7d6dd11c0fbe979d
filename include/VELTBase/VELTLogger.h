#ifndef VELTBASE_VELTLOGGER_H
#define VELTBASE_VELTLOGGER_H

// A listener of the process event bus that writes every event at or above its threshold
// to one output stream: a log file, an open FILE* stream or any VELTOutputStream.
// The level is compared first; an event below the threshold is never formatted.
//
// Not synchronised: initialise and finalise loggers in single-threaded phases; events
// reach a logger from one thread at a time (the multi-threaded bus replays them).

#include <VELTBase/VELTBaseExport.h>
#include <VELTBase/VELTMemoryManager.h>

#include <VELC/VELCEventListener.h>

#include <cstdio>

class VELCEvent;
namespace velt {
namespace events {
class LogStream;
}
}  // namespace velt
class VELTFilePath;
class VELTOutputStream;

class VELTBASE_EXPORT VELTLogger : public VELCEventListener {
public:
  VELT_DECLARE_MEMORY_OPERATORS

  // Unregistered: threshold Off (999), no stream. Constant-initialised, so that a
  // process-wide logger is usable from other static initialisers.
  constexpr VELTLogger() = default;

  // When a stream is set and the event's level is at least the threshold, the event
  // writes its description to the stream, which is then flushed.
  void HandleEvent(VELCEvent& event) override;
  // Leaves the bus and deletes the stream, as Finalize does.
  ~VELTLogger() override;

  // Takes ownership of `stream` and registers on the process bus with threshold `level`;
  // -1 reads the threshold from "VELTLogLevel" (a level name or number; 50 when unset or
  // unknown). Refused, with `stream` left to the caller, when it is null or the logger
  // already has a stream. When LogInitializerNotCalled was called, a registered logger
  // then sends that warning (level 50).
  virtual void Initialize(VELTOutputStream* stream, VELTEventLevel level);
  // Writes to the open file (not closed by the logger). Messages are gathered in a block
  // and written when it is full; a warning or an error is written at once, with what the
  // block held before it; Finalize, destruction and a flush() of the output stream write
  // everything.
  // Nothing happens for a null file or when the logger already has a stream.
  virtual void Initialize(FILE* file, VELTEventLevel level);
  // Creates or truncates the file and writes to it as above. Nothing happens for an
  // invalid path or when the logger already has a stream; a file that cannot be created
  // leaves the logger unregistered.
  virtual void Initialize(const VELTFilePath& path, VELTEventLevel level);
  // Threshold back to Off, leaves the bus, deletes the stream. The logger may be
  // initialised again afterwards.
  virtual void Finalize();

  // The threshold while a stream is set; otherwise a value above every level, so that
  // senders build nothing for this logger.
  VELTEventLevel GetLevelThreshold() const override;

  // The stream written to (owned by the logger), or null.
  VELTOutputStream* GetOutputStream() const { return m_stream; }

  // Makes every logger initialised from now on send a warning that the system was not
  // initialised: the kernel text when `kernelNotInitialized`, else the system text.
  // The switch stays on.
  static void LogInitializerNotCalled(bool kernelNotInitialized);

  // The switch and the warning text of LogInitializerNotCalled (a fixed text, not owned).
  static bool _bWriteInitMessage;
  static char* _pInitMessage;

  // Owns a stream: copying would delete it twice.
  VELTLogger(const VELTLogger&) = delete;
  VELTLogger& operator=(const VELTLogger&) = delete;

protected:
  VELTEventLevel m_level = VELTEventLevelOff;
  VELTOutputStream* m_stream = nullptr;  // owned

private:
  // The stream when it is one this logger made over a file: its messages are written in
  // blocks (warnings and errors at once); null otherwise.
  velt::events::LogStream* m_ownFileStream = nullptr;

  // Gives `created` (a stream this logger made) to Initialize and deletes it when refused.
  void InitializeWithOwnStream(VELTOutputStream* created, VELTEventLevel level);
};

#endif
