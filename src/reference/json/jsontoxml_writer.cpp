#include "reference/json/jsontoxml_writer.hpp"

#include <new>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "reference/AdesError.hpp"
#include "reference/json/jsonmapping.hpp"
#include "reference/xmlutility/xmlutility_charset.hpp"
#include "reference/xmlutility/xmlutility_handles.hpp"

namespace ades {
namespace {

using nlohmann::ordered_json;

// A JSON value read whole from its events, as reading the whole text builds it.
class ValueCollector {
public:
    // Takes a scalar, or opens an object or array (`value` empty of the kind); gives whether the
    // value is complete.
    bool add(ordered_json value) {
        const bool container = value.is_structured();
        ordered_json* placed = place(std::move(value));
        if (container) open_.push_back(placed);
        return open_.empty();
    }
    void key(const std::string& name) { member_ = &(*open_.back())[name]; }
    // Closes the innermost object or array; gives whether the value is complete.
    bool close() {
        open_.pop_back();
        return open_.empty();
    }
    ordered_json take() { return std::move(value_); }

private:
    ordered_json* place(ordered_json value) {
        if (open_.empty()) {
            value_ = std::move(value);
            return &value_;
        }
        if (open_.back()->is_array()) {
            open_.back()->push_back(std::move(value));
            return &open_.back()->back();
        }
        *member_ = std::move(value);
        return member_;
    }

    ordered_json value_;
    std::vector<ordered_json*> open_;
    ordered_json* member_ = nullptr;
};

// An element made member by member, or the array of children of one name in one.
struct OpenElement {
    bool items = false;  // the array of children `name` of the element below
    std::string name = {};
    const JsonOutline* outline = nullptr;
    std::size_t depth = 0;
    xmlNode* parent = nullptr;
    ordered_json head = ordered_json::object();  // namespace declarations, attributes, text
    xmlNode* node = nullptr;                     // made once the head is complete
    std::string member = {};                     // the member whose value comes next
    JsonMemberKind memberKind = JsonMemberKind::Child;
    std::size_t children = 0;
    std::size_t nextLarge = 0;
};

class XmlOfJson final : public nlohmann::json_sax<ordered_json> {
public:
    XmlOfJson(const JsonOutline& root, XmlDocumentWriter& out)
        : root_(root), out_(out), document_(xmlNewDoc(xml::toXmlChar("1.0"))) {
        if (!document_) throw std::bad_alloc();
    }

    bool null() override { return scalar(nullptr); }
    bool boolean(bool value) override { return scalar(value); }
    bool number_integer(number_integer_t value) override { return scalar(value); }
    bool number_unsigned(number_unsigned_t value) override { return scalar(value); }
    bool number_float(number_float_t value, const string_t&) override { return scalar(value); }
    bool string(string_t& value) override { return scalar(value); }
    bool binary(binary_t& value) override { return scalar(ordered_json::binary(value)); }

    bool start_object(std::size_t) override {
        if (collector_) return collect(ordered_json::object());
        if (!inDocument_) {
            inDocument_ = true;
            return true;
        }
        if (open_.empty()) {
            open_.push_back({.name = rootName_, .outline = &root_, .depth = 1});
            return true;
        }
        OpenElement& owner = ownerOfNext();
        const std::size_t position = owner.children++;
        const auto& large = owner.outline->largeChildren;
        if (owner.nextLarge < large.size() && large[owner.nextLarge].first == position) {
            start(owner);
            OpenElement element{.name = nameOfNext(), .outline = large[owner.nextLarge++].second.get(),
                                .depth = owner.depth + 1, .parent = owner.node};
            open_.push_back(std::move(element));
            return true;
        }
        collector_.emplace();
        collectedName_ = nameOfNext();
        return collect(ordered_json::object());
    }

    bool key(string_t& name) override {
        if (collector_) {
            collector_->key(name);
        } else if (open_.empty()) {
            rootName_ = name;
        } else {
            open_.back().member = name;
            open_.back().memberKind = jsonMemberKind(name);
        }
        return true;
    }

    bool end_object() override {
        if (collector_) return closeCollected();
        if (open_.empty()) return true;  // the document
        OpenElement& element = open_.back();
        start(element);
        out_.end();
        if (element.parent != nullptr) {
            xmlUnlinkNode(element.node);
            xmlFreeNode(element.node);
        }
        open_.pop_back();
        return true;
    }

    bool start_array(std::size_t) override {
        if (collector_) return collect(ordered_json::array());
        open_.push_back({.items = true, .name = open_.back().member});
        return true;
    }

    bool end_array() override {
        if (collector_) return closeCollected();
        open_.pop_back();
        return true;
    }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& failure) override {
        throw AdesError(withoutExceptionId(failure.what()));  // the first reading read it whole
    }

private:
    bool scalar(ordered_json value) {
        if (collector_) return collect(std::move(value));
        OpenElement& container = open_.back();
        if (!container.items && container.memberKind != JsonMemberKind::Child) {
            container.head[container.member] = std::move(value);
            return true;
        }
        OpenElement& owner = ownerOfNext();
        ++owner.children;
        write(owner, nameOfNext(), value);
        return true;
    }

    bool collect(ordered_json value) {
        if (collector_->add(std::move(value))) deliverCollected();
        return true;
    }

    bool closeCollected() {
        if (collector_->close()) deliverCollected();
        return true;
    }

    void deliverCollected() {
        const ordered_json value = collector_->take();
        collector_.reset();
        write(ownerOfNext(), collectedName_, value);
    }

    // The element whose child the next value is: the innermost open one, or the one below the
    // array of children the next value is an item of.
    OpenElement& ownerOfNext() { return open_.back().items ? open_[open_.size() - 2] : open_.back(); }
    const std::string& nameOfNext() { return open_.back().items ? open_.back().name : open_.back().member; }

    // Makes the element from its head and writes its start tag, once.
    void start(OpenElement& element) {
        if (element.node != nullptr) return;
        element.node = addJsonElement(document_.get(), element.parent, element.name, element.head, element.depth);
        out_.start(document_.get(), element.node);
    }

    // A child element read whole: made, written and let go.
    void write(OpenElement& owner, const std::string& name, const ordered_json& value) {
        start(owner);
        xmlNode* const child = addJsonElement(document_.get(), owner.node, name, value, owner.depth + 1);
        out_.node(document_.get(), child);
        xmlUnlinkNode(child);
        xmlFreeNode(child);
    }

    const JsonOutline& root_;
    XmlDocumentWriter& out_;
    xml::DocumentPtr document_;
    bool inDocument_ = false;
    std::string rootName_;
    std::vector<OpenElement> open_;
    std::optional<ValueCollector> collector_;
    std::string collectedName_;
};

}  // namespace

void writeJsonAsXml(std::istream& input, const JsonOutline& root, XmlDocumentWriter& out) {
    XmlOfJson converter(root, out);
    ordered_json::sax_parse(input, &converter);
    out.finish();
}

}  // namespace ades
