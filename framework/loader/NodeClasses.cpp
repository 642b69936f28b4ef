#include "framework/loader/NodeClasses.h"

#include <typeindex>
#include <unordered_map>

#include "engine/sprites/ParticleSystemQuad.h"
#include "engine/sprites/ProgressTimer.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImageView.h"
#include "engine/ui/UILayout.h"
#include "engine/ui/UIScrollView.h"
#include "framework/nodes/NodeExt.h"
#include "framework/widgets/LayerBlur.h"
#include "framework/widgets/ScrollMenu.h"
#include "framework/widgets/Text.h"
#include "framework/widgets/mlMenuItem.h"

namespace {

constexpr unsigned kAllClasses = ~0u;

// Which of the classes (one bit each, in the order the constructor casts) a dynamic type has.
std::unordered_map<std::type_index, unsigned>& classesByType() {
    static std::unordered_map<std::type_index, unsigned> classes;
    return classes;
}

// Casts to one class after another, skipping those the type is known not to have.
class Caster {
public:
    Caster(engine::Node* node, unsigned known) : m_node(node), m_known(known) {}
    template <class T>
    void cast(T*& target) {
        const unsigned bit = 1u << m_next++;
        if (!(m_known & bit)) return;
        target = dynamic_cast<T*>(m_node);
        if (target) m_found |= bit;
    }
    unsigned found() const { return m_found; }

private:
    engine::Node* m_node;
    unsigned m_known;
    unsigned m_next = 0;
    unsigned m_found = 0;
};

}  // namespace

NodeClasses::NodeClasses(engine::Node* target) : node(target) {
    if (!node) return;
    const std::type_index type(typeid(*node));
    auto& known = classesByType();
    const auto seen = known.find(type);
    Caster caster(node, seen == known.end() ? kAllClasses : seen->second);
    caster.cast(extension);
    caster.cast(text);
    caster.cast(mlItem);
    caster.cast(scrollMenu);
    caster.cast(scrollMenuItems);
    caster.cast(sprite);
    caster.cast(progressTimer);
    caster.cast(particles);
    caster.cast(menuItem);
    caster.cast(blur);
    caster.cast(scrollView);
    caster.cast(layout);
    caster.cast(button);
    caster.cast(imageView);
    if (seen == known.end()) known.emplace(type, caster.found());
}
