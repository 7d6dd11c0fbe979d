/*
 * Turns the arguments into a Command and checks that its switches fit together, giving a message
 * for the user on the first mistake; UsageText builds the help text around the sample model's
 * path. Parsing runs in two passes over the same state. The loop records each option and the
 * single model file as they come, with later switches overriding earlier ones, and the checks
 * after the loop reject combinations that only make sense together.
 */
#include "command_line.h"

#include <cstring>

namespace velt_read {
namespace {

// A count of megabytes: decimal digits only, 1 to kMaxGenerateMegabytes.
bool ParseMegabytes(const std::string& text, unsigned& megabytes) {
  // At most four digits, so the value stays below 10000 and the unsigned arithmetic cannot
  // overflow; "0500" gives 500, while "4001" and "10000" are refused.
  if (text.empty() || text.size() > 4) return false;
  unsigned value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + static_cast<unsigned>(c - '0');
  }
  if (value < 1 || value > kMaxGenerateMegabytes) return false;
  megabytes = value;
  return true;
}

}  // namespace

bool ParseCommandLine(int argc, const char* const* argv, Command& command, std::string& error) {
  // Starts from the defaults, so fields left over from an earlier call do not carry into this one.
  command = Command();
  bool optionsEnded = false;
  bool haveFile = false;
  for (int i = 1; i < argc; ++i) {
    // A null entry counts as an empty text; it does not start with '-', so it is taken as the
    // model file.
    const char* arg = argv[i] != nullptr ? argv[i] : "";
    // The argument is the model file after "--", for a word not starting with '-', or for the lone
    // "-"; a second such argument is an error.
    if (optionsEnded || arg[0] != '-' || std::strcmp(arg, "-") == 0) {
      if (haveFile) {
        error = std::string("more than one model file: \"") + arg + "\"";
        return false;
      }
      command.modelFile = arg;
      haveFile = true;
      continue;
    }
    std::string name = arg;
    std::string value;
    bool inlineValue = false;
    const std::size_t equals = name.find('=');
    // Only long options are split at "=": "--options=a.txt" gives the value "a.txt", while "-h=x"
    // stays whole and is reported as an unknown option.
    if (name.compare(0, 2, "--") == 0 && equals != std::string::npos) {
      value = name.substr(equals + 1);
      name.resize(equals);
      inlineValue = true;
    }
    // The value of an option that takes one: after "=" or the next argument.
    auto takeValue = [&](std::string& out) {
      if (inlineValue) {
        out = value;
        return true;
      }
      if (i + 1 >= argc || argv[i + 1] == nullptr) {
        error = name + " needs a value";
        return false;
      }
      // Takes the next argument whatever it looks like: "--options --binary" uses "--binary" as
      // the file name.
      out = argv[++i];
      return true;
    };
    auto noValue = [&] {
      if (!inlineValue) return true;
      error = name + " takes no value";
      return false;
    };
    // Also reached for "--=x", which noValue refuses.
    if (name == "--") {
      if (!noValue()) return false;
      optionsEnded = true;
    } else if (name == "-h" || name == "--help") {
      if (!noValue()) return false;
      command.action = Command::Action::Help;
    } else if (name == "--generate") {
      std::string text;
      if (!takeValue(text)) return false;
      if (!ParseMegabytes(text, command.megabytes)) {
        error = "--generate needs a number of megabytes from 1 to " + std::to_string(kMaxGenerateMegabytes) +
                ", not \"" + text + "\"";
        return false;
      }
      // Help stays in force whichever order the two come in: a later --help overrides Generate,
      // and Generate never overrides Help.
      if (command.action != Command::Action::Help) command.action = Command::Action::Generate;
    } else if (name == "--binary") {
      if (!noValue()) return false;
      command.binary = true;
    } else if (name == "--little-endian") {
      if (!noValue()) return false;
      command.littleEndian = true;
    } else if (name == "--options") {
      if (!takeValue(command.optionsFile)) return false;
      // An empty value, as from "--options=", is refused here rather than silently leaving no
      // options file.
      if (command.optionsFile.empty()) {
        error = "--options needs a file name";
        return false;
      }
    } else if (name == "--archive") {
      if (!takeValue(command.archiveFile)) return false;
      if (command.archiveFile.empty()) {
        error = "--archive needs a file name";
        return false;
      }
    } else if (name == "--progress") {
      if (!noValue()) return false;
      // Whichever of --progress and --no-progress comes last wins.
      command.progress = Command::Progress::On;
    } else if (name == "--no-progress") {
      if (!noValue()) return false;
      command.progress = Command::Progress::Off;
    } else {
      error = "unknown option \"" + name + "\" (see --help)";
      return false;
    }
  }
  // Help skips the checks below, so "--help --little-endian" still succeeds.
  if (command.action == Command::Action::Help) return true;
  if (command.action == Command::Action::Generate && command.modelFile.empty()) {
    error = "--generate needs the file to write";
    return false;
  }
  // The checks run in this order, so "--little-endian" alone reports the --generate rule before
  // the --binary one.
  if (command.action != Command::Action::Generate && (command.binary || command.littleEndian)) {
    error = "--binary and --little-endian go with --generate";
    return false;
  }
  if (command.action == Command::Action::Generate && !command.archiveFile.empty()) {
    error = "--archive goes with reading, not with --generate";
    return false;
  }
  if (command.littleEndian && !command.binary) {
    error = "--little-endian goes with --binary";
    return false;
  }
  return true;
}

// The range in the text is written out rather than taken from kMaxGenerateMegabytes, so it does
// not follow a change to that constant.
std::string UsageText(const std::string& sampleModel) {
  return "Usage: velt-read [options] [model file]\n"
         "\n"
         "Reads a model file, text or binary, value by value through the VELTBase buffers, as\n"
         "the reading stage of a translator does: it reports unset fields and malformed\n"
         "values (on the console and in \"dravlin_read.log\" in the working directory) and\n"
         "prints a summary: values of each kind, entities, the bounding box of the points,\n"
         "the time taken and the speed in MB/s. The exit status is that of the conversion\n"
         "result (0 for success and partial success).\n"
         "\n"
         "Without a model file it reads the bundled sample:\n"
         "  " + sampleModel + "\n"
         "\n"
         "Options:\n"
         "  --generate MB FILE   write a model file of about MB megabytes (1 to 4000) of points\n"
         "                       and mixed fields to FILE instead of reading one; read it\n"
         "                       afterwards with: velt-read FILE\n"
         "  --binary             with --generate: write the binary form\n"
         "  --little-endian      with --binary: little-endian values (default big-endian)\n"
         "  --archive FILE       after reading, write the points read, with the model's name,\n"
         "                       units and file header, to FILE as a model archive; read it\n"
         "                       back with: velt-read FILE\n"
         "  --options FILE       also show what a translator gets from the options file FILE\n"
         "  --progress           show the progress line on standard error\n"
         "  --no-progress        never show it (by default it is shown when standard error is\n"
         "                       a terminal)\n"
         "  -h, --help           show this text\n"
         "\n"
         "Text model files hold records of white-space separated fields, \"?\" for a field\n"
         "that is not set:\n"
         "  NAME text            ISO 10303-21 encoded (\\X2\\00E9\\X0\\ and the like)\n"
         "  UNITS word\n"
         "  POINT id x y z       numbers may use E or D exponents\n"
         "  LINE id point point\n"
         "  FLAG id T|F\n"
         "  LABEL id n text      n characters; \\9 pads to 9 with spaces, \\\\ is a backslash\n"
         "  WEIGHT id w\n"
         "  END\n"
         "Binary model files start with \"VMDBIN01\" and hold the same records.\n"
         "Model archives are binary object archives (little-endian counts, length-prefixed\n"
         "strings and class tags) of a VELTModel object: name, units, file header rows and\n"
         "VELTPoint objects (id, x, y, z).\n"
         "\n"
         "The thresholds of the reports come from the environment: VELTConsoleTracesLevel\n"
         "for the console and VELTLogLevel for the log file (Error, Warning, Info, ...).\n";
}

}  // namespace velt_read
