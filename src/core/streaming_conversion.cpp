#include "core/streaming_conversion.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "core/ades_xml/ades_xml.hpp"
#include "core/blocks/merge.hpp"
#include "core/errors.hpp"
#include "core/formats.hpp"
#include "core/obs80/obs80.hpp"
#include "core/obs80/obs80_sexagesimal.hpp"
#include "core/psv/ades_fields.hpp"
#include "core/psv/psv.hpp"
#include "model/observation_sink.hpp"

namespace vantiro {
namespace {

// Reads a text whose source format is resolved, handing each observation to `sink`. An 80-column
// line is kept with its observation only when the target is OBS80, the one writer that reuses it.
void read_resolved(std::string_view text, Format format, ObservationSink& sink, AstrometryDocument& head,
                   text::ProgressSink* progress, Format target, bool archive) {
    switch (format.family) {
        case FormatFamily::Obs80:
            return read_obs80(text, sink, head, progress,
                              target.is_obs80() ? RawObs80Lines::Keep : RawObs80Lines::Drop,
                              archive ? Obs80Fields::Archive : Obs80Fields::Submission);
        case FormatFamily::AdesXml:
            return read_ades_xml(text, sink, head, progress);
        case FormatFamily::AdesPsv:
            return read_ades_psv(text, version_text(format.version), sink, head, progress);
    }
}

// A bound of the observations in a text, to size the duplicate check once.
std::size_t observations_at_most(std::string_view text, Format format) {
    if (format.is_ades_xml()) return ades_xml_observations_at_most(text);
    if (format.is_ades_psv()) return ades_psv_observations_at_most(text);
    return 0;
}

// The first station any observation names. Once it knows, it wants no more observations, so
// that its reading reads only the header; unless it also learns the PSV columns, which takes
// every observation.
class FirstReading final : public ObservationSink {
public:
    explicit FirstReading(PsvLayout* layout) noexcept : layout_(layout) {}
    void add(const Observation& observation, std::size_t) override {
        if (station_.empty()) station_ = observation.stn.view();
        if (layout_ != nullptr) layout_->add(observation);
    }
    bool wants_observations() const override { return layout_ != nullptr || station_.empty(); }
    const std::string& station() const noexcept { return station_; }

private:
    PsvLayout* layout_;
    std::string station_;
};

class LayoutSink final : public ObservationSink {
public:
    explicit LayoutSink(PsvLayout& layout) noexcept : layout_(layout) {}
    void add(const Observation& observation, std::size_t) override { layout_.add(observation); }

private:
    PsvLayout& layout_;
};

// What the target format cannot hold of an observation, said as a changed or skipped line: an
// 80-column line needs a date, so an observation without obsTime is left out; ADES 2017 lacks
// the fields 2022 added, which are left out of the observation.
class TargetLimits {
public:
    explicit TargetLimits(Format target) : target_(target) {
        if (target.is_obs80() || target.version != AdesVersion::V2017) return;
        for (const ObservationKind kind : {ObservationKind::Optical, ObservationKind::Radar}) {
            for (const AdesFieldPlace& place : ades_field_order(kind)) {
                if (ades_field_since_2022(place.id)) newer_fields_[static_cast<std::size_t>(kind)].push_back(place.id);
            }
        }
    }

    // Whether the observation is written; what is left out of it goes to `report`.
    bool admit(const Observation& observation, std::size_t line, SkippedLines* report) {
        if (!observation.fltr.empty() && report != nullptr && !keeps_fltr()) {
            note_fltr_left_out(observation, line, *report);
        }
        if (target_.is_obs80()) {
            const char* const reason = obs80_cannot_hold(observation);
            if (reason == nullptr) return true;
            if (report != nullptr) report->push_back(SkippedLine{line, reason, observation.best_id()});
            return false;
        }
        std::string left_out;
        for (const AdesFieldId id : newer_fields_[static_cast<std::size_t>(observation.kind)]) {
            if (ades_field_value(observation, id, number_).empty()) continue;
            left_out += left_out.empty() ? "" : ", ";
            left_out += ades_field_name(id);
        }
        if (!left_out.empty() && report != nullptr) {
            report->push_back(SkippedLine{line, "fields ADES 2017 does not have left out: " + left_out, {}});
        }
        return true;
    }

private:
    // Why an 80-column line cannot hold the observation, or null when it can. Its declination
    // field has two digits of degrees: a wider one would be cut with the line, and the line would
    // no longer read back.
    static const char* obs80_cannot_hold(const Observation& observation) {
        if (observation.obs_time.empty()) return "observation without obsTime left out: an 80-column line needs a date";
        constexpr std::size_t kDeclinationWidth = 12;
        const std::optional<double> dec = observation.dec_deg;
        // Only a declination near 100 degrees needs the field formatted to tell (the writer formats it again).
        if (dec && std::fabs(*dec) >= 99.9 && std::isfinite(*dec * 3600) &&
            deg_to_dec_sexagesimal(*dec).size() > kDeclinationWidth) {
            return "observation with a declination of 100 degrees or more left out: an 80-column line holds two "
                   "digits of degrees";
        }
        return nullptr;
    }

    // A PSV `fltr` column is no ADES field: only a PSV 2022 table keeps it, as its producers do.
    bool keeps_fltr() const noexcept { return target_ == Format::ades_psv(AdesVersion::V2022); }

    // One entry for all observations, counting them.
    void note_fltr_left_out(const Observation& observation, std::size_t line, SkippedLines& report) {
        if (fltr_entry_ < report.size() && report[fltr_entry_].reason.starts_with(kFltrLeftOut)) {
            ++report[fltr_entry_].count;
            return;
        }
        fltr_entry_ = report.size();
        report.push_back(SkippedLine{line, std::string(kFltrLeftOut) + ": fltr " + observation.fltr.str() + " of " +
                                               observation.best_id(),
                                     {}});
    }
    static constexpr std::string_view kFltrLeftOut = "PSV fltr column left out (no ADES field; only PSV 2022 keeps it)";

    Format target_;
    std::array<std::vector<AdesFieldId>, 2> newer_fields_;  // by ObservationKind
    std::string number_;
    std::size_t fltr_entry_ = static_cast<std::size_t>(-1);
};

// Hands every observation the target can hold to a writer, counting them.
template <typename Writer>
class WritingSink final : public ObservationSink {
public:
    WritingSink(Writer& writer, Format target, SkippedLines* left_out) : writer_(writer), limits_(target), left_out_(left_out) {}
    void add(const Observation& observation, std::size_t line_number) override {
        if (!limits_.admit(observation, line_number, left_out_)) return;
        ++observations_;
        if constexpr (requires { writer_.add(observation, line_number); }) {
            writer_.add(observation, line_number);
        } else {
            writer_.add(observation);
        }
    }
    std::size_t observations() const noexcept { return observations_; }

private:
    Writer& writer_;
    TargetLimits limits_;
    SkippedLines* left_out_;
    std::size_t observations_ = 0;
};

// What a merge does to the observations of one block on their way: an optical observation
// without a station of its own was made at its block's observatory, which need not be the
// merged document's; and an observation already taken from an earlier block is dropped.
class MergedBlock final : public ObservationSink {
public:
    // `lines_before`: the lines of the input before the block's own first line.
    MergedBlock(ObservationSink& next, DuplicateObservations& taken, std::string_view station,
                std::size_t lines_before) noexcept
        : next_(next), taken_(taken), station_(station), lines_before_(lines_before) {}

    void add(const Observation& observation, std::size_t line_number) override {
        if (line_number > 0) line_number += lines_before_;
        if (observation.kind == ObservationKind::Optical && observation.stn.empty() && !station_.empty()) {
            with_station_ = observation;
            with_station_.stn = station_;
            pass_on(with_station_, line_number);
            return;
        }
        pass_on(observation, line_number);
    }
    bool wants_observations() const override { return next_.wants_observations(); }

private:
    void pass_on(const Observation& observation, std::size_t line_number) {
        if (taken_.is_first(observation, line_number)) next_.add(observation, line_number);
    }

    ObservationSink& next_;
    DuplicateObservations& taken_;
    std::string_view station_;
    std::size_t lines_before_;
    Observation with_station_;
};

}  // namespace

// What the first reading learnt.
struct StreamingConversion::Plan {
    AstrometryDocument head;            // the header (of every block, merged)
    std::vector<std::string> stations;  // the observatory code of each block
    std::string first_station;
    std::optional<PsvLayout> layout;
};

StreamingConversion::StreamingConversion(std::string_view text, Format source, Format target,
                                         const ConversionOptions& options, const AdesBlockList* blocks)
    : text_(text), source_(source), target_(target), options_(options), blocks_(blocks) {}

AstrometryDocument read_whole_input(const ExaminedInput& input, ObservationSink& sink) {
    const std::optional<Format> source = input.source().readable();
    if (!source) throw ConversionError("Unknown source format: " + std::string(input.source().name()));
    AstrometryDocument head;
    read_resolved(input.text(), *source, sink, head, nullptr, Format::obs80(), false);
    return head;
}

std::size_t InputLines::before(std::size_t offset) {
    offset = std::min(offset, text_.size());
    if (offset < counted_to_) {
        counted_to_ = 0;
        lines_ = 0;
    }
    lines_ += static_cast<std::size_t>(std::count(text_.begin() + static_cast<std::ptrdiff_t>(counted_to_),
                                                  text_.begin() + static_cast<std::ptrdiff_t>(offset), '\n'));
    counted_to_ = offset;
    return lines_;
}

std::size_t InputLines::before_block(const AdesBlockList& blocks, std::size_t index, std::string_view block,
                                     Format source) {
    if (block.data() >= text_.data() && block.data() < text_.data() + text_.size()) {
        return before(static_cast<std::size_t>(block.data() - text_.data()));
    }
    const std::size_t lines = before(blocks.offset(index));
    if (!source.is_ades_xml()) return lines;
    // An obsBlock given its own copy of the root: the lines of that copy are no lines of the input.
    const std::size_t name = block.find("obsBlock");
    const std::size_t start = name == std::string_view::npos ? 0 : block.rfind('<', name);
    const auto copied = static_cast<std::size_t>(std::count(block.begin(), block.begin() + static_cast<std::ptrdiff_t>(start == std::string_view::npos ? 0 : start), '\n'));
    return lines >= copied ? lines - copied : 0;
}

void StreamingConversion::run(TextOutput& output, text::ProgressSink* progress, SkippedLines* skipped) {
    const bool merged = blocks_ != nullptr && blocks_->size() > 1;
    std::string buffer;
    // Calls visit(block text, block index) for every block.
    const auto each_block = [&](auto&& visit) {
        if (!merged) return visit(text_, std::size_t{0});
        for (std::size_t index = 0; index < blocks_->size(); ++index) visit(blocks_->text(index, buffer), index);
    };
    const auto read = [&](std::string_view block, ObservationSink& sink, AstrometryDocument& head,
                          text::ProgressSink* reading_progress) {
        read_resolved(block, source_, sink, head, reading_progress, target_, options_.archive);
    };

    // The first reading: the header, and the first station; for a PSV target of a single block,
    // the columns too. A merge learns the columns in a reading of its own, as the observations
    // it keeps are known only then.
    Plan plan;
    if (target_.is_ades_psv()) plan.layout.emplace();
    const bool layout_in_first_reading = plan.layout && !merged;
    FirstReading first(layout_in_first_reading ? &*plan.layout : nullptr);
    if (!merged) {
        read(text_, first, plan.head, nullptr);
        plan.head.skipped.clear();  // the writing reading reports them
    } else {
        DocumentMerger headers;
        InputLines lines(text_);
        each_block([&](std::string_view block, std::size_t index) {
            AstrometryDocument head;
            read(block, first, head, nullptr);
            head.skipped.clear();
            plan.stations.push_back(head.header.mpc_code);
            // What of the block's context the merged one cannot hold stays in plan.head.skipped.
            headers.add(std::move(head), lines.before_block(*blocks_, index, block, source_) + 1);
        });
        plan.head = std::move(headers).finish();
    }
    plan.first_station = first.station();

    // A merge sizes its duplicate check once for every reading: finding the bound scans the text.
    const std::size_t expected_observations = merged ? observations_at_most(text_, source_) : 0;
    // Every reading after the first hands the observations of each block to `sink` the same way.
    const auto read_observations = [&](ObservationSink& sink, text::ProgressSink* reading_progress,
                                       SkippedLines* reading_skipped, const auto& observations_so_far) {
        std::optional<DuplicateObservations> taken;
        if (merged) taken.emplace(expected_observations);
        InputLines lines(text_);
        each_block([&](std::string_view block, std::size_t index) {
            const std::size_t lines_before = merged ? lines.before_block(*blocks_, index, block, source_) : 0;
            AstrometryDocument head;
            std::optional<text::PartProgress> part;
            if (reading_progress != nullptr) {
                part.emplace(*reading_progress, observations_so_far(), merged ? blocks_->offset(index) : 0);
            }
            if (merged) {
                MergedBlock merging(sink, *taken, plan.stations[index], lines_before);
                read(block, merging, head, part ? &*part : nullptr);
            } else {
                read(block, sink, head, part ? &*part : nullptr);
            }
            if (reading_skipped == nullptr) return;
            for (SkippedLine& line : head.skipped) {
                if (line.line_number > 0) line.line_number += lines_before;
            }
            reading_skipped->insert(reading_skipped->end(), head.skipped.begin(), head.skipped.end());
        });
        if (reading_skipped != nullptr && taken) {
            reading_skipped->insert(reading_skipped->end(), taken->differing().begin(), taken->differing().end());
        }
    };

    if (plan.layout && !layout_in_first_reading) {
        LayoutSink layout(*plan.layout);
        read_observations(layout, nullptr, nullptr, [] { return std::size_t{0}; });
    }

    // The reading that writes: its skipped lines are the conversion's.
    SkippedLines written_skipped;
    SkippedLines left_out;
    const auto write_all = [&](auto& writer) {
        WritingSink sink(writer, target_, &left_out);
        read_observations(sink, progress, &written_skipped, [&] { return sink.observations(); });
        if (sink.observations() == 0) throw ConversionError("No supported observations found.");
        if (skipped == nullptr) return;
        skipped->insert(skipped->end(), plan.head.skipped.begin(), plan.head.skipped.end());
        skipped->insert(skipped->end(), written_skipped.begin(), written_skipped.end());
        skipped->insert(skipped->end(), left_out.begin(), left_out.end());
    };
    const std::string_view version = version_text(target_.version);
    switch (target_.family) {
        case FormatFamily::Obs80: {
            Obs80Writer writer(output, options_.include_provisional_with_number);
            writer.begin(plan.head, plan.first_station);
            write_all(writer);
            return;
        }
        case FormatFamily::AdesXml: {
            AdesXmlWriter writer(output, version);
            writer.begin(plan.head.header, plan.first_station);
            write_all(writer);
            writer.end();
            return;
        }
        case FormatFamily::AdesPsv: {
            PsvWriter writer(output, version, *plan.layout);
            writer.begin(plan.head.header);
            write_all(writer);
            if (writer.radar_table_follows()) {
                writer.start_radar_table();
                WritingSink radar(writer, target_, nullptr);
                read_observations(radar, nullptr, nullptr, [] { return std::size_t{0}; });
            }
            if (skipped != nullptr) skipped->insert(skipped->end(), writer.left_out().begin(), writer.left_out().end());
            return;
        }
    }
}

}  // namespace vantiro
