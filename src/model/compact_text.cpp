#include "model/compact_text.hpp"

#include <cstring>
#include <ostream>
#include <utility>

namespace vantiro {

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

CompactText& CompactText::operator=(std::string_view text) {
    // The text may lie inside this object: build the new value before letting go of the old.
    CompactText replacement(text);
    return *this = std::move(replacement);
}

std::size_t CompactText::size() const noexcept {
    if (is_inline()) return kInlineCapacity - static_cast<unsigned char>(bytes_[kTagIndex]);
    std::size_t size = 0;
    std::memcpy(&size, heap_block(), sizeof size);
    return size;
}

void CompactText::clear() noexcept {
    release();
    set_inline_size(0);
}

char* CompactText::heap_block() const noexcept {
    char* block = nullptr;
    std::memcpy(&block, bytes_.data(), sizeof block);
    return block;
}

void CompactText::assign(std::string_view text) {
    if (text.size() <= kInlineCapacity) {
        if (!text.empty()) std::memcpy(bytes_.data(), text.data(), text.size());  // an empty view may hold no pointer
        set_inline_size(text.size());
        return;
    }
    const std::size_t size = text.size();
    char* block = new char[sizeof size + size + 1];
    std::memcpy(block, &size, sizeof size);
    std::memcpy(block + sizeof size, text.data(), size);
    block[sizeof size + size] = '\0';
    std::memcpy(bytes_.data(), &block, sizeof block);
    bytes_[kTagIndex] = static_cast<char>(kHeapTag);
}

void CompactText::release() noexcept {
    if (!is_inline()) delete[] heap_block();
}

std::ostream& operator<<(std::ostream& out, const CompactText& text) { return out << text.view(); }

}  // namespace vantiro
