#ifndef VELTBASE_VELTLOGFILEWRAPPER_H
#define VELTBASE_VELTLOGFILEWRAPPER_H

// A log file and the logger writing to it, for the life of the object: the translator's
// "dravlin_read.log" or "dravlin_write.log", a named file or a file the caller opened.
// The logger's threshold comes from "VELTLogLevel" (50 when unset).
//
// Not synchronised, like every logger.

#include <VELTBase/VELTBaseExport.h>
#include <VELTBase/VELTLogger.h>
#include <VELTBase/VELTMemoryManager.h>

#include <cstdio>

class VELTFilePath;

class VELTBASE_EXPORT VELTLogFileWrapper {
public:
  VELT_DECLARE_MEMORY_OPERATORS

  // Creates or truncates "dravlin_read.log" (`reading`) or "dravlin_write.log" in the
  // current directory. When the file cannot be opened, nothing is logged.
  explicit VELTLogFileWrapper(bool reading);
  // Logs to the caller's open file, which is never closed here. Nothing for null.
  explicit VELTLogFileWrapper(FILE* file);
  // Creates or truncates the file at `path`. Nothing for an invalid path or a file that
  // cannot be opened.
  explicit VELTLogFileWrapper(const VELTFilePath& path);
  // The logger leaves the bus, then the file is closed unless it is the caller's.
  ~VELTLogFileWrapper();

  // Owns an open file and a registered logger: a copy would close and unregister twice.
  VELTLogFileWrapper(const VELTLogFileWrapper&) = delete;
  VELTLogFileWrapper& operator=(const VELTLogFileWrapper&) = delete;

  // The open log file, or null.
  FILE* GetFile() const { return m_file; }
  // The logger writing to it (unregistered when there is no file).
  VELTLogger& GetLogger() { return m_logger; }
  // True when the file belongs to the caller.
  bool IsExternal() const { return m_external; }

private:
  FILE* m_file = nullptr;
  VELTLogger m_logger;
  bool m_external = false;
};

#endif
