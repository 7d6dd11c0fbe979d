#ifndef VELTBASE_VELTCONSOLELOGGER_H
#define VELTBASE_VELTCONSOLELOGGER_H

// The logger of the console: events from Warning (70) up go to standard error, the
// others to standard output, each event in one write. One process-wide instance,
// _console, is switched on with SetUp; it leaves the bus when the library is unloaded,
// so that events sent later during the process's shutdown reach nothing.
//
// Not synchronised, like every logger.

#include <VELTBase/VELTLogger.h>

class VELTBASE_EXPORT VELTConsoleLogger : public VELTLogger {
public:
  // Unregistered, without console streams. Constant-initialised.
  constexpr VELTConsoleLogger() = default;

  // Nothing without console streams; otherwise, when the event's level is at least the
  // threshold, its description goes to the error stream (levels 70 and up) or to the
  // output stream, which is then flushed.
  void HandleEvent(VELCEvent& event) override;
  // Leaves the bus and deletes both console streams.
  ~VELTConsoleLogger() override;

  // The inherited forms register a stream of their own, which this logger does not
  // write to.
  using VELTLogger::Initialize;
  // Opens streams on descriptors 1 and 2 and registers on the process bus. The threshold
  // is "VELTConsoleTracesLevel" when that variable is set (an unknown name gives Off: the
  // console stays silent), else `level` (50 for -1). Nothing happens when the console
  // streams exist already.
  virtual void Initialize(VELTEventLevel level);
  // Leaves the bus and deletes both console streams as well; Initialize works again.
  void Finalize() override;

  // The threshold while the console streams exist; otherwise a value above every level.
  VELTEventLevel GetLevelThreshold() const override;

  // _console.Initialize(level); does nothing once the library is being unloaded.
  static void SetUp(VELTEventLevel level);

  // The process-wide console logger.
  static VELTConsoleLogger _console;

protected:
  // Either console stream is set.
  bool IsInitialized() const { return m_outStream != nullptr || m_errStream != nullptr; }

  VELTOutputStream* m_outStream = nullptr;  // owned; descriptor 1
  VELTOutputStream* m_errStream = nullptr;  // owned; descriptor 2

private:
  void DeleteConsoleStreams();
};

#endif
