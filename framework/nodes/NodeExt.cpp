/*
 * Fills an extended node from an XML description and later runs what was stored. load() lets
 * xmlLoader apply the element to the node, and onLoaded() then tells the extended children.
 * Loaders such as loadEvents() and loadPropertyLinks() fill maps keyed by name, where runEvent(),
 * getAction() and setProperty() look names up. The extension keeps no pointer to its node:
 * as_node_pointer() finds the engine node that the same object also is.
 */
#include "framework/nodes/NodeExt.h"

#include "engine/scene/Node.h"
#include "framework/core/PlatformBridge.h"
#include "framework/loader/xmlLoader.h"
#include "framework/nodes/NodePath.h"
#include "framework/resources/ImageManager.h"

namespace {
const std::string kRunEventPrefix = "runevent:";
const std::string kOpenUrlPrefix = "openurl";
// The address follows "openurl:".
const size_t kOpenUrlTextStart = 8;

bool startsWith(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}
}  // namespace

// Casts sideways from the extension to the engine base of the same object, which works because
// NodeExt has virtual methods.
engine::Node* NodeExt::as_node_pointer() { return dynamic_cast<engine::Node*>(this); }

NodeCallback NodeExt::get_callback_by_description(const std::string& description) {
    if (startsWith(description, kRunEventPrefix)) {
        const std::string name = description.substr(kRunEventPrefix.size());
        return [this, name](engine::Ref*) { runEvent(name); };
    }
    if (startsWith(description, kOpenUrlPrefix)) {
        // The text starts at 8, past the seven letters of "openurl" and the colon: "openurl:abc"
        // gives "abc", while "openurl" and "openurl:" give an empty string.
        const std::string url = description.size() > kOpenUrlTextStart ? description.substr(kOpenUrlTextStart) : "";
        return [url](engine::Ref*) { openUrl(url); };
    }
    return nullptr;
}

void NodeExt::load(const std::string& directory, const std::string& file) {
    std::string path = directory;
    if (path.empty() || path.back() != '/') path += "/";
    load(path + file);
}

void NodeExt::load(const std::string& path) {
    // doc must stay alive through the load, because pugixml elements are handles into the document
    // that owns them.
    const auto doc = xmlLoader::getDoc(path);
    load(doc->document_element());
}

void NodeExt::load(const pugi::xml_node& element) {
    // Booking and unbooking must stay paired around the load; onLoaded() runs when this directory
    // is already unbooked.
    xmlLoader::bookDirectory(this);
    xmlLoader::load(as_node_pointer(), element, 0);
    xmlLoader::unbookDirectory(this);
    onLoaded();
}

void NodeExt::onLoaded() {
    engine::Node* node = as_node_pointer();
    if (!node) return;
    // A counted copy of the list, so an onLoaded() that adds or removes children cannot upset the
    // loop or free a child in use.
    std::vector<IntrusivePtr<engine::Node>> children(node->getChildren().begin(), node->getChildren().end());
    for (const auto& child : children) {
        if (auto* extension = dynamic_cast<NodeExt*>(child.get())) extension->onLoaded();
    }
}

bool NodeExt::setProperty(int /*id*/, const std::string& /*value*/) { return false; }

bool NodeExt::setProperty(const std::string& name, const std::string& value) {
    auto it = m_propertyLinks.find(name);
    if (it == m_propertyLinks.end()) return false;
    if (engine::Node* target = getNodeByPath(as_node_pointer(), it->second.target)) {
        xmlLoader::setProperty(target, it->second.property, value);
    }
    return false;
}

bool NodeExt::loadXmlEntity(const std::string& tag, const pugi::xml_node& element) {
    if (tag == "paramcollection") {
        loadParams(element);
    } else if (tag == "propertylinks") {
        loadPropertyLinks(element);
    } else if (tag == "resources") {
        // A screen brings the atlases it draws from, so it shows whichever way it was reached.
        for (const auto& [path, name] : ImageManager::atlasesOf(element)) ImageManager::shared().loadShared(path, name);
    }
    return false;
}

bool NodeExt::runEvent(const std::string& name) {
    auto it = m_events.find(name);
    // A list that exists but is empty still counts as found and gives true.
    if (it == m_events.end()) return false;
    // A copy: an event may replace this list while it runs.
    const EventsList events = it->second;
    events.execute(this);
    return true;
}

IntrusivePtr<engine::Action> NodeExt::getAction(const std::string& name) const {
    auto it = m_actions.find(name);
    return it != m_actions.end() ? it->second : nullptr;
}

engine::Node* NodeExt::getChildByPath(const std::string& path) { return getNodeByPath(as_node_pointer(), path); }

engine::Node* NodeExt::getChildByPath(const std::vector<int>& tags) {
    return getNodeByTagsPath(as_node_pointer(), tags);
}

void NodeExt::setAction(const std::string& name, IntrusivePtr<engine::Action> action) {
    m_actions[name] = std::move(action);
}

void NodeExt::loadActions(const pugi::xml_node& element) {
    for (pugi::xml_node child : element.children()) {
        if (child.type() != pugi::node_element) continue;
        m_actions[child.attribute("name").as_string()] = xmlLoader::load_action(child);
    }
}

void NodeExt::loadEvents(const pugi::xml_node& element) {
    for (pugi::xml_node list : element.children()) {
        if (list.type() != pugi::node_element) continue;
        // A repeated list name adds to the earlier list, unlike loadActions(), where a later
        // action replaces the earlier one.
        EventsList& events = m_events[list.attribute("name").as_string()];
        for (pugi::xml_node child : list.children()) {
            if (child.type() != pugi::node_element) continue;
            if (auto event = xmlLoader::load_event(child)) events.push_back(event);
        }
    }
}

void NodeExt::loadParams(const pugi::xml_node& element) {
    for (pugi::xml_node child : element.children()) {
        if (child.type() != pugi::node_element) continue;
        pugi::xml_attribute value = child.attribute("value");
        // An existing value attribute wins even when it is empty; the element's own text is used
        // when there is no such attribute. An element named speed stores "3" whether the 3 stands
        // in its value attribute or, without one, in its text.
        m_params[child.name()] = value ? value.as_string() : child.text().as_string();
    }
}

void NodeExt::loadPropertyLinks(const pugi::xml_node& element) {
    for (pugi::xml_node child : element.children()) {
        if (child.type() != pugi::node_element) continue;
        PropertyLink link{child.attribute("name").as_string(), child.attribute("target").as_string(),
                          child.attribute("property").as_string()};
        m_propertyLinks[link.name] = link;
    }
}
