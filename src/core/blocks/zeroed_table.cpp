#include "core/blocks/zeroed_table.hpp"

#include <new>

#include <sys/mman.h>

namespace vantiro::zeroed_memory {

void* map(std::size_t bytes) {
    if (bytes == 0) bytes = 1;
    void* const memory = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
    ::madvise(memory, bytes, MADV_HUGEPAGE);  // a hint: without large pages the table works as well
#endif
    return memory;
}

void unmap(void* memory, std::size_t bytes) noexcept { ::munmap(memory, bytes == 0 ? 1 : bytes); }

}  // namespace vantiro::zeroed_memory
