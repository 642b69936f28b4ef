// A quest's button on the campaign map: it shows whether the quest is complete and opens the
// quest's description window, whose buttons collect the award.
#pragma once

#include "campaign/Quest.h"
#include "engine/core/IntrusivePtr.h"
#include "framework/nodes/LayerExt.h"
#include "framework/widgets/mlMenuItem.h"

class QuestIcon : public mlMenuItem {
public:
    static constexpr char kAwardLockDialog[] = "ini/dialogs/dialog_awardlock.xml";

    static IntrusivePtr<QuestIcon> create(Quest* quest) { return make_intrusive<QuestIcon>(quest); }
    using mlMenuItem::init;
    bool init(Quest* quest);
    void onEnter() override;

    // Opens the description window.
    void click();
    // "award", "awardlock"; others go to the menu item.
    NodeCallback get_callback_by_description(const std::string& description) override;

    Quest* getQuest() const { return m_quest.get(); }
    LayerExt* getDescription() const { return m_description.get(); }
    const char* typeName() const override { return "QuestIcon"; }

private:
    void award(engine::Ref* sender);
    void showAwardLock();
    void showIndicator();
    // Sets the description's macros and gives their names, to erase them after the load.
    std::vector<std::string> setDescriptionMacros();

    IntrusivePtr<Quest> m_quest;
    IntrusivePtr<engine::Node> m_indicator;
    IntrusivePtr<LayerExt> m_description;
};
