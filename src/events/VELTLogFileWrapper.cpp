#include <VELTBase/VELTFilePath.h>
#include <VELTBase/VELTLogFileWrapper.h>

VELTLogFileWrapper::VELTLogFileWrapper(bool reading)
    : VELTLogFileWrapper(VELTFilePath(reading ? "dravlin_read.log" : "dravlin_write.log")) {}

VELTLogFileWrapper::VELTLogFileWrapper(FILE* file) {
  if (file == nullptr) return;
  m_file = file;
  m_external = true;
  m_logger.Initialize(file, VELTEventLevelNone);
}

VELTLogFileWrapper::VELTLogFileWrapper(const VELTFilePath& path) {
  if (!path.IsValid()) return;
  m_file = path.OpenFile("w");
  if (m_file != nullptr) m_logger.Initialize(m_file, VELTEventLevelNone);
}

VELTLogFileWrapper::~VELTLogFileWrapper() {
  // The logger writes through the file's descriptor: it leaves the bus before the file
  // is closed, so that nothing is written to a closed (or reused) descriptor.
  m_logger.Finalize();
  if (m_file != nullptr && !m_external) std::fclose(m_file);
  m_file = nullptr;
  m_external = false;
}
