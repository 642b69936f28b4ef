/*
 * Turns the buttons of a loaded dialog into result bits for its listeners and closes the dialog
 * when they agree. The description names its callbacks, which lead to cb_select or cb_dontask; the
 * tick set by the latter is added to the answer of the former. Closing through disappearance
 * answers No without asking for agreement.
 */
#include "framework/widgets/DialogConfirm.h"

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/Menu.h"
#include "framework/core/UserValueStore.h"
#include "framework/loader/xmlLoader.h"
#include "framework/values/ValueConversions.h"
#include "framework/widgets/mlMenuItem.h"

namespace {
const std::string kDontAskPrefix = "dialog_dontask_";
}  // namespace

bool DialogConfirm::init(const std::string& path, const std::string& dontAskKey, bool showDontAsk) {
    if (!LayerExt::init()) return false;
    m_dontAskKey = dontAskKey;
    // The macro has to exist while load reads the description, and is erased afterwards so that
    // later descriptions do not see it.
    xmlLoader::macros::set("dontask_visible", boolToStr(showDontAsk));
    NodeExt::load(path);
    xmlLoader::macros::erase("dontask_visible");
    return true;
}

NodeCallback DialogConfirm::get_callback_by_description(const std::string& description) {
    if (description == "ok") return [this](engine::Ref* sender) { cb_select(sender, true); };
    if (description == "cancel") return [this](engine::Ref* sender) { cb_select(sender, false); };
    if (description == "dontask") return [this](engine::Ref* sender) { cb_dontask(sender); };
    return LayerExt::get_callback_by_description(description);
}

void DialogConfirm::cb_select(engine::Ref*, bool ok) {
    // With the box ticked, ok gives 1 | 4 = 5 and cancel gives 2 | 4 = 6.
    const int result = (ok ? Yes : No) | (m_dontAskTicked ? DontAsk : 0);
    // Stored before the listeners answer, so the choice is kept on cancel too, and even if they
    // keep the dialog open.
    if (m_dontAskTicked) setDontAsk(m_dontAskKey);
    const bool unheard = m_observerResult.empty();
    const std::vector<bool> answers = m_observerResult.pushevent_result<bool>(result);
    const bool accepted = std::find(answers.begin(), answers.end(), true) != answers.end();
    // One true among the answers is enough, and without listeners nobody can object. The base
    // method is named explicitly because this class's override would send a second answer, No.
    if (unheard || accepted) LayerExt::disappearance(true);
}

void DialogConfirm::cb_dontask(engine::Ref* sender) {
    m_dontAskTicked = !m_dontAskTicked;
    if (auto* item = dynamic_cast<mlMenuItem*>(sender))
        item->setImageNormal(item->getParamCollection().get(m_dontAskTicked ? "on" : "off"));
}

void DialogConfirm::disappearance(bool) {
    if (auto* menu = dynamic_cast<engine::Menu*>(getChildByName("menu"))) menu->setEnabled(false);
    m_observerResult.pushevent(No);
    LayerExt::disappearance(false);
}

bool DialogConfirm::isDontAsk(const std::string& key) {
    const UserValueStore* store = userValueStore();
    return store && strToBool(store->getValue(kDontAskPrefix + key));
}

void DialogConfirm::setDontAsk(const std::string& key) {
    UserValueStore* store = userValueStore();
    if (!store) {
        engine::log("DialogConfirm: no user data to keep the don't-ask answer [%s] in", key.c_str());
        return;
    }
    store->setValue(kDontAskPrefix + key, boolToStr(true));
}
