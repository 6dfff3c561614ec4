#pragma once
// The line record: one decoded 80-column line, field name to text or (for the precision fields)
// to a number. A line has a few dozen fields and is built and read once, so the fields sit in
// one small vector in the order they were first set, found by name. Beside each name sits a
// short key (its length and first bytes) so that a search compares names only on a key match.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace ades {

using RecordValue = std::variant<std::string, double>;

class LineRecord {
public:
    using value_type = std::pair<std::string, RecordValue>;
    using iterator = std::vector<value_type>::iterator;
    using const_iterator = std::vector<value_type>::const_iterator;

    LineRecord() = default;
    LineRecord(std::initializer_list<value_type> fields) {
        for (const value_type& field : fields) {
            insert_or_assign(field.first, field.second);
        }
    }

    iterator begin() noexcept { return fields_.begin(); }
    iterator end() noexcept { return fields_.end(); }
    const_iterator begin() const noexcept { return fields_.begin(); }
    const_iterator end() const noexcept { return fields_.end(); }
    std::size_t size() const noexcept { return fields_.size(); }
    bool empty() const noexcept { return fields_.empty(); }
    void clear() noexcept {
        fields_.clear();
        keys_.clear();
    }

    iterator find(std::string_view name) noexcept { return fields_.begin() + indexOf(name); }
    const_iterator find(std::string_view name) const noexcept { return fields_.begin() + indexOf(name); }
    std::size_t count(std::string_view name) const noexcept { return find(name) == end() ? 0 : 1; }

    // Throws std::out_of_range when the record has no such field.
    const RecordValue& at(std::string_view name) const {
        const const_iterator field = find(name);
        if (field == end()) {
            throw std::out_of_range("the line record has no field " + std::string(name));
        }
        return field->second;
    }

    void insert_or_assign(std::string_view name, RecordValue value) {
        const iterator field = find(name);
        if (field != end()) {
            field->second = std::move(value);
            return;
        }
        append(name, std::move(value));
    }

    // The same for a text value, copied once into the field (reusing its memory when the field
    // holds a text already).
    void assignText(std::string_view name, std::string_view text) {
        const iterator field = find(name);
        if (field == end()) {
            append(name, std::string(text));
        } else if (std::string* current = std::get_if<std::string>(&field->second)) {
            current->assign(text);
        } else {
            field->second = std::string(text);
        }
    }

    std::size_t erase(std::string_view name) {
        const iterator field = find(name);
        if (field == end()) {
            return 0;
        }
        keys_.erase(keys_.begin() + (field - fields_.begin()));
        fields_.erase(field);
        return 1;
    }

private:
    static constexpr std::size_t typicalFieldCount = 48;

    // The name's length in the top byte, then up to seven of its first bytes: equal names have
    // equal keys, so only names with the key searched for are compared.
    static std::uint64_t keyOf(std::string_view name) noexcept {
        std::uint64_t key = static_cast<std::uint64_t>(name.size() & 0xFF) << 56;
        const std::size_t count = name.size() < 7 ? name.size() : 7;
        for (std::size_t i = 0; i < count; ++i) {
            key |= static_cast<std::uint64_t>(static_cast<unsigned char>(name[i])) << (8 * i);
        }
        return key;
    }

    void append(std::string_view name, RecordValue value) {
        if (fields_.empty()) {
            fields_.reserve(typicalFieldCount);
            keys_.reserve(typicalFieldCount);
        }
        fields_.emplace_back(std::string(name), std::move(value));
        keys_.push_back(keyOf(name));
    }

    std::ptrdiff_t indexOf(std::string_view name) const noexcept {
        const std::uint64_t key = keyOf(name);
        const std::size_t count = keys_.size();
        for (std::size_t index = 0; index < count; ++index) {
            if (keys_[index] == key && fields_[index].first == name) {
                return static_cast<std::ptrdiff_t>(index);
            }
        }
        return static_cast<std::ptrdiff_t>(count);
    }

    std::vector<value_type> fields_;
    std::vector<std::uint64_t> keys_;  // keyOf each field's name, in the same order
};

}  // namespace ades
