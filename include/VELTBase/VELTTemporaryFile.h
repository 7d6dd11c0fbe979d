#ifndef VELTBASE_VELTTEMPORARYFILE_H
#define VELTBASE_VELTTEMPORARYFILE_H

// A scratch file with a unique name in the temporary directory, removed when the object
// goes. The file is created at construction (exclusively, readable and writable by the
// owner only), so no other process can take its name in between.
// Not synchronised; not copyable.

#include <VELTBase/VELTBaseExport.h>
#include <VELTBase/VELTFilePath.h>
#include <VELTBase/VELTMemoryManager.h>

#include <cstdio>

class VELTBASE_EXPORT VELTTemporaryFile {
public:
  VELT_DECLARE_MEMORY_OPERATORS

  // Named "VELTTemp-P<process>-T<thread>-" + a unique part, then "_" + the file name of
  // `sourceFile` (+ "_" + `line` when not 0), then "_" + the name of `base` when valid.
  // When no such file can be made, "VELTTemp_1" ... "VELTTemp_25" in the same directory
  // are tried; when all fail the path stays empty.
  VELTTemporaryFile();
  VELTTemporaryFile(const VELTFilePath& base, const char* sourceFile, unsigned int line);
  VELTTemporaryFile(const VELTTemporaryFile&) = delete;
  VELTTemporaryFile& operator=(const VELTTemporaryFile&) = delete;
  // Terminate().
  virtual ~VELTTemporaryFile();

  // The stream on the file (null mode: "w+b"); the one already open when there is one.
  // The stream belongs to this object: Close or Terminate closes it. Null on failure.
  FILE* Open(const char* mode = nullptr);
  void Close();
  // Copy of the path (empty when no file could be made or after Terminate).
  void GetPath(VELTFilePath& path) const;
  // 0 when the path is empty or the file was removed, -1 when the removal failed.
  int Remove();
  // Closes the stream, removes the file and empties the path.
  void Terminate();

private:
  void InitializeName(const VELTFilePath& base, const char* sourceFile, unsigned int line);

  FILE* m_stream = nullptr;
  // The stream the file was created with, kept until Open hands it out or replaces it.
  FILE* m_creationStream = nullptr;
  VELTFilePath m_path;
};

#endif
