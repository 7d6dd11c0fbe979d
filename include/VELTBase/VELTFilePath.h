#ifndef VELTBASE_VELTFILEPATH_H
#define VELTBASE_VELTFILEPATH_H

// The name of a file or directory: one path text with "\" separators (every "/" is
// turned into "\"; paths of 256 characters or more carry the "\\?\" long-path prefix),
// the same text on every system. String operations never touch the file system; the
// file-system operations hand the platform layer the native form of the path.
//
// A value type meant to be derived from: the string operations call the virtual ones,
// so a derived class changes them all by overriding one. Not synchronised.

#include <VELTBase/VELTBaseExport.h>
#include <VELTBase/VELTMemoryManager.h>
#include <VELTBase/VELTResult.h>
#include <VELTBase/VELTString.h>

#include <cstdint>
#include <cstdio>
#include <type_traits>

// The status of a file as GetFileStats reports it. Only the size and the three times are
// filled; the other fields stay 0 on every system.
struct VELTFileStatus {
  uint32_t device = 0;
  uint32_t inode = 0;
  uint32_t mode = 0;
  int16_t linkCount = 0;
  int16_t owner = 0;
  int16_t group = 0;
  uint32_t rawDevice = 0;
  uint64_t size = 0;             // full size in bytes; 0 for a directory
  int64_t accessTime = 0;        // seconds since 1970-01-01 UTC
  int64_t modificationTime = 0;
  int64_t changeTime = 0;        // creation time where the system keeps one, else status change
};

#ifndef _WIN32
// The record under the name Windows callers know (the runtime library there has its own).
struct _stat64 : VELTFileStatus {};
#endif

class VELTBASE_EXPORT VELTFilePath {
  template <typename T>
  using OtherInt64 = std::enable_if_t<std::is_integral<T>::value && std::is_signed<T>::value &&
                                          sizeof(T) == sizeof(int64_t) && !std::is_same<T, int64_t>::value,
                                      int>;

public:
  VELT_DECLARE_MEMORY_OPERATORS

  // The empty path (not valid).
  VELTFilePath();
  VELTFilePath(const VELTFilePath& other);
  VELTFilePath& operator=(const VELTFilePath& other);
  // The text with separators fixed and the long-path prefix added. With `replaceInvalid`
  // the characters \ / | " : * ? < > in the name become "_" (the directory is kept).
  VELTFilePath(const VELTString& path, bool replaceInvalid = false);
  // Text in the process's default narrow code page; null gives the empty path.
  VELTFilePath(const char* path, bool replaceInvalid = false);
  // directory + "\" + name; no "\" is added when the directory already ends with one
  // (tested before separators are fixed, so "dir/" gets one more).
  VELTFilePath(const VELTString& directory, const VELTString& name, bool replaceInvalid = false);
  // The same with a narrow name, or narrow directory and name (keeps a literal name from
  // binding to `replaceInvalid`).
  VELTFilePath(const VELTString& directory, const char* name, bool replaceInvalid = false);
  VELTFilePath(const char* directory, const char* name, bool replaceInvalid = false);
  virtual ~VELTFilePath();

  // The process's working directory; the empty path when it cannot be read or needs more
  // than 5000 UTF-16 units.
  static VELTFilePath GetCurrentWorkingDirectory();

  // --- String operations (no file-system access) ---
  virtual VELTString GetPath() const;
  // After the last "\" (the whole path when there is none).
  virtual VELTString GetName() const;
  // The name up to its first "." / up to its last "." (the whole name without a ".").
  virtual VELTString GetNameWithoutExtension() const;
  virtual VELTString GetNameWithoutLastExtension() const;
  // The name after its last ".", without the dot; empty when the name has none.
  virtual VELTString GetLastExtension() const;
  // Before the last "\"; empty when there is none and for "\name".
  virtual VELTString GetDirectory() const;
  // True when the path is not empty.
  virtual bool IsValid() const;
  // Begins with "\" (or "/"), or with a drive letter, ":" and a separator.
  virtual bool IsAbsolute() const;
  // One leading "." of `ext` is ignored; compares with GetLastExtension ignoring case.
  virtual bool HasLastExtensionIgnoringCase(const VELTString& ext) const;
  // Appends "." + ext to this path (the dot also when `ext` begins with one).
  virtual void AddExtension(const VELTString& ext);
  // From the name's last "." on, replaced by `ext` (a "." is put in front when missing);
  // appended when the name has no ".".
  virtual VELTFilePath ReplaceLastExtension(const VELTString& ext) const;
  // From the name's first "." on, replaced by `ext` as given; appended when there is none.
  virtual VELTFilePath ReplaceFirstExtension(const VELTString& ext) const;
  // Where this (relative or foreign) path lies below `base`'s directory: the shortest
  // existing tail of this path's components under that directory, else that directory
  // + this name. An absolute path that exists as a file is returned as it is; an empty
  // name gives the empty path. Tests existence on the file system.
  virtual VELTFilePath ResolveAgainst(const VELTFilePath& base, bool isDirectory) const;

  // text beginning with "." is appended as it is, anything else after one "\" (none is
  // added when the path already ends with "\").
  VELTFilePath operator+(const VELTString& text) const;
  // The leading components (compared ignoring case) that this path shares with the
  // directory of `other`, taken from this path and each followed by "\"; empty when none
  // match or this path has no name.
  VELTFilePath FindCommonPath(const VELTFilePath& other) const;

  // --- File-system operations ---
  // Paths that need more than 5000 UTF-16 units, or hold lone surrogates, fail each as
  // stated.
  // True for an entry that can be opened for reading and is not a directory.
  virtual bool DoesFileExist() const;
  // True when the path names an entry of any kind.
  virtual bool DoesDirectoryExist() const;
  // The opened stream (the caller closes it), or null; a mode of 16 units or more, or a
  // directory, gives null.
  virtual FILE* OpenFile(const char* mode) const;
  // "Invalid Argument" when either path is empty; "Failure" when the target exists or
  // the rename fails.
  [[nodiscard]] virtual VELTResult RenameFile(const VELTFilePath& newPath) const;
  // Removes a file (not a directory); false when that fails or the path is not valid.
  virtual bool RemoveFile() const;
  // Creates the last component only. "Invalid Argument" for an empty path.
  [[nodiscard]] virtual VELTResult MakeDirectory() const;
  [[nodiscard]] virtual VELTResult RemoveEmptyDirectory() const;
  // Removes the directory with all it holds, never following symbolic links (a link is
  // removed as a link; a path that is itself a link is left). Entries that cannot be
  // removed are left: the result is "Success" unless the path cannot be converted, so
  // callers that need certainty test DoesDirectoryExist afterwards.
  virtual VELTResult RemoveNonEmptyDirectory() const;

  // Fills `out` in every case (zeros unless the status could be read). Success or Failure.
  [[nodiscard]] VELTResult GetFileStats(VELTFileStatus& out) const;
  // The low 32 bits of the size: files of 4 GiB or more wrap. `size` is written only on
  // success.
  [[nodiscard]] VELTResult GetFileSize(unsigned int& size) const;
  // Seconds since 1970-01-01 UTC, written only on success.
  [[nodiscard]] VELTResult GetCreationDate(int64_t& seconds) const;
  [[nodiscard]] VELTResult GetLastAccessDate(int64_t& seconds) const;
  [[nodiscard]] VELTResult GetLastModificationDate(int64_t& seconds) const;
  // The same for a signed 64-bit type spelt otherwise (long long where int64_t is long).
  template <typename T, OtherInt64<T> = 0>
  [[nodiscard]] VELTResult GetCreationDate(T& seconds) const {
    return Through(&VELTFilePath::GetCreationDate, seconds);
  }
  template <typename T, OtherInt64<T> = 0>
  [[nodiscard]] VELTResult GetLastAccessDate(T& seconds) const {
    return Through(&VELTFilePath::GetLastAccessDate, seconds);
  }
  template <typename T, OtherInt64<T> = 0>
  [[nodiscard]] VELTResult GetLastModificationDate(T& seconds) const {
    return Through(&VELTFilePath::GetLastModificationDate, seconds);
  }

protected:
  // Called by nothing in this class; a hook for derived classes.
  virtual void Initialize();
  // Makes every "/" a "\".
  virtual void FixSeparator(VELTString& path) const;

private:
  void InitializeFromPathString(const VELTString& path, bool replaceInvalid);
  void ReplaceInvalidCharacters();
  int GetLastSeparatorIndex() const;
  int GetNameIndex() const;
  int GetFirstExtensionIndex() const;
  int GetLastExtensionIndex() const;
  template <typename T>
  VELTResult Through(VELTResult (VELTFilePath::*get)(int64_t&) const, T& seconds) const {
    int64_t value = 0;
    const VELTResult result = (this->*get)(value);
    if (result == VELTResult::Success) seconds = value;
    return result;
  }

  VELTString m_path;
};

#endif
