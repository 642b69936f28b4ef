/*
 * Ties labels of a loaded layout to account balances. Once the layout is loaded, each balance
 * whose parameter leads to a label gets that label and the value last shown, kept in two maps
 * under the same kind, plus an observer keyed by the panel's address. A balance change then
 * arrives in onChange, which drops repeats and either rolls the label or sets its text. The
 * destructor takes the observers off by the same key.
 */
#include "battle_ui/ScoreLayer.h"

#include <cstdint>

#include "battle/BattleAccounts.h"
#include "engine/core/Log.h"
#include "framework/actions/ActionText.h"

namespace {
// The balance kinds a panel may show, with the parameter that gives the path of each label.
struct BoundKind {
    int kind;
    const char* parameter;
};
constexpr BoundKind kBoundKinds[] = {
    {ScoreCounter::kSilver, "path_to_silver"}, {ScoreCounter::kGems, "path_to_gems"},
    {ScoreCounter::kLives, "path_to_health"},  {ScoreCounter::kGold, "path_to_gold"},
    {ScoreCounter::kWaves, "path_to_waves"}};
}  // namespace

ScoreLayer::~ScoreLayer() {
    // The observers capture a bare `this`, so they must go before the panel does. Only kinds with
    // an entry here were ever subscribed.
    for (const auto& [kind, label] : m_labels) {
        BattleAccounts::shared().balanceObserver(kind).remove(reinterpret_cast<std::intptr_t>(this));
    }
}

bool ScoreLayer::init() {
    if (!LayerExt::init()) return false;
    setDispatchKeyBack(false);
    return true;
}

void ScoreLayer::onLoaded() {
    LayerExt::onLoaded();
    for (const BoundKind& bound : kBoundKinds) bind(bound.kind, bound.parameter);
}

void ScoreLayer::bind(int kind, const std::string& parameter) {
    const std::string path = getParamCollection().get<std::string>(parameter, "");
    if (path.empty()) return;
    auto* label = dynamic_cast<engine::Label*>(getChildByPath(path));
    if (!label) return;
    m_labels[kind] = label;
    // Stands for "nothing shown yet", so that a first balance of 0 is not dropped by onChange as
    // unchanged.
    m_shown[kind] = -1;
    BattleAccounts& accounts = BattleAccounts::shared();
    accounts.balanceObserver(kind).add(reinterpret_cast<std::intptr_t>(this), [this, kind](int value) { onChange(kind, value); });
    onChange(kind, accounts.getMoney(kind));
}

void ScoreLayer::onChange(int kind, int value) {
    auto label = m_labels.find(kind);
    if (label == m_labels.end() || m_shown[kind] == value) return;
    if (isRunning()) {
        label->second->stopActionByTag(kRollActionTag);
        // The roll starts from the last target, not from the number on screen: after 100 to 150, a
        // quick change to 170 restarts at 150.
        auto roll = ActionText::create(kRollDuration, static_cast<float>(m_shown[kind]), static_cast<float>(value), true);
        roll->setTag(kRollActionTag);
        label->second->runAction(roll.get());
    } else {
        ActionText::setLabelText(label->second.get(), std::to_string(value));
    }
    m_shown[kind] = value;
}

NodeCallback ScoreLayer::get_callback_by_description(const std::string& description) {
    if (description == "shop" || description == "shop_gold") {
        return [](engine::Ref*) { engine::log("ScoreLayer: the currency store is not part of this game yet"); };
    }
    return nullptr;
}

engine::Label* ScoreLayer::getLabel(int kind) const {
    auto label = m_labels.find(kind);
    return label == m_labels.end() ? nullptr : label->second.get();
}
