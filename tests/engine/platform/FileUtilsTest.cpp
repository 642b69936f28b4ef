/*
 * Checks how a file name becomes a path, and how files are written, read and removed below the
 * writable path. The tests start from a scratch tree with two roots and several search paths; a
 * lookup tries the search paths in order and, within one search path, the roots in order. The
 * object under test is a singleton, so settings changed by one test are there for the next until
 * the fixture sets roots and search paths again. Changes to the settings also move a generation
 * number, which lookups leave alone.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>

#include "engine/platform/FileUtils.h"
#include "tests/engine/ResourceTestSupport.h"

using namespace engine;

namespace {

// Two roots, a mod folder before the game's data, with files where the lookup order matters.
class FileUtilsTest : public test::ResourceTest {
protected:
    void SetUp() override {
        ResourceTest::SetUp();
        // title.png is plain in both roots but English only in the later one, which tells the
        // order of search paths from the order of roots. both.txt differs by root alone.
        writeScratch("mod/title.png", "mod plain");
        writeScratch("data/title.png", "data plain");
        writeScratch("data/en/title.png", "data english");
        writeScratch("mod/both.txt", "mod");
        writeScratch("data/both.txt", "data");
        writeScratch("data/levels/level1.xml", "level");
        writeScratch("data/generated/units.dat", "generated");
        files().setResourceRoots({scratch("mod"), scratch("data")});
        // For title.png the candidates are mod/en, data/en, mod, data, then generated below each
        // root, so data/en/title.png is the first that exists.
        files().setSearchPaths({"en", "", "generated"});
    }
    static FileUtils& files() { return FileUtils::getInstance(); }
    std::string contentOf(const std::string& name) const { return files().getStringFromFile(name); }
};

// Restores an environment variable when the test ends.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : m_name(name) {
        // The old value is copied before the change, because setenv and unsetenv may invalidate
        // the pointer that getenv returned.
        if (const char* old = std::getenv(name)) m_old = old;
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    ~ScopedEnv() {
        if (m_old) setenv(m_name, m_old->c_str(), 1);
        else unsetenv(m_name);
    }

private:
    // Only the pointer is kept, so the name must outlive this object, as a string literal does.
    const char* m_name;
    // Empty when the variable was not set, so that the destructor unsets it instead of leaving it
    // set to an empty text.
    std::optional<std::string> m_old;
};

}  // namespace

TEST_F(FileUtilsTest, LooksUpSearchPathsBeforeRoots) {
    struct Case {
        const char* name;
        const char* expectedContent;
    } cases[] = {
        {"title.png", "data english"},      // the language folder of a later root beats every plain file
        {"both.txt", "mod"},                // same search path: the earlier root wins
        {"levels/level1.xml", "level"},     // sub-folders below a root
        {"units.dat", "generated"},         // the last search path
        {"generated/units.dat", "generated"},
        {"missing.txt", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(contentOf(c.name), c.expectedContent);
        // The first character of the expected content decides whether the file must exist, so a
        // file in this table must not be empty.
        EXPECT_EQ(files().isFileExist(c.name), *c.expectedContent != '\0');
    }
    EXPECT_EQ(files().fullPathForFilename("title.png"), scratch("data/en/title.png"));
    EXPECT_EQ(files().fullPathForFilename("missing.txt"), "");
    EXPECT_TRUE(files().getDataFromFile("missing.txt").empty());
}

TEST_F(FileUtilsTest, NewSearchPathsKeepTheRootsAndTakeEffectAtOnce) {
    ASSERT_EQ(contentOf("title.png"), "data english");
    // There is no fr folder yet, so title.png falls through to the plain files, where mod comes
    // before data.
    files().setSearchPaths({"fr", "", "generated"});
    EXPECT_EQ(files().getResourceRoots(), (std::vector<std::string>{scratch("mod"), scratch("data")}));
    EXPECT_EQ(contentOf("title.png"), "mod plain");
    // Found anew, not remembered: a file that appears later is seen at once.
    writeScratch("data/fr/title.png", "data french");
    // data/fr now beats mod/title.png, since the search path counts before the root.
    EXPECT_EQ(contentOf("title.png"), "data french");
}

TEST_F(FileUtilsTest, RootAddedInFrontOverridesTheOthers) {
    writeScratch("tests/both.txt", "tests");
    files().addResourceRootFront(scratch("tests"));
    EXPECT_EQ(contentOf("both.txt"), "tests");
    // The front root wins only within the same search path, and it holds no title.png, so data/en
    // is still found first.
    EXPECT_EQ(contentOf("title.png"), "data english");
}

TEST_F(FileUtilsTest, AbsolutePathsAreUsedAsTheyAre) {
    // By its bare name title.png would give the English file; the full path bypasses the search
    // paths.
    EXPECT_EQ(contentOf(scratch("data/title.png")), "data plain");
    EXPECT_EQ(files().fullPathForFilename(scratch("data/title.png")), scratch("data/title.png"));
    EXPECT_FALSE(files().isFileExist(scratch("data/nothing.png")));
    // A folder is not a file.
    EXPECT_FALSE(files().isFileExist(scratch("data/en")));
    // The name does lead to data/en, but that is a folder, so it is refused here as well.
    EXPECT_FALSE(files().isFileExist("en"));
}

TEST_F(FileUtilsTest, WritesReadsAndRemovesBelowTheWritablePath) {
    files().setWritablePath(scratch("save"));
    // The writable path ends in a slash, so a name can be appended directly.
    const std::string dir = files().getWritablePath() + "slot/a/b";
    EXPECT_FALSE(files().isDirectoryExist(dir));
    ASSERT_TRUE(files().createDirectory(dir));
    EXPECT_TRUE(files().isDirectoryExist(dir));
    EXPECT_TRUE(files().createDirectory(dir));  // already there

    const std::string path = dir + "/sd.dat";
    // The zeros in the middle show that reading does not stop at a zero byte.
    const std::vector<uint8_t> bytes{0, 1, 2, 0, 255};
    ASSERT_TRUE(files().writeDataToFile(bytes, path));
    EXPECT_EQ(files().getDataFromFile(path), bytes);
    ASSERT_TRUE(files().writeStringToFile("short", path));  // replaces, not appends
    EXPECT_EQ(files().getStringFromFile(path), "short");

    EXPECT_TRUE(files().removeFile(path));
    EXPECT_FALSE(files().isFileExist(path));
    // A second removal finds nothing and reports failure.
    EXPECT_FALSE(files().removeFile(path));
    // Writing does not create missing folders; createDirectory has to come first.
    EXPECT_FALSE(files().writeStringToFile("x", scratch("no/such/folder/file.txt")));
    EXPECT_TRUE(logged("cannot write"));
}

TEST_F(FileUtilsTest, WritablePathFollowsTheUserDataDirectory) {
    {
        ScopedEnv xdg("XDG_DATA_HOME", "/tmp/xdg-data");
        // The reset drops a writable path set earlier, so it must come after the variables are in
        // place for the answer to follow them.
        files().reset();
        EXPECT_EQ(files().getWritablePath(), "/tmp/xdg-data/brakmoor/");
    }
    {
        ScopedEnv xdg("XDG_DATA_HOME", nullptr);
        ScopedEnv home("HOME", "/home/player");
        files().reset();
        EXPECT_EQ(files().getWritablePath(), "/home/player/.local/share/brakmoor/");
    }
    // A missing final slash is added, and one already there is not doubled.
    files().setWritablePath("/var/saves");
    EXPECT_EQ(files().getWritablePath(), "/var/saves/");
    files().setWritablePath("/var/saves/");
    EXPECT_EQ(files().getWritablePath(), "/var/saves/");
}

TEST_F(FileUtilsTest, WithoutRootsNamesResolveAgainstTheWorkingDirectory) {
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(scratch("data"));
    // The search paths stay in force without roots, so en/title.png is found below the working
    // directory.
    files().setResourceRoots({});
    EXPECT_EQ(contentOf("title.png"), "data english");
    EXPECT_EQ(files().fullPathForFilename("levels/level1.xml"), scratch("data/levels/level1.xml"));
    // The working directory belongs to the whole process; left changed, it would alter relative
    // paths in later tests.
    std::filesystem::current_path(previous);
}

TEST_F(FileUtilsTest, EveryChangeOfTheLookupMovesTheGeneration) {
    struct Case {
        const char* what;
        std::function<void()> change;
    } cases[] = {
        {"search paths", [] { files().setSearchPaths({"de", ""}); }},
        {"roots", [this] { files().setResourceRoots({scratch("data")}); }},
        {"root in front", [this] { files().addResourceRootFront(scratch("mod")); }},
        {"writable path", [this] { files().setWritablePath(scratch("save")); }},
        {"reset", [] { files().reset(); }},
    };
    for (const Case& c : cases) {
        const uint64_t before = files().getGeneration();
        c.change();
        // Only a difference is required, so one change may move the number by more than one.
        EXPECT_NE(files().getGeneration(), before) << c.what;
    }
    const uint64_t settled = files().getGeneration();
    files().fullPathForFilename("title.png");
    files().getStringFromFile("both.txt");
    EXPECT_EQ(files().getGeneration(), settled) << "lookups and reads change nothing";
}
