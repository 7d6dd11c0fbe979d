#ifndef VELTBASE_VELTARCHIVEEXCEPTION_H
#define VELTBASE_VELTARCHIVEEXCEPTION_H

// What VELTArchive throws when an archive cannot be read on: heap-allocated, thrown by
// pointer (`throw new VELTArchiveException(...)`); the catcher deletes it.

#include <VELTBase/VELTBaseExport.h>
#include <VELTBase/VELTMemoryManager.h>

class VELTBASE_EXPORT VELTArchiveException {
public:
  VELT_DECLARE_MEMORY_OPERATORS

  enum Cause : int {
    EndOfArchive = 1,  // the input ended before the bytes asked for
    NotANumber = 2,    // a double read was NaN
    Malformed = 3,     // a length marker the format does not allow (a wide marker nested
                       // in a wide string's length, a length beyond what a string holds)
  };

  explicit VELTArchiveException(int cause) : m_cause(cause) {}
  virtual ~VELTArchiveException();

  int GetCause() const { return m_cause; }

private:
  int m_cause;
};

#endif
