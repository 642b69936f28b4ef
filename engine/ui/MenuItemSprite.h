// A menu item drawn by up to three image nodes of any kind: the normal one, one shown while
// selected and one shown while disabled. Its size follows the normal image.
#pragma once

#include "engine/ui/MenuItem.h"

namespace engine {

class MenuItemSprite : public MenuItem {
public:
    static IntrusivePtr<MenuItemSprite> create(Node* normal, Node* selected = nullptr, Node* disabled = nullptr,
                                               Callback callback = nullptr) {
        return make_intrusive<MenuItemSprite>(normal, selected, disabled, std::move(callback));
    }
    static IntrusivePtr<MenuItemSprite> create(Node* normal, Node* selected, Callback callback) {
        return create(normal, selected, nullptr, std::move(callback));
    }
    bool init() override;
    bool init(Node* normal, Node* selected, Node* disabled, Callback callback);
    const char* typeName() const override { return "MenuItemSprite"; }

    // Each replaces the previous image child. Images sit at the item's bottom-left corner
    // with anchor (0,0), so they cover the item's content rectangle.
    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);
    Node* getNormalImage() const { return m_normalImage.get(); }
    Node* getSelectedImage() const { return m_selectedImage.get(); }
    Node* getDisabledImage() const { return m_disabledImage.get(); }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

private:
    void replaceImage(IntrusivePtr<Node>& slot, Node* image);
    // Shows exactly one image: disabled while disabled, selected while selected, else normal.
    void updateImagesVisibility();

    IntrusivePtr<Node> m_normalImage, m_selectedImage, m_disabledImage;
};

}  // namespace engine
