#ifndef VELTBASE_VELTDIRREADER_H
#define VELTBASE_VELTDIRREADER_H

// The names in one directory, read once, optionally kept only when their extension is
// one of a given set (a trailing version number such as "part.prt.12" is looked
// through). Not synchronised.

#include <VELTBase/VELTBaseExport.h>
#include <VELTBase/VELTDynamicArray.h>
#include <VELTBase/VELTMemoryManager.h>
#include <VELTBase/VELTString.h>

class VELTBASE_EXPORT VELTDirReader {
public:
  VELT_DECLARE_MEMORY_OPERATORS

  explicit VELTDirReader(bool filterByExtension = false);
  virtual ~VELTDirReader();

  // Reads the names of `dir` ("." and ".." included) in the order the system lists them,
  // keeping only those with a valid extension when filtering. False (and nothing kept)
  // when the reader was already valid, `dir` is empty, or the directory cannot be opened
  // or read.
  bool readDir(const VELTString& dir);
  // Set by a successful readDir or setDirInfo.
  bool isValid() const { return m_valid; }
  VELTString GetDirName() const { return m_dirName; }

  // An independent copy of the names / replaces them (the reader becomes valid).
  VELTDynamicArray<VELTString> getDirInfo() const;
  void setDirInfo(const VELTDynamicArray<VELTString>& entries);
  int getEntryCount() const { return m_entryCount; }

  // The accepted extensions, without their dot (compared ignoring case).
  void SetValidExtension(const VELTDynamicArray<VELTString>& extensions);
  // The last extension is one of them; or it is a non-zero number and the extension
  // before it is one of them.
  bool hasValidExtension(const VELTString& name) const;

  // The names whose first prefix.length() characters equal `prefix` ignoring case, in
  // listing order.
  VELTDynamicArray<VELTString> findFile(const VELTString& prefix) const;
  VELTDynamicArray<VELTString> findFile(const VELTString& prefix, int& count) const;
  // Sorts the names in ascending string order.
  void sortEntries();
  // Writes "entry <i> = <name> \n" per name (non-ASCII characters as "_") into a new
  // file; nothing when the file cannot be created.
  void printEntries(const char* file) const;

private:
  bool m_valid = false;
  int m_entryCount = 0;
  VELTString m_dirName;
  VELTDynamicArray<VELTString> m_entries;
  VELTDynamicArray<VELTString> m_validExtensions;
  bool m_filterByExtension;
};

#endif
