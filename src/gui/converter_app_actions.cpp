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
#include "core/conversion_request.hpp"
#include "core/examined_input.hpp"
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

ConversionRequest ConverterApp::conversion_request() const {
    return ConversionRequest{
        .target = format_named(target_format()).value_or(Format::ades_xml(AdesVersion::V2022)),
        .source = format_named(source_format()),  // nothing for "auto": detect it
        .options = {.include_provisional_with_number = include_provisional_with_number_, .archive = archive_},
        .filename = current_filename(),
    };
}

void ConverterApp::convert() {
    if (busy()) {
        return;
    }
    std::string nothing_to_convert = strings()["nothing_to_convert"];
    // The opened file's text while the pane is unchanged, else the pane's content: copying a
    // large pane's content costs the GUI thread a noticeable pause.
    std::shared_ptr<const std::string> opened = input_cache_;
    QString content = opened ? QString() : pane_content(*widgets_.input);
    input_bytes_ = opened ? opened->size() : static_cast<std::size_t>(content.size());
    // First the examination that may need a question, then the conversion itself.
    run_in_background([this, content = std::move(content), opened = std::move(opened),
                       request = conversion_request(),
                       nothing_to_convert = std::move(nothing_to_convert)](
                          WorkProgress& /*progress*/) mutable -> std::function<void()> {
        auto input = std::make_shared<const std::string>(opened ? *opened + "\n"
                                                                : pane_text_from_content(content));
        opened.reset();
        content = QString();
        if (text::trim(*input).empty()) {
            throw std::runtime_error(nothing_to_convert);
        }
        auto examined = std::make_shared<const ExaminedInput>(*input, request);
        const std::size_t count = examined->blocks().size();
        return [this, input, examined, request, count]() mutable {
            if (const std::optional<BlockMode> block_mode = ask_block_mode(count)) {
                request.block_mode = *block_mode;
                convert_examined(std::move(input), std::move(examined), std::move(request));
            }
        };
    });
}

void ConverterApp::convert_examined(std::shared_ptr<const std::string> input,
                                    std::shared_ptr<const ExaminedInput> examined,
                                    ConversionRequest request) {
    IauRouteRequest iau{.conversion = request, .project_root = locations_.project_root};
    run_in_background([this, input = std::move(input), examined = std::move(examined),
                       request = std::move(request), engine = engine(), iau = std::move(iau),
                       toolkit = locations_.reference_toolkit, font = widgets_.output->font(),
                       strings = strings_](WorkProgress& progress) mutable -> std::function<void()> {
        SkippedLines skipped;
        std::string result;
        if (engine == ENGINE_IAU) {
            iau.skipped = &skipped;
            result = iau_convert(iau, *examined, toolkit, std::cout);  // the toolkit's reports, as from its own tools
        } else {
            result = vantiro::convert(request, *examined, &progress, &skipped);
        }
        examined.reset();
        input.reset();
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
    const std::optional<BlockMode> mode = ask_block_mode(count_ades_blocks(text, source_format, filename));
    return mode ? std::optional<std::string>(block_mode_name(*mode)) : std::nullopt;
}

std::optional<BlockMode> ConverterApp::ask_block_mode(std::size_t count) {
    if (count <= 1) {
        return BlockMode::Merge;
    }
    const std::string question =
        i18n::fill_placeholder(strings()["block_question"], "count", std::to_string(count));
    switch (dialogs_.ask_yes_no_cancel(this, to_qstring(strings()["block_title"]),
                                       to_qstring(question))) {
        case Answer::Yes:
            return BlockMode::Separate;
        case Answer::No:
            return BlockMode::Merge;
        case Answer::Cancel:
            break;
    }
    return std::nullopt;
}

std::string ConverterApp::_iau_convert_text(std::string_view text, std::string_view target_format,
                                            std::string_view source_format,
                                            std::string_view block_mode) {
    const ConversionRequest request =
        request_from_names(text, target_format, source_format, current_filename(), block_mode,
                           include_provisional_with_number_, archive_);
    return iau_convert({.conversion = request, .project_root = locations_.project_root},
                       ExaminedInput(text, request), locations_.reference_toolkit,
                       std::cout);  // the toolkit's reports go to standard output, as from its own tools
}

void ConverterApp::validate() {
    if (busy()) {
        return;
    }
    std::shared_ptr<const std::string> opened = input_cache_;
    QString content = opened ? QString() : pane_content(*widgets_.input);
    input_bytes_ = opened ? opened->size() : static_cast<std::size_t>(content.size());
    run_in_background([this, content = std::move(content), opened = std::move(opened),
                       request = conversion_request(), ok = strings()["validation_ok"], fail = strings()["validation_fail"],
                       font = widgets_.output->font()](
                          WorkProgress& progress) mutable -> std::function<void()> {
        std::string input = opened ? *opened + "\n" : pane_text_from_content(content);
        content = QString();
        opened.reset();
        const std::vector<std::string> findings = vantiro::validate(ExaminedInput(input, request));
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
        const DetectedFormat detected = detect_input_format(former_input, current_filename());
        set_target_format(std::string(detected.kind() == DetectedFormat::Kind::Known ? detected.name()
                                                                                       : Format::obs80().name()));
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
