// The Convert, Validate and swap actions of the session.
#include <iostream>
#include <stdexcept>
#include <utility>
#include <vector>

#include "core/formats.hpp"
#include "core/pipeline.hpp"
#include "gui/session/converter_session.hpp"
#include "gui/session/iau_route.hpp"
#include "gui/session/output_files.hpp"
#include "gui/session/validation_findings.hpp"
#include "i18n/placeholders.hpp"
#include "text/whitespace.hpp"

namespace vantiro::gui {

namespace {

// Puts one LF between the lines and none after the last: {"a", "b"} gives "a\nb", and no lines
// give an empty string.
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

// A pane's content for the other pane after a swap: without its final line feeds, then one
// line feed unless it is empty.
std::string swapped_text(const PaneReading& pane) {
    std::string text = *pane.content();
    // Example: "abc\n\n" has its last non-LF character at index 2, so it is cut to "abc" and
    // becomes "abc\n"; a pane of LFs only has no such character and stays empty.
    const std::size_t end = text.find_last_not_of('\n');
    text.erase(end == std::string::npos ? 0 : end + 1);
    if (!text.empty()) {
        text += '\n';
    }
    return text;
}

}  // namespace

// Convert: first the examination that may need a question, then the conversion itself.

void ConverterSession::convert() {
    if (ports_.jobs.busy()) {
        return;
    }
    // The pane is read here, on the GUI thread as read_pane needs, and its size becomes the base
    // for the job's percentage.
    std::shared_ptr<const PaneReading> reading = ports_.view.read_pane(PaneId::Input);
    work_size_ = reading->size();
    // The request and the message are taken now, on the GUI thread, so the job works with the
    // selectors as they were when Convert was pressed.
    start([this, reading = std::move(reading), request = request(),
           nothing_to_convert = strings()["nothing_to_convert"]](WorkProgress& /*progress*/) mutable
          -> JobRunner::Apply {
        auto input = std::make_shared<const std::string>(reading->text());
        reading.reset();  // an edited pane's copy goes at once
        // Input of white space only fails the job with this message instead of giving an empty
        // result.
        if (text::trim(*input).empty()) {
            throw std::runtime_error(nothing_to_convert);
        }
        // The examination gives the input's blocks, and their count decides below whether the user
        // must choose how to convert them.
        auto examined = std::make_shared<const ExaminedInput>(*input, request);
        const std::size_t count = examined->blocks().size();
        // The question needs the GUI thread, so it is asked in what the job gives back; Cancel
        // leaves both panes as they were, and an answer starts a second job that reuses this
        // examination.
        return [this, input, examined, request, count]() mutable {
            if (const std::optional<BlockMode> mode = ask_block_mode(count)) {
                request.block_mode = *mode;
                convert_examined(std::move(input), std::move(examined), std::move(request));
            }
        };
    });
}

std::optional<BlockMode> ConverterSession::ask_block_mode(std::size_t count) {
    // Zero or one block needs no choice and is converted merged.
    if (count <= 1) {
        return BlockMode::Merge;
    }
    // Answers map by position: 0 merges, 1 converts separately, and 2, which is also what closing
    // the question gives, cancels.
    const std::size_t answer = ports_.dialogs.ask(Question{
        .title = strings()["block_title"],
        .text = i18n::fill_placeholder(strings()["block_question"], "count", format_count(count)),
        .choices = {strings()["block_merge"], strings()["block_separate"], strings()["cancel"]},
        .default_choice = 0,
        .cancel_choice = 2,
    });
    switch (answer) {
        case 0:
            return BlockMode::Merge;
        case 1:
            return BlockMode::Separate;
        default:
            return std::nullopt;
    }
}

void ConverterSession::convert_examined(std::shared_ptr<const std::string> input,
                                        std::shared_ptr<const ExaminedInput> examined, ConversionRequest request) {
    // The route is built from the request; only the IAU branch below uses it, while the other
    // branch takes the request alone.
    IauRouteRequest route{.conversion = request, .project_root = project_root_};
    // The skipped list starts as a copy of the decoding note, so what the conversion adds follows
    // the note; the engine and toolkit are copied so the job does not read them from the session.
    start([this, input = std::move(input), examined = std::move(examined), request = std::move(request),
           engine = selection_.engine, route = std::move(route), toolkit = toolkit_, skipped = decoding_note_,
           &view = ports_.view](WorkProgress& progress) mutable -> JobRunner::Apply {
        std::string result;
        if (engine == Engine::Iau) {
            route.skipped = &skipped;
            result = iau_convert(route, *examined, toolkit, std::cout);  // the toolkit's reports, as from its own tools
        } else {
            result = vantiro::convert(request, *examined, &progress, &skipped);
        }
        // The input and its examination are released before the result is prepared, so they are
        // not held alongside the prepared output.
        examined.reset();
        input.reset();
        // A cancel asked for during the conversion is taken up here, before the output is
        // prepared.
        progress.check_cancelled();
        // Blocks converted separately into XML are as many documents, which Save writes apart.
        const std::size_t documents =
            request.block_mode == BlockMode::Separate ? xml_documents_in(result, request.target) : 0;
        std::shared_ptr<ShownText> shown =
            view.prepare(PaneId::Output, std::make_shared<const std::string>(std::move(result)));
        return [this, shown, skipped = carried(std::move(skipped)), target = request.target, documents] {
            ports_.view.show_in_pane(PaneId::Output, shown);
            listed_ = {.kind = ListedLines::Kind::Skipped, .lines = std::move(*skipped)};
            ports_.view.show_list(listed_);
            // A result is marked unsaved, so opening a file, validating or closing asks before it
            // goes.
            set_output(OutputKind::Result, target, true);
            // The count includes the decoding note: a note plus two skipped lines gives 3.
            ports_.view.show_status(converted_status(listed_.lines.size(), documents));
        };
    });
}

std::string ConverterSession::converted_status(std::size_t skipped, std::size_t documents) const {
    // With at most one document, 0 skipped gives the plain text and 4 skipped gives
    // converted_skipped with 4. With 3 documents and 2 skipped, the documents text gets the
    // skipped_listed text after a space.
    if (documents <= 1) {
        return skipped == 0 ? strings()["converted"]
                            : i18n::fill_placeholder(strings()["converted_skipped"], "count", format_count(skipped));
    }
    std::string status = i18n::fill_placeholder(strings()["converted_documents"], "count", format_count(documents));
    if (skipped > 0) {
        status += " " + i18n::fill_placeholder(strings()["skipped_listed"], "count", format_count(skipped));
    }
    return status;
}

// Validate: asks before unsaved output goes, then lists the findings in the output pane and,
// with their lines, below the panes.

void ConverterSession::validate() {
    if (ports_.jobs.busy()) {
        return;
    }
    // Validation starts only after the user agrees to replace unsaved output, or at once when
    // there is none.
    when_output_may_go(strings()["unsaved_replace_question"], [this] { run_validation(); });
}

void ConverterSession::run_validation() {
    std::shared_ptr<const PaneReading> reading = ports_.view.read_pane(PaneId::Input);
    work_size_ = reading->size();
    start([this, reading = std::move(reading), request = request(), ok = strings()["validation_ok"],
           fail = strings()["validation_fail"], &view = ports_.view](WorkProgress& progress) mutable
          -> JobRunner::Apply {
        const std::string input = reading->text();
        reading.reset();
        const ExaminedInput examined(input, request);
        const std::vector<std::string> findings = vantiro::validate(examined);
        // Cancels are taken up between validating and locating, because locating reads the input
        // once more.
        progress.check_cancelled();
        SkippedLines located = locate_findings(examined, findings);
        progress.check_cancelled();
        const std::string headline = findings.empty() ? ok : fail;
        std::shared_ptr<ShownText> shown = view.prepare(
            PaneId::Output, std::make_shared<const std::string>(headline + "\n" + joined_lines(findings)));
        return [this, shown, headline, located = carried(std::move(located))] {
            ports_.view.show_in_pane(PaneId::Output, shown);
            listed_ = {.kind = ListedLines::Kind::Findings, .lines = std::move(*located)};
            ports_.view.show_list(listed_);
            // Findings get no output format and are not marked unsaved.
            set_output(OutputKind::Findings, std::nullopt, false);
            ports_.view.show_status(headline);
        };
    });
}

// Swap: runs off the GUI thread, since either pane may hold a large text.

void ConverterSession::swap() {
    if (ports_.jobs.busy()) {
        return;
    }
    work_size_ = 0;
    // Both panes, the selection and the opened file's name are taken on the GUI thread before the
    // job starts.
    start([this, input = ports_.view.read_pane(PaneId::Input), output = ports_.view.read_pane(PaneId::Output),
           former = selection_, filename = current_filename(),
           &view = ports_.view](WorkProgress& /*progress*/) -> JobRunner::Apply {
        auto new_output = std::make_shared<const std::string>(swapped_text(*input));
        auto new_input = std::make_shared<const std::string>(swapped_text(*output));
        Selection swapped = former;
        // The new input pane holds the former output, so the source selector takes the former
        // target.
        swapped.source = former.target;
        // What the output pane now holds: the former input, in the format it was read as.
        std::optional<Format> output_format = former.source;
        // Without a source selector, the former input's format is detected from its text and the
        // opened file's name.
        if (!former.source) {
            // The view drops the one LF that swapped_text added: "x\n" is detected as "x", and an
            // empty text stays empty.
            const std::string_view former_input =
                std::string_view(*new_output).substr(0, new_output->empty() ? 0 : new_output->size() - 1);
            const DetectedFormat detected = detect_input_format(former_input, filename);
            if (detected.kind() == DetectedFormat::Kind::Known) {
                output_format = detected.readable();
            }
        }
        // An undetected format leaves the output pane's format unknown, while the target selector
        // falls back to OBS80.
        swapped.target = output_format.value_or(Format::obs80());
        std::shared_ptr<ShownText> shown_input = view.prepare(PaneId::Input, std::move(new_input));
        std::shared_ptr<ShownText> shown_output = view.prepare(PaneId::Output, std::move(new_output));
        return [this, shown_input, shown_output, swapped, output_format] {
            selection_ = swapped;
            ports_.view.show_in_pane(PaneId::Input, shown_input);
            ports_.view.show_in_pane(PaneId::Output, shown_output);
            // The input pane no longer holds the opened file, so its path, its decoding note and
            // the listed lines are cleared.
            current_path_.reset();
            decoding_note_.clear();
            listed_ = {};
            ports_.view.show_list(listed_);
            set_output(OutputKind::Other, output_format, false);
            ports_.view.selection_swapped();
            ports_.view.show_status(strings()["swapped"]);
        };
    });
}

}  // namespace vantiro::gui
