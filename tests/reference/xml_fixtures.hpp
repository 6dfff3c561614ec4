/*
 * Paths come from the source directory reported by the test-support library, so fixtures are found
 * wherever the tests run from. Files are read and written in binary mode, so line endings and
 * leading bytes reach the code under test unchanged. Both helpers throw std::runtime_error rather
 * than returning empty text. ScratchDirectory owns a uniquely named folder for its lifetime.
 */
#pragma once
// Shared helpers of the XML and master-table tests: the data directory of the source tree,
// scratch directories and small files.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "reference/adesutility/adesutility_paths.hpp"
#include "support/corpus.hpp"
#include "support/build_paths.hpp"

namespace ades::testing {

inline AdesDataPaths sourceDataPaths() {
    return AdesDataPaths{vantiro::test_support::source_dir() / "reference" / "data"};
}

inline std::filesystem::path fixturePath(std::string_view name) {
    return vantiro::test_support::source_dir() / "tests" / "data" / "reference" / name;
}

inline std::filesystem::path corpusPath(std::string_view name) {
    return vantiro::test_support::corpus_file(name);
}

inline std::string readFile(const std::filesystem::path& path) {
    std::ifstream input(path, std::ios::binary);
    if (!input) {
        throw std::runtime_error("cannot read " + path.string());
    }
    return std::string(std::istreambuf_iterator<char>(input), std::istreambuf_iterator<char>());
}

// Truncates an existing file. The parent folder must already exist, or the write fails and throws.
inline void writeFile(const std::filesystem::path& path, std::string_view text) {
    std::ofstream output(path, std::ios::binary | std::ios::trunc);
    output.write(text.data(), static_cast<std::streamsize>(text.size()));
    if (!output) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

// A fresh directory under the system's temporary folder, removed with everything in it.
class ScratchDirectory {
public:
    // mkdtemp replaces the XXXXXX in place with a unique suffix and creates the directory, so
    // pattern holds the final name afterwards.
    ScratchDirectory() {
        std::string pattern = (std::filesystem::temp_directory_path() / "vantiro-xml-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot create a scratch directory");
        }
        path_ = pattern;
    }
    // Errors are ignored so that the destructor never throws.
    ~ScratchDirectory() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    // Copying is disabled so that only one object removes the folder.
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    const std::filesystem::path& path() const noexcept { return path_; }
    // Writes the text under name inside the folder and returns the full path. Subfolders in name
    // must be created beforehand.
    std::filesystem::path file(std::string_view name, std::string_view text) const {
        const std::filesystem::path file = path_ / name;
        writeFile(file, text);
        return file;
    }

private:
    std::filesystem::path path_;
};

}  // namespace ades::testing
