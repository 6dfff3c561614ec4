#include "reference/convertutility/convertutility_tempfile.hpp"

#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "reference/AdesError.hpp"

namespace ades {

TemporaryFile::TemporaryFile(const std::string& label) {
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::temp_directory_path(error);
    if (error) {
        throw AdesError("cannot find the temporary folder: " + error.message());
    }
    std::string pattern = (folder / ("vantiro-" + label + "-XXXXXX")).string();
    const int descriptor = ::mkstemp(pattern.data());
    if (descriptor < 0) {
        throw AdesError("cannot create a temporary file in " + folder.string() + ": " +
                        std::strerror(errno));
    }
    ::close(descriptor);
    path_ = pattern;
    removal_.emplace(path_);
}

TemporaryFile::~TemporaryFile() {
    std::error_code ignored;
    std::filesystem::remove(path_, ignored);
}

}  // namespace ades
