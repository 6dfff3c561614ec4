#pragma once
// The shared corpus of real-world files beside the checkout (../shared/corpus). Tests read it in
// place and skip when it is absent; it is never copied into the project.

#include <filesystem>
#include <string_view>

namespace vantiro::test_support {

inline std::filesystem::path corpus_root() {
    return std::filesystem::path(VANTIRO_SOURCE_DIR) / ".." / "shared" / "corpus";
}

inline bool corpus_present() { return std::filesystem::is_directory(corpus_root()); }

// A file of the corpus, named relative to its folder ("digest2/sample.xml").
inline std::filesystem::path corpus_file(std::string_view relative) { return corpus_root() / relative; }

}  // namespace vantiro::test_support
