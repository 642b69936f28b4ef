/*
 * Builds a menu with one button per tower type and tells observers which is selected. The tower
 * name is the button's node name, which ties addUnit, select and the click callback together.
 */
#include "gear/UnitMenu.h"

#include "engine/core/Log.h"
#include "framework/loader/xmlLoader.h"
#include "framework/resources/ImageManager.h"
#include "framework/widgets/mlMenuItem.h"

std::string UnitMenu::iconOf(const std::string& tower) {
    const std::string icon = "uniticons::" + tower + ".png";
    // For "ice" this is "uniticons::ice.png" if that frame exists, else "game::ice1.png", which is
    // not checked.
    return ImageManager::shared().spriteFrame(icon) ? icon : "game::" + tower + "1.png";
}

void UnitMenu::addUnit(const std::string& tower) {
    const std::string path = getParamCollection().get<std::string>("itemtemplate", "");
    // The template reads the macro while loading, so it is set before and erased after, even when
    // no button results.
    xmlLoader::macros::set("image", iconOf(tower));
    xmlLoader::bookDirectory(this);
    IntrusivePtr<mlMenuItem> item = xmlLoader::load_node<mlMenuItem>(path);
    xmlLoader::unbookDirectory(this);
    xmlLoader::macros::erase("image");
    if (!item) {
        engine::log("UnitMenu: the item template [%s] builds no button; %s is left out", path.c_str(), tower.c_str());
        return;
    }
    item->setName(tower);
    if (engine::Node* mark = item->getChildByName("selected")) mark->setVisible(false);
    addItem(item.get());
    align(getAlignedColums());
}

void UnitMenu::select(const std::string& tower) {
    // An unknown name leaves the old selection and sends no event.
    if (!getItemByName(tower)) return;
    m_selected = tower;
    for (size_t i = 0; i < getItemsCount(); ++i) {
        mlMenuItem* item = getItem(i);
        if (engine::Node* mark = item->getChildByName("selected")) mark->setVisible(item->getName() == tower);
    }
    // Sent last, so observers find the marks and m_selected already updated; selecting the same
    // tower again sends it again.
    observerSelected.pushevent(tower);
}

NodeCallback UnitMenu::get_callback_by_description(const std::string& description) {
    if (description == "selectunit") {
        return [this](engine::Ref* sender) {
            if (auto* item = dynamic_cast<engine::Node*>(sender)) select(item->getName());
        };
    }
    return NodeExt::get_callback_by_description(description);
}
