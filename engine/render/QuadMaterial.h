// What quads must share to be drawn together in one call.
#pragma once

#include <cstdint>

#include "engine/render/BlendFunc.h"

namespace engine {

class GLProgram;

// GL texture, blend function and program (null = the default position-texture-colour program).
struct QuadMaterial {
    uint32_t texture = 0;
    BlendFunc blend = BlendFunc::ALPHA_PREMULTIPLIED;
    GLProgram* program = nullptr;

    bool operator==(const QuadMaterial& o) const {
        return texture == o.texture && blend == o.blend && program == o.program;
    }
};

}  // namespace engine
