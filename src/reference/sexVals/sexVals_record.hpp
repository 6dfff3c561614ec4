#pragma once
// The line record: one decoded 80-column line, field name to text or (for the precision fields)
// to a number. A line has a few dozen fields and is built and read once, so the fields sit in
// one small vector in the order they were first set, found by name.

#include <cstddef>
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
    void clear() noexcept { fields_.clear(); }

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
        if (fields_.empty()) {
            fields_.reserve(typicalFieldCount);
        }
        fields_.emplace_back(std::string(name), std::move(value));
    }

    std::size_t erase(std::string_view name) {
        const iterator field = find(name);
        if (field == end()) {
            return 0;
        }
        fields_.erase(field);
        return 1;
    }

private:
    static constexpr std::size_t typicalFieldCount = 48;

    std::ptrdiff_t indexOf(std::string_view name) const noexcept {
        if (name.empty()) {
            return indexOfEmpty();
        }
        std::ptrdiff_t index = 0;
        for (const value_type& field : fields_) {
            if (field.first.size() == name.size() && field.first[0] == name[0] && field.first == name) {
                return index;
            }
            ++index;
        }
        return index;
    }

    std::ptrdiff_t indexOfEmpty() const noexcept {
        std::ptrdiff_t index = 0;
        for (const value_type& field : fields_) {
            if (field.first.empty()) {
                return index;
            }
            ++index;
        }
        return index;
    }

    std::vector<value_type> fields_;
};

}  // namespace ades
