#pragma once
// A large table of plain entries that starts out all zero bytes, for a hash table probed at random
// places. It is mapped from the system in large pages where the system allows it: a probe then
// rarely misses the address cache, and a table of tens of megabytes takes a few page faults rather
// than thousands. The zero bytes come from the system, so nothing is written to clear it.

#include <cstddef>
#include <type_traits>
#include <utility>

namespace vantiro {

namespace zeroed_memory {
// `bytes` of zero bytes, in large pages where possible; throws std::bad_alloc.
void* map(std::size_t bytes);
void unmap(void* memory, std::size_t bytes) noexcept;
}  // namespace zeroed_memory

template <typename Entry>
class ZeroedTable {
    static_assert(std::is_trivially_copyable_v<Entry> && std::is_trivially_destructible_v<Entry>,
                  "an entry of all zero bytes must be an entry");

public:
    ZeroedTable() noexcept = default;
    explicit ZeroedTable(std::size_t size)
        : entries_(static_cast<Entry*>(zeroed_memory::map(size * sizeof(Entry)))), size_(size) {}
    ZeroedTable(ZeroedTable&& other) noexcept
        : entries_(std::exchange(other.entries_, nullptr)), size_(std::exchange(other.size_, 0)) {}
    ZeroedTable& operator=(ZeroedTable&& other) noexcept {
        if (this != &other) {
            release();
            entries_ = std::exchange(other.entries_, nullptr);
            size_ = std::exchange(other.size_, 0);
        }
        return *this;
    }
    ZeroedTable(const ZeroedTable&) = delete;
    ZeroedTable& operator=(const ZeroedTable&) = delete;
    ~ZeroedTable() { release(); }

    std::size_t size() const noexcept { return size_; }
    Entry& operator[](std::size_t index) noexcept { return entries_[index]; }
    const Entry& operator[](std::size_t index) const noexcept { return entries_[index]; }
    const Entry* begin() const noexcept { return entries_; }
    const Entry* end() const noexcept { return entries_ + size_; }

private:
    void release() noexcept {
        if (entries_ != nullptr) zeroed_memory::unmap(entries_, size_ * sizeof(Entry));
    }

    Entry* entries_ = nullptr;
    std::size_t size_ = 0;
};

}  // namespace vantiro
