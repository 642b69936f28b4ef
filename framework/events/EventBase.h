// A small declarative reaction of a description (run an action, set a property, ...) executed against a node extension.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "engine/core/IntrusivePtr.h"
#include "engine/core/Ref.h"

namespace engine {
class Node;
}
class NodeExt;

class EventBase : public engine::Ref {
public:
    // The factory's object of that type name, when it is an event.
    static IntrusivePtr<EventBase> create(const std::string& name);

    virtual void execute(NodeExt* context) = 0;
    // "targettags": comma-separated tags appended to the tag path; "target": the node path.
    virtual void setParam(const std::string& name, const std::string& value);
    virtual std::string getParam(const std::string& name) = 0;
    virtual bool loadXmlEntity(const std::string& tag, const pugi::xml_node& element);
    // The tag path if any, else the node path if any, else the context's own node.
    virtual engine::Node* getTarget(NodeExt* context);
    virtual const std::vector<int>& getTagsToTarget() const { return m_tagsToTarget; }
    virtual void setTagsToTarget(const std::vector<int>& tags) { m_tagsToTarget = tags; }
    virtual const std::string& getPathToTarget() const { return m_pathToTarget; }
    virtual void setPathToTarget(const std::string& path) { m_pathToTarget = path; }
    // Where the event was described ("[file] /path at byte N", set by the loader before its
    // parameters), for the lines about damaged values among them.
    void setDescription(const std::string& where) { m_description = std::make_shared<const std::string>(where); }
    // Shared by the events built from one description, which are many (one list per unit).
    void setDescription(std::shared_ptr<const std::string> where) { m_description = std::move(where); }
    const std::string& getDescription() const;
    // A copy of an event just described and not yet run, for building the same description
    // again without reading it; empty for classes that keep more than their parameters (nodes
    // built from their elements, work scheduled by a run), which are described anew every time.
    virtual IntrusivePtr<EventBase> clone() const { return nullptr; }

protected:
    EventBase() = default;
    // Copies the parameters; the copy starts with a reference count of its own.
    EventBase(const EventBase& other)
        : engine::Ref(), m_tagsToTarget(other.m_tagsToTarget), m_pathToTarget(other.m_pathToTarget),
          m_description(other.m_description) {}
    template <class T>
    static IntrusivePtr<EventBase> copyOf(const T& event) {
        IntrusivePtr<EventBase> copy(new T(event));
        copy->release();
        return copy;
    }

private:
    std::vector<int> m_tagsToTarget;
    std::string m_pathToTarget;
    std::shared_ptr<const std::string> m_description;
};

// The events of one named list, in document order.
class EventsList : public std::vector<IntrusivePtr<EventBase>> {
public:
    // Executes every event in order, each held by an extra reference while it runs.
    void execute(NodeExt* context) const;
};
