#include "core/streaming_conversion.hpp"

#include <algorithm>
#include <array>
#include <atomic>
#include <exception>
#include <memory>
#include <thread>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "core/ades_xml/ades_xml.hpp"
#include "core/ades_xml/xml_events.hpp"
#include "core/blocks/ades_documents.hpp"
#include "core/blocks/merge.hpp"
#include "core/blocks/xml_blocks.hpp"
#include "core/blocks/xml_halves.hpp"
#include "core/errors.hpp"
#include "core/formats.hpp"
#include "core/header_limits.hpp"
#include "core/obs80/obs80.hpp"
#include "core/observation_reading.hpp"
#include "core/observation_spool.hpp"
#include "core/observation_writing.hpp"
#include "core/psv/ades_fields.hpp"
#include "core/psv/psv.hpp"
#include "model/observation_sink.hpp"
#include "text/lines.hpp"

namespace vantiro {

// The reading that keeps every observation for the passes after it, numbering its lines as
// lines of the whole input, and notes the first station any observation names. Given a layout,
// it learns that from each observation too, sparing a pass where every observation spooled is
// written as it is.
class SpoolingSink final : public ObservationSink {
public:
    SpoolingSink(ObservationSpool& spool, PsvLayout* layout = nullptr) noexcept : spool_(spool), layout_(layout) {}

    void start_block(std::size_t block, std::size_t lines_before) noexcept {
        block_ = block;
        lines_before_ = lines_before;
    }
    void add(const Observation& observation, std::size_t line_number) override {
        if (station_.empty()) station_ = observation.stn.view();
        if (layout_ != nullptr) layout_->add(observation);
        spool_.add(observation, line_number > 0 ? line_number + lines_before_ : 0, block_);
    }
    const std::string& station() const noexcept { return station_; }
    // The observations spooled so far.
    std::size_t count() const noexcept { return spool_.size(); }

private:
    ObservationSpool& spool_;
    PsvLayout* layout_;
    std::size_t block_ = 0;
    std::size_t lines_before_ = 0;
    std::string station_;
};

// Merges the document of one block into `headers`: its station goes to `stations`, its skipped
// lines to `skipped`; what of its context the merged one cannot hold stays in the merged document's.
// `first_line`: the block's first line in the input (0 when its entries name no line).
void merge_block(AstrometryDocument block, DocumentMerger& headers, std::vector<std::string>& stations,
                 SkippedLines& skipped, std::size_t first_line = 0) {
    skipped.insert(skipped.end(), block.skipped.begin(), block.skipped.end());
    block.skipped.clear();
    stations.push_back(block.header.mpc_code);
    headers.add(std::move(block), first_line);
}

// Below this size one thread reads an ADES XML document about as fast as two.
constexpr std::size_t kHalvesFrom = std::size_t{4} << 20;
// At most this many blocks are kept whole while the halves are read.
constexpr std::size_t kMostBlocksInHalves = 4096;
// The records of each half beyond this go to a temporary file: the text is large.
constexpr std::size_t kHalfSpoolMemory = std::size_t{1} << 20;

// Hands observations on until the other half's reading fails: this one then stops early too.
class StoppableSink final : public ObservationSink {
public:
    StoppableSink(ObservationSink& next, const std::atomic<bool>& stop) noexcept : next_(next), stop_(stop) {}
    void add(const Observation& observation, std::size_t line_number) override {
        if (stop_.load(std::memory_order_relaxed)) throw ConversionError("stopped: the other half failed");
        next_.add(observation, line_number);
    }

private:
    ObservationSink& next_;
    const std::atomic<bool>& stop_;
};

// One half of an ADES XML document read on a thread of its own: each block's observations go to
// its spool, and each block's document is kept, for the merge to take the blocks of both halves
// in order once both are read.
class HalfReading final : public ObsBlockSink {
public:
    explicit HalfReading(const std::atomic<bool>& stop)
        : spool_(std::make_unique<ObservationSpool>(kHalfSpoolMemory)), spooling_(*spool_), stoppable_(spooling_, stop) {}

    ObservationSink& observations() override { return stoppable_; }
    void start_block(std::size_t index) override { spooling_.start_block(index, 0); }
    void add_block(AstrometryDocument block, std::size_t) override { blocks_.push_back(std::move(block)); }

    std::unique_ptr<ObservationSpool>& spool() noexcept { return spool_; }
    std::vector<AstrometryDocument>& blocks() noexcept { return blocks_; }
    const std::string& station() const noexcept { return spooling_.station(); }

private:
    std::unique_ptr<ObservationSpool> spool_;
    SpoolingSink spooling_;
    StoppableSink stoppable_;
    std::vector<AstrometryDocument> blocks_;
};

namespace {

// Reads a text whose source format is resolved, handing each observation to `sink`. An 80-column
// line is kept with its observation only when the target is OBS80, the one writer that reuses it.
void read_resolved(std::string_view text, Format format, ObservationSink& sink, AstrometryDocument& head,
                   text::ProgressSink* progress, Format target, bool archive) {
    read_text_as(text, format, sink, head,
                 ReadingOptions{progress, archive ? Obs80Fields::Archive : Obs80Fields::Submission,
                                target.is_obs80() ? RawObs80Lines::Keep : RawObs80Lines::Drop});
}

// The first station any observation names. Once it knows, it wants no more observations, so
// that its reading reads only the header.
class FirstReading final : public ObservationSink {
public:
    void add(const Observation& observation, std::size_t) override {
        if (station_.empty()) station_ = observation.stn.view();
    }
    bool wants_observations() const override { return station_.empty(); }
    const std::string& station() const noexcept { return station_; }

private:
    std::string station_;
};

class LayoutSink final : public ObservationSink {
public:
    explicit LayoutSink(PsvLayout& layout) noexcept : layout_(layout) {}
    void add(const Observation& observation, std::size_t) override { layout_.add(observation); }

private:
    PsvLayout& layout_;
};

// Which spooled observations a merge keeps: an observation already taken from an earlier block
// is dropped. The first replay of the spool decides, hashing each observation once, and keeps
// the answer as one bit per record; every later replay reads the bits back.
class SpooledDuplicates {
public:
    explicit SpooledDuplicates(std::size_t observations) : taken_(observations) { kept_.reserve(observations); }

    // Starts a replay of the spool from its first record.
    void rewind() noexcept {
        decided_ = decided_ || !kept_.empty();
        next_ = 0;
    }
    // Whether the next record of the replay is kept.
    bool keep(const Observation& observation, std::size_t line_number) {
        if (decided_) return kept_[next_++];
        kept_.push_back(taken_.is_first(observation, line_number));
        return kept_.back();
    }
    // The duplicates dropped that differ from the observation kept (one entry counting them).
    const SkippedLines& differing() const noexcept { return taken_.differing(); }

private:
    DuplicateObservations taken_;
    std::vector<bool> kept_;
    std::size_t next_ = 0;
    bool decided_ = false;
};

// What a merge does to the observations of each block on their way: an optical observation
// without a station of its own was made at its block's observatory, which need not be the
// merged document's; and an observation already taken from an earlier block is dropped.
class MergedBlocks final : public ObservationSink {
public:
    // `stations`: the observatory code of each block.
    MergedBlocks(ObservationSink& next, const std::vector<std::string>& stations, SpooledDuplicates& duplicates)
        : next_(next), stations_(stations), duplicates_(duplicates) {
        duplicates_.rewind();
    }

    void set_block(std::size_t block) noexcept { station_ = stations_[block]; }

    void add(const Observation& observation, std::size_t line_number) override {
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
        if (duplicates_.keep(observation, line_number)) next_.add(observation, line_number);
    }

    ObservationSink& next_;
    const std::vector<std::string>& stations_;
    SpooledDuplicates& duplicates_;
    std::string_view station_;
    Observation with_station_;
};

// The blocks of one ADES XML document read in one pass: each block's observations go to the
// spool, its document to the merged header.
class SpoolingBlocks final : public ObsBlockSink {
public:
    SpoolingBlocks(SpoolingSink& spooling, DocumentMerger& headers, std::vector<std::string>& stations,
                   SkippedLines& skipped) noexcept
        : spooling_(spooling), headers_(headers), stations_(stations), skipped_(skipped) {}

    ObservationSink& observations() override { return spooling_; }
    // The reader numbers the lines of the whole text.
    void start_block(std::size_t index) override { spooling_.start_block(index, 0); }
    void add_block(AstrometryDocument block, std::size_t) override {
        merge_block(std::move(block), headers_, stations_, skipped_);
    }

private:
    SpoolingSink& spooling_;
    DocumentMerger& headers_;
    std::vector<std::string>& stations_;
    SkippedLines& skipped_;
};

// The passes that write, over `each(sink, reading_skipped)`: the first also hears the reading's
// skipped lines, a second (for the radar table of a PSV target) only hands the observations on.
template <typename Each>
class WritingReplays final : public ObservationSource {
public:
    WritingReplays(const Each& each, SkippedLines& reading_skipped) : each_(each), reading_skipped_(&reading_skipped) {}
    void replay(ObservationSink& sink) override {
        each_(sink, reading_skipped_);
        reading_skipped_ = nullptr;
    }

private:
    const Each& each_;
    SkippedLines* reading_skipped_;
};

}  // namespace

// What the first reading learnt.
struct StreamingConversion::Plan {
    AstrometryDocument head;            // the header (of every block, merged)
    std::vector<std::string> stations;  // the observatory code of each block
    std::string first_station;
    std::optional<PsvLayout> layout;
};

StreamingConversion::StreamingConversion(const ExaminedInput& input, Format source, Format target,
                                         const ConversionOptions& options)
    : input_(input), text_(input.text()), source_(source), target_(target), options_(options) {}

bool StreamingConversion::spool_xml_obs_blocks(Plan& plan, ObservationSpool& spool, SkippedLines& read_skipped,
                                               text::ProgressSink* progress) const {
    // Entities of a document type declaration are not known in a block cut out of the document,
    // so such a text goes the way of the other block kinds, as does a text of several documents.
    if (!source_.is_ades_xml() || prolog_declares_document_type(text_) || !may_hold_two_obs_blocks(text_)) {
        return false;
    }
    if (spool_xml_obs_blocks_in_halves(plan, spool, read_skipped, progress)) return true;
    SpoolingSink spooling(spool);
    DocumentMerger headers;
    std::vector<std::string> stations;
    SkippedLines skipped;
    SpoolingBlocks blocks(spooling, headers, stations, skipped);
    try {
        if (!parse_ades_xml_obs_blocks(text_, blocks, progress)) return false;
    } catch (const xml::XmlParseError&) {
        // A text of several documents is no well-formed document: only then is it looked for.
        if (find_ades_documents(text_).size() > 1) return false;
        throw;
    }
    plan.head = std::move(headers).finish();
    plan.stations = std::move(stations);
    plan.first_station = spooling.station();
    read_skipped = std::move(skipped);
    return true;
}

bool StreamingConversion::spool_xml_obs_blocks_in_halves(Plan& plan, ObservationSpool& spool,
                                                        SkippedLines& read_skipped,
                                                        text::ProgressSink* progress) const {
    if (text_.size() < kHalvesFrom || std::thread::hardware_concurrency() < 2) return false;
    const std::optional<XmlHalves> halves = find_xml_halves(text_, kMostBlocksInHalves);
    if (!halves) return false;
    std::atomic<bool> stop = false;
    HalfReading first(stop);
    HalfReading second(stop);
    std::size_t second_blocks = 0;
    std::exception_ptr second_failure;
    {
        const std::jthread reading([&] {
            try {
                const xml::XmlTextPart part{halves->root_start_tag, text_.substr(halves->cut), halves->cut, {}};
                second_blocks = parse_ades_xml_obs_blocks(text_, part, second, nullptr);
            } catch (...) {
                second_failure = std::current_exception();
            }
        });
        try {
            const xml::XmlTextPart part{{}, text_.substr(0, halves->cut), 0, halves->root_end_tag};
            if (parse_ades_xml_obs_blocks(text_, part, first, progress) == 0) stop = true;
        } catch (...) {
            // Whatever went wrong, the reading of the whole text says so as it would alone.
            stop = true;
        }
    }
    if (stop || second_failure || second_blocks == 0) return false;

    DocumentMerger headers;
    for (HalfReading* half : {&first, &second}) {
        for (AstrometryDocument& block : half->blocks()) {
            merge_block(std::move(block), headers, plan.stations, read_skipped);
        }
    }
    plan.head = std::move(headers).finish();
    plan.first_station = first.station().empty() ? second.station() : first.station();
    const std::size_t first_blocks = first.blocks().size();
    first.spool()->append(std::move(second.spool()), first_blocks);
    spool.append(std::move(first.spool()), 0);
    return true;
}

void StreamingConversion::read_blocks(const AdesBlockList& blocks, std::size_t first, std::size_t end,
                                      SpoolingSink& sink, text::ProgressSink* progress,
                                      const std::function<void(AstrometryDocument, std::size_t)>& take) const {
    InputLines lines(text_);
    std::string buffer;
    for (std::size_t index = first; index < end; ++index) {
        const std::string_view block = blocks.text(index, buffer);
        const std::size_t lines_before = lines.before_block(blocks, index, block, source_);
        sink.start_block(index, lines_before);
        std::optional<text::PartProgress> part;
        if (progress != nullptr) part.emplace(*progress, sink.count(), blocks.offset(index));
        AstrometryDocument head;
        read_resolved(block, source_, sink, head, part ? &*part : nullptr, target_, options_.archive);
        for (SkippedLine& line : head.skipped) {
            if (line.line_number > 0) line.line_number += lines_before;
        }
        take(std::move(head), lines_before);
    }
}

void StreamingConversion::spool_blocks(const AdesBlockList& blocks, Plan& plan, ObservationSpool& spool,
                                       SkippedLines& read_skipped, text::ProgressSink* progress) const {
    DocumentMerger headers;
    const auto merge = [&](AstrometryDocument head, std::size_t lines_before) {
        merge_block(std::move(head), headers, plan.stations, read_skipped, lines_before + 1);
    };
    SpoolingSink spooling(spool);
    // A large input of not too many blocks is read on two threads: the blocks from the first that
    // starts past the middle of the text go to a spool of their own, their documents kept for the
    // merge, which takes every block in order.
    std::size_t second_from = blocks.size();
    if (text_.size() >= kHalvesFrom && blocks.size() <= kMostBlocksInHalves && std::thread::hardware_concurrency() > 1) {
        second_from = 1;
        while (second_from < blocks.size() && blocks.offset(second_from) < text_.size() / 2) ++second_from;
    }
    if (second_from >= blocks.size()) {
        read_blocks(blocks, 0, blocks.size(), spooling, progress, merge);
    } else {
        auto later = std::make_unique<ObservationSpool>(kHalfSpoolMemory);
        SpoolingSink later_spooling(*later);
        std::vector<std::pair<AstrometryDocument, std::size_t>> later_heads;
        std::exception_ptr later_failure;
        {
            const std::jthread reading([&] {
                try {
                    read_blocks(blocks, second_from, blocks.size(), later_spooling, nullptr,
                                [&](AstrometryDocument head, std::size_t lines_before) {
                                    later_heads.emplace_back(std::move(head), lines_before);
                                });
                } catch (...) {
                    later_failure = std::current_exception();
                }
            });
            read_blocks(blocks, 0, second_from, spooling, progress, merge);
        }
        if (later_failure) std::rethrow_exception(later_failure);
        for (auto& [head, lines_before] : later_heads) merge(std::move(head), lines_before);
        spool.append(std::move(later), 0);
        plan.first_station = spooling.station().empty() ? later_spooling.station() : spooling.station();
        plan.head = std::move(headers).finish();
        return;
    }
    plan.head = std::move(headers).finish();
    plan.first_station = spooling.station();
}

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
    lines_ += text::count_line_feeds(text_.substr(counted_to_, offset - counted_to_));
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
    const auto read = [&](std::string_view block, ObservationSink& sink, AstrometryDocument& head,
                          text::ProgressSink* reading_progress) {
        read_resolved(block, source_, sink, head, reading_progress, target_, options_.archive);
    };

    Plan plan;
    if (target_.is_ades_psv()) plan.layout.emplace();
    // The reader's skipped lines, numbered as lines of the whole input.
    SkippedLines read_skipped;
    // A merge and a PSV target hand the observations on more than once, so they read the input
    // once into a spool and replay it. Any other conversion reads the header first, a reading
    // that stops as soon as it knows it, then the observations as it writes them.
    std::optional<ObservationSpool> spool(std::in_place);
    const bool read_in_one_pass = spool_xml_obs_blocks(plan, *spool, read_skipped, progress);
    // Other inputs find their blocks first (a one-pass reading leaves none to find).
    const AdesBlockList* const blocks = read_in_one_pass ? nullptr : &input_.blocks();
    const bool merged = read_in_one_pass || blocks->size() > 1;
    if (read_in_one_pass) {
        // The spool holds every observation already.
    } else if (merged) {
        spool.emplace();
        spool_blocks(*blocks, plan, *spool, read_skipped, progress);
    } else if (plan.layout) {
        spool.emplace();
        // Every observation spooled is written: the layout learns from them here.
        SpoolingSink spooling(*spool, &*plan.layout);
        std::optional<text::PartProgress> part;
        if (progress != nullptr) part.emplace(*progress, 0, 0);
        read(text_, spooling, plan.head, part ? &*part : nullptr);
        read_skipped.insert(read_skipped.end(), plan.head.skipped.begin(), plan.head.skipped.end());
        plan.head.skipped.clear();
        plan.first_station = spooling.station();
    } else {
        spool.reset();
        FirstReading first;
        read(text_, first, plan.head, nullptr);
        plan.head.skipped.clear();  // the writing reading reports them
        plan.first_station = first.station();
    }

    std::optional<SpooledDuplicates> duplicates;
    if (merged) duplicates.emplace(spool->size());
    // Hands every observation to `sink`: replayed from the spool (merged, when the input had
    // blocks), else read from the input with its progress and skipped lines.
    const auto each_observation = [&](ObservationSink& sink, SkippedLines* reading_skipped) {
        if (!spool) {
            std::optional<text::PartProgress> part;
            if (progress != nullptr) part.emplace(*progress, 0, 0);
            AstrometryDocument head;
            read(text_, sink, head, part ? &*part : nullptr);
            if (reading_skipped != nullptr) {
                reading_skipped->insert(reading_skipped->end(), head.skipped.begin(), head.skipped.end());
            }
            return;
        }
        if (!merged) {
            spool->replay([&](const SpooledObservation& spooled) { sink.add(spooled.observation, spooled.line_number); });
            return;
        }
        MergedBlocks merging(sink, plan.stations, *duplicates);
        spool->replay([&](const SpooledObservation& spooled) {
            merging.set_block(spooled.block);
            merging.add(spooled.observation, spooled.line_number);
        });
        if (reading_skipped != nullptr) {
            reading_skipped->insert(reading_skipped->end(), duplicates->differing().begin(),
                                    duplicates->differing().end());
        }
    };

    if (plan.layout && merged) {
        LayoutSink layout(*plan.layout);
        each_observation(layout, nullptr);
    }

    WritingReplays replays(each_observation, read_skipped);
    SkippedLines left_out;
    note_header_left_out(plan.head.header, target_,
                         source_.is_obs80() && !options_.archive ? NetCatalogue::Carried : NetCatalogue::NotCarried,
                         left_out);
    write_observations(WritingPlan{plan.head, plan.first_station, plan.layout ? &*plan.layout : nullptr}, replays,
                       target_, options_.include_provisional_with_number, output, &left_out);
    if (skipped == nullptr) return;
    skipped->insert(skipped->end(), plan.head.skipped.begin(), plan.head.skipped.end());
    skipped->insert(skipped->end(), read_skipped.begin(), read_skipped.end());
    skipped->insert(skipped->end(), left_out.begin(), left_out.end());
}

}  // namespace vantiro
