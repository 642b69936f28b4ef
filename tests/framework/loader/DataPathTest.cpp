/*
 * Checks which file paths and key names taken from data are accepted. Each test gets a scratch
 * folder with one resource root inside it and files placed just outside, then tries to reach those
 * files through templates, events, pictures, animations, frame lists and sounds. A refusal shows
 * up as one log line and a missing result. The counterpart tests show that the program's own
 * folders stay reachable and which characters a key name may hold.
 */
#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/platform/FileUtils.h"
#include "engine/sprites/Sprite.h"
#include "framework/loader/DataPath.h"
#include "framework/resources/ImageLookup.h"
#include "framework/resources/ImageManager.h"
#include "tests/framework/EventTestSupport.h"

namespace {

namespace fs = std::filesystem;

// The only resource root is "data" in a scratch folder; beside it, outside the root, lie a
// description, a picture and a frame list that data must not reach.
class DataPathTest : public EventTest {
protected:
    void SetUp() override {
        EventTest::SetUp();
        // The name of the running test is part of the path, so tests do not share files.
        m_root = fs::path(testing::TempDir()) / "brakmoor_data_path" /
                 testing::UnitTest::GetInstance()->current_test_info()->name() / "data";
        fs::create_directories(m_root);
        std::ofstream(m_root / "inside.xml") << "<node type='node' x='3'/>";
        std::ofstream(m_root / ".." / "outside.xml") << "<node type='node' x='7'/>";
        // The files outside really exist, so a failed load is not explained by an absent file.
        // This list is a copy of one from the test data.
        std::ofstream(m_root / ".." / "outside.plist")
            << std::ifstream(std::string(BRAKMOOR_TEST_DATA) + "/atlases/level1.plist").rdbuf();
        writePicture(m_root / ".." / "outside.png");
        engine::FileUtils::getInstance().setResourceRoots({m_root.string()});
    }
    static void writePicture(const fs::path& path) {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(surface, nullptr);
        ASSERT_EQ(IMG_SavePNG(surface, path.string().c_str()), 0);
        SDL_FreeSurface(surface);
    }

    IntrusivePtr<engine::Node> nodeFromText(const std::string& xml) {
        docs.emplace_back(std::make_unique<pugi::xml_document>());
        docs.back()->load_string(xml.c_str());
        // Nodes of a pugi document are handles into it, so the document is kept in docs while the
        // loader may use them.
        return xmlLoader::load_node(docs.back()->document_element(), "", 0);
    }

    // Refusals are recognised by their text. Comparing this count with the total number of lines
    // shows that nothing else was logged along with them.
    size_t refusals() const {
        return static_cast<size_t>(std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
            return line.find("refused data path") != std::string::npos;
        }));
    }

    fs::path m_root;
};

}  // namespace

// Every place where a data text becomes a file path refuses ".." and absolute paths outside the
// game's folders with one line, and opens nothing.
TEST_F(DataPathTest, EveryDataPathRefusesParentPiecesAndForeignAbsolutePaths) {
    struct Case {
        const char* place;
        std::function<void()> use;
    } cases[] = {
        {"template", [&] { EXPECT_FALSE(nodeFromText("<node type='node' template='../outside.xml'/>")); }},
        {"absolute template", [&] { EXPECT_FALSE(nodeFromText("<node type='node' template='/elsewhere/x.xml'/>")); }},
        {"child's template", [&] {
             auto node = nodeFromText("<node type='node'><children><node template='../outside.xml'/></children></node>");
             ASSERT_TRUE(node);
             // The parent is still built; a refused template costs just the child that named it.
             EXPECT_EQ(node->getChildrenCount(), 0u);
         }},
        {"unit file from its name", [] { EXPECT_FALSE(xmlLoader::getDoc("ini/units/../../../outside.xml")->first_child()); }},
        {"created node", [&] {
             auto context = extFromText(R"(<root type="nodeext"><events><event name="make">
                 <createnode><path file="../outside.xml"/></createnode></event></events></root>)");
             ASSERT_TRUE(context);
             context->runEvent("make");
             // The event has no target, so the context itself would have received the node.
             EXPECT_EQ(context->getChildrenCount(), 0u);
         }},
        {"picture of a sprite", [] {
             auto sprite = engine::Sprite::create();
             xmlLoader::setProperty(sprite, "image", "../outside.png");
             EXPECT_FALSE(sprite->getTexture());
         }},
        {"picture by name", [] { EXPECT_FALSE(createImageSprite("../outside.png")); }},
        {"picture of an animation", [] { EXPECT_FALSE(xmlLoader::load_action("Animate[1,[frames:../outside.png]]")); }},
        {"indexed pictures", [] { xmlLoader::load_action("Animate[1,[folder:../,indexes:outside.png,1:3]]"); }},
        {"frame list", [] {
             ImageManager::shared().load_plist("../outside.plist", "outside");
             EXPECT_FALSE(ImageManager::shared().spriteFrame("outside::tower.png"));
         }},
        {"sound of an event", [&] { eventFromText("<playsound sound='../outside.wav'/>"); }},
    };
    // The uses are stored as functions and run here, after the log has been cleared, so each one
    // answers for its own line.
    for (const Case& c : cases) {
        lines.clear();
        c.use();
        EXPECT_EQ(refusals(), 1u) << c.place;
        EXPECT_EQ(lines.size(), 1u) << c.place;
    }
    // Attributes naming pictures, fonts, particles, shader sources and sounds.
    for (const char* property : {"image", "imageN", "imageS", "imageD", "font", "fontttf", "resource",
                                 "shaderprogram", "sound"}) {
        lines.clear();
        // One unreachable path serves all these attributes, since the refusal does not depend on
        // the kind of file. Other log lines are not counted here.
        xmlLoader::setProperty(engine::Sprite::create(), property, "../outside.png");
        EXPECT_EQ(refusals(), 1u) << property;
    }
}

// Paths of the program's own folders stay open to data: the resource roots and the temporary folder.
TEST_F(DataPathTest, ProgramFoldersStayAllowed) {
    const std::string inRoot = (m_root / "inside.xml").string();
    // Normalising removes the parent piece: data/../outside.xml becomes outside.xml beside data.
    // The path is thus refused for where it lies and not for how it is written.
    const std::string inScratch = (m_root / ".." / "outside.xml").lexically_normal().string();
    // The system's temporary folder is nobody's in particular: only a folder the program
    // declared as its scratch folder is its own.
    EXPECT_FALSE(isSafeDataPath(inScratch));
    engine::FileUtils::getInstance().addScratchPath((m_root / "..").lexically_normal().string());
    // The refusal just above was logged, so the log is emptied before checking that the next loads
    // leave no line.
    lines.clear();
    // Three spellings are tried: relative to the root, absolute inside the root and absolute
    // inside the declared scratch folder.
    for (const std::string& path : {std::string("inside.xml"), inRoot, inScratch}) {
        auto node = nodeFromText("<node template='" + path + "'/>");
        EXPECT_TRUE(node) << path;
    }
    EXPECT_TRUE(lines.empty());
    EXPECT_FALSE(isSafeDataPath("/elsewhere/x.xml"));
    // This path starts inside the root and resolves to x.xml in the scratch folder, which is now
    // allowed. It is still refused, because parent pieces are not accepted even when they lead to
    // a permitted place.
    EXPECT_FALSE(isSafeDataPath(inRoot + "/../../x.xml"));
}

// Names from saved data become file names and keys: only letters, digits and '_' pass.
TEST_F(DataPathTest, KeyNamesHoldOnlyLettersDigitsAndUnderscores) {
    struct Case {
        const char* name;
        bool plain;
    };
    // The empty name fails too, and so do a dot, a hyphen, a space, either slash and bytes outside
    // ASCII.
    for (const Case& c : {Case{"grunt", true}, Case{"Tower_2", true}, Case{"_", true}, Case{"", false},
                          Case{"../grunt", false}, Case{"a/b", false}, Case{"grunt.xml", false}, Case{"two words", false},
                          Case{"bat-1", false}, Case{"gr\xc3\xbcn", false}, Case{"a\\b", false}}) {
        SCOPED_TRACE(c.name);
        lines.clear();
        EXPECT_EQ(isDataKeyName(c.name), c.plain);
        // A refused name leaves one line and an accepted one none, so the check itself does the
        // logging.
        EXPECT_EQ(lines.size(), c.plain ? 0u : 1u);
    }
}
