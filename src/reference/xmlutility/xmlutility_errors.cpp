/*
 * Gathers libxml2 and libxslt diagnostics into one readable report. ScopedGenericErrorCapture
 * points the libraries' global error callbacks at an ErrorCollector for as long as it lives.
 * Structured errors arrive whole, while formatted ones arrive in pieces that are joined up to each
 * line feed. report then joins the kept messages once the work is done.
 */
#include "reference/xmlutility/xmlutility_errors.hpp"

#include <cstdarg>
#include <cstdio>
#include <string_view>

#include <libxml/globals.h>
#include <libxslt/xsltutils.h>

#include "text/whitespace.hpp"

namespace ades::xml {
namespace {

// A broken document can make a validator report thousands of problems; the first ones are
// what a reader needs.
constexpr std::size_t kMaxKeptErrors = 50;

}  // namespace

std::string describeError(const xmlError& error) {
    std::string where;
    if (error.file != nullptr && *error.file != '\0') {
        where += error.file;
    }
    if (error.line > 0) {
        where += (where.empty() ? "line " : ":") + std::to_string(error.line);
        if (error.int2 > 0) {
            where += ":" + std::to_string(error.int2);
        }
    }
    const std::string_view message =
        error.message != nullptr ? vantiro::text::trim(error.message) : "unknown XML error";
    return where.empty() ? std::string(message) : where + ": " + std::string(message);
}

void ErrorCollector::receiveStructured(void* collector, xmlError* error) {
    // Warnings, whose level is below XML_ERR_ERROR, are dropped.
    if (collector == nullptr || error == nullptr || error->level < XML_ERR_ERROR) {
        return;
    }
    static_cast<ErrorCollector*>(collector)->addError(describeError(*error));
}

void ErrorCollector::receiveFormatted(void* collector, const char* format, ...) {
    if (collector == nullptr || format == nullptr) {
        return;
    }
    va_list arguments;
    va_start(arguments, format);
    va_list copy;
    // The first vsnprintf uses up its va_list, so it measures on a copy and keeps the original for
    // the real formatting.
    va_copy(copy, arguments);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string piece;
    if (length > 0) {
        // The extra byte holds the NUL that vsnprintf writes, which the next resize cuts off
        // again.
        piece.resize(static_cast<std::size_t>(length) + 1);
        std::vsnprintf(piece.data(), piece.size(), format, arguments);
        piece.resize(static_cast<std::size_t>(length));
    }
    va_end(arguments);
    static_cast<ErrorCollector*>(collector)->appendFormatted(piece);
}

void ErrorCollector::addError(std::string message) {
    // A repeat of the message kept just before is skipped; once kMaxKeptErrors messages are kept,
    // later ones are only counted.
    if (!errors_.empty() && errors_.back() == message) {
        return;
    }
    if (errors_.size() < kMaxKeptErrors) {
        errors_.push_back(std::move(message));
    } else {
        ++dropped_;
    }
}

// The printf-style channels deliver a message in pieces; a line feed ends one message.
void ErrorCollector::appendFormatted(const std::string& piece) {
    for (const char c : piece) {
        if (c == '\n') {
            const std::string_view line = vantiro::text::trim(pendingLine_);
            if (!line.empty()) {
                addError(std::string(line));
            }
            pendingLine_.clear();
        } else {
            pendingLine_ += c;
        }
    }
}

std::string ErrorCollector::report(const std::string& fallback) const {
    std::vector<std::string> lines = errors_;
    // Text after the last line feed has not yet ended a message, but it is still reported.
    const std::string_view unfinished = vantiro::text::trim(pendingLine_);
    if (!unfinished.empty()) {
        lines.emplace_back(unfinished);
    }
    if (lines.empty()) {
        return fallback;
    }
    std::string text;
    for (const std::string& line : lines) {
        if (!text.empty()) {
            text += '\n';
        }
        text += line;
    }
    if (dropped_ > 0) {
        // For example, 53 messages with no back-to-back repeats give 50 lines followed by "(3 more
        // errors not shown)".
        text += "\n(" + std::to_string(dropped_) + " more errors not shown)";
    }
    return text;
}

// The previous handlers and contexts are saved before the new ones are installed, so the
// destructor can restore whatever was active before, even another capture.
ScopedGenericErrorCapture::ScopedGenericErrorCapture(ErrorCollector& collector)
    : previousXmlHandler_(xmlGenericError),
      previousXmlContext_(xmlGenericErrorContext),
      previousXsltHandler_(xsltGenericError),
      previousXsltContext_(xsltGenericErrorContext),
      previousStructuredHandler_(xmlStructuredError),
      previousStructuredContext_(xmlStructuredErrorContext) {
    xmlSetGenericErrorFunc(&collector, &ErrorCollector::receiveFormatted);
    xsltSetGenericErrorFunc(&collector, &ErrorCollector::receiveFormatted);
    xmlSetStructuredErrorFunc(&collector, &ErrorCollector::receiveStructured);
}

ScopedGenericErrorCapture::~ScopedGenericErrorCapture() {
    // Handlers are restored in the reverse order of installation.
    xmlSetStructuredErrorFunc(previousStructuredContext_, previousStructuredHandler_);
    xsltSetGenericErrorFunc(previousXsltContext_, previousXsltHandler_);
    xmlSetGenericErrorFunc(previousXmlContext_, previousXmlHandler_);
}

}  // namespace ades::xml
