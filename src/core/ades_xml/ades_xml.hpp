#pragma once
// ADES XML: reader and writer.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/ades_xml/record_plan.hpp"
#include "core/files/text_output.hpp"
#include "model/document.hpp"
#include "model/observation_sink.hpp"
#include "text/progress.hpp"
#include "text/xml_writer.hpp"

namespace vantiro {

namespace xml {
struct XmlTextPart;
}

// `progress`, when given, hears how far the reading has come every so many observations.
AstrometryDocument parse_ades_xml(std::string_view text, text::ProgressSink* progress = nullptr);

// Hands each observation to `sink` as it is read; `head` receives the rest of the document
// (header, skipped lines, warnings), complete when the reading ends.
void read_ades_xml(std::string_view text, ObservationSink& sink, AstrometryDocument& head,
                   text::ProgressSink* progress = nullptr);

// Receives the obsBlock elements of a text one by one.
class ObsBlockSink {
public:
    virtual ~ObsBlockSink() = default;
    // Where the observations of every block go, as they are read.
    virtual ObservationSink& observations() = 0;
    // Block `index` (counted from 0) begins: the observations that follow are its own.
    virtual void start_block(std::size_t index) { (void)index; }
    // One block has been read: `count` observations went to observations() since it began, and
    // `block` is the rest of its document. A block that cannot be read is not handed on.
    virtual void add_block(AstrometryDocument block, std::size_t count) = 0;
};

// Reads the obsBlock children of the ADES root in one pass and hands each block to `block_sink`
// as it ends, in order: the document parse_ades_xml gives for the block wrapped in a copy of the
// root start tag. Whatever lies outside those blocks is not read. Returns false when the root is
// not ades or has fewer than two obsBlock children; what `block_sink` was handed then is no
// account of the text. Throws XmlParseError for a malformed text, and the first failing block's
// error once the text has proved well-formed. Internal DTD subsets are for parse_ades_xml alone:
// their entities are not defined in a block on its own.
bool parse_ades_xml_obs_blocks(std::string_view text, ObsBlockSink& block_sink,
                               text::ProgressSink* progress = nullptr);

// parse_ades_xml_obs_blocks for one part of `text` read as a document of its own (a copy of the
// root's start tag before it, the root's end tag after it, as `part` gives), its lines numbered
// as lines of `text`. Gives the number of blocks read, 0 when the root is not ades; throws the
// error of the first block that could not be read.
std::size_t parse_ades_xml_obs_blocks(std::string_view text, const xml::XmlTextPart& part, ObsBlockSink& block_sink,
                                      text::ProgressSink* progress = nullptr);

// Writes one ADES obsBlock one observation at a time: begin() with the header, add() for each
// observation, in order, then end(). `first_station`, the first station any observation names,
// stands in for a header without an observatory code.
class AdesXmlWriter {
public:
    AdesXmlWriter(TextOutput& output, AdesVersion version);

    // `header` must outlive the writer.
    void begin(const Header& header, std::string_view first_station);
    void add(const Observation& observation);
    void end();

private:
    text::XmlWriter xml_;
    AdesVersion version_;
    RecordPlan optical_;
    RecordPlan radar_;
    const Header* header_ = nullptr;
    std::size_t observations_ = 0;
};

std::string write_ades_xml(const AstrometryDocument& document, AdesVersion version = AdesVersion::V2022);
void write_ades_xml(const AstrometryDocument& document, AdesVersion version, TextOutput& output);

// An upper bound of the number of observations in an ADES XML text, found without parsing it.
std::size_t ades_xml_observations_at_most(std::string_view text) noexcept;

}  // namespace vantiro
