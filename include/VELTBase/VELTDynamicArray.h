#ifndef VELTBASE_VELTDYNAMICARRAY_H
#define VELTBASE_VELTDYNAMICARRAY_H

// A growable sequence of T: a handle to a shared VELTArrayHeader that constructs and
// destroys T objects in the header's slots. Copying a handle shares the storage (both
// see every later change); copy() makes an independent array.
//
// T is relocated by raw byte copies when the storage grows or slots move, so it must
// tolerate being moved bitwise (no pointers into itself).
// Thread safety: not synchronised; handles sharing storage may be released on several
// threads, but changes through them need the caller's lock.

#include <VELTBase/VELTArray.h>
#include <VELTBase/VELTMemoryManager.h>
#include <VELTBase/VELTUnrecoverableError.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <utility>

template <class T>
class VELTDynamicArray : public VELTArrayFreeCallback {
  static_assert(alignof(T) <= alignof(std::max_align_t), "slots are only aligned for fundamental types");

public:
  VELT_DECLARE_MEMORY_OPERATORS

  // Empty, capacity 1. Throws VELTAllocException when no memory is to be had.
  VELTDynamicArray() : m_header(Allocate(1)) {}
  // n copies of `value` in a block of capacity n; n < 1 gives an empty array of capacity 1.
  VELTDynamicArray(int n, const T& value) : m_header(Allocate(n < 1 ? 1 : n)) {
    try {
      for (int i = 0; i < n; ++i) add(value);
    } catch (...) {
      veltArrayFree(m_header, this);
      throw;
    }
  }
  // Shares the other's storage.
  VELTDynamicArray(const VELTDynamicArray& other) : m_header(veltArrayCopy(other.m_header)) {}
  // Drops this handle's storage (destroying the elements if it was the last handle),
  // then shares the other's.
  VELTDynamicArray& operator=(const VELTDynamicArray& other) {
    if (this != &other) {
      VELTArrayHeader* shared = veltArrayCopy(other.m_header);
      veltArrayFree(m_header, this);
      m_header = shared;
    }
    return *this;
  }
  ~VELTDynamicArray() override { veltArrayFree(m_header, this); }

  // Drops this handle's storage, as the destructor; the handle then holds no storage
  // and every change through it fails or does nothing until purge().
  void release() {
    veltArrayFree(m_header, this);
    m_header = nullptr;
  }

  int size() const { return m_header == nullptr ? 0 : m_header->count; }
  // Slots in the current block; 0 without storage.
  int capacity() const { return m_header == nullptr ? 0 : m_header->capacity; }
  // True when other handles share this storage.
  bool isShared() const { return m_header != nullptr && m_header->references.GetCount() > 1; }

  // Slot i; requires 0 <= i < size(). References stay valid until the storage grows.
  T& operator[](int i) { return Slots()[i]; }
  const T& operator[](int i) const { return Slots()[i]; }
  // The first slot, or null when the array is empty.
  T* getArray() { return size() > 0 ? Slots() : nullptr; }
  const T* getArray() const { return size() > 0 ? Slots() : nullptr; }

  // Identity: true when both handles share the same storage (elements are not compared).
  bool operator==(const VELTDynamicArray& other) const { return m_header == other.m_header; }
  bool operator!=(const VELTDynamicArray& other) const { return m_header != other.m_header; }
  // The storage's address (the full pointer width).
  std::uintptr_t getHash() const { return reinterpret_cast<std::uintptr_t>(m_header); }

  // Appends a copy of `value` (which may be an element of this array). False only
  // without storage. On an exception (no memory, or T's copy threw) the array is as it was.
  bool add(const T& value) {
    VELTArrayHeader* header = m_header;
    if (header != nullptr && header->count < header->capacity) {
      ::new (static_cast<void*>(Slots() + header->count)) T(value);
      ++header->count;
      return true;
    }
    return AddGrowing(value);
  }
  // Inserts a copy of `value` (which may be an element of this array) at slot i, moving
  // the later elements up; an index beyond the count appends at the end. False for a
  // negative index or without storage. On an exception the array is as it was.
  bool insert(int i, const T& value) {
    if (m_header == nullptr || i < 0) return false;
    const int at = i > m_header->count ? m_header->count : i;
    // An index beyond the count is handed on: the slot then grows as an add does.
    CopyIntoNewSlot(value, at, [this, i] { veltArrayInsertAt(m_header, i, nullptr); });
    return true;
  }
  // Adds a copy of each element of `other` in order. Appending an array to itself (or to
  // a handle sharing its storage) appends the elements present before the call. On an
  // exception the elements are as they were (the capacity may have grown).
  void append(const VELTDynamicArray& other) {
    const int n = other.size();
    if (m_header == nullptr || n == 0) return;
    reserve(Sum(size(), n));
    const int before = size();
    try {
      for (int i = 0; i < n; ++i) add(other[i]);
    } catch (...) {
      endShrink(size() - before);
      throw;
    }
  }
  // A new, unshared array holding a copy of each element.
  VELTDynamicArray copy() const {
    VELTDynamicArray result;
    result.reserve(size());
    for (int i = 0; i < size(); ++i) result.add((*this)[i]);
    return result;
  }

  // Destroys slot i and moves the later elements down; false unless 0 <= i < size().
  bool removeAt(int i) {
    if (i < 0 || i >= size()) return false;
    Slots()[i].~T();
    veltArrayRemoveAt(m_header, i);
    return true;
  }
  // Destroys every element; the capacity stays.
  void clear() {
    if (m_header == nullptr) return;
    T* slots = Slots();
    for (int i = 0, n = m_header->count; i < n; ++i) slots[i].~T();
    veltArrayClear(m_header);
  }
  // Called when the last handle drops the storage: the same as clear().
  void Callback() override { clear(); }
  // Releases the storage and starts over with a fresh empty one of capacity 1.
  void purge() {
    VELTArrayHeader* fresh = Allocate(1);
    veltArrayFree(m_header, this);
    m_header = fresh;
  }

  // Room for n elements. True without change when n fits the capacity or there is no
  // storage; otherwise the result of the reallocation.
  bool reserve(int n) {
    if (m_header == nullptr || n <= m_header->capacity) return true;
    return veltArrayReallocSize(m_header, n) != 0;
  }
  // Default-constructed elements added at the end, or elements removed from the end,
  // until the size is n.
  bool resize(int n) {
    const int current = size();
    if (n > current) return endGrow(n - current);
    if (n < current) return endShrink(current - n);
    return true;
  }
  // n default-constructed elements at the end / at the front. On an exception the
  // elements are as they were (the capacity may have grown).
  bool endGrow(int n) {
    const int before = size();
    try {
      for (int i = 0; i < n; ++i) add(T());
    } catch (...) {
      endShrink(size() - before);
      throw;
    }
    return true;
  }
  bool frontGrow(int n) {
    const int before = size();
    try {
      for (int i = 0; i < n; ++i) insert(0, T());
    } catch (...) {
      frontShrink(size() - before);
      throw;
    }
    return true;
  }
  // Up to n elements removed from the end / from the front.
  bool endShrink(int n) {
    for (int i = 0; i < n && size() > 0; ++i) removeAt(size() - 1);
    return true;
  }
  bool frontShrink(int n) {
    for (int i = 0; i < n && size() > 0; ++i) removeAt(0);
    return true;
  }
  // Reverses the element order in place.
  void reverse() {
    for (int i = 0, j = size() - 1; i < j; ++i, --j) {
      T temporary((*this)[i]);
      (*this)[i] = (*this)[j];
      (*this)[j] = temporary;
    }
  }

private:
  static VELTArrayHeader* Allocate(int capacity) {
    return veltArrayAllocate(capacity, static_cast<int>(sizeof(T)));
  }
  T* Slots() const { return reinterpret_cast<T*>(m_header->data); }

  static int Sum(int a, int b) {
    const int64_t sum = static_cast<int64_t>(a) + b;
    if (sum > INT32_MAX) throw VELTAllocException();
    return static_cast<int>(sum);
  }
  // Copies `value` aside first (it may live in the block that `makeSlot` moves), lets the
  // raw function open slot `at`, then moves the copy bitwise into it. When `makeSlot`
  // throws, the copy is destroyed and the array is as it was.
  template <class MakeSlot>
  void CopyIntoNewSlot(const T& value, int at, MakeSlot makeSlot) {
    alignas(T) unsigned char staged[sizeof(T)];
    T* copy = ::new (static_cast<void*>(staged)) T(value);
    try {
      makeSlot();
    } catch (...) {
      copy->~T();
      throw;
    }
    std::memcpy(static_cast<void*>(Slots() + at), staged, sizeof(T));
  }

  bool AddGrowing(const T& value) {
    if (m_header == nullptr) return false;
    CopyIntoNewSlot(value, m_header->count, [this] { veltArrayAdd(m_header, nullptr); });
    return true;
  }

  VELTArrayHeader* m_header;
};

#endif
