/*
 * Checks what a save store does at start with the files it finds, where sd.dat is the current save
 * and sda.dat the previous one. Each test lays out files, opens a store, and looks at the value
 * read, the log lines and what remains on disk. A usable sd.dat wins, then the kept copy, then an
 * old-format save to migrate, and otherwise a fresh document. The rule behind every case is that
 * an unusable file is set aside or left in place with its bytes intact, not overwritten.
 */
#include "StorageTestSupport.h"
#include "framework/loader/DocumentFile.h"
#include "storage/DeprecatedCrypto.h"
#include "storage/mlUserData.h"

using storage_test::StorageTest;
namespace fs = std::filesystem;

namespace {

// The device element tells a store that a document is its own; a different id marks it as another
// program's.
const std::string kMark = std::string("<device id=\"") + mlUserData::kDeviceId + "\"/>";

std::string ownDocument(const std::string& values) { return "<root>" + kMark + values + "</root>"; }

class SaveRecoveryTest : public StorageTest {
protected:
    // The "gold" value a fresh store reads, the store closed again afterwards.
    int goldAtStart() {
        // Opening the store does the recovery and clean-up under test, with no save() call; -1
        // means that no gold value was found.
        mlUserData data;
        return data.get<int>("gold", -1);
    }
    // The fixed 0x33 lets a test see later whether the store has rewritten the file.
    void writeSave(const std::string& name, const std::string& text) const { writeFile(name, encode(text, 0x33)); }
};

}  // namespace

TEST_F(SaveRecoveryTest, SaveKeepsThePreviousGoodDocument) {
    {
        // The inner scope closes the store before the files are inspected.
        mlUserData data;
        data.write("gold", 1);
        data.save();
        data.write("gold", 2);
        data.save();
    }
    EXPECT_STREQ(loadDoc(path("sd.dat"))->first_child().child("gold").attribute("value").value(), "2");
    EXPECT_STREQ(loadDoc(path("sda.dat"))->first_child().child("gold").attribute("value").value(), "1");
    // The trailing dot leaves sd.dat itself out and matches only leftovers with a further suffix.
    EXPECT_TRUE(filesStartingWith("sd.dat.").empty());
    EXPECT_TRUE(filesStartingWith("sda.dat.").empty());
}

TEST_F(SaveRecoveryTest, UnusableSavesAreSetAsideAndTheKeptCopyIsRead) {
    struct Case {
        const char* what;
        std::string current;
        const char* reason;
    };
    // The first two cannot be parsed. The third is well formed but carries a foreign id, so it is
    // refused for a different reason, and its gold value of 9 must not appear.
    const Case cases[] = {
        {"damaged", encode("<root><gold value=", 7), "unreadable"},
        {"garbage", std::string("\x01\x02\x03 not xml at all", 19), "unreadable"},
        {"foreign", encode("<root><device id=\"someone-else\"/><gold value=\"9\"/></root>", 7), "another program"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs an empty directory and log, or the set-aside file of the case before
        // would spoil the count.
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        m_log.clear();
        writeFile("sd.dat", c.current);
        writeSave("sda.dat", ownDocument("<gold value=\"5\"/>"));
        EXPECT_EQ(goldAtStart(), 5);
        EXPECT_TRUE(logged(c.reason));
        EXPECT_TRUE(logged("using the previous save"));
        EXPECT_FALSE(logged("starting afresh"));
        const std::vector<std::string> aside = filesStartingWith("sd.dat.aside-");
        ASSERT_EQ(aside.size(), 1u);
        // The file is moved aside byte for byte, still in the form in which it was found.
        EXPECT_EQ(readFile(aside[0]), c.current);
    }
}

TEST_F(SaveRecoveryTest, BothFilesUnusableStartsAfreshWithoutDestroyingEither) {
    writeFile("sd.dat", "broken one");
    // Deciphers and parses well, but the id is not ours, so the kept copy is as unusable as
    // sd.dat.
    writeSave("sda.dat", "<root><device id=\"other\"/></root>");
    {
        mlUserData data;
        EXPECT_EQ(data.getSessionNumber(), 1u);
        // Saving twice matters: the first save writes sd.dat, and the second also replaces sda.dat
        // with the previous document. Neither may touch the files set aside.
        data.save();
        data.save();
    }
    EXPECT_EQ(filesStartingWith("sd.dat.aside-").size(), 1u);
    EXPECT_EQ(filesStartingWith("sda.dat.aside-").size(), 1u);
    EXPECT_EQ(readFile(filesStartingWith("sd.dat.aside-")[0]), "broken one");
    EXPECT_TRUE(logged("starting afresh"));
    EXPECT_FALSE(logged("using the previous save"));
}

TEST_F(SaveRecoveryTest, AMissingSaveIsRestoredFromTheKeptCopy) {
    struct Case {
        const char* what;
        bool oldFilesLeft;
    };
    // A failed migration leaves the old files; the player then plays on and saves twice.
    for (const Case& c : {Case{"after a failed migration", true}, Case{"without old files", false}}) {
        SCOPED_TRACE(c.what);
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        m_log.clear();
        if (c.oldFilesLeft) {
            // Cut-off XML, so migrating from it could not succeed; the kept copy has to be chosen
            // instead.
            writeFile("savedata.xml", "<root><gold value=");
            writeFile("savedata.dat", "old");
        }
        writeSave("sda.dat", ownDocument("<gold value=\"8\"/>"));
        EXPECT_EQ(goldAtStart(), 8);
        EXPECT_TRUE(logged("is missing; using the previous save"));
        EXPECT_TRUE(filesStartingWith("sda.dat.aside-").empty());
        // sd.dat is back after merely opening the store, so a crash before the next save would not
        // lose the recovery.
        EXPECT_STREQ(loadDoc(path("sd.dat"))->first_child().child("gold").attribute("value").value(), "8");
        EXPECT_EQ(exists("savedata.xml"), c.oldFilesLeft) << "old files are never deleted unread";
    }
}

TEST_F(SaveRecoveryTest, ADocumentWithoutTheMarkIsAdoptedAndMarked) {
    // A document with no device element at all is accepted, in contrast to one with a different
    // id, and gets the mark at start.
    writeSave("sd.dat", "<root><gold value=\"3\"/></root>");
    EXPECT_EQ(goldAtStart(), 3);
    EXPECT_STREQ(loadDoc(path("sd.dat"))->first_child().child("device").attribute("id").value(), mlUserData::kDeviceId);
    EXPECT_TRUE(filesStartingWith("sd.dat.aside-").empty());
}

TEST_F(SaveRecoveryTest, StartReencodesTheSaveAndClearsLeftoversOfKilledWrites) {
    writeSave("sd.dat", ownDocument("<gold value=\"4\"/>"));
    // Stands for a temporary file whose writer was killed; the next line leaves a stale
    // sda.dat.new in the same way.
    writeFile("sd.dat.tmpAbC123", "half written");
    writeFile("sda.dat.new", "stale link");
    EXPECT_EQ(goldAtStart(), 4);
    // writeSave used 0x33, so a different first byte shows that the start has written the file
    // anew.
    EXPECT_NE(readFile("sd.dat")[0], '\x33');
    EXPECT_TRUE(filesStartingWith("sd.dat.tmp").empty());
    EXPECT_FALSE(exists("sda.dat.new"));
}

TEST_F(SaveRecoveryTest, MigrationReadsThePlainOldSaveAndDeletesItOnlyOnceSaved) {
    // The old save has no device element and is still accepted; the two .dat files beside it hold
    // no readable save and are only there to be cleaned up.
    writeFile("savedata.xml", "<root><gold value=\"11\"/></root>");
    writeFile("savedata.dat", "old");
    writeFile("savedata2.dat", "old");
    EXPECT_EQ(goldAtStart(), 11);
    EXPECT_STREQ(loadDoc(path("sd.dat"))->first_child().child("gold").attribute("value").value(), "11");
    EXPECT_FALSE(exists("savedata.xml"));
    EXPECT_FALSE(exists("savedata.dat"));
    EXPECT_FALSE(exists("savedata2.dat"));
}

TEST_F(SaveRecoveryTest, MigrationReadsTheOldContainerWhenThePlainFileIsEmpty) {
    writeFile("savedata.dat", "old");
    // Here sda.dat is an old container and not a kept copy. The wanted entry is the second one, so
    // the reader has to pass over other.xml first.
    writeFile("sda.dat", deprecated_crypto::record("other.xml", "<x/>", 3) +
                             deprecated_crypto::record("savedata.xml", "<root><gold value=\"12\"/></root>", 4));
    EXPECT_EQ(goldAtStart(), 12);
    EXPECT_FALSE(exists("savedata.dat"));
    // The old container stays until a later save keeps the current document in its place.
    EXPECT_TRUE(exists("sda.dat"));
}

TEST_F(SaveRecoveryTest, FailedMigrationKeepsEveryOldFile) {
    writeFile("savedata.xml", "<root><gold value=");
    writeFile("savedata.dat", "old");
    // Twelve bytes end inside the entry's name: four for its length, five of chunk header and
    // three letters.
    const std::string damagedContainer = deprecated_crypto::record("savedata.xml", "<root/>", 1).substr(0, 12);
    writeFile("sda.dat", damagedContainer);
    {
        mlUserData data;
        EXPECT_EQ(data.get<int>("gold", -1), -1);
        EXPECT_TRUE(logged("old save could not be read"));
        // The second save needs the name sda.dat for the previous document, so the damaged
        // container has to be moved aside rather than replaced.
        data.save();
        data.save();
    }
    EXPECT_EQ(readFile("savedata.xml"), "<root><gold value=");
    EXPECT_EQ(readFile("savedata.dat"), "old");
    const std::vector<std::string> aside = filesStartingWith("sda.dat.aside-");
    ASSERT_EQ(aside.size(), 1u);
    // Even a container that could not be read keeps its exact bytes under the new name.
    EXPECT_EQ(readFile(aside[0]), damagedContainer);
}

TEST_F(SaveRecoveryTest, OldSaveOfAnotherProgramIsNotMigrated) {
    // The foreign id stops the migration, so gold stays unread and the file is not deleted.
    writeFile("savedata.xml", "<root><device id=\"x\"/><gold value=\"1\"/></root>");
    EXPECT_EQ(goldAtStart(), -1);
    EXPECT_TRUE(exists("savedata.xml"));
}
