/*
 * Reads and prints LineRecord fields, whose values are either text or a double. textField looks up
 * a text value, and recordValueText turns either kind into text. fieldsByName gives the fields
 * sorted by name, so recordText and prettyPrintDict print in a fixed order whatever the map's own
 * order.
 */
#include "reference/mpc80col/mpc80col_record.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "text/numbers.hpp"

namespace ades {

std::optional<std::string_view> textField(const LineRecord& record, std::string_view name) {
    const auto field = record.find(name);
    if (field == record.end()) {
        return std::nullopt;
    }
    const std::string* text = std::get_if<std::string>(&field->second);
    // A field holding a number gives nothing, just like a missing field.
    return text == nullptr ? std::nullopt : std::optional<std::string_view>(*text);
}

std::string recordValueText(const RecordValue& value) {
    if (const std::string* text = std::get_if<std::string>(&value)) {
        return *text;
    }
    const double number = std::get<double>(value);
    // Whole precisions print without a fraction ("10", not "10.0" or "1e+01").
    if (number == std::trunc(number) && std::fabs(number) < 1e15) {
        return vantiro::text::format_fixed(number, 0);
    }
    return vantiro::text::format_shortest(number);
}

std::vector<const LineRecord::value_type*> fieldsByName(const LineRecord& record) {
    std::vector<const LineRecord::value_type*> fields;
    fields.reserve(record.size());
    for (const LineRecord::value_type& field : record) {
        fields.push_back(&field);
    }
    // The pointers point into `record` and are valid only while it is unchanged.
    std::sort(fields.begin(), fields.end(), [](const auto* a, const auto* b) { return a->first < b->first; });
    return fields;
}

std::string recordText(const LineRecord& record) {
    std::string text = "{";
    for (const auto* field : fieldsByName(record)) {
        const auto& [name, value] = *field;
        // The text starts as "{", so a size above 1 means a field is already in and needs a
        // separator.
        if (text.size() > 1) {
            text += ", ";
        }
        text += '\'';
        text += name;
        text += "': ";
        // Text values are shown in single quotes and numbers bare, as in {'code': 'C', 'precRA':
        // 0.01}.
        const bool quoted = std::holds_alternative<std::string>(value);
        if (quoted) {
            text += '\'';
        }
        text += recordValueText(value);
        if (quoted) {
            text += '\'';
        }
    }
    return text + "}";
}

void prettyPrintDict(std::string_view title, const LineRecord& d, std::ostream& out) {
    out << title << " :\n";
    for (const auto* field : fieldsByName(d)) {
        const auto& [name, value] = *field;
        out << "   " << name << ' ' << recordValueText(value) << '\n';
    }
}

}  // namespace ades
