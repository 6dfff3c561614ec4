#include "model/compact_text.hpp"

#include <cstring>
#include <ostream>
#include <utility>

namespace vantiro {

namespace {

// A heap block is allocated with its capacity in the word before it: [capacity][size][text][0].
// A block once taken is kept for every later text that fits it, cleared or assigned, so that a
// record refilled for observation after observation allocates nothing once its longest texts
// have been seen.
constexpr std::size_t kWord = sizeof(std::size_t);

std::size_t capacity_of(const char* block) noexcept {
    std::size_t capacity = 0;
    std::memcpy(&capacity, block - kWord, kWord);
    return capacity;
}

void set_size(char* block, std::size_t size) noexcept {
    std::memcpy(block, &size, kWord);
    block[kWord + size] = '\0';
}

}  // namespace

CompactText& CompactText::operator=(const CompactText& other) {
    if (this != &other) *this = other.view();
    return *this;
}

CompactText& CompactText::operator=(CompactText&& other) noexcept {
    if (this != &other) {
        release();
        bytes_ = other.bytes_;
        other.set_inline_size(0);
    }
    return *this;
}

std::size_t CompactText::heap_size() const noexcept {
    std::size_t size = 0;
    std::memcpy(&size, heap_block(), sizeof size);
    return size;
}

void CompactText::clear() noexcept {
    if (is_inline()) {
        set_inline_size(0);
    } else {
        set_size(heap_block(), 0);
    }
}

char* CompactText::heap_block() const noexcept {
    char* block = nullptr;
    std::memcpy(&block, bytes_.data(), sizeof block);
    return block;
}

void CompactText::assign_slowly(std::string_view text) {
    // The text may lie inside this object, hence memmove where it is written over, and a new
    // block filled before the old one goes.
    const std::size_t size = text.size();
    if (!is_inline() && size <= capacity_of(heap_block())) {
        if (size > 0) std::memmove(heap_block() + kWord, text.data(), size);
        set_size(heap_block(), size);
        return;
    }
    char* const allocation = new char[2 * kWord + size + 1];
    std::memcpy(allocation, &size, kWord);  // the capacity
    char* const block = allocation + kWord;
    std::memcpy(block + kWord, text.data(), size);
    set_size(block, size);
    release();
    std::memcpy(bytes_.data(), &block, sizeof block);
    bytes_[kTagIndex] = static_cast<char>(kHeapTag);
}

void CompactText::release() noexcept {
    if (!is_inline()) delete[] (heap_block() - kWord);
}

std::ostream& operator<<(std::ostream& out, const CompactText& text) { return out << text.view(); }

}  // namespace vantiro
