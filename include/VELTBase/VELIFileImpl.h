#ifndef VELTBASE_VELIFILEIMPL_H
#define VELTBASE_VELIFILEIMPL_H

// The interface layer's file: a VELTFile given by path or descriptor, or, for a file
// given as an open stream, a temporary file that stands for it. Named "VELIFile[n]".
// Not synchronised.

#include <VELTBase/VELIObjectImpl.h>
#include <VELTBase/VELTBaseExport.h>
#include <VELTBase/VELTFile.h>
#include <VELTBase/VELTFilePath.h>
#include <VELTBase/VELTResult.h>
#include <VELTBase/VELTTemporaryFile.h>

#include <cstdio>
#include <memory>

class VELTBASE_EXPORT VELIFileImpl : public VELIObjectImpl {
public:
  explicit VELIFileImpl(const VELTFilePath& path);
  // The descriptor stays the caller's.
  explicit VELIFileImpl(int descriptor);
  // Makes a temporary file (base name "CLayerTempLogFile.log") and a VELTFile on its
  // path; `stream` stays the caller's and is only remembered.
  explicit VELIFileImpl(FILE* stream);
  // Copies share the file and the temporary file: the temporary file is removed once,
  // when the last object that names it goes.
  VELIFileImpl(const VELIFileImpl& other);
  VELIFileImpl& operator=(const VELIFileImpl& other);
  ~VELIFileImpl() override;

  VELTFileHandle GetFile() const { return m_file; }
  // VELTFile::GetFilePath.
  [[nodiscard]] VELTResult GetPath(VELTFilePath& path) const;
  // True when the file has a valid path.
  bool HasPath() const;
  // The stream given at construction (not owned), or null.
  FILE* GetStream() const { return m_stream; }

private:
  // Shared by the copies; null unless made from a stream. Declared first so that it goes
  // after the file object on it: the file is closed before its temporary file is removed.
  std::shared_ptr<VELTTemporaryFile> m_temporary;
  VELTFileHandle m_file;
  FILE* m_stream = nullptr;
};

#endif
