#ifndef VELTBASE_VELTOUTPUTSTREAM_H
#define VELTBASE_VELTOUTPUTSTREAM_H

// The byte sink that loggers, stream formatters and writers write to: files, strings and
// the filters stacked on them implement it.
// Not synchronised: one stream is used by one thread at a time.

#include <VELTBase/VELTBaseExport.h>
#include <VELTBase/VELTMemoryManager.h>

class VELTBASE_EXPORT VELTOutputStream {
public:
  VELT_DECLARE_MEMORY_OPERATORS

  // A sink of its own (no underlying stream).
  VELTOutputStream() = default;
  // A filter over `underlying` (not owned).
  explicit VELTOutputStream(VELTOutputStream* underlying) : m_next(underlying) {}
  VELTOutputStream(const VELTOutputStream&) = default;
  VELTOutputStream& operator=(const VELTOutputStream&) = default;
  virtual ~VELTOutputStream();

  // One byte; the default calls write() with it.
  virtual void writeChar(char c);
  // The `n` bytes at `data` (nothing for n <= 0 or null data).
  virtual void write(const char* data, int n) = 0;
  virtual void flush() = 0;
  virtual void close() = 0;

  // The underlying stream of a filter; null for a sink of its own.
  VELTOutputStream* getNext() const { return m_next; }

protected:
  VELTOutputStream* m_next = nullptr;  // not owned
};

#endif
