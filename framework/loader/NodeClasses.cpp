#include "framework/loader/NodeClasses.h"

#include <array>
#include <bitset>
#include <cstddef>
#include <typeinfo>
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

// The classes the constructor asks about, in its order.
constexpr size_t kClassCount = 14;

// Where each class sits in objects of one dynamic type: its offset from the engine node, for
// the classes the type has. An object's base parts sit at the same offsets in every object of
// its complete type, so the casts are made once per type and then only added.
struct ClassOffsets {
    std::array<std::ptrdiff_t, kClassCount> offsets{};
    std::bitset<kClassCount> present;
};

// Casts to one class after another: measuring at the first node of a type, then applying.
class Caster {
public:
    Caster(engine::Node* node, ClassOffsets& layout, bool measure) : m_node(node), m_layout(layout), m_measure(measure) {}
    template <class T>
    void cast(T*& target) {
        const size_t index = m_next++;
        if (m_measure) {
            target = dynamic_cast<T*>(m_node);
            m_layout.present[index] = target != nullptr;
            if (target) m_layout.offsets[index] = reinterpret_cast<char*>(target) - reinterpret_cast<char*>(m_node);
        } else if (m_layout.present[index]) {
            target = reinterpret_cast<T*>(reinterpret_cast<char*>(m_node) + m_layout.offsets[index]);
        }
    }

private:
    engine::Node* m_node;
    ClassOffsets& m_layout;
    const bool m_measure;
    size_t m_next = 0;
};

// By the address of the type's description: hashing that costs nothing, and a type described
// twice (once per shared library) is only measured twice.
std::unordered_map<const std::type_info*, ClassOffsets>& layoutsByType() {
    static std::unordered_map<const std::type_info*, ClassOffsets> layouts;
    return layouts;
}

}  // namespace

NodeClasses::NodeClasses(engine::Node* target) : node(target) {
    if (!node) return;
    // Nodes come in runs of one type (a menu's items, a unit's sprites): the last type is
    // checked first, without hashing its name.
    static const std::type_info* lastType = nullptr;
    static ClassOffsets* lastLayout = nullptr;
    const std::type_info& type = typeid(*node);
    bool measure = false;
    if (lastType != &type) {
        auto [entry, added] = layoutsByType().try_emplace(&type);
        lastType = &type;
        lastLayout = &entry->second;
        measure = added;
    }
    Caster caster(node, *lastLayout, measure);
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
}
