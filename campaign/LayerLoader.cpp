/*
 * Works through a queue of atlases, one per update, and moves a bar as the queue shrinks. Calls go
 * in the order addPlists, start, then update by the scheduler. m_images is the queue of pictures
 * still to load; m_frameLists gives the frame list for the same atlas name and is kept after
 * loading.
 */
#include "campaign/LayerLoader.h"

#include <algorithm>

#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "framework/loader/DocumentFile.h"
#include "framework/values/ValueConversions.h"
#include "framework/resources/ImageManager.h"

namespace {

const char kPlist[] = ".plist";

// The size is checked first because the subtraction would wrap round on a shorter text.
bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The atlas picture of a frame list: ".png" beside it, or ".jpg" when there is no ".png".
std::string imageOf(const std::string& plist) {
    const std::string stem = plist.substr(0, plist.size() - (sizeof kPlist - 1));
    // With neither picture on disk the ".png" name is returned.
    return isFileExist(stem + ".png") || !isFileExist(stem + ".jpg") ? stem + ".png" : stem + ".jpg";
}

}  // namespace

bool LayerLoader::init(std::function<void()> finished) {
    if (!engine::Layer::init()) return false;
    m_finished = std::move(finished);
    const engine::Size design = engine::Director::getInstance().getVisibleSize();
    setContentSize({0, 0});
    setPosition(design.width / 2, design.height / 2);
    IntrusivePtr<engine::Node> group = engine::Node::create();
    group->setPosition(strToPoint("frame:0x-0.25"));
    addChild(group.get());
    m_frame = engine::Sprite::create("images/progbar1.png");
    if (m_frame) group->addChild(m_frame.get());
    IntrusivePtr<engine::Sprite> bar = engine::Sprite::create("images/progbar2.png");
    // An empty sprite stands in for a missing picture, so the bar exists either way.
    m_bar = engine::ProgressTimer::create(bar ? bar.get() : engine::Sprite::create().get());
    m_bar->setType(engine::ProgressTimer::Type::BAR);
    m_bar->setMidpoint({0, 0.5f});
    m_bar->setBarChangeRate({1, 0});
    m_bar->setPercentage(0);
    group->addChild(m_bar.get());
    return true;
}

void LayerLoader::addPlists(const std::vector<Atlas>& atlases) {
    for (const auto& [path, given] : atlases) {
        const std::string name = given.empty() ? path : given;
        if (path.empty() || m_frameLists.count(name)) continue;
        m_frameLists[name] = path;
        // Other paths are remembered by name but not queued, so update does not load them.
        if (endsWith(path, kPlist)) m_images[name] = imageOf(path);
    }
}

void LayerLoader::start() {
    m_total = m_images.size();
    scheduleUpdate();
}

void LayerLoader::update(float) {
    if (m_done) return;
    if (!m_images.empty()) {
        const auto next = m_images.begin();
        engine::Director::getInstance().getTextureCache()->addImage(next->second);
        ImageManager::shared().load_plist(m_frameLists[next->first], next->first);
        m_images.erase(next);
        // With 4 atlases queued, the first one loaded gives (1 - 3 / 4) * 100 = 25.
        m_bar->setPercentage((1.f - float(m_images.size()) / float(std::max<size_t>(m_total, 1))) * 100.f);
        return;
    }
    // Reached on the update after the last atlas, or on the first one when nothing was queued. The
    // flag is set before the callback, so the callback cannot run twice.
    m_done = true;
    unscheduleUpdate();
    if (m_finished) m_finished();
}
