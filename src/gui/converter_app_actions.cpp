// The Convert, Validate and swap actions.
#include "gui/converter_app.hpp"

#include <iostream>
#include <string>
#include <vector>

#include "core/blocks.hpp"
#include "core/formats.hpp"
#include "core/pipeline.hpp"
#include "gui/choices.hpp"
#include "gui/iau_route.hpp"
#include "gui/qt_text.hpp"
#include "i18n/placeholders.hpp"

namespace vantiro::gui {

namespace {

constexpr std::string_view BLOCK_MODE_MERGE = "merge";
constexpr std::string_view BLOCK_MODE_SEPARATE = "separate";

// The source the core expects: empty for automatic detection.
std::string source_argument(const std::string& selected) {
    return selected == SOURCE_AUTO ? std::string{} : selected;
}

std::string without_trailing_line_feeds(std::string text) {
    const std::size_t end = text.find_last_not_of('\n');
    text.erase(end == std::string::npos ? 0 : end + 1);
    return text;
}

std::string joined_lines(const std::vector<std::string>& lines) {
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) {
            out += '\n';
        }
        out += lines[i];
    }
    return out;
}

}  // namespace

void ConverterApp::convert() {
    try {
        const std::string source = source_argument(source_format());
        const std::string input = input_text();
        const std::string filename = current_filename();
        const std::string resolved = resolve_source_format(input, source, filename);
        const std::optional<std::string> block_mode = _choose_block_mode(input, resolved, filename);
        if (!block_mode) {
            return;
        }
        const std::string result =
            engine() == ENGINE_IAU
                ? _iau_convert_text(input, target_format(), source, *block_mode)
                : convert_text(input, target_format(), source, filename, *block_mode,
                               include_provisional_with_number_);
        set_output_text(result);
        set_status(strings()["converted"]);
    } catch (const std::exception& error) {
        show_error(error.what());
    }
}

std::optional<std::string> ConverterApp::_choose_block_mode(std::string_view text,
                                                            std::string_view source_format,
                                                            std::string_view filename) {
    const std::size_t count = count_ades_blocks(text, source_format, filename);
    if (count <= 1) {
        return std::string(BLOCK_MODE_MERGE);
    }
    const std::string question =
        i18n::fill_placeholder(strings()["block_question"], "count", std::to_string(count));
    switch (dialogs_.ask_yes_no_cancel(this, to_qstring(strings()["block_title"]),
                                       to_qstring(question))) {
        case Answer::Yes:
            return std::string(BLOCK_MODE_SEPARATE);
        case Answer::No:
            return std::string(BLOCK_MODE_MERGE);
        case Answer::Cancel:
            break;
    }
    return std::nullopt;
}

std::string ConverterApp::_iau_convert_text(std::string_view text, std::string_view target_format,
                                            std::string_view source_format,
                                            std::string_view block_mode) {
    const std::string filename = current_filename();
    return iau_convert_text(IauRouteRequest{
        .text = text,
        .target_format = target_format,
        .source_format = source_format,
        .block_mode = block_mode,
        .filename = filename,
        .include_provisional_with_number = include_provisional_with_number_,
        .project_root = locations_.project_root,
        .toolkit = locations_.reference_toolkit,
    }, std::cout);  // the toolkit's reports go to standard output, as from its own tools
}

void ConverterApp::validate() {
    std::vector<std::string> findings;
    try {
        findings =
            validate_text(input_text(), source_argument(source_format()), current_filename());
    } catch (const std::exception& error) {
        show_error(error.what());
        return;
    }
    const std::string& headline = strings()[findings.empty() ? "validation_ok" : "validation_fail"];
    set_output_text(headline + "\n" + joined_lines(findings));
    set_status(headline);
}

void ConverterApp::swap_input_output() {
    const std::string former_input = without_trailing_line_feeds(input_text());
    const std::string former_output = without_trailing_line_feeds(output_text());
    const std::string former_source = source_format();
    const std::string former_target = target_format();

    set_input_text(former_output.empty() ? std::string{} : former_output + "\n");
    set_output_text(former_input.empty() ? std::string{} : former_input + "\n");

    set_source_format(is_target(former_target) ? former_target : std::string(SOURCE_AUTO));
    if (is_target(former_source)) {
        set_target_format(former_source);
    } else {
        const std::string detected = detect_format_text(former_input, current_filename());
        set_target_format(is_target(detected) ? detected : std::string(FORMAT_OBS80));
    }
    current_path_.reset();
    _save_settings();
    set_status(strings()["swapped"]);
}

}  // namespace vantiro::gui
