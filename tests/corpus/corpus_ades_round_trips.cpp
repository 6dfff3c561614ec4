#include "corpus/corpus_ades_round_trips.hpp"

#include <gtest/gtest.h>

#include <string>

#include "support/named_conversions.hpp"

namespace vantiro::corpus {

void expect_round_trip_through(const CorpusFile& file, std::string_view via) {
    SCOPED_TRACE(std::string(file.path) + " through " + std::string(via));
    const std::string text = read_corpus_file(file.path);
    const std::string source(file.detected);
    // A multi-block file is merged on the way out; the way back reads one block.
    AstrometryDocument original = parse_text(convert_text(text, source, {}, file_name(file.path)), source);
    // ADES 2017 has no place for the fields 2022 added.
    if (via.ends_with("2017")) {
        for (Observation& observation : original.observations) {
            for (std::size_t id = 0; id < kAdesFieldCount; ++id) {
                if (kAdesFields[id].since_2022) observation.fields.erase(static_cast<AdesFieldId>(id));
            }
        }
    }
    const std::string there = convert_text(text, via, {}, file_name(file.path));
    const AstrometryDocument back = parse_text(convert_text(there, source, via), source);

    EXPECT_EQ(observation_rows(back), observation_rows(original));
    EXPECT_EQ(back.header.contact, original.header.contact);
    EXPECT_EQ(back.header.observers, original.header.observers);
    EXPECT_EQ(back.header.measurers, original.header.measurers);
    // The XML writer names the first station as the observatory when the header has none.
    if (!original.header.mpc_code.empty()) {
        EXPECT_EQ(back.header.mpc_code, original.header.mpc_code);
    }
}

}  // namespace vantiro::corpus
