/*
 * Turns the table stylesheet's line output into AdesTables and caches one process-wide copy.
 * readAdesTables applies the stylesheet to the master definition and passes the text to
 * parseAdesTableLines, which feeds it line by line to a TableLineReader. The reader carries the
 * current element and the required-listing flag from line to line, so line order matters. finish
 * removes repeated names before the tables are handed out.
 */
#include "reference/adesutility/adesutility_tables.hpp"

#include <algorithm>
#include <limits>
#include <optional>
#include <unordered_set>

#include "reference/AdesError.hpp"
#include "reference/xmlutility/xmlutility_read.hpp"
#include "reference/xmlutility/xmlutility_xslt.hpp"
#include "text/numbers.hpp"
#include "text/whitespace.hpp"

namespace ades {
namespace {

class TableLineReader {
public:
    void read(std::string_view line, std::size_t lineNumber);
    AdesTables finish();

private:
    std::string_view word(std::size_t index) const;
    int wholeNumber(std::size_t index, const char* what) const;
    [[noreturn]] void fail(const std::string& problem) const;

    AdesTables tables_;
    // The element named by the last "top" line; absent until the first one.
    std::optional<std::string> current_;
    bool stillRequired_ = true;
    // Views into line_, valid only during one read() call.
    std::vector<std::string_view> words_;
    std::string_view line_;
    std::size_t lineNumber_ = 0;
};

void TableLineReader::fail(const std::string& problem) const {
    throw AdesError("ADES table line " + std::to_string(lineNumber_) + " " + problem + ": '" +
                    std::string(line_) + "'");
}

std::string_view TableLineReader::word(std::size_t index) const {
    if (index >= words_.size()) {
        // Indexes count from 0, so a line holding just "top" fails with "lacks word 1".
        fail("lacks word " + std::to_string(index));
    }
    return words_[index];
}

int TableLineReader::wholeNumber(std::size_t index, const char* what) const {
    const std::string_view text = word(index);
    const std::optional<long long> number = vantiro::text::parse_int(text);
    if (!number) {
        fail(std::string("has a ") + what + " '" + std::string(text) +
             "' that is not a whole number");
    }
    // parse_int gives a long long, so the range is checked before narrowing to int.
    if (*number < std::numeric_limits<int>::min() || *number > std::numeric_limits<int>::max()) {
        fail(std::string("has a ") + what + " '" + std::string(text) + "' that is too large");
    }
    return static_cast<int>(*number);
}

void TableLineReader::read(std::string_view line, std::size_t lineNumber) {
    line_ = line;
    lineNumber_ = lineNumber;
    words_ = vantiro::text::split_whitespace(line);
    if (words_.empty()) {
        fail("holds only white space");
    }
    const std::string_view keyword = words_[0];
    if (keyword == "top") {
        const std::string name(word(1));
        // Clearing makes a repeated "top" start the element afresh. It also creates empty entries,
        // so an element without children still has an allowed entry that entryFor finds.
        tables_.allowedElementDict[name].clear();
        tables_.requiredElementDict[name].clear();
        current_ = name;
        stillRequired_ = true;
    } else if (keyword == "open") {
        // Word 2 is not read. Any group but "open choice _ required" stops the required listing.
        // This is one flag, not a depth count, so the first "close" turns listing back on.
        if (word(1) != "choice" || word(3) != "required") {
            stillRequired_ = false;
        }
    } else if (keyword == "close") {
        stillRequired_ = true;
    } else if (keyword == "element") {
        if (!current_) {
            fail("comes before any 'top' line");
        }
        const std::string name(word(1));
        tables_.allowedElementDict[*current_].push_back(name);
        // Word 3 is only needed while stillRequired_ holds; inside another group, a two-word
        // element line is accepted.
        if (stillRequired_ && word(3) == "required") {
            tables_.requiredElementDict[*current_].push_back(name);
        }
    } else if (keyword == "psv") {
        const std::string kind(word(2));
        // Values sit at even word positions 2 to 10 and the words between them are skipped. Braced
        // initialisation runs left to right, so a bad width is reported before a bad decimal
        // column.
        PsvColumn column{std::string(word(4)), wholeNumber(6, "width"), std::string(word(8)),
                         wholeNumber(10, "decimal column")};
        tables_.psvFormatDict[kind].push_back(std::move(column));
    } else if (keyword == "text") {
        // Any other keyword falls through and the line is ignored.
        tables_.textElements.emplace(word(1));
    }
}

// Keeps each name at the position of its last occurrence: "a b c b" becomes "a c b".
void keepLastOccurrences(ElementNames& names) {
    // Walking from the end and keeping first sightings, "a b c b" gives reversed "b c a", then "a
    // c b".
    std::unordered_set<std::string> seen;
    ElementNames reversed;
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
        if (seen.insert(*it).second) {
            reversed.push_back(*it);
        }
    }
    names.assign(reversed.rbegin(), reversed.rend());
}

AdesTables TableLineReader::finish() {
    // Only the element lists are deduplicated; PSV columns keep every line.
    for (auto* dict : {&tables_.allowedElementDict, &tables_.requiredElementDict}) {
        for (auto& [name, children] : *dict) {
            keepLastOccurrences(children);
        }
    }
    return std::move(tables_);
}

}  // namespace

AdesTables parseAdesTableLines(std::string_view text) {
    TableLineReader reader;
    std::size_t lineNumber = 0;
    std::size_t start = 0;
    // Using <= reads a final line without a newline. A trailing '\n' yields an empty last line,
    // which is skipped. Empty lines still count in lineNumber.
    while (start <= text.size()) {
        // find gives npos when no newline is left; min clamps it to the text's end.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view line = text.substr(start, end - start);
        ++lineNumber;
        if (!line.empty()) {
            reader.read(line, lineNumber);
        }
        start = end + 1;
    }
    return reader.finish();
}

std::shared_ptr<const AdesTables> readAdesTables(const AdesDataPaths& paths) {
    const ElementTree master = readXML(paths.adesmaster());
    const ElementTree stylesheet = readXML(paths.adestablexslt());
    const XsltResult result = XMLtoXSLT(stylesheet).apply(master);
    // parseAdesTableLines copies every name into the tables, so its views into the temporary
    // string do not outlive it.
    return std::make_shared<const AdesTables>(parseAdesTableLines(result.toString()));
}

std::shared_ptr<const AdesTables> readAdesTables() {
    return readAdesTables(adesDataPaths());
}

const AdesTables& getAdesTables() {
    // A function-local static is initialised once, even across threads. If readAdesTables throws,
    // initialisation is tried again on the next call.
    static const std::shared_ptr<const AdesTables> tables = readAdesTables();
    return *tables;
}

}  // namespace ades
