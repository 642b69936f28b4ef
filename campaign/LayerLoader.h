// Loads texture atlases one a frame behind a progress bar, then calls its finish callback once:
// the title screen's shared atlases and the loading screen's battle atlases go through it.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Layer.h"
#include "engine/sprites/ProgressTimer.h"
#include "engine/sprites/Sprite.h"
#include "framework/resources/ImageManager.h"

class LayerLoader : public engine::Layer {
public:
    using Atlas = ImageManager::Atlas;

    static IntrusivePtr<LayerLoader> create(std::function<void()> finished) {
        return make_intrusive<LayerLoader>(std::move(finished));
    }

    using engine::Layer::init;
    // At the centre of the design area, the bar frame "images/progbar1.png" and the bar
    // "images/progbar2.png" grouped at frame:0x-0.25.
    bool init(std::function<void()> finished);
    const char* typeName() const override { return "LayerLoader"; }

    // Queues each atlas (a pair with an empty name takes its path as name; the first entry of
    // a name wins). A ".plist" path brings its ".png" picture, or ".jpg" when no ".png" exists.
    void addPlists(const std::vector<Atlas>& atlases);
    // Takes the queue length as the total and starts loading one atlas a frame.
    void start();
    void update(float dt) override;

    float getPercentage() const { return m_bar ? m_bar->getPercentage() : 0; }
    size_t getQueued() const { return m_images.size(); }

private:
    std::map<std::string, std::string> m_images;
    std::map<std::string, std::string> m_frameLists;
    std::function<void()> m_finished;
    size_t m_total = 0;
    bool m_done = false;
    IntrusivePtr<engine::Sprite> m_frame;
    IntrusivePtr<engine::ProgressTimer> m_bar;
};
