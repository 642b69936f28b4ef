// The classes of a node that the property rows ask about, found once so that applying many
// attributes to one node costs no repeated casts.
#pragma once

class LayerBlur;
class NodeExt;
class ScrollMenu;
class ScrollMenuItems;
class Text;
class mlMenuItem;

namespace engine {
class MenuItem;
class Node;
class ParticleSystemQuad;
class ProgressTimer;
class Sprite;
namespace ui {
class Button;
class ImageView;
class Layout;
class ScrollView;
}  // namespace ui
}  // namespace engine

class NodeClasses {
public:
    // Casts at the first node of each dynamic type and remembers where the classes sit in
    // it; later nodes of the type get their class pointers by adding those offsets.
    explicit NodeClasses(engine::Node* node);

    engine::Node* const node;
    NodeExt* extension = nullptr;
    Text* text = nullptr;
    mlMenuItem* mlItem = nullptr;
    ScrollMenu* scrollMenu = nullptr;
    ScrollMenuItems* scrollMenuItems = nullptr;
    engine::Sprite* sprite = nullptr;
    engine::ProgressTimer* progressTimer = nullptr;
    engine::ParticleSystemQuad* particles = nullptr;
    engine::MenuItem* menuItem = nullptr;
    LayerBlur* blur = nullptr;
    engine::ui::ScrollView* scrollView = nullptr;
    engine::ui::Layout* layout = nullptr;
    engine::ui::Button* button = nullptr;
    engine::ui::ImageView* imageView = nullptr;
};
