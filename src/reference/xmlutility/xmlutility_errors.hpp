#pragma once
// Failures of the XML library and the means to capture its messages instead of letting it
// print them to standard error.

#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

#include <libxml/xmlerror.h>

namespace ades {

// A failure of libxml2 or libxslt: a file that cannot be read or is not well-formed XML, a
// stylesheet or schema that does not compile, a document that a schema rejects, an element
// tag or text that XML cannot carry. The message is the library's.
class XmlError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace ades

namespace ades::xml {

// "file:line:column: message" (the parts that the library knows), without a final line feed.
std::string describeError(const xmlError& error);

// Receives the library's error reports for one operation. Warnings are kept apart from
// errors; only errors make an operation fail.
class ErrorCollector {
public:
    // Callback for xmlStructuredErrorFunc-style hooks; `collector` is an ErrorCollector*.
    static void receiveStructured(void* collector, xmlError* error);
    // Callback for printf-style hooks (libxslt, libxml2's generic channel).
    static void receiveFormatted(void* collector, const char* format, ...);

    void addError(std::string message);
    bool hasErrors() const noexcept { return !errors_.empty(); }
    const std::vector<std::string>& errors() const noexcept { return errors_; }
    // All error messages, one per line; `fallback` when none was reported.
    std::string report(const std::string& fallback) const;

private:
    void appendFormatted(const std::string& piece);

    std::vector<std::string> errors_;
    std::size_t dropped_ = 0;
    std::string pendingLine_;
};

// Sends libxml2's and libxslt's process-wide generic error channels to a collector while it
// lives, and restores the previous handlers afterwards. libxslt reports stylesheet compile
// errors only through that channel.
class ScopedGenericErrorCapture {
public:
    explicit ScopedGenericErrorCapture(ErrorCollector& collector);
    ~ScopedGenericErrorCapture();
    ScopedGenericErrorCapture(const ScopedGenericErrorCapture&) = delete;
    ScopedGenericErrorCapture& operator=(const ScopedGenericErrorCapture&) = delete;

private:
    xmlGenericErrorFunc previousXmlHandler_;
    void* previousXmlContext_;
    xmlGenericErrorFunc previousXsltHandler_;
    void* previousXsltContext_;
    xmlStructuredErrorFunc previousStructuredHandler_;
    void* previousStructuredContext_;
};

}  // namespace ades::xml
