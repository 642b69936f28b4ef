#include "app/GameApplication.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <ctime>

#include "app/LevelLoadingScene.h"
#include "app/SceneRouting.h"
#include "app/TitleLayer.h"
#include "battle/BattleTypes.h"
#include "battle/LevelParams.h"
#include "battle/ScoreCounter.h"
#include "battle/TowerGearSource.h"
#include "battle/mlTowersInfo.h"
#include "battle_ui/BattleUiTypes.h"
#include "battle_ui/GameLayer.h"
#include "campaign/CampaignTypes.h"
#include "campaign/QuestManager.h"
#include "campaign/QuestTaskEquipment.h"
#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/GLView.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "framework/core/MainThreadQueue.h"
#include "framework/core/PlatformBridge.h"
#include "framework/events/EventScene.h"
#include "framework/loader/mlObjectFactory.h"
#include "framework/loader/xmlLoader.h"
#include "framework/nodes/SmartScene.h"
#include "framework/resources/Language.h"
#include "framework/values/ParamCollection.h"
#include "framework/values/RandomUtils.h"
#include "framework/widgets/BlurSurface.h"
#include "framework/widgets/DialogConfirm.h"
#include "framework/widgets/mlMenuItem.h"
#include "gear/GearTypes.h"
#include "gear/InventoryGear.h"
#include "gear/ItemShopStock.h"
#include "gear/TowerEquipment.h"
#include "gear/UnitDetails.h"
#include "rewards/ChestIconDrop.h"
#include "rewards/RewardTypes.h"
#include "services/AudioEngine.h"
#include "services/ServicePlugin.h"
#include "services/mlStatistic.h"
#include "storage/DataBase.h"
#include "storage/GeneratedResourceReader.h"
#include "storage/UserData.h"

namespace {

GameApplication* g_instance = nullptr;

// Resource-path constants shared with the sound service.
const char kPathSound[] = "audio/sound/";
const char kPathMusic[] = "audio/music/";
const char kSoundsEXT[] = ".mp3";
const char kMusicEXT[] = ".mp3";

const char kUseFullscreen[] = "use_fullscreen";
const char kSoundEnabled[] = "sound_enabled";
const char kMusicEnabled[] = "music_enabled";

// One loop iteration of a fixed-step run, in seconds.
constexpr double kLoopStep = 1.0 / 60;

// The ads channel and its service, registered at start-up beside the analytics one.
constexpr ServicePlugin::Type kServiceTypeAds = 1;
constexpr ServicePlugin::Service kServiceAds = 1;

const char* onOff(bool on) { return on ? "on" : "off"; }

// The screen mode of the next start, saved at once, and the settings window's switch showing it.
void storeFullScreen(bool fullScreen) {
    UserData& data = Singlton<UserData>::shared();
    data.write(kUseFullscreen, fullScreen);
    data.save();
    xmlLoader::macros::set("fullscreen", onOff(fullScreen));
}

void storeSwitch(const char* key, bool on) {
    UserData& data = Singlton<UserData>::shared();
    if (data.get<bool>(key, true) == on) return;
    data.write(key, on);
    data.save();
}

// A passed count read from the save stays within the levels of the catalogue.
void boundPassedCountByTheLevels() {
    std::vector<int> levels;
    LevelParams::shared().fetch(levels);
    if (!levels.empty()) Singlton<UserData>::shared().setLevelCount(levels.back() + 1);
}

}  // namespace

GameApplication::GameApplication() {
    seedRandom(long(std::time(nullptr)));
    g_instance = this;
}

GameApplication::~GameApplication() {
    if (g_instance == this) g_instance = nullptr;
    if (&BattleStatistics::shared() == &m_statistics) BattleStatistics::install(nullptr);
    if (&BattleNotices::shared() == &m_notices) BattleNotices::install(nullptr);
    // The plugin outlives the application in tests; its clock must not read this one.
    if (m_fixedStep) ServicePlugin::shared().setClock(nullptr);
    if (CampaignRoutes::current() == this) CampaignRoutes::install(nullptr);
    languageChangeObserver().remove(observerKey());
    mlUserData::onChangeProfile.remove(observerKey());
}

GameApplication* GameApplication::getInstance() { return g_instance; }

int GameApplication::runHeadless(int frames, const std::function<void()>& beforeStep) {
    constexpr float kFixedStep = 1.f / 60;
    setFixedStep(true);
    if (!applicationDidFinishLaunching()) return 1;
    engine::Director& director = engine::Director::getInstance();
    for (int frame = 0; !director.isEnded() && (frames == 0 || frame < frames); ++frame) {
        applicationLoopIteration();
        if (beforeStep) beforeStep();
        director.tick(kFixedStep);
    }
    return 0;
}

bool GameApplication::applicationDidFinishLaunching() {
    Singlton<UserData>::shared();
    GeneratedResourceReader::install();
    configurePath();
    loadXmlValues();
    registration();
    prepare();
    initWindow();
    initDesignResolution();
    engine::Director::getInstance().setDisplayStats(false);
    return startScene();
}

void GameApplication::applicationDidEnterBackground() {
    mlStatistic::shared().onApplicationDidClosed();
    engine::Director::getInstance().stopAnimation();
    // The nested pause of effects leaves the music alone, so the music is paused on its own.
    AudioEngine::shared().pauseAllEffects();
    AudioEngine::shared().pauseMusic();
}

void GameApplication::applicationWillEnterForeground() {
    mlStatistic::shared().onApplicationDidOpened();
    engine::Director::getInstance().startAnimation();
    AudioEngine::shared().resumeAllEffects();
    AudioEngine::shared().resumeMusic();
}

void GameApplication::applicationLoopIteration() {
    ++m_loopIterations;
    MainThreadQueue::shared().drain();
    if (PlatformBridge* bridge = platformBridge()) bridge->poll();
    ServicePlugin::shared().checkDeadlines();
}

void GameApplication::installSoundSwitches() {
    // The sound and music switches live in the user data, on by default. A switch that
    // changes is saved at once, so that it holds at the next start even without a battle.
    AudioEngine::callback_isSoundEnabled = [] { return Singlton<UserData>::shared().get<bool>(kSoundEnabled, true); };
    AudioEngine::callback_isMusicEnabled = [] { return Singlton<UserData>::shared().get<bool>(kMusicEnabled, true); };
    AudioEngine::callback_setSoundEnabled = [](bool on) { storeSwitch(kSoundEnabled, on); };
    AudioEngine::callback_setMusicEnabled = [](bool on) { storeSwitch(kMusicEnabled, on); };
}

void GameApplication::configurePath() {
    engine::FileUtils::getInstance().setSearchPaths({Language::shared().getCurrentLanguage(), "", "generated"});
}

void GameApplication::loadXmlValues() {
    using macros = xmlLoader::macros;
    // The sound folders and sound_ext / music_ext are kept as named hooks for descriptions that
    // build a path from a bare name; the game's own data gives every path in full.
    macros::set("sound_dir", kPathSound);
    macros::set("sound_ext", kSoundsEXT);
    macros::set("music_dir", kPathMusic);
    macros::set("music_ext", kMusicEXT);
    ParamCollection sounds;
    xmlLoader::load_paramcollection(sounds, "ini/sounds.xml");
    for (const auto& [name, value] : sounds) macros::set(name, value);
    macros::set("MOBILE_visible", "yes");
    macros::set("PLATFORM_PC", "no");
    macros::set("PLATFORM_MOBILE", "yes");
    macros::set("PLATFORM_ANDROID", "yes");
    macros::set("DEV", "no");
    macros::set("fullscreen", onOff(Singlton<UserData>::shared().get<bool>(kUseFullscreen, true)));
    // The bonus items' level macros, and the shop's starting stock at the first start.
    ItemShopStock::initializeMacroses();
}

const std::vector<std::string_view>& GameApplication::pendingTypeNames() {
    static const std::vector<std::string_view> names{
        "banklayer", "chests_button", "roulette_button", "wikiunits_button", "wikiunit_button"};
    return names;
}

void GameApplication::registration() {
    // The battle books its own names; every name of pendingTypeNames becomes available to
    // the descriptions with one more mlObjectFactory::book<Class>(name) once its class exists.
    mlObjectFactory::shared();
    bookBattleTypes();
    bookBattleUiTypes();
    bookRewardTypes();
    bookGearTypes();
    bookCampaignTypes();
}

const std::vector<std::string_view>& GameApplication::pendingServices() {
    static const std::vector<std::string_view> services{};
    return services;
}

void GameApplication::prepare() {
    mlUserData::onChangeProfile.add(observerKey(), [this] { onChangeProfile(); });
    // The service singletons in their start-up order (later ones read earlier ones); those of
    // pendingServices() take their places in it once they exist.
    ScoreCounter::shared();
    LevelParams::shared();
    boundPassedCountByTheLevels();
    Language::shared();
    mlTowersInfo::shared();
    // The inventory reads the gear tables and then the attachments, which name catalogue towers;
    // the battle asks the attachments what a tower's gear gives.
    InventoryGear::shared();
    TowerGearSource::install(&TowerEquipment::shared());
    GameLayer::setBuildHook(&ItemShopStock::initializeMacroses);
    DataBase::shared();
    QuestManager::shared();
    // The sound service reads the stored switches when it is made, so they are hooked first.
    installSoundSwitches();
    AudioEngine::shared();
    EventScene::GetScene = buildScene;
    ServicePlugin::shared().use(kServiceTypeAds, kServiceAds);
    ServicePlugin::shared().use(ServicePlugin::kTypeAnalytics, ServicePlugin::kServiceAnalytics);
    if (m_fixedStep) ServicePlugin::shared().setClock([this] { return double(m_loopIterations) * kLoopStep; });
    // The accumulator of declarative analytics events, and the battle's reports.
    mlStatistic::shared();
    BattleStatistics::install(&m_statistics);
    CampaignRoutes::install(this);
    // Chests dropped in battles take their slots and fly to the corner of the field.
    static ChestIconDrop chestDrop;
    ChestDropHook::install(&chestDrop);
    // The battle's tutorial events and deeds reach the tutorials and the achievements.
    BattleNotices::install(&m_notices);
    installGearForProgression();
    Language::shared().observer().add(observerKey(), [this] { configurePath(); });
}

void GameApplication::installGearForProgression() {
    QuestTaskEquipment::setEquipmentLookup([](const std::string& tower) {
        TowerEquipment::Items items;
        TowerEquipment::shared().getEquipment(tower, items);
        std::vector<QuestTaskEquipment::AttachedGear> attached;
        for (const IntrusivePtr<GearItem>& item : items) attached.push_back({item->getName(), static_cast<unsigned>(item->getLevel())});
        return attached;
    });
    // Gear attached in the inventory may complete a quest that asks for it.
    UnitDetails::setAttachedHook([] { QuestManager::shared().dispatch(); });
}

void GameApplication::initWindow() {
    engine::UserDefault::getInstance().flush();
    const std::string title = Language::shared().string("Brakmoor", Language::kDefaultDepth);
    engine::Director& director = engine::Director::getInstance();
    SDL_Window* window = getWindow().getSDLWindow();
    if (!director.getOpenGLView()) {
        director.setOpenGLView(std::make_unique<engine::GLView>());
    } else if (window) {
        SDL_SetWindowTitle(window, title.c_str());
    }
    if (!window && m_headlessFrameSize.width > 0 && m_headlessFrameSize.height > 0)
        director.getOpenGLView()->setFrameSize(m_headlessFrameSize);
}

void GameApplication::initDesignResolution() {
    engine::GLView* view = engine::Director::getInstance().getOpenGLView();
    const engine::Size frame = view->getFrameSize();
    // A frame without area (a window not yet laid out) is taken as 1024 x 768.
    const bool empty = frame.width <= 0 || frame.height <= 0;
    const float width = empty ? 1024 : std::min(kMaxDesignWidth, frame.width / frame.height * kDesignHeight);
    view->setDesignResolutionSize(width, kDesignHeight, engine::ResolutionPolicy::SHOW_ALL);
    // Blurred layers draw into render textures of the design size.
    if (engine::Renderer* renderer = engine::Director::getInstance().getRenderer())
        LayerBlur::setSurfaceFactory(BlurSurface::factory(*renderer, view->getDesignResolutionSize()));
}

IntrusivePtr<engine::Scene> GameApplication::makeTitleScene(bool firstStart) {
    IntrusivePtr<TitleLayer> title = TitleLayer::create(firstStart);
    if (!title) return nullptr;
    return SmartScene::create(title.get());
}

IntrusivePtr<engine::Scene> GameApplication::makeTitle() { return makeTitleScene(false); }

IntrusivePtr<engine::Scene> GameApplication::makeLevelLoading(int levelIndex, GameMode mode) {
    return LevelLoadingScene::create(levelIndex, mode);
}

bool GameApplication::startScene() {
    IntrusivePtr<engine::Scene> scene = m_firstSceneMaker ? m_firstSceneMaker() : makeTitleScene(true);
    engine::Director& director = engine::Director::getInstance();
    if (!scene) {
        engine::log("GameApplication: no first scene to run");
        director.end();
        return false;
    }
    director.runWithScene(scene.get());
    return true;
}

void GameApplication::onChangeProfile() {
    Singlton<UserData>::shared().adoptShortBonusItemNames();
    ScoreCounter::shared().clear();
    QuestManager::shared().clear();
    ItemShopStock::initializeMacroses();
    mlTowersInfo::shared().clear();
    // Gear is kept per profile: the inventory, then the attachments that name its items.
    InventoryGear::shared().clear();
    TowerEquipment::shared().clear();
}

void GameApplication::applicationDidSwitchFullScreen(bool fullScreen) { storeFullScreen(fullScreen); }

void GameApplication::switchScreenMode(mlMenuItem* item) {
    UserData& data = Singlton<UserData>::shared();
    const bool old = data.get<bool>(kUseFullscreen, true);
    storeFullScreen(!old);
    if (item) item->setImageNormal(item->getParamCollection().get(onOff(!old)));

    IntrusivePtr<DialogConfirm> dialog = DialogConfirm::create("ini/dialogs/restart_app.xml", kUseFullscreen, false);
    auto* scene = dynamic_cast<SmartScene*>(engine::Director::getInstance().getRunningScene());
    if (!dialog || !scene) return;
    // Yes closes the application so that the new mode applies at the next start.
    dialog->observerResult().add(observerKey(), [](int result) {
        if (result & DialogConfirm::Yes) engine::Director::getInstance().end();
        return true;
    });
    scene->pushLayer(dialog.get(), true, false);
}
