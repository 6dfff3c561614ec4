// The Convert, Validate and swap actions.
#include "gui/converter_app.hpp"

#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>


#include "core/blocks.hpp"
#include "core/formats.hpp"
#include "core/pipeline.hpp"
#include "gui/background_work.hpp"
#include "gui/choices.hpp"
#include "gui/iau_route.hpp"
#include "gui/pane.hpp"
#include "gui/qt_text.hpp"
#include "gui/skipped_lines_panel.hpp"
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

// A pane's text for the other pane after a swap: without its final line feeds, then one line
// feed unless it is empty.
std::string swapped_text(const PaneSnapshot& pane) {
    std::string text = without_trailing_line_feeds(pane.text());
    if (!text.empty()) {
        text += '\n';
    }
    return text;
}

}  // namespace

void ConverterApp::convert() {
    if (busy()) {
        return;
    }
    std::string source = source_argument(source_format());
    std::string filename = current_filename();
    std::string nothing_to_convert = strings()["nothing_to_convert"];
    PaneSnapshot snapshot = widgets_.input->snapshot();
    input_bytes_ = snapshot.size();
    // First the checks that may need a question, then the conversion itself.
    run_in_background([this, snapshot = std::move(snapshot), source = std::move(source),
                       filename = std::move(filename),
                       nothing_to_convert = std::move(nothing_to_convert)](
                          WorkProgress& /*progress*/) mutable -> std::function<void()> {
        auto input = carried(snapshot.text());
        snapshot = PaneSnapshot(QString());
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
                       font = widgets_.output->text_font()](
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
        auto output = carried(
            PreparedText(std::make_shared<const std::string>(std::move(result)), font));
        return [this, output, skipped = carried(std::move(skipped))] {
            show_conversion_result(std::move(*output), std::move(*skipped));
        };
    });
}

void ConverterApp::show_conversion_result(PreparedText output, SkippedLines skipped) {
    show_in_pane(*widgets_.output, std::move(output));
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
    PaneSnapshot snapshot = widgets_.input->snapshot();
    input_bytes_ = snapshot.size();
    run_in_background([this, snapshot = std::move(snapshot),
                       source = source_argument(source_format()), filename = current_filename(),
                       ok = strings()["validation_ok"], fail = strings()["validation_fail"],
                       font = widgets_.output->text_font()](
                          WorkProgress& progress) mutable -> std::function<void()> {
        std::string input = snapshot.text();
        snapshot = PaneSnapshot(QString());
        const std::vector<std::string> findings = validate_text(input, source, filename);
        progress.check_cancelled();
        const std::string& headline = findings.empty() ? ok : fail;
        auto output = carried(PreparedText(
            std::make_shared<const std::string>(headline + "\n" + joined_lines(findings)), font));
        return [this, output, headline] {
            show_in_pane(*widgets_.output, std::move(*output));
            output_unsaved_ = false;
            update_title();
            set_status(headline);
        };
    });
}

// Runs off the GUI thread: either pane may hold a large text.
void ConverterApp::swap_input_output() {
    if (busy()) {
        return;
    }
    input_bytes_ = 0;
    run_in_background([this, input = widgets_.input->snapshot(),
                       output = widgets_.output->snapshot(), source = source_format(),
                       target = target_format(), filename = current_filename(),
                       input_font = widgets_.input->text_font(),
                       output_font = widgets_.output->text_font()](
                          WorkProgress& /*progress*/) -> std::function<void()> {
        auto new_output = std::make_shared<const std::string>(swapped_text(input));
        auto new_input = std::make_shared<const std::string>(swapped_text(output));
        const std::string new_source = is_target(target) ? target : std::string(SOURCE_AUTO);
        std::string new_target = source;
        if (!is_target(source)) {
            // The former input, without its final line feed.
            const std::string_view former_input =
                std::string_view(*new_output).substr(0, new_output->empty() ? 0 : new_output->size() - 1);
            const std::string detected = detect_format_text(former_input, filename);
            new_target = is_target(detected) ? detected : std::string(FORMAT_OBS80);
        }
        auto shown_input = carried(PreparedText(std::move(new_input), input_font));
        auto shown_output = carried(PreparedText(std::move(new_output), output_font));
        return [this, shown_input, shown_output, new_source, new_target] {
            show_swapped(std::move(*shown_input), std::move(*shown_output), new_source, new_target);
        };
    });
}

void ConverterApp::show_swapped(PreparedText input, PreparedText output, const std::string& source,
                                const std::string& target) {
    set_source_format(source);
    set_target_format(target);
    show_in_pane(*widgets_.input, std::move(input));
    show_in_pane(*widgets_.output, std::move(output));
    current_path_.reset();
    skipped_lines_.clear();
    widgets_.skipped->clear_lines();
    output_unsaved_ = false;
    update_title();
    _save_settings();
    set_status(strings()["swapped"]);
}

void ConverterApp::show_in_pane(Pane& pane, PreparedText text) {
    pane.show_prepared(std::move(text));
    update_pane_notes();
    update_ruler();
}

}  // namespace vantiro::gui
