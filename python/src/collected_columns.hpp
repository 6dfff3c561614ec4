#pragma once
// The observations of a reading as columns, one per ADES field some observation carries, filled
// while the reader streams them: numbers as doubles (NaN when absent), obsTime as microseconds
// since 1970 in UTC, texts as codes into a list of the distinct values of their column (most
// columns hold a few codes, catalogues, stations or designations over and over).

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "field_types.hpp"
#include "model/document.hpp"
#include "model/observation_sink.hpp"
#include "model/skipped_line.hpp"

namespace vantiro::python {

inline constexpr std::int64_t kNoTime = std::numeric_limits<std::int64_t>::min();  // NaT

// The kinds of observation told apart in the kind column.
enum class ObservationClass : std::uint8_t { Optical, Satellite, Roving, Radar };
inline constexpr std::array<std::string_view, 4> kObservationClassNames{"optical", "satellite", "roving", "radar"};

// The distinct texts of a column, code 0 being the empty text.
class TextDictionary {
public:
    TextDictionary() { values_.emplace_back(); }
    std::uint32_t code(std::string_view text);
    const std::deque<std::string>& values() const noexcept { return values_; }

private:
    struct Hash {
        std::size_t operator()(std::string_view text) const noexcept { return std::hash<std::string_view>{}(text); }
    };
    std::deque<std::string> values_;  // a deque, so that the views below stay valid
    std::unordered_map<std::string_view, std::uint32_t, Hash> codes_;
    std::uint32_t last_ = 0;  // neighbouring rows often hold the same text (a station, a tracklet)
};

struct Column {
    ColumnType type = ColumnType::Text;
    std::vector<double> numbers;
    std::vector<std::int64_t> times;
    std::vector<std::uint32_t> codes;
    TextDictionary texts;
    // The texts of the numbers whose shortest decimal is not what was written ("18.0", "+5"),
    // by row, so that writing gives them back as they were.
    std::vector<std::uint32_t> written_rows;
    std::vector<std::string> written_texts;

    std::size_t size() const noexcept;
    // Fills the rows before `rows` that have no value with the absent value.
    void pad_to(std::size_t rows);
};

class CollectedColumns final : public ObservationSink {
public:
    // `expected_rows` sizes each column once, when it first appears.
    explicit CollectedColumns(std::size_t expected_rows) : expected_rows_(expected_rows) { kinds_.reserve(expected_rows); }

    void add(const Observation& observation, std::size_t line_number) override;
    // Pads every column to the number of observations read.
    void finish();

    std::size_t rows() const noexcept { return kinds_.size(); }
    // The column of `field`, or null when no observation carries it.
    Column* column(AdesFieldId field) noexcept { return columns_[static_cast<std::size_t>(field)].get(); }
    std::vector<std::uint32_t>& kinds() noexcept { return kinds_; }
    // Values that a number or time column cannot hold: kept as NaN or NaT, and said here.
    const SkippedLines& notes() const noexcept { return notes_; }

private:
    void put(AdesFieldId field, std::string_view value, std::size_t line_number);
    void put_number(AdesFieldId field, double value);
    Column& column_for(AdesFieldId field);

    std::size_t expected_rows_;
    std::array<std::unique_ptr<Column>, kAdesFieldCount> columns_;
    std::vector<std::uint32_t> kinds_;
    SkippedLines notes_;
};

}  // namespace vantiro::python
