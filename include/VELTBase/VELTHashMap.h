#ifndef VELTBASE_VELTHASHMAP_H
#define VELTBASE_VELTHASHMAP_H

// The library's associative container: open addressing with linear probing over three
// parallel growable arrays (keys, values, used flags), load factor 0.75, doubling growth,
// and pluggable hash and equality functions.
//
// Keys and values live in the slots (no allocation per entry); the map does not own what
// a pointer value points to. Copies are cheap: they share the slot arrays until one of
// them changes, which then takes a private copy first.
// Thread safety: safe for concurrent reads; changes are not synchronised.

#include <VELTBase/VELTDynamicArray.h>
#include <VELTBase/VELTMemoryManager.h>
#include <VELTBase/VELTUnrecoverableError.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <type_traits>
#include <utility>

namespace VELTHashMapDetail {

// A 32-bit finaliser that spreads every input bit over the whole result, so that keys
// with a common stride do not share home slots.
inline unsigned int Mix32(uint32_t x) {
  x ^= x >> 16;
  x *= 0x85EBCA6Bu;
  x ^= x >> 13;
  x *= 0xC2B2AE35u;
  x ^= x >> 16;
  return x;
}

inline unsigned int Mix64(uint64_t x) { return Mix32(static_cast<uint32_t>(x ^ (x >> 32))); }

template <class T>
inline constexpr bool kAlwaysFalse = false;

}  // namespace VELTHashMapDetail

// The hash and equality a map uses when it is given no functions. Integers, enumerations
// and pointers are mixed by value; other types use std::hash and operator==. A key type
// with its own rules (VELTString) specialises this template beside its declaration.
template <class K>
struct VELTHashMapTraits {
  static unsigned int Hash(const K& key) {
    if constexpr ((std::is_integral_v<K> || std::is_enum_v<K>) && sizeof(K) <= 4) {
      return VELTHashMapDetail::Mix32(static_cast<uint32_t>(key));
    } else if constexpr (std::is_integral_v<K> || std::is_enum_v<K>) {
      return VELTHashMapDetail::Mix64(static_cast<uint64_t>(key));
    } else if constexpr (std::is_pointer_v<K>) {
      return VELTHashMapDetail::Mix64(static_cast<uint64_t>(reinterpret_cast<std::uintptr_t>(key)));
    } else if constexpr (std::is_default_constructible_v<std::hash<K>>) {
      return VELTHashMapDetail::Mix64(static_cast<uint64_t>(std::hash<K>()(key)));
    } else {
      static_assert(VELTHashMapDetail::kAlwaysFalse<K>,
                    "no default hash for this key type: specialise VELTHashMapTraits");
      return 0;
    }
  }
  static bool Equal(const K& a, const K& b) { return a == b; }
};

template <class K, class V>
class VELTHashMap {
public:
  using HashFunction = unsigned int (*)(const K&);
  using EqualFunction = bool (*)(const K&, const K&);

  VELT_DECLARE_MEMORY_OPERATORS

  // Room for `expected` entries: trunc(expected x 4/3) + 1 slots (12 gives 17), all free.
  // Null functions mean VELTHashMapTraits<K>. A map made for a negative number of entries
  // has no slots and takes no entries (Insert fails) until Clear().
  explicit VELTHashMap(int expected = 12, HashFunction hash = nullptr, EqualFunction equal = nullptr)
      : m_keys(SlotCount(expected), K()),
        m_values(SlotCount(expected), V()),
        m_used(SlotCount(expected), false),
        m_hash(hash),
        m_equal(equal),
        m_loadFactor(0.75f),
        m_count(0),
        m_slots(SlotCount(expected)) {}
  // Copies share the slot arrays, functions and count; the first change through either
  // map gives it a private copy of the arrays.
  VELTHashMap(const VELTHashMap&) = default;
  VELTHashMap& operator=(const VELTHashMap&) = default;
  ~VELTHashMap() = default;

  // True when a new entry was made; false when an equal key is present (nothing changes)
  // or the map has no slots. Grows to twice the slots first when the entry would raise
  // the load above 0.75. Throws VELTAllocException (map unchanged) when growth fails.
  bool Insert(const K& key, const V& value) {
    const int probe = Probe(key);
    return probe < 0 && InsertAbsent(key, value, probe);
  }
  // Replaces the value of a present key, otherwise inserts. False only when the map has
  // no slots.
  bool Set(const K& key, const V& value) {
    const int slot = Probe(key);  // the key's slot, or below 0 when absent
    if (slot < 0) return InsertAbsent(key, value, slot);
    V staged(value);
    Detach();
    Exchange(m_values[slot], staged);  // the old value goes with `staged`
    return true;
  }
  // The slot of `key`, or -1 when absent.
  int Find(const K& key) const {
    const int probe = Probe(key);
    return probe >= 0 ? probe : -1;
  }
  // The slot of the entry found without building a key: `hash` must be what the map's
  // hash function gives for the keys that `matches` accepts, and
  // `matches(storedKey, storedValue)` tells whether an entry is the one sought. -1 when
  // absent.
  template <class Matches>
  int FindHashed(unsigned int hash, Matches matches) const {
    const int capacity = static_cast<int>(m_slots.count);
    if (capacity <= 0) return -1;
    int slot = m_slots.Home(hash);
    for (int probes = 0; probes < capacity; ++probes) {
      if (!m_used[slot]) return -1;
      if (matches(m_keys[slot], m_values[slot])) return slot;
      slot = Next(slot, capacity);
    }
    return -1;
  }

  // Copies the value of `key` into `value`; false (value untouched) when absent.
  bool Get(const K& key, V& value) const {
    const int slot = Find(key);
    if (slot < 0) return false;
    value = m_values[slot];
    return true;
  }
  // Removes the entry and releases its key and value at once; false when absent.
  // Entries later in the probe run move back so that every lookup still succeeds.
  bool Remove(const K& key) {
    int hole = Find(key);
    if (hole < 0) return false;
    K removedKey{};
    V removedValue{};
    Detach();
    const int capacity = GetCapacity();
    K* keys = &m_keys[0];
    V* values = &m_values[0];
    bool* used = &m_used[0];
    // The entry leaves with these two locals when Remove returns.
    Exchange(keys[hole], removedKey);
    Exchange(values[hole], removedValue);
    used[hole] = false;
    --m_count;
    // Take each later entry of the run out and put it back: it lands in the hole when
    // the hole lies on its path from its home slot, and stays where it is otherwise.
    for (int j = Next(hole, capacity); used[j]; j = Next(j, capacity)) {
      const int home = m_slots.Home(Hash(keys[j]));
      if (Distance(home, hole, capacity) < Distance(home, j, capacity)) {
        Exchange(keys[hole], keys[j]);
        Exchange(values[hole], values[j]);
        used[hole] = true;
        used[j] = false;
        hole = j;
      }
    }
    return true;
  }
  // Drops every entry and returns to 17 free slots, whatever the size was.
  void Clear() {
    const int capacity = SlotCount(12);
    VELTDynamicArray<K> keys(capacity, K());
    VELTDynamicArray<V> values(capacity, V());
    VELTDynamicArray<bool> used(capacity, false);
    m_keys = keys;
    m_values = values;
    m_used = used;
    m_count = 0;
    m_slots = Slots_t(capacity);
  }

  int GetCount() const { return m_count; }
  int GetCapacity() const { return static_cast<int>(m_slots.count); }

  // The entry in a slot given by Find; requires 0 <= slot < GetCapacity().
  const K& GetKeyAt(int slot) const { return m_keys[slot]; }
  const V& GetValueAt(int slot) const { return m_values[slot]; }
  V& GetValueAt(int slot) {
    Detach();
    return m_values[slot];
  }

  // Visits the entries in slot order. Changing the map while iterating may skip or
  // repeat entries (never reads outside the slots).
  class Iterator_t {
  public:
    explicit Iterator_t(const VELTHashMap& map) : m_map(&map), m_slot(0) {}
    // Copies the next entry out; false after the last.
    bool Next(K& key, V& value) {
      const int capacity = m_map->GetCapacity();
      for (; m_slot < capacity; ++m_slot) {
        if (m_map->m_used[m_slot]) {
          key = m_map->m_keys[m_slot];
          value = m_map->m_values[m_slot];
          ++m_slot;
          return true;
        }
      }
      return false;
    }
    void Reset() { m_slot = 0; }

  private:
    const VELTHashMap* m_map;  // not owned
    int m_slot;
  };

private:
  // trunc(expected x 4/3) + 1 in double precision; 0 for a negative expectation.
  static int SlotCount(int expected) {
    const double slots = static_cast<int64_t>(static_cast<double>(expected) * 4.0 / 3.0) + 1.0;
    if (slots > static_cast<double>(INT32_MAX)) throw VELTAllocException();
    return slots < 0.0 ? 0 : static_cast<int>(slots);
  }
  static int Next(int slot, int capacity) { return slot + 1 == capacity ? 0 : slot + 1; }
  // Steps forward from `from` to `to`, wrapping after the last slot.
  static int Distance(int from, int to, int capacity) { return to >= from ? to - from : to - from + capacity; }

  // The slot count with the constant that turns a hash into its home slot (hash modulo
  // the count) by multiplications instead of a division, where the compiler has 128-bit
  // integers.
  struct Slots_t {
    explicit Slots_t(int n)
        : count(static_cast<uint32_t>(n)), magic(n > 0 ? UINT64_MAX / static_cast<uint32_t>(n) + 1 : 0) {}
    int Home(unsigned int hash) const {
#if defined(__SIZEOF_INT128__)
      const uint64_t fraction = magic * hash;
      return static_cast<int>((static_cast<unsigned __int128>(fraction) * count) >> 64);
#else
      return static_cast<int>(hash % count);
#endif
    }
    uint32_t count;
    uint64_t magic;
  };

  unsigned int Hash(const K& key) const { return ChosenHash{m_hash}(key); }

  // The functions as objects, so that the probe loop inlines the defaults.
  struct DefaultHash {
    unsigned int operator()(const K& key) const { return VELTHashMapTraits<K>::Hash(key); }
  };
  struct DefaultEqual {
    bool operator()(const K& a, const K& b) const { return VELTHashMapTraits<K>::Equal(a, b); }
  };
  struct ChosenHash {
    unsigned int operator()(const K& key) const {
      return function != nullptr ? function(key) : VELTHashMapTraits<K>::Hash(key);
    }
    HashFunction function;
  };
  struct ChosenEqual {
    bool operator()(const K& a, const K& b) const {
      return function != nullptr ? function(a, b) : VELTHashMapTraits<K>::Equal(a, b);
    }
    EqualFunction function;
  };

  // The answer of one probe for `key`: its slot (>= 0) when present; when absent
  // -2 - s, where s is the free slot that ended the probe (the slot an insert fills), or
  // -1 when no free slot lies on its path (no slots at all).
  int Probe(const K& key) const {
    if (m_hash == nullptr && m_equal == nullptr) return ProbeWith(key, DefaultHash(), DefaultEqual());
    return ProbeWith(key, ChosenHash{m_hash}, ChosenEqual{m_equal});
  }

  // Probes from the home slot forward, wrapping after the last slot, until the key or a
  // free slot is met.
  template <class Hashing, class Equality>
  int ProbeWith(const K& key, Hashing hash, Equality equal) const {
    const Slots_t slots = m_slots;
    const int capacity = static_cast<int>(slots.count);
    if (capacity <= 0) return -1;
    const K* keys = &m_keys[0];
    const bool* used = &m_used[0];
    // Free slots hold K(): unless the key equals K(), a slot whose key equals it is in
    // use, and a hit needs no look at the used flags.
    const bool likeFree = equal(K(), key);  // as the loop below compares a free slot
    int slot = slots.Home(hash(key));
    for (int probes = 0; probes < capacity; ++probes) {
      if (equal(keys[slot], key) && (!likeFree || used[slot])) return slot;
      if (!used[slot]) return -2 - slot;
      slot = Next(slot, capacity);
    }
    return -1;
  }

  // Inserts a key that Probe found absent, `probe` being its answer.
  bool InsertAbsent(const K& key, const V& value, int probe) {
    if (static_cast<float>(m_count + 1) > static_cast<float>(GetCapacity()) * m_loadFactor) {
      return GrowAndInsert(key, value);
    }
    if (probe == -1) return false;  // below the load factor a free slot always ends the probe
    Detach();  // keeps the slot layout
    Fill(m_keys, m_values, m_used, -2 - probe, key, value);
    ++m_count;
    return true;
  }

  // Exchanges two slot contents without copies, so that nothing can throw: through the
  // type's own swap when it cannot throw, else byte for byte (the slot arrays already
  // require types that tolerate bitwise moves).
  template <class T>
  static void Exchange(T& a, T& b) noexcept {
    if constexpr (std::is_nothrow_swappable_v<T>) {
      using std::swap;
      swap(a, b);
    } else {
      alignas(T) unsigned char bytes[sizeof(T)];
      std::memcpy(bytes, static_cast<const void*>(&a), sizeof(T));
      std::memcpy(static_cast<void*>(&a), static_cast<const void*>(&b), sizeof(T));
      std::memcpy(static_cast<void*>(&b), bytes, sizeof(T));
    }
  }

  // Copies an entry into the free slot `slot`. The copies are made first, so an exception
  // leaves the arrays as they were.
  static void Fill(VELTDynamicArray<K>& keys, VELTDynamicArray<V>& values, VELTDynamicArray<bool>& used,
                   int slot, const K& key, const V& value) {
    K stagedKey(key);
    V stagedValue(value);
    Exchange(keys[slot], stagedKey);  // the free slot's empty key and value go with the
    Exchange(values[slot], stagedValue);  // staged locals
    used[slot] = true;
  }
  // Copies an entry known to be absent into the first free slot from its home slot.
  void Place(VELTDynamicArray<K>& keys, VELTDynamicArray<V>& values, VELTDynamicArray<bool>& used,
             const Slots_t& slots, const K& key, const V& value) const {
    const int capacity = static_cast<int>(slots.count);
    int slot = slots.Home(Hash(key));
    while (used[slot]) slot = Next(slot, capacity);
    Fill(keys, values, used, slot, key, value);
  }

  // Rehashes into twice the slots (old entries in slot order, then the new one), all in
  // new arrays, so that a failure leaves the map as it was.
  bool GrowAndInsert(const K& key, const V& value) {
    const int64_t grown = 2 * static_cast<int64_t>(GetCapacity());
    if (grown == 0) return false;
    if (grown > INT32_MAX) throw VELTAllocException();
    const Slots_t slots(static_cast<int>(grown));
    VELTDynamicArray<K> keys(static_cast<int>(grown), K());
    VELTDynamicArray<V> values(static_cast<int>(grown), V());
    VELTDynamicArray<bool> used(static_cast<int>(grown), false);
    for (int i = 0, n = GetCapacity(); i < n; ++i) {
      if (m_used[i]) Place(keys, values, used, slots, m_keys[i], m_values[i]);
    }
    Place(keys, values, used, slots, key, value);
    m_keys = keys;
    m_values = values;
    m_used = used;
    m_slots = slots;
    ++m_count;
    return true;
  }

  // Gives this map private slot arrays when a copy still shares them.
  void Detach() {
    if (!m_keys.isShared() && !m_values.isShared() && !m_used.isShared()) return;
    VELTDynamicArray<K> keys = m_keys.copy();
    VELTDynamicArray<V> values = m_values.copy();
    VELTDynamicArray<bool> used = m_used.copy();
    m_keys = keys;
    m_values = values;
    m_used = used;
  }

  VELTDynamicArray<K> m_keys;       // one key per slot; free slots hold K()
  VELTDynamicArray<V> m_values;     // one value per slot; free slots hold V()
  VELTDynamicArray<bool> m_used;    // true where the slot holds an entry
  HashFunction m_hash;              // null: VELTHashMapTraits<K>::Hash
  EqualFunction m_equal;            // null: VELTHashMapTraits<K>::Equal
  float m_loadFactor;               // growth threshold
  int m_count;                      // entries
  Slots_t m_slots;                  // the arrays' length, ready for finding home slots
};

#endif
