#include <VELTBase/VELTLibrary.h>

#include <VELTBase/VELTEnvironment.h>
#include <VELTBase/VELTError.h>
#include <VELTBase/VELTFilePath.h>
#include <VELTBase/VELTHostSystem.h>
#include <VELTBase/VELTStringTokenizer.h>
#include <VELTBase/VELTStringUtil.h>
#include <VELTBase/VELTWarning.h>

#include "platform/VELTPlatformModules.h"

#include <cstring>
#include <mutex>
#include <string>

namespace vp = velt::platform;

namespace {

// The text in ASCII as the loader takes it: characters outside ASCII become the
// converter's substitute.
std::string Ascii(const VELTString& text) {
  const VELTStringAsciiCharUtil ascii(text, false, '_');
  const char* bytes = ascii;
  return bytes != nullptr ? std::string(bytes) : std::string();
}

// The one extra directory searched for libraries before the system's places
// (AddDirectoryToPath).
std::mutex g_extraDirectoryMutex;
std::string g_extraDirectory;

std::string ExtraDirectory() {
  std::lock_guard<std::mutex> lock(g_extraDirectoryMutex);
  return g_extraDirectory;
}

bool HasDirectory(const std::string& file) {
  return file.find('/') != std::string::npos || file.find('\\') != std::string::npos;
}

using Procedure = void (*)();

}  // namespace

VELTLibrary::VELTLibrary(const VELTString& name, const VELTString& initializerName, const VELTString& finalizerName)
    : m_initializerName(initializerName), m_finalizerName(finalizerName) {
  const std::string ascii = Ascii(name);
  const std::size_t length = ascii.size() < sizeof(m_libraryName) - 1 ? ascii.size() : sizeof(m_libraryName) - 1;
  std::memcpy(m_libraryName, ascii.data(), length);
  m_libraryName[length] = '\0';
}

VELTLibrary::~VELTLibrary() { FinalizeAndUnload(); }

void VELTLibrary::Load(const VELTString& file) {
  const std::string name = Ascii(file);
  if (name.empty() || IsLoaded()) return;  // a second load would lose the first handle
  // A plain file name is looked for in the extra directory first, then by the system's
  // rules; a name with a directory is loaded from there.
  const std::string extra = HasDirectory(name) ? std::string() : ExtraDirectory();
  if (!extra.empty()) m_handle = vp::LoadModule(extra + vp::DirectorySeparator() + name);
  if (m_handle == nullptr) m_handle = vp::LoadModule(name);
}

VELTResult VELTLibrary::LoadAndInitialize(bool archSpecific) {
  VELTResult result = VELTResult::Success;
  if (!IsLoaded()) {
    // Library names come from callers and configuration: only plain names are loaded, by
    // the search rules, never a path that a name might smuggle in.
    if (!HasDirectory(m_libraryName)) {
      VELTString file;
      GetArchSpecificActualName(VELTString(m_libraryName), archSpecific, file);
      Load(file);
    }
    VELTHostSystem::RefreshACPLocale();  // a loaded module may have changed the locale
    if (!IsLoaded()) {
      VELTWarning::Printf("%s library not loaded.", m_libraryName);
      return VELTResult::Failure;
    }
  }
  if (!m_initialized && !m_initializing) {
    m_initializing = true;
    void* function = nullptr;
    if (m_initializerName.length() > 0 && GetFunction(m_initializerName, function).IsSuccess() &&
        function != nullptr) {
      reinterpret_cast<Procedure>(function)();
    }
    // Initialised also without an initialiser, so that a finaliser alone still runs.
    m_initialized = true;
    m_initializing = false;
  }
  return result;
}

VELTResult VELTLibrary::GetFunction(const VELTString& functionName, void*& function) {
  const std::string name = Ascii(functionName);
  if (name.empty()) return VELTResult::InvalidArgument;
  VELTResult result = VELTResult::Success;
  if (!IsLoaded() || (!m_initialized && !m_initializing)) result &= LoadAndInitialize(true);
  if (result.IsSuccess()) {
    function = vp::FindModuleSymbol(m_handle, name.c_str());
    if (function == nullptr) {
      VELTError::Printf("No %s function in %s library.\n", name.c_str(), m_libraryName);
      result = VELTResult::Failure;
    }
  }
  return result;
}

VELTResult VELTLibrary::FinalizeAndUnload() {
  if (!IsLoaded()) return VELTResult::Success;
  if (m_initialized) {
    void* function = nullptr;
    if (m_finalizerName.length() > 0 && GetFunction(m_finalizerName, function).IsSuccess() && function != nullptr) {
      reinterpret_cast<Procedure>(function)();
    }
    m_initialized = false;
  }
  if (IsLoaded() && m_unloadable) {
    VELTHostSystem::RefreshACPLocale();
    vp::UnloadModule(m_handle);
    m_handle = nullptr;
  }
  VELTHostSystem::RefreshLocale();
  return VELTResult::Success;
}

void VELTLibrary::GetArchSpecificActualName(const VELTString& name, bool, VELTString& fileName) {
  const std::string ascii = Ascii(name);
  fileName = ascii.empty() ? VELTString("") : VELTString(vp::ModuleFileName(ascii).c_str());
}

VELTResult VELTLibrary::GetDirInPath(const VELTString& name, bool isLibrary, VELTString& directory) {
  VELTString file;
  if (isLibrary) {
    GetArchSpecificActualName(name, true, file);
  } else {
    file = name + VELTString(".exe");
  }
  VELTString variable;
  VELTResult result = VELTEnvironment::GetPathEnvName(variable);
  if (result.IsFailure()) return result;
  VELTString value;
  result = VELTEnvironment::GetVariable(variable, value);
  if (result.IsFailure()) return result;
  const unsigned short separator = static_cast<unsigned short>(vp::SearchPathSeparator());
  const VELTString directorySeparator(std::string(1, vp::DirectorySeparator()).c_str());
  VELTStringTokenizer entries(value, separator);
  for (int i = 0; i < entries.GetTokenCount(); ++i) {
    VELTString entry;
    if (entries.GetToken(i, entry).IsFailure() || entry.length() == 0) continue;
    if (VELTFilePath(entry + directorySeparator + file).DoesFileExist()) {
      directory = entry + directorySeparator;
      return VELTResult::Success;
    }
  }
  return VELTResult::Failure;
}

VELTResult VELTLibrary::CheckLoadability(VELTString& name, bool archSpecific, bool unload) {
  VELTLibraryHandle library(new VELTLibrary(name, VELTString(""), VELTString("")));
  library->SetUnloadable(unload);
  const VELTResult result = library->LoadAndInitialize(archSpecific);
  library->FinalizeAndUnload();
  return result;
}

VELTResult VELTLibrary::AddDirectoryToPath(VELTString& directory) {
  const std::string native = Ascii(directory);
  {
    std::lock_guard<std::mutex> lock(g_extraDirectoryMutex);
    g_extraDirectory = native;
  }
  return VELTResult::Failure;  // callers ignore the answer (see the header)
}
