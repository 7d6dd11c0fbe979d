#include <VELTBase/Gk_Exception.h>
#include <VELTBase/VELTFileOutputStream.h>
#include <VELTBase/VELTFilePath.h>
#include <VELTBase/VELTLogger.h>
#include <VELTBase/VELTWarningEvent.h>

#include <VELC/VELCEvent.h>
#include <VELC/VELCEventBus.h>

#include "events/VELTLogStream.h"

#include <climits>
#include <string>

namespace {

// The two warnings of LogInitializerNotCalled. Arrays, so that _pInitMessage may point
// at them without casting away const.
char g_systemNotInitialized[] =
    "VELISystem::Initialize() was not called before the VELIDocument was constructed.  "
    "Please use either the VELISystemInitGuard, or matching calls to "
    "VELISystem::Initialize() and VELISystem::Shutdown().";
char g_kernelNotInitialized[] =
    "DRV was not initialized before VELIDocument was constructed.  Please use matching "
    "calls to VELTDrvNevoSystem::Initialize()/VELTDrvNevoSystem::Shutdown(), "
    "VELTDrvZorSystem::Initialize()/VELTDrvZorSystem::Shutdown() and "
    "VELTDrvMeshSystem::Initialize()/VELTDrvMeshSystem::Shutdown().  Each System class "
    "has a corresponding guard class that guarantees matching Initialize()/Shutdown() "
    "calls.";

// The threshold of a file logger asked for -1: "VELTLogLevel", 50 when it is unset or
// names no level.
VELTEventLevel LogLevelFromEnvironment() {
  std::string text;
  velt::events::ReadLevelVariable("VELTLogLevel", text);
  return VELCEvent::GetLevel(text.c_str(), VELTEventLevelInfo);
}

}  // namespace

bool VELTLogger::_bWriteInitMessage = false;
char* VELTLogger::_pInitMessage = nullptr;

VELTLogger::~VELTLogger() { VELTLogger::Finalize(); }

void VELTLogger::HandleEvent(VELCEvent& event) {
  // The level first: an event below the threshold is never formatted.
  if (event.GetLevel() < m_level || m_stream == nullptr) return;
  if (m_ownFileStream == nullptr) {
    event.GetFormattedDescription(m_stream);
    m_stream->flush();
    return;
  }
  // A file the logger opened itself: messages gather in the block; warnings and errors
  // go out at once.
  m_ownFileStream->Hold(true);
  event.GetFormattedDescription(m_stream);
  m_ownFileStream->Hold(false);
  if (event.GetLevel() >= VELTEventLevelWarning) m_ownFileStream->flush();
}

VELTEventLevel VELTLogger::GetLevelThreshold() const {
  return m_stream != nullptr ? m_level : INT32_MAX;
}

void VELTLogger::Initialize(VELTOutputStream* stream, VELTEventLevel level) {
  if (m_stream != nullptr || stream == nullptr) return;
  m_level = level == VELTEventLevelNone ? LogLevelFromEnvironment() : level;
  m_stream = stream;
  VELCEventBus::GetEventBus().AddListener(this);
  if (_bWriteInitMessage && _pInitMessage != nullptr) VELTWarningEvent::Fire("%s", _pInitMessage);
}

void VELTLogger::Initialize(FILE* file, VELTEventLevel level) {
  if (file == nullptr || m_stream != nullptr) return;
  velt::events::LogStream* created = new velt::events::LogStream(new VELTFileOutputStream(file));
  InitializeWithOwnStream(created, level);
  if (m_stream == created) m_ownFileStream = created;
}

void VELTLogger::Initialize(const VELTFilePath& path, VELTEventLevel level) {
  // An initialised logger would refuse the stream: the file is not even created.
  if (!path.IsValid() || m_stream != nullptr) return;
  VELTOutputStream* file = nullptr;
  try {
    file = new VELTFileOutputStream(path);
  } catch (const Gk_Exception&) {
    return;  // the file cannot be created: the logger stays unregistered
  }
  velt::events::LogStream* created = new velt::events::LogStream(file);
  InitializeWithOwnStream(created, level);
  if (m_stream == created) m_ownFileStream = created;
}

void VELTLogger::InitializeWithOwnStream(VELTOutputStream* created, VELTEventLevel level) {
  // Through the virtual slot, so that a derived logger sees every initialisation; a
  // stream it refuses is nobody's and is deleted here.
  Initialize(created, level);
  if (m_stream != created) delete created;
}

void VELTLogger::Finalize() {
  m_level = VELTEventLevelOff;
  VELCEventBus::GetEventBus().RemoveListener(this);
  m_ownFileStream = nullptr;
  delete m_stream;  // what the block holds is written first
  m_stream = nullptr;
}

void VELTLogger::LogInitializerNotCalled(bool kernelNotInitialized) {
  _bWriteInitMessage = true;
  _pInitMessage = kernelNotInitialized ? g_kernelNotInitialized : g_systemNotInitialized;
}
