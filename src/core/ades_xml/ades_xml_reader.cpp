// Reading ADES XML in one streaming pass. Observations go straight from their `optical` element
// into the document; only the small obsContext parts are kept as elements, and applied to the
// header once the whole text has proved well-formed. Read block by block, the same pass yields one
// document per obsBlock child of the root, each as it would read wrapped in the root on its own.

#include <algorithm>
#include <bitset>
#include <cstddef>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/ades_xml/ades_xml.hpp"
#include "core/ades_xml/markup_left_out.hpp"
#include "core/ades_xml/obs_context.hpp"
#include "core/ades_xml/xml_element.hpp"
#include "core/ades_xml/xml_events.hpp"
#include "core/blocks/ades_documents.hpp"
#include "core/errors.hpp"
#include "core/psv/ades_fields.hpp"
#include "model/normalize.hpp"
#include "text/anchored_find.hpp"
#include "text/lines.hpp"
#include "text/whitespace.hpp"

namespace vantiro {
namespace {

constexpr std::string_view kOpticalOnly = "Own logic currently supports optical ADES observations only.";

// Thrown by the reader to end a reading early.
struct StopReading {};

bool is_observation(std::string_view name) noexcept { return name == "optical" || name == "radar"; }

class AdesXmlReader final : public xml::XmlEventHandler {
public:
    // `text` is the text being read, to tell whether a reading can stop early.
    AdesXmlReader(std::string_view text, ObservationSink& sink, text::ProgressSink* progress)
        : text_(text), sink_(sink), progress_(progress) {}
    // Reads block by block: only what lies inside an obsBlock child of the root is read, and each
    // block goes to `block_sink` as soon as it ends.
    AdesXmlReader(std::string_view text, ObsBlockSink& block_sink, text::ProgressSink* progress)
        : text_(text), sink_(block_sink.observations()), progress_(progress), block_sink_(&block_sink) {}
    AdesXmlReader(const AdesXmlReader&) = delete;
    AdesXmlReader& operator=(const AdesXmlReader&) = delete;

    void on_start_element(const xml::XmlStartTag& tag, std::optional<std::size_t>) override;
    void on_end_element(std::string_view, std::optional<std::size_t>) override;
    void on_characters(std::string_view text) override;

    // The document read (without its observations, handed to the sink), once the parse has ended
    // without error.
    AstrometryDocument finish();
    std::size_t observations() const noexcept { return handed_on_; }
    // Block by block, once the parse has ended without error: whether the root was ades with at
    // least two obsBlock children. Throws the error of the first block that could not be read.
    bool finish_blocks() const;
    // The same for a part of a text: the number of obsBlock children read, 0 when the root is
    // not ades.
    std::size_t finish_part() const;

private:
    struct OpenElement {
        std::string_view name;
        bool has_child_element = false;
        std::string leading_text;
    };

    // An `optical` or `radar` being read: its observation is filled child by child.
    struct OpenOptical {
        std::size_t sequence = 0;  // of the observation in the text
        std::size_t line = 0;      // where its start tag ends
        std::size_t depth = 0;  // of the element itself
        std::size_t child_count = 0;
        bool has_band = false;
        std::optional<std::string> filter;  // `fltr` stands in for a missing `band`
        std::bitset<kAdesFieldMembers> members_read;  // the AdesField members given so far
    };

    OpenElement& open_element(std::string_view name);
    const OpenElement* parent() const noexcept {
        return depth_ >= 2 ? &open_elements_[depth_ - 2] : nullptr;
    }

    void start_root(const xml::XmlStartTag& tag);
    void start_context_capture(std::string_view name, std::size_t line);
    // Reports the attributes of an element in a context or an observation: none is read.
    void note_attributes(const xml::XmlStartTag& tag, std::size_t line);
    void end_context_capture(std::string_view text);
    void start_observation(ObservationKind kind);
    void end_optical();
    void hand_on(const Observation& observation, std::size_t line);
    // The line of the text that byte `offset` lies on; offsets asked for never decrease.
    std::size_t line_at(std::optional<std::size_t> offset);
    // Stops the reading (with StopReading) when the sink wants no more observations and nothing
    // of the header can follow `source_end`.
    void stop_if_done(std::optional<std::size_t> source_end);
    Observation& record() noexcept { return records_[open_opticals_.size() - 1]; }
    void add_optical_field(std::string_view name, std::string_view value, std::optional<std::size_t> source_end);
    // A field element the observation has had already: the later one is read, and that is reported.
    void note_repeated(std::string_view name, std::string_view value, std::optional<std::size_t> source_end);
    bool outside_obs_block() const noexcept { return block_sink_ != nullptr && !in_obs_block_; }
    void end_obs_block();
    // The document of what has been read, leaving the reader ready for the next block; read
    // block by block, its observations stay where they were appended.
    AstrometryDocument take_document();
    bool block_has_observations() const noexcept { return handed_on_ > block_first_; }

    bool root_seen_ = false;
    bool root_is_ades_ = false;
    AdesVersion version_ = AdesVersion::V2022;

    // Open elements from the root down; entries past depth_ are kept for their buffers.
    std::vector<OpenElement> open_elements_;
    std::size_t depth_ = 0;

    std::string first_mpc_code_;
    std::vector<XmlElement> contexts_;        // every outermost obsContext, in document order
    std::vector<XmlElement*> capture_path_;   // the open elements of the context being captured
    std::vector<OpenOptical> open_opticals_;  // innermost last
    std::vector<Observation> records_;        // one per open observation, refilled for each
    // Observations that ended inside another: handed on with the outermost, in text order.
    struct Nested {
        std::size_t sequence;
        std::size_t line;
        Observation observation;
    };
    std::vector<Nested> nested_;
    std::size_t counted_to_ = 0;    // line_at has counted the lines up to here
    std::size_t lines_counted_ = 1;
    std::size_t first_skipped_type_line_ = 0;
    std::size_t started_ = 0;
    std::string_view text_;
    bool stop_checked_ = false;
    bool stopped_early_ = false;
    ObservationSink& sink_;
    std::size_t handed_on_ = 0;
    std::size_t block_first_ = 0;  // the first observation of the current block
    std::set<std::string> skipped_types_;      // sorted by code point: UTF-8 byte order
    MarkupLeftOut left_out_;
    text::ProgressSink* progress_;
    std::size_t observations_to_report_ = text::kProgressInterval;

    ObsBlockSink* block_sink_ = nullptr;
    bool in_obs_block_ = false;
    std::size_t obs_blocks_ = 0;
    // A block that cannot be read fails the conversion, but only once the whole text has proved
    // well-formed: a malformed text reports that first, as it does when read whole.
    std::optional<std::string> block_error_;
};

AdesXmlReader::OpenElement& AdesXmlReader::open_element(std::string_view name) {
    if (depth_ > 0) {
        open_elements_[depth_ - 1].has_child_element = true;
    }
    if (depth_ == open_elements_.size()) {
        open_elements_.emplace_back();
    }
    OpenElement& element = open_elements_[depth_++];
    element.name = name;
    element.has_child_element = false;
    element.leading_text.clear();
    return element;
}

void AdesXmlReader::on_start_element(const xml::XmlStartTag& tag, std::optional<std::size_t> source_end) {
    if (!root_seen_) {
        start_root(tag);
    }
    if (!root_is_ades_) {
        return;  // the parse still runs to its end, to report a malformed text first
    }
    const std::string_view name = tag.local_name();
    open_element(name);
    if (block_sink_ != nullptr && depth_ == 2 && name == "obsBlock") {
        in_obs_block_ = true;
        block_sink_->start_block(obs_blocks_++);
    }
    if (outside_obs_block()) {
        return;
    }
    const OpenElement* parent_element = parent();

    if (parent_element != nullptr && parent_element->name == "obsData" && !is_observation(name)) {
        skipped_types_.emplace(name);
        if (first_skipped_type_line_ == 0) first_skipped_type_line_ = line_at(source_end);
    }
    if (!capture_path_.empty() || (name == "obsContext" && depth_ >= 2)) {
        start_context_capture(name, line_at(source_end));
    }
    if (is_observation(name)) {
        if (open_opticals_.empty()) stop_if_done(source_end);
        start_observation(name == "radar" ? ObservationKind::Radar : ObservationKind::Optical);
        open_opticals_.back().line = line_at(source_end);
    }
    if (tag.attribute_count() > 0 && (!capture_path_.empty() || !open_opticals_.empty())) {
        note_attributes(tag, line_at(source_end));
    }
}

void AdesXmlReader::note_attributes(const xml::XmlStartTag& tag, std::size_t line) {
    const std::string element(tag.local_name());
    for (std::size_t index = 0; index < tag.attribute_count(); ++index) {
        const std::string name(tag.attribute_name(index));
        left_out_.add("attribute " + name + " of <" + element + "> left out (no ADES field or header entry holds it)",
                      line, name + "=\"" + std::string(tag.attribute_value(index)) + "\"");
    }
}

void AdesXmlReader::start_root(const xml::XmlStartTag& tag) {
    root_seen_ = true;
    root_is_ades_ = tag.local_name() == "ades";
    if (const auto version = tag.attribute("version")) {
        version_ = xml_version_named(*version);
    }
}

void AdesXmlReader::start_context_capture(std::string_view name, std::size_t line) {
    std::vector<XmlElement>& siblings = capture_path_.empty() ? contexts_ : capture_path_.back()->children;
    siblings.push_back(XmlElement{std::string(name), {}, {}, line});
    capture_path_.push_back(&siblings.back());
}

void AdesXmlReader::start_observation(ObservationKind kind) {
    open_opticals_.push_back(OpenOptical{started_++, 0, depth_, 0, false, std::nullopt, {}});
    if (records_.size() < open_opticals_.size()) records_.emplace_back();
    record().clear();
    record().kind = kind;
}

void AdesXmlReader::on_characters(std::string_view text) {
    if (depth_ == 0) {
        return;
    }
    OpenElement& element = open_elements_[depth_ - 1];
    if (!element.has_child_element) {
        element.leading_text += text;
    }
}

void AdesXmlReader::on_end_element(std::string_view, std::optional<std::size_t> source_end) {
    if (!root_is_ades_ || depth_ == 0) {
        return;
    }
    if (outside_obs_block()) {
        --depth_;
        return;
    }
    const OpenElement& element = open_elements_[depth_ - 1];
    const std::string_view text = text::trim(element.leading_text);

    if (!capture_path_.empty()) {
        end_context_capture(element.leading_text);
    }
    if (element.name == "mpcCode" && first_mpc_code_.empty()) {
        first_mpc_code_ = text;
    }
    if (!open_opticals_.empty() && depth_ == open_opticals_.back().depth) {
        end_optical();
        if (progress_ != nullptr && source_end && --observations_to_report_ == 0) {
            progress_->report(handed_on_, *source_end);
            observations_to_report_ = text::kProgressInterval;
        }
        if (open_opticals_.empty()) stop_if_done(source_end);
    }
    if (!open_opticals_.empty() && depth_ == open_opticals_.back().depth + 1) {
        add_optical_field(element.name, text, source_end);
    }
    if (!open_opticals_.empty() && depth_ == open_opticals_.back().depth + 2 && !is_observation(element.name)) {
        const std::string field(open_elements_[depth_ - 2].name);
        left_out_.add("element <" + std::string(element.name) + "> inside <" + field +
                          "> of an observation left out (a field holds text only)",
                      line_at(source_end), std::string(text));
    }
    --depth_;
    if (block_sink_ != nullptr && depth_ == 1) {
        end_obs_block();
    }
}

void AdesXmlReader::end_obs_block() {
    in_obs_block_ = false;
    if (!block_error_ && !skipped_types_.empty() && !block_has_observations()) {
        block_error_ = kOpticalOnly;
    }
    AstrometryDocument document = take_document();
    if (block_error_) {
        handed_on_ = block_first_;
    } else {
        block_sink_->add_block(std::move(document), handed_on_ - block_first_);
    }
    block_first_ = handed_on_;
}

void AdesXmlReader::end_context_capture(std::string_view text) {
    capture_path_.back()->text = text;
    capture_path_.pop_back();
}

// A child of the innermost open `optical`; a later child of the same name replaces an earlier one.
void AdesXmlReader::add_optical_field(std::string_view name, std::string_view value,
                                      std::optional<std::size_t> source_end) {
    OpenOptical& optical = open_opticals_.back();
    ++optical.child_count;
    const std::optional<AdesField> field = ades_field_named(name);
    if (!field) {
        if (const std::optional<AdesFieldId> other = ades_field_id(name)) {
            if (record().fields.has(*other)) note_repeated(name, value, source_end);
            record().fields.set(*other, value);
        } else if (!is_observation(name)) {
            left_out_.add("element <" + std::string(name) + "> of an observation left out (no ADES field)",
                          line_at(source_end), std::string(value));
        }
        return;
    }
    if (*field == AdesField::Fltr) {
        optical.filter = std::string(value);
        return;
    }
    optical.has_band = optical.has_band || *field == AdesField::Band;
    const auto member = static_cast<std::size_t>(*field);
    if (optical.members_read.test(member)) note_repeated(name, value, source_end);
    optical.members_read.set(member);
    if (!assign_ades_field(record(), *field, value)) {
        left_out_.add("element <" + std::string(name) + "> of an observation left out (no number)",
                      line_at(source_end), std::string(value));
    }
}

void AdesXmlReader::note_repeated(std::string_view name, std::string_view value, std::optional<std::size_t> source_end) {
    left_out_.add("element <" + std::string(name) + "> given twice in an observation, the later one read",
                  line_at(source_end), std::string(value));
}

void AdesXmlReader::end_optical() {
    Observation& observation = record();
    OpenOptical optical = std::move(open_opticals_.back());
    open_opticals_.pop_back();
    // A childless element is no observation.
    if (optical.child_count > 0) {
        if (!optical.has_band && optical.filter) {
            assign_ades_field(observation, AdesField::Band, *optical.filter);
        }
        finish_ades_observation(observation);
        if (!open_opticals_.empty() || !nested_.empty()) {
            nested_.push_back(Nested{optical.sequence, optical.line, observation});
        }
    }
    if (!open_opticals_.empty()) return;
    if (nested_.empty()) {
        if (optical.child_count > 0) hand_on(observation, optical.line);
        return;
    }
    std::sort(nested_.begin(), nested_.end(), [](const Nested& a, const Nested& b) { return a.sequence < b.sequence; });
    for (const Nested& held : nested_) hand_on(held.observation, held.line);
    nested_.clear();
}

void AdesXmlReader::hand_on(const Observation& observation, std::size_t line) {
    ++handed_on_;
    sink_.add(observation, line);
}

std::size_t AdesXmlReader::line_at(std::optional<std::size_t> offset) {
    // Events from an entity's replacement text have no offset: they stand where the last did.
    if (offset && *offset > counted_to_) {
        const std::size_t end = std::min(*offset, text_.size());
        lines_counted_ += text::count_line_feeds(text_.substr(counted_to_, end - counted_to_));
        counted_to_ = end;
    }
    return lines_counted_;
}

void AdesXmlReader::stop_if_done(std::optional<std::size_t> source_end) {
    if (stop_checked_ || sink_.wants_observations() || block_sink_ != nullptr || !source_end) return;
    stop_checked_ = true;
    const std::string_view rest = text_.substr(std::min(*source_end, text_.size()));
    // Entities of a document type declaration may hold markup the rest does not show.
    if (prolog_declares_document_type(text_)) return;
    if (text::find_anchored(rest, "obsContext", 3) != std::string_view::npos) return;
    if (first_mpc_code_.empty() && text::find_anchored(rest, "mpcCode", 3) != std::string_view::npos) return;
    stopped_early_ = true;
    throw StopReading{};
}

void visit_contexts(const XmlElement& element, Header& header, MarkupLeftOut& left_out) {
    if (element.name == "obsContext") {
        _parse_obs_context(element, header);
        note_context_left_out(element, left_out);
    }
    for (const XmlElement& child : element.children) {
        visit_contexts(child, header, left_out);
    }
}

AstrometryDocument AdesXmlReader::finish() {
    if (!root_is_ades_) {
        throw ConversionError("Root element must be ades.");
    }
    if (!skipped_types_.empty() && !block_has_observations() && !stopped_early_) {
        throw ConversionError(std::string(kOpticalOnly));
    }
    return take_document();
}

bool AdesXmlReader::finish_blocks() const {
    if (!root_is_ades_ || obs_blocks_ < 2) {
        return false;
    }
    if (block_error_) {
        throw ConversionError(*block_error_);
    }
    return true;
}

std::size_t AdesXmlReader::finish_part() const {
    if (!root_is_ades_) return 0;
    if (block_error_) throw ConversionError(*block_error_);
    return obs_blocks_;
}

AstrometryDocument AdesXmlReader::take_document() {
    AstrometryDocument document;
    document.source_format = Format::ades_xml(version_);
    document.ades_version = version_;
    document.header.mpc_code = first_mpc_code_;
    for (const XmlElement& context : contexts_) {
        visit_contexts(context, document.header, left_out_);
    }
    contexts_.clear();
    first_mpc_code_.clear();

    if (!skipped_types_.empty()) {
        std::string warning = "Skipped unsupported ADES observation types: ";
        bool first = true;
        for (const std::string& type : skipped_types_) {
            if (!first) {
                warning += ", ";
            }
            warning += type;
            first = false;
        }
        document.skipped.push_back(SkippedLine{first_skipped_type_line_, warning, {}});
        first_skipped_type_line_ = 0;
        document.warnings.push_back(std::move(warning));
        skipped_types_.clear();
    }
    for (SkippedLine& entry : left_out_.take()) document.skipped.push_back(std::move(entry));
    normalize_document(document);
    return document;
}

}  // namespace

// A plain text search for `optical` start tags, so that the observations are allocated once
// instead of being moved as the list grows. An observation takes at least
// "<optical><a/></optical>", which bounds the count by the size too.
std::size_t ades_xml_observations_at_most(std::string_view text) noexcept {
    constexpr std::string_view kName = "optical";
    constexpr std::size_t kSmallestObservationBytes = 23;
    std::size_t count = 0;
    // Looked for by its l, far rarer in an XML text than its o.
    constexpr std::size_t kRareByte = 6;
    for (std::size_t at = text::find_anchored(text, kName, kRareByte); at != std::string_view::npos;
         at = text::find_anchored(text, kName, kRareByte, at + 1)) {
        count += at > 0 && (text[at - 1] == '<' || text[at - 1] == ':') ? 1 : 0;
    }
    return std::min(count, text.size() / kSmallestObservationBytes);
}

void read_ades_xml(std::string_view text, ObservationSink& sink, AstrometryDocument& head,
                   text::ProgressSink* progress) {
    AdesXmlReader reader(text, sink, progress);
    try {
        xml::read_xml_events(text, reader);
    } catch (const StopReading&) {
        // The sink has all it wants, and the rest holds no header.
    }
    head = reader.finish();
    if (progress != nullptr) {
        progress->report(reader.observations(), text.size());
    }
}

AstrometryDocument parse_ades_xml(std::string_view text, text::ProgressSink* progress) {
    std::vector<Observation> observations;
    observations.reserve(ades_xml_observations_at_most(text));
    ObservationList list(observations);
    AstrometryDocument document;
    read_ades_xml(text, list, document, progress);
    document.observations = std::move(observations);
    return document;
}

bool parse_ades_xml_obs_blocks(std::string_view text, ObsBlockSink& block_sink, text::ProgressSink* progress) {
    AdesXmlReader reader(text, block_sink, progress);
    xml::read_xml_events(text, reader);
    return reader.finish_blocks();
}

std::size_t parse_ades_xml_obs_blocks(std::string_view text, const xml::XmlTextPart& part, ObsBlockSink& block_sink,
                                      text::ProgressSink* progress) {
    AdesXmlReader reader(text, block_sink, progress);
    xml::read_xml_events(part, reader);
    return reader.finish_part();
}

}  // namespace vantiro
