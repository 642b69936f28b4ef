// A cached description compiled once: per node element its type, its attributes with their
// property ids (values kept expanded when they hold no macros), its child parts sorted by what
// the loader does with them, and the actions and events it describes, cloned from prototypes
// where a fresh build would give the same. Applying it builds what interpreting the document
// builds, step for step: macros are set, templates followed, ranges drawn and classes asked
// in the same order, so random draws and log lines come out the same.
#pragma once

#include <cstddef>
#include <cstdint>
#include <typeinfo>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <pugixml.hpp>

#include "engine/actions/Action.h"
#include "engine/core/IntrusivePtr.h"
#include "engine/scene/Node.h"
#include "framework/events/EventBase.h"
#include "framework/loader/mlObjectFactory.h"
#include "framework/values/ParamCollection.h"

class NodeClasses;
class NodeExt;

class DescriptionRecipe {
public:
    // Compiles the root element of a cached (never edited) document.
    explicit DescriptionRecipe(pugi::xml_node root);

    // Whether the factory and the property table are still those it was compiled against.
    bool current() const;

    // What load_node(element, type, depth) does with the root element.
    IntrusivePtr<engine::Node> buildNode(const std::string& type, int depth);
    // What load(node, element, depth) does with the root element.
    void apply(engine::Node* node, int depth);
    // What load_node(element, type, depth) does with another element of the document, one that
    // a class reads itself (a node an event builds): compiled at its first build.
    IntrusivePtr<engine::Node> buildNode(pugi::xml_node element, const std::string& type, int depth);

private:
    // A value as written and whether it must be expanded at every build.
    struct Text {
        explicit Text(std::string written);
        const std::string& expanded(std::string& scratch) const;
        std::string written;
        bool macros;
    };
    struct Attribute {
        std::string name;
        Text value;
        int id;
        bool geometry;
        // Without macros: whether the value is one a node cannot take (told at every build).
        bool damaged;
    };
    // Where the class T sits in the objects a builder makes: found by a cast at the first
    // object, then added for every object of the same complete type.
    template <class T>
    class CastCache {
    public:
        T* cast(engine::Ref* object) {
            if (!object) return nullptr;
            const std::type_info& type = typeid(*object);
            if (&type != m_type) {
                T* found = dynamic_cast<T*>(object);
                m_type = &type;
                m_offset = found ? reinterpret_cast<char*>(found) - reinterpret_cast<char*>(object) : kNotAClass;
                return found;
            }
            if (m_offset == kNotAClass) return nullptr;
            return reinterpret_cast<T*>(reinterpret_cast<char*>(object) + m_offset);
        }

    private:
        static constexpr std::ptrdiff_t kNotAClass = PTRDIFF_MIN;
        const std::type_info* m_type = nullptr;
        std::ptrdiff_t m_offset = kNotAClass;
    };
    struct Maker {
        explicit Maker(const std::string& type);
        IntrusivePtr<engine::Ref> build() const;
        template <class T>
        IntrusivePtr<T> buildAs(CastCache<T>& cache) const {
            const IntrusivePtr<engine::Ref> object = build();
            return IntrusivePtr<T>(cache.cast(object.get()));
        }
        std::string type;
        IntrusivePtr<mlObjectFactory::IObject> builder;
        uint64_t generation;
    };
    struct Action {
        std::string name;
        // Without blanks, as load_action reads it.
        Text text;
        IntrusivePtr<engine::Action> prototype;
    };
    struct Entity {
        std::string tag;
        pugi::xml_node element;
    };
    struct Event {
        Maker maker;
        CastCache<EventBase> asEvent;
        std::shared_ptr<const std::string> description;
        std::vector<std::pair<std::string, Text>> params;
        std::vector<Entity> entities;
        // Only events of plain parameters are cloned; the first build makes the prototype.
        bool clonable;
        bool prototypeTried = false;
        IntrusivePtr<EventBase> prototype;
    };
    struct EventList {
        std::string name;
        std::vector<Event> events;
    };
    struct Element;
    // A child element of a node element, by what the loader does with its tag.
    struct Part {
        enum Kind { kChildren, kItems, kNonScissorChildren, kMacros, kActions, kEvents, kEntity };
        Kind kind;
        Entity entity;
        std::vector<Element> nodes;
        std::vector<std::pair<std::string, std::string>> macros;
        std::vector<Action> actions;
        std::vector<EventList> lists;
    };
    struct Element {
        explicit Element(pugi::xml_node element);
        pugi::xml_node element;
        std::string where;
        bool hasMacros;
        ParamCollection macros;
        Maker maker;
        CastCache<engine::Node> asNode;
        CastCache<NodeExt> asExtension;
        Text templatePath;
        std::string name;
        Text menuItemName;
        std::string path;
        std::vector<Attribute> attributes;
        std::vector<Part> parts;
    };
    // Which of the element's own parts an earlier step of the same build has applied.
    struct Used {
        bool macros;
        bool templatePath;
    };

    static Part compilePart(pugi::xml_node child);
    static std::vector<Element> compileNodes(pugi::xml_node holder, bool onlyNodes);
    static Event compileEvent(pugi::xml_node element);

    static IntrusivePtr<engine::Node> buildNode(Element& element, const std::string& type, int depth);
    static void apply(engine::Node* node, Element& element, int depth, Used used);
    static void applyMacros(const Element& element);
    static void applyAttributes(const NodeClasses& classes, const Element& element);
    static void applyPart(const NodeClasses& classes, Part& part, int depth);
    static void applyChildren(engine::Node* parent, std::vector<Element>& nodes, int depth, bool notScissored);
    static IntrusivePtr<engine::Node> getOrBuild(engine::Node* parent, Element& element,
                                                 const std::string& templatePath, int depth);
    static void applyItems(engine::Node* menu, std::vector<Element>& items);
    static void applyActions(NodeExt& extension, std::vector<Action>& actions);
    static void applyEvents(NodeExt& extension, std::vector<EventList>& lists);
    static IntrusivePtr<EventBase> buildEvent(Event& event);

    Element m_root;
    std::unordered_map<const pugi::xml_node_struct*, std::unique_ptr<Element>> m_elementsReadByClasses;
    uint64_t m_factoryGeneration;
    uint64_t m_propertyGeneration;
};
