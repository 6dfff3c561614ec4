#pragma once
// One conversion run from ADES PSV to ADES XML: the state machine that the lines are fed to,
// its actions, and the XML they write. The first non-blank line must be the version line; it
// starts the document. "#" lines then open observation blocks and their context items, "!"
// lines add sub-items, a keyword line names the columns and the element type of the data lines
// that follow, and each data line becomes one element whose children stand in the master
// table's schema order.
//
// Every structural error is an AdesError carrying the message for the user; XML that cannot
// carry a name or value is an XmlError, a "#" or "!" line without a name and an input without
// a version line a PsvInputError.

#include <cstddef>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "reference/adesutility/adesutility_tables.hpp"
#include "reference/psvtoxml/psvtoxml_lines.hpp"
#include "reference/psvtoxml/psvtoxml_states.hpp"
#include "reference/psvtoxml/psvtoxml_writer.hpp"

namespace ades {

// The PSV input cannot be used, though not for one of the structural errors: it holds no
// version line, its encoding is unknown, or a "#" or "!" line lacks a name.
class PsvInputError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// How a data element or context item is opened: as the first child of the top, or as the
// sibling that follows the top (which closes).
enum class StackOperation { addPush, addPopPush };

class PsvToXmlRun {
public:
    // A fresh run: EntryState, no keyword line, no stack yet. Once the version line is read,
    // the XML goes to `xmlOut`, encoded in `xmlEncoding`.
    PsvToXmlRun(std::ostream& xmlOut, std::string xmlEncoding, const AdesTables& tables);
    // The same with the process-wide master tables.
    PsvToXmlRun(std::ostream& xmlOut, std::string xmlEncoding);
    PsvToXmlRun(const PsvToXmlRun&) = delete;
    PsvToXmlRun& operator=(const PsvToXmlRun&) = delete;

    // Where the columns a keyword line names that its element type cannot hold are reported,
    // once per name, as "line N: column 'NAME' is no child of TYPE; its values are left out".
    // Without it they are left out unreported.
    void reportLeftOutColumnsTo(std::ostream& warnings) noexcept { warnings_ = &warnings; }

    // Feeds one physical line, without its line end; blank lines only count.
    void parsePSV(std::string_view line);
    // Closes the elements still open and ends the document. Throws PsvInputError when the
    // input held no version line.
    void finish();

    // "line N state: S nextState: T record: C\n stack: [ades, ...] \nfields: ['a', 'b']".
    std::string actionStatus(PsvState state, PsvState nextState, LineClass record,
                             const PsvFields& fields) const;

    PsvState firstObsBlockAction(PsvState state, PsvState nextState, LineClass record, const PsvFields& fields);
    PsvState closeObsBlockOpenObsBlockAction(PsvState state, PsvState nextState, LineClass record, const PsvFields& fields);
    PsvState closeDataOpenObsBlockAction(PsvState state, PsvState nextState, LineClass record, const PsvFields& fields);
    PsvState obsContextAction(PsvState state, PsvState nextState, LineClass record, const PsvFields& fields,
                              StackOperation operation = StackOperation::addPopPush);
    PsvState subObsContextAction(PsvState state, PsvState nextState, LineClass record, const PsvFields& fields);
    PsvState keywordHeaderAction(PsvState state, PsvState nextState, LineClass record, const PsvFields& fields);
    PsvState openDataKeywordHeaderAction(PsvState state, PsvState nextState, LineClass record, const PsvFields& fields);
    PsvState closeDataKeywordHeaderAction(PsvState state, PsvState nextState, LineClass record, const PsvFields& fields);
    PsvState closeObsBlockKeywordHeaderAction(PsvState state, PsvState nextState, LineClass record, const PsvFields& fields);
    PsvState dataAction(PsvState state, PsvState nextState, LineClass record, const PsvFields& fields,
                        StackOperation operation = StackOperation::addPopPush);
    PsvState firstObsDataAction(PsvState state, PsvState nextState, LineClass record, const PsvFields& fields);
    PsvState firstDataAction(PsvState state, PsvState nextState, LineClass record, const PsvFields& fields);
    [[noreturn]] PsvState errorAction(PsvState state, PsvState nextState, LineClass record, const PsvFields& fields);

    PsvState state() const noexcept { return state_; }
    std::size_t lineNumber() const noexcept { return lineNumber_; }

private:
    void readVersionLine(std::string_view line);
    PsvState perform(PsvAction action, PsvState nextState, const PsvFields& fields);
    XmlStreamStack& stack();
    void open(StackOperation operation, const ElementName& tag,
              std::optional<std::string_view> text = std::nullopt);
    void popTimes(int count);
    void setHeader(const PsvFields& fields);
    void clearHeaderType();
    std::string_view headerName(const PsvFields& fields, char marker) const;

    std::ostream& xmlOut_;
    std::string xmlEncoding_;
    const AdesTables& tables_;

    PsvState state_ = PsvState::EMPTY_STATE;
    std::vector<std::string> headerVals_;
    std::optional<std::string> headerType_;
    bool firstLine_ = true;
    std::optional<XmlStreamStack> stack_;
    std::size_t lineNumber_ = 0;

    // For the current keyword line: the element type's name, and the children that it may
    // hold, in schema order, each with the column that gives its value (the last column of
    // that name).
    std::optional<ElementName> dataElement_;
    std::vector<std::pair<ElementName, std::size_t>> dataColumns_;
    ParsedPSVLine parsed_;
    std::ostream* warnings_ = nullptr;
    std::vector<std::string> leftOutColumns_;  // reported so far
};

}  // namespace ades
