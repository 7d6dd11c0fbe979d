#ifndef VELTBASE_VELTARCHIVE_H
#define VELTBASE_VELTARCHIVE_H

// Reads binary object archives: little-endian numbers, counts, length-prefixed strings
// and class tags, from a VELTInputStream. Failures are thrown as VELTArchiveException*
// (the catcher deletes it), not returned. The archive is outside input: a length read
// from it is never trusted for an allocation before the bytes it announces arrive.
// Not synchronised: one archive is used by one thread at a time.

#include <VELTBase/VELTArchiveException.h>
#include <VELTBase/VELTBaseExport.h>
#include <VELTBase/VELTMemoryManager.h>
#include <VELTBase/VELTResult.h>
#include <VELTBase/VELTString.h>

class VELTInputStream;

class VELTBASE_EXPORT VELTArchive {
public:
  VELT_DECLARE_MEMORY_OPERATORS

  // Reads from `in` (not owned; must outlive the archive).
  explicit VELTArchive(VELTInputStream* in);
  VELTArchive(const VELTArchive&) = delete;
  VELTArchive& operator=(const VELTArchive&) = delete;
  virtual ~VELTArchive();

  // Fixed-size little-endian values: 1, 2 or 4 bytes (long is 4 bytes in the archive).
  // Each throws EndOfArchive when the input ends early.
  VELTArchive& operator>>(char& value);
  VELTArchive& operator>>(unsigned char& value);
  VELTArchive& operator>>(short& value);
  VELTArchive& operator>>(unsigned short& value);
  VELTArchive& operator>>(int& value);
  VELTArchive& operator>>(unsigned int& value);
  VELTArchive& operator>>(long& value);
  // 4 bytes; an infinity or NaN becomes the largest finite float.
  VELTArchive& operator>>(float& value);
  // 8 bytes; a NaN throws NotANumber.
  VELTArchive& operator>>(double& value);

  // Exactly `n` bytes into `dst` (nothing for n <= 0); EndOfArchive when fewer arrive.
  void Read(char* dst, int n);

  // A count: 16 bits, or 0xFFFF and 32 bits. The count is not checked against the
  // input: a caller must not allocate by it before the elements arrive.
  unsigned long RestoreCount();
  // A length-prefixed narrow (default code page) or wide (UTF-16LE) string. The body is
  // read in bounded steps, so memory grows only with the bytes that actually arrive.
  // EndOfArchive for a cut body, Malformed for a nested wide marker. A NUL in the body
  // ends the text.
  void RestoreCString(VELTString& text);
  // A class tag. Failure for an object reference or null, for a class name of 64 bytes or
  // more, or for a name other than a non-empty `className`; an empty `className`
  // receives the name. Success otherwise. `tag`, when given, receives the 16-bit tag.
  VELTResult RestoreClassObject(VELTString& className, unsigned short* tag);
  VELTResult RestoreClassObject(const char* className, unsigned short* tag);

  // Bytes consumed so far.
  unsigned long GetBytesRead() const { return m_bytesRead; }

private:
  // Reads a class tag and, for a new class, its name into `name`; Failure as above.
  // `isNew` tells whether a name was read.
  VELTResult RestoreClassTag(VELTString& name, bool& isNew, unsigned short* tag);
  // The length of a string: sets `wide` when a wide marker was read.
  unsigned long RestoreStringLength(bool& wide);

  VELTInputStream* m_in;  // not owned
  unsigned long m_bytesRead;
};

#endif
