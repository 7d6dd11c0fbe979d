#ifndef VELTBASE_VELTFILE_H
#define VELTBASE_VELTFILE_H

// A file as translators pass it around: a path, a descriptor or a stream given from
// outside, shared through VELTFileHandle; it can open (and reopen) a reading stream on
// its path when asked. Not synchronised.

#include <VELTBase/VELTBaseExport.h>
#include <VELTBase/VELTFilePath.h>
#include <VELTBase/VELTReferenceCount.h>
#include <VELTBase/VELTReferenceHandle.h>
#include <VELTBase/VELTResult.h>
#include <VELTBase/VELTString.h>

#include <cstdio>

// Who holds the stream of a VELTFile and how it was opened: a plain int, so 0, 1 and 2
// may be passed as they are. Any other non-zero value asks for a binary reading stream.
typedef int VELTFilePointerOpenType;
// Given from outside (or none): never closed by the file.
constexpr VELTFilePointerOpenType VELTFilePointerExternal = 0;
// Opened by the file with "r" / with "rb".
constexpr VELTFilePointerOpenType VELTFilePointerText = 1;
constexpr VELTFilePointerOpenType VELTFilePointerBinary = 2;

class VELTBASE_EXPORT VELTFile : public VELTReferenceCount {
public:
  // A file named by a path (string forms build it without character replacement); no
  // stream, descriptor -1.
  VELTFile();
  explicit VELTFile(const VELTFilePath& path);
  explicit VELTFile(const VELTString& path);
  explicit VELTFile(const char* path);
  // A descriptor owned by the caller (never closed here); a negative one is ignored.
  explicit VELTFile(int descriptor);
  // A stream owned by the caller: used, never closed here (not even by Close).
  explicit VELTFile(FILE* stream);
  // Shares a stream it may own: not copyable.
  VELTFile(const VELTFile&) = delete;
  VELTFile& operator=(const VELTFile&) = delete;
  // Closes the stream when this object opened it.
  ~VELTFile() override;

  // With `type` not 0: closes the stream this object opened (forgets one given from
  // outside), opens the path anew ("r" for 1, "rb" otherwise) and remembers `type`.
  // With 0 nothing is reopened. `out` = the stream; Failure when there is none.
  [[nodiscard]] VELTResult GetFilePointer(FILE*& out, VELTFilePointerOpenType type);
  // The current stream; Failure when there is none.
  [[nodiscard]] VELTResult GetFilePointer(FILE*& out) const;
  VELTFilePointerOpenType GetFilePointerOpenType() const { return m_openType; }
  // Closes the stream when this object opened it; a stream from outside stays open.
  void Close();

  // Failure when the descriptor is negative.
  [[nodiscard]] VELTResult GetFileDescriptor(int& descriptor) const;
  // The whole path text; Failure when the path is empty.
  [[nodiscard]] VELTResult GetFileName(VELTString& name) const;
  [[nodiscard]] VELTResult GetFilePath(VELTFilePath& path) const;
  // A stream is held, or the path is valid, or the descriptor is 0, 1 or 2.
  bool IsValidFile() const;

  // Only with open type 0 (no stream of this object's own): removes the file and empties
  // the path. False when not allowed or the removal failed.
  bool RemoveFile();
  // Failure while the open type is not 0 or without a path; otherwise
  // VELTFilePath::RenameFile, and on Success the path becomes `to`.
  [[nodiscard]] VELTResult RenameFile(const VELTFilePath& to);

private:
  FILE* m_stream = nullptr;
  VELTFilePath m_path;
  int m_descriptor = -1;
  VELTFilePointerOpenType m_openType = VELTFilePointerExternal;
};

typedef VELTTypedHandle<VELTFile> VELTFileHandle;

#endif
