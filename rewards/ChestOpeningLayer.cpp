/*
 * Presents a chest's rewards one by one: a touch calls tap(), which passes on to next() once the
 * timer has reached the pause, and next() takes the last reward off the list, shows it and updates
 * the counter. The timer runs only between onEnter and onExit. The rewards have to be set before
 * next() is called, because an empty list makes it close the layer.
 */
#include "rewards/ChestOpeningLayer.h"
#include "rewards/RewardPictures.h"

#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"
#include "framework/loader/xmlLoader.h"
#include "framework/nodes/NodePath.h"

bool ChestOpeningLayer::init() {
    if (!LayerExt::init()) return false;
    RewardPictures::load();
    setDispatchKeyBack(false);
    m_touches = engine::EventListenerTouchOneByOne::create();
    m_touches->setSwallowTouches(true);
    m_touches->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    m_touches->onTouchEnded = [this](engine::Touch*, engine::Event*) { tap(); };
    engine::Director::getInstance().getEventDispatcher()->addEventListenerWithSceneGraphPriority(m_touches.get(), this);
    return true;
}

void ChestOpeningLayer::onEnter() {
    LayerExt::onEnter();
    engine::Director::getInstance().getScheduler()->scheduleUpdate([this](float dt) { update(dt); }, this, false);
}

void ChestOpeningLayer::onExit() {
    engine::Director::getInstance().getScheduler()->unscheduleUpdate(this);
    LayerExt::onExit();
}

void ChestOpeningLayer::update(float dt) { m_timer += dt; }

void ChestOpeningLayer::tap() {
    // From its starting value of -0.5 the timer needs a full second to let a tap through; after
    // next() has set it to 0, half a second is enough.
    if (m_timer < kTapPause) return;
    next();
}

void ChestOpeningLayer::next() {
    m_timer = 0;
    if (m_rewards.empty()) {
        disappearance(false);
        return;
    }
    IntrusivePtr<Reward> reward = m_rewards.back();
    m_rewards.pop_back();
    IntrusivePtr<engine::Node> shown = xmlLoader::load_node(kNodePath);
    if (shown) {
        reward->fetch(shown.get());
        // The old node is looked up before the new one is added, so the search by name cannot find
        // the new node itself.
        if (engine::Node* old = getChildByName(shown->getName())) old->removeFromParent();
        addChild(shown.get());
        if (auto* described = dynamic_cast<NodeExt*>(shown.get())) described->runEvent("appearance");
    }
    if (engine::Node* count = getNodeByPath(this, "reward_counter/count"))
        xmlLoader::setProperty(count, xmlLoader::kText, toStr(m_rewards.size()));
    runEvent("on_next");
}
