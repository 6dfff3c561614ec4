#pragma once
// Who makes Vantiro: the About dialog shows these. Change them here and nowhere else.

#include <string_view>

namespace vantiro::i18n {

inline constexpr std::string_view MAKER_WEBSITE = "https://example.org/vantiro";
inline constexpr std::string_view MAKER_CONTACT_EMAIL = "vantiro@example.org";

}  // namespace vantiro::i18n
