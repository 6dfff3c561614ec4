// The Convert, Validate and swap actions.
#include "gui/converter_app.hpp"

#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <QPlainTextEdit>
#include <QTextDocument>

#include "core/blocks.hpp"
#include "core/formats.hpp"
#include "core/pipeline.hpp"
#include "gui/background_work.hpp"
#include "gui/choices.hpp"
#include "gui/iau_route.hpp"
#include "gui/output_preview.hpp"
#include "gui/qt_text.hpp"
#include "gui/skipped_lines_panel.hpp"
#include "gui/text_pane.hpp"
#include "i18n/placeholders.hpp"
#include "text/whitespace.hpp"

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

// A value that std::function can carry although it cannot be copied.
template <typename T>
std::shared_ptr<T> carried(T value) {
    return std::make_shared<T>(std::move(value));
}

}  // namespace

void ConverterApp::convert() {
    if (busy()) {
        return;
    }
    std::string source = source_argument(source_format());
    std::string filename = current_filename();
    std::string nothing_to_convert = strings()["nothing_to_convert"];
    // The opened file's text while the pane is unchanged, else the pane's content: copying a
    // large pane's content costs the GUI thread a noticeable pause.
    std::shared_ptr<const std::string> opened = input_cache_;
    QString content = opened ? QString() : pane_content(*widgets_.input);
    input_bytes_ = opened ? opened->size() : static_cast<std::size_t>(content.size());
    // First the checks that may need a question, then the conversion itself.
    run_in_background([this, content = std::move(content), opened = std::move(opened),
                       source = std::move(source), filename = std::move(filename),
                       nothing_to_convert = std::move(nothing_to_convert)](
                          WorkProgress& /*progress*/) mutable -> std::function<void()> {
        auto input = carried(opened ? *opened + "\n" : pane_text_from_content(content));
        opened.reset();
        content = QString();
        if (text::trim(*input).empty()) {
            throw std::runtime_error(nothing_to_convert);
        }
        const std::string resolved = resolve_source_format(*input, source, filename);
        const std::size_t count = count_ades_blocks(*input, resolved, filename);
        return [this, input, count] {
            std::optional<std::string> block_mode = ask_block_mode(count);
            if (block_mode) {
                convert_with_block_mode(std::move(*input), std::move(*block_mode));
            }
        };
    });
}

// The core resolves the source again from the selector's value, as the route does.
void ConverterApp::convert_with_block_mode(std::string input, std::string block_mode) {
    IauRouteRequest iau{};
    iau.include_provisional_with_number = include_provisional_with_number_;
    iau.project_root = locations_.project_root;
    iau.toolkit = locations_.reference_toolkit;
    run_in_background([this, input = std::move(input), block_mode = std::move(block_mode),
                       target = target_format(), source = source_argument(source_format()),
                       filename = current_filename(), engine = engine(), iau = std::move(iau),
                       provisional = include_provisional_with_number_, archive = archive_,
                       font = widgets_.output->font(), strings = strings_](
                          WorkProgress& progress) mutable -> std::function<void()> {
        SkippedLines skipped;
        std::string result;
        if (engine == ENGINE_IAU) {
            iau.text = input;
            iau.target_format = target;
            iau.source_format = source;
            iau.block_mode = block_mode;
            iau.filename = filename;
            iau.skipped = &skipped;
            result = iau_convert_text(iau, std::cout);  // the toolkit's reports, as from its own tools
        } else {
            result = convert_text(input, target, source, filename, block_mode, provisional,
                                  &progress, &skipped, archive);
        }
        input = std::string();
        progress.check_cancelled();
        auto full = std::make_shared<const std::string>(std::move(result));
        OutputPreview preview = preview_of(*full, *strings);
        auto document = carried(make_pane_document(preview.shown, font));
        if (!preview.cut) {
            full.reset();
        }
        return [this, document, skipped = carried(std::move(skipped)), full] {
            show_conversion_result(std::move(*document), std::move(*skipped), full);
        };
    });
}

void ConverterApp::show_conversion_result(std::unique_ptr<QTextDocument> output,
                                          SkippedLines skipped,
                                          std::shared_ptr<const std::string> full_output) {
    install_pane_document(*widgets_.output, std::move(output));
    full_output_ = std::move(full_output);
    widgets_.output->setReadOnly(full_output_ != nullptr);
    skipped_lines_ = std::move(skipped);
    widgets_.skipped->show_lines(skipped_lines_, strings());
    output_unsaved_ = true;
    update_title();
    set_status(skipped_lines_.empty()
                   ? strings()["converted"]
                   : i18n::fill_placeholder(strings()["converted_skipped"], "count",
                                            std::to_string(skipped_lines_.size())));
}

std::optional<std::string> ConverterApp::_choose_block_mode(std::string_view text,
                                                            std::string_view source_format,
                                                            std::string_view filename) {
    return ask_block_mode(count_ades_blocks(text, source_format, filename));
}

std::optional<std::string> ConverterApp::ask_block_mode(std::size_t count) {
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
    if (busy()) {
        return;
    }
    std::shared_ptr<const std::string> opened = input_cache_;
    QString content = opened ? QString() : pane_content(*widgets_.input);
    input_bytes_ = opened ? opened->size() : static_cast<std::size_t>(content.size());
    run_in_background([this, content = std::move(content), opened = std::move(opened),
                       source = source_argument(source_format()), filename = current_filename(),
                       ok = strings()["validation_ok"], fail = strings()["validation_fail"],
                       font = widgets_.output->font()](
                          WorkProgress& progress) mutable -> std::function<void()> {
        std::string input = opened ? *opened + "\n" : pane_text_from_content(content);
        content = QString();
        opened.reset();
        const std::vector<std::string> findings = validate_text(input, source, filename);
        progress.check_cancelled();
        const std::string& headline = findings.empty() ? ok : fail;
        auto document = carried(make_pane_document(headline + "\n" + joined_lines(findings), font));
        return [this, document, headline] {
            install_pane_document(*widgets_.output, std::move(*document));
            full_output_.reset();
            output_unsaved_ = false;
            update_title();
            set_status(headline);
        };
    });
}

void ConverterApp::swap_input_output() {
    if (busy()) {
        return;
    }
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
    skipped_lines_.clear();
    widgets_.skipped->clear_lines();
    output_unsaved_ = false;
    update_title();
    update_ruler();
    _save_settings();
    set_status(strings()["swapped"]);
}

}  // namespace vantiro::gui
