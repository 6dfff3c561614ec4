/*
 * Turns decoded line records into the ADES document as they arrive. convertitPreamble must run
 * first: without an output file it creates no writer, and convertit then ignores every record. It
 * also looks up the optical and radar child lists in the master tables. convertit picks a path by
 * the record's code class. Header lines collect context in lists until the first non-header
 * record; that record writes the context and opens obsData, and its observation follows as an
 * optical or radar element in schema order. convertitPostamble commits the document.
 */
#include "reference/mpc80coltoxml/mpc80coltoxml_convert.hpp"

#include <algorithm>

#include "obs80/optical_codes.hpp"
#include "reference/AdesError.hpp"
#include "reference/Obs80Failures.hpp"
#include "reference/mpc80col/mpc80col_codeTable.hpp"
#include "reference/mpc80col/mpc80col_record.hpp"
#include "text/utf8.hpp"
#include "text/xml_escape.hpp"
#include "text/whitespace.hpp"

namespace ades {
namespace {

// An absent or non-text field reads as empty text, so callers can compare and blank-test without
// checking presence.
std::string_view field(const LineRecord& record, std::string_view name) {
    return textField(record, name).value_or(std::string_view{});
}

bool blank(std::string_view text) { return vantiro::text::trim(text).empty(); }

void setText(LineRecord& record, std::string_view name, std::string_view value) {
    record.insert_or_assign(name, std::string(value));
}

bool isNonSubmissionElement(std::string_view name) {
    return std::find(_non_submission_elements.begin(), _non_submission_elements.end(), name) !=
           _non_submission_elements.end();
}

// The pieces of a header value between commas, blanks kept.
std::vector<std::string> commaPieces(std::string_view value) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = value.find(',', start);
        // An empty value gives one empty piece, and adjacent commas give empty pieces, e.g. "a,
        // b,,c" gives "a", " b", "" and "c".
        pieces.emplace_back(value.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos) {
            return pieces;
        }
        start = comma + 1;
    }
}

}  // namespace

AdesXmlBuilder::AdesXmlBuilder(bool submissionMode, std::ostream& report)
    : submissionMode_(submissionMode), report_(report) {}

void AdesXmlBuilder::convertitPreamble(const std::optional<std::filesystem::path>& fname,
                                       const std::string& output_encoding) {
    if (!fname) {
        return;
    }
    // The tables must be set before childPositions runs, since it reads them through tables_.
    tables_ = &getAdesTables();
    opticalChildren_ = childPositions("optical");
    radarChildren_ = childPositions("radar");
    writer_ = std::make_unique<StreamingXmlWriter>(*fname, output_encoding);
    // The root is depth 1; startBlock pops down to it and the writer's pop refuses to go below it.
    writer_->addPush("ades", {{"version", "2022"}});
}

void AdesXmlBuilder::convertitPostamble() {
    if (writer_) {
        writer_->commit();
    }
}

void AdesXmlBuilder::convertit(LineRecord& item, long lineNumber) {
    if (!writer_) {
        return;
    }
    // A record whose code is not in the code table is dropped without a report.
    const std::optional<CodeClass> codeClass = codeTable.find(field(item, "code"));
    if (!codeClass) {
        return;
    }
    // Header lines keep the block's context open. The first other record writes the context and
    // opens obsData, whatever its class, even a rover skipped just below.
    if (*codeClass != CodeClass::Header && inObsBlock_) {
        closeContext();
    }
    switch (*codeClass) {
        case CodeClass::Rover:
            // The altitude check comes before prepareOptical, so a skipped rover record is left
            // unchanged and is not counted.
            if (blank(field(item, "pos3"))) {
                report_ << "skipping line  " << lineNumber << " because altitude is missing for rover\n";
                return;
            }
            // A rover with an altitude is written as an optical element, like the classes below.
            [[fallthrough]];
        case CodeClass::Optical:
        case CodeClass::Satellite:
        case CodeClass::Offset:
        case CodeClass::Occultation:
            prepareOptical(item);
            addDataElement("optical", item, opticalChildren_);
            return;
        case CodeClass::Radar:
            addDataElement("radar", item, radarChildren_);
            return;
        case CodeClass::Header:
            addHeader(item);
            return;
    }
}

// Writes the context collected from the block's header lines and opens its obsData.
void AdesXmlBuilder::closeContext() {
    // Context elements appear in the order their keywords were first seen in the block.
    for (const ContextElement& element : obsContextList_) {
        writer_->addPush(element.name);
        for (const auto& [name, text] : element.children) {
            writer_->add(name, text);
        }
        writer_->pop();
    }
    if (!commentList_.empty()) {
        writer_->addPush("comment");
        for (const std::string& line : commentList_) {
            writer_->add("line", line);
        }
        writer_->pop();
    }
    // Pops obsContext and pushes obsData, so the following data elements become its children.
    writer_->addPopPush("obsData");
    inObsBlock_ = false;
}

// A new block goes under the root whatever is open: observations before the first header line
// stand directly under the root, and a block may have lost all its observations.
void AdesXmlBuilder::startBlock() {
    // For example, at depth 4 (ades, obsBlock, obsData, optical) this pops three times before the
    // new obsBlock is pushed.
    while (writer_->depth() > 1) {
        writer_->pop();
    }
    writer_->addPush("obsBlock");
    writer_->addPush("obsContext");
    commentList_.clear();
    obsContextList_.clear();
    obsContextSeen_.clear();
}

void AdesXmlBuilder::addHeader(const LineRecord& item) {
    if (!inObsBlock_) {
        startBlock();
    }
    inObsBlock_ = true;
    // The next data element must be pushed, not pop-pushed, because obsData will have no child
    // open yet.
    firstElement_ = true;
    const std::string_view keyword = field(item, "headerKeyword");
    const std::string_view value = field(item, "headerValue");
    if (!vantiro::text::is_xml_text(value)) {
        throw AdesError("the header value holds a character that XML cannot carry");
    }
    // Every COM line is kept, duplicates included, and they are written in order inside one
    // comment element.
    if (keyword == "COM") {
        commentList_.emplace_back(value);
        return;
    }
    // For other keywords only the first line in a block counts; later lines with the same keyword
    // are ignored.
    if (!obsContextSeen_.emplace(keyword).second) {
        return;
    }
    ContextElement element;
    if (keyword == "COD") {
        element = {"observatory", {{"mpcCode", std::string(value)}}};
    } else if (keyword == "CON") {
        // The text before the first comma is the name and the rest is the institution. Without a
        // comma the whole value is the name.
        const std::size_t comma = value.find(',');
        element = {"submitter", {{"name", std::string(value.substr(0, comma))}}};
        if (comma != std::string_view::npos) {
            element.children.emplace_back("institution", value.substr(comma + 1));
        }
    } else if (keyword == "OBS" || keyword == "MEA") {
        element.name = keyword == "OBS" ? "observers" : "measurers";
        for (std::string& piece : commaPieces(value)) {
            element.children.emplace_back("name", std::move(piece));
        }
    } else if (keyword == "TEL") {
        // Only the name comes from the line; design, aperture and detector get fixed values.
        element = {"telescope",
                   {{"name", std::string(value)}, {"design", "Unknown"}, {"aperture", "9999"}, {"detector", "Unknown"}}};
    } else {
        // Unknown keywords write nothing, but they stay in obsContextSeen_ for the block.
        return;
    }
    obsContextList_.push_back(std::move(element));
}

// Turns the 80-column codes of an optical record into ADES values.
void AdesXmlBuilder::prepareOptical(LineRecord& item) { prepareOpticalRecord(item, report_); }

AdesXmlBuilder::ChildPositions AdesXmlBuilder::childPositions(std::string_view element) const {
    const auto entry = tables_->allowedElementDict.find(element);
    if (entry == tables_->allowedElementDict.end()) {
        throw AdesError("the master tables have no element " + std::string(element));
    }
    // The positions point into the tables' own child list, which is used to write children in
    // schema order.
    ChildPositions positions{&entry->second, {}};
    for (std::size_t position = 0; position < entry->second.size(); ++position) {
        const std::string& name = entry->second[position];
        // In submission mode the excluded children get no position, so the loop in addDataElement
        // skips them.
        if (!(submissionMode_ && isNonSubmissionElement(name))) {
            positions.byName.emplace(name, position);
        }
    }
    return positions;
}

void AdesXmlBuilder::addDataElement(std::string_view tag, const LineRecord& item, const ChildPositions& children) {
    ++observations_;
    // The record's fields that the element may hold, each in the slot of its position.
    const ElementNames& names = *children.names;
    // childTexts_ only grows, and the present flags decide which slots are written. Stale text
    // from an earlier element is never output.
    childPresent_.assign(names.size(), false);
    if (childTexts_.size() < names.size()) {
        childTexts_.resize(names.size());
    }
    for (const auto& [name, value] : item) {
        const auto position = children.byName.find(name);
        if (position == children.byName.end()) {
            continue;
        }
        const std::string* text = std::get_if<std::string>(&value);
        // A non-string value is rendered into `number`, which must outlive `trimmed` because the
        // view points into it.
        const std::string number = text == nullptr ? recordValueText(value) : std::string();
        const std::string_view trimmed = vantiro::text::trim(text == nullptr ? number : *text);
        // Values that are blank after trimming produce no child element.
        if (trimmed.empty()) {
            continue;
        }
        if (!vantiro::text::is_xml_text(trimmed)) {
            throw AdesError("the " + name + " value holds a character that XML cannot carry");
        }
        childTexts_[position->second] = trimmed;
        childPresent_[position->second] = true;
    }

    // Later elements pop the previous observation before pushing, so observations become siblings
    // under obsData.
    if (firstElement_) {
        writer_->addPush(tag);
        firstElement_ = false;
    } else {
        writer_->addPopPush(tag);
    }
    // Children go out in the table's order, not the record's, e.g. a record holding mode before
    // obsTime still has them written in schema order.
    for (std::size_t position = 0; position < names.size(); ++position) {
        if (childPresent_[position]) {
            writer_->add(names[position], childTexts_[position]);
        }
    }
}

void prepareOpticalRecord(LineRecord& item, std::ostream& report) {
    const vantiro::obs80::CodeColumns columns{field(item, "code"), field(item, "notes"), field(item, "mag"),
                                              field(item, "band"), field(item, "packedref"), field(item, "stn")};
    vantiro::obs80::OpticalCodes codes = withAdesErrors([&] { return vantiro::obs80::optical_codes(columns, &report); });
    if (!codes.deprecated.empty()) {
        setText(item, "deprecated", codes.deprecated);
    }
    if (!codes.sub_frm.empty()) {
        setText(item, "subFrm", codes.sub_frm);
    }
    setText(item, "mode", codes.mode);
    setText(item, "astCat", codes.ast_cat);
    if (codes.band) {
        setText(item, "band", *codes.band);
    } else {
        // Erased when the codes give no band, so the column's raw band text is not written.
        item.erase("band");
    }
    if (codes.note_is_prog) {
        setText(item, "prog", codes.prog);
        // A blank note is trimmed to nothing in addDataElement, so notes is not written when the
        // note holds a program code.
        setText(item, "notes", " ");
    }
    // ref is always replaced by the value from the codes.
    item.insert_or_assign("ref", std::move(codes.ref));
}

void printit(const LineRecord& item, long lineNumber, std::ostream& report) {
    // A record without a text code is reported with "None" as its code and type.
    const std::string_view code = textField(item, "code").value_or("None");
    const std::optional<CodeClass> codeClass = codeTable.find(code);
    report << "line  " << lineNumber << " code is " << code << " , type is  "
           << (codeClass ? codeClassName(*codeClass) : "None") << '\n';
    prettyPrintDict("Found code " + std::string(code) + " at line " + std::to_string(lineNumber), item, report);
}

}  // namespace ades
