#pragma once
// The consumer that turns the decoder's line records into ADES XML: each run of header lines
// opens an obsBlock with its obsContext, each observation becomes an optical or radar element
// in the block's obsData. The document is written as it grows (see StreamingXmlWriter).

#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "reference/adesutility/adesutility_tables.hpp"
#include "reference/mpc80coltoxml/mpc80coltoxml_writer.hpp"
#include "reference/sexVals/sexVals.hpp"

namespace ades {

// Elements that the submission schema does not accept.
inline constexpr std::array<std::string_view, 6> _non_submission_elements{"precRA",  "subFmt",   "subFrm",
                                                                          "precDec", "precTime", "deprecated"};

class AdesXmlBuilder {
public:
    // `report` receives the builder's messages (skipped lines, reference traces).
    AdesXmlBuilder(bool submissionMode, std::ostream& report);

    // Starts the document `fname` in `output_encoding`, reading the master tables; with no
    // file the run writes nothing and convertit does nothing.
    void convertitPreamble(const std::optional<std::filesystem::path>& fname, const std::string& output_encoding);

    // Adds one finished record, ended at line `lineNumber`. Throws AdesError for a value that
    // cannot be converted (the caller reports it for that line).
    void convertit(LineRecord& item, long lineNumber);

    // Completes the document and moves it over the output file. Throws the first output
    // failure.
    void convertitPostamble();

    // How many observations (optical and radar elements) the document holds so far.
    std::size_t observationCount() const noexcept { return observations_; }

private:
    struct ContextElement {
        std::string name;
        std::vector<std::pair<std::string, std::string>> children;
    };

    // FNV-1a, quick for the short names of ADES elements.
    struct ShortNameHash {
        std::size_t operator()(std::string_view name) const noexcept {
            std::size_t hash = 14695981039346656037u;
            for (const char c : name) {
                hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211u;
            }
            return hash;
        }
    };
    // An element's children in order, and the positions of those that the run writes.
    struct ChildPositions {
        const ElementNames* names = nullptr;
        std::unordered_map<std::string_view, std::size_t, ShortNameHash> byName;
    };
    ChildPositions childPositions(std::string_view element) const;

    void closeContext();
    void startBlock();
    void addHeader(const LineRecord& item);
    void addDataElement(std::string_view tag, const LineRecord& item, const ChildPositions& children);
    void prepareOptical(LineRecord& item);

    bool submissionMode_;
    std::ostream& report_;
    std::unique_ptr<StreamingXmlWriter> writer_;
    const AdesTables* tables_ = nullptr;
    ChildPositions opticalChildren_;
    ChildPositions radarChildren_;
    // The texts of the element being written, by position; kept to reuse their memory.
    std::vector<std::string> childTexts_;
    std::vector<bool> childPresent_;
    bool inObsBlock_ = false;
    std::size_t observations_ = 0;
    bool firstElement_ = true;
    std::vector<ContextElement> obsContextList_;
    std::vector<std::string> commentList_;
    std::set<std::string, std::less<>> obsContextSeen_;
};

// The ADES values of an optical record's column codes: mode from column 15 (with deprecated for
// X/x and subFrm for A), the catalogue name, band, prog at program-code stations and ref.
// Reference traces go to `report`.
void prepareOpticalRecord(LineRecord& item, std::ostream& report);

// A diagnostic consumer: writes the record's code and code class, then the record.
void printit(const LineRecord& item, long lineNumber, std::ostream& report);

}  // namespace ades
