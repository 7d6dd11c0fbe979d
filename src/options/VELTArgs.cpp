#include <VELTBase/VELTArgs.h>

#include <cstring>

namespace {

bool BeginsWithDash(const char* argument) { return argument != nullptr && argument[0] == '-'; }

}  // namespace

VELTArgs::VELTArgs(int argc, char** argv)
    : m_lastIndex(argv != nullptr && argc > 0 ? argc - 1 : -1),
      m_arguments(argv),
      m_currentIndex(0),
      m_lastOptionIndex(0),
      m_inCluster(false),
      m_clusterLetter('?'),
      m_clusterPosition(0) {
  // argv[0] is the program name, never an option (a login shell's name begins with "-").
  for (int i = m_lastIndex; i > 0; --i) {
    if (BeginsWithDash(m_arguments[i])) {
      m_lastOptionIndex = i;
      break;
    }
  }
}

VELTArgs& VELTArgs::operator=(const VELTArgs& other) {
  m_lastIndex = other.m_lastIndex;
  m_arguments = other.m_arguments;
  m_currentIndex = other.m_currentIndex;
  m_lastOptionIndex = other.m_lastOptionIndex;
  m_inCluster = other.m_inCluster;
  m_clusterLetter = other.m_clusterLetter;
  m_clusterPosition = other.m_clusterPosition;
  return *this;
}

VELTArgs::~VELTArgs() {
  m_lastIndex = -1;
  m_arguments = nullptr;
  m_currentIndex = 0;
  m_lastOptionIndex = 0;
  m_inCluster = false;
  m_clusterLetter = '?';
  m_clusterPosition = 0;
}

char* VELTArgs::GetNextArg() {
  if (m_currentIndex >= m_lastIndex) return nullptr;
  EndCluster();
  return m_arguments[++m_currentIndex];
}

bool VELTArgs::Shift() {
  if (m_currentIndex >= m_lastIndex) return false;
  EndCluster();
  ++m_currentIndex;
  return true;
}

bool VELTArgs::GetNextOption(int count, char** options, int* which) {
  if (m_inCluster) {
    // The letter at the cluster position is not the terminator, so the next character is
    // still inside the argument (or is its terminator).
    const char* argument = m_arguments[m_currentIndex];
    const char letter = argument[m_clusterPosition + 1];
    if (letter != '\0') {
      ++m_clusterPosition;
      m_clusterLetter = letter;
      return IsLetterAnOption(letter, count, options, which);
    }
    EndCluster();
  }
  while (AreThereOneMoreOptions()) {
    ++m_currentIndex;
    if (IsAnOption(m_arguments[m_currentIndex], count, options, which)) return true;
  }
  if (which != nullptr) *which = -1;
  return false;
}

bool VELTArgs::GetOptionArgument(char** value) {
  if (value == nullptr || m_currentIndex >= m_lastIndex) return false;
  char* next = m_arguments[m_currentIndex + 1];
  if (next == nullptr || next[0] == '-') return false;
  EndCluster();
  ++m_currentIndex;
  *value = next;
  return true;
}

bool VELTArgs::AreThereOneMoreOptions() const { return m_currentIndex < m_lastOptionIndex; }

bool VELTArgs::IsAnOption(const char* argument, int count, char** options, int* which) {
  if (which != nullptr) *which = -1;
  if (!BeginsWithDash(argument)) return false;
  // The text after "-" must be a prefix of the entry: the first (length - 1) characters
  // compared, so a lone "-" (nothing to compare) selects the first entry there is.
  const char* name = argument + 1;
  const std::size_t length = std::strlen(name);
  for (int i = 0; options != nullptr && i < count; ++i) {
    if (options[i] != nullptr && std::strncmp(name, options[i], length) == 0) {
      if (which != nullptr) *which = i;
      return true;
    }
  }
  if (name[0] == '\0' || !IsLetterAnOption(name[0], count, options, which)) return false;
  m_inCluster = true;
  m_clusterPosition = 1;
  m_clusterLetter = name[0];
  return true;
}

bool VELTArgs::IsLetterAnOption(char letter, int count, char** options, int* which) const {
  for (int i = 0; options != nullptr && i < count; ++i) {
    const char* entry = options[i];
    if (entry == nullptr || entry[0] != letter) continue;
    std::size_t length = std::strlen(entry);
    if (length > 0 && entry[length - 1] == ':') --length;  // "o:" is the letter o
    if (length == 1) {
      if (which != nullptr) *which = i;
      return true;
    }
  }
  if (which != nullptr) *which = -1;
  return false;
}
