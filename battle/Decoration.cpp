#include "battle/Decoration.h"

#include "battle/BattleAccounts.h"
#include "battle/BattleNotices.h"
#include "engine/core/ClampedCast.h"
#include "engine/core/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "framework/loader/DataPath.h"
#include "framework/loader/xmlLoader.h"
#include "framework/nodes/NodePath.h"
#include "framework/values/ValueConversions.h"
#include "framework/values/ValueRange.h"

namespace {

// Where a level may put a decoration; the drawing order comes from the same numbers.
constexpr ValueRange<float> kPositionRange{-100000, 100000};
// Taps still needed (0 or fewer never pays) and the silver the last one pays.
constexpr ValueRange<int> kTouchesRange{-1000000, 1000000};
constexpr ValueRange<int> kScoresRange{0, 1000000};
// The description in a decoration template: the first element inside the root, or the root
// itself when it carries attributes of its own (the game's templates are written that way).
pugi::xml_node templateDescription(const pugi::xml_node& root) {
    if (root.first_attribute()) return root;
    for (pugi::xml_node child : root.children()) {
        if (child.type() == pugi::node_element) return child;
    }
    return {};
}
}  // namespace

IntrusivePtr<Decoration> Decoration::createFromXmlNode(const pugi::xml_node& element) {
    const std::string tag = element.name();
    if (!isPlainDataName(tag)) return {};
    const std::string path = kTemplateFolder + tag + ".xml";
    const auto doc = xmlLoader::getDoc(path);
    const pugi::xml_node description = templateDescription(doc->document_element());
    if (!description) {
        engine::log("decoration template [%s] is missing or damaged", path.c_str());
        return {};
    }
    IntrusivePtr<Decoration> decoration = create();
    decoration->m_loading = description;
    decoration->NodeExt::load(description);
    decoration->m_loading = pugi::xml_node();
    const engine::Vec2 position(checkedAttribute(element, "x", 0.0f, kPositionRange),
                                checkedAttribute(element, "y", 0.0f, kPositionRange));
    const float z = checkedAttribute(element, "z", 0.0f, kPositionRange);
    decoration->setName(element.attribute("name").as_string(tag.c_str()));
    decoration->setPosition(position);
    decoration->setStartPosition(position);
    decoration->setLocalZOrder(engine::clampedCast<int>(z != 0 ? z : -position.y));
    decoration->setActionDescription(element.attribute("action").as_string(""));
    if (!decoration->getActionDescription().empty()) {
        decoration->setAction(xmlLoader::load_action(decoration->getActionDescription()));
    }
    return decoration;
}

bool Decoration::setProperty(const std::string& name, const std::string& value) {
    if (name == "interactive") {
        enableTouches();
    } else if (name == "touches") {
        m_touches = checkedValue(m_loading, name, value, strTo<int>(value), m_touches, kTouchesRange);
    } else if (name == "scores") {
        m_scores = checkedValue(m_loading, name, value, strTo<int>(value), m_scores, kScoresRange);
    } else {
        return NodeExt::setProperty(name, value);
    }
    return true;
}

void Decoration::setAction(const IntrusivePtr<engine::Action>& action) {
    m_action = action;
    // Run on a node that is not on stage yet, the copy waits paused until the node enters.
    if (m_action) runAction(m_action->clone().get());
}

void Decoration::enableTouches() {
    if (m_touchListener) return;
    m_touchListener = engine::EventListenerTouchAllAtOnce::create();
    m_touchListener->onTouchesEnded = [this](const std::vector<engine::Touch*>& touches, engine::Event*) {
        onTouchesEnded(touches);
    };
    engine::Director::getInstance().getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        m_touchListener.get(), this);
}

void Decoration::onTouchesEnded(const std::vector<engine::Touch*>& touches) {
    if (touches.empty() || !getParent()) return;
    const engine::Vec2 worldPoint = touches.front()->getLocation();
    // The decoration's box is in its parent's space, the map's objects layer.
    if (!checkPointInNode(this, getParent()->convertToNodeSpace(worldPoint))) return;
    // A decoration that never counted down to 0 only answers each tap.
    if (m_touches <= 0 || --m_touches != 0) {
        runEvent("touch");
        return;
    }
    pay(worldPoint);
}

void Decoration::pay(const engine::Vec2& worldPoint) {
    // Leaving the parent may drop the last owner while this handler still runs.
    const IntrusivePtr<Decoration> keepAlive(this);
    BattleAccounts& accounts = BattleAccounts::shared();
    accounts.change(ScoreCounter::kSilver, m_scores, false);
    BattleNotices& notices = BattleNotices::shared();
    notices.createAddMoneyNode(m_scores, 0, worldPoint, true);
    accounts.setInt(kLumberjackCounter, accounts.getInt(kLumberjackCounter, 0) + 1);
    notices.tutorialEvent("decaration_activated");
    notices.achievement("lumberjack", 1);
    removeFromParent();
}
