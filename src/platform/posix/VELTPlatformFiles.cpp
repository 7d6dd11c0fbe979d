/*
 * Maps the stored-path file interface onto POSIX calls: NativePath turns a stored path into a
 * native one, and every other function takes native paths and wraps stat, open, rename, unlink,
 * directory and descriptor calls. Failure is reported as false, null or -1, mostly with errno left
 * by the failing call. Descriptors and streams opened here get close-on-exec, and the open
 * functions check for a directory after opening so a directory is refused as on Windows.
 * RemoveDirectoryTree works through descriptors of already opened directories rather than through
 * path strings, and nothing is kept between calls.
 */
#include "../VELTPlatformFiles.h"
#include "../VELTPlatformEnvironment.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace velt {
namespace platform {

namespace {

// compare clamps to the text's length, so a text shorter than the prefix simply compares unequal.
bool StartsWith(const std::string& text, const char* prefix) {
  return text.compare(0, std::strlen(prefix), prefix) == 0;
}

// Asked of the open descriptor rather than the path, so the answer is about the very object that
// was opened.
bool IsDirectoryDescriptor(int fd) {
  struct stat st;
  return ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

std::string NativePath(const std::string& stored) {
  std::string path;
  // The UNC prefix is tested first because it also begins with the plain long-path prefix;
  // substr(8) drops its eight characters, and the two backslashes put back become "//" below.
  if (StartsWith(stored, "\\\\?\\UNC\\")) {
    path = "\\\\" + stored.substr(8);
  } else if (StartsWith(stored, "\\\\?\\")) {
    path = stored.substr(4);
  } else {
    path = stored;
  }
  // Runs after the prefix is gone, e.g. "\\?\C:\a" becomes "C:\a" and then "C:/a".
  for (char& c : path) {
    if (c == '\\') c = '/';
  }
  return path;
}

char PathListSeparator() { return ':'; }
const char* SharedLibraryPrefix() { return "lib"; }
const char* SharedLibrarySuffix() { return ".so"; }

FILE* OpenStream(const std::string& native, const char* mode) {
  if (mode == nullptr) return nullptr;
  // "e" asks glibc for O_CLOEXEC; it must follow the standard mode letters.
  std::string withCloseOnExec(mode);
  withCloseOnExec += 'e';
  FILE* stream = std::fopen(native.c_str(), withCloseOnExec.c_str());
  // errno is set to EISDIR so a caller sees a reason just as for a failing fopen.
  if (stream != nullptr && IsDirectoryDescriptor(::fileno(stream))) {
    std::fclose(stream);
    errno = EISDIR;
    return nullptr;
  }
  return stream;
}

// stat follows links, so a link to a readable file counts; access then checks the permission for
// this process's real user.
bool CanOpenForReading(const std::string& native) {
  struct stat st;
  if (::stat(native.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return false;
  return ::access(native.c_str(), R_OK) == 0;
}

bool PathExists(const std::string& native) {
  struct stat st;
  // lstat, so a dangling symbolic link still counts as existing.
  return ::lstat(native.c_str(), &st) == 0;
}

bool RenamePathNoReplace(const std::string& from, const std::string& to) {
#ifdef RENAME_NOREPLACE
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  // Only the errors that mean the kernel or file system lacks the flag fall through; EEXIST and
  // every other error are final.
  if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return false;
#endif
  // The file system cannot refuse the replacement itself: test first (not atomic).
  struct stat st;
  // Only a plain ENOENT lets the rename go ahead; an existing entry or any other lstat error (such
  // as no permission) gives false.
  if (::lstat(to.c_str(), &st) == 0 || errno != ENOENT) return false;
  return std::rename(from.c_str(), to.c_str()) == 0;
}

bool RemoveFile(const std::string& native) {
  struct stat st;
  // lstat, so a link to a directory is unlinked as a link while a real directory is refused.
  if (::lstat(native.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return false;
  return ::unlink(native.c_str()) == 0;
}

// The 0777 is reduced by the process's mask.
bool MakeDirectory(const std::string& native) { return ::mkdir(native.c_str(), 0777) == 0; }

bool RemoveDirectory(const std::string& native) { return ::rmdir(native.c_str()) == 0; }

namespace {

// One directory being emptied: its descriptor and the names still to remove.
struct TreeFrame {
  // Owned by the frame and closed when the frame is popped.
  int fd;
  std::vector<std::string> names;
  // Index of the next name to visit; once a sub-directory's frame is done, names[next - 1] is that
  // sub-directory's name.
  std::size_t next;
};

// The names in the directory open as `fd` ("." and ".." left out); `fd` stays open.
std::vector<std::string> NamesIn(int fd) {
  std::vector<std::string> names;
  // fdopendir takes the descriptor it is given and closedir closes it, so it gets a duplicate and
  // `fd` stays open for the unlinkat calls; a directory that cannot be read yields an empty or
  // partial list whose entries are then left in place.
  const int copy = ::dup(fd);
  if (copy < 0) return names;
  DIR* dir = ::fdopendir(copy);
  if (dir == nullptr) {
    ::close(copy);
    return names;
  }
  while (struct dirent* entry = ::readdir(dir)) {
    if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
    names.emplace_back(entry->d_name);
  }
  ::closedir(dir);
  return names;
}

int OpenDirectoryNoFollow(int at, const char* name) {
  // Fails both for a file and for a link, which is how the walk tells entries to unlink from
  // directories to enter.
  return ::openat(at, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

}  // namespace

bool RemoveDirectoryTree(const std::string& native) {
  // Every step is relative to the descriptor of an already opened directory and opens
  // sub-directories with O_NOFOLLOW, so a link (or an entry swapped for one meanwhile)
  // is never entered. The walk keeps its own stack: depth does not grow the call stack.
  // A trailing "/" would make the system resolve a final link: drop it.
  std::string path = native;
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  // When the top cannot be opened (missing, not a directory, a link), no walk happens and the
  // final rmdir also fails.
  const int top = OpenDirectoryNoFollow(AT_FDCWD, path.c_str());
  if (top >= 0) {
    std::vector<TreeFrame> stack;
    stack.push_back(TreeFrame{top, NamesIn(top), 0});
    while (!stack.empty()) {
      TreeFrame& frame = stack.back();
      // Trace for a/{f, b/{g}}: f is unlinked, b is entered and g unlinked; b's frame then closes
      // and b is removed through a's descriptor; a's frame closes and the final rmdir removes a by
      // its path.
      if (frame.next == frame.names.size()) {
        // Kept before pop_back because `frame` refers to the element being popped.
        const int done = frame.fd;
        stack.pop_back();
        ::close(done);
        if (!stack.empty()) {
          TreeFrame& parent = stack.back();
          ::unlinkat(parent.fd, parent.names[parent.next - 1].c_str(), AT_REMOVEDIR);
        }
        continue;
      }
      // next advances before any push, which is why the parent later finds this child at
      // names[next - 1].
      const std::string& name = frame.names[frame.next++];
      const int sub = OpenDirectoryNoFollow(frame.fd, name.c_str());
      // Any other entry, or one whose opening failed, is unlinked as a file or link; a failing
      // unlink is ignored and the walk goes on.
      if (sub >= 0) {
        std::vector<std::string> names = NamesIn(sub);
        stack.push_back(TreeFrame{sub, std::move(names), 0});
      } else {
        ::unlinkat(frame.fd, name.c_str(), 0);
      }
    }
  }
  return ::rmdir(path.c_str()) == 0;
}

bool GetFileStatus(const std::string& native, FileStatus& status, bool followLinks) {
  struct stat st;
  const int rc = followLinks ? ::stat(native.c_str(), &st) : ::lstat(native.c_str(), &st);
  if (rc != 0) return false;
  // Reset first so nothing from an earlier call survives.
  status = FileStatus();
  status.size = static_cast<uint64_t>(st.st_size);
  status.accessTime = static_cast<int64_t>(st.st_atime);
  status.modificationTime = static_cast<int64_t>(st.st_mtime);
  // On POSIX st_ctime is the time of the last status change.
  status.creationTime = static_cast<int64_t>(st.st_ctime);
  status.isDirectory = S_ISDIR(st.st_mode);
  status.isRegular = S_ISREG(st.st_mode);
  status.isSymlink = S_ISLNK(st.st_mode);
  // The owner's bits only, whoever the calling process runs as.
  status.canRead = (st.st_mode & S_IRUSR) != 0;
  status.canWrite = (st.st_mode & S_IWUSR) != 0;
  return true;
}

bool ListDirectory(const std::string& native, std::vector<DirectoryEntry>& entries) {
  DIR* dir = ::opendir(native.c_str());
  if (dir == nullptr) return false;
  std::vector<DirectoryEntry> found;
  bool ok = true;
  for (;;) {
    // readdir returns null both at the end and on error; only an errno it set tells the two apart.
    errno = 0;
    struct dirent* entry = ::readdir(dir);
    if (entry == nullptr) {
      ok = errno == 0;
      break;
    }
    DirectoryEntry item{entry->d_name, EntryKind::Other};
    unsigned char type = entry->d_type;
    // File systems that leave d_type unset get an lstat of the joined path, so a link is still
    // reported as a link; fifos, sockets and a failed lstat end as Other.
    if (type == DT_UNKNOWN) {
      struct stat st;
      const std::string full = native + "/" + item.name;
      if (::lstat(full.c_str(), &st) == 0) {
        type = S_ISDIR(st.st_mode) ? DT_DIR : S_ISLNK(st.st_mode) ? DT_LNK : S_ISREG(st.st_mode) ? DT_REG : DT_UNKNOWN;
      }
    }
    switch (type) {
      case DT_DIR: item.kind = EntryKind::Directory; break;
      case DT_LNK: item.kind = EntryKind::SymbolicLink; break;
      case DT_REG: item.kind = EntryKind::File; break;
      default: item.kind = EntryKind::Other; break;
    }
    found.push_back(std::move(item));
  }
  ::closedir(dir);
  // `entries` is replaced only after a complete listing.
  if (ok) entries.swap(found);
  return ok;
}

bool GetCurrentDirectory(std::string& native) {
  std::vector<char> buffer(4096);
  for (;;) {
    if (::getcwd(buffer.data(), buffer.size()) != nullptr) {
      native = buffer.data();
      return true;
    }
    // The buffer doubles on ERANGE, 4096, 8192 and so on up to 1048576; a further ERANGE at that
    // size gives false.
    if (errno != ERANGE || buffer.size() >= (1u << 20)) return false;
    buffer.resize(buffer.size() * 2);
  }
}

int CurrentProcessId() { return static_cast<int>(::getpid()); }

// The kernel's id of the thread, asked by system call.
unsigned long CurrentThreadId() { return static_cast<unsigned long>(::syscall(SYS_gettid)); }

std::string TemporaryDirectory() {
  const char* tmp = std::getenv("TMPDIR");
  // An empty TMPDIR counts as unset; the loop then keeps a lone "/".
  std::string dir = (tmp != nullptr && *tmp != '\0') ? tmp : "/tmp";
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  return dir;
}

FILE* CreateUniqueFile(const std::string& directory, const std::string& prefix,
                       const std::string& suffix, const char* mode, std::string& path) {
  // mkostemps replaces the six X's and is told the suffix length to find them, e.g. "/tmp" + "/" +
  // "veltXXXXXX" + ".tmp" with 4.
  std::string pattern = directory + "/" + prefix + "XXXXXX" + suffix;
  // A writable copy with a terminator, since the template is rewritten in place.
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  const int fd = ::mkostemps(buffer.data(), static_cast<int>(suffix.size()), O_CLOEXEC);
  if (fd < 0) return nullptr;
  FILE* stream = ::fdopen(fd, mode != nullptr ? mode : "w+b");
  if (stream == nullptr) {
    ::close(fd);
    ::unlink(buffer.data());
    return nullptr;
  }
  path = buffer.data();
  return stream;
}

FILE* CreateNewFile(const std::string& native, const char* mode) {
  // O_EXCL makes an existing entry at the name, a link included, a failure.
  const int fd = ::open(native.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return nullptr;
  // fdopen takes the mode without truncating; a mode that does not fit O_RDWR makes fdopen fail
  // and the file is removed again.
  FILE* stream = ::fdopen(fd, mode != nullptr ? mode : "w+b");
  if (stream == nullptr) {
    ::close(fd);
    ::unlink(native.c_str());
  }
  return stream;
}

int OpenDescriptor(const std::string& native, DescriptorMode mode) {
  int fd = -1;
  switch (mode) {
    case DescriptorMode::ReadText:
    case DescriptorMode::ReadBinary:
      fd = ::open(native.c_str(), O_RDONLY | O_CLOEXEC);
      break;
    case DescriptorMode::WriteText:
    case DescriptorMode::WriteBinary:
      // Text and binary modes open alike; 0666 is reduced by the process's mask.
      fd = ::open(native.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
      break;
  }
  // A write open of a directory already fails in open; a read open succeeds, hence this check.
  if (fd >= 0 && IsDirectoryDescriptor(fd)) {
    ::close(fd);
    errno = EISDIR;
    return -1;
  }
  return fd;
}

bool CloseDescriptor(int fd) { return fd >= 0 && ::close(fd) == 0; }

int64_t SeekDescriptor(int fd, int64_t offset, int whence) {
  // Any whence other than 0 or 1 counts as from the end.
  const int how = whence == 0 ? SEEK_SET : whence == 1 ? SEEK_CUR : SEEK_END;
  return static_cast<int64_t>(::lseek(fd, static_cast<off_t>(offset), how));
}

int64_t ReadDescriptor(int fd, void* buffer, std::size_t count) {
  for (;;) {
    const ssize_t n = ::read(fd, buffer, count);
    // Retries only after an interruption; a short count comes back as it is, 0 at the end of the
    // file.
    if (n >= 0 || errno != EINTR) return static_cast<int64_t>(n);
  }
}

int64_t WriteDescriptor(int fd, const void* buffer, std::size_t count) {
  for (;;) {
    const ssize_t n = ::write(fd, buffer, count);
    if (n >= 0 || errno != EINTR) return static_cast<int64_t>(n);
  }
}

int DescriptorOfStream(FILE* stream) { return stream != nullptr ? ::fileno(stream) : -1; }

bool GetDescriptorAccess(int fd, bool& canRead, bool& canWrite) {
  struct stat st;
  if (::fstat(fd, &st) != 0) return false;
  canRead = (st.st_mode & S_IRUSR) != 0;
  canWrite = (st.st_mode & S_IWUSR) != 0;
  return true;
}

bool ReadEnvironmentVariable(const char* name, std::string& value) {
  return GetEnvironmentVariable(name, value);
}

}  // namespace platform
}  // namespace velt
