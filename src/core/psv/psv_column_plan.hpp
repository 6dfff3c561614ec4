#pragma once
// How the columns of a PSV table map to Observation fields, worked out once per column header
// so that data rows need no per-row name look-ups: each value goes straight to its member of
// the table's one record, refilled row after row.

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/ades_fields.hpp"
#include "model/document.hpp"

namespace vantiro {

class PsvColumnPlan {
public:
    explicit PsvColumnPlan(std::vector<std::string> names);

    // Radar when a column holds a radar measurement (trx, delay or doppler), else optical.
    ObservationKind kind() const noexcept { return record_.kind; }
    std::size_t size() const noexcept { return names_.size(); }
    const std::vector<std::string>& names() const noexcept { return names_; }

    // Refills record() from a row. A row with fewer fields than columns leaves the rest empty;
    // extra fields are dropped. Repeated columns are assigned in order, so the later one wins
    // (for fields Observation does not name, the later non-empty one). Gives the column of the
    // first value the record cannot keep (a ra or dec that is no number), or nullopt.
    std::optional<std::size_t> read_row(std::span<const std::string_view> row);
    const Observation& record() const noexcept { return record_; }

private:
    // One value of a row stored in one place; the `fltr` column fills two.
    struct Assignment {
        std::size_t column = 0;
        CompactText Observation::*text = nullptr;             // a text member, or
        std::optional<double> Observation::*angle = nullptr;  // ra or dec, or
        AdesFieldId other{};                                  // a field kept in Observation::fields
    };

    void plan_column(std::size_t column, bool has_band);
    void add_text(std::size_t column, CompactText Observation::*member);

    std::vector<std::string> names_;
    std::vector<Assignment> assignments_;
    // Every row stores a value, empty or not, in every member some column fills; the members no
    // column fills keep the values of a new observation.
    Observation record_;
};

}  // namespace vantiro
