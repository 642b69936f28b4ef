/*
 * Runs the title screen from an XML description. init() publishes the player's totals as macros,
 * loads the description, then either finishes at once or waits and loads the atlases the
 * description listed; both ways end in loadingFinished(). Menu callbacks named in the description
 * lead on to the map or to the exit dialog. m_leaving, once set, blocks a second departure, and
 * the "activated" and "gamestarted" values saved on the way out are the ones the totals read on
 * the next visit.
 */
#include "app/TitleLayer.h"

#include "battle/BattleEnums.h"
#include "battle/LevelParams.h"
#include "battle/ScoreCounter.h"
#include "campaign/LayerLoader.h"
#include "campaign/MapScene.h"
#include "engine/actions/ActionFade.h"
#include "engine/actions/ActionInstants.h"
#include "engine/actions/ActionSequence.h"
#include "engine/actions/DelayTime.h"
#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "engine/sprites/Sprite.h"
#include "framework/loader/DocumentFile.h"
#include "framework/loader/xmlLoader.h"
#include "framework/nodes/SmartScene.h"
#include "framework/resources/ImageManager.h"
#include "framework/resources/Language.h"
#include "framework/values/ValueConversions.h"
#include "framework/widgets/DialogConfirm.h"
#include "storage/UserData.h"

namespace {

const char kFolder[] = "ini/titlescene/";
const char kFile[] = "layer_short.xml";
const char kExitDialog[] = "ini/dialogs/gameexit.xml";
const char kProfilePrefix[] = "userprofile:";
// The game keeps a single profile, the empty name.
const char* const kProfiles[] = {""};
constexpr float kFadeSeconds = 0.5f;
constexpr int kLoaderTag = 999;

UserData& data() { return Singlton<UserData>::shared(); }

// The file in the current language's folder wins; the common one is used only when that does not
// exist.
std::string description() {
    const std::string local = kFolder + Language::shared().getCurrentLanguage() + "/" + kFile;
    return isFileExist(local) ? local : std::string(kFolder) + kFile;
}

// Reads the profile currently selected in data(); `profile` only prefixes the macro names. For the
// empty name they start with the underscore, as in "_stars_obtained".
void defineTotals(const std::string& profile) {
    std::vector<int> levels;
    LevelParams::shared().fetch(levels);
    int obtained = 0;
    int total = 0;
    for (int level : levels) {
        // Both modes count towards one sum: a level scored 2 in normal and 1 in hard adds 3.
        obtained += data().level_getScoresByIndex(level, kGameModeNormal) + data().level_getScoresByIndex(level, kGameModeHard);
        total += LevelParams::shared().getMaxStars(level, false) + LevelParams::shared().getMaxStars(level, true);
    }
    using macros = xmlLoader::macros;
    const bool started = data().get<bool>("gamestarted", false);
    macros::set(profile + "_stars_obtained", std::to_string(obtained));
    macros::set(profile + "_stars_total", std::to_string(total));
    macros::set(profile + "_activated", boolToStr(data().get<bool>("activated", false)));
    macros::set(profile + "_gems", std::to_string(ScoreCounter::shared().getMoney(ScoreCounter::kGems)));
    macros::set(profile + "_gold", std::to_string(ScoreCounter::shared().getMoney(ScoreCounter::kGold)));
    // These two are always opposite, so a description can show either the totals or a text for a
    // new player.
    macros::set(profile + "_data_visibled", boolToStr(started));
    macros::set(profile + "_text_visibled", boolToStr(!started));
}

}  // namespace

void TitleLayer::prepairProfiles() {
    for (const char* profile : kProfiles) {
        // Must come before defineTotals(), which has no other way to know whose data to read. The
        // last profile of the list stays selected after the loop.
        data().setProfile(profile);
        ScoreCounter::shared().clear();
        defineTotals(profile);
    }
}

bool TitleLayer::init(bool firstStart) {
    if (!LayerExt::init()) return false;
    // The totals go into the description, so they are defined before it loads.
    prepairProfiles();
    const std::string path = description();
    const auto doc = xmlLoader::getDoc(path);
    if (!doc || !doc->document_element()) {
        engine::log("TitleLayer: cannot read the title screen %s", path.c_str());
        return false;
    }
    load(doc->document_element());
    if (!firstStart) {
        loadingFinished();
        return true;
    }
    // Only the action's length is used here. A missing action, or one without a duration, gives a
    // wait of one second, since the cast of null is null as well.
    const IntrusivePtr<engine::Action> appearance = getAction("appearance");
    const auto* timed = dynamic_cast<const engine::FiniteTimeAction*>(appearance.get());
    const float delay = timed ? timed->getDuration() : 1.f;
    runAction(engine::Sequence::create(engine::DelayTime::create(delay).get(),
                                       engine::CallFunc::create([this] { loadResource(); }).get())
                  .get());
    return true;
}

bool TitleLayer::loadXmlEntity(const std::string& tag, const pugi::xml_node& element) {
    if (tag != "resources") return LayerExt::loadXmlEntity(tag, element);
    // Only records the atlases; loadResource() hands them to the loader later, so the description
    // has to be loaded first.
    m_atlases = ImageManager::atlasesOf(element);
    return true;
}

void TitleLayer::loadResource() {
    // The loader is given its atlases, parent and position before start(), as its callback ends
    // the loading phase.
    IntrusivePtr<LayerLoader> loader = LayerLoader::create([this] { loadingFinished(); });
    loader->addPlists(m_atlases);
    addChild(loader.get(), kLoaderTag, kLoaderTag);
    const std::string position = getParamCollection().get<std::string>("loadbar_pos", "");
    if (!position.empty()) loader->setPosition(strToPoint(position));
    loader->setName("loading");
    loader->start();
}

void TitleLayer::loadingFinished() {
    // m_started turns true only after runEvent() returns, so code run directly by the event still
    // sees isStarted() as false.
    runEvent("loadingfinished");
    m_started = true;
}

void TitleLayer::setProfile(const std::string& name) {
    // Selecting the profile first makes "activated" land in the chosen profile, and save() comes
    // last to include both writes.
    data().setProfile(name);
    data().commondata_write("current", name);
    data().write("activated", true);
    data().save();
}

void TitleLayer::pushMap() {
    auto* scene = dynamic_cast<SmartScene*>(getScene());
    // m_leaving is set only once a scene is found, so a call made without a SmartScene can be
    // repeated later.
    if (m_leaving || !scene) return;
    m_leaving = true;
    IntrusivePtr<engine::Layer> curtain = engine::Layer::create();
    IntrusivePtr<engine::Sprite> black = engine::Sprite::create("images/square.png");
    // Without the picture only the fade is lost: the empty curtain still runs the sequence that
    // opens the map.
    if (black) {
        const engine::Size design = engine::Director::getInstance().getVisibleSize();
        black->setColor({0, 0, 0});
        black->setScale(2000, 1000);
        black->setPosition(design.width / 2, design.height / 2);
        // Starts fully transparent so that the fade-in runs from the clear title to black.
        black->setOpacity(0);
        curtain->addChild(black.get());
        black->runAction(engine::FadeIn::create(kFadeSeconds).get());
    }
    scene->pushLayer(curtain.get(), true, false);
    // The delay equals the fade, so the scene changes after 0.5 seconds, when the screen is black.
    // The callback captures nothing and so does not depend on this layer.
    curtain->runAction(engine::Sequence::create(engine::DelayTime::create(kFadeSeconds).get(),
                                                engine::CallFunc::create([] {
                                                    data().write("gamestarted", true);
                                                    data().save();
                                                    IntrusivePtr<MapScene> map = MapScene::create();
                                                    if (map) engine::Director::getInstance().replaceScene(map.get());
                                                }).get())
                           .get());
}

void TitleLayer::endOfGame() {
    IntrusivePtr<DialogConfirm> dialog = DialogConfirm::create(kExitDialog, kExitDialog, false);
    auto* scene = dynamic_cast<SmartScene*>(getScene());
    if (!dialog || !scene) return;
    dialog->setName("gameexit");
    dialog->observerResult().add(reinterpret_cast<std::intptr_t>(this), [](int result) {
        // The result is tested as a bit mask; without the Yes bit the game simply goes on.
        if (result & DialogConfirm::Yes) engine::Director::getInstance().end();
        return true;
    });
    scene->pushLayer(dialog.get(), true, false);
}

// The flag is ignored: even a forced disappearance asks first.
void TitleLayer::disappearance(bool) { endOfGame(); }

NodeCallback TitleLayer::get_callback_by_description(const std::string& description) {
    if (description.rfind(kProfilePrefix, 0) == 0) {
        // sizeof counts the closing zero, hence the minus one: 13 - 1 skips the 12 characters of
        // the prefix. "userprofile:" alone therefore gives the empty name, the one profile in
        // kProfiles.
        const std::string name = description.substr(sizeof kProfilePrefix - 1);
        return [this, name](engine::Ref*) {
            // pushMap() would refuse a second tap by itself, but without this test setProfile()
            // would already have switched and saved the profile during the fade.
            if (m_leaving) return;
            setProfile(name);
            pushMap();
        };
    }
    if (description == "exit") return [this](engine::Ref*) { endOfGame(); };
    return LayerExt::get_callback_by_description(description);
}
