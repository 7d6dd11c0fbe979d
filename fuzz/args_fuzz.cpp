// Command-line parsing on arbitrary argument vectors and option tables: the walk must
// end, stay within the vector and within every argument, and hand out only arguments of
// the vector, in order.
//
// Input: one byte of mode bits, then pieces separated by NUL bytes. The first piece is
// the options table, its entries separated by "|" (an entry that is exactly "\x01" becomes
// a null entry); the other pieces are argv, program name first. Every text lives in a
// heap block of exactly its size and the pointer array has no terminating null entry, so
// the sanitizers see any read past an end.

#include <VELTBase/VELTArgs.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

// Exactly sized NUL-terminated copies and the pointer array over them (null entries kept).
class Texts {
public:
  void Add(const std::string* text) {
    std::unique_ptr<char[]> block;
    if (text != nullptr) {
      block.reset(new char[text->size() + 1]);
      std::memcpy(block.get(), text->data(), text->size());
      block[text->size()] = '\0';
    }
    m_blocks.push_back(std::move(block));
  }
  // Builds the pointer array of exactly count() entries; null when there are none.
  char** Finish() {
    if (m_blocks.empty()) return nullptr;
    m_pointers.reset(new char*[m_blocks.size()]);
    for (std::size_t i = 0; i < m_blocks.size(); ++i) m_pointers[i] = m_blocks[i].get();
    return m_pointers.get();
  }
  int count() const { return static_cast<int>(m_blocks.size()); }

private:
  std::vector<std::unique_ptr<char[]>> m_blocks;
  std::unique_ptr<char*[]> m_pointers;
};

enum Mode : uint8_t {
  kArgumentAfterEveryOption = 1,  // else only after letters taking one ("o:")
  kShiftOnUnknown = 2,            // Shift when GetNextOption answers false
  kContinueOnCopy = 4,            // copy the parser half-way and go on with the copy
  kNullWhich = 8,                 // pass no `which` now and then
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0 || size > 1 << 16) return 0;
  const uint8_t mode = data[0];
  std::vector<std::string> pieces;
  {
    std::string piece;
    for (std::size_t i = 1; i < size; ++i) {
      if (data[i] == 0) {
        pieces.push_back(piece);
        piece.clear();
      } else {
        piece.push_back(static_cast<char>(data[i]));
      }
    }
    pieces.push_back(piece);
  }

  Texts table;
  {
    const std::string& text = pieces[0];
    std::size_t start = 0;
    for (;;) {
      std::size_t end = text.find('|', start);
      if (end == std::string::npos) end = text.size();
      const std::string entry = text.substr(start, end - start);
      table.Add(entry == "\x01" ? nullptr : &entry);
      if (end == text.size()) break;
      start = end + 1;
    }
  }
  Texts argvTexts;
  std::size_t totalLength = 0;
  for (std::size_t i = 1; i < pieces.size(); ++i) {
    argvTexts.Add(&pieces[i]);
    totalLength += pieces[i].size();
  }
  char** options = table.Finish();
  char** argv = argvTexts.Finish();
  const int count = table.count();
  const int argc = argvTexts.count();
  std::map<const char*, int> indexOf;
  for (int i = 0; i < argc; ++i) indexOf[argv[i]] = i;

  // Every argument handed out is one of argv[1..], each later than the one before.
  int lastHandedOut = 0;
  auto handedOut = [&](const char* argument) {
    const auto found = indexOf.find(argument);
    Check(found != indexOf.end() && found->second > lastHandedOut);
    lastHandedOut = found->second;
  };

  VELTArgs parser(argc, argv);
  VELTArgs copy(0, nullptr);
  VELTArgs* args = &parser;
  // Each call moves to a later letter or a later argument until none is left, so this
  // many calls reach the end.
  const std::size_t bound = totalLength + static_cast<std::size_t>(argc) + 1;
  for (std::size_t call = 0; call < bound; ++call) {
    if ((mode & kContinueOnCopy) != 0 && call == bound / 2) {
      copy = *args;
      args = &copy;
    }
    int which = -2;
    const bool askWhich = (mode & kNullWhich) == 0 || call % 3 != 0;
    const bool found = args->GetNextOption(count, options, askWhich ? &which : nullptr);
    if (askWhich) {
      Check(found ? (which >= 0 && which < count && options[which] != nullptr) : which == -1);
    }
    if (found) {
      const bool takesArgument = askWhich && options[which][0] != '\0' &&
                                 options[which][std::strlen(options[which]) - 1] == ':';
      if ((mode & kArgumentAfterEveryOption) != 0 || takesArgument) {
        char* value = nullptr;
        if (args->GetOptionArgument(&value)) {
          Check(value != nullptr && value[0] != '-');
          handedOut(value);
        } else {
          Check(value == nullptr);
        }
      }
    } else if ((mode & kShiftOnUnknown) != 0) {
      args->Shift();
    }
  }
  int which = -2;
  Check(!args->GetNextOption(count, options, &which) && which == -1);

  // The operands after the last option, then nothing.
  for (int i = 0; i <= argc; ++i) {
    const char* argument = args->GetNextArg();
    if (argument == nullptr) break;
    handedOut(argument);
  }
  Check(args->GetNextArg() == nullptr);
  Check(!args->Shift());
  char* value = nullptr;
  Check(!args->GetOptionArgument(&value) && value == nullptr);
  return 0;
}
