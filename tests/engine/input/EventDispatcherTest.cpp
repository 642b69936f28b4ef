/*
 * Drives the event dispatcher with injected touches, keys, scrolls and custom events and checks
 * who hears them and in what order. Listeners made by the fixture's helpers append short lines to
 * one log, and a test compares that log with the expected sequence. Touch listeners hang on nodes
 * of a running scene, so drawing order, pausing and node lifetime decide what they get. Later
 * tests change nodes and listeners from inside callbacks, where the dispatcher must cope with its
 * own list changing. The director is shared, so each test starts from a fresh empty scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/Event.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerCustom.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerMouse.h"
#include "engine/input/EventListenerTouch.h"
#include "engine/input/InputInjector.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "tests/engine/DirectorTestSupport.h"

using namespace engine;

namespace {

using Log = std::vector<std::string>;

class EventDispatcherTest : public test::DirectorTest {
protected:
    void SetUp() override {
        DirectorTest::SetUp();
        scene = test::runEmptyScene();
    }

    // Asked from the director at each call and not kept, so a test that resets the director still
    // reaches the dispatcher in use.
    EventDispatcher& dispatcher() { return *Director::getInstance().getEventDispatcher(); }

    // Without a parent the node goes straight under the scene. The parent then shares ownership,
    // so a caller may drop the returned pointer and the node lives on in the tree.
    IntrusivePtr<Node> addNode(const std::string& name, Node* parent = nullptr, int z = 0) {
        IntrusivePtr<Node> node = Node::create();
        node->setName(name);
        (parent ? parent : scene.get())->addChild(node, z);
        return node;
    }

    // A one-by-one listener that writes "<name>:<phase>" and claims as told.
    IntrusivePtr<EventListenerTouchOneByOne> oneByOne(Node* node, bool claims, bool swallows) {
        auto listener = EventListenerTouchOneByOne::create();
        // The name is copied into the callbacks, so they can write their line without touching the
        // node, even once it is gone.
        std::string name = node->getName();
        listener->setSwallowTouches(swallows);
        listener->onTouchBegan = [this, name, claims](Touch*, Event*) {
            log.push_back(name + ":began");
            return claims;
        };
        listener->onTouchMoved = [this, name](Touch*, Event*) { log.push_back(name + ":moved"); };
        listener->onTouchEnded = [this, name](Touch*, Event*) { log.push_back(name + ":ended"); };
        listener->onTouchCancelled = [this, name](Touch*, Event*) { log.push_back(name + ":cancelled"); };
        dispatcher().addEventListenerWithSceneGraphPriority(listener, node);
        return listener;
    }

    // An all-at-once listener that writes "<name>:<phase>:<touch count>".
    IntrusivePtr<EventListenerTouchAllAtOnce> allAtOnce(Node* node) {
        auto listener = EventListenerTouchAllAtOnce::create();
        std::string name = node->getName();
        // Builds one callback per phase. Keeping the bare phase pointer is fine because the
        // callers pass string literals.
        auto record = [this, name](const char* phase) {
            return [this, name, phase](const std::vector<Touch*>& touches, Event*) {
                log.push_back(name + ":" + phase + ":" + std::to_string(touches.size()));
            };
        };
        listener->onTouchesBegan = record("began");
        listener->onTouchesMoved = record("moved");
        listener->onTouchesEnded = record("ended");
        listener->onTouchesCancelled = record("cancelled");
        dispatcher().addEventListenerWithSceneGraphPriority(listener, node);
        return listener;
    }

    // Began, moved and ended of one finger.
    void swipe() {
        input.touchBegan(1, {10, 10});
        input.touchMoved(1, {20, 20});
        input.touchEnded(1);
    }

    // The names in the order their began callbacks ran.
    Log beganOrder() {
        // Starts from an empty log, so calls within one test do not mix. The full lines of the tap
        // stay in the log afterwards for tests that want to look closer.
        log.clear();
        input.tap({5, 5});
        Log names;
        // Lines of all-at-once listeners end in a touch count, as in "parent:began:1", and are
        // left out here; "child:began" yields "child".
        for (const std::string& line : log)
            if (line.ends_with(":began")) names.push_back(line.substr(0, line.find(':')));
        return names;
    }

    IntrusivePtr<Scene> scene;
    InputInjector input;
    Log log;
};

// --- rule 1: one-by-one first, claiming and swallowing ------------------------------------

TEST_F(EventDispatcherTest, OneByOneListenersAreAskedBeforeAllAtOnceEvenWhenDrawnBelow) {
    IntrusivePtr<Node> below = addNode("below");
    IntrusivePtr<Node> above = addNode("above");
    // The lower node holds the one-by-one listener, so drawing order alone would put "above"
    // first. The expected log shows that the listener kind counts before the order.
    oneByOne(below, false, false);
    allAtOnce(above);
    input.touchBegan(1, {0, 0});
    EXPECT_EQ(log, (Log{"below:began", "above:began:1"}));
}

TEST_F(EventDispatcherTest, ClaimingAndSwallowingDecideWhoElseSeesTheGesture) {
    struct Case {
        bool claims, swallows;
        Log expected;
    };
    // In each case "low" claims without swallowing and "map" listens all at once, so the two show
    // how far the touch gets past "top".
    const Case cases[] = {
        // A swallowed touch is gone for the lower one-by-one and the all-at-once listener.
        {true, true, {"top:began", "top:moved", "top:ended"}},
        // Claimed but shared: everyone still sees it.
        {true, false,
         {"top:began", "low:began", "map:began:1", "top:moved", "low:moved", "map:moved:1", "top:ended", "low:ended",
          "map:ended:1"}},
        // Not claimed: swallowing does not matter, and the refusing listener hears no more.
        {false, true, {"top:began", "low:began", "map:began:1", "low:moved", "map:moved:1", "low:ended", "map:ended:1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "claims " << c.claims << " swallows " << c.swallows);
        // Each case needs a scene without the nodes and listeners of the last one, so the director
        // is reset and SetUp is run again by hand.
        Director::getInstance().reset();
        SetUp();
        IntrusivePtr<Node> map = addNode("map");
        IntrusivePtr<Node> low = addNode("low");
        IntrusivePtr<Node> top = addNode("top");
        allAtOnce(map);
        oneByOne(low, true, false);
        oneByOne(top, c.claims, c.swallows);
        // The log belongs to the fixture and outlives the reset, so the lines of the previous case
        // are dropped here.
        log.clear();
        swipe();
        EXPECT_EQ(log, c.expected);
    }
}

TEST_F(EventDispatcherTest, TouchSwallowedAtBeganStaysHiddenWhenTheSwallowerStopsListening) {
    IntrusivePtr<Node> map = addNode("map");
    IntrusivePtr<Node> menu = addNode("menu");
    allAtOnce(map);
    auto swallower = oneByOne(menu, true, true);
    input.touchBegan(1, {0, 0});
    // Disabled in the middle of the gesture and removed after the move. Neither may bring the
    // touch back to the map, which never saw it begin and would otherwise get a move or an end
    // without a start.
    swallower->setEnabled(false);
    input.touchMoved(1, {5, 5});
    dispatcher().removeEventListener(swallower);
    input.touchEnded(1);
    EXPECT_EQ(log, (Log{"menu:began"}));
    // The next gesture is seen again.
    log.clear();
    input.tap({1, 1});
    EXPECT_EQ(log, (Log{"map:began:1", "map:ended:1"}));
}

TEST_F(EventDispatcherTest, OnlyTheSwallowedTouchOfAMultiTouchEventIsHidden) {
    IntrusivePtr<Node> map = addNode("map");
    IntrusivePtr<Node> button = addNode("button");
    allAtOnce(map);
    auto listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // Claims finger 7 and refuses finger 8, so of the two touches in each event just one is left
    // for the map, hence the count of 1.
    listener->onTouchBegan = [](Touch* touch, Event*) { return touch->getID() == 7; };
    dispatcher().addEventListenerWithSceneGraphPriority(listener, button);
    input.touchesBegan({{7, {0, 0}}, {8, {50, 50}}});
    input.touchesMoved({{7, {1, 1}}, {8, {51, 51}}});
    EXPECT_EQ(log, (Log{"map:began:1", "map:moved:1"}));
}

TEST_F(EventDispatcherTest, ClaimsAreHeldPerTouchAndEndWithTheGesture) {
    IntrusivePtr<Node> node = addNode("n");
    auto listener = oneByOne(node, true, false);
    input.touchBegan(1, {0, 0});
    EXPECT_TRUE(listener->hasClaimed(input.getTouch(1)));
    // Holding the touch keeps it alive after the cancel, when the injector has let go of it, so
    // the claim can still be asked for.
    IntrusivePtr<Touch> touch = input.getTouch(1);
    input.touchCancelled(1);
    EXPECT_FALSE(listener->hasClaimed(touch));
    EXPECT_EQ(log, (Log{"n:began", "n:cancelled"}));
}

// --- rule 2: all-at-once listeners all get the event --------------------------------------

TEST_F(EventDispatcherTest, EveryAllAtOnceListenerGetsTheTouches) {
    for (const char* name : {"battle", "scroller", "decoration"}) allAtOnce(addNode(name));
    input.touchesBegan({{1, {0, 0}}, {2, {3, 3}}});
    // With equal z the node added last is drawn last and asked first, so the names come back in
    // reverse. Each listener gets both touches, as none of this kind can take them from the
    // others.
    EXPECT_EQ(log, (Log{"decoration:began:2", "scroller:began:2", "battle:began:2"}));
}

// --- rule 3: scene-graph priority ---------------------------------------------------------

TEST_F(EventDispatcherTest, NodeDrawnLastIsAskedFirst) {
    IntrusivePtr<Node> first = addNode("first");
    IntrusivePtr<Node> second = addNode("second");
    IntrusivePtr<Node> raised = addNode("raised", nullptr, 5);
    IntrusivePtr<Node> lowered = addNode("lowered", nullptr, -1);
    IntrusivePtr<Node> child = addNode("child", first);
    // A negative z puts the child before its own parent but not before the parent's lower
    // siblings: "behind" is drawn after "lowered" and before "first".
    IntrusivePtr<Node> behind = addNode("behind", first, -1);
    for (Node* node : {first.get(), second.get(), raised.get(), lowered.get(), child.get(), behind.get()})
        oneByOne(node, false, false);
    // Drawing order: lowered, behind, first, child, second, raised.
    EXPECT_EQ(beganOrder(), (Log{"raised", "second", "child", "first", "behind", "lowered"}));
}

TEST_F(EventDispatcherTest, GlobalZOrderComesBeforeTreeOrder) {
    IntrusivePtr<Node> overlay = addNode("overlay");
    // "overlay" is added first and would be asked last by tree order; its global z of 10 lifts it
    // above "top", and -1 sinks "underlay" below both.
    overlay->setGlobalZOrder(10);
    IntrusivePtr<Node> top = addNode("top");
    IntrusivePtr<Node> underlay = addNode("underlay");
    underlay->setGlobalZOrder(-1);
    for (Node* node : {overlay.get(), top.get(), underlay.get()}) oneByOne(node, false, false);
    EXPECT_EQ(beganOrder(), (Log{"overlay", "top", "underlay"}));
}

TEST_F(EventDispatcherTest, ChangedLocalZOrderIsSortedBeforeDispatch) {
    IntrusivePtr<Node> a = addNode("a");
    IntrusivePtr<Node> b = addNode("b");
    oneByOne(a, false, false);
    oneByOne(b, false, false);
    // Raised after both listeners are registered. An order fixed at registration would still ask
    // "b" first.
    a->setLocalZOrder(1);
    EXPECT_EQ(beganOrder(), (Log{"a", "b"}));
}

TEST_F(EventDispatcherTest, ListenersOfOneNodeAreAskedInTheOrderTheyWereAdded) {
    IntrusivePtr<Node> node = addNode("n");
    auto first = EventListenerTouchOneByOne::create();
    auto second = EventListenerTouchOneByOne::create();
    // Both refuse the touch, so the second is asked as well and neither hears the tap end.
    // Listeners of one node run oldest first, the reverse of how sibling nodes are ordered.
    first->onTouchBegan = [this](Touch*, Event*) { log.push_back("first"); return false; };
    second->onTouchBegan = [this](Touch*, Event*) { log.push_back("second"); return false; };
    dispatcher().addEventListenerWithSceneGraphPriority(first, node);
    dispatcher().addEventListenerWithSceneGraphPriority(second, node);
    input.tap({0, 0});
    EXPECT_EQ(log, (Log{"first", "second"}));
}

// Keeps its children in a list of its own, like a clipping container.
class OwnListNode : public Node {
public:
    static IntrusivePtr<OwnListNode> create() { return make_intrusive<OwnListNode>(); }
    // Both overloads return the private list, so code that walks the tree through getChildren sees
    // the adopted nodes.
    NodeList& getChildren() override { return m_own; }
    const NodeList& getChildren() const override { return m_own; }
    // Bypasses addChild, so the child is not entered here. The second list holds the references
    // that keep the children alive.
    void adopt(Node* child) {
        m_kept.emplace_back(child);
        m_own.push_back(child);
    }

private:
    NodeList m_own;
    std::vector<IntrusivePtr<Node>> m_kept;
};

TEST_F(EventDispatcherTest, PriorityWalkGoesThroughVirtualChildLists) {
    IntrusivePtr<Node> back = addNode("back");
    IntrusivePtr<OwnListNode> container = OwnListNode::create();
    scene->addChild(container);
    IntrusivePtr<Node> inner = Node::create();
    inner->setName("inner");
    container->adopt(inner);
    // Entered by hand because adopt does not do it; a listener on a node that was never entered
    // stays paused and would hear nothing.
    inner->onEnter();
    oneByOne(back, false, false);
    oneByOne(inner, false, false);
    EXPECT_EQ(beganOrder(), (Log{"inner", "back"}));
}

TEST_F(EventDispatcherTest, RunningNodesOutsideTheSceneAreAskedAfterTheScene) {
    IntrusivePtr<Node> loose = Node::create();
    loose->setName("loose");
    // Entering makes the node run although it has no parent and is not part of the scene's tree.
    loose->onEnter();
    oneByOne(loose, false, false);
    // Added after "loose" but asked before it, so the order here comes from being in the scene,
    // not from the time of registration.
    oneByOne(addNode("inScene"), false, false);
    EXPECT_EQ(beganOrder(), (Log{"inScene", "loose"}));
}

// --- rules 4-6: who hears -----------------------------------------------------------------

TEST_F(EventDispatcherTest, ListenersOfPausedNodesHearNothing) {
    IntrusivePtr<Node> layer = Node::create();
    layer->setName("layer");
    // The layer has not been entered yet, so its listener starts out paused.
    auto listener = oneByOne(layer, false, false);
    EXPECT_TRUE(listener->isPaused());
    EXPECT_EQ(beganOrder(), Log{});

    // Adding to the running scene enters the layer, which wakes the listener without registering
    // it again.
    scene->addChild(layer);
    EXPECT_EQ(beganOrder(), Log{"layer"});

    layer->onExit();  // an exit notification by hand: the layer stays in the tree
    EXPECT_EQ(beganOrder(), Log{});
    layer->onEnter();
    EXPECT_EQ(beganOrder(), Log{"layer"});
}

TEST_F(EventDispatcherTest, DisabledListenersHearNothing) {
    IntrusivePtr<Node> node = addNode("n");
    auto listener = oneByOne(node, false, false);
    // The listener stays registered while disabled, so enabling it is enough to hear again.
    listener->setEnabled(false);
    EXPECT_EQ(beganOrder(), Log{});
    listener->setEnabled(true);
    EXPECT_EQ(beganOrder(), Log{"n"});
}

TEST_F(EventDispatcherTest, InvisibleNodesStillHear) {
    IntrusivePtr<Node> parent = addNode("parent");
    IntrusivePtr<Node> child = addNode("child", parent);
    parent->setVisible(false);
    oneByOne(child, false, false);
    allAtOnce(parent);
    // Just the child shows up here, since the parent's all-at-once line carries a count. The raw
    // log is read next to show that the hidden parent heard the touch too.
    EXPECT_EQ(beganOrder(), Log{"child"});
    EXPECT_EQ(log.front(), "child:began");
    EXPECT_EQ(log[1], "parent:began:1");
}

// --- rule 7: changes during dispatch ------------------------------------------------------

TEST_F(EventDispatcherTest, NodeRemovingItselfInItsTouchEndedHandlerIsSafe) {
    Node* decoration = addNode("decoration").get();  // owned by the scene only
    auto listener = EventListenerTouchAllAtOnce::create();
    listener->onTouchesEnded = [this, decoration](const std::vector<Touch*>&, Event*) {
        // Drops the scene's reference, the last one the test set up. The handler reads the name
        // right after this, so something else must hold the node until the callback is over.
        decoration->removeFromParent();
        // Still alive until the handler returns.
        log.push_back(decoration->getName() + " gone");
    };
    dispatcher().addEventListenerWithSceneGraphPriority(listener, decoration);
    allAtOnce(addNode("below", nullptr, -1));
    input.tap({0, 0});
    EXPECT_EQ(scene->getChildrenCount(), 1u);
    EXPECT_FALSE(listener->isRegistered());
    // "below" still gets its ended call: a node leaving during an event must not cut the event
    // short for the listeners after it.
    EXPECT_EQ(log, (Log{"below:began:1", "decoration gone", "below:ended:1"}));
}

TEST_F(EventDispatcherTest, OneByOneNodeRemovingItselfOnEndedIsSafe) {
    Node* tutorial = addNode("tutorial").get();
    auto listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [](Touch*, Event*) { return true; };
    // The listener holds a claim on this touch while its node goes away, so ending the gesture has
    // to work with a listener that has just been removed.
    listener->onTouchEnded = [tutorial](Touch*, Event*) { tutorial->removeFromParent(); };
    dispatcher().addEventListenerWithSceneGraphPriority(listener, tutorial);
    input.tap({0, 0});
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    // The test still owns the listener; the count is about registration, which ends when the node
    // leaves.
    EXPECT_EQ(dispatcher().getListenerCount(), 0u);
}

TEST_F(EventDispatcherTest, NodeDestroyedByAnEarlierListenerIsNotCalled) {
    // A raw pointer on purpose: with no reference held here, the removal in the killer's callback
    // can really destroy the node.
    Node* victim = addNode("victim").get();
    IntrusivePtr<Node> killer = addNode("killer");
    oneByOne(victim, false, false);
    auto listener = EventListenerTouchOneByOne::create();
    // The killer is drawn later and so asked first. It refuses the touch, so the victim's silence
    // cannot be explained by a claim.
    listener->onTouchBegan = [&](Touch*, Event*) {
        victim->removeFromParent();
        return false;
    };
    dispatcher().addEventListenerWithSceneGraphPriority(listener, killer);
    input.touchBegan(1, {0, 0});
    // The victim's callbacks own a copy of the name, so a wrong call would show up here as
    // "victim:began".
    EXPECT_EQ(log, Log{});
    EXPECT_EQ(scene->getChildrenCount(), 1u);
}

TEST_F(EventDispatcherTest, ListenerAddedDuringDispatchHearsFromTheNextEvent) {
    IntrusivePtr<Node> node = addNode("adder");
    IntrusivePtr<Node> late = addNode("late", nullptr, -1);
    bool added = false;
    auto listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](Touch*, Event*) {
        // The flag keeps the second touch from adding another listener for the same node, which
        // would log "late:began" twice.
        if (!added) oneByOne(late, true, false);
        added = true;
        return true;
    };
    dispatcher().addEventListenerWithSceneGraphPriority(listener, node);
    input.touchBegan(1, {0, 0});
    EXPECT_EQ(log, Log{});
    // A second finger, since the first is still down. The adder does not swallow, so "late" is
    // asked too, this time from the start of the event.
    input.touchBegan(2, {0, 0});
    EXPECT_EQ(log, Log{"late:began"});
}

TEST_F(EventDispatcherTest, ListenerRemovedDuringDispatchHearsNothingMore) {
    IntrusivePtr<Node> low = addNode("low");
    IntrusivePtr<Node> top = addNode("top");
    auto victim = oneByOne(low, false, false);
    auto remover = EventListenerTouchOneByOne::create();
    remover->onTouchBegan = [&](Touch*, Event*) {
        // The victim sits on the lower node, so it is still waiting for its turn in the current
        // event when it is taken out.
        dispatcher().removeEventListener(victim);
        return false;
    };
    dispatcher().addEventListenerWithSceneGraphPriority(remover, top);
    input.touchBegan(1, {0, 0});
    EXPECT_EQ(log, Log{});
}

// --- listener management ------------------------------------------------------------------

TEST_F(EventDispatcherTest, SameListenerCanBeRegisteredAgainAfterRemoval) {
    IntrusivePtr<Node> layer = addNode("layer");
    auto listener = allAtOnce(layer);
    // Each round ends registered again. A single line per phase after three rounds shows that no
    // old registration stayed behind to answer twice.
    for (int round = 0; round < 3; ++round) {
        dispatcher().removeEventListener(listener);
        EXPECT_FALSE(listener->isRegistered());
        dispatcher().addEventListenerWithSceneGraphPriority(listener, layer);
    }
    input.tap({0, 0});
    EXPECT_EQ(log, (Log{"layer:began:1", "layer:ended:1"}));
}

TEST_F(EventDispatcherTest, RegisteringTwiceIsRefusedWithALogLine) {
    Log lines;
    setLogSink([&](const std::string& line) { lines.push_back(line); });
    IntrusivePtr<Node> node = addNode("n");
    auto listener = allAtOnce(node);
    // Refused because the helper has already registered this listener; the null listener after it
    // is refused as well. Each attempt logs one line and leaves the count at 1.
    dispatcher().addEventListenerWithSceneGraphPriority(listener, node);
    dispatcher().addEventListenerWithSceneGraphPriority(nullptr, node);
    setLogSink(nullptr);
    EXPECT_EQ(dispatcher().getListenerCount(), 1u);
    EXPECT_EQ(lines.size(), 2u);
}

TEST_F(EventDispatcherTest, CleanupAndDestructionRemoveTheNodesListeners) {
    IntrusivePtr<Node> kept = addNode("kept");
    auto onCleanup = allAtOnce(kept);
    // The test still holds the node, so this shows that leaving the tree is enough to drop the
    // listener; the node need not be destroyed.
    kept->removeFromParent();
    EXPECT_FALSE(onCleanup->isRegistered());

    IntrusivePtr<EventListenerTouchAllAtOnce> onDestroy;
    {
        // Never enters the tree, so no removal takes place. The end of this block releases the
        // last reference, and destruction itself has to unregister the listener.
        IntrusivePtr<Node> orphan = Node::create();
        onDestroy = allAtOnce(orphan);
        EXPECT_TRUE(onDestroy->isRegistered());
    }
    EXPECT_FALSE(onDestroy->isRegistered());
    // The listener outlives its node, so its link to the node must be cleared and not left
    // dangling.
    EXPECT_EQ(onDestroy->getAssociatedNode(), nullptr);
    EXPECT_EQ(dispatcher().getListenerCount(), 0u);
}

// --- keyboard, mouse, custom --------------------------------------------------------------

TEST_F(EventDispatcherTest, EveryRunningKeyboardListenerHearsEachKey) {
    // Never entered, so its listener stays paused and adds no line to the expected log.
    IntrusivePtr<Node> paused = Node::create();
    for (Node* node : {addNode("a").get(), addNode("b").get(), paused.get()}) {
        auto listener = EventListenerKeyboard::create();
        std::string name = node->getName();
        listener->onKeyPressed = [this, name](KeyCode key, Event*) {
            log.push_back(name + (key == KeyCode::BACK ? ":back down" : ":other down"));
        };
        listener->onKeyReleased = [this, name](KeyCode key, Event*) {
            log.push_back(name + (key == KeyCode::BACK ? ":back up" : ":other up"));
        };
        dispatcher().addEventListenerWithSceneGraphPriority(listener, node);
    }
    input.keyTap(KeyCode::BACK);
    // Keys cannot be claimed, so both running nodes hear the press and the release. "b" comes
    // first because it is drawn last.
    EXPECT_EQ(log, (Log{"b:back down", "a:back down", "b:back up", "a:back up"}));
}

TEST_F(EventDispatcherTest, MouseScrollCarriesAmountAndCursorFromTheTop) {
    auto listener = EventListenerMouse::create();
    float scrollY = 0;
    Vec2 cursor;
    listener->onMouseScroll = [&](EventMouse* event) {
        scrollY = event->getScrollY();
        cursor = Vec2(event->getCursorX(), event->getCursorY());
    };
    dispatcher().addEventListenerWithSceneGraphPriority(listener, addNode("list"));
    // The amounts and the cursor position must reach the callback unchanged, including the minus
    // sign of the scroll.
    input.scroll(0, -2, {100, 30});
    EXPECT_EQ(scrollY, -2);
    EXPECT_EQ(cursor, Vec2(100, 30));
}

TEST_F(EventDispatcherTest, CustomEventsReachListenersOfTheirNameOnly) {
    int recreated = 0, other = 0;
    dispatcher().addCustomEventListener("event_renderer_recreated", [&](EventCustom*) { ++recreated; });
    // The returned pointer serves to switch one of two listeners with the same name; no node is
    // involved in these registrations.
    EventListenerCustom* second =
        dispatcher().addCustomEventListener("event_renderer_recreated", [&](EventCustom*) { ++recreated; });
    dispatcher().addCustomEventListener("other", [&](EventCustom*) { ++other; });
    dispatcher().dispatchCustomEvent("event_renderer_recreated");
    EXPECT_EQ(recreated, 2);
    second->setEnabled(false);
    dispatcher().dispatchCustomEvent("event_renderer_recreated");
    // Two calls from the first dispatch and one from the second, as one listener is disabled by
    // then. After the removal by name the count must stay at 3.
    EXPECT_EQ(recreated, 3);
    dispatcher().removeCustomEventListeners("event_renderer_recreated");
    dispatcher().dispatchCustomEvent("event_renderer_recreated");
    dispatcher().dispatchCustomEvent("other");
    EXPECT_EQ(recreated, 3);
    EXPECT_EQ(other, 1);
}

TEST_F(EventDispatcherTest, DirectorResetDropsEveryListener) {
    // Held by the test, so the listener survives the reset and can be asked whether it is still
    // registered.
    auto listener = allAtOnce(addNode("n"));
    dispatcher().addCustomEventListener("x", [](EventCustom*) {});
    Director::getInstance().reset();
    EXPECT_EQ(dispatcher().getListenerCount(), 0u);
    EXPECT_FALSE(listener->isRegistered());
}

}  // namespace
