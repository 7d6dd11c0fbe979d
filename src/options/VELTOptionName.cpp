// The option-name registry and the matching of names against it.

#include <VELTBase/VELTOptionName.h>

#include <climits>
#include <mutex>
#include <new>
#include <shared_mutex>

namespace {

using NameArray = VELTDynamicArray<VELTOptionName*>;

// The registry and its lock. Names register from static initialisers in any translation
// unit (and in libraries loaded later), in an order nobody controls, and unregister from
// static destructors at unload. So the state lives in storage that needs no constructor
// to exist: a union with a constexpr constructor is constant-initialised (zero-filled
// before any code of the process runs), and State() builds the state in it on first use
// (a function-local static, so the build is done exactly once even on several threads).
// The union's destructor leaves the state alone: the registry outlives every name,
// whatever the order of the static destructors.
struct State_t {
  std::shared_mutex lock;
  NameArray names;  // capacity 1 when built
};

union StateStorage_t {
  constexpr StateStorage_t() : unused() {}
  ~StateStorage_t() {}
  char unused;
  State_t state;
};

StateStorage_t g_storage;

// The registry's address is a constant: the public reference below is bound during
// constant initialisation, so it is valid in every static initialiser.
constexpr NameArray* kRegistry = &g_storage.state.names;

State_t& State() {
  static State_t* const state = new (&g_storage.state) State_t();
  return *state;
}

// The registry exists once the library has loaded, even if no name registered.
struct BuildAtLoad_t {
  BuildAtLoad_t() { State(); }
} g_buildAtLoad;

constexpr unsigned short kDot = '.';
constexpr unsigned short kStar = '*';

// Tokens counted as VELTStringTokenizer splits: none for an empty or uninitialised text,
// else one more than the dots.
int TokenCount(const VELTString& text) {
  if (text.length() <= 0) return 0;
  int count = 1;
  for (int at = text.indexOf(kDot); at >= 0; at = text.indexOf(kDot, at + 1)) ++count;
  return count;
}

unsigned short AsciiLower(unsigned short c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<unsigned short>(c + ('a' - 'A')) : c;
}

// The candidate side of Match, taken apart once so that IsValid can try it against
// every registered name without splitting it again.
class Candidate_t {
public:
  explicit Candidate_t(const VELTString& text)
      : m_text(text), m_first(text.charAt(0)), m_tokens(TokenCount(text)), m_hasWildcard(false) {
    for (int i = 0, begin = 0; i < m_tokens; ++i) {
      const int dot = text.indexOf(kDot, begin);
      const int end = dot >= 0 ? dot : text.length();
      if (end - begin == 1 && text.charAt(begin) == kStar) m_hasWildcard = true;
      begin = end + 1;
    }
  }

  int Score(const VELTString& registered) const {
    // Equal ignoring case: 0. Under full case folding an ASCII character folds to its
    // ASCII lower case, so texts whose first units are ASCII and differ that way cannot
    // be equal; the folding comparison is only asked for the others.
    const unsigned short first = registered.charAt(0);
    const bool surelyDifferent =
        first < 0x80 && m_first < 0x80 && AsciiLower(first) != AsciiLower(m_first);
    if (!surelyDifferent && registered.equalsIgnoreCase(m_text)) return 0;
    // Token by token. Without a wildcard all tokens would have to be equal ignoring
    // case, and then so would the texts (a dot folds to itself only): that was ruled out
    // above, except for two texts without tokens (empty or uninitialised).
    if (m_tokens == 0) return TokenCount(registered) == 0 ? 0 : VELTOptionName::NoMatch;
    if (!m_hasWildcard) return VELTOptionName::NoMatch;
    if (TokenCount(registered) != m_tokens) return VELTOptionName::NoMatch;
    long long score = 0;
    for (int i = 0, begin = 0, registeredBegin = 0; i < m_tokens; ++i) {
      const int dot = m_text.indexOf(kDot, begin);
      const int end = dot >= 0 ? dot : m_text.length();
      const int registeredDot = registered.indexOf(kDot, registeredBegin);
      const int registeredEnd = registeredDot >= 0 ? registeredDot : registered.length();
      if (end - begin == 1 && m_text.charAt(begin) == kStar) {
        score = i >= 31 ? static_cast<long long>(INT_MAX) : score + (1LL << i);
      } else if (!m_text.substring(begin, end).equalsIgnoreCase(
                     registered.substring(registeredBegin, registeredEnd))) {
        return VELTOptionName::NoMatch;
      }
      begin = end + 1;
      registeredBegin = registeredEnd + 1;
    }
    return score > INT_MAX ? INT_MAX : static_cast<int>(score);
  }

private:
  const VELTString& m_text;
  unsigned short m_first;
  int m_tokens;
  bool m_hasWildcard;  // some token is "*"
};

}  // namespace

VELTDynamicArray<VELTOptionName*>& VELTOptionName::_optionNames = *kRegistry;

VELTOptionName::VELTOptionName(const VELTString& name) : m_name(name), m_registered(false) {
  State_t& state = State();
  std::unique_lock<std::shared_mutex> writing(state.lock);
  state.names.add(this);
  m_registered = true;
}

VELTOptionName::VELTOptionName(const VELTOptionName& other)
    : m_name(other.m_name), m_registered(false) {}

VELTOptionName& VELTOptionName::operator=(const VELTOptionName& other) {
  if (this != &other) {
    if (m_registered) {
      // IsValid may be reading the text on another thread.
      State_t& state = State();
      std::unique_lock<std::shared_mutex> writing(state.lock);
      m_name = other.m_name;
    } else {
      m_name = other.m_name;
    }
  }
  return *this;
}

VELTOptionName::~VELTOptionName() {
  if (!m_registered) return;
  State_t& state = State();
  std::unique_lock<std::shared_mutex> writing(state.lock);
  // Names mostly go in reverse order of registration (static destructors, scoped
  // names), so the search starts at the end.
  for (int i = state.names.size() - 1; i >= 0; --i) {
    if (state.names[i] == this) {
      state.names.removeAt(i);
      break;
    }
  }
}

VELTOptionName::operator VELTString() const { return m_name; }

VELTResult VELTOptionName::IsValid(const VELTString& name) {
  const Candidate_t candidate(name);
  State_t& state = State();
  std::shared_lock<std::shared_mutex> reading(state.lock);
  int best = NoMatch;
  for (int i = 0, n = state.names.size(); i < n && best != 0; ++i) {
    const int score = candidate.Score(state.names[i]->m_name);
    if (score < best) best = score;
  }
  return best < NoMatch ? VELTResult::Success : VELTResult::Failure;
}

VELTResult VELTOptionName::Match(const VELTString& registered, const VELTString& candidate,
                                 int& score) {
  score = Candidate_t(candidate).Score(registered);
  return VELTResult::Success;
}
