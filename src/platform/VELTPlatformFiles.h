#ifndef VELTBASE_PLATFORM_VELTPLATFORMFILES_H
#define VELTBASE_PLATFORM_VELTPLATFORMFILES_H

// The file-system calls of the operating system, behind one small interface: the rest of
// the library names files with the stored path form ("\" separators, an optional
// "\\?\" or "\\?\UNC\" long-path prefix) and never includes an OS header.
//
// Paths given to these functions are native paths in UTF-8 (see NativePath). Every
// function reports failure by its return value and never throws.

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace velt {
namespace platform {

// The native form of a stored path: on POSIX every "\" becomes "/" and the "\\?\" and
// "\\?\UNC\" prefixes are dropped ("\\?\UNC\srv\x" becomes "//srv/x").
std::string NativePath(const std::string& storedUtf8);

// The separator of the search-path variable: ":" on POSIX, ";" on Windows.
char PathListSeparator();
// Prefix and suffix of a shared library's file name ("lib" and ".so" on Linux).
const char* SharedLibraryPrefix();
const char* SharedLibrarySuffix();

// fopen with the descriptor closed on exec. A directory is refused (null), as on
// Windows, though POSIX would open one for reading.
FILE* OpenStream(const std::string& native, const char* mode);
// True when the path names something that can be opened for reading and is not a
// directory.
bool CanOpenForReading(const std::string& native);
// True when the path names an existing entry of any kind.
bool PathExists(const std::string& native);
// Renames without replacing: fails when `to` already names an entry (as a rename does on
// Windows). Atomic where the file system supports it.
bool RenamePathNoReplace(const std::string& from, const std::string& to);
// Removes a file or a symbolic link (never a directory).
bool RemoveFile(const std::string& native);
// Creates the last component only.
bool MakeDirectory(const std::string& native);
bool RemoveDirectory(const std::string& native);
// Removes the directory with everything below it, never following a symbolic link: a
// link is removed as a link, and a `native` that is itself a link is left alone.
// Entries that cannot be removed are left and the walk goes on. True when the directory
// itself was removed.
bool RemoveDirectoryTree(const std::string& native);

struct FileStatus {
  uint64_t size = 0;
  int64_t accessTime = 0;        // seconds since 1970-01-01 UTC
  int64_t modificationTime = 0;
  int64_t creationTime = 0;      // status-change time where the system keeps no creation time
  bool isDirectory = false;
  bool isRegular = false;
  bool isSymlink = false;        // only when the link itself was asked for
  bool canRead = false;          // the owner's permission bits
  bool canWrite = false;
};
// Status of the entry; `followLinks` false describes a symbolic link itself.
bool GetFileStatus(const std::string& native, FileStatus& status, bool followLinks = true);

enum class EntryKind { File, Directory, SymbolicLink, Other };
struct DirectoryEntry {
  std::string name;
  EntryKind kind;
};
// Every entry of the directory, "." and ".." included, in the order the system lists
// them. False when the directory cannot be opened or read.
bool ListDirectory(const std::string& native, std::vector<DirectoryEntry>& entries);

bool GetCurrentDirectory(std::string& native);
int CurrentProcessId();
unsigned long CurrentThreadId();

// The directory for temporary files (TMPDIR, else the system's), without a trailing
// separator.
std::string TemporaryDirectory();
// Creates a new file atomically (exclusive creation, owner read/write only) named
// directory + "/" + prefix + unique part + suffix, opened with `mode` ("w+b" and the
// like). Returns the stream and the native path, or null when no file could be made.
FILE* CreateUniqueFile(const std::string& directory, const std::string& prefix,
                       const std::string& suffix, const char* mode, std::string& path);
// Creates the file `native` atomically (exclusive creation, owner read/write only),
// opened with `mode`; null when it exists already or cannot be made.
FILE* CreateNewFile(const std::string& native, const char* mode);

// Low-level descriptors.
enum class DescriptorMode { ReadText = 0, ReadBinary = 1, WriteText = 2, WriteBinary = 3 };
// -1 when the file cannot be opened or is a directory. Write modes create or truncate the
// file with read and write permission (subject to the process's mask). Closed on exec.
int OpenDescriptor(const std::string& native, DescriptorMode mode);
bool CloseDescriptor(int fd);
// whence: 0 from the start, 1 from the current position, 2 from the end. -1 on failure.
int64_t SeekDescriptor(int fd, int64_t offset, int whence);
// Bytes read or written, -1 on failure.
int64_t ReadDescriptor(int fd, void* buffer, std::size_t count);
int64_t WriteDescriptor(int fd, const void* buffer, std::size_t count);
// The descriptor behind a stream, -1 for null.
int DescriptorOfStream(FILE* stream);
// The owner's read and write permission bits of the open file.
bool GetDescriptorAccess(int fd, bool& canRead, bool& canWrite);

// The value of an environment variable; false when it is not set. The same as
// GetEnvironmentVariable of VELTPlatformEnvironment.h.
bool ReadEnvironmentVariable(const char* name, std::string& value);

}  // namespace platform
}  // namespace velt

#endif
