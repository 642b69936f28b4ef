#include "battle/UnitWithFadeEffects.h"

#include "framework/values/ValueConversions.h"

namespace {
const char* const kTintProperties[] = {"color_fire", "color_ice", "color_electro"};

uint8_t fade(uint8_t tint, float k) { return static_cast<uint8_t>(255 + (static_cast<float>(tint) - 255) * k); }
}  // namespace

bool UnitWithFadeEffects::init(const std::string& path, const std::string& file) {
    if (!Unit::init(path, file)) return false;
    setCascadeColorEnabled(true);
    return true;
}

bool UnitWithFadeEffects::setProperty(const std::string& name, const std::string& value) {
    for (int element = 0; element < kElements; ++element) {
        if (name != kTintProperties[element]) continue;
        m_tints[element] = strToColor3B(value);
        return true;
    }
    return Unit::setProperty(name, value);
}

bool UnitWithFadeEffects::isActive(int element) const {
    const UnitEffects* effects = getEffects();
    if (!effects) return false;
    const auto which = static_cast<UnitEffects::Element>(element);
    return effects->getDamageTimeLeft() > 0 && effects->getAmount(which) > 0 && effects->getResistance(which) == 1;
}

// No element is active while no damage over time runs, as on most creeps most of the time.
bool UnitWithFadeEffects::anyActive() const {
    const UnitEffects* effects = getEffects();
    return effects && effects->getDamageTimeLeft() > 0;
}

int UnitWithFadeEffects::getShownTint() const {
    for (int element = 0; element < kElements; ++element) {
        if (m_shown[element]) return element;
    }
    return -1;
}

int UnitWithFadeEffects::nextActive(int from) const {
    for (int step = 1; step <= kElements; ++step) {
        const int element = (from + step) % kElements;
        if (isActive(element)) return element;
    }
    return -1;
}

void UnitWithFadeEffects::update(float dt) {
    Unit::update(dt);
    int shown = getShownTint();
    if (!anyActive()) {
        shown = -1;
    } else if (shown < 0 || !isActive(shown)) {
        shown = nextActive(shown < 0 ? kElements - 1 : shown);
    }
    for (bool& flag : m_shown) flag = false;
    if (shown < 0) {
        showUntinted();
        return;
    }
    m_shown[shown] = true;
    pulse(shown, dt);
}

// A creep without an active element is white every frame. Setting the colour again when the
// unit already shows it would only walk its children once more: the unit cascades its colour,
// so every child it takes, every change of its parent's colour and every change of a child's
// own colour reaches the children by itself.
void UnitWithFadeEffects::showUntinted() {
    const engine::Color3B white(255, 255, 255);
    const engine::Node* parent = getParent();
    const engine::Color3B under = parent && parent->isCascadeColorEnabled() ? parent->getDisplayedColor() : white;
    if (getColor() == white && getDisplayedColor() == under) return;
    setColor(white);
}

// The phase runs 0..1 once a second: white to the tint and back. At the end of a pulse the
// next active element takes its turn.
void UnitWithFadeEffects::pulse(int element, float dt) {
    float& phase = m_phases[element];
    phase += dt;
    const bool wrapped = phase > 1;
    if (wrapped) phase -= 1;
    float k = 2 * phase;
    if (k > 1) k = 2 - k;
    const engine::Color3B& tint = m_tints[element];
    setColor(engine::Color3B(fade(tint.r, k), fade(tint.g, k), fade(tint.b, k)));
    if (!wrapped) return;
    const int next = nextActive(element);
    if (next < 0 || next == element) return;
    m_shown[element] = false;
    m_shown[next] = true;
}
