#include <VELTBase/VELTTemporaryFile.h>

#include "io/VELTNativePath.h"
#include "platform/VELTPlatformFiles.h"

#include <cstring>
#include <string>

namespace vp = velt::platform;

namespace {

// Names whose stored path would reach this many UTF-16 units get no more labels.
constexpr int kMaxNameUnits = 5000;
// Letters of the unique part the platform puts after the prefix.
constexpr int kUniqueLetters = 6;
// Fixed names tried when no uniquely named file can be made.
constexpr int kFallbackNames = 25;

// True for the mode the file is created with ("w+" with or without "b" or "t").
bool IsCreationMode(const char* mode) {
  if (mode == nullptr) return true;
  std::string letters;
  for (const char* c = mode; *c != '\0'; ++c) {
    if (*c != 'b' && *c != 't') letters += *c;
  }
  return letters == "w+";
}

// The file name part of a source path given with either separator.
const char* FileNamePart(const char* path) {
  const char* name = path;
  for (const char* c = path; *c != '\0'; ++c) {
    if (*c == '/' || *c == '\\') name = c + 1;
  }
  return name;
}

// Appends "_" + text to the suffix when the name stays below the limit.
void AppendLabel(const VELTString& text, int& nameUnits, std::string& suffix) {
  std::string utf8;
  const int units = text.length();
  if (units < 0 || nameUnits + 1 + units >= kMaxNameUnits) return;
  if (!velt::io::Utf8FromText(text, utf8)) return;
  suffix += '_';
  suffix += utf8;
  nameUnits += 1 + units;
}

}  // namespace

VELTTemporaryFile::VELTTemporaryFile() { InitializeName(VELTFilePath(), nullptr, 0); }

VELTTemporaryFile::VELTTemporaryFile(const VELTFilePath& base, const char* sourceFile, unsigned int line) {
  InitializeName(base, sourceFile, line);
}

VELTTemporaryFile::~VELTTemporaryFile() { Terminate(); }

void VELTTemporaryFile::InitializeName(const VELTFilePath& base, const char* sourceFile, unsigned int line) {
  char prefix[64];
  std::snprintf(prefix, sizeof prefix, "VELTTemp-P%d-T%d-", vp::CurrentProcessId(),
                static_cast<int>(vp::CurrentThreadId()));
  const std::string directory = vp::TemporaryDirectory();
  int nameUnits = velt::io::TextFromUtf8(directory).length() + 1 + static_cast<int>(std::strlen(prefix)) +
                  kUniqueLetters;

  std::string suffix;
  if (sourceFile != nullptr) {
    std::string label = FileNamePart(sourceFile);
    if (line != 0) label += "_" + std::to_string(line);
    AppendLabel(VELTString(label.c_str()), nameUnits, suffix);
  }
  if (base.IsValid()) AppendLabel(base.GetName(), nameUnits, suffix);

  // The file is created here, exclusively: its name cannot be taken by anyone else
  // between naming and opening.
  std::string native;
  FILE* stream = vp::CreateUniqueFile(directory, prefix, suffix, "w+b", native);
  for (int i = 1; stream == nullptr && i <= kFallbackNames; ++i) {
    native = directory + "/VELTTemp_" + std::to_string(i);
    stream = vp::CreateNewFile(native, "w+b");
  }
  if (stream == nullptr) return;

  // The stored path must lead back to this very file (a directory name that is not
  // UTF-8, or holds "\", cannot be named in the stored form).
  const VELTFilePath path(velt::io::TextFromUtf8(native), false);
  std::string back;
  if (!velt::io::NativeFromStored(path.GetPath(), back) || back != native) {
    std::fclose(stream);
    vp::RemoveFile(native);
    return;
  }
  m_path = path;
  m_creationStream = stream;
}

FILE* VELTTemporaryFile::Open(const char* mode) {
  if (m_stream != nullptr) return m_stream;
  if (m_creationStream != nullptr) {
    if (IsCreationMode(mode)) {
      // The new, empty file is already open as asked.
      m_stream = m_creationStream;
      m_creationStream = nullptr;
      return m_stream;
    }
    std::fclose(m_creationStream);
    m_creationStream = nullptr;
  }
  m_stream = m_path.OpenFile(mode != nullptr ? mode : "w+b");
  return m_stream;
}

void VELTTemporaryFile::Close() {
  if (m_stream != nullptr) std::fclose(m_stream);
  if (m_creationStream != nullptr) std::fclose(m_creationStream);
  m_stream = nullptr;
  m_creationStream = nullptr;
}

void VELTTemporaryFile::GetPath(VELTFilePath& path) const { path = m_path; }

int VELTTemporaryFile::Remove() {
  if (!m_path.IsValid()) return 0;
  if (m_creationStream != nullptr) {
    std::fclose(m_creationStream);
    m_creationStream = nullptr;
  }
  return m_path.RemoveFile() ? 0 : -1;
}

void VELTTemporaryFile::Terminate() {
  Close();
  if (m_path.IsValid()) m_path.RemoveFile();
  m_path = VELTFilePath();
}
