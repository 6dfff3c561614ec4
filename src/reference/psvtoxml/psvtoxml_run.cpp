/*
 * Drives one PSV to XML conversion line by line. parsePSV classifies each line into the reused
 * parsed_; the first non-blank line must be "#version=...", which creates the XmlStreamStack with
 * the "ades" root, and every later line looks up transitionFor(state_, class), runs the named
 * action and stores the state it returns. The actions open and close elements on that shared
 * stack, their pop counts matching how deep each state is nested below the root, while setHeader
 * keeps, per keyword line, which column feeds which child for dataAction.
 */
#include "reference/psvtoxml/psvtoxml_run.hpp"

#include <algorithm>
#include <stdexcept>

#include "reference/AdesError.hpp"
#include "reference/xmlutility/xmlutility_errors.hpp"
#include "text/utf8.hpp"
#include "text/whitespace.hpp"

namespace ades {
namespace {

// Drops every code point that is_space reports and keeps the bytes of the rest unchanged, so
// spacing anywhere in the version line is ignored: " # version " becomes "#version".
std::string withoutWhiteSpace(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    std::size_t position = 0;
    while (position < text.size()) {
        const std::size_t start = position;
        const char32_t character = vantiro::text::next_code_point(text, position);
        if (!vantiro::text::is_space(character)) {
            result.append(text.substr(start, position - start));
        }
    }
    return result;
}

// Cuts at every "=": "#version=2017" gives "#version" and "2017", "a=b=c" gives three pieces, and
// a line without "=" one piece; the last piece runs to the end because `equals - start` wraps when
// no "=" is left.
std::vector<std::string_view> splitAtEquals(std::string_view line) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    for (;;) {
        const std::size_t equals = line.find('=', start);
        pieces.push_back(line.substr(start, equals - start));
        if (equals == std::string_view::npos) {
            return pieces;
        }
        start = equals + 1;
    }
}

// A field in single quotes, with quotes and backslashes inside escaped by a backslash.
void appendQuoted(std::string& out, std::string_view field) {
    out += '\'';
    for (const char c : field) {
        if (c == '\'' || c == '\\') {
            out += '\\';
        }
        out += c;
    }
    out += '\'';
}

// A header line without a value yields nothing, so its element is opened or added with no text.
std::optional<std::string_view> valueField(const PsvFields& fields) {
    if (fields.size() < 2) {
        return std::nullopt;
    }
    return fields[1];
}

}  // namespace

PsvToXmlRun::PsvToXmlRun(std::ostream& xmlOut, std::string xmlEncoding, const AdesTables& tables)
    : xmlOut_(xmlOut), xmlEncoding_(std::move(xmlEncoding)), tables_(tables) {}

PsvToXmlRun::PsvToXmlRun(std::ostream& xmlOut, std::string xmlEncoding)
    : PsvToXmlRun(xmlOut, std::move(xmlEncoding), getAdesTables()) {}

void PsvToXmlRun::parsePSV(std::string_view line) {
    // Counted before the blank check, so the number names the physical line, blank lines included.
    ++lineNumber_;
    try {
        if (!parsePSVLine(line, tables_, parsed_)) {
            return;
        }
        // The version line is read from the raw line, not the fields; the transition table is
        // consulted only from the second non-blank line on, starting in EntryState.
        if (firstLine_) {
            firstLine_ = false;
            readVersionLine(line);
            return;
        }
        const PsvTransition& transition = transitionFor(state_, parsed_.lineClass);
        state_ = perform(transition.action, transition.nextState, parsed_.fields);
    } catch (const XmlError& error) {
        // Only XmlError gets the line prefix here; AdesError and PsvInputError pass through as
        // thrown, and several of them already carry the line number.
        throw XmlError("line " + std::to_string(lineNumber_) + ": " + error.what());
    }
}

void PsvToXmlRun::readVersionLine(std::string_view line) {
    const std::vector<std::string_view> pieces = splitAtEquals(line);
    // Exactly one "=" and the name "#version" are required; "# version = 2017 " passes and gives
    // version="2017".
    if (pieces.size() != 2 || withoutWhiteSpace(pieces[0]) != "#version") {
        throw AdesError("first line of PSV must specify version, e.g., '#version=2017'");
    }
    // The element stack exists only from here on; stack() throws before it, and finish() checks it
    // to report an input without a version line.
    stack_.emplace(xmlOut_, xmlEncoding_, "ades", Attributes{{"version", withoutWhiteSpace(pieces[1])}});
}

void PsvToXmlRun::finish() {
    if (!stack_) {
        throw PsvInputError("the PSV input holds no version line");
    }
    stack_->finish();
}

PsvState PsvToXmlRun::perform(PsvAction action, PsvState nextState, const PsvFields& fields) {
    const LineClass record = parsed_.lineClass;
    switch (action) {
    case PsvAction::firstObsBlockAction:
        return firstObsBlockAction(state_, nextState, record, fields);
    case PsvAction::closeObsBlockOpenObsBlockAction:
        return closeObsBlockOpenObsBlockAction(state_, nextState, record, fields);
    case PsvAction::closeDataOpenObsBlockAction:
        return closeDataOpenObsBlockAction(state_, nextState, record, fields);
    case PsvAction::obsContextAction:
        return obsContextAction(state_, nextState, record, fields);
    case PsvAction::subObsContextAction:
        return subObsContextAction(state_, nextState, record, fields);
    case PsvAction::keywordHeaderAction:
        return keywordHeaderAction(state_, nextState, record, fields);
    case PsvAction::openDataKeywordHeaderAction:
        return openDataKeywordHeaderAction(state_, nextState, record, fields);
    case PsvAction::closeDataKeywordHeaderAction:
        return closeDataKeywordHeaderAction(state_, nextState, record, fields);
    case PsvAction::closeObsBlockKeywordHeaderAction:
        return closeObsBlockKeywordHeaderAction(state_, nextState, record, fields);
    case PsvAction::dataAction:
        return dataAction(state_, nextState, record, fields);
    case PsvAction::firstObsDataAction:
        return firstObsDataAction(state_, nextState, record, fields);
    case PsvAction::firstDataAction:
        return firstDataAction(state_, nextState, record, fields);
    case PsvAction::errorAction:
        errorAction(state_, nextState, record, fields);
    }
    // errorAction never returns, so this is reached only for a PsvAction value outside the
    // enumerators.
    throw std::logic_error("PsvToXmlRun: unknown action");
}

XmlStreamStack& PsvToXmlRun::stack() {
    if (!stack_) {
        throw std::logic_error("PsvToXmlRun: no element stack before the version line");
    }
    return *stack_;
}

void PsvToXmlRun::open(StackOperation operation, const ElementName& tag,
                       std::optional<std::string_view> text) {
    if (operation == StackOperation::addPush) {
        stack().addPush(tag, text);
    } else {
        stack().addPopPush(tag, text);
    }
}

void PsvToXmlRun::popTimes(int count) {
    for (int i = 0; i < count; ++i) {
        stack().pop();
    }
}

std::string_view PsvToXmlRun::headerName(const PsvFields& fields, char marker) const {
    // A "#" or "!" with nothing after it leaves no fields, which ends the run with a PsvInputError
    // naming the marker.
    if (fields.empty()) {
        throw PsvInputError("line " + std::to_string(lineNumber_) + ": a '" + marker +
                            "' line needs an element name");
    }
    return fields[0];
}

std::string PsvToXmlRun::actionStatus(PsvState state, PsvState nextState, LineClass record,
                                      const PsvFields& fields) const {
    std::string status = "line " + std::to_string(lineNumber_) + " state: ";
    status += stateName(state);
    status += " nextState: ";
    status += stateName(nextState);
    status += " record: ";
    status += lineClassName(record);
    status += "\n stack: [";
    // Before the version line no stack exists and the list of tags stays empty.
    if (stack_) {
        const std::vector<std::string> tags = stack_->openTags();
        for (std::size_t i = 0; i < tags.size(); ++i) {
            status += i == 0 ? "" : ", ";
            status += tags[i];
        }
    }
    status += "] \nfields: [";
    for (std::size_t i = 0; i < fields.size(); ++i) {
        status += i == 0 ? "" : ", ";
        appendQuoted(status, fields[i]);
    }
    status += ']';
    return status;
}

PsvState PsvToXmlRun::firstObsBlockAction(PsvState, PsvState nextState, LineClass,
                                          const PsvFields& fields) {
    // Leaves three elements open below the root: obsBlock, obsContext and the first context item.
    // Later "#" lines replace the item through addPopPush, the first data line pops two, and a new
    // block or keyword line pops three. The header type is cleared, so the new block needs its own
    // keyword line before data.
    const std::string_view name = headerName(fields, '#');
    clearHeaderType();
    stack().addPush("obsBlock");
    stack().addPush("obsContext");
    stack().addPush(name, valueField(fields));
    return nextState;
}

PsvState PsvToXmlRun::obsContextAction(PsvState, PsvState nextState, LineClass,
                                       const PsvFields& fields, StackOperation operation) {
    open(operation, ElementName(headerName(fields, '#')), valueField(fields));
    return nextState;
}

PsvState PsvToXmlRun::subObsContextAction(PsvState, PsvState nextState, LineClass,
                                          const PsvFields& fields) {
    stack().add(headerName(fields, '!'), valueField(fields));
    return nextState;
}

void PsvToXmlRun::clearHeaderType() {
    dataColumns_.clear();
    dataElement_.reset();
    headerType_.reset();
}

void PsvToXmlRun::setHeader(const PsvFields& fields) {
    // The fields are the column names followed by the element type.
    const std::size_t names = fields.size() - 1;
    // Copied into strings, since the fields only view the line being parsed.
    headerVals_.assign(fields.begin(), fields.begin() + static_cast<std::ptrdiff_t>(names));
    headerType_ = std::string(fields.back());
    dataElement_.emplace(*headerType_);

    dataColumns_.clear();
    const auto allowed = tables_.allowedElementDict.find(*headerType_);
    // A type absent from the allowed table gets no columns and no warnings, so its data elements
    // are written without children.
    if (allowed == tables_.allowedElementDict.end()) {
        return;
    }
    // Children follow the schema order of the allowed list, whatever the column order; columns are
    // searched from the last, so with "ra|dec|ra" the child ra takes column 2.
    for (const std::string& child : allowed->second) {
        for (std::size_t column = names; column-- > 0;) {
            if (headerVals_[column] == child) {
                dataColumns_.emplace_back(ElementName(child), column);
                break;
            }
        }
    }
    // leftOutColumns_ lasts the whole run and is filled even without a warnings stream, so each
    // unknown name is reported once, at the first keyword line that holds it.
    for (const std::string& name : headerVals_) {
        const bool held = std::find(allowed->second.begin(), allowed->second.end(), name) != allowed->second.end();
        if (held || std::find(leftOutColumns_.begin(), leftOutColumns_.end(), name) != leftOutColumns_.end()) {
            continue;
        }
        leftOutColumns_.push_back(name);
        if (warnings_ != nullptr) {
            *warnings_ << "line " << lineNumber_ << ": column '" << name << "' is no child of " << *headerType_
                       << "; its values are left out\n";
        }
    }
}

PsvState PsvToXmlRun::keywordHeaderAction(PsvState, PsvState nextState, LineClass,
                                          const PsvFields& fields) {
    setHeader(fields);
    return nextState;
}

PsvState PsvToXmlRun::openDataKeywordHeaderAction(PsvState, PsvState nextState, LineClass,
                                                  const PsvFields& fields) {
    setHeader(fields);
    return nextState;
}

PsvState PsvToXmlRun::closeDataKeywordHeaderAction(PsvState state, PsvState nextState,
                                                   LineClass record, const PsvFields& fields) {
    popTimes(1);
    return openDataKeywordHeaderAction(state, nextState, record, fields);
}

PsvState PsvToXmlRun::closeObsBlockKeywordHeaderAction(PsvState state, PsvState nextState,
                                                       LineClass record, const PsvFields& fields) {
    popTimes(3);
    return openDataKeywordHeaderAction(state, nextState, record, fields);
}

PsvState PsvToXmlRun::dataAction(PsvState, PsvState nextState, LineClass,
                                 const PsvFields& fields, StackOperation operation) {
    // More values than column names is an error, but fewer are accepted: missing trailing columns,
    // like empty values, add no child, so with "permID|ra|dec" the line "1|10.5" writes permID and
    // ra only.
    if (fields.size() > headerVals_.size()) {
        throw AdesError("Line " + std::to_string(lineNumber_) + " Record Mismatch: " +
                        std::to_string(headerVals_.size()) + " fields expected " + " but " +
                        std::to_string(fields.size()) + " fields found");
    }
    // The transition table reaches dataAction only after a keyword line, so this guards direct
    // calls.
    if (!dataElement_) {
        throw std::logic_error("PsvToXmlRun: a data line before any keyword line");
    }
    open(operation, *dataElement_);
    for (const auto& [child, column] : dataColumns_) {
        if (column < fields.size() && !fields[column].empty()) {
            stack().add(child, fields[column]);
        }
    }
    return nextState;
}

PsvState PsvToXmlRun::firstObsDataAction(PsvState state, PsvState nextState, LineClass record,
                                         const PsvFields& fields) {
    // Pops the context item and obsContext to get back to obsBlock, then opens obsData, whose
    // first child is the data element.
    popTimes(2);
    stack().addPush("obsData");
    return dataAction(state, nextState, record, fields, StackOperation::addPush);
}

PsvState PsvToXmlRun::firstDataAction(PsvState state, PsvState nextState, LineClass record,
                                      const PsvFields& fields) {
    // The first data element goes directly under the root, where nothing else is open, hence
    // addPush.
    return dataAction(state, nextState, record, fields, StackOperation::addPush);
}

PsvState PsvToXmlRun::closeObsBlockOpenObsBlockAction(PsvState state, PsvState nextState,
                                                      LineClass record, const PsvFields& fields) {
    clearHeaderType();
    // Closes the data element, obsData and obsBlock, returning to the root before the new block
    // opens.
    popTimes(3);
    return firstObsBlockAction(state, nextState, record, fields);
}

PsvState PsvToXmlRun::closeDataOpenObsBlockAction(PsvState state, PsvState nextState,
                                                  LineClass record, const PsvFields& fields) {
    popTimes(1);
    return firstObsBlockAction(state, nextState, record, fields);
}

PsvState PsvToXmlRun::errorAction(PsvState state, PsvState nextState, LineClass record,
                                  const PsvFields& fields) {
    // Throws, so the nextState the table gives for errors is never stored.
    throw AdesError("ILLEGAL " + actionStatus(state, nextState, record, fields));
}

}  // namespace ades
