#include "battle_ui/ShootsEffectsBullet.h"

#include <cstdio>
#include <string>

#include "engine/actions/ActionInstants.h"
#include "engine/actions/ActionSequence.h"
#include "engine/actions/Animate.h"
#include "engine/core/Log.h"
#include "engine/sprites/Animation.h"
#include "engine/sprites/PictureRandom.h"
#include "framework/resources/ImageLookup.h"

namespace {
std::string frameName(int index) {
    char name[40];
    std::snprintf(name, sizeof(name), "splash::splash1_%04d.png", index);
    return name;
}

// The splash frames; a frame neither in an atlas nor readable as a file is left out.
IntrusivePtr<engine::Animation> splashAnimation() {
    auto animation = engine::Animation::create();
    for (int i = 1; i <= ShootsEffectsBullet::kFrames; ++i) {
        const std::string name = frameName(i);
        if (engine::SpriteFrame* frame = findImageFrame(name)) {
            animation->addSpriteFrame(frame);
        } else if (!animation->addSpriteFrameWithFile(name)) {
            engine::log("cannot create animation. Path [%s].", name.c_str());
        }
    }
    animation->setDelayPerUnit(ShootsEffectsBullet::kDuration / ShootsEffectsBullet::kFrames);
    return animation;
}
}  // namespace

bool ShootsEffectsBullet::init(const engine::Vec2& target) {
    if (!Sprite::init()) return false;
    // Where a splash lands is for the eye only, so it draws from the picture generator.
    engine::PictureRandom& random = engine::PictureRandom::global();
    const float dx = random.minusOneToOne() * 25;
    const float dy = random.minusOneToOne() * 12 / 1.5f;
    setPosition(target + engine::Vec2(dx, dy));
    auto play = engine::Animate::create(splashAnimation().get());
    auto remove = engine::RemoveSelf::create();
    runAction(engine::Sequence::create(play.get(), remove.get()).get());
    return true;
}
