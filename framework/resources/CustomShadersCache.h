// Keeps the game's own shader programs and builds them again when the graphics context is recreated.
#pragma once

#include <map>
#include <string>

#include "engine/core/IntrusivePtr.h"
#include "engine/input/EventListenerCustom.h"
#include "engine/render/GLProgram.h"
#include "framework/core/Singlton.h"

class CustomShadersCache : public Singlton<CustomShadersCache> {
public:
    // The custom event the engine sends after it recreated the graphics context.
    static constexpr const char* kRendererRecreatedEvent = "event_renderer_recreated";

    ~CustomShadersCache() override;

    // A new program from name + ".vsh" and name + ".fsh", registered under `name`; null when it cannot be built.
    // Every call builds a new one: a name may stand for several programs.
    IntrusivePtr<engine::GLProgram> program(const std::string& name);
    // Registers a program made elsewhere; reload() rebuilds it from name + ".vsh" and name + ".fsh".
    void add(const std::string& name, engine::GLProgram* program);
    // Rebuilds every registered program from its source files.
    void reload();
    size_t count(const std::string& name) const { return m_programs.count(name); }

protected:
    void onCreate() override;

private:
    std::multimap<std::string, IntrusivePtr<engine::GLProgram>> m_programs;
    IntrusivePtr<engine::EventListenerCustom> m_listener;
};
