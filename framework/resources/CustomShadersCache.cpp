/*
 * Builds shader programs from paired source files and holds a reference to each, so that all can
 * be rebuilt in place after the graphics context is recreated. Users keep their program pointers,
 * because a reload refills the same objects.
 */
#include "framework/resources/CustomShadersCache.h"

#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"

namespace {

std::string vertexPath(const std::string& name) { return name + ".vsh"; }
std::string fragmentPath(const std::string& name) { return name + ".fsh"; }

engine::EventDispatcher& dispatcher() { return *engine::Director::getInstance().getEventDispatcher(); }

}  // namespace

void CustomShadersCache::onCreate() {
    m_listener = dispatcher().addCustomEventListener(kRendererRecreatedEvent, [this](engine::EventCustom*) { reload(); });
}

// The listener's callback captures this object, so it must not outlive it.
CustomShadersCache::~CustomShadersCache() { dispatcher().removeEventListener(m_listener.get()); }

IntrusivePtr<engine::GLProgram> CustomShadersCache::program(const std::string& name) {
    IntrusivePtr<engine::GLProgram> created = engine::GLProgram::createWithFilenames(vertexPath(name), fragmentPath(name));
    if (created) add(name, created.get());
    return created;
}

void CustomShadersCache::add(const std::string& name, engine::GLProgram* program) {
    if (program) m_programs.emplace(name, program);
}

void CustomShadersCache::reload() {
    for (const auto& [name, program] : m_programs) {
        // The old GL object died with the old context: forget it rather than delete it.
        program->reset();
        // Uniforms are looked up only after a successful link; a program that fails stays
        // registered and is tried again at the next reload.
        if (program->initWithFilenames(vertexPath(name), fragmentPath(name)) && program->link()) program->updateUniforms();
    }
}
