// The root of a node tree that the director runs. Its size is the visible size and its
// origin sits at its position.
#pragma once

#include "engine/scene/Node.h"

namespace engine {

class Scene : public Node {
public:
    static IntrusivePtr<Scene> create() { return make_intrusive<Scene>(); }
    bool init() override;
    const char* typeName() const override { return "Scene"; }
};

}  // namespace engine
