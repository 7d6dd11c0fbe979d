// velt-read: the reading stage of a translator on a model file of points and other
// records, text or binary, read value by value through the VELTBase buffers.
//
// The reports reach two loggers: the console logger (errors and warnings on standard
// error, messages on standard output; threshold "VELTConsoleTracesLevel", default Info)
// and a log file "dravlin_read.log" in the working directory (threshold "VELTLogLevel",
// default Info). The result of every record folds into the result of the conversion,
// which becomes the exit status. See velt-read --help.

#include "command_line.h"
#include "model.h"
#include "model_writer.h"

#include <VELC/VELCEventBus.h>
#include <VELTBase/VELTBase.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#if defined(_WIN32)
#include <io.h>
#define VELT_READ_ISATTY(stream) (_isatty(_fileno(stream)) != 0)
#else
#include <unistd.h>
#define VELT_READ_ISATTY(stream) (isatty(fileno(stream)) != 0)
#endif

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

double MegabytesPerSecond(uint64_t bytes, double seconds) {
  return seconds > 0 ? static_cast<double>(bytes) / 1e6 / seconds : 0.0;
}

std::string ToUtf8(const VELTString& text) {
  std::vector<char> buffer(static_cast<std::size_t>(text.getConvertToUTF8Size()) + 1);
  if (text.convertToUTF8(buffer.data(), static_cast<int>(buffer.size())).IsFailure()) return "?";
  return buffer.data();
}

// The bundled sample: in the source tree when run from the build, else where it was
// installed.
std::string SampleModel() {
  for (const char* candidate : {VELT_SAMPLE_MODEL, VELT_INSTALLED_SAMPLE_MODEL}) {
    if (VELTFilePath(candidate, false).DoesFileExist()) return candidate;
  }
  return VELT_INSTALLED_SAMPLE_MODEL;
}

// The progress line on standard error: percent of the file and MB/s, at most five times
// a second, cleared at the end.
class ProgressLine {
public:
  ProgressLine(bool enabled, uint64_t total) : m_enabled(enabled && total > 0), m_total(total) {}
  ~ProgressLine() { Clear(); }

  void Update(uint64_t offset) {
    if (!m_enabled) return;
    const Clock::time_point now = Clock::now();
    if (m_shown && now - m_last < std::chrono::milliseconds(200)) return;
    m_last = now;
    m_shown = true;
    std::fprintf(stderr, "\r  %3.0f%% of %.1f MB, %.0f MB/s   ", 100.0 * static_cast<double>(offset) / static_cast<double>(m_total),
                 static_cast<double>(m_total) / 1e6, MegabytesPerSecond(offset, SecondsSince(m_start)));
    std::fflush(stderr);
  }
  void Clear() {
    if (!m_shown) return;
    std::fprintf(stderr, "\r%50s\r", "");
    std::fflush(stderr);
    m_shown = false;
  }

private:
  bool m_enabled;
  uint64_t m_total;
  bool m_shown = false;
  Clock::time_point m_start = Clock::now();
  Clock::time_point m_last = m_start;
};

void PrintSummary(const velt_read::ModelSummary& s, uint64_t bytes, double seconds) {
  VELTInfo::Printf("Model \"%s\" (%s): %llu points", s.name.c_str(), s.units.c_str(),
                   static_cast<unsigned long long>(s.points));
  VELTInfo::Printf("Values: %llu integers, %llu doubles, %llu booleans, %llu strings, %llu unset fields",
                   static_cast<unsigned long long>(s.integers), static_cast<unsigned long long>(s.doubles),
                   static_cast<unsigned long long>(s.booleans), static_cast<unsigned long long>(s.strings),
                   static_cast<unsigned long long>(s.unset));
  VELTInfo::Printf("Records: %llu points, %llu lines, %llu flags, %llu labels, %llu weights; %llu with faults",
                   static_cast<unsigned long long>(s.points), static_cast<unsigned long long>(s.lines),
                   static_cast<unsigned long long>(s.flags), static_cast<unsigned long long>(s.labels),
                   static_cast<unsigned long long>(s.weights), static_cast<unsigned long long>(s.faults));
  if (s.points > 0) {
    VELTInfo::Printf("Bounding box: (%.17g, %.17g, %.17g) - (%.17g, %.17g, %.17g)", s.low[0], s.low[1], s.low[2],
                     s.high[0], s.high[1], s.high[2]);
  }
  if (s.havePoint4) VELTInfo::Printf("Point 4 read back exactly: z = %.17g", s.point4[2]);
  VELTInfo::Printf("Read %llu bytes in %.3f s: %.1f MB/s", static_cast<unsigned long long>(bytes), seconds,
                   MegabytesPerSecond(bytes, seconds));
}

// What a reader or writer would get for a few options in a few scopes.
VELTResult ShowOptions(const std::string& path) {
  VELTOptions options;
  const VELTResult result = options.ReadFromFile(VELTString(path.c_str(), "UTF-8"));
  if (result.IsFailure()) {
    VELTWarning::Printf("options file %s not read: %s", path.c_str(), result.GetMessage());
    return result;
  }
  VELTInfo::Printf("Options from %s (%d):", path.c_str(), options.Size());
  const char* scopes[] = {"XStep.Read", "XIges.Write", "XUg.Write", "XJt.Read"};
  const char* names[] = {"Tolerance", "Units", "HealBody"};
  for (const char* scope : scopes) {
    std::string line = scope;
    line += ":";
    for (const char* name : names) {
      VELTOption* option = nullptr;
      const std::string full = std::string(scope) + "." + name;
      line += std::string(" ") + name + "=";
      VELTString value;
      if (options.GetOption(VELTString(full.c_str()), option).IsSuccess() && option->GetValue(value).IsSuccess()) {
        line += ToUtf8(value);
      } else {
        line += "(none)";
      }
    }
    VELTInfo::Printf("  %s", line.c_str());
  }
  return VELTResult::Success;
}

// The rows a read adds to the file header: where the model came from and what it is.
void DescribeModel(VELTFileHeader& header, const std::string& path, const char* format,
                   const velt_read::ModelSummary& summary) {
  (void)header.Set(VELTFileHeader::FILE_NAME, VELTString(path.c_str(), "UTF-8"));
  (void)header.Set(VELTFileHeader::FORMAT_TYPE, VELTString(format));
  if (!summary.name.empty()) (void)header.Set(VELTFileHeader::DOCUMENT_NAME_ID, VELTString(summary.name.c_str(), "UTF-8"));
  if (!summary.units.empty()) (void)header.Set(VELTFileHeader::UNITS, VELTString(summary.units.c_str(), "UTF-8"));
}

// Reads a model archive through a file input stream, in 64 KiB packets (the archive asks
// for a few bytes at a time), and the archive reader.
VELTResult ReadArchive(const std::string& path, const VELTString& name, velt_read::ModelSummary& summary,
                       VELTFileHeader& header, const velt_read::ProgressFunction& report) {
  VELTFileInputStream file{VELTFilePath(name, false)};
  Gk_PacketInputStream in(&file, 64 * 1024);
  const VELTResult result = velt_read::ReadArchiveModel(in, summary, header, report);
  // The archive's own rows come first; where it was read from replaces what it says.
  DescribeModel(header, path, "model archive", summary);
  return result;
}

// Reads the model file (text, binary or archive) through the library; `bytes` is its size.
// The file header receives the model's description.
VELTResult ReadModel(const std::string& path, bool progress, velt_read::ModelSummary& summary, VELTFileHeader& header,
                     uint64_t& bytes) {
  bytes = 0;
  const VELTString name(path.c_str(), "UTF-8");
  if (!VELTFilePath(name, false).DoesFileExist()) {
    VELTError::Printf("cannot open %s: no such file", path.c_str());
    return VELTResult::FileNotFound;
  }
  VELTFileHandle file(new VELTFile(name));
  VELTDefaultTxtBuffer text(file, false);
  const VELTBufferManagerHandle& manager = text.GetBufferManager();
  if (manager.Get() == nullptr) {
    VELTError::Printf("cannot open %s", path.c_str());
    return VELTResult::FileNotFound;
  }
  const VELTResult valid = manager->IsBufferValid();
  if (valid.IsFailure()) {
    VELTError::Printf("cannot read %s: %s", path.c_str(), valid.GetMessage());
    return valid;
  }
  bytes = manager->GetTotalSize();
  ProgressLine line(progress, bytes);
  const velt_read::ProgressFunction report = [&line](uint64_t offset) { line.Update(offset); };

  unsigned char first[velt_read::kArchiveMagicSize] = {};
  if (manager->PeekBytes(0, velt_read::kBinaryMagicSize, first) &&
      velt_read::LooksBinary(first, velt_read::kBinaryMagicSize)) {
    VELTInfo::Printf("Reading %s (binary, %llu bytes)", path.c_str(), static_cast<unsigned long long>(bytes));
    VELTDefaultBinaryBuffer binary(text);
    const VELTResult result = velt_read::ReadBinaryModel(binary, summary, report);
    DescribeModel(header, path, "binary model", summary);
    return result;
  }
  if (manager->PeekBytes(0, velt_read::kArchiveMagicSize, first) &&
      velt_read::LooksArchive(first, velt_read::kArchiveMagicSize)) {
    VELTInfo::Printf("Reading %s (model archive, %llu bytes)", path.c_str(), static_cast<unsigned long long>(bytes));
    return ReadArchive(path, name, summary, header, report);
  }
  VELTInfo::Printf("Reading %s (text, %llu bytes)", path.c_str(), static_cast<unsigned long long>(bytes));
  const VELTResult result = velt_read::ReadTextModel(text, summary, report);
  DescribeModel(header, path, "text model", summary);
  return result;
}

// Writes the model archive of a read; its failure is reported and folds into the result.
VELTResult WriteArchive(const std::string& path, const velt_read::ModelSummary& summary,
                        const VELTFileHeader& header) {
  uint64_t written = 0;
  const VELTResult result = velt_read::WriteModelArchive(path.c_str(), summary, header, written);
  if (result.IsFailure()) {
    VELTError::Printf("cannot write the archive %s: %s", path.c_str(), result.GetMessage());
    return result;
  }
  VELTInfo::Printf("Wrote the model archive %s: %llu points, %d header rows, %llu bytes", path.c_str(),
                   static_cast<unsigned long long>(summary.kept.size()), header.GetCount(),
                   static_cast<unsigned long long>(written));
  return result;
}

int Generate(const velt_read::Command& command) {
  const Clock::time_point start = Clock::now();
  uint64_t written = 0;
  const VELTResult result = velt_read::GenerateModel(command.modelFile.c_str(), command.megabytes, command.binary,
                                                     command.littleEndian, written);
  const double seconds = SecondsSince(start);
  if (result.IsFailure()) {
    VELTError::Printf("cannot write %s: %s", command.modelFile.c_str(), result.GetMessage());
    return result.GetReturnCode();
  }
  VELTInfo::Printf("Wrote %s (%s%s, %llu bytes) in %.3f s: %.1f MB/s", command.modelFile.c_str(),
                   command.binary ? "binary" : "text",
                   command.binary ? (command.littleEndian ? ", little-endian" : ", big-endian") : "",
                   static_cast<unsigned long long>(written), seconds, MegabytesPerSecond(written, seconds));
  return 0;
}

int Read(const velt_read::Command& command) {
  const std::string model = command.modelFile.empty() ? SampleModel() : command.modelFile;
  const bool progress = command.progress == velt_read::Command::Progress::On ||
                        (command.progress == velt_read::Command::Progress::Auto && VELT_READ_ISATTY(stderr));
  VELCConversionTaskEvent::Fire();
  VELTStartReadFileTaskEvent::Fire(VELTString(model.c_str(), "UTF-8"));
  velt_read::ModelSummary summary;
  summary.keepPoints = !command.archiveFile.empty();
  VELTFileHeader header;
  uint64_t bytes = 0;
  const Clock::time_point start = Clock::now();
  VELTResult result = ReadModel(model, progress, summary, header, bytes);
  const double seconds = SecondsSince(start);
  VELTEndReadFileTaskEvent end(result, &header);
  VELCEventBus::Fire(end);
  if (bytes > 0 || summary.points > 0) PrintSummary(summary, bytes, seconds);
  if (!command.archiveFile.empty() && summary.points > 0) result &= WriteArchive(command.archiveFile, summary, header);
  if (!command.optionsFile.empty()) (void)ShowOptions(command.optionsFile);

  VELTEndTranslationTaskEvent::Fire(result, false);
  // The program's answer, after every report: standard output through stdio.
  std::printf("Conversion result: %s (exit status %d)\n", result.GetMessage(), result.GetReturnCode());
  return result.GetReturnCode();
}

}  // namespace

int main(int argc, char** argv) {
  velt_read::Command command;
  std::string error;
  if (!velt_read::ParseCommandLine(argc, argv, command, error)) {
    std::fprintf(stderr, "velt-read: %s\n", error.c_str());
    return 2;
  }
  if (command.action == velt_read::Command::Action::Help) {
    std::fputs(velt_read::UsageText(SampleModel()).c_str(), stdout);
    return 0;
  }

  VELTConsoleLogger::SetUp(-1);
  VELTLogFileWrapper log(true);  // "dravlin_read.log" in the working directory
  if (log.GetFile() == nullptr) {
    VELTWarning::Printf("cannot create dravlin_read.log in the working directory; no log file");
  }
  VELTNevoKernel::StartMainThread();
  const int status = command.action == velt_read::Command::Action::Generate ? Generate(command) : Read(command);
  VELTNevoKernel::StopMainThread();
  return status;
}
