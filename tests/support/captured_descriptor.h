#ifndef VELTBASE_TESTS_SUPPORT_CAPTURED_DESCRIPTOR_H
#define VELTBASE_TESTS_SUPPORT_CAPTURED_DESCRIPTOR_H

// Sends what the process writes to one descriptor (1 for standard output, 2 for standard
// error) into a temporary file for the guard's life, then puts the descriptor back.
// Text() gives what arrived so far. POSIX only.

#include <cstdio>
#include <string>

#include <unistd.h>

namespace velt_test {

class CapturedDescriptor {
public:
  explicit CapturedDescriptor(int descriptor) : m_descriptor(descriptor) {
    std::fflush(nullptr);  // what stdio holds belongs before the capture
    m_file = std::tmpfile();
    m_saved = ::dup(descriptor);
    m_active = m_file != nullptr && m_saved >= 0 && ::dup2(::fileno(m_file), descriptor) >= 0;
  }
  ~CapturedDescriptor() {
    std::fflush(nullptr);
    if (m_saved >= 0) {
      ::dup2(m_saved, m_descriptor);
      ::close(m_saved);
    }
    if (m_file != nullptr) std::fclose(m_file);
  }
  CapturedDescriptor(const CapturedDescriptor&) = delete;
  CapturedDescriptor& operator=(const CapturedDescriptor&) = delete;

  // False when the descriptor could not be redirected.
  bool Active() const { return m_active; }

  // Everything written to the descriptor since the guard was made.
  std::string Text() const {
    std::fflush(nullptr);
    std::string text;
    if (m_file == nullptr) return text;
    char block[4096];
    for (off_t at = 0;;) {
      const ssize_t n = ::pread(::fileno(m_file), block, sizeof block, at);
      if (n <= 0) break;
      text.append(block, static_cast<std::size_t>(n));
      at += n;
    }
    return text;
  }

private:
  int m_descriptor;
  int m_saved = -1;
  std::FILE* m_file = nullptr;
  bool m_active = false;
};

}  // namespace velt_test

#endif
