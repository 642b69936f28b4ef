// Puts a reward window over the running screen: modal on a smart scene, else simply on top.
#pragma once

namespace engine {
class Layer;
}

class ModalLayer {
public:
    static void push(engine::Layer* layer);
};
