#include <VELTBase/Gk_ErrMgr.h>
#include <VELTBase/Gk_Nest.h>
#include <VELTBase/Gk_Observable.h>
#include <VELTBase/Gk_Observer.h>
#include <VELTBase/VELTOption.h>
#include <VELTBase/VELTRoloNode.h>
#include <VELTBase/VELTStreamFormatter.h>
#include <VELTBase/VELTString.h>

#include "runtime/Gk_ObservableRegistry.h"

#include <cstring>

namespace {

// An option made by Gk_Nest::GetOption. It is undefined (no type) until a host assigns
// a defined option to it, and an undefined option does not tell its name: the nest keeps
// it here so that the next lookup still finds the option.
class NestOption_t : public VELTOption {
public:
  explicit NestOption_t(const VELTString& name) : m_nestName(name) { (void)ChangeName(name); }
  const VELTString& NestName() const { return m_nestName; }

private:
  VELTString m_nestName;
};

VELTString OptionName(const VELTOption* option) {
  VELTString name;
  if (option->GetName(name).IsSuccess()) return name;
  const NestOption_t* made = dynamic_cast<const NestOption_t*>(option);
  return made != nullptr ? made->NestName() : VELTString();
}

// A text of `n` bytes as a byte string (its NUL counted).
Gk_String TextOf(const char* bytes, int n) {
  Gk_String text(bytes, n);
  text.append(static_cast<const char*>(""));
  return text;
}

bool SameText(const Gk_String& a, const char* bytes, int n) {
  const int length = a.dataLen();
  if (length != n) return false;
  return n == 0 || std::memcmp(static_cast<char*>(a), bytes, static_cast<std::size_t>(n)) == 0;
}

// The path's remaining text when it is a single component (no "/" left in it): the
// nest was resolved all the way. Otherwise a directory was missing.
bool IsLastComponent(const Gk_ROString& path) {
  const int n = path.textLength();
  return n == 0 || std::memchr(path.textBytes(), '/', static_cast<std::size_t>(n)) == nullptr;
}

// Appends an object that the array's holder owns; deletes it when the array cannot grow.
template <class T>
T* AddOwned(VELTDynamicArray<T*>& array, T* object) {
  try {
    array.add(object);
  } catch (...) {
    delete object;
    throw;
  }
  return object;
}

const char* KindName(Gk_Observer::Type type) {
  switch (type) {
    case Gk_Observer::INTEGER: return "integer";
    case Gk_Observer::DOUBLE: return "double";
    case Gk_Observer::STRING: return "string";
    case Gk_Observer::PROGRESS: return "progress";
    case Gk_Observer::ENTITY_CALLBACK: return "entity callback";
  }
  return "unknown";
}

}  // namespace

namespace velt {
namespace runtime {

VELTMutex& ObservableRegistryMutex() {
  static VELTMutex mutex;
  return mutex;
}

}  // namespace runtime
}  // namespace velt

// Gk_Observer

Gk_Observer::~Gk_Observer() = default;
void Gk_Observer::notifyOther() {}
void Gk_Observer::update(int) {}
void Gk_Observer::update(double) {}
void Gk_Observer::update(Gk_String) {}
void Gk_Observer::update(void*, void*) {}
void Gk_Observer::done(int) {}
void Gk_Observer::over(double) {}
void Gk_Observer::intInfo(int) {}
void Gk_Observer::doubleInfo(double) {}
void Gk_Observer::stringInfo(Gk_String) {}

// Gk_Observable

Gk_Observable::Gk_Observable(const Gk_String& name, Gk_Observer::Type type)
    : m_type(type), m_observers(12), m_value(name) {}

Gk_Observable::~Gk_Observable() = default;

Gk_Observable* Gk_Observable::fetch(const Gk_ROString& path, bool create) {
  VELTMutex::LockGuard_t lock(velt::runtime::ObservableRegistryMutex());
  return Gk_Nest::fetchObservable(path, create);
}

// Gk_Nest

Gk_Nest::Gk_Nest() = default;
Gk_Nest::Gk_Nest(const Gk_Nest& other) = default;

Gk_Nest& Gk_Nest::operator=(const Gk_Nest& other) {
  if (this == &other) return *this;
  // Held here while this nest lets go of its own, so that arrays shared with `other`
  // are never taken for this nest's alone.
  const VELTDynamicArray<VELTOption*> options = other.m_options;
  const VELTDynamicArray<Gk_Observable*> observables = other.m_observables;
  Release();
  m_options = options;
  m_observables = observables;
  return *this;
}

// Copies share the arrays: only the last nest holding them deletes what they point to.
Gk_Nest::~Gk_Nest() { Release(); }

void Gk_Nest::Release() {
  if (!m_options.isShared()) {
    for (int i = m_options.size() - 1; i >= 0; --i) delete m_options[i];
    m_options.clear();
  }
  if (!m_observables.isShared()) {
    for (int i = m_observables.size() - 1; i >= 0; --i) delete m_observables[i];
    m_observables.clear();
  }
}

VELTRoloNode* Gk_Nest::fetchRoot() {
  static VELTRoloNode root(Gk_String("/"));
  return &root;
}

Gk_Nest* Gk_Nest::fetch(Gk_ROString* path, bool create) {
  VELTRoloNode* node = fetchRoot();
  if (path == nullptr || path->textLength() == 0) return node;
  if ((*path)[0] == '/') path->offset(1);
  for (;;) {
    const char* text = path->textBytes();
    const int n = path->textLength();
    const char* slash = static_cast<const char*>(std::memchr(text, '/', static_cast<std::size_t>(n)));
    if (slash == nullptr) break;  // the last component names an option or observable
    const int componentLength = static_cast<int>(slash - text);
    if (componentLength == 0) {  // "//": an empty component is stepped over
      path->offset(1);
      continue;
    }
    VELTRoloNode* next = nullptr;
    int covered = -1;
    const VELTDynamicArray<VELTRoloNode*>& children = node->getChildren();
    for (int i = 0; i < children.size() && next == nullptr; ++i) {
      covered = path->matchPathString(Gk_ROString(static_cast<char*>(children[i]->getName())));
      if (covered > 0) next = children[i];
    }
    if (next == nullptr) {
      if (!create) break;
      next = node->addChild(TextOf(text, componentLength));
      covered = componentLength + 1;
    }
    path->offset(covered);
    node = next;
  }
  return node;
}

Gk_Observable* Gk_Nest::fetchObservable(const Gk_ROString& path, bool create) {
  Gk_ROString rest(path);
  Gk_Nest* nest = fetch(&rest, create);
  Gk_ErrMgr::checkAbort();
  if (!IsLastComponent(rest)) return nullptr;  // a directory is missing
  const char* name = rest.textBytes();
  const int n = rest.textLength();
  VELTDynamicArray<Gk_Observable*>& observables = nest->getObservables();
  for (int i = 0; i < observables.size(); ++i) {
    if (SameText(observables[i]->getValue(), name, n)) return observables[i];
  }
  if (!create) return nullptr;
  return AddOwned(observables, new Gk_Observable(TextOf(name, n)));
}

VELTOption* Gk_Nest::GetOption(const Gk_ROString& path, bool create) {
  Gk_ROString rest(path);
  Gk_Nest* nest = fetch(&rest, create);
  Gk_ErrMgr::checkAbort();
  if (!IsLastComponent(rest)) return nullptr;
  const Gk_String component = TextOf(rest.textBytes(), rest.textLength());
  const VELTString name(static_cast<char*>(component) != nullptr ? static_cast<char*>(component) : "",
                        "US-ASCII");
  VELTDynamicArray<VELTOption*>& options = nest->getOptions();
  for (int i = options.size() - 1; i >= 0; --i) {
    if (options[i] != nullptr && OptionName(options[i]).compareTo(name) == 0) return options[i];
  }
  if (!create) return nullptr;
  return AddOwned(options, static_cast<VELTOption*>(new NestOption_t(name)));
}

void Gk_Nest::serialize(VELTStreamFormatter& out) const {
  for (int i = 0; i < m_options.size(); ++i) {
    const VELTOption* option = m_options[i];
    if (option == nullptr) continue;
    VELTString value;
    VELTString name;
    if (option->GetNameAndValueAsString(name, value).IsFailure()) value = VELTString("(undefined)");
    out << out.margin << OptionName(option) << " = " << value << out.newline;
  }
  for (int i = 0; i < m_observables.size(); ++i) {
    const Gk_Observable* observable = m_observables[i];
    out << out.margin << observable->getValue() << " [" << KindName(observable->getType()) << "]"
        << out.newline;
  }
}

// VELTRoloNode

VELTRoloNode::VELTRoloNode(const Gk_String& name) : m_name(name) {}

VELTRoloNode::~VELTRoloNode() {
  for (int i = m_children.size() - 1; i >= 0; --i) delete m_children[i];
}

VELTRoloNode* VELTRoloNode::addChild(const Gk_String& name) {
  return AddOwned(m_children, new VELTRoloNode(name));
}

void VELTRoloNode::serialize(VELTStreamFormatter& out) const {
  out << out.margin << m_name;
  if (SameText(m_name, "/", 1)) {
    out << out.newline;
  } else {
    out << "/" << out.newline;
  }
  out.margin->incr();
  Gk_Nest::serialize(out);
  for (int i = 0; i < m_children.size(); ++i) m_children[i]->serialize(out);
  out.margin->decr();
}
