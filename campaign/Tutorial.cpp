/*
 * Carries out a hint window's description: bookProperties ties XML names to ids, and setProperty
 * acts on each id at once, on the scene, the battle, the score or the user data. Only the next
 * tutorial's name is kept, for the manager to read when it closes this one. Taps and story choices
 * both end in TutorialManager::close, which calls exit. Gifts are written without a save here,
 * because the manager saves once loading is done.
 */
#include "campaign/Tutorial.h"

#include <algorithm>

#include "battle/ScoreCounter.h"
#include "battle/WaveGenerator.h"
#include "battle_ui/GameLayer.h"
#include "campaign/TutorialManager.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouch.h"
#include "engine/scene/Director.h"
#include "framework/loader/xmlLoader.h"
#include "framework/nodes/NodePath.h"
#include "framework/nodes/SmartScene.h"
#include "framework/values/ParamCollection.h"
#include "framework/values/ValueConversions.h"
#include "gear/InventoryGear.h"
#include "services/StatisticEvents.h"
#include "storage/UserData.h"

namespace {
engine::Node* runningScene() { return engine::Director::getInstance().getRunningScene(); }
}  // namespace

bool Tutorial::init(const std::string& filename) {
    if (!Layer::init()) return false;
    setContentSize(engine::Size(0, 0));
    load(filename);
    return true;
}

// The manager calls this before it reads its table, as a description can use these names only
// after they are booked.
void Tutorial::bookProperties() {
    static const std::pair<const char*, int> kNames[] = {
        {"autopos", kAutoPos},           {"parent", kParent},           {"asblockinglayer", kAsBlockingLayer},
        {"closebytap", kCloseByTap},     {"nexttutorial", kNextTutorial}, {"shopgift", kShopGift},
        {"blockgamelayer", kBlockGameLayer}, {"excludetower", kExcludeTower}, {"unexcludetower", kUnExcludeTower},
        {"addgold", kAddGold},           {"minsilver", kMinSilver},     {"wavespause", kWavesPause},
        {"addgears", kAddGears},
    };
    for (const auto& [name, id] : kNames) xmlLoader::bookProperty(name, id);
}

void Tutorial::enter() { runEvent("onenter"); }

void Tutorial::exit() { runEvent("onexit"); }

bool Tutorial::setProperty(int id, const std::string& value) {
    GameLayer* battle = GameLayer::getInstance();
    switch (id) {
        // Added to the current position, not set, so this and the automatic position combine in
        // either order: an offset of 10,5 and a node at 100,200 give 110,205.
        case xmlLoader::kPos: setPosition(getPosition() + strToPoint(value)); return true;
        case kAutoPos:
            if (engine::Node* node = getNodeByPath(runningScene(), value)) setPosition(getPosition() + node->getPosition());
            return true;
        case kParent:
            if (engine::Node* node = getNodeByPath(runningScene(), value)) node->addChild(this);
            return true;
        case kAsBlockingLayer:
            if (auto* scene = dynamic_cast<SmartScene*>(runningScene()); scene && strToBool(value)) scene->pushLayer(this, true, false);
            return true;
        case kCloseByTap:
            if (strToBool(value)) closeByTaps();
            return true;
        case kNextTutorial: m_next = value; return true;
        case kShopGift: UserData::shared().write("shopgift", value); return true;
        case kBlockGameLayer:
            // Outside a battle there is no game layer; the property then does nothing but still
            // counts as handled. The value is inverted: true disables the layer.
            if (battle) battle->setEnabled(!strToBool(value));
            return true;
        case kExcludeTower:
            if (battle) battle->excludeTower(value);
            return true;
        case kUnExcludeTower:
            if (battle) battle->unExcludeTower(value);
            return true;
        case kAddGold: ScoreCounter::shared().addMoney(ScoreCounter::kGold, strTo<int>(value), true); return true;
        case kMinSilver: {
            ScoreCounter& score = ScoreCounter::shared();
            // Only ever raises the silver: with a minimum of 80, 50 becomes 80 and 120 stays 120.
            score.setMoney(ScoreCounter::kSilver, std::max(score.getMoney(ScoreCounter::kSilver), strTo<int>(value)), false);
            return true;
        }
        case kWavesPause:
            if (strToBool(value)) WaveGenerator::shared().pause();
            else WaveGenerator::shared().resume();
            return true;
        case kAddGears: addGears(value); return true;
        default: return NodeExt::setProperty(id, value);
    }
}

void Tutorial::addGears(const std::string& value) const {
    // Written, not saved: the manager saves the gift together with the show counter, so a
    // game killed in between neither loses the gift nor gives it again.
    InventoryGear& inventory = InventoryGear::shared();
    for (const auto& [name, text] : ParamCollection(value)) {
        const int count = strTo<int>(text);
        // Also keeps a negative count from turning into a huge unsigned capacity below.
        if (count <= 0) continue;
        // A gift makes room for itself when it would join no group of a full inventory.
        if (!inventory.isFreeSpace() && !inventory.isExistEqual(name, 1)) inventory.capacityAdd(static_cast<unsigned>(count), false);
        for (int i = 0; i < count; ++i) inventory.add(name, 1, false);
    }
}

void Tutorial::closeByTaps() {
    auto listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // Claiming the touch is what makes its end arrive below. No position is tested, so a tap
    // anywhere closes the window, and swallowing keeps that tap from the listeners behind.
    listener->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    listener->onTouchEnded = [this](engine::Touch*, engine::Event*) { TutorialManager::shared().close(this); };
    engine::Director::getInstance().getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

NodeCallback Tutorial::get_callback_by_description(const std::string& description) {
    if (description == "select_end1") return [this](engine::Ref*) { chooseEnd(1); };
    if (description == "select_end2") return [this](engine::Ref*) { chooseEnd(2); };
    return NodeExt::get_callback_by_description(description);
}

void Tutorial::chooseEnd(int choice) {
    UserData& data = UserData::shared();
    // Stored and saved before the close, so the exit event and the manager's closed listener
    // already find the choice in the user data.
    data.write("selecthystoryend", choice);
    data.save();
    // The manager may drop the last reference to this tutorial.
    IntrusivePtr<Tutorial> self(this);
    TutorialManager::shared().close(this);
    statistic::hystory_chooseEnd(toStr(choice));
}
