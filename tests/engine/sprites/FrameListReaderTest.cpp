/*
 * Feeds property list text straight to the frame list reader and checks the parsed frames, or the
 * refusal. Two small helpers build the XML around the part a test cares about, and the name passed
 * to the parser only labels the text in log messages. The reader is strict about what it
 * understands and lenient about what it does not: an unknown key is skipped, but one malformed
 * frame rejects the whole list.
 */
#include <gtest/gtest.h>

#include "engine/sprites/FrameListReader.h"
#include "tests/engine/ResourceTestSupport.h"

using namespace engine;

namespace {

using FrameListReaderTest = test::ResourceTest;

// A frame list around the given frame entries and metadata.
std::string frameList(const std::string& frames, const std::string& metadata = "") {
    // The metadata goes beside the frames dictionary, not inside it, so it must bring its own key.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>frames</key><dict>" + frames +
           "</dict>" + metadata + "</dict></plist>";
}

// Name and body are inserted as they are, so they must already be valid XML.
std::string entry(const std::string& name, const std::string& body) {
    return "<key>" + name + "</key><dict>" + body + "</dict>";
}

}  // namespace

TEST_F(FrameListReaderTest, ReadsRectanglesRotationOffsetsAndSourceSizes) {
    // The two entries differ on purpose: the first sets every field the test reads, while the
    // second puts spaces inside the braces, leaves out the offset and source size, and adds a key
    // the reader does not know.
    const std::string text = frameList(
        entry("tower.png",
              "<key>frame</key><string>{{2,4},{64,32}}</string><key>offset</key><string>{-1.5, 2}</string>"
              "<key>rotated</key><true/><key>sourceSize</key><string>{68,40}</string>") +
            entry("plain.png", "<key>frame</key><string>{ { 70 , 0 } , { 10 , 12 } }</string>"
                               "<key>rotated</key><false/><key>aliases</key><array/>"),
        "<key>metadata</key><dict><key>format</key><integer>2</integer>"
        "<key>textureFileName</key><string>units.png</string></dict>");
    auto list = FrameListReader::parse(text, "units.plist");
    ASSERT_TRUE(list);
    EXPECT_EQ(list->textureFileName, "units.png");
    ASSERT_EQ(list->frames.size(), 2u);

    const FrameListReader::Frame& tower = list->frames[0];
    EXPECT_EQ(tower.name, "tower.png");
    // The rectangle is returned as written even for a rotated frame; width and height are not
    // swapped here.
    EXPECT_EQ(tower.rect, Rect(2, 4, 64, 32));
    EXPECT_TRUE(tower.rotated);
    EXPECT_EQ(tower.offset, Vec2(-1.5f, 2));
    EXPECT_EQ(tower.sourceSize, Size(68, 40));

    // Omitted entries take their defaults; unknown ones are ignored.
    const FrameListReader::Frame& plain = list->frames[1];
    EXPECT_EQ(plain.rect, Rect(70, 0, 10, 12));
    EXPECT_FALSE(plain.rotated);
    EXPECT_EQ(plain.offset, Vec2(0, 0));
    // Without a source size the frame counts as untrimmed, so the size comes from its own
    // rectangle, 10x12.
    EXPECT_EQ(plain.sourceSize, Size(10, 12));
}

TEST_F(FrameListReaderTest, AListWithoutFramesOrMetadataIsStillAList) {
    auto list = FrameListReader::parse(frameList(""), "empty.plist");
    // An empty frames dictionary is a valid result, unlike a missing frames key, which the
    // malformed cases below reject.
    ASSERT_TRUE(list);
    EXPECT_TRUE(list->frames.empty());
    EXPECT_EQ(list->textureFileName, "");
}

TEST_F(FrameListReaderTest, MalformedListsGiveNoFramesAndALoggedLine) {
    // A valid frame placed ahead of the broken part in some cases, to show that frames already
    // read are not handed back when a later one fails.
    const std::string good = entry("ok.png", "<key>frame</key><string>{{0,0},{1,1}}</string>");
    struct Case {
        const char* what;
        std::string text;
    } cases[] = {
        {"not xml", "<plist><dict><key>frames</key>"},
        {"empty text", ""},
        {"no plist", "<dict><key>frames</key><dict/></dict>"},
        {"no frames key", "<plist><dict><key>metadata</key><dict/></dict></plist>"},
        {"frames not a dict", "<plist><dict><key>frames</key><string>x</string></dict></plist>"},
        {"key without value", "<plist><dict><key>frames</key></dict></plist>"},
        {"frame without rectangle", frameList(good + entry("bad.png", "<key>offset</key><string>{0,0}</string>"))},
        {"rectangle with three numbers", frameList(entry("bad.png", "<key>frame</key><string>{{0,0},{1}}</string>"))},
        {"rectangle with words", frameList(entry("bad.png", "<key>frame</key><string>{{a,0},{1,1}}</string>"))},
        {"trailing text", frameList(entry("bad.png", "<key>frame</key><string>{{0,0},{1,1}}x</string>"))},
        {"negative size", frameList(entry("bad.png", "<key>frame</key><string>{{0,0},{-1,1}}</string>"))},
        {"rotated as string",
         frameList(good + entry("bad.png", "<key>frame</key><string>{{0,0},{1,1}}</string>"
                                           "<key>rotated</key><string>true</string>"))},
        {"value where a key belongs", frameList(good + "<string>stray</string>")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared for each case, so the count below covers a single parse: one failure must give
        // exactly one line, not one per nesting level.
        m_logLines.clear();
        EXPECT_FALSE(FrameListReader::parse(c.text, "broken.plist"));
        ASSERT_EQ(m_logLines.size(), 1u);
        EXPECT_NE(m_logLines[0].find("broken.plist"), std::string::npos);
    }
}
