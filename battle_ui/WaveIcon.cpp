/*
 * Builds a menu icon that waits hidden, then points from the screen edge towards a route point
 * while its ring fills. Two clocks drive it: the scheduled update places the icon and turns the
 * arrow every frame, while step, called from outside, advances the elapsed time that decides
 * visibility, ring and callback. A tap and a finished countdown both end in notify, which may lead
 * to the icon's removal.
 */
#include "battle_ui/WaveIcon.h"

#include <algorithm>

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionMove.h"
#include "engine/actions/ActionRepeat.h"
#include "engine/actions/ActionScale.h"
#include "engine/actions/ActionSequence.h"
#include "engine/scene/Director.h"
#include "framework/resources/ImageManager.h"
#include "framework/values/Geometry.h"

namespace {
const std::string kIconPicture = "game::wave_direction1.png";
const std::string kArrowPicture = "game::wave_direction2.png";
const std::string kRingPicture = "game::wave_direction3.png";

// `forth` and its reverse, each eased in and out with rate 2, for ever.
IntrusivePtr<engine::Action> pulse(engine::ActionInterval* forth) {
    // The way back is made from the bare action, before easing, so each half is eased just once.
    auto back = reverseOf(*forth);
    auto there = engine::EaseInOut::create(forth, 2.f);
    auto again = engine::EaseInOut::create(back.get(), 2.f);
    return engine::RepeatForever::create(engine::Sequence::create(there.get(), again.get()).get());
}

engine::Vec2 centreOf(const engine::Node& node) {
    const engine::Size& size = node.getContentSize();
    return {size.width / 2, size.height / 2};
}
}  // namespace

IntrusivePtr<WaveIcon> WaveIcon::create(const engine::Vec2& routePoint, float delay, float cooldown,
                                        const Callback& callback, UnitLayer layer) {
    return make_intrusive<WaveIcon>(routePoint, delay, cooldown, callback, layer);
}

bool WaveIcon::init(const engine::Vec2& routePoint, float delay, float cooldown, const Callback& callback,
                    UnitLayer /*layer*/) {
    if (!Menu::init()) return false;
    setPosition(engine::Vec2(0, 0));
    m_callback = callback;
    // The smaller value wins, so a short countdown still shows its icon: delay 10 with cooldown 20
    // gives 10.
    m_threshold = std::min(delay, cooldown);
    m_delay = delay;
    m_elapsed = 0;
    if (!buildPictures()) return false;
    m_routePoint = routePoint;
    startAnimations();
    // A wave without a delay never comes by itself: its ring is full from the start.
    m_ring->setPercentage(m_delay == 0 ? 100 : 0);
    setVisible(false);
    // Needs the pictures and route point set above. The icon has no parent yet, so this placement
    // uses the raw route point until a later update finds the map.
    update(0);
    scheduleUpdate();
    return true;
}

bool WaveIcon::buildPictures() {
    ImageManager& images = ImageManager::shared();
    m_icon = mlMenuItem::create(kIconPicture, "", [this](engine::Ref* sender) { on_click(sender); });
    m_arrowHolder = engine::Node::create();
    m_arrow = images.sprite(kArrowPicture);
    IntrusivePtr<engine::Sprite> ring = images.sprite(kRingPicture);
    if (ring) m_ring = engine::ProgressTimer::create(ring.get());
    engine::Node* picture = m_icon ? m_icon->getImageNormal() : nullptr;
    // Checked before anything is attached, because the lines below use all of these pointers.
    if (!picture || !m_arrowHolder || !m_arrow || !m_ring) return false;

    m_icon->setName("icon");
    addChild(m_icon.get());
    m_icon->addChild(m_arrowHolder.get(), -1);
    m_arrowHolder->addChild(m_arrow.get());
    // Position minus anchor gives the picture's lower left corner; adding half its size puts the
    // holder at its centre.
    m_arrowHolder->setPosition(picture->getPosition() - picture->getAnchorPointInPoints() + centreOf(*picture));
    // The arrow sits off the holder's centre, so turning the holder swings it around the icon.
    m_arrow->setPosition(engine::Vec2(35, 0));
    m_ring->setType(engine::ProgressTimer::Type::RADIAL);
    m_ring->setPosition(centreOf(*picture));
    picture->addChild(m_ring.get(), 1);
    return true;
}

void WaveIcon::startAnimations() {
    m_arrow->runAction(pulse(engine::MoveBy::create(0.5f, engine::Vec2(10, 0)).get()).get());
    m_icon->runAction(pulse(engine::ScaleBy::create(0.5f, 1.05f).get()).get());
}

void WaveIcon::notify() {
    if (!m_callback) return;
    // The battle layer removes and drops its icons from this call.
    IntrusivePtr<WaveIcon> self(this);
    m_callback(this, m_elapsed, m_delay);
}

void WaveIcon::on_click(engine::Ref*) { notify(); }

void WaveIcon::setActive(bool active) {
    // Only ever moves time forward, and the countdown jumps with it: with delay 30 and threshold
    // 20, an icon at 5 seconds has 10 left.
    if (active) m_elapsed = std::max(m_elapsed, m_threshold);
}

engine::Vec2 WaveIcon::screenPoint() const {
    for (const engine::Node* node = getParent(); node; node = node->getParent()) {
        if (const engine::Node* map = node->getChildByName("mainlayer")) return map->convertToWorldSpace(m_routePoint);
    }
    return m_routePoint;
}

void WaveIcon::update(float /*dt*/) {
    const engine::Director& director = engine::Director::getInstance();
    const engine::Vec2 origin = director.getVisibleOrigin();
    const engine::Size size = director.getVisibleSize();
    const engine::Vec2 target = screenPoint();
    // With origin 0 and width 1000, a target at x 950 is held at 850 and the arrow points right.
    // The visible area must be at least twice each margin, as std::clamp needs ordered bounds.
    const engine::Vec2 clamped(std::clamp(target.x, origin.x + kMarginX, origin.x + size.width - kMarginX),
                               std::clamp(target.y, origin.y + kMarginY, origin.y + size.height - kMarginY));
    setPosition(clamped);
    m_arrowHolder->setRotation(getDirectionByVector(target - clamped));
}

void WaveIcon::step(float dt) {
    setVisible(m_elapsed > m_threshold);
    if (!m_counting) {
        m_counting = true;
        return;
    }
    m_elapsed += dt;
    // Also keeps a zero delay out of the division below.
    if (m_delay == 0 || m_countedDown) return;
    m_ring->setPercentage(std::min(m_elapsed / m_delay, 1.0f) * 100);
    if (m_elapsed < m_delay) return;
    // Set before the callback so the countdown reports once; notify comes last because the icon
    // may be gone afterwards.
    m_countedDown = true;
    notify();
}
