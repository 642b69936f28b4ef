/*
 * Compiles an XML element tree into a reusable plan, then builds nodes from it or applies it to
 * existing ones. Compiling walks the tree once: each Element stores its attributes and its parts,
 * and parts hold further Elements. Building goes from buildNode, which makes the object, to apply,
 * which sets macros, follows the template, sets attributes and runs the parts in document order.
 * The plan changes while it is used: cast caches, action and event prototypes and elements read by
 * classes are filled in at first need. Macros outlive the element that sets them, so the order of
 * steps decides what later values expand to.
 */
#include "framework/loader/DescriptionRecipe.h"

#include <cstring>
#include <typeinfo>

#include "engine/ui/MenuItem.h"
#include "framework/loader/DocumentFile.h"
#include "framework/loader/NodeClasses.h"
#include "framework/loader/NodeGeometry.h"
#include "framework/loader/xmlLoader.h"
#include "framework/nodes/NodeExt.h"
#include "framework/nodes/NodePath.h"
#include "framework/widgets/ScrollMenuItems.h"

namespace {

// A value with this mark anywhere in it is expanded again at every use; one without it is used as
// written.
const char kDelimiter[] = "##";

bool holdsMacros(const std::string& text) { return text.find(kDelimiter) != std::string::npos; }

// A value that converts to a different number at every build.
bool holdsRange(const std::string& text) { return text.find("..") != std::string::npos; }

// Skips the text and comment nodes that pugixml also lists among the children.
std::vector<pugi::xml_node> childElements(pugi::xml_node element) {
    std::vector<pugi::xml_node> children;
    for (pugi::xml_node child : element.children()) {
        if (child.type() == pugi::node_element) children.push_back(child);
    }
    return children;
}

template <class T>
IntrusivePtr<T> castTo(IntrusivePtr<engine::Ref> object) {
    return IntrusivePtr<T>(dynamic_cast<T*>(object.get()));
}

}  // namespace

// --- Compiling ----------------------------------------------------------------------------

DescriptionRecipe::Text::Text(std::string text) : written(std::move(text)), macros(holdsMacros(written)) {}

// The result refers either to the stored text or to `scratch`, so it is valid only while both live
// and until `scratch` is written again.
const std::string& DescriptionRecipe::Text::expanded(std::string& scratch) const {
    if (!macros) return written;
    scratch = xmlLoader::macros::parse(written);
    return scratch;
}

DescriptionRecipe::Maker::Maker(const std::string& name)
    : type(name),
      builder(name.empty() ? nullptr : mlObjectFactory::shared().builderOf(name)),
      generation(mlObjectFactory::generation()) {}

// Falls back to a lookup by type name when no builder was known at compile time or the factory's
// generation has moved since.
IntrusivePtr<engine::Ref> DescriptionRecipe::Maker::build() const {
    // A registration made since (even during this build) is followed as the factory follows it.
    if (builder && generation == mlObjectFactory::generation()) return builder->build();
    return mlObjectFactory::shared().build(type);
}

DescriptionRecipe::DescriptionRecipe(pugi::xml_node root)
    : m_root(root),
      m_factoryGeneration(mlObjectFactory::generation()),
      m_propertyGeneration(xmlLoader::propertyTableGeneration()) {}

// Both numbers must match. A Maker notices a changed factory by itself, but the property ids
// stored in the attributes are not looked up again while building.
bool DescriptionRecipe::current() const {
    return m_factoryGeneration == mlObjectFactory::generation() &&
           m_propertyGeneration == xmlLoader::propertyTableGeneration();
}

// `menuItemName` is made from the member `name`, so `name` must stay declared before it in the
// class. Child parts are compiled here as well, so the recursion goes as deep as the document
// nests.
DescriptionRecipe::Element::Element(pugi::xml_node node)
    : element(node),
      where(describeElement(node)),
      hasMacros(bool(node.attribute("macroses"))),
      macros(node.attribute("macroses").as_string()),
      maker(node.attribute("type").as_string()),
      templatePath(node.attribute("template").as_string()),
      name(node.attribute("name").as_string()),
      menuItemName(name),
      path(node.attribute("path").as_string()) {
    for (pugi::xml_attribute attribute : node.attributes()) {
        const std::string attributeName = attribute.name();
        // These two have fields and steps of their own. "type", "name" and "path" also have fields
        // but are still set as properties.
        if (attributeName == "template" || attributeName == "macroses") continue;
        Text value(attribute.value());
        const bool geometry = isGeometryProperty(attributeName);
        // Can be settled now only for a value without macros; one with macros is checked at each
        // build, after expansion.
        const bool damaged = geometry && !value.macros && !holdsNodeGeometry(attributeName, value.written);
        const int id = xmlLoader::strToPropertyType(attributeName);
        attributes.push_back({attributeName, std::move(value), id, geometry, damaged});
    }
    for (pugi::xml_node child : childElements(node)) parts.push_back(compilePart(child));
}

// With `onlyNodes`, elements not tagged "node" are dropped; "items" lists take elements of any
// tag.
std::vector<DescriptionRecipe::Element> DescriptionRecipe::compileNodes(pugi::xml_node holder, bool onlyNodes) {
    std::vector<Element> nodes;
    for (pugi::xml_node child : childElements(holder)) {
        if (!onlyNodes || std::strcmp(child.name(), "node") == 0) nodes.emplace_back(child);
    }
    return nodes;
}

// The tag is the event's type and its attributes are the parameters. Macros, a range such as
// "1..3" or child elements rule out cloning, since a copy would repeat the first build's values or
// miss what the children load. The range test looks for any "..", so it may also catch plain text,
// which then is merely built afresh each time.
DescriptionRecipe::Event DescriptionRecipe::compileEvent(pugi::xml_node element) {
    Event event{Maker(element.name()), {}, std::make_shared<const std::string>(describeElement(element)), {}, {},
                true, false, nullptr};
    for (pugi::xml_attribute attribute : element.attributes()) {
        Text value(attribute.value());
        if (value.macros || holdsRange(value.written)) event.clonable = false;
        event.params.emplace_back(attribute.name(), std::move(value));
    }
    for (pugi::xml_node child : childElements(element)) event.entities.push_back({child.name(), child});
    if (!event.entities.empty()) event.clonable = false;
    return event;
}

DescriptionRecipe::Part DescriptionRecipe::compilePart(pugi::xml_node child) {
    // Tag and element are kept for every kind, not just unknown tags, because applyPart may still
    // hand an "items" part to the node's class as a plain entity.
    Part part{Part::kEntity, {child.name(), child}, {}, {}, {}, {}};
    const std::string& tag = part.entity.tag;
    if (tag == "children") {
        part.kind = Part::kChildren;
        part.nodes = compileNodes(child, true);
    } else if (tag == "items") {
        part.kind = Part::kItems;
        part.nodes = compileNodes(child, false);
    } else if (tag == "children_nonscissor") {
        part.kind = Part::kNonScissorChildren;
        part.nodes = compileNodes(child, true);
    } else if (tag == "macroses") {
        part.kind = Part::kMacros;
        for (pugi::xml_node macro : childElements(child)) {
            part.macros.emplace_back(macro.attribute("name").as_string(), macro.attribute("value").as_string());
        }
    } else if (tag == "actions") {
        part.kind = Part::kActions;
        for (pugi::xml_node action : childElements(child)) {
            part.actions.push_back({action.attribute("name").as_string(), Text(action.attribute("value").as_string()), nullptr});
        }
    } else if (tag == "events") {
        part.kind = Part::kEvents;
        for (pugi::xml_node list : childElements(child)) {
            EventList events{list.attribute("name").as_string(), {}};
            for (pugi::xml_node event : childElements(list)) events.events.push_back(compileEvent(event));
            part.lists.push_back(std::move(events));
        }
    }
    return part;
}

// --- Building -----------------------------------------------------------------------------

IntrusivePtr<engine::Node> DescriptionRecipe::buildNode(const std::string& type, int depth) {
    return buildNode(m_root, type, depth);
}

void DescriptionRecipe::apply(engine::Node* node, int depth) { apply(node, m_root, depth, Used{false, false}); }

IntrusivePtr<engine::Node> DescriptionRecipe::buildNode(pugi::xml_node element, const std::string& type, int depth) {
    // The reference stays valid while nested builds add entries, as a rehash does not move the
    // elements of an unordered_map. The node pointer can serve as key because the document is not
    // edited.
    std::unique_ptr<Element>& compiled = m_elementsReadByClasses[element.internal_object()];
    if (!compiled) compiled = std::make_unique<Element>(element);
    return buildNode(*compiled, type, depth);
}

// A type given by the caller wins over the element's own, with or without a template. With neither
// a type nor a template the result is null.
IntrusivePtr<engine::Node> DescriptionRecipe::buildNode(Element& element, const std::string& type, int depth) {
    // Set before the template path is expanded, so the path may use the element's own macros.
    // applyChildren does these two steps in the opposite order.
    applyMacros(element);
    std::string scratch;
    const std::string templatePath = element.templatePath.expanded(scratch);
    IntrusivePtr<engine::Node> node;
    if (templatePath.empty()) {
        if (!type.empty()) {
            node = castTo<engine::Node>(mlObjectFactory::shared().build(type));
        } else if (!element.maker.type.empty()) {
            node = element.maker.buildAs(element.asNode);
        }
        if (node) apply(node, element, depth, Used{true, false});
    } else {
        node = xmlLoader::load_node(templatePath, type.empty() ? element.maker.type : type, depth + 1);
        if (node) apply(node, element, depth + 1, Used{true, true});
    }
    // Only the outermost build reports onLoaded, after attributes and parts are in place;
    // templates are followed with a greater depth.
    if (depth == 0 && node) {
        if (NodeExt* extension = element.asExtension.cast(node.get())) extension->onLoaded();
    }
    return node;
}

// `used` names the steps the caller has already done, so they do not run twice. The template comes
// before the attributes and parts, which therefore act on top of what it set up.
void DescriptionRecipe::apply(engine::Node* node, Element& element, int depth, Used used) {
    if (!node) return;
    if (!used.macros) applyMacros(element);
    // Read as written: a template that expanded to nothing earlier is still followed here.
    if (!used.templatePath && !element.templatePath.written.empty()) {
        xmlLoader::load(node, element.templatePath.written, depth + 1);
    }
    const NodeClasses classes(node);
    NodeExt* extension = classes.extension;
    // The booking lasts while attributes and parts are applied. A return added before the matching
    // unbookDirectory call would leave it in place.
    if (extension) xmlLoader::bookDirectory(extension, node);
    applyAttributes(classes, element);
    for (Part& part : element.parts) applyPart(classes, part, depth);
    if (extension) xmlLoader::unbookDirectory(extension);
}

// Nothing in this class takes the macros back afterwards, so they may affect the elements that
// follow.
void DescriptionRecipe::applyMacros(const Element& element) {
    if (!element.hasMacros) return;
    for (const auto& [name, value] : element.macros) xmlLoader::macros::set(name, value);
}

void DescriptionRecipe::applyAttributes(const NodeClasses& classes, const Element& element) {
    std::string scratch;
    for (const Attribute& attribute : element.attributes) {
        // Expanded once for the check and once for the property, as each expansion may be told.
        const bool damaged = attribute.value.macros ? attribute.geometry &&
                                                          !holdsNodeGeometry(attribute.name, attribute.value.expanded(scratch))
                                                    : attribute.damaged;
        // Damaged geometry is logged and skipped, so the node keeps the value it had, and the
        // remaining attributes are still applied.
        if (damaged) {
            logDamagedGeometry(element.where, attribute.name, attribute.value.written);
            continue;
        }
        const std::string& value = attribute.value.expanded(scratch);
        if (xmlLoader::setExpandedProperty(classes, attribute.id, attribute.value.written, value)) continue;
        // Reached when the property table did not take the value. The class receives the text as
        // written, with its macros unexpanded.
        if (classes.extension) classes.extension->setProperty(attribute.name, attribute.value.written);
    }
}

// "children" and "macroses" work on any node. "items" and "children_nonscissor" have their special
// meaning only on a scroll menu; elsewhere they fall through to loadXmlEntity like an unknown tag.
// Nodes without a NodeExt ignore everything that gets past the switch.
void DescriptionRecipe::applyPart(const NodeClasses& classes, Part& part, int depth) {
    const bool scrollMenu = classes.scrollMenuItems != nullptr;
    switch (part.kind) {
        case Part::kChildren: applyChildren(classes.node, part.nodes, depth, false); return;
        case Part::kItems:
            if (scrollMenu) return applyItems(classes.node, part.nodes);
            break;
        case Part::kNonScissorChildren:
            if (scrollMenu) return applyChildren(classes.node, part.nodes, depth, true);
            break;
        case Part::kMacros:
            for (const auto& [name, value] : part.macros) xmlLoader::macros::set(name, value);
            return;
        default: break;
    }
    NodeExt* extension = classes.extension;
    if (!extension) return;
    if (part.kind == Part::kActions) {
        applyActions(*extension, part.actions);
    } else if (part.kind == Part::kEvents) {
        applyEvents(*extension, part.lists);
    } else {
        extension->loadXmlEntity(part.entity.tag, part.entity.element);
    }
}

// Each element is matched to an existing node or built, then applied, then attached. An element
// that yields no node is skipped without stopping the others.
void DescriptionRecipe::applyChildren(engine::Node* parent, std::vector<Element>& nodes, int depth,
                                      bool notScissored) {
    auto* items = notScissored ? dynamic_cast<ScrollMenuItems*>(parent) : nullptr;
    if (notScissored && !items) return;
    for (Element& element : nodes) {
        // The template is expanded before the element's own macros are set.
        std::string scratch;
        const std::string templatePath = element.templatePath.expanded(scratch);
        applyMacros(element);
        IntrusivePtr<engine::Node> node = getOrBuild(parent, element, templatePath, depth);
        if (!node) continue;
        apply(node, element, depth, Used{true, !templatePath.empty()});
        // A node found in the tree already has its parent and must not be added again. The z order
        // is read only now because apply may have changed it through an attribute.
        if (node->getParent()) continue;
        if (items) {
            items->addLoadedChildNotScissor(node, node->getLocalZOrder());
        } else {
            parent->addChild(node, node->getLocalZOrder());
        }
    }
}

// Looks by path first, then by name, and keeps a node it finds whatever its type. Otherwise the
// template is tried, and if that gives nothing, the element's plain type. The caller marks the
// template as used either way, so a failed one is not tried again in apply.
IntrusivePtr<engine::Node> DescriptionRecipe::getOrBuild(engine::Node* parent, Element& element,
                                                         const std::string& templatePath, int depth) {
    engine::Node* found = element.path.empty() ? nullptr : getNodeByPath(parent, element.path);
    if (!found && !element.name.empty()) found = parent->getChildByName(element.name);
    if (found) {
        if (!templatePath.empty()) xmlLoader::load(found, templatePath, depth);
        return found;
    }
    if (!templatePath.empty()) {
        if (IntrusivePtr<engine::Node> node = xmlLoader::load_node(templatePath, element.maker.type, depth)) return node;
    }
    if (element.maker.type.empty()) return nullptr;
    return element.maker.buildAs(element.asNode);
}

void DescriptionRecipe::applyItems(engine::Node* menu, std::vector<Element>& items) {
    auto* menuItems = dynamic_cast<ScrollMenuItems*>(menu);
    if (!menuItems) return;
    for (Element& element : items) {
        std::string scratch;
        // An item whose name is already in the menu is left alone, so applying the description
        // again does not double it. The name is expanded before buildNode sets the item's own
        // macros.
        if (menuItems->hasItemNamed(element.menuItemName.expanded(scratch))) continue;
        // Depth 0, so every item receives onLoaded as it is built.
        IntrusivePtr<engine::Node> node = buildNode(element, "", 0);
        // A built node that is not a MenuItem is dropped here.
        if (auto* item = dynamic_cast<engine::MenuItem*>(node.get())) menuItems->addLoadedItem(item);
    }
    // Done once after the loop, even when no item was added.
    menuItems->alignLoadedItems();
}

// The first build loads the action from its text. If the text has no macros, a prototype is kept
// and later builds clone it. The prototype itself is never given to a node, so it stays apart from
// the actions in use.
void DescriptionRecipe::applyActions(NodeExt& extension, std::vector<Action>& actions) {
    for (Action& action : actions) {
        if (action.prototype) {
            extension.setAction(action.name, action.prototype->clone());
            continue;
        }
        extension.setAction(action.name, xmlLoader::load_action(action.text.written));
        if (!action.text.macros) action.prototype = xmlLoader::action_prototype(action.text.written);
    }
}

// Events are appended, so those already in the named list, for example from a template, stay in
// front. Events that cannot be built are left out.
void DescriptionRecipe::applyEvents(NodeExt& extension, std::vector<EventList>& lists) {
    for (EventList& list : lists) {
        EventsList& events = extension.eventsNamed(list.name);
        for (Event& event : list.events) {
            if (IntrusivePtr<EventBase> built = buildEvent(event)) events.push_back(built);
        }
    }
}

// The first build goes the full way and hands its event to the caller, keeping a copy as the
// prototype. The copy is taken after all parameters are set and before the caller can use the
// event.
IntrusivePtr<EventBase> DescriptionRecipe::buildEvent(Event& event) {
    if (event.prototype) return event.prototype->clone();
    IntrusivePtr<EventBase> built = event.maker.buildAs(event.asEvent);
    if (!built) return nullptr;
    built->setDescription(event.description);
    std::string scratch;
    for (const auto& [name, value] : event.params) built->setParam(name, value.expanded(scratch));
    for (const Entity& entity : event.entities) built->loadXmlEntity(entity.tag, entity.element);
    if (event.clonable && !event.prototypeTried) {
        // Marked before the copy is judged, so a class whose copy is unsuitable is tried once and
        // then built in full every time.
        event.prototypeTried = true;
        IntrusivePtr<EventBase> copy = built->clone();
        // A class that inherits a copy it does not override would be copied as its base.
        const EventBase* original = built.get();
        const EventBase* copied = copy.get();
        if (copied && typeid(*copied) == typeid(*original)) event.prototype = copy;
    }
    return built;
}
