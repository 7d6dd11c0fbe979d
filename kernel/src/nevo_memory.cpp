// The kernel's allocator: system-heap blocks behind a header, optional size-class free
// lists, a list of live blocks in allocation order for the leak report, and a registry of
// source names addressed by the callers' tag integers. One mutex guards it all.

#include "nevo_internal.h"

#include <nevo/nevo_diagnostics.h>
#include <nevo/nevo_memory.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <new>
#include <utility>
#include <vector>

namespace {

using nevo_detail::SysAllocator;

constexpr std::uint32_t kLiveMagic = 0x4E45564Fu;
constexpr std::uint32_t kFreedMagic = 0xDEADB10Cu;

// Size classes of the free lists; larger blocks always go back to the system heap.
constexpr std::size_t kClassSizes[] = {16,  32,  48,   64,   96,   128,  192,  256,
                                       384, 512, 768,  1024, 1536, 2048, 3072, 4096};
constexpr int kClassCount = static_cast<int>(sizeof(kClassSizes) / sizeof(kClassSizes[0]));
constexpr std::size_t kLargestClass = kClassSizes[kClassCount - 1];

// Precedes every block. Its size is a multiple of the fundamental alignment, so the block
// after it keeps the alignment of the system heap.
struct alignas(std::max_align_t) BlockHeader {
  BlockHeader* prev;  // live list, or free list (next only)
  BlockHeader* next;
  std::size_t size;   // bytes asked for
  int source_tag;     // 1-based index into the source names; 0 when unknown
  int line;
  int size_class;     // index into kClassSizes, or -1 for an exact-size block
  std::uint32_t magic;
};
static_assert(sizeof(BlockHeader) % alignof(std::max_align_t) == 0, "header keeps block alignment");

struct LeakEntry {
  int source_tag;
  int line;
  std::size_t size;
};

struct MemoryState {
  std::mutex mutex;
  BlockHeader* live_first = nullptr;
  BlockHeader* live_last = nullptr;
  std::size_t live_blocks = 0;
  std::size_t live_bytes = 0;
  BlockHeader* free_heads[kClassCount] = {};
  std::size_t cached_blocks = 0;
  bool free_lists = false;
  bool leak_detection = false;
  int mmgr_level = 0;
  std::vector<char*, SysAllocator<char*>> sources;  // owned copies, never freed
  std::vector<LeakEntry, SysAllocator<LeakEntry>> report;
};

MemoryState& state() { return nevo_detail::immortal<MemoryState>(); }

int class_of(std::size_t size) {
  for (int i = 0; i < kClassCount; ++i) {
    if (size <= kClassSizes[i]) return i;
  }
  return -1;
}

// The tag of `source`, registering the name on first sight. A tag integer that already names
// this source is trusted; otherwise the name is looked up and the integer updated. 0 when
// the name is unknown and cannot be stored. Called under the lock.
int source_tag_for(MemoryState& s, const char* source, int* tag) {
  if (!source) return 0;
  const int count = static_cast<int>(s.sources.size());
  if (tag && *tag >= 1 && *tag <= count && std::strcmp(s.sources[*tag - 1], source) == 0) return *tag;
  int found = 0;
  for (int i = 0; i < count && !found; ++i) {
    if (std::strcmp(s.sources[i], source) == 0) found = i + 1;
  }
  if (!found) {
    const std::size_t length = std::strlen(source) + 1;
    char* copy = static_cast<char*>(std::malloc(length));
    if (!copy) return 0;
    std::memcpy(copy, source, length);
    try {
      s.sources.push_back(copy);
    } catch (const std::bad_alloc&) {
      std::free(copy);
      return 0;
    }
    found = count + 1;
  }
  if (tag) *tag = found;
  return found;
}

void link_live(MemoryState& s, BlockHeader* h) {
  h->prev = s.live_last;
  h->next = nullptr;
  if (s.live_last) {
    s.live_last->next = h;
  } else {
    s.live_first = h;
  }
  s.live_last = h;
  ++s.live_blocks;
  s.live_bytes += h->size;
}

void unlink_live(MemoryState& s, BlockHeader* h) {
  if (h->prev) {
    h->prev->next = h->next;
  } else {
    s.live_first = h->next;
  }
  if (h->next) {
    h->next->prev = h->prev;
  } else {
    s.live_last = h->prev;
  }
  --s.live_blocks;
  s.live_bytes -= h->size;
}

void collapse_locked(MemoryState& s) {
  for (BlockHeader*& head : s.free_heads) {
    while (head) {
      BlockHeader* next = head->next;
      std::free(head);
      head = next;
    }
  }
  s.cached_blocks = 0;
}

const char* source_name(const MemoryState& s, int tag) {
  return tag >= 1 && tag <= static_cast<int>(s.sources.size()) ? s.sources[tag - 1] : "(unknown)";
}

}  // namespace

nevo_allocate_fn nevo_allocate = &nevo_default_allocate;

void* nevo_default_allocate(std::size_t size, NevoMemType, NevoMemCall, const char* source, int line,
                            int* source_tag) {
  if (size > static_cast<std::size_t>(-1) - sizeof(BlockHeader) - kLargestClass) return nullptr;
  MemoryState& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  const int tag = source_tag_for(s, source, source_tag);
  BlockHeader* h = nullptr;
  int size_class = -1;
  if (s.free_lists) size_class = class_of(size);
  if (size_class >= 0) {
    h = s.free_heads[size_class];
    if (h) {
      s.free_heads[size_class] = h->next;
      --s.cached_blocks;
    } else {
      h = static_cast<BlockHeader*>(std::malloc(sizeof(BlockHeader) + kClassSizes[size_class]));
    }
  } else {
    h = static_cast<BlockHeader*>(std::malloc(sizeof(BlockHeader) + (size ? size : 1)));
  }
  if (!h) return nullptr;
  h->size = size;
  h->source_tag = tag;
  h->line = line;
  h->size_class = size_class;
  h->magic = kLiveMagic;
  link_live(s, h);
  return h + 1;
}

void* NEVO_STD_TYPE_OBJECT::operator new[](std::size_t size) {
  static int tag = 0;
  void* block = nevo_allocate(size, NEVO_MEM_STANDARD, NEVO_CALL_STD_ARRAY_NEW, "nevo_memory", __LINE__, &tag);
  if (!block) throw std::bad_alloc();
  return block;
}

void NEVO_STD_TYPE_OBJECT::operator delete[](void* block) {
  if (!block) return;
  BlockHeader* h = static_cast<BlockHeader*>(block) - 1;
  MemoryState& s = state();
  std::unique_lock<std::mutex> lock(s.mutex);
  if (h->magic != kLiveMagic) {
    lock.unlock();
    std::fprintf(stderr, "nevo: release of a block that is not live (%p): freed twice or not from nevo_allocate\n",
                 block);
    std::abort();
  }
  unlink_live(s, h);
  h->magic = kFreedMagic;
  if (s.free_lists && h->size_class >= 0) {
    h->next = s.free_heads[h->size_class];
    s.free_heads[h->size_class] = h;
    ++s.cached_blocks;
  } else {
    std::free(h);
  }
}

void initialize_mmgr_system() {
  nevo_detail::enter(nevo_detail::Entry::initialize_mmgr_system);
  MemoryState& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  ++s.mmgr_level;
}

void terminate_mmgr_system() {
  nevo_detail::enter(nevo_detail::Entry::terminate_mmgr_system);
  MemoryState& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  if (s.mmgr_level > 0 && --s.mmgr_level == 0) collapse_locked(s);
}

void collapse_all_free_lists() {
  nevo_detail::enter(nevo_detail::Entry::collapse_all_free_lists);
  MemoryState& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  collapse_locked(s);
}

namespace nevo_detail {

void memory_begin_base(bool free_lists, bool leak_detection) {
  MemoryState& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.free_lists = free_lists;
  s.leak_detection = leak_detection;
}

void memory_end_base() {
  MemoryState& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  if (s.leak_detection) {
    s.report.clear();
    for (const BlockHeader* h = s.live_first; h; h = h->next) {
      try {
        s.report.push_back(LeakEntry{h->source_tag, h->line, h->size});
      } catch (const std::bad_alloc&) {
        break;  // the count below still tells the whole story
      }
    }
    if (s.live_blocks > 0) {
      // Report through stdio, which takes no memory from this allocator.
      std::fprintf(stderr, "nevo: %zu block(s), %zu byte(s) still live at the end of the base layer\n",
                   s.live_blocks, s.live_bytes);
      constexpr std::size_t kShown = 20;
      for (std::size_t i = 0; i < s.report.size() && i < kShown; ++i) {
        std::fprintf(stderr, "nevo:   %s:%d, %zu byte(s)\n", source_name(s, s.report[i].source_tag),
                     s.report[i].line, s.report[i].size);
      }
      if (s.report.size() > kShown) std::fprintf(stderr, "nevo:   ... and %zu more\n", s.report.size() - kShown);
    }
  }
  s.free_lists = false;
  s.leak_detection = false;
  collapse_locked(s);
}

NevoMemoryStats memory_stats() {
  MemoryState& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  NevoMemoryStats stats;
  stats.live_blocks = s.live_blocks;
  stats.live_bytes = s.live_bytes;
  stats.cached_blocks = s.cached_blocks;
  stats.free_lists = s.free_lists;
  stats.leak_detection = s.leak_detection;
  stats.mmgr_level = s.mmgr_level;
  return stats;
}

}  // namespace nevo_detail

std::vector<NevoLeakRecord> nevo_leak_report() {
  // Copy under the lock into system-heap storage, build the caller's records afterwards:
  // their strings may allocate through a host's operator new, which may call back in here.
  std::vector<LeakEntry, SysAllocator<LeakEntry>> entries;
  std::vector<const char*, SysAllocator<const char*>> names;
  {
    MemoryState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    entries = s.report;
    names.reserve(entries.size());
    for (const LeakEntry& e : entries) names.push_back(source_name(s, e.source_tag));
  }
  std::vector<NevoLeakRecord> records;
  records.reserve(entries.size());
  for (std::size_t i = 0; i < entries.size(); ++i) {
    NevoLeakRecord record;
    record.source = names[i];
    record.line = entries[i].line;
    record.size = entries[i].size;
    records.push_back(std::move(record));
  }
  return records;
}
