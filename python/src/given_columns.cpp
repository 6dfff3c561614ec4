/*
 * Turns columns handed in by the caller back into observations. replay walks the rows. For each
 * row, fill clears one reused Observation, sets each column's value for that row, then hands the
 * record to the sink with a one-based line number. Numbers and times become text through
 * number_text and time_text, unless written_text supplies the text they were read from. The number
 * buffer is shared across rows, so its view is used only before the next row.
 */
#include "given_columns.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cmath>
#include <limits>
#include <utility>

#include "core/obs80/obs80_dates.hpp"
#include "core/psv/ades_fields.hpp"
#include "model/observation_sink.hpp"
#include "text/numbers.hpp"

namespace vantiro::python {

std::size_t GivenColumn::size() const noexcept {
    switch (holds) {
        case Holds::Numbers: return numbers.size();
        case Holds::Times: return times.size();
        case Holds::Texts: return texts.size();
    }
    return 0;
}

// The binary search needs written_rows in ascending order. A kept text is given back only while it
// still reads as the stored value, so a changed value falls back to the computed form.
std::optional<std::string_view> GivenColumn::written_text(std::size_t row) const {
    const auto found = std::lower_bound(written_rows.begin(), written_rows.end(), row);
    if (found == written_rows.end() || *found != row) return std::nullopt;
    const std::string& text = written_texts[static_cast<std::size_t>(found - written_rows.begin())];
    if (holds == Holds::Numbers) {
        // A text that does not parse gives nullopt, which compares unequal to any double and is
        // rejected.
        if (text::parse_double(text) != numbers[row]) return std::nullopt;
        return text;
    }
    try {
        if (parse_iso_time(text).time_since_epoch().count() != times[row]) return std::nullopt;
    } catch (const std::exception&) {
        return std::nullopt;
    }
    return text;
}

std::string_view number_text(double value, std::string& storage) {
    std::array<char, 400> digits;  // the longest fixed form of a double is 328 characters
    // Fixed format with no precision writes the shortest digits that read back exactly: 0.1 gives
    // "0.1", 1e20 gives "100000000000000000000". The view points into storage and lasts until
    // storage changes.
    const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), value, std::chars_format::fixed);
    storage.assign(digits.data(), result.ptr);
    return storage;
}

namespace {

// `value` as `width` decimal digits, at `out`.
char* put_digits(char* out, std::int64_t value, int width) {
    // Fills from the right and keeps leading zeros: 7 with width 2 gives "07".
    for (int at = width - 1; at >= 0; --at, value /= 10) out[at] = static_cast<char>('0' + value % 10);
    return out + width;
}

}  // namespace

std::string time_text(std::int64_t micros) {
    using namespace std::chrono;
    const sys_time<microseconds> time{microseconds(micros)};
    // Flooring to days keeps of_day positive before 1970. For example, -1000 micros falls on
    // 1969-12-31 with of_day 86'399'999'000, giving "1969-12-31T23:59:59.999Z".
    const sys_days date = floor<days>(time);
    const year_month_day ymd{date};
    const std::int64_t of_day = (time - date).count();
    const std::int64_t fraction = of_day % 1'000'000;
    // 1'500 micros past midnight leaves a fraction of 1500, which is not a multiple of 1000, so
    // six decimals are written: ".001500".
    const bool milliseconds = fraction % 1000 == 0;
    // 27 characters fit the six-decimal form; the millisecond form uses 24.
    std::array<char, 27> text;
    char* out = put_digits(text.data(), static_cast<int>(ymd.year()), 4);
    *out++ = '-';
    out = put_digits(out, static_cast<unsigned>(ymd.month()), 2);
    *out++ = '-';
    out = put_digits(out, static_cast<unsigned>(ymd.day()), 2);
    *out++ = 'T';
    out = put_digits(out, of_day / 3'600'000'000, 2);
    *out++ = ':';
    out = put_digits(out, of_day / 60'000'000 % 60, 2);
    *out++ = ':';
    out = put_digits(out, of_day / 1'000'000 % 60, 2);
    *out++ = '.';
    out = milliseconds ? put_digits(out, fraction / 1000, 3) : put_digits(out, fraction, 6);
    *out++ = 'Z';
    return std::string(text.data(), out);
}

GivenColumns::GivenColumns(std::size_t rows, std::vector<GivenColumn> columns, TextCells kinds)
    : rows_(rows), columns_(std::move(columns)), kinds_(std::move(kinds)) {}

void GivenColumns::fill(Observation& observation, std::size_t row, std::string& number) const {
    observation.clear();
    // kinds_ may be shorter than the rows; a missing or non-radar kind keeps the kind clear() set.
    if (kinds_.size() > row && kinds_[row] == "radar") observation.kind = ObservationKind::Radar;
    observation.mode.clear();
    for (const GivenColumn& column : columns_) {
        switch (column.holds) {
            case GivenColumn::Holds::Numbers: {
                const double value = column.numbers[row];
                if (std::isnan(value)) break;
                // ra and dec go straight into the degree fields without passing through text.
                if (column.field == AdesFieldId::ra) {
                    observation.ra_deg = value;
                } else if (column.field == AdesFieldId::dec) {
                    observation.dec_deg = value;
                } else {
                    const std::optional<std::string_view> written = column.written_text(row);
                    assign_any_ades_field(observation, column.field, written ? *written : number_text(value, number));
                }
                break;
            }
            case GivenColumn::Holds::Times:
                // The least int64 marks an absent time.
                if (column.times[row] != std::numeric_limits<std::int64_t>::min()) {
                    const std::optional<std::string_view> written = column.written_text(row);
                    assign_any_ades_field(observation, column.field, written ? std::string(*written) : time_text(column.times[row]));
                }
                break;
            case GivenColumn::Holds::Texts:
                // An empty cell is absent and sets nothing.
                if (!column.texts[row].empty()) assign_any_ades_field(observation, column.field, column.texts[row]);
                break;
        }
    }
    // Runs once, after all columns are set for this row.
    finish_ades_observation(observation);
}

void GivenColumns::replay(ObservationSink& sink) {
    // True only on the second call, because the first pass only plans; later passes report row 0.
    const bool report = replays_++ == 1;
    Observation observation;
    std::string number;
    for (std::size_t row = 0; row < rows_; ++row) {
        // Reports every kProgressInterval rows on each pass, with 0 outside the second pass, so
        // the progress sink is still asked.
        if (progress_ != nullptr && row % text::kProgressInterval == 0) progress_->report(report ? row : 0, 0);
        fill(observation, row, number);
        sink.add(observation, row + 1);
    }
    // The final count is reported only after the second pass.
    if (progress_ != nullptr && report) progress_->report(rows_, 0);
}

}  // namespace vantiro::python
