/*
 * Holds a library by name, initializer and finalizer, and creates it through VELTLibraryManager on
 * the first Load. Every later Load loads and initializes it again unless it is already loaded.
 * GetFunction loads before it looks a function up. The unloadable flag is kept here, so a value
 * set before the library exists is applied when it is created.
 */
#include <VELTBase/VELTDravlinLibrary.h>

#include <VELTBase/VELTLibraryManager.h>

VELTDravlinLibrary::VELTDravlinLibrary(const VELTString& name, const VELTString& initializerName,
                                       const VELTString& finalizerName, bool unloadable)
    : m_name(name), m_initializerName(initializerName), m_finalizerName(finalizerName), m_unloadable(unloadable) {}

VELTDravlinLibrary::~VELTDravlinLibrary() = default;

VELTResult VELTDravlinLibrary::Load() {
  if (m_library.Get() != nullptr && m_library->IsLoaded()) return VELTResult::Success;
  VELTResult result = VELTResult::Success;
  if (m_library.Get() == nullptr) {
    VELTLibrary* library = nullptr;
    // The result is combined with &=, so a failed creation stays a failure even if a library was
    // handed back.
    result &= VELTLibraryManager::CreateLibrary(m_name, m_initializerName, m_finalizerName, library);
    if (library != nullptr) m_library = VELTLibraryHandle(library);
  }
  // A library that failed to load before is tried again, and its failure answered.
  if (m_library.Get() != nullptr) {
    m_library->SetUnloadable(m_unloadable);
    result &= m_library->LoadAndInitialize(true);
  } else {
    // No library could be made: Load fails.
    result &= VELTResult::Failure;
  }
  return result;
}

VELTResult VELTDravlinLibrary::GetFunction(const VELTString& functionName, void*& function) {
  VELTResult result = Load();
  // The function is looked up only after a successful load; otherwise `function` is left as the
  // caller passed it.
  if (result.IsSuccess() && m_library.Get() != nullptr) result &= m_library->GetFunction(functionName, function);
  return result;
}

void VELTDravlinLibrary::SetUnloadable(bool unloadable) {
  m_unloadable = unloadable;
  if (m_library.Get() != nullptr) m_library->SetUnloadable(unloadable);
}
