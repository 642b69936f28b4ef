// The mix-in that gives an engine node named actions, event lists, params, property links and callback answers.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "engine/actions/Action.h"
#include "engine/core/IntrusivePtr.h"
#include "framework/events/EventBase.h"
#include "framework/values/ParamCollection.h"

namespace engine {
class Node;
class Ref;
}

// What a button or menu item calls; the argument is the sending object.
using NodeCallback = std::function<void(engine::Ref* sender)>;

// A property name this node answers to, forwarded to a property of another node.
struct PropertyLink {
    std::string name;
    std::string target;
    std::string property;
};

class NodeExt {
public:
    // The engine node this extension is part of, or null.
    virtual engine::Node* as_node_pointer();
    // "runevent:<name>" runs that event list; "openurl:<address>" opens the address.
    virtual NodeCallback get_callback_by_description(const std::string& description);
    virtual ~NodeExt() = default;
    // directory + "/" (unless it ends with one) + file.
    virtual void load(const std::string& directory, const std::string& file);
    virtual void load(const std::string& path);
    // Applies the description to this node with this extension as callback directory, then onLoaded().
    virtual void load(const pugi::xml_node& element);
    // Passes on to every node extension among the direct children (the walk stops at plain nodes).
    virtual void onLoaded();
    virtual bool setProperty(int id, const std::string& value);
    // Follows a property link of that name; always false so the caller may try further.
    virtual bool setProperty(const std::string& name, const std::string& value);
    // "paramcollection", "propertylinks" and "resources" (its atlases loaded into the bottom
    // image group, see ImageManager::loadShared); false in every case.
    virtual bool loadXmlEntity(const std::string& tag, const pugi::xml_node& element);

    bool init() { return true; }

    // Executes the event list of that name; false when there is none.
    bool runEvent(const std::string& name);
    IntrusivePtr<engine::Action> getAction(const std::string& name) const;
    ParamCollection& getParamCollection() { return m_params; }
    const ParamCollection& getParamCollection() const { return m_params; }
    engine::Node* getChildByPath(const std::string& path);
    engine::Node* getChildByPath(const std::vector<int>& tags);

    // What loadActions and loadEvents store, for descriptions applied from their compiled form.
    void setAction(const std::string& name, IntrusivePtr<engine::Action> action);
    EventsList& eventsNamed(const std::string& name) { return m_events[name]; }

    void loadActions(const pugi::xml_node& element);
    void loadEvents(const pugi::xml_node& element);
    void loadParams(const pugi::xml_node& element);
    void loadPropertyLinks(const pugi::xml_node& element);

protected:
    std::map<std::string, EventsList> m_events;
    std::map<std::string, IntrusivePtr<engine::Action>> m_actions;
    std::map<std::string, PropertyLink> m_propertyLinks;
    ParamCollection m_params;
};
