// A MenuItemSprite whose three images are sprites made from picture files; an empty file
// name leaves that image out.
#pragma once

#include <string>

#include "engine/ui/MenuItemSprite.h"

namespace engine {

class MenuItemImage : public MenuItemSprite {
public:
    static IntrusivePtr<MenuItemImage> create(const std::string& normal, const std::string& selected = "",
                                              const std::string& disabled = "", Callback callback = nullptr) {
        return make_intrusive<MenuItemImage>(normal, selected, disabled, std::move(callback));
    }
    static IntrusivePtr<MenuItemImage> create(const std::string& normal, const std::string& selected,
                                              Callback callback) {
        return create(normal, selected, "", std::move(callback));
    }
    bool init() override { return MenuItemSprite::init(); }
    // A file that cannot be loaded is logged by the sprite and leaves its image out.
    bool init(const std::string& normal, const std::string& selected, const std::string& disabled, Callback callback);
    const char* typeName() const override { return "MenuItemImage"; }
};

}  // namespace engine
