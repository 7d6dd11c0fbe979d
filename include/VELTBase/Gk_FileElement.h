#ifndef VELTBASE_GK_FILEELEMENT_H
#define VELTBASE_GK_FILEELEMENT_H

// Gk_FileElement and Gk_DirElement: a file or directory named by a narrow byte path with
// "/" separators ("\" is read as a separator too), with status queries and the plain
// file and directory operations. Status queries follow symbolic links and answer false,
// 0 or empty when the status cannot be read. Not synchronised.

#include <VELTBase/Gk_ROString.h>
#include <VELTBase/Gk_String.h>
#include <VELTBase/VELTBaseExport.h>
#include <VELTBase/VELTDynamicArray.h>
#include <VELTBase/VELTMemoryManager.h>

#include <cstdint>

class VELTBASE_EXPORT Gk_FileElement {
public:
  VELT_DECLARE_MEMORY_OPERATORS

  Gk_FileElement();
  // Copies the path; null gives the empty path.
  Gk_FileElement(const char* path);
  Gk_FileElement(const Gk_String& path);

  const Gk_String& pathName() const { return m_path; }

  bool exists() const;
  bool isFile() const;
  bool isDirectory() const;
  // The owner's read / write permission.
  bool canRead() const;
  bool canWrite() const;
  // Size in bytes (0 for a directory); modification time in seconds since 1970.
  int64_t length() const;
  int64_t lastModified() const;

  // After the last "/" (the whole path when none).
  Gk_String baseName() const;
  // Before the last "/", else before the last "\", else ".".
  Gk_String dirName() const;
  // The base name up to its first ".".
  Gk_String identifier() const;
  // Cuts the name at its first "." (the directory is kept) and appends "." + ext.
  void changeExtn(const char* ext);
  // Every "/" and "\" becomes "_".
  void flatten();
  // The rest of this path after base's path and a "/"; empty when it does not start so.
  Gk_String relativeName(const Gk_FileElement& base) const;

  // Removes the file (not a directory); renames without replacing an existing target.
  bool erase() const;
  bool renameTo(const Gk_FileElement& other) const;
  // Creates the parent directory and its missing ancestors; true when it exists after.
  bool ensureParent() const;

  // The working directory; empty when it cannot be read or needs 1024 bytes or more.
  static Gk_String getCurrentDir();

protected:
  Gk_String m_path;
};

class VELTBASE_EXPORT Gk_DirElement : public Gk_FileElement {
public:
  Gk_DirElement() = default;
  Gk_DirElement(const char* path) : Gk_FileElement(path) {}
  Gk_DirElement(const Gk_String& path) : Gk_FileElement(path) {}
  Gk_DirElement(const Gk_FileElement& element) : Gk_FileElement(element) {}

  // Creates the missing ancestors first, then the directory; false when the directory
  // cannot be made (or exists already).
  bool mkdir() const;
  // Removes the empty directory.
  bool rmdir() const;
  // The path ends in "." but not ".." / ends in "..".
  bool isDot() const;
  bool isDotDot() const;

  // One element per entry (path + "/" + name), "." and ".." included, in listing order;
  // empty when the directory cannot be read. The second form adds them to `out` and
  // answers false when the directory cannot be read. An empty path lists nothing.
  VELTDynamicArray<Gk_FileElement> children() const;
  bool children(VELTDynamicArray<Gk_FileElement>& out) const;
  // Regular files below this directory whose path matches `pattern` (matchPathPattern):
  // this directory's first, then each sub-directory's in listing order. Symbolic links
  // to directories are not entered. The second form adds them to `out` and answers false
  // when some directory could not be read (what was found is kept).
  VELTDynamicArray<Gk_FileElement> fetchLeafFiles(const Gk_ROString& pattern) const;
  bool fetchLeafFiles(const Gk_ROString& pattern, VELTDynamicArray<Gk_FileElement>& out) const;
  // The absolute path: the working directory joined in front of a relative path, with
  // empty and "." components dropped ("..", which may cross a link, is kept).
  Gk_String fullPath() const;
};

#endif
