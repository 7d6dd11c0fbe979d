#ifndef VELT_READ_COMMAND_LINE_H
#define VELT_READ_COMMAND_LINE_H

// The command line of velt-read: what to do, on which files, with which switches.

#include <string>

namespace velt_read {

struct Command {
  enum class Action { Read, Generate, Help };
  enum class Progress { Auto, On, Off };

  Action action = Action::Read;
  std::string modelFile;        // the file to read or to write; empty: the bundled sample
  std::string optionsFile;      // an options file to show; empty: none
  std::string archiveFile;      // the model archive to write after a read; empty: none
  unsigned megabytes = 0;       // size of the generated file
  bool binary = false;          // generate the binary form
  bool littleEndian = false;    // binary values little-endian (default big-endian)
  Progress progress = Progress::Auto;
};

// The largest file --generate writes: the reader refuses files of 4 GiB and more.
constexpr unsigned kMaxGenerateMegabytes = 4000;

// Reads argv[1] .. argv[argc - 1]. Options are whole words ("--options FILE" or
// "--options=FILE"); "--" ends them. On a mistake the answer is false and `error` says
// what is wrong, for the user.
bool ParseCommandLine(int argc, const char* const* argv, Command& command, std::string& error);

// The text of --help.
std::string UsageText(const std::string& sampleModel);

}  // namespace velt_read

#endif
