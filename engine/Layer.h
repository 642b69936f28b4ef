// A full-screen container: its size is the visible size and its origin sits at its position.
#pragma once

#include "engine/Node.h"

namespace engine {

class Layer : public Node {
public:
    static IntrusivePtr<Layer> create() { return make_intrusive<Layer>(); }
    bool init() override;
    const char* typeName() const override { return "Layer"; }
};

}  // namespace engine
