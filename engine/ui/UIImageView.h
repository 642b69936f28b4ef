// A UI widget showing one picture, from a file or from a sprite frame object (frames kept
// in private caches are not in the global frame cache).
#pragma once

#include <string>

#include "engine/sprites/Sprite.h"
#include "engine/ui/UIWidget.h"

namespace engine::ui {

class ImageView : public Widget {
public:
    static IntrusivePtr<ImageView> create() { return make_intrusive<ImageView>(); }
    static IntrusivePtr<ImageView> create(const std::string& file);
    bool init() override;

    // A missing file is logged and leaves the picture as it was.
    void loadTexture(const std::string& file);
    void loadTexture(SpriteFrame* frame);
    // The node that shows the picture.
    Sprite* getPicture() const { return m_picture.get(); }

    const char* typeName() const override { return "ImageView"; }

protected:
    Sprite* getSizingPicture() const override { return m_picture.get(); }
    void fitPictures() override { fitPicture(m_picture.get()); }

private:
    IntrusivePtr<Sprite> m_picture;
};

}  // namespace engine::ui
