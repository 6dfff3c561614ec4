#pragma once
// Columns handed in for writing, turned back into observations one row at a time. The values
// are copied out of the caller's arrays first, so that writing needs nothing of the caller.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/observation_writing.hpp"
#include "model/ades_field_table.hpp"
#include "text/progress.hpp"

namespace vantiro::python {

// Texts of one column, back to back.
class TextCells {
public:
    void reserve(std::size_t rows, std::size_t bytes) {
        ends_.reserve(rows);
        bytes_.reserve(bytes);
    }
    void push(std::string_view text) {
        bytes_ += text;
        ends_.push_back(bytes_.size());
    }
    std::size_t size() const noexcept { return ends_.size(); }
    std::string_view operator[](std::size_t row) const noexcept {
        const std::size_t start = row == 0 ? 0 : ends_[row - 1];
        return std::string_view(bytes_).substr(start, ends_[row] - start);
    }

private:
    std::string bytes_;
    std::vector<std::size_t> ends_;
};

// One column's values: numbers (NaN: absent), times in microseconds since 1970 UTC (the least
// int64: absent) or texts (empty: absent), whatever the field.
struct GivenColumn {
    enum class Holds : std::uint8_t { Numbers, Times, Texts };

    AdesFieldId field{};
    Holds holds = Holds::Texts;
    std::vector<double> numbers;
    std::vector<std::int64_t> times;
    TextCells texts;
    // For numbers and times: the texts some rows were read as, written instead while the value
    // is the same, by ascending row.
    std::vector<std::size_t> written_rows;
    std::vector<std::string> written_texts;

    // The text read for the value of `row`, or nothing when it does not read as that value.
    std::optional<std::string_view> written_text(std::size_t row) const;

    std::size_t size() const noexcept;
};

class GivenColumns final : public ObservationSource {
public:
    // `kinds`: "radar" makes a radar record, anything else ("optical", "satellite", "roving",
    // empty) an optical one. Every column has `rows` values.
    GivenColumns(std::size_t rows, std::vector<GivenColumn> columns, TextCells kinds);

    // Hears the rows written in the second pass (the first only plans); asked on every pass.
    void set_progress(text::ProgressSink* progress) noexcept { progress_ = progress; }

    void replay(ObservationSink& sink) override;

private:
    void fill(Observation& observation, std::size_t row, std::string& number) const;

    std::size_t rows_;
    std::vector<GivenColumn> columns_;
    TextCells kinds_;
    text::ProgressSink* progress_ = nullptr;
    std::size_t replays_ = 0;
};

// The text of a number as written: the shortest fixed-point decimal that reads back to it.
std::string_view number_text(double value, std::string& storage);
// "YYYY-MM-DDThh:mm:ss.sssZ", with six decimals when the time has microseconds.
std::string time_text(std::int64_t micros);

}  // namespace vantiro::python
