#ifndef VELTBASE_VELTTIMINGLOGGER_H
#define VELTBASE_VELTTIMINGLOGGER_H

// Measures how long each conversion task takes: pairs the start and end task events by
// task identifier, adds up the wall-clock time of each task (and, with a performance
// monitor, its kernel and user processor time) and prints a summary table through
// VELTInfo::Printf when timing stops. One process-wide instance, _timer, is switched on
// by SetUp when the environment variable "VELTTaskTiming" is true.
//
// Not synchronised: events must reach it on one thread at a time, as the process bus
// delivers them (the multi-threaded bus replays queued events in sending order, stamped
// when they were sent).

#include <VELTBase/VELTBaseExport.h>
#include <VELTBase/VELTMemoryManager.h>

#include <VELC/VELCEventListener.h>

class VELCEvent;
class VELTBasePerformanceMonitor;

class VELTBASE_EXPORT VELTTimingLogger : public VELCEventListener {
public:
  VELT_DECLARE_MEMORY_OPERATORS

  // Not registered, nothing recorded. Constant-initialised, so _timer is valid before
  // any dynamic initialiser runs.
  constexpr VELTTimingLogger() = default;
  VELTTimingLogger(const VELTTimingLogger&) = delete;
  VELTTimingLogger& operator=(const VELTTimingLogger&) = delete;

  // Takes timed task events (others are ignored, as are tasks without identifier and
  // the task "Repair"). A start opens a task; an end closes the innermost open task of
  // the same identifier, discarding the tasks opened after it (their end never came),
  // and adds the run to the task's record. An end that matches no open task is ignored
  // and reported once per identifier with a warning. "Conversion" and "Translation"
  // keep only their last run. With _detailedTaskInfo each start and end prints lines.
  void HandleEvent(VELCEvent& event) override;
  // Finalize(); then _pMonitor is set to null.
  ~VELTTimingLogger() override;

  // When not registered: prints "Task Timing On" and registers on the process bus.
  void Initialize();
  // When registered, prints the summary of every record collected since construction
  // (records are kept). In every case leaves the bus.
  void Finalize();
  bool IsRegistered() const { return m_registered; }

  // When "VELTTaskTiming" reads as true: takes the performance monitor (if the plug-in
  // is there), turns the process-wide task-timing switch on, takes
  // "VELTTaskInfoDetailed" into _detailedTaskInfo when that variable is set, and
  // initialises _timer. Otherwise nothing happens.
  static void SetUp();
  // Only while the task-timing switch is on: finalises _timer, then releases the
  // performance monitor and its library (and sets _pMonitor to null).
  static void Stop();

  // The process-wide timing logger.
  static VELTTimingLogger _timer;
  // The monitor whose processor times and statistics are added to the records; not
  // owned; null measures elapsed time only.
  static VELTBasePerformanceMonitor* _pMonitor;
  // Print lines for each task start and end as they happen.
  static bool _detailedTaskInfo;

private:
  struct State_t;  // open tasks and task records, made on the first timed event

  State_t& GetState();

  State_t* m_state = nullptr;  // owned
  bool m_registered = false;
};

#endif
