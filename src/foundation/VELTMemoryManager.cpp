// The memory manager: system blocks, or kernel-backed blocks behind a header word that
// names their allocator.

#include <VELTBase/VELTMemoryManager.h>
#include <VELTBase/VELTNevoKernel.h>
#include <VELTBase/VELTUnrecoverableError.h>

#include "foundation/VELTBlockHeader.h"
#include "foundation/VELTEnvironmentFlag.h"
#include "foundation/VELTKernelErrorRegion.h"

#include <nevo/nevo_errors.h>
#include <nevo/nevo_memory.h>

#include <cstdint>
#include <cstdlib>
#include <mutex>

void* (*VELTMemoryAllocate)(std::size_t) = &std::malloc;
void (*VELTMemoryDiscard)(void*) = &std::free;

// Constant-initialised; the choice of the environment replaces it before the first use.
std::atomic<VELTMemoryManager::AllocationType> VELTMemoryManager::_allocType{
    VELTMemoryManager::KernelAllocation};

namespace {

// Header word of a kernel-mode block that came from the system allocator.
constexpr std::uint32_t kSystemBlockWord = 0xFFFFFFFFu;
// A kernel block's word is the requested size plus the size of the word itself.
constexpr std::uint32_t kKernelWordExtra = 4;

// How the kernel sees this allocator's calls.
constexpr char kKernelSource[] = "VELTBase/VELTUtilities.m/src/VELTNevoMemoryManager";
constexpr int kKernelSourceLine = 42;
static_assert(NEVO_MEM_STANDARD == 1 && NEVO_CALL_STD_ARRAY_NEW == 10,
              "kernel blocks are asked for as memory type 1, call kind 10");
// Filled by the kernel with its tag for kKernelSource; only the kernel reads and writes it.
int g_kernelSourceTag = 0;

// The allocation type is read from the environment once, before the first allocation:
// objects of the library built during static initialisation may allocate before this
// file's own initialisers have run.
std::once_flag g_loadOnce;
std::atomic<bool> g_loaded{false};

void LoadAllocType() {
  if (g_loaded.load(std::memory_order_acquire)) return;
  std::call_once(g_loadOnce, [] {
    const bool system = VELTEnvironmentFlagStartsWith("DRV_USE_SYSTEM_ALLOCATOR", "YyTt");
    VELTMemoryManager::_allocType.store(
        system ? VELTMemoryManager::SystemAllocation : VELTMemoryManager::KernelAllocation,
        std::memory_order_relaxed);
    g_loaded.store(true, std::memory_order_release);
  });
}

// Reads the environment at load even when nothing allocates during static initialisation.
struct LoadAtStartup {
  LoadAtStartup() { LoadAllocType(); }
} g_loadAtStartup;

using velt::foundation::KernelErrorRegion;

// One reference to the information of a kernel error caught in a region, kept until the
// error has been raised again (the raised exception takes its own reference).
class KeptErrorInfo {
public:
  KeptErrorInfo() = default;
  ~KeptErrorInfo() {
    if (m_info != nullptr) m_info->remove();
  }
  KeptErrorInfo(const KeptErrorInfo&) = delete;
  KeptErrorInfo& operator=(const KeptErrorInfo&) = delete;

  void Keep(error_info_base* info) {
    if (info != nullptr) info->add();
    if (m_info != nullptr) m_info->remove();
    m_info = info;
  }
  error_info_base* Get() const { return m_info; }

private:
  error_info_base* m_info = nullptr;
};

// A kernel-mode block of `size` bytes behind its header, or null when the allocator had
// no memory. `size` is at most VELTBlockHeader::kLargestRequest.
void* AllocateWithHeader(std::uint32_t size) {
  const std::size_t total = static_cast<std::size_t>(size) + VELTBlockHeader::kSize;
  if (!VELTNevoKernel::IsReadyForUse()) {
    void* base = VELTMemoryAllocate(total);
    return base != nullptr ? VELTBlockHeader::Place(base, kSystemBlockWord) : nullptr;
  }

  void* base = nullptr;
  bool failed = false;
  int errorNumber = NEVO_NO_ERROR;
  KeptErrorInfo kept;
  {
    KernelErrorRegion region;
    try {
      base = nevo_allocate(total, NEVO_MEM_STANDARD, NEVO_CALL_STD_ARRAY_NEW, kKernelSource,
                           kKernelSourceLine, &g_kernelSourceTag);
    } catch (const nevo_exception& error) {
      failed = true;
      errorNumber = error.error_number();
      kept.Keep(error.get_error_info());
    }
  }
  if (!failed && nevo_interrupted() != 0) {
    failed = true;
    errorNumber = NEVO_ERR_INTERRUPTED;
  }
  if (failed) {
    // The caller never sees the block: give it back before the error unwinds past it.
    if (base != nullptr) NEVO_STD_TYPE_OBJECT::operator delete[](base);
    sys_error(errorNumber, kept.Get());
  }
  if (base == nullptr) return nullptr;
  // kLargestRequest keeps this below kSystemBlockWord.
  return VELTBlockHeader::Place(base, size + kKernelWordExtra);
}

}  // namespace

void* VELTMemoryManager::Allocate(unsigned int size) {
  void* block = nullptr;
  if (GetAllocType() == KernelAllocation) {
    // A larger request would wrap the header arithmetic and hand out a block smaller than
    // asked for, or record a kernel block as a system one.
    if (size > VELTBlockHeader::kLargestRequest) throw VELTAllocException();
    block = AllocateWithHeader(size);
  } else {
    // A size of 0 still gets a distinct block, whatever malloc(0) does on the platform.
    block = VELTMemoryAllocate(size == 0 ? 1u : size);
  }
  if (block == nullptr) throw VELTAllocException();
  return block;
}

void VELTMemoryManager::Deallocate(void* p) {
  if (p == nullptr) return;
  if (GetAllocType() != KernelAllocation) {
    VELTMemoryDiscard(p);
    return;
  }
  void* base = VELTBlockHeader::Base(p);
  if (VELTBlockHeader::Word(p) == kSystemBlockWord) {
    VELTMemoryDiscard(base);
  } else {
    NEVO_STD_TYPE_OBJECT::operator delete[](base);
  }
}

void VELTMemoryManager::Initialize(AllocationType type) { SetAllocType(type); }

void VELTMemoryManager::SetAllocType(AllocationType type) {
  LoadAllocType();
  _allocType.store(type, std::memory_order_relaxed);
}

VELTMemoryManager::AllocationType VELTMemoryManager::GetAllocType() {
  LoadAllocType();
  return _allocType.load(std::memory_order_relaxed);
}

void VELTMemoryManager::Shutdown() {}

void* VELTMemoryManager::AllocateBytes(std::size_t size) {
  if (size > UINT32_MAX) throw VELTAllocException();
  return Allocate(size == 0 ? 1u : static_cast<unsigned int>(size));
}
