#pragma once
// A real main window in a temporary runtime folder, with scripted dialogs.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include "gui/app_locations.hpp"
#include "gui/converter_app.hpp"
#include "gui/qt_text.hpp"
#include "gui/window_settings.hpp"
#include "scripted_dialogs.hpp"
#include "support/build_paths.hpp"

namespace vantiro::gui::testing {

inline std::string read_bytes(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

inline void write_bytes(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline constexpr std::string_view OBS80_LINE =
    "     K24A01B  C2024 01 15.12345 03 45 12.34 +12 34 56.7          18.5 GV     I41\n";

// An OBS80 text of a header line and `count` observation lines.
inline std::string many_observations(std::size_t count) {
    std::string text = "COD I41\n";
    text.reserve(text.size() + count * OBS80_LINE.size());
    for (std::size_t i = 0; i < count; ++i) {
        text += OBS80_LINE;
    }
    return text;
}

inline QString fixture(std::string_view name) {
    return to_qstring(vantiro::test_support::source_dir().string() + "/tests/data/gui/" + std::string(name));
}

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder_.isValid()); }

    std::filesystem::path root() const { return qstring_to_path(folder_.path()); }
    std::filesystem::path settings_file() const { return root() / SETTINGS_FILENAME; }

    void start() {
        const AppLocations locations{root(), vantiro::test_support::source_dir(), root()};
        window_ = std::make_unique<ConverterApp>(
            dialogs_, locations, nullptr,
            std::make_unique<QSettings>(path_to_qstring(window_state_file()), QSettings::IniFormat));
        window_->show();
    }

    // Where the window keeps what it remembers beyond the settings file.
    std::filesystem::path window_state_file() const { return root() / "window_state.ini"; }

    // Waits for the background work an action started.
    void settle() { ASSERT_TRUE(window_->wait_for_work()) << "the work did not end"; }

    void start_with_settings(std::string_view content) {
        write_bytes(settings_file(), content);
        start();
    }

    // The settings file's text, or nothing when the window has not written it.
    std::optional<std::string> settings_text() const {
        if (!std::filesystem::exists(settings_file())) {
            return std::nullopt;
        }
        return read_bytes(settings_file());
    }

    nlohmann::ordered_json saved_settings() const { return read_settings_file(settings_file()); }

    QString write_file(std::string_view name, std::string_view bytes) const {
        write_bytes(root() / name, bytes);
        return path_to_qstring(root() / name);
    }

    ConverterApp& window() { return *window_; }

    template <typename Widget>
    Widget* find(const char* name) {
        auto* widget = window_->findChild<Widget*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << "no widget named " << name;
        return widget;
    }

    // As shown: without the marks of Alt+letter keys.
    QString label_text(const char* name) { return without_mnemonic(find<QLabel>(name)->text()); }
    QString button_text(const char* name) { return without_mnemonic(find<QPushButton>(name)->text()); }
    static QString without_mnemonic(QString text) { return text.remove(QLatin1Char('&')); }

    // Opens `path` through File → Open, the dialog answered with it, and waits for the reading.
    void open(const QString& path) {
        dialogs_.open_answer = path;
        window().open_file();
        settle();
    }

    // Picks `value` in a selector with the keyboard, as a user does.
    void choose(const char* selector_name, std::string_view value) {
        QComboBox* selector = find<QComboBox>(selector_name);
        const int wanted = selector->findText(to_qstring(value));
        ASSERT_GE(wanted, 0) << value;
        const Qt::Key step = wanted > selector->currentIndex() ? Qt::Key_Down : Qt::Key_Up;
        while (selector->currentIndex() != wanted) {
            QTest::keyClick(selector, step);
        }
    }

    QTemporaryDir folder_;
    ScriptedDialogs dialogs_;
    std::unique_ptr<ConverterApp> window_;  // after dialogs_, which it refers to
};

}  // namespace vantiro::gui::testing
