#define PCRE2_CODE_UNIT_WIDTH 8
#include "text/regex.hpp"

#include <pcre2.h>

#include <array>
#include <mutex>
#include <stdexcept>
#include <string>

namespace vantiro::text {
namespace {

struct CodeDeleter {
    void operator()(pcre2_code* code) const noexcept { pcre2_code_free(code); }
};
struct MatchDataDeleter {
    void operator()(pcre2_match_data* data) const noexcept { pcre2_match_data_free(data); }
};
using CodePtr = std::unique_ptr<pcre2_code, CodeDeleter>;
using MatchDataPtr = std::unique_ptr<pcre2_match_data, MatchDataDeleter>;

// UTF + UCP gives \w, \d, \s and \b their Unicode meaning; MATCH_INVALID_UTF lets malformed
// subjects be searched (malformed bytes simply never match) instead of failing.
constexpr uint32_t kBaseOptions = PCRE2_UTF | PCRE2_UCP | PCRE2_MATCH_INVALID_UTF;

std::string error_message(int code) {
    std::array<PCRE2_UCHAR, 256> buffer{};
    pcre2_get_error_message(code, buffer.data(), buffer.size());
    return reinterpret_cast<const char*>(buffer.data());
}

CodePtr compile(std::string_view pattern, uint32_t options) {
    int error = 0;
    PCRE2_SIZE offset = 0;
    CodePtr code(pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(),
                               options, &error, &offset, nullptr));
    if (!code) {
        throw std::invalid_argument("invalid regular expression \"" + std::string(pattern) +
                                    "\" at offset " + std::to_string(offset) + ": " +
                                    error_message(error));
    }
    pcre2_jit_compile(code.get(), PCRE2_JIT_COMPLETE);  // the interpreter serves if JIT can't
    return code;
}

using NameTable = std::vector<std::pair<std::string, std::size_t>>;

NameTable read_name_table(const pcre2_code* code) {
    uint32_t count = 0;
    uint32_t entry_size = 0;
    PCRE2_SPTR table = nullptr;
    pcre2_pattern_info(code, PCRE2_INFO_NAMECOUNT, &count);
    pcre2_pattern_info(code, PCRE2_INFO_NAMEENTRYSIZE, &entry_size);
    pcre2_pattern_info(code, PCRE2_INFO_NAMETABLE, &table);
    NameTable names;
    names.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        const PCRE2_SPTR entry = table + static_cast<std::size_t>(i) * entry_size;
        const std::size_t group = (static_cast<std::size_t>(entry[0]) << 8) | entry[1];
        names.emplace_back(reinterpret_cast<const char*>(entry + 2), group);
    }
    return names;
}

}  // namespace

// One compiled form per anchoring mode. Anchoring is compiled in rather than passed at match
// time because JIT code only runs for the options it was compiled with. The anchored forms
// are compiled on first use; std::call_once keeps a shared const Regex safe across threads.
struct Regex::Impl {
    enum Mode { Search, Start, Whole, ModeCount };

    std::string pattern;
    uint32_t options = 0;
    std::array<CodePtr, ModeCount> codes;
    std::array<std::once_flag, ModeCount> compiled;
    std::shared_ptr<const NameTable> names;
    std::size_t group_count = 0;

    const pcre2_code* code(Mode mode) {
        std::call_once(compiled[mode], [&] {
            static constexpr std::array<uint32_t, ModeCount> kAnchoring = {
                0, PCRE2_ANCHORED, PCRE2_ANCHORED | PCRE2_ENDANCHORED};
            codes[mode] = compile(pattern, options | kAnchoring[mode]);
        });
        return codes[mode].get();
    }

    std::optional<RegexMatch> run(Mode mode, std::string_view subject, std::size_t from);
};

std::optional<RegexMatch> Regex::Impl::run(Mode mode, std::string_view subject, std::size_t from) {
    if (from > subject.size()) return std::nullopt;
    const pcre2_code* const compiled_code = code(mode);
    const MatchDataPtr data(pcre2_match_data_create_from_pattern(compiled_code, nullptr));
    if (!data) throw std::bad_alloc();
    // A default-constructed view has no data pointer; PCRE2 wants one even for "".
    const char* const chars = subject.data() != nullptr ? subject.data() : "";
    const int rc = pcre2_match(compiled_code, reinterpret_cast<PCRE2_SPTR>(chars), subject.size(),
                               from, 0, data.get(), nullptr);
    if (rc == PCRE2_ERROR_NOMATCH) return std::nullopt;
    if (rc < 0) throw std::runtime_error("regular expression match failed: " + error_message(rc));

    const PCRE2_SIZE* const ovector = pcre2_get_ovector_pointer(data.get());
    RegexMatch match;
    match.subject_ = subject;
    match.names_ = names;
    match.groups_.resize(group_count + 1);
    for (std::size_t i = 0; i < static_cast<std::size_t>(rc) && i <= group_count; ++i) {
        if (ovector[2 * i] != PCRE2_UNSET) match.groups_[i].emplace(ovector[2 * i], ovector[2 * i + 1]);
    }
    match.start_ = ovector[0];
    match.end_ = ovector[1];
    return match;
}

Regex::Regex(std::string_view pattern, unsigned flags) : impl_(std::make_unique<Impl>()) {
    impl_->pattern = pattern;
    impl_->options = kBaseOptions | ((flags & Caseless) != 0 ? PCRE2_CASELESS : 0);
    const pcre2_code* const code = impl_->code(Impl::Search);  // throws on a bad pattern
    uint32_t captures = 0;
    pcre2_pattern_info(code, PCRE2_INFO_CAPTURECOUNT, &captures);
    impl_->group_count = captures;
    impl_->names = std::make_shared<const NameTable>(read_name_table(code));
}

Regex::~Regex() = default;
Regex::Regex(Regex&&) noexcept = default;
Regex& Regex::operator=(Regex&&) noexcept = default;

std::optional<RegexMatch> Regex::search(std::string_view subject, std::size_t from) const {
    return impl_->run(Impl::Search, subject, from);
}

std::optional<RegexMatch> Regex::match(std::string_view subject) const {
    return impl_->run(Impl::Start, subject, 0);
}

std::optional<RegexMatch> Regex::full_match(std::string_view subject) const {
    return impl_->run(Impl::Whole, subject, 0);
}

std::optional<std::string_view> RegexMatch::group(std::size_t index) const {
    if (index >= groups_.size()) {
        throw std::out_of_range("no group " + std::to_string(index) + " in the pattern");
    }
    const auto& span = groups_[index];
    if (!span) return std::nullopt;
    return subject_.substr(span->first, span->second - span->first);
}

std::optional<std::string_view> RegexMatch::group(std::string_view name) const {
    bool known = false;
    if (names_) {
        for (const auto& [group_name, index] : *names_) {
            if (group_name != name) continue;
            known = true;
            if (auto text = group(index)) return text;
        }
    }
    if (!known) throw std::out_of_range("no group named \"" + std::string(name) + "\" in the pattern");
    return std::nullopt;
}

}  // namespace vantiro::text
