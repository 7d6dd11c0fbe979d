// The process-wide code-page converter cache. Each code page has one entry: the converter
// handed out by Open, and a small pool of spare copies that leases take and give back, so
// that conversions never share a converter between threads (ICU converters keep state
// and are not thread-safe). Everything in the cache is guarded by one mutex; a lease
// converts outside it.

#include <VELTBase/VELTStringCodepageConverter.h>

#include <VELTBase/VELTHashMap.h>
#include <VELTBase/VELTMemoryManager.h>
#include <VELTBase/VELTMutex.h>
#include <VELTBase/VELTUnrecoverableError.h>

#include <unicode/ucnv.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

// Spare copies kept per code page; more threads converting at once than this make and
// close copies of their own.
constexpr int kMaxSpares = 8;

// h = h x 33 + c over the name's bytes as signed characters; null and empty hash to 0.
unsigned int HashName(const char* const& name) {
  uint32_t h = 0;
  if (name != nullptr) {
    for (const char* p = name; *p != '\0'; ++p) {
      h = h * 33u + static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(*p)));
    }
  }
  return h;
}

// Byte for byte; a null name equals only a null name.
bool EqualNames(const char* const& a, const char* const& b) {
  if (a == nullptr || b == nullptr) return a == b;
  return std::strcmp(a, b) == 0;
}

char* CopyName(const char* name) {
  if (name == nullptr) return nullptr;
  const std::size_t n = std::strlen(name) + 1;
  char* copy = static_cast<char*>(VELTMemoryManager::AllocateBytes(n));
  std::memcpy(copy, name, n);
  return copy;
}

// ICU's open: a converter, or null (nothing left open) on an error; warnings pass.
UConverter* OpenConverter(const char* name) {
  UErrorCode status = U_ZERO_ERROR;
  UConverter* converter = ucnv_open(name, &status);
  if (converter != nullptr && U_FAILURE(status)) {
    ucnv_close(converter);
    converter = nullptr;
  }
  return converter;
}

bool IsUTF8Converter(UConverter* converter) { return ucnv_getType(converter) == UCNV_UTF8; }

}  // namespace

struct VELTStringCodepageConverter::Entry_t {
  VELT_DECLARE_MEMORY_OPERATORS

  UConverter* converter = nullptr;  // owned; handed out by Open
  UConverter* spares[kMaxSpares] = {};
  int spareCount = 0;
  bool isUTF8 = false;
  bool closed = false;     // exit began: its converters are closed, no spare is kept
  bool transient = false;  // made for one lease after exit began; not in the cache

  void CloseConverters() {
    for (int i = 0; i < spareCount; ++i) ucnv_close(spares[i]);
    spareCount = 0;
    ucnv_close(converter);
    converter = nullptr;
  }
};

struct VELTStringCodepageConverter::State_t {
  VELT_DECLARE_MEMORY_OPERATORS

  State_t() : entries(12, &HashName, &EqualNames) {}

  // Under `lock`: the entry of `name`, opening and caching it on first request; null
  // when ICU cannot open the name (nothing is cached).
  Entry_t* Find(const char* name) {
    const int slot = entries.Find(name);
    if (slot >= 0) return entries.GetValueAt(slot);
    UConverter* converter = OpenConverter(name);
    if (converter == nullptr) return nullptr;
    Entry_t* entry = nullptr;
    char* key = nullptr;
    try {
      entry = new Entry_t;
      key = CopyName(name);
      entries.Insert(key, entry);
    } catch (const VELTAllocException&) {
      delete entry;
      VELTMemoryManager::Deallocate(key);
      ucnv_close(converter);
      return nullptr;
    }
    entry->converter = converter;
    entry->isUTF8 = IsUTF8Converter(converter);
    return entry;
  }

  VELTMutex lock;
  // Keys owned (null: the default converter). Entries and keys stay allocated until the
  // process ends, so that a pointer to an entry never dangles.
  VELTHashMap<const char*, Entry_t*> entries;
  std::atomic<bool> closed{false};  // exit began; changed under `lock`
};

namespace {

alignas(VELTStringCodepageConverter) unsigned char g_instanceStorage[sizeof(VELTStringCodepageConverter)];
VELTStringCodepageConverter* g_instance = nullptr;

// The code pages each thread leased last and their cache entries, so that leasing one
// of them again needs no lock and no lookup (entries are never freed). Names longer than
// the buffer are not remembered.
struct RecentLease_t {
  void* entry;  // the cache entry; null when nothing is remembered
  bool named;
  char name[40];
};
constexpr int kRecentLeases = 4;
thread_local RecentLease_t t_recentLeases[kRecentLeases] = {};
thread_local int t_nextRecentLease = 0;

void* FindRecent(const char* name) {
  for (const RecentLease_t& recent : t_recentLeases) {
    if (recent.entry == nullptr) break;
    if (recent.named != (name != nullptr)) continue;
    if (name == nullptr || std::strcmp(recent.name, name) == 0) return recent.entry;
  }
  return nullptr;
}

void Remember(const char* name, void* entry) {
  RecentLease_t& recent = t_recentLeases[t_nextRecentLease];
  if (name != nullptr) {
    const std::size_t n = std::strlen(name);
    if (n >= sizeof recent.name) return;
    std::memcpy(recent.name, name, n + 1);
  }
  recent.named = name != nullptr;
  recent.entry = entry;
  t_nextRecentLease = (t_nextRecentLease + 1) % kRecentLeases;
}

}  // namespace

VELTStringCodepageConverter::VELTStringCodepageConverter() : m_state(new State_t) {}

VELTStringCodepageConverter::~VELTStringCodepageConverter() = default;

VELTStringCodepageConverter& VELTStringCodepageConverter::Instance() {
  // Built in static storage and never destroyed, so that strings converted by other
  // objects' destructors at exit still find the lock; the converters themselves are
  // closed by an exit handler, after which leases open private converters.
  static VELTStringCodepageConverter* const instance = [] {
    g_instance = ::new (g_instanceStorage) VELTStringCodepageConverter();
    std::atexit([] {
      State_t& state = *g_instance->m_state;
      VELTMutex::LockGuard_t guard(state.lock);
      const char* name = nullptr;
      Entry_t* entry = nullptr;
      VELTHashMap<const char*, Entry_t*>::Iterator_t it(state.entries);
      while (it.Next(name, entry)) {
        entry->CloseConverters();
        entry->closed = true;
      }
      state.closed.store(true, std::memory_order_release);
    });
    return g_instance;
  }();
  return *instance;
}

UConverter* VELTStringCodepageConverter::Open(const char* codepage) {
  VELTMutex::LockGuard_t guard(m_state->lock);
  if (m_state->closed.load(std::memory_order_relaxed)) return nullptr;
  Entry_t* entry = m_state->Find(codepage);
  if (entry == nullptr) return nullptr;
  ucnv_reset(entry->converter);
  return entry->converter;
}

UConverter* VELTStringCodepageConverter::GetBestCodepageConverter(const char* codepage) {
  UConverter* converter = Open(codepage);
  return converter != nullptr ? converter : Open(nullptr);
}

// ---------------------------------------------------------------------------------
// Leases

VELTStringCodepageConverter::Lease_t::Lease_t(const char* codepage, bool fallBack)
    : m_entry(nullptr), m_converter(nullptr), m_namedFailed(false), m_isUTF8(false) {
  const char* name = (codepage != nullptr && codepage[0] != '\0') ? codepage : nullptr;
  State_t& state = *Instance().m_state;
  if (!state.closed.load(std::memory_order_acquire)) {
    if (void* recent = FindRecent(name)) {
      m_entry = static_cast<Entry_t*>(recent);
      m_isUTF8 = m_entry->isUTF8;
      return;
    }
    bool open = false;
    {
      VELTMutex::LockGuard_t guard(state.lock);
      if (!state.closed.load(std::memory_order_relaxed)) {
        open = true;
        m_entry = state.Find(name);
        if (m_entry != nullptr) {
          Remember(name, m_entry);
        } else if (name != nullptr) {
          m_namedFailed = true;
          if (fallBack) m_entry = state.Find(nullptr);
        }
      }
    }
    if (open) {
      if (m_entry != nullptr) m_isUTF8 = m_entry->isUTF8;
      return;
    }
  }
  // Exit began and the cache is closed: a converter of the lease's own.
  UConverter* converter = OpenConverter(name);
  if (converter == nullptr && name != nullptr) {
    m_namedFailed = true;
    if (fallBack) converter = OpenConverter(nullptr);
  }
  if (converter == nullptr) return;
  try {
    m_entry = new Entry_t;
  } catch (const VELTAllocException&) {
    ucnv_close(converter);
    return;
  }
  m_entry->converter = converter;
  m_entry->transient = true;
  m_isUTF8 = IsUTF8Converter(converter);
}

UConverter* VELTStringCodepageConverter::Lease_t::Get() {
  if (m_converter != nullptr || m_entry == nullptr) return m_converter;
  if (m_entry->transient) {
    m_converter = m_entry->converter;
    return m_converter;
  }
  {
    VELTMutex::LockGuard_t guard(Instance().m_state->lock);
    if (m_entry->spareCount > 0) {
      m_converter = m_entry->spares[--m_entry->spareCount];
    } else if (m_entry->converter != nullptr) {
      UErrorCode status = U_ZERO_ERROR;
      m_converter = ucnv_clone(m_entry->converter, &status);
      if (m_converter != nullptr && U_FAILURE(status)) {
        ucnv_close(m_converter);
        m_converter = nullptr;
      }
    }
  }
  // Spares are reset when given back; a fresh copy may carry the cached converter's state.
  if (m_converter != nullptr) ucnv_reset(m_converter);
  return m_converter;
}

VELTStringCodepageConverter::Lease_t::~Lease_t() {
  if (m_entry == nullptr) return;
  if (m_entry->transient) {
    m_entry->CloseConverters();
    delete m_entry;
    return;
  }
  if (m_converter == nullptr) return;
  ucnv_reset(m_converter);
  UConverter* toClose = nullptr;
  {
    VELTMutex::LockGuard_t guard(Instance().m_state->lock);
    if (!m_entry->closed && m_entry->spareCount < kMaxSpares) {
      m_entry->spares[m_entry->spareCount++] = m_converter;
    } else {
      toClose = m_converter;
    }
  }
  if (toClose != nullptr) ucnv_close(toClose);
}
