// The extension module under `import vantiro`: the own engine's reading, writing, conversion,
// detection and checks, working on columns of numpy arrays. The Python package around it
// (vantiro/__init__.py) gives the public functions their keywords and docs.

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "apps/cli/reference_engine.hpp"
#include "bridge/iau_backend.hpp"
#include "bridge/iau_backend_error.hpp"
#include "bridge/iau_route.hpp"
#include "collected_columns.hpp"
#include "core/ades_xml/xml_events.hpp"
#include "core/errors.hpp"
#include "core/examined_input.hpp"
#include "core/files/file_output.hpp"
#include "core/files/input_text.hpp"
#include "core/obs80/net_catalogue.hpp"
#include "core/observation_reading.hpp"
#include "core/observation_writing.hpp"
#include "core/pipeline.hpp"
#include "core/skipped_lines.hpp"
#include "given_columns.hpp"
#include "header_dict.hpp"
#include "python_progress.hpp"
#include "reference/AdesError.hpp"
#include "text/file_lines.hpp"

namespace py = pybind11;

namespace vantiro::python {
namespace {

// An input named by its path (read in place) or given as its bytes.
InputText input_text(const std::string& path, const py::bytes& data) {
    // A non-empty path takes precedence, so `data` is ignored whenever a path is given; the bytes
    // are used only when the path is "".
    if (!path.empty()) return InputText::from_file(path);
    return InputText::from_bytes(std::string(data));
}

// Only the last path component is kept, e.g. "/nights/a/obs.psv" gives "obs.psv", which is what
// source_request puts in the request's filename.
std::string file_name(const std::string& path) { return std::filesystem::path(path).filename().string(); }

// "auto" leaves request.source unset, as detect_input relies on; any other spelling must parse, or
// a ConversionError is thrown, which the module's translator turns into the module's Error.
ConversionRequest source_request(const std::string& path, const std::string& format) {
    ConversionRequest request;
    request.filename = file_name(path);
    if (format != "auto") {
        request.source = parse_format(format);
        if (!request.source) throw ConversionError("Unknown source format: " + format);
    }
    return request;
}

// The target must always be named: this function has no "auto" case of its own, and an unknown
// spelling becomes a ConversionError.
Format target_format(const std::string& spelling) {
    const std::optional<Format> format = parse_format(spelling);
    if (!format) throw ConversionError("Unknown target format: " + spelling);
    return *format;
}

// Room for the observations of a text, reserved in address space only (pages never written are
// never resident), so guessed from its size rather than counted: a PSV row, an 80-column line
// and an XML record take at least 32, 80 and 64 bytes.
std::size_t rows_at_most(const ExaminedInput& input) {
    // Dividing by the smallest record size gives an upper bound on the row count. Using 64 for
    // both 80-column and XML input keeps it an upper bound, because 64 is the smaller of their two
    // minimums. The +16 leaves room for very short texts: an empty input still gets 16 rows. For
    // example, a 3,200,000-byte PSV reserves 100,016 rows, and an XML or 80-column text of the
    // same size reserves 50,016.
    const std::size_t bytes = input.text().size();
    if (input.source().is_ades_psv()) return bytes / 32 + 16;
    return bytes / 64 + 16;
}

py::list skipped_list(const SkippedLines& skipped) {
    py::list list;
    // Each entry becomes a (line_number, reason, text) tuple, in the order `skipped` already has.
    for (const SkippedLine& line : skipped) list.append(py::make_tuple(line.line_number, line.reason, line.text));
    return list;
}

py::list skipped_summary(const SkippedLines& skipped) {
    py::list lines;
    // Gives one line per kind that summarize_skipped_lines reports, not one line per skipped input
    // line.
    for (const SkippedKind& kind : summarize_skipped_lines(skipped)) lines.append(describe_skipped_kind(kind));
    return lines;
}

// `values`, without a copy, as a one-dimensional array that owns them.
template <typename T>
py::array owning_array(std::vector<T>&& values, const py::dtype& dtype) {
    // The vector's contents move onto the heap, so its buffer outlives this call and no element is
    // copied. The capsule deletes it once the numpy array and every view of it are freed. The
    // caller's `values` is left moved-from.
    auto* held = new std::vector<T>(std::move(values));
    const py::capsule owner(held, [](void* pointer) { delete static_cast<std::vector<T>*>(pointer); });
    // The shape is the element count and the stride is sizeof(T), so `dtype` must describe exactly
    // one T per element.
    return py::array(dtype, std::vector<py::ssize_t>{static_cast<py::ssize_t>(held->size())},
                     std::vector<py::ssize_t>{static_cast<py::ssize_t>(sizeof(T))}, held->data(), owner);
}

// An array of str objects, one per distinct text, shared by every row that holds it.
template <typename Texts>
py::array text_array(const std::vector<std::uint32_t>& codes, const Texts& values) {
    // Each distinct text is decoded only once. "replace" turns invalid UTF-8 into replacement
    // characters instead of failing, so a null result means a Python error is already set.
    std::vector<py::object> texts;
    texts.reserve(values.size());
    for (const std::string& value : values) {
        PyObject* text = PyUnicode_DecodeUTF8(value.data(), static_cast<Py_ssize_t>(value.size()), "replace");
        if (text == nullptr) throw py::error_already_set();
        texts.push_back(py::reinterpret_steal<py::object>(text));
    }
    py::array array(py::dtype("O"), std::vector<py::ssize_t>{static_cast<py::ssize_t>(codes.size())});
    auto** cells = static_cast<PyObject**>(array.mutable_data());
    for (std::size_t row = 0; row < codes.size(); ++row) {
        // codes[row] indexes `texts`, so every code must be below values.size(). Each cell takes
        // its own reference: 10,000 rows that share one text hold a single str object with 10,000
        // references.
        PyObject* text = texts[codes[row]].ptr();
        Py_INCREF(text);
        cells[row] = text;
    }
    return array;
}

// The column gives up its storage. Numbers and times move into the array, and text codes and
// values are cleared once they have become str objects, so the Column is left empty afterwards.
py::array column_array(Column& column) {
    switch (column.type) {
        case ColumnType::Number: return owning_array(std::move(column.numbers), py::dtype("float64"));
        case ColumnType::Time: return owning_array(std::move(column.times), py::dtype("datetime64[us]"));
        case ColumnType::Text: {
            py::array array = text_array(column.codes, column.texts.values());
            column.codes = {};
            column.texts = {};
            return array;
        }
    }
    // Reached only when column.type is outside the three cases; it returns a default-constructed
    // py::array.
    return {};
}

py::dict read_columns(const std::string& path, const py::bytes& data, const std::string& format,
                      const py::object& progress) {
    const InputText text = input_text(path, data);
    const ExaminedInput input(text, source_request(path, format));
    // The collector is sized from the guessed upper bound before any record is read.
    CollectedColumns columns(rows_at_most(input));
    // Progress is measured in bytes of the examined text, with no record total.
    PythonProgress listener(progress, input.text().size(), 0);
    // Reading and finishing run without the GIL; only the progress listener takes it back. An
    // interrupt, or an exception of the callback, comes back out of without_gil as that Python
    // error.
    AstrometryDocument head = without_gil([&] {
        AstrometryDocument document = read_observations(input, columns, ReadingOptions{.progress = &listener});
        columns.finish();
        return document;
    });

    py::dict arrays;
    py::dict written;  // name -> (rows, texts) of the numbers not read from their shortest decimal
    // Walks every ADES field in id order. Fields that the input never filled have no column and
    // are left out, so the keys of `arrays` follow field order.
    for (std::size_t at = 0; at < kAdesFieldCount; ++at) {
        const auto field = static_cast<AdesFieldId>(at);
        Column* column = columns.column(field);
        if (column == nullptr) continue;
        const py::str name(std::string(ades_field_name(field)));
        arrays[name] = column_array(*column);
        // column_array has already emptied the values, but written_rows and written_texts are
        // separate members and are still intact here.
        if (!column->written_rows.empty()) {
            written[name] = py::make_tuple(owning_array(std::move(column->written_rows), py::dtype("uint32")),
                                           py::cast(column->written_texts));
        }
    }
    // The collector holds kinds as indexes into kObservationClassNames. The names are copied into
    // strings because text_array reads its values as std::string.
    std::vector<std::string> kind_names(kObservationClassNames.begin(), kObservationClassNames.end());
    arrays["kind"] = text_array(columns.kinds(), kind_names);

    // The reader's skipped lines come first and the collector's notes are appended after them.
    // stable_sort then orders everything by line number, and for equal line numbers it keeps the
    // reader's entries ahead of the notes.
    SkippedLines skipped = std::move(head.skipped);
    skipped.insert(skipped.end(), columns.notes().begin(), columns.notes().end());
    std::stable_sort(skipped.begin(), skipped.end(),
                     [](const SkippedLine& a, const SkippedLine& b) { return a.line_number < b.line_number; });
    py::dict result;
    result["columns"] = arrays;
    result["written"] = written;
    result["rows"] = columns.rows();
    result["header"] = header_to_dict(head.header);
    result["skipped"] = skipped_list(skipped);
    result["format"] = std::string(input.source().name());
    return result;
}

// The texts of a column, copied out of str objects; None and NaN stand for an absent value.
TextCells texts_of(const py::array& array) {
    if (array.dtype().kind() != 'O' || array.ndim() != 1) throw py::value_error("text columns must be object arrays");
    TextCells cells;
    const auto rows = static_cast<std::size_t>(array.shape(0));
    cells.reserve(rows, rows * 8);
    const auto stride = array.strides(0);
    const char* base = static_cast<const char*>(array.data());
    for (std::size_t row = 0; row < rows; ++row) {
        PyObject* cell = *reinterpret_cast<PyObject* const*>(base + static_cast<py::ssize_t>(row) * stride);
        if (cell == nullptr || cell == Py_None || (PyFloat_Check(cell) && PyFloat_AS_DOUBLE(cell) != PyFloat_AS_DOUBLE(cell))) {
            cells.push({});
            continue;
        }
        py::object text = py::reinterpret_borrow<py::object>(cell);
        if (!PyUnicode_Check(cell)) text = py::str(text);
        Py_ssize_t size = 0;
        const char* bytes = PyUnicode_AsUTF8AndSize(text.ptr(), &size);
        if (bytes == nullptr) throw py::error_already_set();
        cells.push(std::string_view(bytes, static_cast<std::size_t>(size)));
    }
    return cells;
}

template <typename T>
std::vector<T> values_of(const py::array& array) {
    // forcecast converts any numeric dtype to T, e.g. an int32 column to float64, making a
    // contiguous copy when needed; the values are then copied again into the vector. A null result
    // becomes a value_error.
    const auto values = py::array_t<T, py::array::c_style | py::array::forcecast>::ensure(array);
    if (!values) throw py::value_error("a column cannot be read as numbers");
    return std::vector<T>(values.data(), values.data() + values.size());
}

// (holds, name, array, written rows, written texts): holds is "number", "time" (int64
// microseconds) or "text"; the written texts of a number column, by row, or None.
GivenColumns given_columns(const py::list& columns, std::size_t rows, const py::object& kinds) {
    // Every entry is checked against `rows`, so a list of columns of mixed lengths is refused
    // before anything is written.
    std::vector<GivenColumn> given;
    for (const py::handle item : columns) {
        const auto entry = item.cast<py::tuple>();
        const std::string holds = entry[0].cast<std::string>();
        const std::string name = entry[1].cast<std::string>();
        const py::array array = entry[2].cast<py::array>();
        const std::optional<AdesFieldId> field = ades_field_id(name);
        // An unknown name fails here, before the array's contents are looked at.
        if (!field) throw py::value_error("not an ADES field: " + name);
        GivenColumn column;
        column.field = *field;
        if (holds == "number") {
            column.holds = GivenColumn::Holds::Numbers;
            column.numbers = values_of<double>(array);
        } else if (holds == "time") {
            column.holds = GivenColumn::Holds::Times;
            column.times = values_of<std::int64_t>(array);
        } else {
            column.texts = texts_of(array);
        }
        // Written rows are taken only for number and time columns. Each row must lie in [0, rows):
        // with rows = 3, row 3 is refused. There must be exactly one written text per row.
        if (column.holds != GivenColumn::Holds::Texts && !entry[3].is_none()) {
            for (const std::int64_t row : values_of<std::int64_t>(entry[3].cast<py::array>())) {
                if (row < 0 || static_cast<std::size_t>(row) >= rows) throw py::value_error("written rows out of range");
                column.written_rows.push_back(static_cast<std::size_t>(row));
            }
            column.written_texts = entry[4].cast<std::vector<std::string>>();
            if (column.written_texts.size() != column.written_rows.size()) throw py::value_error("written texts do not match their rows");
        }
        // The length check comes after the conversion: with rows = 100, a column of 99 values is
        // refused, whatever its type.
        if (column.size() != rows) throw py::value_error("column " + name + " has another length than the others");
        given.push_back(std::move(column));
    }
    // kinds = None gives empty TextCells, which are handed on like any other.
    TextCells kind_cells = kinds.is_none() ? TextCells() : texts_of(kinds.cast<py::array>());
    return GivenColumns(rows, std::move(given), std::move(kind_cells));
}

// Refuses, before anything is written, what --strict refuses.
void check_strict(bool strict, const SkippedLines& skipped) {
    // Nothing happens unless strict is set and something was actually left out. write_to calls
    // this after writing but before the text is taken or the file is committed, so a refused
    // conversion never produces output.
    if (!strict || skipped.empty()) return;
    std::string message = "Strict: nothing written, as the conversion leaves out or changes input:";
    for (const SkippedKind& kind : summarize_skipped_lines(skipped)) message += "\n" + describe_skipped_kind(kind);
    throw ConversionError(message);
}

// Writes through `write(output, skipped)` to the file `destination`, or gives the text when it is empty.
template <typename Write>
py::object write_to(const std::string& destination, bool strict, SkippedLines& skipped, Write&& write) {
    // With an empty destination the text is built in memory and returned as a str. Otherwise a
    // FileOutput is written and committed only after the strict check, so if `write` or the check
    // throws, commit is never reached. `write` fills `skipped` before check_strict reads it.
    if (destination.empty()) {
        std::string text = without_gil([&] {
            StringOutput output;
            write(output);
            check_strict(strict, skipped);
            return std::move(output).take();
        });
        return py::str(text);
    }
    without_gil([&] {
        FileOutput output(destination);
        write(output);
        check_strict(strict, skipped);
        output.commit();
        // without_gil returns what its work returns, so this branch returns a dummy 0 that is
        // discarded.
        return 0;
    });
    return py::none();
}

py::tuple write_columns(const py::list& columns, std::size_t rows, const py::object& kinds,
                        const std::string& destination, const std::string& format, const py::object& header,
                        bool include_provisional, bool strict, const py::object& progress) {
    // The columns are checked before the header, so a malformed column is reported ahead of a
    // header value of the wrong shape.
    GivenColumns source = given_columns(columns, rows, kinds);
    AstrometryDocument head;
    head.header = header_from_dict(header);
    const Format target = target_format(format);
    // Progress for writing counts rows, with no byte total.
    PythonProgress listener(progress, 0, rows);
    source.set_progress(&listener);
    SkippedLines left_out;
    py::object text = write_to(destination, strict, left_out, [&](TextOutput& output) {
        write_observations(head, source, target, include_provisional, output, &left_out);
    });
    // Returns (text, or None when written to a file; summary lines; per-line tuples).
    return py::make_tuple(text, skipped_summary(left_out), skipped_list(left_out));
}

IauToolkit toolkit_in(const std::string& tools_directory) {
    // Only the tools directory is set; the data directory stays empty.
    return IauToolkit{.data_directory = {}, .tools_directory = tools_directory};
}

py::tuple convert_input(const std::string& path, const py::bytes& data, const std::string& destination,
                        const std::string& to, const std::string& from, const std::string& blocks, bool archive,
                        bool strict, const std::string& engine, bool include_provisional,
                        const py::object& progress, const std::string& tools_directory) {
    const InputText text = input_text(path, data);
    ConversionRequest request = source_request(path, from);
    request.target = target_format(to);
    // The block mode is parsed and checked only after the input has been read and the target
    // parsed, so those errors are reported first.
    const std::optional<BlockMode> mode = block_mode_named(blocks);
    if (!mode) throw ConversionError("Unknown ADES block mode: " + blocks);
    request.block_mode = *mode;
    request.options = {.include_provisional_with_number = include_provisional, .archive = archive};
    SkippedLines skipped;
    std::ostringstream report;
    py::object converted;
    if (engine == "iau") {
        // The IAU engine converts the whole text in one call and reports into `report`. It takes
        // no progress listener, so `progress` is unused on this path.
        converted = write_to(destination, strict, skipped, [&](TextOutput& output) {
            const IauBackend backend(toolkit_in(tools_directory), report);
            output.text() = iau_convert_text({.conversion = request, .skipped = &skipped}, text.view(), backend);
            output.record_done();
        });
    } else if (engine == "own") {
        // The input is examined while the GIL is still held; only the conversion inside write_to
        // runs without it.
        const ExaminedInput examined(text, request);
        PythonProgress listener(progress, examined.text().size(), 0);
        converted = write_to(destination, strict, skipped, [&](TextOutput& output) {
            convert(request, examined, output, &listener, &skipped);
        });
    } else {
        throw py::value_error("engine must be \"own\" or \"iau\", not \"" + engine + "\"");
    }
    // The fourth element is the backend's report, which stays empty for the own engine.
    return py::make_tuple(converted, skipped_summary(skipped), skipped_list(skipped), report.str());
}

py::tuple detect_input(const std::string& path, const py::bytes& data) {
    const InputText text = input_text(path, data);
    const ExaminedInput examined(text, source_request(path, "auto"));
    // Returns (detected format name, number of blocks).
    return py::make_tuple(std::string(examined.source().name()), examined.blocks().size());
}

py::tuple validate_input(const std::string& path, const py::bytes& data, const std::string& from,
                         const std::string& schema, const std::string& tools_directory) {
    const InputText text = input_text(path, data);
    const ConversionRequest request = source_request(path, from);
    // With no schema, the engine's own checks run without the GIL, and the input passes only when
    // they yield no findings.
    if (schema.empty()) {
        const std::vector<std::string> findings = without_gil([&] { return validate(ExaminedInput(text, request)); });
        py::list list;
        for (const std::string& finding : findings) list.append(finding);
        return py::make_tuple(findings.empty(), list);
    }
    if (schema != "submit" && schema != "general") {
        throw py::value_error("schema must be None, \"submit\" or \"general\", not \"" + schema + "\"");
    }
    // check_against_schema refuses obs80 too, but with a std::runtime_error. Checking here first
    // raises the module's Error instead.
    if (ExaminedInput(text, request).source() == DetectedFormat::known(Format::obs80())) {
        throw ConversionError("The schema validators check ADES XML or PSV; the input is obs80.");
    }
    std::ostringstream out;
    std::ostringstream err;
    const int status = without_gil([&] {
        return cli::check_against_schema({.submit = schema == "submit",
                                          .text = text.view(),
                                          .source = request.source,
                                          .input_path = path,
                                          .toolkit = toolkit_in(tools_directory)},
                                         out, err);
    });
    py::list lines;
    // The tool's stdout comes first and its stderr after it, then both are split into lines. The
    // input passes only on status 0.
    std::istringstream report(out.str() + err.str());
    for (std::string line; std::getline(report, line);) lines.append(line);
    return py::make_tuple(status == 0, lines);
}

}  // namespace
}  // namespace vantiro::python

PYBIND11_MODULE(_engine, module) {
    using namespace vantiro;
    using namespace vantiro::python;
    module.doc() = "The engine under the vantiro package; use the package's functions.";
    module.def(
        "submission_catalogue",
        [](std::string_view network) {
            // A network that net_catalogue does not resolve gives kUnknownCatalogue.
            return std::string(net_catalogue(network).value_or(kUnknownCatalogue));
        },
        "The astCat code a submission gives an observation without one: the catalogue the NET line names, else UNK.",
        py::arg("network"));

    // The exception object is static so it lives as long as the module. Because it derives from
    // ValueError, Python code that catches ValueError also catches it.
    static const py::exception<ConversionError> error(module, "Error", PyExc_ValueError);
    // The engine's own failures of every listed kind become the module's Error, and file failures
    // become OSError. An exception none of these clauses matches propagates out of the translator
    // and is left to pybind11's remaining translators.
    py::register_exception_translator([](std::exception_ptr raised) {
        try {
            if (raised) std::rethrow_exception(raised);
        } catch (const ConversionError& failure) {
            PyErr_SetString(error.ptr(), failure.what());
        } catch (const ades::AdesError& failure) {
            PyErr_SetString(error.ptr(), failure.what());
        } catch (const xml::XmlParseError& failure) {
            PyErr_SetString(error.ptr(), failure.what());
        } catch (const IauBackendError& failure) {
            PyErr_SetString(error.ptr(), failure.what());
        } catch (const std::system_error& failure) {
            // The errno is kept only for the generic category: ENOENT gives OSError(2, ...), which
            // Python turns into FileNotFoundError. A code from any other category gives 0.
            const int code = failure.code().category() == std::generic_category() ? failure.code().value() : 0;
            PyErr_SetObject(PyExc_OSError, py::make_tuple(code, failure.what()).ptr());
        } catch (const text::FileReadError& failure) {
            PyErr_SetString(PyExc_OSError, failure.what());
        }
    });

    module.def("read", &read_columns, py::arg("path"), py::arg("data"), py::arg("format"), py::arg("progress"));
    module.def("write", &write_columns, py::arg("columns"), py::arg("rows"), py::arg("kinds"),
               py::arg("destination"), py::arg("format"), py::arg("header"), py::arg("include_provisional"),
               py::arg("strict"), py::arg("progress"));
    module.def("convert", &convert_input, py::arg("path"), py::arg("data"), py::arg("destination"), py::arg("to"),
               py::arg("source_format"), py::arg("blocks"), py::arg("archive"), py::arg("strict"), py::arg("engine"),
               py::arg("include_provisional"), py::arg("progress"), py::arg("tools_directory"));
    module.def("format_name", [](const std::string& spelling) { return std::string(target_format(spelling).name()); },
               py::arg("spelling"));
    module.def("detect", &detect_input, py::arg("path"), py::arg("data"));
    module.def("validate", &validate_input, py::arg("path"), py::arg("data"), py::arg("source_format"),
               py::arg("schema"), py::arg("tools_directory"));
    // VERSION and VANTIRO_BUILD_TOOLS_DIR come from the build as macros.
    module.attr("VERSION") = std::string(VERSION);
    module.attr("BUILD_TOOLS_DIRECTORY") = std::string(VANTIRO_BUILD_TOOLS_DIR);
    // FIELDS lists every ADES field name, in kAdesFields order.
    module.attr("FIELDS") = [] {
        py::list names;
        for (const AdesFieldInfo& field : kAdesFields) names.append(std::string(field.name));
        return names;
    }();
}
