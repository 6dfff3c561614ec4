#pragma once
// Where a writer's text goes: kept whole in a string, or handed on to a file a piece at a time.

#include <cstddef>
#include <string>
#include <string_view>

namespace vantiro {

// Writers append to text() and call record_done() after every complete record (a line, an
// element). Between records an output may hand on what has collected so far, so that a large
// text never has to sit in memory whole.
class TextOutput {
public:
    // How much text collects before it is handed on.
    static constexpr std::size_t kPieceBytes = std::size_t{1} << 20;

    TextOutput() = default;
    TextOutput(const TextOutput&) = delete;
    TextOutput& operator=(const TextOutput&) = delete;
    virtual ~TextOutput() = default;

    std::string& text() noexcept { return text_; }

    void record_done() {
        if (text_.size() >= kPieceBytes) hand_on(text_);
    }

    // The size the whole text is expected to reach, so that an output that keeps it all can
    // allocate it at once.
    virtual void expect(std::size_t bytes) = 0;

protected:
    // Passes the collected text on, leaving `text` empty; or keeps it.
    virtual void hand_on(std::string& text) = 0;

private:
    std::string text_;
};

// Keeps the whole text.
class StringOutput final : public TextOutput {
public:
    void expect(std::size_t bytes) override { text().reserve(bytes); }
    std::string take() && { return std::move(text()); }

private:
    void hand_on(std::string&) override {}
};

}  // namespace vantiro
