// A picture or animation of the map (tree, rock, animal) that may run an action and, when
// interactive, can be tapped away for silver ("lumberjack").
#pragma once

#include <string>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/input/EventListenerTouch.h"
#include "engine/sprites/Sprite.h"
#include "framework/nodes/NodeExt.h"

class Decoration : public engine::Sprite, public NodeExt {
public:
    // Where the templates named by the tags of a level's "decorations" live.
    static constexpr const char* kTemplateFolder = "ini/maps/animations/";
    // The user-data counter that the lumberjack quest reads.
    static constexpr const char* kLumberjackCounter = "questlumberjackcounter";

    static IntrusivePtr<Decoration> create() { return make_intrusive<Decoration>(); }
    // Builds the decoration a child of a level's "decorations" describes: template by the
    // element's tag, "name", "x", "y", "z" (local z-order, -y when 0) and "action". Empty when
    // the tag is not a plain name or the template is missing.
    static IntrusivePtr<Decoration> createFromXmlNode(const pugi::xml_node& element);

    bool init() override { return Sprite::init() && NodeExt::init(); }
    const char* typeName() const override { return "Decoration"; }

    // "interactive" (any value) enables taps, "touches" and "scores" set those counts; other
    // names go to the node extension.
    bool setProperty(const std::string& name, const std::string& value) override;
    using NodeExt::setProperty;
    virtual const std::string& getActionDescription() const { return m_actionDescription; }
    virtual void setActionDescription(const std::string& text) { m_actionDescription = text; }
    virtual const engine::Vec2& getStartPosition() const { return m_startPosition; }
    virtual void setStartPosition(const engine::Vec2& point) { m_startPosition = point; }

    // Keeps the action and runs a copy of it, which starts once the decoration is on stage.
    void setAction(const IntrusivePtr<engine::Action>& action);
    const IntrusivePtr<engine::Action>& getAction() const { return m_action; }
    // From now on the ends of taps on the decoration count down its touches (once is enough).
    void enableTouches();

    // Taps still needed, and the silver paid when the last one lands.
    int getTouches() const { return m_touches; }
    int getScores() const { return m_scores; }

private:
    void onTouchesEnded(const std::vector<engine::Touch*>& touches);
    // The last tap: silver, its pop-up, the quest counter, the tutorial and the achievement,
    // then the decoration leaves the map.
    void pay(const engine::Vec2& worldPoint);

    IntrusivePtr<engine::Action> m_action;
    std::string m_actionDescription;
    engine::Vec2 m_startPosition;
    int m_touches = 0;
    int m_scores = 0;
    // The template element being applied, so that lines about its numbers name its file.
    pugi::xml_node m_loading;
    IntrusivePtr<engine::EventListenerTouchAllAtOnce> m_touchListener;
};
