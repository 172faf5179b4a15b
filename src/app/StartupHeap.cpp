#include "app/StartupHeap.h"

#include <cstdint>
#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace StartupHeap {

bool prepare()
{
#if defined(__GLIBC__) && defined(MADV_HUGEPAGE)
    constexpr std::size_t Pad = std::size_t(64) << 20;
    constexpr std::uintptr_t HugePage = std::uintptr_t(2) << 20;
    // Blocks below 96 MiB come from the heap; freed space stays in it for the next pictures.
    mallopt(M_MMAP_THRESHOLD, 96 << 20);
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
    mallopt(M_TOP_PAD, 16 << 20);
    // Grows the heap by the pad: a block that large now comes from the heap's top, and freed
    // it stays there, untouched and so not yet using memory.
    void *block = std::malloc(Pad);
    if (!block)
        return false;
    const auto from = reinterpret_cast<std::uintptr_t>(block);
    std::free(block);
    const auto end = reinterpret_cast<std::uintptr_t>(sbrk(0));
    const std::uintptr_t start = (from + HugePage - 1) & ~(HugePage - 1);
    // A block from elsewhere (a replaced allocator, say) lies outside the heap: nothing to mark.
    if (end <= start || end - start > 2 * Pad)
        return false;
    return madvise(reinterpret_cast<void *>(start), end - start, MADV_HUGEPAGE) == 0;
#else
    return false;
#endif
}

} // namespace StartupHeap
