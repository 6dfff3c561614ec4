#pragma once
// How the columns of a PSV table map to Observation fields, worked out once per column header
// so that data rows need no per-row name look-ups: each value goes straight to its member.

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
    ObservationKind kind() const noexcept { return kind_; }
    std::size_t size() const noexcept { return names_.size(); }
    const std::vector<std::string>& names() const noexcept { return names_; }

    // Refills `observation` from a row. A row with fewer fields than columns leaves the rest
    // empty; extra fields are dropped. Repeated columns are assigned in order, so the later one
    // wins (for fields Observation does not name, the later non-empty one). Gives the column of
    // the first value the observation cannot keep (a ra or dec that is no number), or nullopt.
    std::optional<std::size_t> read_row(std::span<const std::string_view> row, Observation& observation) const;

private:
    // One value of a row stored in one place; the `fltr` column fills two.
    struct Assignment {
        std::size_t column = 0;
        CompactText Observation::*text = nullptr;             // a text member, or
        std::optional<double> Observation::*angle = nullptr;  // ra or dec, or
        AdesFieldId other{};                                  // a field kept in Observation::fields
        // Whether an empty value is stored too: only where the member may hold a value already
        // (the mode's default, or an earlier column's value), since the row starts from a
        // cleared observation.
        bool stores_empty = false;
    };

    void plan_column(std::size_t column, bool has_band);
    void add_text(std::size_t column, CompactText Observation::*member);

    std::vector<std::string> names_;
    std::vector<Assignment> assignments_;
    ObservationKind kind_ = ObservationKind::Optical;
};

}  // namespace vantiro
