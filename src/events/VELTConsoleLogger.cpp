#include <VELTBase/VELTConsoleLogger.h>
#include <VELTBase/VELTFileDescriptor.h>
#include <VELTBase/VELTFileOutputStream.h>

#include <VELC/VELCEvent.h>
#include <VELC/VELCEventBus.h>

#include "events/VELTLogStream.h"

#include <climits>
#include <string>

namespace {

// Set when _console is destroyed at unload. A plain bool needs no destruction of its own,
// so SetUp can still read it from later static destructors.
bool g_consoleDestroyed = false;

// A console stream: the descriptor (the process's, never closed here), one write per
// event.
VELTOutputStream* NewConsoleStream(int descriptor) {
  VELTFileDescriptor* target = new VELTFileDescriptor(descriptor, VELTFileDescriptor::WriteText);
  return new velt::events::LogStream(new VELTFileOutputStream(target));
}

}  // namespace

// Constant-initialised (constexpr constructor): valid before any dynamic initialiser of
// the library runs, so SetUp may be called from one.
VELTConsoleLogger VELTConsoleLogger::_console;

VELTConsoleLogger::~VELTConsoleLogger() {
  // Leaving the bus first: events sent after this (by other static destructors during
  // unload) reach no console logger.
  VELCEventBus::GetEventBus().RemoveListener(this);
  DeleteConsoleStreams();
  if (this == &_console) g_consoleDestroyed = true;
}

void VELTConsoleLogger::HandleEvent(VELCEvent& event) {
  const VELTEventLevel level = event.GetLevel();
  if (level < m_level || !IsInitialized()) return;
  VELTOutputStream* out = level >= VELTEventLevelWarning ? m_errStream : m_outStream;
  if (out == nullptr) return;
  event.GetFormattedDescription(out);
  out->flush();
}

void VELTConsoleLogger::Initialize(VELTEventLevel level) {
  if (IsInitialized()) return;
  m_outStream = NewConsoleStream(1);
  m_errStream = NewConsoleStream(2);
  std::string text;
  if (velt::events::ReadLevelVariable("VELTConsoleTracesLevel", text)) {
    // The variable wins; a name that is no level silences the console.
    m_level = VELCEvent::GetLevel(text.c_str(), VELTEventLevelOff);
  } else {
    m_level = level == VELTEventLevelNone ? VELTEventLevelInfo : level;
  }
  VELCEventBus::GetEventBus().AddListener(this);
}

void VELTConsoleLogger::Finalize() {
  VELTLogger::Finalize();
  DeleteConsoleStreams();
}

VELTEventLevel VELTConsoleLogger::GetLevelThreshold() const {
  return IsInitialized() ? m_level : INT32_MAX;
}

void VELTConsoleLogger::SetUp(VELTEventLevel level) {
  if (!g_consoleDestroyed) _console.Initialize(level);
}

void VELTConsoleLogger::DeleteConsoleStreams() {
  delete m_outStream;
  m_outStream = nullptr;
  delete m_errStream;
  m_errStream = nullptr;
}
