// Turns XML node descriptions into engine node trees: types, templates, macros, properties, children, actions.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <pugixml.hpp>

#include "engine/actions/Action.h"
#include "engine/core/IntrusivePtr.h"
#include "engine/scene/Node.h"
#include "framework/events/EventBase.h"
#include "framework/nodes/NodeExt.h"
#include "framework/values/ParamCollection.h"

class NodeClasses;

class xmlLoader {
public:
    // Framework property ids; other parts book their own names above kLastFrameworkProperty.
    enum Property {
        kType = 25, kPos, kX, kY, kScale, kRotation, kStrech, kSize, kVisible, kZ, kGlobalZOrder, kCenter, kTag,
        kCascadeColor, kCascadeOpacity, kName, kImage, kBlending, kOpacity, kColor, kAnimation, kAction,
        kImageNormal, kImageSelected, kImageDisabled, kText, kFont,
        kFontTTF = 53, kFontSize, kTextWidth, kTextAlign, kEnableShadow, kDisableShadow, kEnableOutline,
        kEnableGlow = 61,
        kCallback = 63, kEnabled, kScaleEffect, kSound, kPath, kTemplate, kCols, kAlignStartPos, kGridSize,
        kScissorRect, kScissorEnabled, kScrollEnabled, kAllowScrollByX, kAllowScrollByY, kMouseScrollEnabled,
        kMouseScrollSpeed,
        kProgressType = 80, kResource, kPercent, kMidpoint, kBarChangeRate, kUseBlur,
        kProgressImage = 87, kShaderProgram, kDuration, kScale9, kClipping, kDirection, kInnerPos, kInnerSize,
        kInertiaScroll, kBounce, kScrollBarWidth, kScrollBarColor, kScrollBarColor4, kScrollBarAutoHide,
        kHotLocalisation,
        kLastFrameworkProperty = kHotLocalisation,
    };

    // The global table of "##name##" substitutions.
    struct macros {
        static void set(const std::string& name, const std::string& value);
        // The value, or the name itself when it is not defined.
        static std::string get(const std::string& name);
        static void erase(const std::string& name);
        static void clear();
        // Replaces every "##name##" by its value, expanded in turn. A macro that leads back to
        // itself, or an expansion that keeps growing, is logged once and the text expanded so far returned.
        static std::string parse(const std::string& text);
    };

    static IntrusivePtr<engine::Node> load_node(const std::string& path, const std::string& type = "", int depth = 0);
    static IntrusivePtr<engine::Node> load_node(pugi::xml_node element, const std::string& type, int depth);
    template <class T>
    static IntrusivePtr<T> load_node(const std::string& path) {
        return castTo<T>(load_node(path, "", 0));
    }
    template <class T>
    static IntrusivePtr<T> load_node(pugi::xml_node element) {
        return castTo<T>(load_node(element, "", 0));
    }

    static void load(engine::Node* node, const std::string& path, int depth);
    static void load(engine::Node* node, pugi::xml_node element, int depth);
    static void load_children(engine::Node* parent, pugi::xml_node element, int depth);
    // For menus with ScrollMenuItems (other nodes are left alone): items by their "name", each
    // built with its own type and added unless the menu has one of that name; then the menu is aligned.
    static void load_scrollmenu_items(engine::Node* menu, pugi::xml_node element, int depth);
    // Like load_children, but new nodes go outside the menu's scissor area.
    static void load_nonscissor_children(engine::Node* menu, pugi::xml_node element, int depth);
    static IntrusivePtr<engine::Node> getorbuild_node(engine::Node* parent, pugi::xml_node element, int depth);

    static IntrusivePtr<EventBase> load_event(pugi::xml_node element);

    static IntrusivePtr<engine::Action> load_action(pugi::xml_node element);
    static IntrusivePtr<engine::Action> load_action(const std::string& text);
    static IntrusivePtr<engine::Action> load_action_from_file(const std::string& path);
    // The action every later load_action of this text (blanks removed, macros expanded) clones,
    // or empty when such texts are built anew each time (ranges, animations, failed builds).
    static IntrusivePtr<engine::Action> action_prototype(const std::string& text);

    static void load_paramcollection(ParamCollection& collection, const std::string& path);
    static void load_paramcollection(ParamCollection& collection, pugi::xml_node element);

    // The type of a description, following its template chain when it has none of its own.
    static std::string object_type(const std::string& path);
    // A private copy of the parsed description: the first read of a path parses it, later reads
    // copy the cached parse. Empty for a missing or broken file.
    static std::shared_ptr<pugi::xml_document> getDoc(const std::string& path);
    // The cached parse itself, shared with every build of the path and never to be edited: for
    // readers that only look (a class naming the element it was built from). Empty for a missing
    // or broken file.
    static std::shared_ptr<const pugi::xml_document> cachedDoc(const std::string& path);
    // Forgets every parsed description (for tests and data reloads).
    static void clearDocumentCache();
    // Descriptions read by path are compiled once into a recipe that later builds apply; off,
    // every build interprets the document again, as descriptions given as elements always are.
    static void setCompiledDescriptions(bool compiled);
    static bool compiledDescriptions();

    static bool setProperty(engine::Node* node, const std::string& name, const std::string& value);
    static bool setProperty(engine::Node* node, int id, const std::string& value);
    // The same for a node whose classes are already known (many attributes of one node).
    static bool setProperty(const NodeClasses& classes, const std::string& name, const std::string& value);
    static bool setProperty(const NodeClasses& classes, int id, const std::string& value);
    // The id row for a value whose macros are already expanded (`value` from `rawValue`).
    static bool setExpandedProperty(const NodeClasses& classes, int id, const std::string& rawValue,
                                    const std::string& value);
    // The id of a property name, 0 for names not in the table.
    static int strToPropertyType(const std::string& name);
    static void bookProperty(const std::string& name, int id);
    // Changes whenever a property name is booked, so that ids looked up earlier can be checked.
    static uint64_t propertyTableGeneration();

    static void bookDirectory(NodeExt* directory);
    // The same for an extension whose node the caller already has.
    static void bookDirectory(NodeExt* directory, engine::Node* node);
    static void unbookDirectory(NodeExt* directory);
    // Asks the booked node extensions, newest first, and gives the first answer.
    static NodeCallback get_callback_by_description(const std::string& description);

    // Deepest nesting of descriptions followed: templates and the templates of children inside
    // them count alike. object_type follows a template chain as far.
    static constexpr int kMaxTemplateDepth = 32;

private:
    template <class T>
    static IntrusivePtr<T> castTo(const IntrusivePtr<engine::Node>& node) {
        return IntrusivePtr<T>(dynamic_cast<T*>(node.get()));
    }
    static bool templateTooDeep(const std::string& path, int depth);
    // Builds or reuses the "node" children and gives those without a parent to `adopt`.
    static void loadChildNodes(engine::Node* parent, pugi::xml_node element, int depth,
                               const std::function<void(engine::Node*)>& adopt);
};
