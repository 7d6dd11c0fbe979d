/*
 * Gives each named object a process-wide numbered name such as "VELIName[3]", and builds thin
 * holders of a file, a name, a unit and a value on it. The name, unit and value getters and
 * setters copy the held value and report Success. The file holder opens a VELTFile by path or
 * descriptor. For a FILE* it creates a temporary log file and opens that file's path instead.
 */
#include <VELTBase/VELIFileImpl.h>
#include <VELTBase/VELINameImpl.h>
#include <VELTBase/VELIObjectImpl.h>
#include <VELTBase/VELIUnitImpl.h>
#include <VELTBase/VELIValueImpl.h>

#include <atomic>
#include <string>

namespace {

// Numbers every named object of the process. Atomic, so objects made on several threads
// at once still get distinct names.
std::atomic<int> g_objectCounter{0};

}  // namespace

// ---- VELIObjectImpl

VELIObjectImpl::VELIObjectImpl() = default;

VELIObjectImpl::VELIObjectImpl(const char* typeName) {
  // fetch_add returns the old count, so the first object is numbered 1. Relaxed order suffices
  // since only distinct numbers matter. A null typeName gives a name like "[1]".
  const int number = g_objectCounter.fetch_add(1, std::memory_order_relaxed) + 1;
  const std::string name = std::string(typeName != nullptr ? typeName : "") + "[" + std::to_string(number) + "]";
  m_objectName = VELTString(name.c_str());
}

// A copy keeps the source's name rather than drawing a new number, and so does assignment.
VELIObjectImpl::VELIObjectImpl(const VELIObjectImpl& other) : m_objectName(other.m_objectName) {}

VELIObjectImpl& VELIObjectImpl::operator=(const VELIObjectImpl& other) {
  m_objectName = other.m_objectName;
  return *this;
}

VELIObjectImpl::~VELIObjectImpl() = default;

// ---- VELIFileImpl

VELIFileImpl::VELIFileImpl(const VELTFilePath& path) : VELIObjectImpl("VELIFile"), m_file(new VELTFile(path)) {}

VELIFileImpl::VELIFileImpl(int descriptor) : VELIObjectImpl("VELIFile"), m_file(new VELTFile(descriptor)) {}

VELIFileImpl::VELIFileImpl(FILE* stream)
    : VELIObjectImpl("VELIFile"),
      m_temporary(new VELTTemporaryFile(VELTFilePath("CLayerTempLogFile.log"), __FILE__, __LINE__)),
      m_stream(stream) {
  // The stream is only stored. The file opened is the temporary file, found through its path.
  VELTFilePath path;
  m_temporary->GetPath(path);
  m_file = new VELTFile(path);
}

VELIFileImpl::VELIFileImpl(const VELIFileImpl& other) = default;

VELIFileImpl& VELIFileImpl::operator=(const VELIFileImpl& other) = default;

// The temporary file goes with the last object that shares it (its destructor removes
// the file).
VELIFileImpl::~VELIFileImpl() = default;

VELTResult VELIFileImpl::GetPath(VELTFilePath& path) const {
  // Without a file object, asking for the path fails rather than giving an empty path.
  if (!m_file.IsValid()) return VELTResult::Failure;
  return m_file->GetFilePath(path);
}

bool VELIFileImpl::HasPath() const {
  VELTFilePath path;
  // A path counts only if the file reports it with Success and it is valid.
  return m_file.IsValid() && m_file->GetFilePath(path) == VELTResult::Success && path.IsValid();
}

// ---- VELINameImpl

VELINameImpl::VELINameImpl() : VELIObjectImpl("VELIName") {}

VELINameImpl::VELINameImpl(const VELTString& name) : VELIObjectImpl("VELIName"), m_name(name) {}

VELINameImpl::~VELINameImpl() = default;

VELTResult VELINameImpl::GetName(VELTString& name) const {
  name = m_name;
  return VELTResult::Success;
}

VELTResult VELINameImpl::SetName(const VELTString& name) {
  m_name = name;
  return VELTResult::Success;
}

// ---- VELIUnitImpl

VELIUnitImpl::VELIUnitImpl() : VELIObjectImpl("VELIUnit") {}

VELIUnitImpl::VELIUnitImpl(VELTUnit unit) : VELIObjectImpl("VELIUnit"), m_unit(unit) {}

VELIUnitImpl::~VELIUnitImpl() = default;

VELTResult VELIUnitImpl::GetUnit(VELTUnit& unit) const {
  unit = m_unit;
  return VELTResult::Success;
}

VELTResult VELIUnitImpl::SetUnit(const VELTUnit& unit) {
  m_unit = unit;
  return VELTResult::Success;
}

// ---- VELIValueImpl

VELIValueImpl::VELIValueImpl() : VELIObjectImpl("VELIValue") {}

VELIValueImpl::VELIValueImpl(const VELTValue& value) : VELIObjectImpl("VELIValue"), m_value(value) {}

VELIValueImpl::~VELIValueImpl() = default;

VELTResult VELIValueImpl::GetValue(VELTValue& value) const {
  value = m_value;
  return VELTResult::Success;
}

VELIValueImpl::operator const char*() const { return static_cast<const char*>(m_value); }

VELIValueImpl::operator const unsigned short*() const { return static_cast<const unsigned short*>(m_value); }
