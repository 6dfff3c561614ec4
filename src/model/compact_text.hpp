#pragma once
// The text of one observation field, in 16 bytes: a text of up to 15 bytes is stored inside the
// object, a longer one in a block of its own on the heap. Observation fields are short (codes,
// designations, magnitudes), so an observation of many fields stays small and a million of them
// take a few hundred megabytes instead of a gigabyte.

#include <array>
#include <cstddef>
#include <cstring>
#include <iosfwd>
#include <string>
#include <string_view>

namespace vantiro {

class CompactText {
public:
    static constexpr std::size_t kInlineCapacity = 15;

    CompactText() noexcept { set_inline_size(0); }
    CompactText(std::string_view text) { assign(text); }
    CompactText(const char* text) : CompactText(std::string_view(text)) {}
    CompactText(const std::string& text) : CompactText(std::string_view(text)) {}
    CompactText(const CompactText& other) : CompactText(other.view()) {}
    CompactText(CompactText&& other) noexcept : bytes_(other.bytes_) { other.set_inline_size(0); }
    ~CompactText() { release(); }

    CompactText& operator=(const CompactText& other);
    CompactText& operator=(CompactText&& other) noexcept;
    CompactText& operator=(std::string_view text) {
        assign(text);
        return *this;
    }
    CompactText& operator=(const char* text) { return *this = std::string_view(text); }
    CompactText& operator=(const std::string& text) { return *this = std::string_view(text); }

    std::string_view view() const noexcept { return {data(), size()}; }
    operator std::string_view() const noexcept { return view(); }
    std::string str() const { return std::string(view()); }

    const char* data() const noexcept { return is_inline() ? bytes_.data() : heap_data(); }
    std::size_t size() const noexcept {
        if (is_inline()) return kInlineCapacity - static_cast<unsigned char>(bytes_[kTagIndex]);
        return heap_size();
    }
    bool empty() const noexcept { return size() == 0; }
    void clear() noexcept;

    friend bool operator==(const CompactText& a, const CompactText& b) noexcept { return a.view() == b.view(); }
    friend bool operator==(const CompactText& a, std::string_view b) noexcept { return a.view() == b; }
    friend bool operator==(const CompactText& a, const char* b) noexcept { return a.view() == b; }
    friend bool operator==(const CompactText& a, const std::string& b) noexcept { return a.view() == b; }
    friend auto operator<=>(const CompactText& a, const CompactText& b) noexcept { return a.view() <=> b.view(); }

private:
    // The last byte tells the two forms apart: inline it holds kInlineCapacity minus the size
    // (so a text of 15 bytes ends in a zero byte), on the heap it holds kHeapTag and the first
    // eight bytes point at a block that starts with the size and goes on with the text.
    static constexpr unsigned char kHeapTag = 0xFF;
    static constexpr std::size_t kTagIndex = sizeof(std::array<char, 16>) - 1;

    bool is_inline() const noexcept { return static_cast<unsigned char>(bytes_[kTagIndex]) != kHeapTag; }
    void set_inline_size(std::size_t size) noexcept {
        bytes_[size] = '\0';
        bytes_[kTagIndex] = static_cast<char>(kInlineCapacity - size);
    }
    char* heap_block() const noexcept;
    const char* heap_data() const noexcept { return heap_block() + sizeof(std::size_t); }
    std::size_t heap_size() const noexcept;
    // Texts of the inline form, the usual case, are copied here; the rest by assign_slowly.
    void assign(std::string_view text) {
        if (is_inline() && text.size() <= kInlineCapacity) {
            // The text may lie inside this object, hence memmove.
            if (!text.empty()) std::memmove(bytes_.data(), text.data(), text.size());  // an empty view may hold no pointer
            set_inline_size(text.size());
            return;
        }
        assign_slowly(text);
    }
    void assign_slowly(std::string_view text);
    void release() noexcept;

    std::array<char, 16> bytes_{};
};

std::ostream& operator<<(std::ostream& out, const CompactText& text);

}  // namespace vantiro
