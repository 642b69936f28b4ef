// Shared set-up of the battle-menu tests: a running scene with an objects node, a test folder of descriptions and pictures over the tower catalogue fixture, money and a recording battle layer.
#pragma once

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "battle/ScoreCounter.h"
#include "battle/mlTowersInfo.h"
#include "battle_ui/BattleMenuHost.h"
#include "battle_ui/BattleUiTypes.h"
#include "engine/scene/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/input/InputInjector.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "battle/BattleWallet.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "framework/core/Singlton.h"
#include "framework/loader/mlObjectFactory.h"
#include "framework/loader/xmlLoader.h"
#include "storage/UserData.h"
#include "tests/support/GlobalStateReset.h"

// Notes what the menus ask of the battle layer; battle objects go to a node of the scene.
class RecordingMenuHost : public BattleMenuHost {
public:
    // Each call is noted as the method's name, a space and the tower's name, so a test can compare
    // the whole list and its order.
    void createTower(const std::string& name) override { calls.push_back("createTower " + name); }
    void upgradeTower(Unit* unit) override { calls.push_back("upgradeTower " + nameOf(unit)); }
    void removeTower(Unit* unit) override { calls.push_back("removeTower " + nameOf(unit)); }
    // The battle's own wallet, as the board answers.
    int getMoneyLevel() const override { return BattleWallet::available(); }
    bool isGameStarted() const override { return gameStarted; }
    int getLevelIndex() const override { return levelIndex; }
    engine::Size getGameArea() const override { return gameArea; }
    // The second argument, which the tests don't look at, is dropped. With no objects node set,
    // nothing is added.
    void addObject(engine::Node* node, int) override {
        if (objects) objects->addChild(node);
    }
    void removeObject(engine::Node* node) override {
        if (objects) objects->removeChild(node);
    }
    // The shift is zero unless a test sets it, so points normally come back unchanged.
    engine::Vec2 toMapSpace(const engine::Vec2& point) const override { return point + mapShift; }
    // Every event is noted, then answered with the flag the test has set.
    bool dispatchTutorialEvent(const std::string& name) override {
        tutorialEvents.push_back(name);
        return tutorialTakes;
    }

    static std::string nameOf(Unit* unit);

    std::vector<std::string> calls;
    std::vector<std::string> tutorialEvents;
    bool gameStarted = true;
    // Not the first level: index 0 has its own rule for the sell button, so tests of it set the
    // index themselves.
    int levelIndex = 3;
    // The limits expected of the tower menu's position are worked out from this size.
    engine::Size gameArea{1024, 768};
    engine::Vec2 mapShift;
    bool tutorialTakes = false;
    // Not owned; the fixture keeps the node alive and points this at it during SetUp.
    engine::Node* objects = nullptr;
};

// Base of the menu tests. A derived SetUp calls this one first, since it creates the folder, the
// scene and the host that later steps use. The folder and the host registration end in TearDown.
class MenusFixture : public ::testing::Test {
protected:
    // Picture sizes: every button is a square of kButtonSize; the range circle is 200 x 100.
    static constexpr int kButtonSize = 60;

    void SetUp() override {
        // The process id and the test's name make the folder distinct, so test processes running
        // side by side don't delete each other's files.
        m_dir = std::filesystem::temp_directory_path() /
                ("brakmoor_menus_" + std::to_string(::getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Leftovers from an aborted run that had the same process id are cleared, so each test
        // starts with an empty folder.
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
        engine::setLogSink([this](const std::string& line) { log.push_back(line); });
        engine::FileUtils& files = engine::FileUtils::getInstance();
        // The test's own folder is listed ahead of the shared test data.
        files.setSearchPaths({m_dir.string() + "/", std::string(BRAKMOOR_TEST_DATA) + "/menus/"});
        files.setWritablePath(m_dir.string());
        // Comes before descriptions are loaded, as they name the battle menus' types.
        bookBattleUiTypes();
        button = writePicture("button", kButtonSize, kButtonSize);
        lockPicture = writePicture("lock", kButtonSize, kButtonSize);
        // The range circle is requested by frame name, not by path, so its picture has to be in
        // the frame cache before a menu opens.
        addFrame("game::circle.png", writePicture("circle", 200, 100));
        scene = engine::Scene::create();
        objects = engine::Node::create();
        scene->addChild(objects.get());
        engine::Director::getInstance().runWithScene(scene.get());
        // Applies the scene switch right here, so the test body starts with the scene already
        // running.
        engine::Director::getInstance().applyPendingScene();
        // Set before the host is installed, so that objects added through it have a place to go
        // from the start.
        host.objects = objects.get();
        BattleMenuHost::install(&host);
        // The catalogue opens the towers whose min level the player reached.
        mlTowersInfo::shared();
    }

    void TearDown() override {
        // The host is a member of this fixture, so it is withdrawn before the nodes it points at
        // are released.
        BattleMenuHost::install(nullptr);
        scene = nullptr;
        objects = nullptr;
        std::filesystem::remove_all(m_dir);
    }

    void writeFile(const std::string& name, const std::string& text) const {
        std::filesystem::create_directories((m_dir / name).parent_path());
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the document cache is cleared.
        std::ofstream(m_dir / name) << text;
        // A description written again is read again.
        xmlLoader::clearDocumentCache();
    }

    // A w x h white PNG in the test's folder; its absolute path.
    std::string writePicture(const std::string& name, int w, int h) const {
        const std::string path = (m_dir / (name + ".png")).string();
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        EXPECT_NE(surface, nullptr);
        // With every bit set the pixels are opaque white whatever the byte order.
        SDL_FillRect(surface, nullptr, 0xFFFFFFFFu);
        EXPECT_EQ(IMG_SavePNG(surface, path.c_str()), 0);
        SDL_FreeSurface(surface);
        return path;
    }

    static void addFrame(const std::string& name, const std::string& picture) {
        engine::Texture2D* texture = engine::Director::getInstance().getTextureCache()->addImage(picture);
        // A failure here leaves only this helper; the calling test goes on.
        ASSERT_NE(texture, nullptr);
        IntrusivePtr<engine::SpriteFrame> frame = engine::SpriteFrame::createWithTexture(texture);
        engine::SpriteFrameCache::getInstance().addSpriteFrame(frame.get(), name);
    }

    static void setMoney(int silver, int gold) {
        ScoreCounter::shared().setMoney(ScoreCounter::kSilver, silver, false);
        ScoreCounter::shared().setMoney(ScoreCounter::kGold, gold, false);
    }

    // Frames of `dt` seconds until `seconds` have passed.
    static void advance(float seconds, float dt = 0.05f) {
        // Steps are whole, so the time is rounded up: 0.12 s takes three frames of 0.05 s. The
        // small slack keeps rounding in the sum from adding a frame, so 0.05 s is exactly one. The
        // scheduler's time scale applies on top.
        for (float t = 0; t < seconds - 1e-4f; t += dt) engine::Director::getInstance().tick(dt);
    }

    // Finds the text anywhere within a logged line, so tests needn't match whole messages.
    bool logged(const std::string& part) const {
        for (const std::string& line : log)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }

    IntrusivePtr<engine::Scene> scene;
    IntrusivePtr<engine::Node> objects;
    RecordingMenuHost host;
    engine::InputInjector input;
    std::string button;
    std::string lockPicture;
    std::vector<std::string> log;

private:
    std::filesystem::path m_dir;
    // Declared last, so it is destroyed first: after TearDown, while the log that the sink writes
    // to still exists.
    GlobalStateReset m_globalState;
};
