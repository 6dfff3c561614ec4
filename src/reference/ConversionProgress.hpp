#pragma once
// How far a converter has read its input, for progress displays of the command-line tools.

#include <cstdint>
#include <functional>

namespace ades {

// Called now and then with the bytes of input read so far and the size of the whole input.
using ConversionProgress = std::function<void(std::uintmax_t bytesRead, std::uintmax_t bytesTotal)>;

}  // namespace ades
