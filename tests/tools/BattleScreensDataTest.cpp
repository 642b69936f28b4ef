// The battle screens' descriptions under data/ build with the real loader, hold the nodes the
// battle code looks up, show and hide by their own event lists, and fit the screen at both
// design widths in every language.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/GLView.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "framework/core/Singlton.h"
#include "framework/loader/mlObjectFactory.h"
#include "framework/loader/xmlLoader.h"
#include "framework/nodes/LayerExt.h"
#include "framework/nodes/NodeExt.h"
#include "framework/nodes/NodePath.h"
#include "framework/resources/ImageManager.h"
#include "framework/resources/LanguageHook.h"
#include "framework/widgets/ScrollMenu.h"
#include "framework/widgets/Text.h"
#include "framework/widgets/mlMenuItem.h"
#include "tests/support/GlobalStateReset.h"

namespace {

// A description and the class the battle code builds it into (the loader's type override).
struct Screen {
    const char* path;
    // Empty leaves the root's type to the description itself.
    const char* type;
};

// The tower menu's bases (a scroll menu with a node extension), standing in for the game class.
class TowerMenuStandIn : public ScrollMenu, public NodeExt {
public:
    static IntrusivePtr<TowerMenuStandIn> create() { return make_intrusive<TowerMenuStandIn>(); }
    // The second base is initialised only if the first one succeeded, and the menu counts as ready
    // only when both did.
    bool init() override { return ScrollMenu::init() && NodeExt::init(); }
};

const Screen kScreens[] = {
    {"ini/gamescene/scene.xml", "layerext"},          {"ini/gamescene/top_panel.xml", ""},
    {"ini/gamescene/skillsmenu.xml", "menuext"},      {"ini/gamescene/menucreatetower.xml", "nodeext"},
    {"ini/gamescene/menutower.xml", "towermenu"},     {"ini/gamescene/towerplace.xml", "spriteext"},
    {"ini/gamescene/pause.xml", "layerext"},          {"ini/gamescene/victory.xml", "layerext"},
    {"ini/gamescene/defeat.xml", "layerext"},         {"ini/gamescene/gearforwave.xml", ""},
    {"ini/unitinfo/unitinfoicon.xml", "menuext"},     {"ini/unitinfo/grunt.xml", ""},
    {"ini/unitinfo/boss.xml", ""},                    {"ini/unitinfo/tesla.xml", ""},
};

// Game types the descriptions use whose classes the framework alone does not have.
// The battle offers a reward video (rwo_node), a class of the rewards above the tools.
const char* const kGameTypes[] = {"menuitemcooldown", "scorepanel", "rwo_node"};

// Each name stands for two items of the build menu, the plain one and one ending in "_un".
const char* const kTowers[] = {"scorp", "cannon", "mortar", "freeze", "tesla"};
// Each entry is the file name, without ".xml", of a window under ini/unitinfo/.
const char* const kUnitWindows[] = {"grunt",  "runner",   "armored",      "bat",        "medic",  "splitter",
                                    "splitling", "summoner", "boss",      "icewolf",      "yeti",       "snowhawk",
                                    "shieldbearer", "frostgiant", "scarab", "sandwasp", "sandgolem", "sandking", "scorp", "cannon", "mortar", "freeze", "tesla"};

// Each test starts with the resource roots, atlases, English texts and macros in place and an
// empty log. Tests that need whole subtrees call bookStandIns() first; the first test leaves it
// out because it checks what happens without those types.
class BattleScreensDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The roots come first, since the atlases below are found through them.
        engine::FileUtils::getInstance().setResourceRoots(
            {BRAKMOOR_DATA_DIR, BRAKMOOR_CONTENT_DIR});
        // One atlas file is loaded under two names, so pictures can be asked for under either.
        ImageManager::shared().load_plist("atlases/game.plist", "game");
        ImageManager::shared().load_plist("atlases/game.plist", "world");
        // The texts must be read before a language is chosen, or English would be an empty table
        // at that moment.
        readTexts();
        useLanguage("en");
        // The money label's macros, as the battle layer sets them.
        for (auto [name, value] : {std::pair{"score", "-120"}, {"icon", "silver"}, {"position", "100x100"},
                                   {"delay", "0"}, {"infoicon_posx", "974"}, {"infoicon_posy", "550"}})
            xmlLoader::macros::set(name, value);
        bookTowerMenu();
        // Set last, so lines logged during the set-up don't count against a test.
        engine::setLogSink([this](const std::string& line) { m_log.push_back(line); });
    }
    void TearDown() override {
        // The sink holds this fixture and the language function holds one of its tables, so both
        // are removed before the fixture is destroyed.
        engine::setLogSink(nullptr);
        setLanguageStringFunction(nullptr);
        // The layout tests change the shared view's width, so the wide one is put back for
        // whatever runs next.
        setDesignWidth(1366);
    }

    static void setDesignWidth(float width) {
        // The height is 768 at both widths; only the width varies.
        engine::Director::getInstance().getOpenGLView()->setDesignResolutionSize(width, 768,
                                                                                 engine::ResolutionPolicy::SHOW_ALL);
    }
    // The real texts of data/lang/languages.xml: a key row, then one cell per language.
    void readTexts() {
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_file((std::string(BRAKMOOR_DATA_DIR) + "/lang/languages.xml").c_str()));
        std::vector<std::string> codes;
        for (pugi::xml_node row : doc.document_element().children("r")) {
            std::vector<std::string> cells;
            for (pugi::xml_node cell : row.children("t")) cells.push_back(cell.text().as_string());
            const std::string key = row.child_value("k");
            // The row with the key "id" names the languages and has to come before the texts:
            // while codes is empty, the loop below stores nothing.
            if (key == "id") codes = cells;
            // Cells pair with languages by position, so with codes en, ru, de the second cell of a
            // row is Russian. A short row leaves the key out for the remaining languages, and
            // cells beyond the last code are dropped.
            for (size_t i = 0; i < cells.size() && i < codes.size(); ++i) m_texts[codes[i]][key] = cells[i];
        }
    }
    void useLanguage(const std::string& code) {
        // Held by reference in the function below, which works because a map never moves its
        // entries when others are added. An unknown code creates an empty table.
        const std::map<std::string, std::string>& table = m_texts[code];
        setLanguageStringFunction([&table](const std::string& key) {
            auto it = table.find(key);
            // A missing text comes back as its own key, so a layout is then measured with the
            // key's length.
            return it == table.end() ? key : it->second;
        });
    }
    // Lines other than the factory's notes on the game's own types.
    std::vector<std::string> unexpectedLog() const {
        std::vector<std::string> lines;
        for (const std::string& line : m_log) {
            bool pending = false;
            // The whole line has to equal the factory's text letter for letter. If that wording
            // changes, the notes on these types turn up as unexpected.
            for (const char* name : kGameTypes)
                pending = pending || line == "mlObjectFactory say: type [" + std::string(name) + "] not registred";
            if (!pending) lines.push_back(line);
        }
        return lines;
    }
    // The game's classes, stood in for by their framework bases, so that their subtrees build.
    static void bookStandIns() {
        // Two of the three names in kGameTypes are booked here; rwo_node is left out.
        mlObjectFactory::shared().book<mlMenuItem>("menuitemcooldown");
        mlObjectFactory::shared().book<LayerExt>("scorepanel");
    }
    static void bookTowerMenu() { mlObjectFactory::shared().book<TowerMenuStandIn>("towermenu"); }
    static IntrusivePtr<engine::Node> build(const Screen& screen) {
        return xmlLoader::load_node(screen.path, screen.type);
    }

    std::map<std::string, std::map<std::string, std::string>> m_texts;
    std::vector<std::string> m_log;
    GlobalStateReset m_globalState;
};

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

TEST_F(BattleScreensDataTest, EveryDescriptionBuildsWithOnlyPendingTypesMissing) {
    for (const Screen& screen : kScreens) {
        // Clearing the log for each description makes the failure message show only its own lines.
        m_log.clear();
        // The score panel is a game class, and the root type decides the node.
        const bool pendingRoot = std::string(screen.path) == "ini/gamescene/top_panel.xml";
        // With scorepanel not booked, the top panel must come back null, and every other
        // description must give a node.
        EXPECT_EQ(bool(build(screen)), !pendingRoot) << screen.path;
        EXPECT_TRUE(unexpectedLog().empty()) << screen.path << ":\n" << joined(unexpectedLog());
    }
    for (const char* unit : kUnitWindows) {
        m_log.clear();
        EXPECT_TRUE(xmlLoader::load_node<LayerExt>(std::string("ini/unitinfo/") + unit + ".xml")) << unit;
        // Stricter than for the screens above: a unit window may not log even the notes on pending
        // types.
        EXPECT_TRUE(m_log.empty()) << unit << ":\n" << joined(m_log);
    }
}

TEST_F(BattleScreensDataTest, NodesTheBattleCodeLooksUpArePresent) {
    bookStandIns();
    std::vector<std::pair<Screen, std::vector<std::string>>> cases = {
        {{"ini/gamescene/top_panel.xml", ""},
         {"menu/timefast", "menu/timenorm", "menu/pause", "silver/value", "lives/value", "waves/value", "gold/value"}},
        {{"ini/gamescene/menutower.xml", "towermenu"},
         {"upgrade/cost", "upgrade_un/cost", "sell/cost", "confirm", "confirm_un", "lock", "desc/name", "desc/text",
          "desc/dmg", "desc/rng", "desc/spd"}},
        {{"ini/gamescene/skillsmenu.xml", "menuext"},
         {"bonusitem_landmine", "bonusitem_dynamit", "bonusitem_icebomb", "tab_open", "tab_close"}},
        {{"ini/gamescene/pause.xml", "layerext"},
         {"menu/music_on", "menu/music_off", "menu/sound_on", "menu/sound_off", "text_music_on", "text_music_off",
          "text_sound_on", "text_sound_off", "menu/resume", "menu/restart",
          "menu/quit"}},
        {{"ini/gamescene/victory.xml", "layerext"},
         {"menu/close", "menu/restart", "star0", "star1", "star2", "star3", "score/value"}},
        {{"ini/gamescene/defeat.xml", "layerext"}, {"menu/close", "menu/restart", "star0", "score/value"}},
        {{"ini/unitinfo/unitinfoicon.xml", "menuext"}, {"icon"}},
    };
    // Seven fixed paths; the loop below adds ten more, two for each of the five towers.
    std::vector<std::string> buildMenu = {"content/menu/confirm", "content/menu/confirm_un", "desc/name", "desc/text",
                                      "desc/dmg", "desc/rng", "desc/spd"};
    // "scorp" adds content/menu/scorp/cost and content/menu/scorp_un/cost.
    for (const char* tower : kTowers)
        for (const std::string& item : {std::string(tower), std::string(tower) + "_un"})
            buildMenu.push_back("content/menu/" + item + "/cost");
    cases.push_back({{"ini/gamescene/menucreatetower.xml", "nodeext"}, buildMenu});

    for (const auto& [screen, paths] : cases) {
        IntrusivePtr<engine::Node> node = build(screen);
        // A missing screen ends the test, since no path can be looked up in it. A missing node
        // only records a failure, so one run lists all of them.
        ASSERT_TRUE(node) << screen.path;
        for (const std::string& path : paths) EXPECT_NE(getNodeByPath(node.get(), path), nullptr) << screen.path << ": " << path;
    }
}

// Runs an event list of a description on stage and lets its actions finish.
void runEvent(engine::Node* node, const std::string& name) {
    // Node and NodeExt are separate bases of the built object, so it takes a dynamic cast to get
    // from one to the other. A node without the extension fails here instead of being
    // dereferenced.
    auto* extension = dynamic_cast<NodeExt*>(node);
    ASSERT_NE(extension, nullptr);
    EXPECT_TRUE(extension->runEvent(name)) << name;
    // Sixty steps of 1/60 make one second, so an event list that takes longer is still under way
    // when the caller checks its result.
    for (int frame = 0; frame < 60; ++frame) engine::Director::getInstance().tick(1.0f / 60);
}

TEST_F(BattleScreensDataTest, MenusShowAndHideByTheirOwnEventLists) {
    bookStandIns();
    auto scene = engine::Scene::create();
    // The scene has to be running and hold the menu before an event starts, because the actions
    // advance through the director's ticks.
    engine::Director::getInstance().runWithScene(scene.get());
    for (const Screen& screen : {Screen{"ini/gamescene/menucreatetower.xml", "nodeext"},
                                 Screen{"ini/gamescene/menutower.xml", "towermenu"}}) {
        IntrusivePtr<engine::Node> menu = build(screen);
        ASSERT_TRUE(menu) << screen.path;
        scene->addChild(menu.get());
        engine::Director::getInstance().tick(1.0f / 60);
        runEvent(menu.get(), "appearance");
        EXPECT_TRUE(menu->isVisible()) << screen.path;
        runEvent(menu.get(), "disappearance");
        EXPECT_FALSE(menu->isVisible()) << screen.path;
        // Opening again shows that the hiding list leaves nothing behind that keeps the menu from
        // appearing.
        runEvent(menu.get(), "appearance");
        EXPECT_TRUE(menu->isVisible()) << screen.path << " after a second opening";
    }
    // The box slides fully in when opened and leaves its handle on screen when closed.
    IntrusivePtr<engine::Node> box = build({"ini/gamescene/skillsmenu.xml", "menuext"});
    scene->addChild(box.get());
    engine::Director::getInstance().tick(1.0f / 60);
    runEvent(box.get(), "open");
    // Position 0 is the open place of the box; the layout tests below put it there directly
    // instead of playing the list.
    EXPECT_FLOAT_EQ(box->getPositionX(), 0);
    EXPECT_TRUE(getNodeByPath(box.get(), "tab_close")->isVisible());
    runEvent(box.get(), "close");
    engine::Node* handle = getNodeByPath(box.get(), "tab_open");
    EXPECT_TRUE(handle->isVisible());
    // The handle's own origin must lie right of the screen's left edge, otherwise a closed box
    // could not be seen to be opened again.
    EXPECT_GT(handle->convertToWorldSpace(engine::Vec2::ZERO).x, 0);
}

// Takes two opposite corners to world space and sorts them, so a mirrored node still gets a
// positive size: corners (100, 50) and (60, 90) give origin (60, 50) and size 40 × 40. The result
// bounds the node as long as its turns are multiples of 90 degrees.
engine::Rect worldRect(const engine::Node* node) {
    const engine::Vec2 a = node->convertToWorldSpace(engine::Vec2::ZERO);
    const engine::Vec2 b = node->convertToWorldSpace(engine::Vec2(node->getContentSize()));
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

// The outer rect grows by the slack on all four sides. With a screen 1024 wide and a slack of 1, a
// right edge at 1025 passes and one at 1026 fails.
bool inside(const engine::Rect& inner, const engine::Rect& outer, float slack) {
    return inner.getMinX() >= outer.getMinX() - slack && inner.getMaxX() <= outer.getMaxX() + slack &&
           inner.getMinY() >= outer.getMinY() - slack && inner.getMaxY() <= outer.getMaxY() + slack;
}

// The panel a text sits on: the "back" picture beside the text or beside one of its ancestors.
const engine::Node* panelOf(const engine::Node* node) {
    // Climbs one level at a time, and the nearest "back" wins over one further up. Comparing with
    // node, the child just climbed from, keeps a "back" picture from being taken as the panel of
    // itself or of its own content.
    for (const engine::Node* parent = node->getParent(); parent; node = parent, parent = parent->getParent())
        if (const engine::Node* back = parent->getChildByName("back"); back && back != node) return back;
    // Null means there is no panel, and the caller then checks the text against the screen alone.
    return nullptr;
}

// Every text and button, shown or not (all are shown at some time), inside the screen, and
// every text inside its panel.
void expectFits(engine::Node* node, const engine::Rect& screen, const std::string& where) {
    // The names from the root down build a path, so a failure tells which of many similar nodes is
    // meant.
    const std::string here = where + "/" + node->getName();
    if (dynamic_cast<Text*>(node) || dynamic_cast<mlMenuItem*>(node)) {
        const engine::Rect rect = worldRect(node);
        EXPECT_TRUE(inside(rect, screen, 1)) << here << " leaves the screen";
        const engine::Node* panel = panelOf(node);
        // Buttons are held to the screen only and may stick out of their panel.
        if (panel && dynamic_cast<Text*>(node)) {
            EXPECT_TRUE(inside(rect, worldRect(panel), 2)) << here << " overflows its panel";
        }
    }
    // Goes on below texts and buttons too, so a label inside a button is checked as well.
    for (engine::Node* child : node->getChildren()) expectFits(child, screen, here);
}

TEST_F(BattleScreensDataTest, LayoutsFitTheScreenAtBothWidthsInEveryLanguage) {
    bookStandIns();
    // Two widths and three languages give six rounds. Each builds all its screens anew, after
    // width and language are set, so no node carries over a text or place from an earlier round.
    for (float width : {1024.f, 1366.f}) {
        setDesignWidth(width);
        const engine::Rect screen(0, 0, width, 768);
        for (const char* language : {"en", "ru", "de"}) {
            useLanguage(language);
            const std::string where = std::to_string(int(width)) + " " + language + " ";
            // The pointers keep the nodes alive until they are checked, as none of them is added
            // to a scene. A round holds 29: four screens, 23 unit windows, the pause window and
            // the box.
            std::vector<std::pair<std::string, IntrusivePtr<engine::Node>>> built;
            for (const char* path : {"ini/gamescene/top_panel.xml", "ini/gamescene/victory.xml",
                                     "ini/gamescene/defeat.xml", "ini/gamescene/menucreatetower.xml"})
                built.emplace_back(path, xmlLoader::load_node(path, "layerext"));
            for (const char* unit : kUnitWindows)
                built.emplace_back(unit, xmlLoader::load_node(std::string("ini/unitinfo/") + unit + ".xml"));
            // The pause window is placed at the screen centre, the box is checked open.
            IntrusivePtr<engine::Node> pause = xmlLoader::load_node("ini/gamescene/pause.xml", "layerext");
            pause->setPosition(width / 2, 384);
            built.emplace_back("pause", pause);
            IntrusivePtr<engine::Node> box = xmlLoader::load_node("ini/gamescene/skillsmenu.xml", "menuext");
            box->setPosition(0, 0);
            built.emplace_back("skillsmenu", box);
            for (const auto& [name, node] : built) {
                // Checked before the walk, which would otherwise start from a null node.
                ASSERT_TRUE(node) << name;
                expectFits(node.get(), screen, where + name);
            }
        }
    }
}

// The buttons of a tree, shown or not, with their places on the screen.
void collectButtons(engine::Node* node, const std::string& where,
                    std::vector<std::pair<std::string, engine::Rect>>& buttons) {
    // Appends to the caller's list and walks the whole tree, so a button inside another button is
    // listed as well. The path lets a failure name both buttons of a clash.
    const std::string here = where + "/" + node->getName();
    if (dynamic_cast<mlMenuItem*>(node)) buttons.emplace_back(here, worldRect(node));
    for (engine::Node* child : node->getChildren()) collectButtons(child, here, buttons);
}

// The box stays open while the player builds, so no button of the open box (its handle
// included) may lie under a button of the build menu, at either width.
TEST_F(BattleScreensDataTest, TheOpenBoxLeavesTheBuildMenuFree) {
    bookStandIns();
    for (float width : {1024.f, 1366.f}) {
        setDesignWidth(width);
        // This local name hides the fixture's build(), so the screens here are loaded through
        // xmlLoader directly.
        IntrusivePtr<engine::Node> build = xmlLoader::load_node("ini/gamescene/menucreatetower.xml", "layerext");
        IntrusivePtr<engine::Node> box = xmlLoader::load_node("ini/gamescene/skillsmenu.xml", "menuext");
        ASSERT_TRUE(build && box);
        // The place where the "open" event list leaves the box, as the menu test above checks.
        box->setPosition(0, 0);
        std::vector<std::pair<std::string, engine::Rect>> boxButtons, buildButtons;
        collectButtons(box.get(), "box", boxButtons);
        collectButtons(build.get(), "build", buildButtons);
        // The loops below pass on empty lists, so these minimum counts make sure there is
        // something to compare: at least 8 × 10 = 80 pairs at each width.
        ASSERT_GE(boxButtons.size(), 8u);
        ASSERT_GE(buildButtons.size(), 10u);
        for (const auto& [boxName, boxRect] : boxButtons)
            for (const auto& [buildName, buildRect] : buildButtons)
                EXPECT_FALSE(boxRect.intersectsRect(buildRect))
                    << int(width) << ": " << boxName << " (" << boxRect.getMinX() << ".." << boxRect.getMaxX() << " x "
                    << boxRect.getMinY() << ".." << boxRect.getMaxY() << ") under " << buildName << " ("
                    << buildRect.getMinX() << ".." << buildRect.getMaxX() << " x " << buildRect.getMinY() << ".."
                    << buildRect.getMaxY() << ")";
    }
}

}  // namespace
