// Building node trees from descriptions, the parsed-document cache and the callback directory stack.
#include "framework/loader/xmlLoader.h"

#include <algorithm>
#include <deque>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/MenuItem.h"
#include "framework/loader/DataPath.h"
#include "framework/loader/DescriptionRecipe.h"
#include "framework/loader/DocumentFile.h"
#include "framework/loader/ElementUse.h"
#include "framework/loader/NodeClasses.h"
#include "framework/loader/NodeGeometry.h"
#include "framework/loader/mlObjectFactory.h"
#include "framework/nodes/NodePath.h"
#include "framework/widgets/ScrollMenuItems.h"

namespace {

// Sets every pair of the element's "macroses" attribute as a macro, once per element.
void applyMacrosAttribute(pugi::xml_node element) {
    pugi::xml_attribute attribute = ElementUse::attribute(element, "macroses");
    if (!attribute) return;
    for (const auto& [name, value] : ParamCollection(attribute.as_string())) xmlLoader::macros::set(name, value);
    ElementUse::use(element, ElementUse::kMacros);
}

void applyMacrosElement(pugi::xml_node element) {
    for (pugi::xml_node child : element.children()) {
        if (child.type() != pugi::node_element) continue;
        xmlLoader::macros::set(child.attribute("name").as_string(), child.attribute("value").as_string());
    }
}

std::string expandedTemplate(pugi::xml_node element) {
    return xmlLoader::macros::parse(ElementUse::attribute(element, "template").as_string());
}

void removeTemplate(pugi::xml_node element) { ElementUse::use(element, ElementUse::kTemplate); }

std::string attributeText(pugi::xml_node element, const char* name) {
    return ElementUse::attribute(element, name).as_string();
}

// A place, size, turn or scale whose numbers are damaged is named and not applied: the node
// keeps what it had rather than leaving the screen or shrinking to nothing.
bool isDamagedGeometry(pugi::xml_node element, const std::string& name, const std::string& value) {
    if (!isGeometryProperty(name) || holdsNodeGeometry(name, xmlLoader::macros::parse(value))) return false;
    logDamagedGeometry(describeElement(element), name, value);
    return true;
}

// Applies every attribute but the template and the macros, which have their own steps.
void applyAttributes(const NodeClasses& classes, pugi::xml_node element) {
    if (ElementUse::used(element, ElementUse::kAttributes)) return;
    for (pugi::xml_attribute attribute : element.attributes()) {
        const std::string name = attribute.name();
        if (name == "template" || name == "macroses" || isDamagedGeometry(element, name, attribute.value())) continue;
        xmlLoader::setProperty(classes, name, attribute.value());
    }
    ElementUse::use(element, ElementUse::kAttributes);
}

// A booked node extension and the reference that keeps its node alive while booked.
struct Directory {
    NodeExt* extension;
    IntrusivePtr<engine::Node> node;
};

std::deque<Directory>& directories() {
    static std::deque<Directory> stack;
    return stack;
}

// A parsed description and, from its first build by path on, its compiled recipe.
class CachedDescription {
public:
    explicit CachedDescription(std::shared_ptr<const pugi::xml_document> parsed) : document(std::move(parsed)) {}

    // Compiled again when the factory or the property table has changed since.
    DescriptionRecipe& recipe() {
        if (!m_recipe || !m_recipe->current()) {
            m_recipe = std::make_unique<DescriptionRecipe>(document->document_element());
        }
        return *m_recipe;
    }

    const std::shared_ptr<const pugi::xml_document> document;

private:
    std::unique_ptr<DescriptionRecipe> m_recipe;
};

using CachedEntry = std::shared_ptr<CachedDescription>;

std::unordered_map<std::string, CachedEntry>& documentCache() {
    static std::unordered_map<std::string, CachedEntry> cache;
    return cache;
}

// Cached documents by the name they were asked for. A name resolves through the search paths
// only once per FileUtils generation: a file created later in a folder searched before the one
// it was found in is seen after the next change of search paths or roots. Like the document
// cache, this takes the data files as fixed while the game runs.
struct DocumentsByName {
    uint64_t generation = 0;
    std::unordered_map<std::string, CachedEntry> documents;
};

DocumentsByName& documentsByName() {
    static DocumentsByName names;
    return names;
}

// The cached parse of a description, parsed at its first read; empty for a missing or broken file.
CachedEntry cachedDescription(const std::string& path) {
    auto& names = documentsByName();
    const uint64_t generation = engine::FileUtils::getInstance().getGeneration();
    if (names.generation != generation) {
        names.documents.clear();
        names.generation = generation;
    }
    if (auto known = names.documents.find(path); known != names.documents.end()) return known->second;
    // Every description read goes through here: templates, children's templates, created nodes,
    // unit files named by data. A refused path is not remembered, so it is refused at every read.
    if (!isSafeDataPath(path)) return nullptr;

    std::string key = engine::FileUtils::getInstance().fullPathForFilename(path);
    if (key.empty()) key = path;
    auto& cache = documentCache();
    auto it = cache.find(key);
    if (it == cache.end()) {
        std::shared_ptr<const pugi::xml_document> parsed = loadDoc(path);
        // Unreadable files are not remembered, so a file that appears later is found.
        if (!parsed->first_child()) return nullptr;
        it = cache.emplace(key, std::make_shared<CachedDescription>(std::move(parsed))).first;
    }
    names.documents.emplace(path, it->second);
    return it->second;
}

bool& compiledDescriptionsOn() {
    static bool on = true;
    return on;
}

// The descriptions whose recipes are being applied, innermost last.
struct AppliedRecipe {
    const pugi::xml_document* document;
    DescriptionRecipe* recipe;
};

std::vector<AppliedRecipe>& appliedRecipes() {
    static std::vector<AppliedRecipe> applied;
    return applied;
}

// Marks a description's recipe as being applied for as long as it lives.
class ApplyingRecipe {
public:
    ApplyingRecipe(const pugi::xml_document& document, DescriptionRecipe& recipe) {
        appliedRecipes().push_back({&document, &recipe});
    }
    ~ApplyingRecipe() { appliedRecipes().pop_back(); }
    ApplyingRecipe(const ApplyingRecipe&) = delete;
    ApplyingRecipe& operator=(const ApplyingRecipe&) = delete;
};

// The recipe of the description being applied that holds the element, when the element is
// one this build has not used yet (a class reading its own elements builds each once).
DescriptionRecipe* recipeHolding(pugi::xml_node element) {
    const auto& applied = appliedRecipes();
    if (applied.empty() || element.root().internal_object() != applied.back().document->internal_object()) {
        return nullptr;
    }
    if (ElementUse::used(element, ElementUse::kMacros) || ElementUse::used(element, ElementUse::kTemplate)) {
        return nullptr;
    }
    return applied.back().recipe;
}

// The descriptions being applied, outermost first. Templates and children's templates both open
// descriptions, so a description met again inside itself is a cycle, whichever way it came round.
std::vector<const pugi::xml_document*>& openDescriptions() {
    static std::vector<const pugi::xml_document*> open;
    return open;
}

// Holds a description open while it is applied; refused (with one log line) when it is already
// open further out or when descriptions nest deeper than the loader follows.
class OpenDescription {
public:
    OpenDescription(const std::string& path, const pugi::xml_document& document) {
        auto& open = openDescriptions();
        if (std::find(open.begin(), open.end(), &document) != open.end()) {
            engine::log("xmlLoader: [%s] includes itself through a template; taken as a cycle, not built again",
                        path.c_str());
        } else if (open.size() >= static_cast<size_t>(xmlLoader::kMaxTemplateDepth)) {
            engine::log("xmlLoader: descriptions nested deeper than %d at [%s]; nothing more is built",
                        xmlLoader::kMaxTemplateDepth, path.c_str());
        } else {
            open.push_back(&document);
            m_entered = true;
        }
    }
    ~OpenDescription() {
        if (m_entered) openDescriptions().pop_back();
    }
    OpenDescription(const OpenDescription&) = delete;
    OpenDescription& operator=(const OpenDescription&) = delete;
    bool entered() const { return m_entered; }

private:
    bool m_entered = false;
};

// The node extension of a node, if it has one.
NodeExt* extensionOf(engine::Node* node) { return dynamic_cast<NodeExt*>(node); }

void applyChildElement(const NodeClasses& classes, pugi::xml_node child, int depth) {
    engine::Node* node = classes.node;
    NodeExt* extension = classes.extension;
    const std::string tag = child.name();
    const bool scrollMenu = classes.scrollMenuItems != nullptr;
    if (tag == "children") {
        xmlLoader::load_children(node, child, depth);
    } else if (tag == "items" && scrollMenu) {
        xmlLoader::load_scrollmenu_items(node, child, depth);
    } else if (tag == "children_nonscissor" && scrollMenu) {
        xmlLoader::load_nonscissor_children(node, child, depth);
    } else if (tag == "macroses") {
        applyMacrosElement(child);
    } else if (!extension) {
        return;
    } else if (tag == "actions") {
        extension->loadActions(child);
    } else if (tag == "events") {
        extension->loadEvents(child);
    } else {
        extension->loadXmlEntity(tag, child);
    }
}

}  // namespace

bool xmlLoader::templateTooDeep(const std::string& path, int depth) {
    if (depth <= kMaxTemplateDepth) return false;
    engine::log("xmlLoader: template chain deeper than %d at [%s]; taken as a cycle, nothing more is built",
                kMaxTemplateDepth, path.c_str());
    return true;
}

IntrusivePtr<engine::Node> xmlLoader::load_node(const std::string& path, const std::string& type, int depth) {
    const CachedEntry description = cachedDescription(path);
    if (!description) return nullptr;
    const pugi::xml_document& doc = *description->document;
    const OpenDescription open(path, doc);
    if (!open.entered()) return nullptr;
    // Open while the recipe applies too: classes that read elements of it through the loader
    // must not edit the shared document.
    const ElementUse::Pass pass(doc);
    if (!compiledDescriptions()) return load_node(doc.document_element(), type, depth);
    DescriptionRecipe& recipe = description->recipe();
    const ApplyingRecipe applying(doc, recipe);
    return recipe.buildNode(type, depth);
}

IntrusivePtr<engine::Node> xmlLoader::load_node(pugi::xml_node element, const std::string& type, int depth) {
    if (DescriptionRecipe* recipe = recipeHolding(element)) {
        IntrusivePtr<engine::Node> node = recipe->buildNode(element, type, depth);
        // As the interpreter leaves it: a second build of the element in this pass sees it used.
        for (ElementUse::Part part : {ElementUse::kMacros, ElementUse::kTemplate, ElementUse::kAttributes}) {
            ElementUse::use(element, part);
        }
        return node;
    }
    applyMacrosAttribute(element);
    const std::string nodeType = type.empty() ? attributeText(element, "type") : type;
    const std::string templatePath = expandedTemplate(element);
    IntrusivePtr<engine::Node> node;
    if (templatePath.empty()) {
        if (!nodeType.empty()) node = mlObjectFactory::shared().build<engine::Node>(nodeType);
        if (node) load(node, element, depth);
    } else {
        node = load_node(templatePath, nodeType, depth + 1);
        removeTemplate(element);
        if (node) load(node, element, depth + 1);
    }
    if (depth == 0 && node) {
        if (NodeExt* extension = extensionOf(node)) extension->onLoaded();
    }
    return node;
}

void xmlLoader::load(engine::Node* node, const std::string& path, int depth) {
    if (!node) return;
    const CachedEntry description = cachedDescription(path);
    if (!description) return;
    const pugi::xml_document& doc = *description->document;
    const OpenDescription open(path, doc);
    if (!open.entered()) return;
    const ElementUse::Pass pass(doc);
    if (!compiledDescriptions()) return load(node, doc.document_element(), depth);
    DescriptionRecipe& recipe = description->recipe();
    const ApplyingRecipe applying(doc, recipe);
    recipe.apply(node, depth);
}

void xmlLoader::load(engine::Node* node, pugi::xml_node element, int depth) {
    if (!node || !element) return;
    const std::string templatePath = attributeText(element, "template");
    applyMacrosAttribute(element);
    if (!templatePath.empty()) load(node, templatePath, depth + 1);

    const NodeClasses classes(node);
    NodeExt* extension = classes.extension;
    if (extension) bookDirectory(extension, node);
    applyAttributes(classes, element);
    for (pugi::xml_node child : element.children()) {
        if (child.type() == pugi::node_element) applyChildElement(classes, child, depth);
    }
    if (extension) unbookDirectory(extension);
}

void xmlLoader::load_children(engine::Node* parent, pugi::xml_node element, int depth) {
    loadChildNodes(parent, element, depth, [parent](engine::Node* node) { parent->addChild(node, node->getLocalZOrder()); });
}

void xmlLoader::load_nonscissor_children(engine::Node* menu, pugi::xml_node element, int depth) {
    auto* items = dynamic_cast<ScrollMenuItems*>(menu);
    if (!items) return;
    loadChildNodes(menu, element, depth,
                   [items](engine::Node* node) { items->addLoadedChildNotScissor(node, node->getLocalZOrder()); });
}

void xmlLoader::loadChildNodes(engine::Node* parent, pugi::xml_node element, int depth,
                               const std::function<void(engine::Node*)>& adopt) {
    for (pugi::xml_node child : element.children("node")) {
        IntrusivePtr<engine::Node> node = getorbuild_node(parent, child, depth);
        if (!node) continue;
        load(node, child, depth);
        if (!node->getParent()) adopt(node);
    }
}

void xmlLoader::load_scrollmenu_items(engine::Node* menu, pugi::xml_node element, int /*depth*/) {
    auto* items = dynamic_cast<ScrollMenuItems*>(menu);
    if (!items) return;
    for (pugi::xml_node child : element.children()) {
        if (child.type() != pugi::node_element) continue;
        if (items->hasItemNamed(macros::parse(attributeText(child, "name")))) continue;
        // Depth 0, so every item receives onLoaded as it is built.
        if (auto item = load_node<engine::MenuItem>(child)) items->addLoadedItem(item);
    }
    items->alignLoadedItems();
}

IntrusivePtr<engine::Node> xmlLoader::getorbuild_node(engine::Node* parent, pugi::xml_node element, int depth) {
    const std::string type = attributeText(element, "type");
    const std::string name = attributeText(element, "name");
    const std::string path = attributeText(element, "path");
    const std::string templatePath = expandedTemplate(element);
    applyMacrosAttribute(element);

    engine::Node* found = path.empty() ? nullptr : getNodeByPath(parent, path);
    if (!found && !name.empty()) found = parent->getChildByName(name);
    if (found) {
        if (!templatePath.empty()) {
            load(found, templatePath, depth);
            removeTemplate(element);
        }
        return found;
    }
    if (!templatePath.empty()) {
        IntrusivePtr<engine::Node> node = load_node(templatePath, type, depth);
        removeTemplate(element);
        if (node) return node;
    }
    if (type.empty()) return nullptr;
    return mlObjectFactory::shared().build<engine::Node>(type);
}

IntrusivePtr<EventBase> xmlLoader::load_event(pugi::xml_node element) {
    IntrusivePtr<EventBase> event = EventBase::create(element.name());
    if (!event) return nullptr;
    event->setDescription(describeElement(element));
    for (pugi::xml_attribute attribute : element.attributes()) {
        event->setParam(attribute.name(), macros::parse(attribute.value()));
    }
    for (pugi::xml_node child : element.children()) {
        if (child.type() == pugi::node_element) event->loadXmlEntity(child.name(), child);
    }
    return event;
}

void xmlLoader::load_paramcollection(ParamCollection& collection, const std::string& path) {
    const auto doc = getDoc(path);
    load_paramcollection(collection, doc->document_element());
}

void xmlLoader::load_paramcollection(ParamCollection& collection, pugi::xml_node element) {
    for (pugi::xml_node child : element.children()) {
        if (child.type() != pugi::node_element) continue;
        std::string name = child.attribute("name").as_string();
        if (name.empty()) name = child.name();
        std::string value = child.attribute("value").as_string();
        if (value.empty()) value = child.text().as_string();
        collection[name] = macros::parse(value);
    }
}

std::string xmlLoader::object_type(const std::string& path) {
    std::string current = path;
    for (int depth = 0; !templateTooDeep(path, depth); ++depth) {
        const auto doc = getDoc(current);
        pugi::xml_node root = doc->document_element();
        const std::string type = root.attribute("type").as_string();
        if (!type.empty()) return type;
        current = root.attribute("template").as_string();
        if (current.empty()) return "";
    }
    return "";
}

std::shared_ptr<pugi::xml_document> xmlLoader::getDoc(const std::string& path) {
    auto copy = newDoc(path);
    if (const CachedEntry description = cachedDescription(path)) copy->reset(*description->document);
    return copy;
}

std::shared_ptr<const pugi::xml_document> xmlLoader::cachedDoc(const std::string& path) {
    const CachedEntry description = cachedDescription(path);
    return description ? description->document : nullptr;
}

void xmlLoader::clearDocumentCache() {
    documentCache().clear();
    documentsByName().documents.clear();
}

void xmlLoader::setCompiledDescriptions(bool compiled) { compiledDescriptionsOn() = compiled; }

bool xmlLoader::compiledDescriptions() { return compiledDescriptionsOn(); }

void xmlLoader::bookDirectory(NodeExt* directory) {
    if (directory) bookDirectory(directory, directory->as_node_pointer());
}

void xmlLoader::bookDirectory(NodeExt* directory, engine::Node* node) {
    if (directory) directories().push_back({directory, IntrusivePtr<engine::Node>(node)});
}

void xmlLoader::unbookDirectory(NodeExt* directory) {
    auto& stack = directories();
    for (auto it = stack.begin(); it != stack.end(); ++it) {
        if (it->extension == directory) {
            stack.erase(it);
            return;
        }
    }
}

NodeCallback xmlLoader::get_callback_by_description(const std::string& description) {
    // A copy: answering may book or unbook directories.
    const std::deque<Directory> stack = directories();
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
        if (NodeCallback callback = it->extension->get_callback_by_description(description)) return callback;
    }
    return nullptr;
}
