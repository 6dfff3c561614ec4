#pragma once
// Writing an ADES XML document element by element, so that memory stays flat however long the
// input is. The text goes to a temporary file beside the destination, which replaces the
// destination only when the document is complete.
//
// The writer keeps the stack of open elements and offers the element stack's operations on it.
// Output failures do not interrupt the caller: the first one is kept, later writes are skipped,
// and commit() throws it.

#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <libxml/xmlwriter.h>

#include "reference/xmlutility_element.hpp"

namespace ades {

class StreamingXmlWriter {
public:
    // Starts the document (an XML declaration naming `encoding` exactly as given) in a new
    // temporary file in the folder of `destination`.
    StreamingXmlWriter(const std::filesystem::path& destination, const std::string& encoding);
    // Removes the temporary file unless the document was committed.
    ~StreamingXmlWriter();
    StreamingXmlWriter(const StreamingXmlWriter&) = delete;
    StreamingXmlWriter& operator=(const StreamingXmlWriter&) = delete;

    // The element stack's operations. An element written by add() without text is empty; the
    // root is never popped (AdesError, as for ElementStack).
    void add(std::string_view tag, std::optional<std::string_view> text = std::nullopt);
    void addPush(std::string_view tag, const Attributes& attributes = {});
    void pop();
    void addPopPush(std::string_view tag);

    // Open elements, the root included.
    std::size_t depth() const noexcept { return openElements_; }

    // Closes the open elements, ends the document and moves it over the destination. Throws the
    // first output failure (XmlError), if any.
    void commit();

private:
    struct FileCloser {
        void operator()(std::FILE* file) const noexcept { std::fclose(file); }
    };
    struct TextWriterDeleter {
        void operator()(xmlTextWriter* writer) const noexcept { xmlFreeTextWriter(writer); }
    };

    // The file behind the library's output buffer, and the error of its last failed write.
    struct FileSink {
        std::FILE* file = nullptr;
        int error = 0;
    };

    static int writeToFile(void* sink, const char* buffer, int length);

    void open(const std::string& encoding);
    void check(int result);
    void fail(const std::string& message);
    bool writing() const noexcept { return writer_ != nullptr && !failure_; }

    std::filesystem::path destination_;
    std::filesystem::path temporary_;
    std::unique_ptr<std::FILE, FileCloser> file_;
    FileSink sink_;
    std::unique_ptr<xmlTextWriter, TextWriterDeleter> writer_;
    std::size_t openElements_ = 0;
    std::exception_ptr failure_;
    bool committed_ = false;
};

}  // namespace ades
