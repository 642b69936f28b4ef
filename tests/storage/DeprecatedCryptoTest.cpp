/*
 * Checks the reader and writer of the old save container, from single chunks up to whole files. A
 * chunk is a type byte, a four-byte little-endian length and the mapped payload; a file is a run
 * of records, each pairing a name with its data. Damaged input must give an empty string, never a
 * partial result. On top of that, loadDoc takes a document from a container and falls back to the
 * plain file when that fails.
 */
#include "StorageTestSupport.h"
#include "storage/DeprecatedCrypto.h"

using storage_test::StorageTest;

namespace {

// Puts the lowest byte first: 1000 is 0x3E8 and becomes E8 03 00 00.
std::string le32(uint32_t value) {
    std::string out;
    for (int i = 0; i < 4; ++i) out += static_cast<char>((value >> (8 * i)) & 0xff);
    return out;
}

// The length is passed apart from the payload so that a test can state a wrong one.
std::string chunk(int type, uint32_t length, const std::string& payload) {
    return std::string(1, static_cast<char>(type)) + le32(length) + payload;
}

class LegacyFileTest : public StorageTest {};

}  // namespace

TEST(LegacyChunk, EveryMappingRoundTripsEveryByte) {
    std::string all;
    // Covers all 256 byte values, so a mapping that sends two of them to the same result cannot
    // pass.
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    for (int type = 0; type < deprecated_crypto::kMappingCount; ++type) {
        const std::string stored = deprecated_crypto::encode(all, type);
        // The five extra bytes are the type and the length.
        ASSERT_EQ(stored.size(), all.size() + 5);
        EXPECT_EQ(stored[0], static_cast<char>(type));
        // Type 0 stores the payload unchanged, so only the other types must alter it.
        if (type != 0) {
            EXPECT_NE(stored.substr(5), all) << "type " << type << " must change the bytes";
        }
        EXPECT_EQ(deprecated_crypto::decode(stored), all) << "type " << type;
    }
    EXPECT_EQ(deprecated_crypto::decode(chunk(0, 3, "abc")), "abc");
}

TEST(LegacyChunk, DamagedChunksGiveNothing) {
    const std::string cases[] = {
        "",
        chunk(0, 3, "").substr(0, 4),        // 4 bytes or less
        chunk(0, 0, "abc"),                  // payload length 0
        chunk(0, 4, "abc"),                  // length past the end
        chunk(0, 0xFFFFFFFFu, "abc"),        // huge length
        chunk(5, 3, "abc"),                  // unknown mapping
        chunk(0xFF, 3, "abc"),
    };
    for (const std::string& stored : cases) EXPECT_EQ(deprecated_crypto::decode(stored), "");
    // Bytes after the stated payload are ignored.
    EXPECT_EQ(deprecated_crypto::decode(chunk(0, 2, "abc")), "ab");
}

TEST_F(LegacyFileTest, FindsTheWantedEntryAmongSeveral) {
    // The second document is 13 characters long, followed by a zero byte and "junk", 18 bytes in
    // all. The length is given because a plain literal would stop at the zero byte; the reader is
    // expected to end the text there too.
    writeFile("old.dat", deprecated_crypto::record("first.xml", "<a/>", 1) +
                             deprecated_crypto::record("savedata.xml", std::string("<root v=\"2\"/>\0junk", 18), 4));
    EXPECT_EQ(deprecated_crypto::readFromFile(path("old.dat"), "savedata.xml"), "<root v=\"2\"/>");
    EXPECT_EQ(deprecated_crypto::readFromFile(path("old.dat"), "first.xml"), "<a/>");
    EXPECT_EQ(deprecated_crypto::readFromFile(path("old.dat"), "absent.xml"), "");
    EXPECT_EQ(deprecated_crypto::readFromFile(path("missing.dat"), "first.xml"), "");
}

TEST_F(LegacyFileTest, EveryLengthIsCheckedAgainstTheBytesLeft) {
    const std::string good = deprecated_crypto::record("a", "x", 2) + deprecated_crypto::record("b", "<b/>", 3);
    // The size of the first record is also the offset at which the second one begins.
    const size_t secondRecord = deprecated_crypto::record("a", "x", 2).size();
    std::string hugeNameLength = good;
    // So close to the 32-bit limit that adding an offset of 16 in 32 bits would wrap to 0 and seem
    // to fit.
    hugeNameLength.replace(secondRecord, 4, le32(0xFFFFFFF0u));
    std::string hugeDataLength = good;
    // Skips the four-byte name length and the six bytes of the encoded name, a five-byte header
    // plus "b", to reach the data length.
    hugeDataLength.replace(secondRecord + 4 + 6, 4, le32(1000));
    const std::string cases[] = {
        good.substr(0, good.size() - 1),    // last chunk cut short
        good.substr(0, secondRecord + 2),   // length field cut short
        good.substr(0, secondRecord + 10),  // data length missing
        hugeNameLength,
        hugeDataLength,
    };
    // The damage sits in the second record, so the reader has to step over the intact first one
    // before it meets it.
    for (const std::string& damaged : cases) {
        writeFile("old.dat", damaged);
        EXPECT_EQ(deprecated_crypto::readFromFile(path("old.dat"), "b"), "");
    }
}

TEST_F(LegacyFileTest, LoadDocReadsTheContainerOrFallsBackToThePlainFile) {
    writeFile("dat/a.dat", deprecated_crypto::record("ini/a.xml", "<from_container/>", 2));
    writeFile("ini/a.xml", "<plain/>");
    writeFile("ini/b.xml", "<plain_b/>");
    // This container can be read, but its document is not well-formed XML, so ini/b.xml has to be
    // used.
    writeFile("dat/b.dat", deprecated_crypto::record("ini/b.xml", "<broken", 2));
    // With no container named, it is derived from the document's path: ini/a.xml leads to
    // dat/a.dat.
    EXPECT_STREQ(deprecated_crypto::loadDoc("", "ini/a.xml")->first_child().name(), "from_container");
    EXPECT_STREQ(deprecated_crypto::loadDoc("", "ini/b.xml")->first_child().name(), "plain_b");
    EXPECT_STREQ(deprecated_crypto::loadDoc(path("dat/a.dat"), "ini/a.xml")->first_child().name(), "from_container");
    // An absolute document path reaches the plain file, although dat/a.dat holds an entry for
    // ini/a.xml.
    EXPECT_STREQ(deprecated_crypto::loadDoc("", path("ini/a.xml"))->first_child().name(), "plain");
    // When nothing is found the result is still a document, just one without children, so callers
    // can dereference it.
    EXPECT_FALSE(deprecated_crypto::loadDoc("", "ini/none.xml")->first_child());
}
