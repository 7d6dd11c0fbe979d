#ifndef VELTBASE_VELTFILEDESCRIPTOR_H
#define VELTBASE_VELTFILEDESCRIPTOR_H

// A low-level file descriptor with absolute, relative and positioned reads and writes,
// shared through VELTFileDescriptorHandle by the file streams. Descriptors it opens are
// closed on exec and closed when the object goes. Not synchronised: the position is
// shared by every user of the descriptor.

#include <VELTBase/VELTBaseExport.h>
#include <VELTBase/VELTFilePath.h>
#include <VELTBase/VELTReferenceCount.h>
#include <VELTBase/VELTReferenceHandle.h>

#include <cstdio>

class VELTBASE_EXPORT VELTFileDescriptor : public VELTReferenceCount {
public:
  // How a path is opened: 0 and 1 read only, 2 and 3 write only, created or truncated
  // (owner and others read and write, less the process's mask); any other value fails to
  // open. Text and binary open alike on POSIX. For a wrapped descriptor, 0 asks for the
  // mode to be derived. A plain int, so the values may be passed as they are.
  typedef int IOMode;
  static constexpr IOMode ReadText = 0;
  static constexpr IOMode ReadBinary = 1;
  static constexpr IOMode WriteText = 2;
  static constexpr IOMode WriteBinary = 3;

  // Opens the path and owns the descriptor. When it cannot be opened (a directory
  // included) raises Gk_Exception "CANNOT_OPEN_FILE" through Gk_ErrMgr::raise.
  VELTFileDescriptor(const VELTFilePath& path, IOMode mode);
  // Wrap a descriptor, or a stream's descriptor, owned by the caller. With mode 0 the
  // mode follows the file's owner permission bits: read only 1, write only 2, both 3,
  // neither 0.
  VELTFileDescriptor(int descriptor, IOMode mode);
  explicit VELTFileDescriptor(FILE* stream, IOMode mode = ReadText);
  // The copy uses the same descriptor but does not own it (the original closes it).
  VELTFileDescriptor(const VELTFileDescriptor& other);
  VELTFileDescriptor& operator=(const VELTFileDescriptor&) = delete;
  // Closes the descriptor when owned.
  ~VELTFileDescriptor() override;

  // Size in bytes (the offset of the end); the position is kept. -1 on failure.
  long fileSize();
  // Absolute / relative seek; the new position, or -1.
  long seek(long position);
  long offset(long delta);
  // Up to n bytes at `position` (at the current position when it is -1); the count
  // moved, or -1 (also when the seek to `position` fails).
  long readBytes(char* buffer, unsigned int n, long position = -1);
  long writeBytes(const char* buffer, unsigned int n, long position = -1);
  // Writes go straight to the system: nothing to do.
  void commit() {}

  int getDescriptor() const { return m_descriptor; }
  IOMode getMode() const { return m_mode; }
  bool ownsDescriptor() const { return m_ownsDescriptor; }

private:
  static IOMode ModeOf(int descriptor, IOMode mode);

  int m_descriptor = -1;
  IOMode m_mode = ReadText;
  bool m_ownsDescriptor = false;
};

typedef VELTTypedHandle<VELTFileDescriptor> VELTFileDescriptorHandle;
// The open mode under its short name too.
typedef VELTFileDescriptor::IOMode IOMode;

#endif
