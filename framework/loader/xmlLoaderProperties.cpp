// The property-name table and how each framework property applies to a node.
#include <unordered_map>

#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramCache.h"
#include "engine/core/Log.h"
#include "framework/resources/CustomShadersCache.h"
#include "framework/loader/DataPath.h"
#include "framework/resources/LanguageHook.h"
#include "framework/loader/MenuProperties.h"
#include "framework/loader/NodeClasses.h"
#include "framework/loader/NodeClassProperties.h"
#include "framework/widgets/Text.h"
#include "framework/values/ValueConversions.h"
#include "framework/loader/xmlLoader.h"

namespace {

// Maps property names to ids and applies each value to a node through a chain of handlers. A name
// becomes an id, the value has its macros expanded, and the handlers are asked in turn: the node's
// extension, the text label, the menu, the node classes, the plain node rows, then a last decision
// on ids nobody took. The first one to answer true ends the chain, so the answer means "handled",
// not "changed something". The table is shared by the whole program and can be extended while it
// runs; a counter records each such booking.
std::unordered_map<std::string, int>& propertyTable() {
    // Being local to the function, the table is built on the first call, so a static initialiser
    // in another source can book a name without depending on initialisation order. Lookups are
    // case-sensitive: "imageN" is found, "imagen" is not.
    static std::unordered_map<std::string, int> table = {
        {"type", xmlLoader::kType}, {"pos", xmlLoader::kPos}, {"x", xmlLoader::kX}, {"y", xmlLoader::kY},
        {"scale", xmlLoader::kScale}, {"rotation", xmlLoader::kRotation}, {"strech", xmlLoader::kStrech},
        {"size", xmlLoader::kSize}, {"visible", xmlLoader::kVisible}, {"z", xmlLoader::kZ},
        {"globalzorder", xmlLoader::kGlobalZOrder}, {"center", xmlLoader::kCenter}, {"tag", xmlLoader::kTag},
        {"cascadecolor", xmlLoader::kCascadeColor}, {"cascadeopacity", xmlLoader::kCascadeOpacity},
        {"name", xmlLoader::kName}, {"image", xmlLoader::kImage}, {"blending", xmlLoader::kBlending},
        {"opacity", xmlLoader::kOpacity}, {"color", xmlLoader::kColor}, {"animation", xmlLoader::kAnimation},
        {"action", xmlLoader::kAction}, {"imageN", xmlLoader::kImageNormal}, {"imageS", xmlLoader::kImageSelected},
        {"imageD", xmlLoader::kImageDisabled}, {"text", xmlLoader::kText}, {"font", xmlLoader::kFont},
        {"fontttf", xmlLoader::kFontTTF}, {"fontsize", xmlLoader::kFontSize}, {"textwidth", xmlLoader::kTextWidth},
        {"textalign", xmlLoader::kTextAlign}, {"enableshadow", xmlLoader::kEnableShadow},
        {"disableshadow", xmlLoader::kDisableShadow}, {"enableoutline", xmlLoader::kEnableOutline},
        {"enableglow", xmlLoader::kEnableGlow}, {"callback", xmlLoader::kCallback},
        {"enabled", xmlLoader::kEnabled}, {"scale_effect", xmlLoader::kScaleEffect}, {"sound", xmlLoader::kSound},
        {"path", xmlLoader::kPath}, {"template", xmlLoader::kTemplate}, {"cols", xmlLoader::kCols},
        {"alignstartpos", xmlLoader::kAlignStartPos}, {"gridsize", xmlLoader::kGridSize},
        {"scissorrect", xmlLoader::kScissorRect}, {"scissorenabled", xmlLoader::kScissorEnabled},
        {"scrollenabled", xmlLoader::kScrollEnabled}, {"allowscrollbyx", xmlLoader::kAllowScrollByX},
        {"allowscrollbyy", xmlLoader::kAllowScrollByY}, {"mousescrollenabled", xmlLoader::kMouseScrollEnabled},
        {"mousescrollspeed", xmlLoader::kMouseScrollSpeed}, {"progresstype", xmlLoader::kProgressType},
        {"resource", xmlLoader::kResource}, {"percent", xmlLoader::kPercent}, {"midpoint", xmlLoader::kMidpoint},
        {"barchangerate", xmlLoader::kBarChangeRate}, {"useblur", xmlLoader::kUseBlur},
        {"progressimage", xmlLoader::kProgressImage}, {"shaderprogram", xmlLoader::kShaderProgram},
        {"duration", xmlLoader::kDuration}, {"scale_9", xmlLoader::kScale9}, {"clipping", xmlLoader::kClipping},
        {"direction", xmlLoader::kDirection}, {"inner_pos", xmlLoader::kInnerPos},
        {"inner_size", xmlLoader::kInnerSize}, {"inertiascroll", xmlLoader::kInertiaScroll},
        {"bounce", xmlLoader::kBounce}, {"scrollbarwidth", xmlLoader::kScrollBarWidth},
        {"scrollbarcolor", xmlLoader::kScrollBarColor}, {"scrollbarcolor4", xmlLoader::kScrollBarColor4},
        {"scrollbarautohide", xmlLoader::kScrollBarAutoHide}, {"hotlocalisation", xmlLoader::kHotLocalisation},
    };
    return table;
}

// An "x" anywhere in the value selects separate factors: "2x0.5" scales by 2 across and 0.5 up,
// while "1.5" has no "x" and scales both axes alike.
void setScale(engine::Node* node, const std::string& value) {
    if (value.find('x') != std::string::npos) {
        const engine::Vec2 scale = strToPoint(value);
        node->setScale(scale.x, scale.y);
    } else {
        node->setScale(strToFloat(value));
    }
}

// When no action comes back, nothing runs and nothing is logged here; the row still counts as
// handled.
void runTextAction(engine::Node* node, const std::string& value) {
    if (IntrusivePtr<engine::Action> action = xmlLoader::load_action(value)) node->runAction(action);
}

// The engine's built-in programs by their short names or their own, else the game's program of
// that name from its shader sources.
IntrusivePtr<engine::GLProgram> shaderProgram(const std::string& value) {
    // Only the built-in lookup uses the translated name. The fallback below asks for the value as
    // written, so "grayscale" stays "grayscale" there.
    std::string name = value;
    if (value == "grayscale") name = engine::GLProgram::POSITION_GRAYSCALE;
    if (value == "default") name = engine::GLProgram::POSITION_TEXTURE_COLOR_NO_MVP;
    if (engine::GLProgram* builtIn = engine::GLProgramCache::getInstance().getGLProgram(name)) {
        return IntrusivePtr<engine::GLProgram>(builtIn);
    }
    return CustomShadersCache::shared().program(value);
}

// On failure the node keeps the program it had. The local pointer holds its reference until the
// node has been given the program.
void setShaderProgram(engine::Node* node, const std::string& value) {
    const IntrusivePtr<engine::GLProgram> program = shaderProgram(value);
    if (!program) {
        engine::log("cannot create GL shader program by name or path: [%s]", value.c_str());
        return;
    }
    node->setGLProgram(program.get());
}

// The engine-node rows; false for ids they do not know.
bool setNodeProperty(engine::Node* node, int id, const std::string& value) {
    // Each case that breaks reports the row as handled, even if the value changed nothing. "type"
    // is accepted here without any effect, so that it does not fall through as unknown.
    switch (id) {
        case xmlLoader::kType: break;
        case xmlLoader::kPos: node->setPosition(strToPoint(value)); break;
        case xmlLoader::kX: node->setPositionX(strToFloat(value)); break;
        case xmlLoader::kY: node->setPositionY(strToFloat(value)); break;
        case xmlLoader::kScale: setScale(node, value); break;
        case xmlLoader::kRotation: node->setRotation(strToFloat(value)); break;
        case xmlLoader::kStrech: strechNode(node, strToStrech(value)); break;
        case xmlLoader::kSize: {
            const engine::Vec2 size = strToPoint(value);
            node->setContentSize(engine::Size(size.x, size.y));
            break;
        }
        case xmlLoader::kVisible: node->setVisible(strToBool(value)); break;
        case xmlLoader::kZ: node->setLocalZOrder(strToInt(value)); break;
        // The value is read as a whole number before it becomes a float, so no fraction reaches
        // the global order.
        case xmlLoader::kGlobalZOrder: node->setGlobalZOrder(static_cast<float>(strToInt(value))); break;
        case xmlLoader::kCenter: node->setAnchorPoint(strToPoint(value)); break;
        case xmlLoader::kTag: node->setTag(strToInt(value)); break;
        case xmlLoader::kCascadeColor: node->setCascadeColorEnabled(strToBool(value)); break;
        case xmlLoader::kCascadeOpacity: node->setCascadeOpacityEnabled(strToBool(value)); break;
        case xmlLoader::kName: node->setName(value); break;
        // The cast keeps the low eight bits, so values belong in 0 to 255: 255 stays 255, but 256
        // would become 0.
        case xmlLoader::kOpacity: node->setOpacity(static_cast<uint8_t>(strToInt(value))); break;
        case xmlLoader::kColor: node->setColor(strToColor3B(value)); break;
        case xmlLoader::kAnimation:
        case xmlLoader::kAction: runTextAction(node, value); break;
        case xmlLoader::kShaderProgram: setShaderProgram(node, value); break;
        default: return false;
    }
    return true;
}

void setTextShadow(Text* text, const std::string& value) {
    const ParamCollection params(value);
    // Each parameter left out takes its own default: a value that gives only a color still gets
    // the offset 2, -2 and the blur radius 0. Defaults are strings because they pass through the
    // same conversion as given values.
    const engine::Vec2 offset = strToPoint(params.get("offset", "2x-2"));
    text->enableShadow(strToColor4B(params.get("color", "000000FF")), engine::Size(offset.x, offset.y),
                       params.get<int>("blurradius", "0"));
}

void setTextOutline(Text* text, const std::string& value) {
    const ParamCollection params(value);
    text->enableOutline(strToColor4B(params.get("color", "000000FF")), params.get<int>("width", "1"));
}

// The kind of font follows from the extension, searched for anywhere in the value and
// case-sensitively. ".fnt" is tested first and wins if both occur; a name with neither, such as
// "Arial", is taken as a system font.
void setTextFont(Text* text, const std::string& value) {
    if (value.find(".fnt") != std::string::npos) {
        text->setBMFontFilePath(value);
    } else if (value.find(".ttf") != std::string::npos) {
        text->setTTFFontName(value);
    } else {
        text->setSystemFontName(value);
    }
}

// Any value other than "center" and "right", misspelt ones included, aligns left.
engine::TextHAlignment textAlignment(const std::string& value) {
    if (value == "center") return engine::TextHAlignment::CENTER;
    if (value == "right") return engine::TextHAlignment::RIGHT;
    return engine::TextHAlignment::LEFT;
}

// The expanded text translated and expanded again, as the "text" row shows it.
std::string shownText(const std::string& value) { return xmlLoader::macros::parse(languageString(value)); }

// The rows of the framework's text label; false for ids they do not know.
bool setTextProperty(Text* text, int id, const std::string& rawValue, const std::string& value) {
    switch (id) {
        case xmlLoader::kStrech:
            text->setStrech(strToStrech(value));
            return false;  // the node row stretches it now as well
        case xmlLoader::kText:
            // The value arrives already expanded; the second expansion is for references that the
            // translation itself brings in.
            text->setString(shownText(value));
            // The source string is the raw value, with its "##name##" references still in place,
            // not the text shown.
            text->setSourceString(rawValue);
            break;
        case xmlLoader::kFont: setTextFont(text, value); break;
        case xmlLoader::kFontTTF: text->setTTFFontName(value); break;
        case xmlLoader::kFontSize: text->setFontSize(static_cast<unsigned>(strToInt(value))); break;
        // Only the width changes; the current height is read back and passed on unchanged.
        case xmlLoader::kTextWidth: text->setDimensions(strToFloat(value), text->getDimensions().height); break;
        case xmlLoader::kTextAlign: text->setHorizontalAlignment(textAlignment(value)); break;
        case xmlLoader::kEnableShadow: setTextShadow(text, value); break;
        case xmlLoader::kDisableShadow: text->disableEffect(engine::LabelEffect::SHADOW); break;
        case xmlLoader::kEnableOutline: setTextOutline(text, value); break;
        case xmlLoader::kEnableGlow: text->enableGlow(strToColor4B(value)); break;
        case xmlLoader::kHotLocalisation: text->useLocation(strToBool(value)); break;
        default: return false;
    }
    return true;
}

// The rows whose value names a file: pictures, fonts, particles, shader sources, sounds.
bool namesFile(int id) {
    // A listed id has its value put through the path test before any handler, the extension
    // included, sees it. An id not listed here goes straight to the handlers.
    switch (id) {
        case xmlLoader::kImage:
        case xmlLoader::kImageNormal:
        case xmlLoader::kImageSelected:
        case xmlLoader::kImageDisabled:
        case xmlLoader::kFont:
        case xmlLoader::kFontTTF:
        case xmlLoader::kResource:
        case xmlLoader::kShaderProgram:
        case xmlLoader::kSound: return true;
        default: return false;
    }
}

// Rows of classes the node is not: ignored (true), except those the table answers false for.
bool otherClassProperty(int id) {
    // Answering false for these lets the lookup by name go on to offer the property to the
    // extension under its name.
    switch (id) {
        case xmlLoader::kEnabled:
        case xmlLoader::kPath:
        case xmlLoader::kDuration:
        case xmlLoader::kProgressType:
        case xmlLoader::kPercent:
        case xmlLoader::kMidpoint:
        case xmlLoader::kBarChangeRate: return false;
        default: return id >= xmlLoader::kType && id <= xmlLoader::kLastFrameworkProperty && id != xmlLoader::kTemplate;
    }
}

}  // namespace

// Uses find and not the index operator, which would insert each unknown name. Since 0 means "not
// found", an id booked as 0 cannot be told from a missing name.
int xmlLoader::strToPropertyType(const std::string& name) {
    auto it = propertyTable().find(name);
    return it != propertyTable().end() ? it->second : 0;
}

namespace {
uint64_t& tableGeneration() {
    static uint64_t generation = 0;
    return generation;
}
}  // namespace

void xmlLoader::bookProperty(const std::string& name, int id) {
    propertyTable()[name] = id;
    // Counts every booking, even one that repeats an existing pair, so a changed number means that
    // ids looked up earlier may be out of date.
    ++tableGeneration();
}

uint64_t xmlLoader::propertyTableGeneration() { return tableGeneration(); }

// A null node gives false. The overloads taking NodeClasses have no such check and need a valid
// node; they also spare a caller with many properties from working out the classes for each one.
bool xmlLoader::setProperty(engine::Node* node, const std::string& name, const std::string& value) {
    return node && setProperty(NodeClasses(node), name, value);
}

bool xmlLoader::setProperty(engine::Node* node, int id, const std::string& rawValue) {
    return node && setProperty(NodeClasses(node), id, rawValue);
}

bool xmlLoader::setProperty(const NodeClasses& classes, const std::string& name, const std::string& value) {
    // Stops the name before any handler, the extension included, is asked.
    if (name == "template") return false;
    if (setProperty(classes, strToPropertyType(name), value)) return true;
    // The extension's second chance, now by name and with the value unexpanded, whereas the call
    // by id passes it expanded. If no handler takes "percent", it arrives here; an untaken "cols"
    // does not, as it was already answered true.
    return classes.extension && classes.extension->setProperty(name, value);
}

bool xmlLoader::setProperty(const NodeClasses& classes, int id, const std::string& rawValue) {
    return setExpandedProperty(classes, id, rawValue, macros::parse(rawValue));
}

// Takes both forms of the value, so a caller that has expanded the text already need not do so
// again. Only the text label uses the raw one.
bool xmlLoader::setExpandedProperty(const NodeClasses& classes, int id, const std::string& rawValue,
                                    const std::string& value) {
    // A refused file name is handled: nothing of it is applied.
    if (namesFile(id) && !isSafeDataPath(value)) return true;
    // Asked first, so an extension can replace the framework's handling of an id by answering
    // true.
    if (classes.extension && classes.extension->setProperty(id, value)) return true;
    // False does not always mean untouched: for "strech" the label stores the value and lets the
    // chain go on.
    if (classes.text && setTextProperty(classes.text, id, rawValue, value)) return true;
    if (setMenuProperty(classes, id, value)) return true;
    if (setNodeClassProperty(classes, id, value)) return true;
    if (setNodeProperty(classes.node, id, value)) return true;
    return otherClassProperty(id);
}
