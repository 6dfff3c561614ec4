#pragma once
// Round trips of the ADES files of the corpus between XML and PSV, shared by the XML and the PSV
// suites.

#include <string_view>

#include "corpus/corpus_files.hpp"

namespace vantiro::corpus {

// Converts the file to `via` and the result back to the file's own format, then checks that the
// observations and the header parts both formats carry are unchanged.
void expect_round_trip_through(const CorpusFile& file, std::string_view via);

}  // namespace vantiro::corpus
