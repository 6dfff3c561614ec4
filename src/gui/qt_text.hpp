#pragma once
// Conversions between Qt's strings and the UTF-8 texts and paths the rest of Vantiro uses.

#include <filesystem>
#include <string>
#include <string_view>

#include <QString>

namespace vantiro::gui {

inline QString to_qstring(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

inline std::string to_utf8(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

inline QString path_to_qstring(const std::filesystem::path& path) {
    return QString::fromStdU16String(path.u16string());
}

inline std::filesystem::path qstring_to_path(const QString& path) {
    return std::filesystem::path(path.toStdU16String());
}

}  // namespace vantiro::gui
