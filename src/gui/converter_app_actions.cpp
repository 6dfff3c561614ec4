// The Convert, Validate and swap actions.
#include "gui/converter_app.hpp"

#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>


#include "core/blocks.hpp"
#include "core/conversion_request.hpp"
#include "core/examined_input.hpp"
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
    PaneSnapshot snapshot = widgets_.input->snapshot();
    input_bytes_ = snapshot.size();
    // First the examination that may need a question, then the conversion itself.
    run_in_background([this, snapshot = std::move(snapshot), request = conversion_request(),
                       nothing_to_convert = std::move(nothing_to_convert)](
                          WorkProgress& /*progress*/) mutable -> std::function<void()> {
        auto input = std::make_shared<const std::string>(snapshot.text());
        snapshot = PaneSnapshot(QString());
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
                       toolkit = locations_.reference_toolkit,
                       font = widgets_.output->text_font()](
                          WorkProgress& progress) mutable -> std::function<void()> {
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
    PaneSnapshot snapshot = widgets_.input->snapshot();
    input_bytes_ = snapshot.size();
    run_in_background([this, snapshot = std::move(snapshot), request = conversion_request(),
                       ok = strings()["validation_ok"], fail = strings()["validation_fail"],
                       font = widgets_.output->text_font()](
                          WorkProgress& progress) mutable -> std::function<void()> {
        std::string input = snapshot.text();
        snapshot = PaneSnapshot(QString());
        const std::vector<std::string> findings = vantiro::validate(ExaminedInput(input, request));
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
            const DetectedFormat detected = detect_input_format(former_input, filename);
            new_target = std::string(detected.kind() == DetectedFormat::Kind::Known
                                         ? detected.name()
                                         : Format::obs80().name());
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
