// The engine's sprite with the node extension, for pictures whose descriptions carry actions, events and params.
#pragma once

#include "engine/sprites/Sprite.h"
#include "framework/nodes/NodeExt.h"

class SpriteExt : public engine::Sprite, public NodeExt {
public:
    static IntrusivePtr<SpriteExt> create() { return make_intrusive<SpriteExt>(); }
    // Without an image until the description's "image" sets one.
    bool init() override { return Sprite::init() && NodeExt::init(); }
    const char* typeName() const override { return "SpriteExt"; }
};
