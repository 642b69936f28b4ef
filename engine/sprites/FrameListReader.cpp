/*
 * Turns the text of a property list into frame records in two layers. pugixml builds the element
 * tree, which parseList() and parseFrame() walk through forEachEntry(), while BraceCursor reads
 * the numbers packed into strings such as "{64,34}". Any deviation throws Malformed from wherever
 * it is found, and parse() catches it, so a caller gets either the complete list or nothing.
 */
#include "engine/sprites/FrameListReader.h"

#include <pugixml.hpp>

#include <charconv>
#include <cmath>
#include <string_view>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Thrown inside the reader when the list deviates from the format; parse() turns it into
// a log line and an empty result.
struct Malformed {
    // Says what is wrong but not in which list; parse() adds the origin when it logs.
    std::string reason;
};

// Walks "{{x,y},{w,h}}" and "{x,y}" strings.
class BraceCursor {
public:
    explicit BraceCursor(std::string_view text) : m_text(text) {}

    void expect(char c) {
        skipSpaces();
        // The bounds test comes first, so text that ends too early fails instead of being read
        // past its end.
        if (m_pos >= m_text.size() || m_text[m_pos] != c) fail();
        ++m_pos;
    }
    float number() {
        skipSpaces();
        float value = 0;
        const char* first = m_text.data() + m_pos;
        const char* last = m_text.data() + m_text.size();
        if (first != last && *first == '+') ++first;  // from_chars takes no plus sign
        auto [end, error] = std::from_chars(first, last, value);
        // from_chars also accepts "inf" and "nan", which isfinite() turns away; a number too large
        // for a float comes back as an error.
        if (error != std::errc() || !std::isfinite(value)) fail();
        m_pos = static_cast<size_t>(end - m_text.data());
        return value;
    }
    // "{a,b}"
    Vec2 pair() {
        expect('{');
        float a = number();
        expect(',');
        float b = number();
        expect('}');
        return {a, b};
    }
    // Rejects leftovers: "{1,2}x" reads as a good pair but fails here.
    void expectEnd() {
        skipSpaces();
        if (m_pos != m_text.size()) fail();
    }

private:
    void skipSpaces() {
        while (m_pos < m_text.size() && (m_text[m_pos] == ' ' || m_text[m_pos] == '\t')) ++m_pos;
    }
    [[noreturn]] void fail() const { throw Malformed{"bad value \"" + std::string(m_text) + "\""}; }

    std::string_view m_text;
    size_t m_pos = 0;
};

Vec2 parsePoint(std::string_view text) {
    BraceCursor cursor(text);
    Vec2 point = cursor.pair();
    cursor.expectEnd();
    return point;
}

// Offsets and origins may be negative, so the sign is checked only for sizes. The text is passed
// along just for the message.
Size checkedSize(const Vec2& extent, std::string_view text) {
    if (extent.x < 0 || extent.y < 0) throw Malformed{"negative size \"" + std::string(text) + "\""};
    return Size(extent);
}

Size parseSize(std::string_view text) { return checkedSize(parsePoint(text), text); }

// For "{{2,2},{64,32}}" the outer brace is taken first, then pair() reads the origin 2,2 and,
// after the comma, the size 64,32.
Rect parseRect(std::string_view text) {
    BraceCursor cursor(text);
    cursor.expect('{');
    Vec2 origin = cursor.pair();
    cursor.expect(',');
    Vec2 extent = cursor.pair();
    cursor.expect('}');
    cursor.expectEnd();
    return {origin, checkedSize(extent, text)};
}

// Calls visit(key, value) for every key/value pair of a <dict>.
template <class Visit>
void forEachEntry(const pugi::xml_node& dict, Visit visit) {
    // pugixml by default leaves out comments and whitespace-only text, so keys and values are
    // direct neighbours here. Stray text has an empty name and is rejected as not being a <key>.
    for (pugi::xml_node key = dict.first_child(); key; key = key.next_sibling()) {
        if (std::string_view(key.name()) != "key") throw Malformed{std::string("<") + key.name() + "> where a <key> belongs"};
        pugi::xml_node value = key.next_sibling();
        if (!value) throw Malformed{std::string("key \"") + key.child_value() + "\" has no value"};
        visit(std::string_view(key.child_value()), value);
        // Steps onto the value, so the loop's own next_sibling() lands on the following key.
        key = value;
    }
}

// A null node has an empty name, so it fails this test as well.
pugi::xml_node requireElement(const pugi::xml_node& node, std::string_view name, std::string_view what) {
    if (std::string_view(node.name()) != name)
        throw Malformed{std::string(what) + " must be a <" + std::string(name) + ">"};
    return node;
}

// The view points into the document's memory, so it must be parsed or copied before the document
// goes. An empty <string/> gives an empty view.
std::string_view stringValue(const pugi::xml_node& node, std::string_view key) {
    return requireElement(node, "string", key).child_value();
}

bool boolValue(const pugi::xml_node& node, std::string_view key) {
    std::string_view name = node.name();
    if (name == "true") return true;
    if (name == "false") return false;
    throw Malformed{std::string(key) + " must be <true/> or <false/>"};
}

FrameListReader::Frame parseFrame(const std::string& name, const pugi::xml_node& dict) {
    FrameListReader::Frame frame;
    frame.name = name;
    bool hasRect = false, hasSourceSize = false;
    // Keys may come in any order, and when one is repeated the later value wins.
    forEachEntry(requireElement(dict, "dict", name), [&](std::string_view key, const pugi::xml_node& value) {
        if (key == "frame") {
            frame.rect = parseRect(stringValue(value, key));
            hasRect = true;
        } else if (key == "offset") {
            frame.offset = parsePoint(stringValue(value, key));
        } else if (key == "rotated") {
            frame.rotated = boolValue(value, key);
        } else if (key == "sourceSize") {
            frame.sourceSize = parseSize(stringValue(value, key));
            hasSourceSize = true;
        }
    });
    if (!hasRect) throw Malformed{"frame \"" + name + "\" has no rectangle"};
    // Done after the whole dict is read, because sourceSize may stand before or after frame.
    if (!hasSourceSize) frame.sourceSize = frame.rect.size;
    return frame;
}

FrameListReader::FrameList parseList(const pugi::xml_document& document) {
    // Calls on a null pugixml node return null again, so the one test below covers both a missing
    // <plist> and an empty one.
    pugi::xml_node root = document.child("plist").first_child();
    if (!root) throw Malformed{"no <plist> with a <dict>"};
    FrameListReader::FrameList list;
    bool hasFrames = false;
    forEachEntry(requireElement(root, "dict", "the property list"), [&](std::string_view key, const pugi::xml_node& value) {
        if (key == "frames") {
            hasFrames = true;
            forEachEntry(requireElement(value, "dict", key), [&](std::string_view name, const pugi::xml_node& frame) {
                // Names are not checked for duplicates; two pictures with the same name give two
                // entries.
                list.frames.push_back(parseFrame(std::string(name), frame));
            });
        } else if (key == "metadata") {
            forEachEntry(requireElement(value, "dict", key), [&](std::string_view entry, const pugi::xml_node& data) {
                if (entry == "textureFileName") list.textureFileName = stringValue(data, entry);
            });
        }
    });
    // The key itself is required, but its dict may be empty, which gives a valid list without
    // frames.
    if (!hasFrames) throw Malformed{"no frames"};
    return list;
}

}  // namespace

std::optional<FrameListReader::FrameList> FrameListReader::parse(const std::string& text, const std::string& origin) {
    pugi::xml_document document;
    pugi::xml_parse_result parsed = document.load_buffer(text.data(), text.size());
    // Broken XML is reported here with pugixml's own message and offset; a well-formed document
    // with the wrong content takes the Malformed route below.
    if (!parsed) {
        log("FrameListReader: %s is not XML: %s at offset %td", origin.c_str(), parsed.description(), parsed.offset);
        return std::nullopt;
    }
    try {
        return parseList(document);
    } catch (const Malformed& malformed) {
        log("FrameListReader: malformed frame list %s: %s", origin.c_str(), malformed.reason.c_str());
        return std::nullopt;
    }
}

}  // namespace engine
