/*
 * Checks the reading and writing of game documents, from the scrambled byte container up to parsed
 * XML. The container tests call encode, decode and isEncodedData on strings alone, while the
 * fixture's tests write real files into a directory of their own and load them by relative or
 * absolute name. Most expected bytes are built by hand in container(), so that encode is not
 * checked against itself. The later tests cover log lines, element descriptions, saving and the
 * file lookup.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"
#include "framework/loader/DocumentFile.h"
#include "tests/support/GlobalStateReset.h"

namespace fs = std::filesystem;

namespace {

// Builds the expected bytes by hand: the key, the length in four bytes with the lowest first, then
// the payload XORed with the key. The length is a separate argument so that a test can make it
// disagree with the payload; container(9, 4, "data") starts 09 04 00 00 00 and is 9 bytes long.
std::string container(char key, uint32_t length, const std::string& payload) {
    std::string out(1, key);
    for (int i = 0; i < 4; ++i) out += static_cast<char>((length >> (8 * i)) & 0xff);
    for (char c : payload) out += static_cast<char>(c ^ key);
    return out;
}

// A fresh directory for the files of one test, used as the engine's only resource root.
class DocumentFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep tests that run in parallel out of each other's
        // files.
        m_dir = fs::temp_directory_path() /
                ("brakmoor_doc_" + std::to_string(::getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Files left by an aborted run would otherwise be found by the lookups and counted by the
        // append test.
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        engine::FileUtils::getInstance().setResourceRoots({m_dir.string()});
    }
    void TearDown() override { fs::remove_all(m_dir); }
    std::string path(const std::string& name) const { return (m_dir / name).string(); }
    void write(const std::string& name, const std::string& bytes) const {
        fs::create_directories((m_dir / name).parent_path());
        // The temporary stream is destroyed at the end of the statement, so the bytes are flushed
        // and closed before a test reads the file.
        std::ofstream(path(name), std::ios::binary) << bytes;
    }
    std::string read(const std::string& name) const {
        std::ifstream file(path(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }

    fs::path m_dir;
    GlobalStateReset m_globalState;
};

}  // namespace

TEST(XorContainer, EncodeWritesKeyLengthAndScrambledPayload) {
    EXPECT_EQ(encode("abc", 0x21), container(0x21, 3, "abc"));
    EXPECT_EQ(encode("", 7), container(7, 0, ""));
    // Key 255 asks for a random key. Seeding twice with the same value makes the second first draw
    // equal to the one encode used, so encode must take its key from the first lrand48 call.
    srand48(5);
    const std::string random = encode("payload", 255);
    srand48(5);
    EXPECT_EQ(random[0], static_cast<char>(lrand48() & 0xff));
    for (int key : {0, 1, 0x80, 0xfe, 255}) {
        // The explicit size keeps the bytes after the embedded zero, where a plain literal would
        // end.
        const std::string bytes("x\0y\xff", 4);
        EXPECT_EQ(decode(encode(bytes, key)), bytes) << key;
    }
}

TEST(XorContainer, RejectsWhatIsNotAContainer) {
    struct Case {
        const char* name;
        std::string data;
        bool encoded;
    };
    // The five header bytes plus the stored length must equal the total size exactly: with "data"
    // that is 5 + 4 = 9, so lengths 5 and 3 both fail. In the plain XML the letters "root" fall
    // where the length is read and give a number far above 13.
    const Case cases[] = {
        {"empty", "", false},
        {"three bytes", "abc", false},
        {"header only, length 0", container(9, 0, ""), true},
        {"exact", container(9, 4, "data"), true},
        {"length too large", container(9, 5, "data"), false},
        {"length too small", container(9, 3, "data"), false},
        {"huge length", container(9, 0xffffffffu, "data"), false},
        {"plain xml", "<root a=\"1\"/>", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isEncodedData(c.data), c.encoded) << c.name;
        // An empty result alone does not mean a rejection, because a container of length 0 also
        // decodes to an empty string.
        if (!c.encoded) {
            EXPECT_EQ(decode(c.data), "") << c.name;
        }
    }
    EXPECT_EQ(decode(container(9, 4, "data")), "data");
}

TEST_F(DocumentFileTest, ReadsContainersDecodedAndPlainFilesUnchanged) {
    write("enc.xml", container(0x5a, 8, "<a b=\"1\"/"));  // 8 of the 9 bytes: not a container
    write("good.xml", encode("<a b=\"1\"/>", 0x5a));
    write("tiny.txt", "abc");
    write("plain.xml", "<a b=\"2\"/>");
    EXPECT_EQ(readFromFile("good.xml"), "<a b=\"1\"/>");
    EXPECT_EQ(readFromFile("tiny.txt"), "abc");
    EXPECT_EQ(readFromFile("plain.xml"), "<a b=\"2\"/>");
    EXPECT_EQ(readFromFile("enc.xml"), read("enc.xml"));
    EXPECT_EQ(readFromFile(path("good.xml")), "<a b=\"1\"/>");  // absolute paths work too
    EXPECT_EQ(readFromFile("missing.xml"), "");
}

TEST_F(DocumentFileTest, LoadsDocumentsAndGivesEmptyOnesForBadFiles) {
    write("plain.xml", "<unit name=\"x\"><child/></unit>");
    write("enc.xml", encode("<unit name=\"y\"/>", 255));
    write("broken.xml", "<unit><open></unit>");
    EXPECT_STREQ(loadDoc("plain.xml")->first_child().attribute("name").value(), "x");
    // With two arguments the document comes from the second one.
    EXPECT_STREQ(loadDoc("ignored", "enc.xml")->first_child().attribute("name").value(), "y");
    // The pointer is dereferenced unchecked: a failed load still hands out a document, just one
    // without children.
    EXPECT_FALSE(loadDoc("broken.xml")->first_child());
    EXPECT_FALSE(loadDoc("missing.xml")->first_child());
}

TEST_F(DocumentFileTest, ADamagedFileIsNamedOnceWithItsByteAndAMissingOneIsSilent) {
    struct Case {
        const char* name;
        std::string bytes;  // empty: no file
        std::string line;   // empty: no line
    };
    // Bytes count from 0. In broken.xml the closing tag starts at 12, so its name, where the
    // mismatch is found, is at 14. For enc.xml the position is 8 in the payload, not 13 as it
    // would be in the stored file.
    const Case cases[] = {
        {"broken.xml", "<unit><open></unit>", "cannot parce file [broken.xml] at byte 14: Start-end tags mismatch"},
        {"cut.xml", "<unit><child a='1'/", "cannot parce file [cut.xml] at byte 18: Error parsing start element tag"},
        // The byte counts in the deciphered payload.
        {"enc.xml", encode("<a><b></a>", 255), "cannot parce file [enc.xml] at byte 8: Start-end tags mismatch"},
        {"blank.xml", "   ", "cannot parce file [blank.xml] at byte 3: No document element found"},
        {"good.xml", "<unit/>", ""},
        {"missing.xml", "", ""},
    };
    std::vector<std::string> lines;
    engine::setLogSink([&lines](const std::string& line) { lines.push_back(line); });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lines.clear();
        if (!c.bytes.empty()) write(c.name, c.bytes);
        const auto doc = loadDoc(c.name);
        // Comparing the whole list also fails when a line is logged twice.
        EXPECT_EQ(lines, c.line.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.line});
        EXPECT_EQ(isDamagedDocument(*doc), !c.line.empty());
    }
    // The sink refers to the local list, so it has to be removed before the list goes out of
    // scope.
    engine::setLogSink(nullptr);
}

TEST_F(DocumentFileTest, ElementsAreDescribedByFileTreePathAndByte) {
    write("map.xml", "<map>\n  <waves><wave count='3'/></waves>\n</map>");
    const auto doc = loadDoc("map.xml");
    const pugi::xml_node wave = doc->child("map").child("waves").child("wave");
    // The byte is that of the element's name, not of its bracket: "<map>", the line break, two
    // spaces and "<waves>" fill 0 to 14, the bracket is 15 and the name 16.
    EXPECT_EQ(describeElement(wave), "[map.xml] /map/waves/wave at byte 16");
    pugi::xml_document built;
    built.load_string("<a><b/></a>");
    // A document parsed from a string has no file to name, so the path stands alone.
    EXPECT_EQ(describeElement(built.child("a").child("b")), "/a/b");
    EXPECT_EQ(describeElement(doc->document_element()), "[map.xml] /map at byte 1");
}

TEST_F(DocumentFileTest, SavedDocumentsRoundTripThroughTheContainer) {
    pugi::xml_document doc;
    auto root = doc.append_child("save");
    root.append_attribute("text") = "a<b & \"c\"";
    root.append_child("item").append_attribute("n") = 3;
    saveDoc(path("save.xml"), doc);
    const std::string stored = read("save.xml");
    ASSERT_TRUE(isEncodedData(stored));
    EXPECT_EQ(decode(stored), "<save text=\"a&lt;b &amp; &quot;c&quot;\"><item n=\"3\"/></save>");
    EXPECT_STREQ(loadDoc(path("save.xml"))->first_child().attribute("text").value(), "a<b & \"c\"");
    saveDoc("", doc);  // nothing happens
}

TEST_F(DocumentFileTest, AppendToFileReplacesTheFileAtomically) {
    write("save.dat", "old content that is longer than the new one");
    appendToFile(path("save.dat"), "new");
    // The old text is longer on purpose: leftover bytes behind the new container would break the
    // size rule and decode to an empty string.
    EXPECT_EQ(decode(read("save.dat")), "new");
    // No temporary file stays behind next to the target.
    size_t files = 0;
    for (const auto& entry : fs::directory_iterator(m_dir)) files += entry.is_regular_file();
    EXPECT_EQ(files, 1u);
    // An unwritable place leaves nothing and does not crash.
    appendToFile(path("no/such/dir/save.dat"), "x");
    EXPECT_FALSE(fs::exists(path("no/such/dir/save.dat")));
}

TEST_F(DocumentFileTest, ProtectedFormCountsAsExisting) {
    write("ini/units/plain.xml", "<a/>");
    write("dat/units/hidden.dat", "x");
    struct Case {
        const char* path;
        bool exists;
    };
    // An ini/ path ending in .xml also exists when the same path under dat/ ending in .dat does.
    // Both the folder and the extension must fit, which the last three rows each break in one way.
    const Case cases[] = {
        {"ini/units/plain.xml", true},
        {"ini/units/hidden.xml", true},
        {"dat/units/hidden.dat", true},
        {"ini/units/none.xml", false},
        {"ini/units/hidden.txt", false},
        {"other/units/hidden.xml", false},
        {"units/hidden.xml", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isFileExist(c.path), c.exists) << c.path;
    }
}
