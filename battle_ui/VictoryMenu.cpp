/*
 * Shows the result of a battle from one of two layouts, victory or defeat. The layout is loaded
 * first because the later steps look up its nodes by name: buttons get their callbacks, the star
 * row is revealed, the gold counts up and the layer is scaled to the view. The "run" event and the
 * one for the star count start last. Leaving or restarting goes through the current battle link.
 */
#include "battle_ui/VictoryMenu.h"

#include <algorithm>
#include <string>

#include "battle_ui/BattleSceneLink.h"
#include "engine/actions/ActionInstants.h"
#include "engine/scene/Director.h"
#include "engine/text/Label.h"
#include "engine/ui/MenuItem.h"
#include "framework/actions/ActionText.h"
#include "framework/loader/xmlLoader.h"

namespace {
// The award is shown as gems: the at sign is the gem glyph of the game's fonts.
const std::string kGoldPrefix = "@ ";
}  // namespace

bool VictoryMenu::init(bool win, int gold, int stars) {
    if (!NodeExt::init() || !Layer::init()) return false;
    setKeyboardEnabled(true);
    load("ini/gamescene", win ? "victory.xml" : "defeat.xml");
    for (int i = 1; i <= stars; ++i) xmlLoader::macros::erase("level" + std::to_string(i));
    bindButtons();
    // The count picks one node, not several: 2 stars show only "star2", and below run the event
    // "stars2".
    if (engine::Node* row = getChildByName("star" + std::to_string(stars))) row->setVisible(true);
    rollGold(gold);
    fitScreen();
    runEvent("run");
    runEvent("stars" + std::to_string(stars));
    return true;
}

void VictoryMenu::bindButtons() {
    engine::Node* menu = getChildByName("menu");
    if (!menu) return;
    if (auto* item = dynamic_cast<engine::MenuItem*>(menu->getChildByName("close"))) {
        item->setCallback([this](engine::Ref*) { close(); });
    }
    if (auto* item = dynamic_cast<engine::MenuItem*>(menu->getChildByName("restart"))) {
        item->setCallback([this](engine::Ref*) { restart(); });
    }
}

void VictoryMenu::rollGold(int gold) {
    auto* label = dynamic_cast<engine::Label*>(getChildByPath("score/value"));
    if (!label) return;
    ActionText::setLabelText(label, "0");
    label->runAction(ActionText::create(kGoldRollDuration, static_cast<float>(gold), true, kGoldPrefix).get());
}

void VictoryMenu::fitScreen() {
    const engine::Size visible = engine::Director::getInstance().getVisibleSize();
    const engine::Size& size = getContentSize();
    // Starting from 1 means the menu is shrunk but never enlarged. A 1000 by 800 layout in an 800
    // by 600 view gives 0.8 and 0.75, and the smaller wins so that both sides fit. A zero size is
    // skipped to avoid dividing by it.
    float scale = 1;
    if (size.width > 0) scale = std::min(scale, visible.width / size.width);
    if (size.height > 0) scale = std::min(scale, visible.height / size.height);
    setScale(scale);
}

void VictoryMenu::close() {
    if (BattleSceneLink* battle = BattleSceneLink::current()) {
        battle->exit();
    } else {
        // With no battle running there is nothing to exit, so the menu just removes itself.
        removeFromParent();
    }
}

void VictoryMenu::restart() {
    runAction(engine::CallFunc::create([this] {
        // Removing the menu can drop its last outside reference, so this one keeps it alive until
        // the restart has been asked for.
        IntrusivePtr<VictoryMenu> self(this);
        removeFromParent();
        if (BattleSceneLink* battle = BattleSceneLink::current()) battle->restartLevel();
    }).get());
}

void VictoryMenu::onKeyReleased(engine::KeyCode key, engine::Event*) {
    // The back key does the same as the close button.
    if (key == engine::KeyCode::BACK) close();
}
