#pragma once
// The real-world files in ../shared/corpus beside the checkout, and what the own engine makes of
// each. Tests skip when the folder is absent.

#include <cstddef>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "model/document.hpp"

namespace vantiro::corpus {

std::filesystem::path corpus_root();
bool corpus_present();

struct CorpusFile {
    std::string_view path;      // relative to the corpus folder
    std::string_view detected;  // detect_format_text with the file's name
    std::size_t blocks;         // count_ades_blocks
    std::size_t observations;   // read by the own engine as one text
    // Why the own engine converts none of it to any target; empty when it converts.
    std::string_view rejection;
};

// Every file of the corpus, PROVENANCE.md aside.
std::span<const CorpusFile> corpus_files();

std::string read_corpus_file(std::string_view relative);
std::string file_name(std::string_view relative);

// The observations as the compact PSV table writes them (the column line and one line per
// observation), the header left out: two documents with the same rows hold the same observations
// as far as the own engine's model goes.
std::string observation_rows(const AstrometryDocument& document);

}  // namespace vantiro::corpus
