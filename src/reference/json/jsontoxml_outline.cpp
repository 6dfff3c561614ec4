#include "reference/json/jsontoxml_outline.hpp"

#include <optional>
#include <unordered_set>

#include <nlohmann/json.hpp>

#include "reference/AdesError.hpp"
#include "reference/json/jsonmapping.hpp"

namespace ades {
namespace {

using nlohmann::ordered_json;

// An object or array being read.
struct OpenValue {
    enum class Kind { Document, Element, Items, Other };
    Kind kind = Kind::Other;
    // An element's object: its outline, its names, which kinds of member came.
    std::unique_ptr<JsonOutline> outline;
    std::unordered_set<std::string> names;
    std::optional<JsonMemberKind> member;  // of the value that follows
    bool pastNamespaces = false;
    bool pastHead = false;  // a child came
    std::size_t position = 0;   // among the parent's children
    std::size_t children = 0;
    std::size_t values = 0;     // inside
};

class JsonOutliner final : public nlohmann::json_sax<ordered_json> {
public:
    JsonOutliner(const std::string& name, std::size_t largeValues) : name_(name), largeValues_(largeValues) {}

    std::unique_ptr<JsonOutline> result() { return regular_ ? std::move(root_) : nullptr; }

    bool null() override { return scalar(); }
    bool boolean(bool) override { return scalar(); }
    bool number_integer(number_integer_t) override { return scalar(); }
    bool number_unsigned(number_unsigned_t) override { return scalar(); }
    bool number_float(number_float_t, const string_t&) override { return scalar(); }
    bool string(string_t&) override { return scalar(); }
    bool binary(binary_t&) override { return scalar(); }

    bool start_object(std::size_t) override {
        OpenValue value;
        if (open_.empty()) {
            value.kind = OpenValue::Kind::Document;
        } else if (const std::optional<std::size_t> position = elementPosition()) {
            value.kind = OpenValue::Kind::Element;
            value.outline = std::make_unique<JsonOutline>();
            value.position = *position;
        } else {
            regular_ = false;  // an object where a text belongs, or the root in an array
        }
        countValue();
        open_.push_back(std::move(value));
        return true;
    }

    bool key(string_t& key) override {
        OpenValue& object = open_.back();
        if (object.kind == OpenValue::Kind::Document) {
            // The document names the root element, once.
            regular_ = regular_ && object.names.empty();
            object.names.insert(key);
            object.member = JsonMemberKind::Child;
            return true;
        }
        if (object.kind != OpenValue::Kind::Element) return true;
        const JsonMemberKind member = jsonMemberKind(key);
        const bool inOrder = member == JsonMemberKind::NamespaceDeclaration ? !object.pastNamespaces
                             : member == JsonMemberKind::Child                ? true
                                                                               : !object.pastHead;
        regular_ = regular_ && inOrder && object.names.insert(key).second;
        object.pastNamespaces = object.pastNamespaces || member != JsonMemberKind::NamespaceDeclaration;
        object.pastHead = object.pastHead || member == JsonMemberKind::Child;
        object.member = member;
        return true;
    }

    bool end_object() override {
        OpenValue done = std::move(open_.back());
        open_.pop_back();
        if (done.kind == OpenValue::Kind::Document) {
            regular_ = regular_ && done.names.size() == 1;
            return true;
        }
        addInside(done.values);
        if (done.kind != OpenValue::Kind::Element || done.values <= largeValues_) return true;
        if (OpenValue* const parent = parentElement()) {
            parent->outline->largeChildren.emplace_back(done.position, std::move(done.outline));
        } else {
            root_ = std::move(done.outline);
        }
        return true;
    }

    bool start_array(std::size_t) override {
        OpenValue value;
        // The children of one name; an array elsewhere (inside an array, as the root, as a text)
        // is refused by the conversion.
        const bool items = !open_.empty() && open_.back().kind == OpenValue::Kind::Element &&
                           open_.back().member == JsonMemberKind::Child;
        value.kind = items ? OpenValue::Kind::Items : OpenValue::Kind::Other;
        regular_ = regular_ && items;
        countValue();
        open_.push_back(std::move(value));
        return true;
    }

    bool end_array() override {
        const std::size_t values = open_.back().values;
        open_.pop_back();
        addInside(values);
        return true;
    }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& failure) override {
        if (dynamic_cast<const nlohmann::json::parse_error*>(&failure) != nullptr) {
            throw AdesError(name_ + ": " + withoutExceptionId(failure.what()));
        }
        if (const auto* range = dynamic_cast<const nlohmann::json::out_of_range*>(&failure)) {
            throw *range;  // as reading the whole text lets it go
        }
        throw AdesError(name_ + ": " + withoutExceptionId(failure.what()));
    }

private:
    bool scalar() {
        if (!open_.empty() && open_.back().kind == OpenValue::Kind::Document) {
            regular_ = false;  // a root element that is a text is small anyway
        }
        elementPosition();
        countValue();
        return true;
    }

    // The position among its parent's children of the element that the next value is, if it is
    // one (a child member's value, or an item of the array of a child member).
    std::optional<std::size_t> elementPosition() {
        if (open_.empty()) return std::nullopt;
        OpenValue& container = open_.back();
        if (container.kind == OpenValue::Kind::Document) return 0;
        if (container.kind == OpenValue::Kind::Items) return parentElement()->children++;
        if (container.kind == OpenValue::Kind::Element && container.member == JsonMemberKind::Child) {
            return container.children++;
        }
        return std::nullopt;
    }

    // The innermost element whose children the open values are; null when there is none.
    OpenValue* parentElement() {
        for (auto open = open_.rbegin(); open != open_.rend(); ++open) {
            if (open->kind == OpenValue::Kind::Element) return &*open;
            if (open->kind == OpenValue::Kind::Document) return nullptr;
        }
        return nullptr;
    }

    void countValue() {
        if (!open_.empty()) ++open_.back().values;
    }
    void addInside(std::size_t values) {
        if (!open_.empty()) open_.back().values += values;
    }

    const std::string& name_;
    const std::size_t largeValues_;
    std::vector<OpenValue> open_;
    std::unique_ptr<JsonOutline> root_;
    bool regular_ = true;
};

}  // namespace

std::string withoutExceptionId(const std::string& message) {
    const std::size_t end = message.find("] ");
    return message.rfind("[json.exception.", 0) == 0 && end != std::string::npos ? message.substr(end + 2)
                                                                                   : message;
}

std::unique_ptr<JsonOutline> outlineJson(std::istream& input, const std::string& name, std::size_t largeValues) {
    JsonOutliner outliner(name, largeValues);
    ordered_json::sax_parse(input, &outliner);
    return outliner.result();
}

}  // namespace ades
