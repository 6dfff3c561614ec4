// Interstellar objects beside numbered, defunct and provisional comets and A/ objects: read from
// OBS80, written to every ADES target and back, every observation and identifier kept.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/obs80/obs80.hpp"
#include "support/named_conversions.hpp"
#include "support/test_files.hpp"
#include "text/lines.hpp"
#include "toolkit_checks.hpp"

namespace vantiro {
namespace {

std::string mixed_objects() {
    return test_support::read_bytes(test_support::fixture("mpc80col/interstellar.obs80"));
}

std::vector<std::string> observation_lines(std::string_view text) {
    std::vector<std::string> lines;
    text::LineCursor cursor(text);
    std::string_view line;
    while (cursor.next(line)) {
        if (line.size() == 80) lines.emplace_back(line);
    }
    return lines;
}

struct Identifiers {
    std::string perm_id;
    std::string prov_id;
    friend bool operator==(const Identifiers&, const Identifiers&) = default;
};

void PrintTo(const Identifiers& identifiers, std::ostream* out) {
    *out << "(" << identifiers.perm_id << ", " << identifiers.prov_id << ")";
}

std::vector<Identifiers> identifiers_of(const AstrometryDocument& document) {
    std::vector<Identifiers> identifiers;
    for (const Observation& observation : document.observations) {
        identifiers.push_back({std::string(observation.perm_id.view()), std::string(observation.prov_id.view())});
    }
    return identifiers;
}

const std::vector<Identifiers> kExpected{
    {"1I", ""},   {"1I", "I/2017 U1"}, {"2I", "I/2019 Q4"}, {"3I", ""},          {"3I", "I/2025 N1"}, {"73P", ""},
    {"3D", ""},   {"141P-A", "P/1994 P1-A"},            {"", "C/2020 F3"},      {"", "A/2017 U1"},
    {"1I", "I/2017 U1"},  // the satellite pair
};

// The satellite pair sits in a COD group of its own (line 18): the one header of the output keeps
// the later code, and the earlier one is reported. Nothing else is skipped or changed, but for the
// NET line, which only the submission form carries into ADES (as the catalogue of a blank column 72).
void expect_only_the_second_cod_group(const SkippedLines& skipped, bool net_left_out = false) {
    ASSERT_EQ(skipped.size(), net_left_out ? 2u : 1u);
    if (net_left_out) {
        EXPECT_EQ(skipped[1].text, "NET Gaia DR2");
    }
    EXPECT_EQ(skipped[0].line_number, 18u);
    EXPECT_TRUE(skipped[0].reason.starts_with("header line replaced by a later one of its keyword")) << skipped[0].reason;
    EXPECT_TRUE(skipped[0].reason.ends_with("COD F51")) << skipped[0].reason;
}

TEST(Obs80Interstellar, ReadsEveryDesignationForm) {
    const AstrometryDocument document = parse_obs80(mixed_objects());
    expect_only_the_second_cod_group(document.skipped);
    EXPECT_EQ(identifiers_of(document), kExpected);
}

TEST(Obs80Interstellar, ComeBackThroughEveryAdesTargetInBothForms) {
    const std::string input = mixed_objects();
    const std::vector<std::string> original = observation_lines(input);
    for (const bool archive : {false, true}) {
        for (const char* target : {"ades-xml-2017", "ades-xml-2022", "ades-psv-2017", "ades-psv-2022"}) {
            SCOPED_TRACE(std::string(target) + (archive ? " archive" : ""));
            SkippedLines skipped;
            const std::string ades = convert_text(input, target, "", "", "merge", true, nullptr, &skipped, archive);
            expect_only_the_second_cod_group(skipped, archive);
            EXPECT_EQ(identifiers_of(parse_text(ades, target)), kExpected);
            const std::string back = convert_text(ades, "obs80");
            EXPECT_EQ(identifiers_of(parse_obs80(back)), kExpected);
            // The archive form keeps every column an 80-column line holds.
            if (archive) {
                EXPECT_EQ(observation_lines(back), original) << ades;
            }
        }
    }
}

TEST(Obs80Interstellar, AdesOutputsPassTheToolkit) {
    const std::string input = mixed_objects();
    const std::string submission = convert_text(input, "ades-xml-2022");
    // The submission schema wants the telescope in parts that a TEL line does not name apart;
    // what it says of the observations is what counts here.
    std::vector<std::string> observation_errors;
    for (const std::string& error : test_support::submission_schema_errors(submission)) {
        if (error.find("Element 'telescope'") == std::string::npos) observation_errors.push_back(error);
    }
    EXPECT_EQ(observation_errors, std::vector<std::string>{}) << submission;
    const std::string archive = convert_text(input, "ades-xml-2022", "", "", "merge", true, nullptr, nullptr, true);
    EXPECT_EQ(test_support::general_schema_errors(archive), std::vector<std::string>{}) << archive;
    for (const char* version : {"2017", "2022"}) {
        const std::string psv = convert_text(input, std::string("ades-psv-") + version);
        const std::string xml = test_support::psvtoxml_of(psv);
        EXPECT_EQ(xml.find("failed"), std::string::npos) << xml << "\n" << psv;
        EXPECT_NE(xml.find("<permID>1I</permID>"), std::string::npos) << xml;
    }
}

}  // namespace
}  // namespace vantiro
