#pragma once
// The shared corpus of real-world files beside the checkout (../shared/corpus). Tests read it in
// place and skip when it is absent; it is never copied into the project.

#include <cstdlib>
#include <filesystem>
#include <string_view>
#include "support/build_paths.hpp"

namespace vantiro::test_support {

// VANTIRO_CORPUS_DIR names another place for it (a checkout that does not sit beside it).
inline std::filesystem::path corpus_root() {
    if (const char* elsewhere = std::getenv("VANTIRO_CORPUS_DIR"); elsewhere != nullptr && *elsewhere != '\0') {
        return elsewhere;
    }
    return vantiro::test_support::source_dir() / ".." / "shared" / "corpus";
}

inline bool corpus_present() { return std::filesystem::is_directory(corpus_root()); }

// A file of the corpus, named relative to its folder ("digest2/sample.xml").
inline std::filesystem::path corpus_file(std::string_view relative) { return corpus_root() / relative; }

}  // namespace vantiro::test_support
