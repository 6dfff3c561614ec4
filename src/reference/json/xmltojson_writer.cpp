/*
 * Writes the JSON form of an XML document while a reader walks through it, so that only the
 * elements the outline marks large are handled piece by piece. JsonOfXml keeps a stack of open
 * large elements. A start tag opens the root, opens a large child, or expands a small child and
 * serialises it whole, and an end tag that reaches the loop closes the innermost large element.
 * Each large element writes its groups of same-named children in outline order: the group at
 * `current` goes straight to the element's sink, later groups wait in a JsonSpool, and itemDone
 * drains the spools as groups complete. JsonSpool keeps text in memory up to kMemoryBytes and then
 * moves it to an unnamed temporary file.
 */
#include "reference/json/xmltojson_writer.hpp"

#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "reference/AdesError.hpp"
#include "reference/json/jsonmapping.hpp"
#include "reference/xmlutility/xmlutility_tree.hpp"

namespace ades {
namespace {

using nlohmann::ordered_json;

// Four blanks per level, the same indent that serialised passes to dump, so streamed parts and
// whole dumped values line up.
constexpr std::size_t kIndentStep = 4;

std::string indent(std::size_t level) { return std::string(kIndentStep * level, ' '); }

// `json` serialised as it stands `level` levels deep: its lines after the first indented so much
// further. JSON strings hold no raw line break, so every one in the text starts a line.
std::string serialised(const ordered_json& json, std::size_t level) {
    // Indent 4 with non-ASCII characters left unescaped; the text starts at column 0 and is
    // shifted below.
    const std::string text = json.dump(static_cast<int>(kIndentStep), ' ', false);
    // A value at level 0 needs no shift.
    if (level == 0) return text;
    const std::string lineBreak = "\n" + indent(level);
    std::string out;
    // Extra room for the blanks each line break gains.
    out.reserve(text.size() + text.size() / 4);
    for (const char c : text) {
        if (c == '\n') {
            out += lineBreak;
        } else {
            out += c;
        }
    }
    return out;
}

// A single JSON string literal with quotes and escapes: indent -1 keeps it on one line, and
// non-ASCII text passes through unescaped.
std::string jsonString(const std::string& text) { return ordered_json(text).dump(-1, ' ', false); }

// Only these node kinds add to a kept text, so comments and processing instructions inside a large
// element are dropped.
bool isCharacterData(int readerNodeType) {
    return readerNodeType == XML_READER_TYPE_TEXT || readerNodeType == XML_READER_TYPE_CDATA ||
           readerNodeType == XML_READER_TYPE_ENTITY_REFERENCE || readerNodeType == XML_READER_TYPE_WHITESPACE ||
           readerNodeType == XML_READER_TYPE_SIGNIFICANT_WHITESPACE;
}

// A large element being written: its object's members so far, and where each group of its
// children stands.
struct LargeElement {
    const XmlOutline* outline = nullptr;
    JsonSink* out = nullptr;
    std::size_t level = 0;          // of the element's value
    std::size_t groupInParent = 0;  // the group of the parent's children it belongs to
    std::size_t members = 0;        // written to `out`
    std::size_t children = 0;       // child elements met
    std::size_t nextLarge = 0;      // the next of outline->largeChildren
    std::size_t current = 0;        // the group written to `out`; later ones wait in spools
    std::vector<std::size_t> written = {};  // items begun, per group
    std::vector<std::unique_ptr<JsonSpool>> spools = {};
    std::unordered_map<std::string, std::size_t> groupOf = {};
    std::string text = {};  // when the element keeps it
};

class JsonOfXml {
public:
    JsonOfXml(DecodedXmlReader& reader, JsonSink& out) : reader_(reader), out_(out) {}

    void write(const XmlOutline* rootOutline) {
        // Each branch of the loop leaves the reader on its next node; element starts return that
        // state themselves, so the loop must not read again after them.
        bool more = reader_.read();
        while (more) {
            const int type = reader_.nodeType();
            if (type == XML_READER_TYPE_ELEMENT) {
                // With nothing open the element is the root; otherwise it is a child of the
                // innermost large element.
                more = open_.empty() ? root(rootOutline) : child();
                continue;
            }
            if (type == XML_READER_TYPE_END_ELEMENT) {
                // Small elements leave through reader_.skip(), so an end tag met here is taken as
                // the close of the innermost large element.
                endLarge();
            } else if (isCharacterData(type) && !open_.empty() && open_.back().outline->keepsText) {
                bool found = false;
                xml::appendCharacterData(open_.back().text, found, reader_.node());
            }
            more = reader_.read();
        }
    }

private:
    bool root(const XmlOutline* outline) {
        const xmlNode* const node = reader_.node();
        // Opens the document object with the root's prefixed name as its only key, e.g. `{` then
        // four blanks and `"ades": `.
        out_.write("{\n" + indent(1) + jsonString(xml::prefixedName(node->name, node->ns)) + ": ");
        if (outline == nullptr) {
            // A root without an outline is serialised whole at level 1 and the document is closed
            // at once.
            out_.write(serialised(elementNodeToJson(reader_.expand()), 1) + "\n}");
            return reader_.skip();
        }
        // A large root writes straight to the final sink at level 1; its group in a parent is
        // unused.
        openLarge(node, outline, out_, 1, 0);
        return reader_.read();
    }

    bool child() {
        LargeElement& parent = open_.back();
        const xmlNode* const node = reader_.node();
        // at() throws std::out_of_range for a child name missing from the outline, so the outline
        // must come from the first reading of this same document.
        const std::size_t group = parent.groupOf.at(xml::prefixedName(node->name, node->ns));
        const XmlOutline::Group& info = parent.outline->groups[group];
        JsonSink& destination = groupSink(parent, group);
        // A group counted more than once becomes a JSON array; a group with a single child becomes
        // a plain member value.
        const bool array = info.count > 1;
        if (parent.written[group] == 0) {
            // Only a group written directly gets its comma and indent here; a spooled group gets
            // them from itemDone when its spool is moved into place.
            if (&destination == parent.out) startMember(parent);
            destination.write(jsonString(info.name) + (array ? ": [" : ": "));
        }
        // Array items sit one level below the key. With the parent at level 1, the key is indented
        // 8 blanks and each item 12.
        if (array) destination.write((parent.written[group] == 0 ? "\n" : ",\n") + indent(parent.level + 2));
        ++parent.written[group];
        const std::size_t level = parent.level + (array ? 2 : 1);
        const std::size_t position = parent.children++;
        const auto& large = parent.outline->largeChildren;
        // largeChildren pairs child positions with outlines in position order, so nextLarge only
        // needs to compare its next entry with the running child count.
        if (parent.nextLarge < large.size() && large[parent.nextLarge].first == position) {
            const XmlOutline* const outline = large[parent.nextLarge++].second.get();
            // The large child writes to the same destination as its group, which may be a spool.
            openLarge(node, outline, destination, level, group);
            return reader_.read();
        }
        destination.write(serialised(elementNodeToJson(reader_.expand()), level));
        itemDone(parent, group);
        // The child is complete, so the reader jumps past its subtree.
        return reader_.skip();
    }

    void openLarge(const xmlNode* node, const XmlOutline* outline, JsonSink& out, std::size_t level,
                   std::size_t groupInParent) {
        LargeElement element{.outline = outline, .out = &out, .level = level, .groupInParent = groupInParent};
        // written and spools are indexed by group and sized once here; groupOf maps each group's
        // name to its index.
        const std::size_t groups = outline->groups.size();
        element.written.assign(groups, 0);
        element.spools.resize(groups);
        for (std::size_t group = 0; group < groups; ++group) element.groupOf[outline->groups[group].name] = group;
        out.write("{");
        // Attributes become the first members, before any child group.
        ordered_json attributes = ordered_json::object();
        addAttributeMembers(attributes, node);
        for (const auto& [key, value] : attributes.items()) {
            startMember(element);
            out.write(jsonString(key) + ": " + value.dump(-1, ' ', false));
        }
        open_.push_back(std::move(element));
    }

    void endLarge() {
        // The element leaves the stack before it is finished, so its kept text is written as its
        // last member.
        LargeElement element = std::move(open_.back());
        open_.pop_back();
        if (element.outline->keepsText) {
            startMember(element);
            element.out->write(jsonString(kJsonTextKey) + ": " + jsonString(element.text));
        }
        // The closing brace sits at the element's own level, 4 blanks for a root at level 1.
        element.out->write("\n" + indent(element.level) + "}");
        if (open_.empty()) {
            // The root's close also closes the document object opened in root().
            out_.write("\n}");
            return;
        }
        // A finished large child counts as one item of its group in the parent.
        itemDone(open_.back(), element.groupInParent);
    }

    static void startMember(LargeElement& element) {
        // The member count decides the separator: no comma before the first member.
        element.out->write((element.members++ == 0 ? "\n" : ",\n") + indent(element.level + 1));
    }

    // The group being written goes to the element's own sink; a later group waits in its spool.
    static JsonSink& groupSink(LargeElement& element, std::size_t group) {
        if (group == element.current) return *element.out;
        std::unique_ptr<JsonSpool>& spool = element.spools[group];
        if (!spool) spool = std::make_unique<JsonSpool>();
        return *spool;
    }

    // An item of `group` has been written; a complete group is closed, and once the group being
    // written is complete, the groups after it follow from their spools.
    static void itemDone(LargeElement& element, std::size_t group) {
        const XmlOutline::Group& info = element.outline->groups[group];
        // Nothing more to do while the group is incomplete.
        if (element.written[group] < info.count) return;
        // The closing bracket lines up with the group's key at level + 1.
        if (info.count > 1) groupSink(element, group).write("\n" + indent(element.level + 1) + "]");
        if (group != element.current) return;
        const std::vector<XmlOutline::Group>& groups = element.outline->groups;
        // Walks past every completed group. For counts [2, 1, 3]: an item of group 1 arriving
        // while group 0 has one of two is spooled; when group 0's second item is done, current
        // moves to 1 and spool 1 is moved over, then to 2, which has no spool yet, and the walk
        // stops since group 2 has none of its 3.
        while (element.current < groups.size() && element.written[element.current] == groups[element.current].count) {
            ++element.current;
            // Only groups that already received text have a spool; a group not yet met starts
            // itself later through child(), now writing directly.
            if (element.current < groups.size() && element.spools[element.current]) {
                startMember(element);
                element.spools[element.current]->moveTo(*element.out);
                element.spools[element.current].reset();
            }
        }
    }

    DecodedXmlReader& reader_;
    JsonSink& out_;
    std::vector<LargeElement> open_;
};

}  // namespace

void JsonSpool::write(std::string_view text) {
    // Text stays in memory while the total fits kMemoryBytes (1 MiB).
    if (!file_ && memory_.size() + text.size() <= kMemoryBytes) {
        memory_ += text;
        return;
    }
    if (!file_) {
        file_.reset(std::tmpfile());
        if (!file_) throw AdesError("cannot create a temporary file for the JSON text");
        // On the first overflow the file is opened and the memory held so far is written into it
        // through this same method, which now finds file_ set, so the order of the text is kept.
        const std::string kept = std::move(memory_);
        // A moved-from string is left in an unspecified state, so it is cleared before reuse.
        memory_.clear();
        write(kept);
    }
    if (std::fwrite(text.data(), 1, text.size(), file_.get()) != text.size()) {
        throw AdesError("cannot write the temporary file of the JSON text");
    }
}

void JsonSpool::moveTo(JsonSink& out) {
    if (!file_) {
        out.write(memory_);
        memory_.clear();
        return;
    }
    // Buffered writes are flushed and the file is rewound before it is read back.
    if (std::fflush(file_.get()) != 0 || std::fseek(file_.get(), 0, SEEK_SET) != 0) {
        throw AdesError("cannot read back the temporary file of the JSON text");
    }
    // Copies the file out in 64 KiB pieces, so a large spool never sits in memory whole.
    std::string piece(std::size_t{1} << 16, '\0');
    std::size_t count = 0;
    while ((count = std::fread(piece.data(), 1, piece.size(), file_.get())) > 0) {
        out.write(std::string_view(piece).substr(0, count));
    }
    if (std::ferror(file_.get()) != 0) throw AdesError("cannot read back the temporary file of the JSON text");
    // Closing the file through its deleter empties the spool; memory_ is already empty once the
    // file exists.
    file_.reset();
}

void writeXmlAsJson(DecodedXmlReader& reader, const XmlOutline* outline, JsonSink& out) {
    JsonOfXml(reader, out).write(outline);
}

}  // namespace ades
