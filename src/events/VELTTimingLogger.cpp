// The task-timing logger: pairs start and end task events and prints a summary table.

#include <VELTBase/VELTBasePerformanceMonitor.h>
#include <VELTBase/VELTEndTaskEvent.h>
#include <VELTBase/VELTEnvironment.h>
#include <VELTBase/VELTHashMap.h>
#include <VELTBase/VELTInfo.h>
#include <VELTBase/VELTResult.h>
#include <VELTBase/VELTString.h>
#include <VELTBase/VELTStringUtil.h>
#include <VELTBase/VELTTimingLogger.h>
#include <VELTBase/VELTWarning.h>

#include <VELC/VELCEvent.h>
#include <VELC/VELCEventBus.h>
#include <VELC/VELCTaskEvent.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

namespace {

// Set when _timer is destroyed at unload. A plain bool needs no destruction of its own,
// so SetUp and Stop can still read it from later static destructors.
bool g_timerDestroyed = false;

// A task shorter than this (in seconds by the seconds stamps) is measured with the
// millisecond clock stamps instead.
constexpr double kClockSpan = 600.0;

// The key as US-ASCII text, '_' for what does not convert; never null.
class AsciiName {
public:
  explicit AsciiName(const VELTString& key) : m_text(key, true, '_') {}
  const char* c_str() const {
    const char* text = m_text;
    return text != nullptr ? text : "";
  }
  // The name followed by `suffix`.
  std::string With(const char* suffix) const { return std::string(c_str()) + suffix; }

private:
  VELTStringAsciiCharUtil m_text;
};

}  // namespace

// The open tasks, innermost last, and the record of each task identifier.
struct VELTTimingLogger::State_t {
  VELT_DECLARE_MEMORY_OPERATORS

  // A started task whose end has not come yet. The identifier is kept as the event gave
  // it: a start needs no conversion, and an end finds its start by comparing bytes.
  struct OpenTask_t {
    std::string identifier;
    int64_t startTime = 0;   // seconds since the epoch
    long startClock = 0;     // milliseconds
    double startKernel = 0;  // seconds of the process at the start
    double startUser = 0;
    bool hasProcessTimes = false;  // the monitor answered at the start
  };

  // What the ended runs of one task add up to.
  struct TaskTime_t {
    int count = 0;
    double elapsed = 0;  // seconds
    double kernel = 0;
    double user = 0;
  };

  void Start(const char* identifier, int64_t time, long clock);
  void End(const char* identifier, int64_t time, long clock);
  // The record of `key`, made empty when there is none.
  TaskTime_t& RecordOf(const VELTString& key);
  // Warns about an end without an open start, once per identifier.
  void ReportUnmatchedEnd(const VELTString& key);

  // Popped entries are kept for reuse (their identifiers keep their storage): the open
  // tasks are the first `depth` entries.
  std::vector<OpenTask_t> openTasks;
  std::size_t depth = 0;
  VELTHashMap<VELTString, TaskTime_t> taskTimes{12};
  std::vector<VELTString> reportedEnds;  // identifiers already warned about
};

void VELTTimingLogger::State_t::Start(const char* identifier, int64_t time, long clock) {
  if (_detailedTaskInfo) {
    VELTInfo::Printf("***************************%s Started***************************",
                     AsciiName(VELTString(identifier)).c_str());
  }
  if (depth == openTasks.size()) openTasks.emplace_back();
  OpenTask_t& task = openTasks[depth];
  task.identifier.assign(identifier);
  task.startTime = time;
  task.startClock = clock;
  task.startKernel = 0;
  task.startUser = 0;
  task.hasProcessTimes = false;
  double kernel = 0;
  double user = 0;
  if (_pMonitor != nullptr && _pMonitor->QueryProcessTimes(kernel, user).IsSuccess()) {
    task.startKernel = kernel;
    task.startUser = user;
    task.hasProcessTimes = true;
  }
  ++depth;
}

VELTTimingLogger::State_t::TaskTime_t& VELTTimingLogger::State_t::RecordOf(const VELTString& key) {
  // The map's own equality ignores letter case; an exact match is the cheap common case
  // and implies it.
  const int slot = taskTimes.FindHashed(key.hashCode(), [&key](const VELTString& stored, const TaskTime_t&) {
    return stored.equals(key) || stored.compareToIgnoreCase(key) == 0;
  });
  if (slot >= 0) return taskTimes.GetValueAt(slot);
  taskTimes.Insert(key, TaskTime_t());
  return taskTimes.GetValueAt(taskTimes.Find(key));
}

void VELTTimingLogger::State_t::End(const char* identifier, int64_t time, long clock) {
  const VELTString key(identifier);
  if (_detailedTaskInfo) {
    VELTInfo::Printf("***************************%s Ending***************************",
                     AsciiName(key).c_str());
  }
  // The innermost open task of this identifier. Without one the end is ignored: it
  // must not cost the tasks that are still open their records.
  std::size_t match = depth;
  while (match > 0 && openTasks[match - 1].identifier != identifier) --match;
  if (match == 0) {
    ReportUnmatchedEnd(key);
    return;
  }
  // Tasks opened inside it and still open never got their end: they go unrecorded.
  // What is printed below may send events back here: nothing refers into the stack.
  depth = match - 1;
  const OpenTask_t& open = openTasks[depth];
  const bool hasProcessTimes = open.hasProcessTimes;
  const double startKernel = open.startKernel;
  const double startUser = open.startUser;

  // The millisecond clock for tasks up to ten minutes, the seconds stamps for longer ones.
  double elapsed = std::difftime(static_cast<std::time_t>(time),
                                 static_cast<std::time_t>(open.startTime));
  if (!(elapsed > kClockSpan)) elapsed = static_cast<double>(clock - open.startClock) / 1000.0;

  // "Conversion" and "Translation" keep only their last run. The run is added to a copy
  // that is stored at the end: what is printed meanwhile may send events back here.
  TaskTime_t record;
  if (std::strcmp(identifier, "Conversion") != 0 && std::strcmp(identifier, "Translation") != 0) {
    record = RecordOf(key);
  }
  record.elapsed += elapsed;
  ++record.count;

  if (_detailedTaskInfo) {
    char text[64];
    std::snprintf(text, sizeof text, "%10.4f seconds.", elapsed);
    VELTInfo::Printf("%50s = %s ", AsciiName(key).With(" Elapsed Time").c_str(), text);
  }
  if (_pMonitor != nullptr) {
    double kernel = 0;
    double user = 0;
    // Both ends must have been measured: a run whose start went unmeasured would be
    // charged with all the processor time the process has spent so far.
    if (hasProcessTimes && _pMonitor->QueryProcessTimes(kernel, user).IsSuccess()) {
      const double dk = kernel - startKernel;
      const double du = user - startUser;
      if (_detailedTaskInfo) {
        const AsciiName name(key);
        VELTInfo::Printf("%50s = %10.4f seconds", name.With(" Kernel Time").c_str(), dk);
        VELTInfo::Printf("%50s = %10.4f seconds", name.With(" User Time").c_str(), du);
        VELTInfo::Printf("%50s = %10.4f seconds", name.With(" CPU Time").c_str(), dk + du);
      }
      record.kernel += dk;
      record.user += du;
    }
    if (_detailedTaskInfo) {
      VELTInfo::Printf("================ Start Task Performance Info ================");
      (void)_pMonitor->PrintStatistics();
      VELTInfo::Printf("================= End Task Performance Info =================");
    }
  }
  RecordOf(key) = record;
}

void VELTTimingLogger::State_t::ReportUnmatchedEnd(const VELTString& key) {
  for (const VELTString& reported : reportedEnds) {
    if (reported == key) return;
  }
  reportedEnds.push_back(key);
  VELTWarning::Printf("Task timing: the end of task \"%s\" matches no started task; ignored",
                      AsciiName(key).c_str());
}

// Constant-initialised (constexpr constructor): valid before any dynamic initialiser of
// the library runs.
VELTTimingLogger VELTTimingLogger::_timer;
VELTBasePerformanceMonitor* VELTTimingLogger::_pMonitor = nullptr;
bool VELTTimingLogger::_detailedTaskInfo = false;

VELTTimingLogger::~VELTTimingLogger() {
  Finalize();
  _pMonitor = nullptr;
  delete m_state;
  m_state = nullptr;
  if (this == &_timer) g_timerDestroyed = true;
}

VELTTimingLogger::State_t& VELTTimingLogger::GetState() {
  if (m_state == nullptr) m_state = new State_t;
  return *m_state;
}

void VELTTimingLogger::HandleEvent(VELCEvent& event) {
  if (!event.IsTimed()) return;
  VELCTaskEvent* task = dynamic_cast<VELCTaskEvent*>(&event);
  if (task == nullptr) return;
  char* identifier = nullptr;
  VELTResult status(static_cast<long>(task->GetTaskIdentifier(identifier)));
  // Repairs are not timed.
  if (identifier == nullptr || std::strcmp(identifier, "Repair") == 0) return;
  int64_t time = 0;
  long clock = 0;
  status |= VELTResult(static_cast<long>(event.GetTime(time)));
  status |= VELTResult(static_cast<long>(event.GetClock(clock)));
  if (!status.IsSuccess()) return;

  switch (task->GetKind()) {
    case VELCTaskEvent::Start:
      GetState().Start(identifier, time, clock);
      break;
    case VELCTaskEvent::End:
      GetState().End(identifier, time, clock);
      break;
    default:
      break;
  }
}

void VELTTimingLogger::Initialize() {
  if (m_registered) return;
  VELTInfo::Printf("Task Timing On");
  VELCEventBus::GetEventBus().AddListener(this);
  m_registered = true;
}

void VELTTimingLogger::Finalize() {
  if (m_registered) {
    VELTResult result = VELTResult::Success;
    double kernel = 0;
    double user = 0;
    if (_pMonitor != nullptr) {
      VELTInfo::Printf("================ Start Memory Performance Summary ================");
      (void)_pMonitor->PrintStatistics();
      VELTInfo::Printf("================= End Memory Performance Summary =================");
      VELTInfo::Printf("================ Start Timing Performance Summary ================");
      result = _pMonitor->QueryProcessTimes(kernel, user);
      if (result.IsSuccess()) {
        VELTInfo::Printf("%50s = %10.4f seconds", "Process total CPU Time", kernel + user);
      }
    }
    if (m_state != nullptr && m_state->taskTimes.GetCount() > 0) {
      VELTInfo::Printf(
          "                # task = elapsed(s), kernel(s), user(s), cpu=kernel+user(s), #calls ");
      VELTInfo::Printf("                #        elapsed= wall clock time");
      VELTInfo::Printf("                #        kernel = system calls time");
      VELTInfo::Printf("                #        user   = user code time");
      VELTInfo::Printf("                #        cpu    = actual cpu time");
      // Without process times the processor columns would mean nothing: they show 0.
      const bool withTimes = result.IsSuccess();
      VELTHashMap<VELTString, State_t::TaskTime_t>::Iterator_t entries(m_state->taskTimes);
      VELTString key;
      State_t::TaskTime_t record;
      while (entries.Next(key, record)) {
        const double taskKernel = withTimes ? record.kernel : 0.0;
        const double taskUser = withTimes ? record.user : 0.0;
        VELTInfo::Printf("%50s = %10.4f %10.4f %10.4f %10.4f %8dx", AsciiName(key).c_str(),
                         record.elapsed, taskKernel, taskUser, taskKernel + taskUser,
                         record.count);
      }
    }
    VELTInfo::Printf("================= End Timing Performance Summary =================");
  }
  VELCEventBus::GetEventBus().RemoveListener(this);
  m_registered = false;
}

void VELTTimingLogger::SetUp() {
  if (g_timerDestroyed) return;
  bool timing = false;
  if (!VELTEnvironment::GetVariable("VELTTaskTiming", timing).IsSuccess() || !timing) return;
  _pMonitor = VELTBasePerformanceMonitor::Instance();
  VELTEndTaskEvent::SetTaskTimingEnabled(true);
  bool detailed = false;
  if (VELTEnvironment::GetVariable("VELTTaskInfoDetailed", detailed).IsSuccess()) {
    _detailedTaskInfo = detailed;
  }
  _timer.Initialize();
}

void VELTTimingLogger::Stop() {
  if (g_timerDestroyed || !VELTEndTaskEvent::IsTaskTimingEnabled()) return;
  _timer.Finalize();
  (void)VELTBasePerformanceMonitor::Instance();
  VELTBasePerformanceMonitor::Clear();
  // Clear destroyed the monitor: no later event or summary may reach it.
  _pMonitor = nullptr;
}
