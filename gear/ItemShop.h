// The item shop window: packs of one, five and ten bonus items and their levels, paid in gems.
#pragma once

#include <map>
#include <string>

#include "framework/nodes/LayerExt.h"

class ItemShop : public LayerExt {
public:
    static constexpr const char* kPath = "ini/layers/itemshop.xml";

    struct Item {
        bool consumable = false;
    };

    static IntrusivePtr<ItemShop> create() { return make_intrusive<ItemShop>(); }
    ~ItemShop() override;

    // Follows the gems, so prices the player cannot pay show as such.
    bool init() override;
    void onLoaded() override;
    // "boxitems": one child per item, its "name" and whether it is "consumable".
    bool loadXmlEntity(const std::string& tag, const pugi::xml_node& element) override;
    // "activeitem": the item whose levels the "upgrade:" buttons buy.
    bool setProperty(const std::string& name, const std::string& value) override;
    // "buy:", "buy5:", "buy10:" + item; "upgrade:" + level of the active item; "levelup:" +
    // item for its next level; "info:" + item (nothing); others go to the layer.
    NodeCallback get_callback_by_description(const std::string& description) override;

    void buy(const std::string& name, int count);
    void buyLevel(const std::string& name, int level);
    // The stock, prices and levels on the labels; buttons of what is not for sale are off.
    void refresh();

    const std::map<std::string, Item>& items() const { return m_items; }
    const char* typeName() const override { return "ItemShop"; }

private:
    void showItem(const std::string& name);
    void setText(const std::string& path, const std::string& text);
    void enable(const std::string& path, bool enabled);
    std::intptr_t key() const { return reinterpret_cast<std::intptr_t>(this); }

    std::map<std::string, Item> m_items;
    std::string m_activeItem;
};
