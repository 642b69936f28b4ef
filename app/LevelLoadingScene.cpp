/*
 * Runs two waits side by side, a bar driven only by time and a loader that reports through
 * resourcesDidLoaded, and starts the battle in the first update that finds both done. The order in
 * init matters: the description supplies the parameters, nodes and atlases that the hint and the
 * loader use, and the unit counts choose the battle's atlases. The image group is opened before
 * loading starts. Finally pushGame gives up that group and swaps the scene, or turns back to the
 * map.
 */
#include "app/LevelLoadingScene.h"

#include "campaign/LayerLoader.h"
#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/sprites/Sprite.h"
#include "engine/text/Label.h"
#include "framework/events/EventScene.h"
#include "framework/resources/ImageManager.h"
#include "framework/resources/Language.h"
#include "storage/UserData.h"

namespace {

const char kDescription[] = "ini/levelloadingscene.xml";
const char kHintIndex[] = "level_loading_hint_index";
constexpr int kLoaderTag = 999;

// The static inside the function is built on first use, so a hook can be set at any point of
// startup. It is shared by all loading screens and stays empty until someone sets it.
std::function<void(GameScene&)>& battleHook() {
    static std::function<void(GameScene&)> hook;
    return hook;
}

UserData& data() { return Singlton<UserData>::shared(); }

}  // namespace

void LevelLoadingScene::setBattleHook(std::function<void(GameScene&)> hook) { battleHook() = std::move(hook); }

LevelLoadingScene::~LevelLoadingScene() {
    // Still open only when the screen goes away before pushGame; after that the group is no longer
    // this screen's to close.
    if (m_groupOpen) ImageManager::shared().pop();
}

bool LevelLoadingScene::init(int levelIndex, GameMode mode) {
    setOpacityShadowFade(0);
    IntrusivePtr<engine::Layer> main = engine::Layer::create();
    if (!SmartScene::init(main.get())) return false;
    m_levelIndex = levelIndex;
    m_mode = mode;
    load(kDescription);
    // After the description, whose full-screen background would otherwise be drawn over it.
    buildProgressBar();
    buildHint();
    scheduleUpdate();
    m_unitsCount = BattleLauncher::countUnits(levelIndex, mode);
    // Pushed before loadResource so that the atlases land in the new group and can be dropped
    // together. An init that fails earlier leaves the flag false, and the destructor then pops
    // nothing.
    ImageManager::shared().push();
    m_groupOpen = true;
    loadResource();
    runEvent("appearance");
    data().level_incReplayCount(levelIndex, mode);
    return true;
}

void LevelLoadingScene::buildProgressBar() {
    IntrusivePtr<engine::Node> progress = engine::Node::create();
    progress->setName("progress");
    const engine::Size design = engine::Director::getInstance().getVisibleSize();
    progress->setPosition(design.width / 2, design.height / 4);
    addChild(progress.get());
    if (IntrusivePtr<engine::Sprite> frame = engine::Sprite::create("images/progbar1.png")) progress->addChild(frame.get());
    IntrusivePtr<engine::Sprite> image = engine::Sprite::create("images/progbar2.png");
    m_progress = engine::ProgressTimer::create(image ? image.get() : engine::Sprite::create().get());
    m_progress->setName("bar");
    m_progress->setType(engine::ProgressTimer::Type::BAR);
    m_progress->setMidpoint({0, 0.5f});
    m_progress->setBarChangeRate({1, 0});
    m_progress->setPercentage(0);
    progress->addChild(m_progress.get());
}

bool LevelLoadingScene::loadXmlEntity(const std::string& tag, const pugi::xml_node& element) {
    // The bundles of the units are read again by the battle launcher's atlas list; the scene
    // keeps its own atlases for the description's pictures.
    if (tag != "resources") return NodeExt::loadXmlEntity(tag, element);
    m_sceneAtlases = ImageManager::atlasesOf(element);
    return true;
}

void LevelLoadingScene::buildHint() {
    const ParamCollection& params = getParamCollection();
    const std::string levelHint = "levelhint" + std::to_string(m_levelIndex);
    if (params.isExist(levelHint)) {
        showHint(params.get<std::string>(levelHint, ""));
        return;
    }
    // The stored counter keeps growing and is wrapped only for use. With hintmax 5 and no
    // "advice7", a counter of 7 shows advice2 with character2, and 8 is stored for the next time.
    // A hintmax below 1 gives index 0 and avoids a modulo by zero.
    int index = data().get<int>(kHintIndex, 0);
    data().write(kHintIndex, index + 1);
    if (!params.isExist("advice" + std::to_string(index))) {
        const int count = params.get<int>("hintmax", "0");
        index = count < 1 ? 0 : index % count;
    }
    showHint(params.get<std::string>("advice" + std::to_string(index), ""));
    if (engine::Node* character = getChildByName(params.get<std::string>("character" + std::to_string(index), "")))
        character->setVisible(true);
}

void LevelLoadingScene::showHint(const std::string& key) {
    const std::string text = Language::shared().string(key, Language::kDefaultDepth);
    // Without the cloud, or with an "advice" child that is not a label, the hint is skipped and
    // the screen carries on.
    if (engine::Node* cloud = getChildByName("cloud")) {
        if (auto* advice = dynamic_cast<engine::Label*>(cloud->getChildByName("advice"))) advice->setString(text);
    }
}

void LevelLoadingScene::loadResource() {
    IntrusivePtr<LayerLoader> loader = LayerLoader::create([this] { resourcesDidLoaded(); });
    loader->addPlists(BattleLauncher::atlases(m_levelIndex, m_unitsCount));
    // Filled while the description was loaded, so this must not run before that.
    loader->addPlists(m_sceneAtlases);
    loader->setVisible(false);
    addChild(loader.get(), kLoaderTag, kLoaderTag);
    loader->start();
}

void LevelLoadingScene::update(float dt) {
    m_elapsed += dt;
    // Time alone moves the bar: 1.25 of the 5 seconds show as 25 percent, and anything past 5
    // stays at 100 while the atlases are still loading.
    const float percent = std::min(m_elapsed / kMinimumSeconds * 100.f, 100.f);
    m_progress->setPercentage(percent);
    if (percent >= 100.f && m_resourcesLoaded) pushGame();
}

void LevelLoadingScene::pushGame() {
    if (m_gameStarted) return;
    m_gameStarted = true;
    unscheduleUpdate();
    // Cleared before the battle scene is created, because the group passes to it even when
    // creation fails. Clearing it only on success would let the destructor pop the group a second
    // time.
    m_groupOpen = false;
    IntrusivePtr<GameScene> scene = GameScene::create(m_levelIndex, m_mode);
    engine::Director& director = engine::Director::getInstance();
    if (!scene) {
        engine::log("cannot start level %d", m_levelIndex);
        IntrusivePtr<engine::Scene> map = EventScene::GetScene ? EventScene::GetScene("map") : nullptr;
        if (map) director.replaceScene(map.get());
        return;
    }
    scene->getGameLayer()->setCountUnitsOnLevel(BattleLauncher::total(m_unitsCount));
    // The hook gets a fully built scene whose unit total is already set, while this screen is
    // still the current one.
    if (battleHook()) battleHook()(*scene);
    director.replaceScene(scene.get());
}
