// Building engine actions from their text form, frame animations and the animation cache.
#include <algorithm>
#include <functional>
#include <map>
#include <unordered_map>

#include "engine/actions/ActionBlink.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionFade.h"
#include "engine/actions/ActionInstants.h"
#include "engine/actions/ActionJump.h"
#include "engine/actions/ActionMove.h"
#include "engine/actions/ActionRepeat.h"
#include "engine/actions/ActionRotate.h"
#include "engine/actions/ActionScale.h"
#include "engine/actions/ActionSequence.h"
#include "engine/actions/ActionSkew.h"
#include "engine/actions/ActionTint.h"
#include "engine/actions/Animate.h"
#include "engine/actions/DelayTime.h"
#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/sprites/Animation.h"
#include "engine/sprites/Sprite.h"
#include "framework/actions/ActionEnable.h"
#include "framework/actions/ActionTextParts.h"
#include "framework/loader/DataPath.h"
#include "framework/loader/xmlLoader.h"
#include "framework/resources/ImageLookup.h"
#include "framework/values/StringUtils.h"
#include "framework/values/ValueConversions.h"

namespace {

using Args = std::vector<std::string>;
using engine::Action;

// The argument, or "" past the end, so short argument lists read as zeros.
const std::string& arg(const Args& args, size_t index) {
    // Static because the function returns a reference, which has to stay valid after the call.
    static const std::string kNone;
    return index < args.size() ? args[index] : kNone;
}
float num(const Args& args, size_t index) { return strToFloat(arg(args, index)); }
int integer(const Args& args, size_t index) { return strToInt(arg(args, index)); }
// Reads two neighbouring arguments: with the arguments 1, 20, 30, point(args, 1) gives x = 20 and
// y = 30.
engine::Vec2 point(const Args& args, size_t first) { return engine::Vec2(num(args, first), num(args, first + 1)); }

// Declared ahead because the building is mutually recursive: buildText calls an entry of the name
// table, and entries that wrap other actions come back here through innerAs.
IntrusivePtr<Action> buildText(const std::string& text);

// Builds the argument as an action text of its own and keeps it only when it is a T. An action of
// another class is released on return, and the caller gets an empty pointer, just as for a text
// that builds nothing.
template <class T>
IntrusivePtr<T> innerAs(const Args& args, size_t index) {
    IntrusivePtr<Action> action = buildText(arg(args, index));
    return IntrusivePtr<T>(dynamic_cast<T*>(action.get()));
}

// Builds each argument in order and leaves out those that give no finite action, so three
// arguments with one unusable still make a list of two.
engine::FiniteTimeActions finiteActions(const Args& args) {
    engine::FiniteTimeActions actions;
    for (size_t i = 0; i < args.size(); ++i) {
        if (auto action = innerAs<engine::FiniteTimeAction>(args, i)) actions.push_back(action);
    }
    return actions;
}

// An easing of the interval in the first argument, nothing when there is none.
template <class Ease, class... Extra>
IntrusivePtr<Action> ease(const Args& args, Extra... extra) {
    // The cast refuses actions that are not intervals, so they end in the same empty result as a
    // failed inner text.
    auto inner = innerAs<engine::ActionInterval>(args, 0);
    if (!inner) return nullptr;
    return Ease::create(inner, extra...);
}

// --- Frame animations -------------------------------------------------------------------

const std::string kFolderPrefix = "folder:";
// Introduces names taken as written, separated by commas, while the indexes prefix introduces a
// name pattern and the numbers to put into it.
const std::string kFramesPrefix = "frames:";
const std::string kIndexesPrefix = "indexes:";
// Index ranges are looked at up to this many names, so a damaged range cannot run for ever.
const int kMaxIndexedNames = 4096;

// Keyed by the frames text exactly as it stands in the action. Entries are stored and handed out
// as clones, and they stay until the program ends.
std::map<std::string, IntrusivePtr<engine::Animation>>& animationCache() {
    static std::map<std::string, IntrusivePtr<engine::Animation>> cache;
    return cache;
}

// Position 1 is accepted as well so that one character, such as an opening bracket, may stand
// before the prefix: both "frames:a.png" and "[frames:a.png]" match.
bool startsNear(const std::string& text, const std::string& prefix) {
    const size_t at = text.find(prefix);
    return at == 0 || at == 1;
}

// The prefix must occur in the text; both callers look for it first. One closing bracket at the
// end is dropped, so "[frames:a.png,b.png]" gives "a.png,b.png".
std::string afterPrefix(const std::string& text, const std::string& prefix) {
    const size_t at = text.find(prefix);
    std::string rest = text.substr(at + prefix.size());
    if (!rest.empty() && rest.back() == ']') rest.pop_back();
    return rest;
}

// Atlas frames of the image manager first, then the engine's frames.
engine::SpriteFrame* knownFrame(const std::string& name) { return findImageFrame(name); }

// Existing on disk is not enough: the file must also make a sprite. The sprite serves only as this
// test and is not kept. Known frames are accepted without looking at the disk.
bool usableFrameName(const std::string& name) {
    return knownFrame(name) || (engine::FileUtils::getInstance().isFileExist(name) && engine::Sprite::create(name));
}

// "walk_.png,1:3,7" → walk_1.png ... with the index zero-padded to the widest item.
std::vector<std::string> indexedNames(const std::string& folder, const std::string& list) {
    std::vector<std::string> items;
    split(items, list, ',');
    std::vector<std::string> names;
    if (items.empty()) return names;
    const std::string& pattern = items.front();
    // The index adds only digits, so the folder and the pattern decide where every name leads.
    if (!isSafeDataPath(folder + pattern)) return names;
    // The number goes before the last dot, so "walk_.png" splits into "walk_" and ".png"; a
    // pattern without a dot gets the number at its end.
    const size_t dot = pattern.rfind('.');
    const std::string base = dot == std::string::npos ? pattern : pattern.substr(0, dot);
    const std::string extension = dot == std::string::npos ? "" : pattern.substr(dot);
    std::vector<std::pair<int, int>> ranges;
    size_t width = 0;
    // A single index is a range of one: "7" becomes 7 to 7. The width comes from the text as
    // written, leading zeros included, and is shared by all items, so "1:10" gives 01, 02 and so
    // on up to 10, and "001:3" gives 001, 002, 003.
    for (size_t i = 1; i < items.size(); ++i) {
        const size_t colon = items[i].find(':');
        const std::string first = items[i].substr(0, colon);
        const std::string last = colon == std::string::npos ? first : items[i].substr(colon + 1);
        width = std::max({width, first.size(), last.size()});
        ranges.emplace_back(strToInt(first), strToInt(last));
    }
    // Shared by all ranges of the list and spent on every name tried, found or not.
    int budget = kMaxIndexedNames;
    for (const auto& [from, to] : ranges) {
        // A range may run backwards: "3:1" gives 3, 2, 1, which plays the frames in reverse.
        const int step = from <= to ? 1 : -1;
        for (long long index = from; budget-- > 0; index += step) {
            std::string number = std::to_string(index);
            if (number.size() < width) number.insert(0, width - number.size(), '0');
            const std::string name = folder + base + number + extension;
            // Names without a usable picture are skipped, so a gap in the numbering shortens the
            // animation. Names listed after the frames prefix are not tested here, and a bad one
            // makes buildAnimation fail.
            if (usableFrameName(name)) names.push_back(name);
            if (index == to) break;
        }
    }
    return names;
}

// Takes the text by value because the folder part is cut off before the rest is read. The folder
// is put before each name unchanged, so it needs its own closing slash:
// "folder:hero/,frames:a.png,b.png" gives "hero/a.png" and "hero/b.png". A text with neither the
// frames nor the indexes prefix gives no names.
std::vector<std::string> frameNames(std::string text) {
    std::string folder;
    if (startsNear(text, kFolderPrefix)) {
        const size_t start = text.find(kFolderPrefix) + kFolderPrefix.size();
        const size_t comma = text.find(',', start);
        folder = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        // A folder with no comma after it leaves nothing to read, so the result is an empty list.
        text = comma == std::string::npos ? "" : text.substr(comma + 1);
    }
    std::vector<std::string> names;
    if (text.find(kFramesPrefix) != std::string::npos) {
        std::string list = startsNear(text, kFramesPrefix) ? afterPrefix(text, kFramesPrefix) : text;
        std::vector<std::string> pieces;
        split(pieces, list, ',');
        for (const std::string& piece : pieces) names.push_back(folder + piece);
    } else if (text.find(kIndexesPrefix) != std::string::npos) {
        names = indexedNames(folder, afterPrefix(text, kIndexesPrefix));
    }
    return names;
}

// One name that cannot be used fails the whole animation, but an empty list of names does not: it
// gives an animation without frames.
IntrusivePtr<engine::Animation> buildAnimation(const std::string& framesText) {
    auto animation = engine::Animation::create();
    for (const std::string& name : frameNames(framesText)) {
        // A known frame is taken without the path check; any other name has to pass it before it
        // is read as a file.
        if (engine::SpriteFrame* frame = knownFrame(name)) {
            animation->addSpriteFrame(frame);
        } else if (!isSafeDataPath(name)) {
            return nullptr;
        } else if (!animation->addSpriteFrameWithFile(name)) {
            engine::log("cannot create animation. Path [%s].", name.c_str());
            return nullptr;
        }
    }
    return animation;
}

// The first argument is the time of one whole run, the second the frames text.
IntrusivePtr<Action> animate(const Args& args) {
    const std::string& framesText = arg(args, 1);
    auto& cache = animationCache();
    auto cached = cache.find(framesText);
    IntrusivePtr<engine::Animation> animation;
    if (cached != cache.end()) {
        animation = cached->second->clone();
    } else {
        animation = buildAnimation(framesText);
        // Failures are not cached, so the same text is tried again at its next use.
        if (!animation) return nullptr;
        // The clone is stored before the delay and loops are set, because actions with the same
        // frames may have different durations.
        cache[framesText] = animation->clone();
    }
    const size_t count = animation->getFrames().size();
    // The duration is divided among the frames: 0.6 over 3 frames gives 0.2 each. Without frames
    // the delay is 0, which avoids a division by zero.
    animation->setDelayPerUnit(count > 0 ? num(args, 0) / static_cast<float>(count) : 0);
    animation->setLoops(1);
    return engine::Animate::create(animation);
}

// --- The name table ---------------------------------------------------------------------

using Builder = std::function<IntrusivePtr<Action>(const Args&)>;

// Names must match exactly, case included. The entries read their arguments by position and do not
// check how many there are, so missing numbers follow the rule of arg.
const std::map<std::string, Builder>& builders() {
    using namespace engine;
    static const std::map<std::string, Builder> table = {
        {"Sequence", [](const Args& a) -> IntrusivePtr<Action> { return Sequence::create(finiteActions(a)); }},
        {"Spawn", [](const Args& a) -> IntrusivePtr<Action> { return Spawn::create(finiteActions(a)); }},
        {"DelayTime", [](const Args& a) -> IntrusivePtr<Action> { return DelayTime::create(num(a, 0)); }},
        {"ScaleTo", [](const Args& a) -> IntrusivePtr<Action> { return ScaleTo::create(num(a, 0), num(a, 1), num(a, 2)); }},
        {"ScaleBy", [](const Args& a) -> IntrusivePtr<Action> { return ScaleBy::create(num(a, 0), num(a, 1), num(a, 2)); }},
        {"SkewTo", [](const Args& a) -> IntrusivePtr<Action> { return SkewTo::create(num(a, 0), num(a, 1), num(a, 2)); }},
        {"SkewBy", [](const Args& a) -> IntrusivePtr<Action> { return SkewBy::create(num(a, 0), num(a, 1), num(a, 2)); }},
        {"MoveTo", [](const Args& a) -> IntrusivePtr<Action> { return MoveTo::create(num(a, 0), point(a, 1)); }},
        {"MoveBy", [](const Args& a) -> IntrusivePtr<Action> { return MoveBy::create(num(a, 0), point(a, 1)); }},
        {"RotateTo", [](const Args& a) -> IntrusivePtr<Action> { return RotateTo::create(num(a, 0), num(a, 1)); }},
        {"RotateBy", [](const Args& a) -> IntrusivePtr<Action> { return RotateBy::create(num(a, 0), num(a, 1)); }},
        {"JumpTo", [](const Args& a) -> IntrusivePtr<Action> {
             // The point takes up indexes 1 and 2, so the next argument is read at 3.
             return JumpTo::create(num(a, 0), point(a, 1), num(a, 3), integer(a, 4)); }},
        {"JumpBy", [](const Args& a) -> IntrusivePtr<Action> {
             return JumpBy::create(num(a, 0), point(a, 1), num(a, 3), integer(a, 4)); }},
        {"Blink", [](const Args& a) -> IntrusivePtr<Action> { return Blink::create(num(a, 0), integer(a, 1)); }},
        {"FadeTo", [](const Args& a) -> IntrusivePtr<Action> { return FadeTo::create(num(a, 0), integer(a, 1)); }},
        {"FadeIn", [](const Args& a) -> IntrusivePtr<Action> { return FadeIn::create(num(a, 0)); }},
        {"FadeOut", [](const Args& a) -> IntrusivePtr<Action> { return FadeOut::create(num(a, 0)); }},
        {"TintTo", [](const Args& a) -> IntrusivePtr<Action> {
             return TintTo::create(num(a, 0), integer(a, 1), integer(a, 2), integer(a, 3)); }},
        {"TintBy", [](const Args& a) -> IntrusivePtr<Action> {
             return TintBy::create(num(a, 0), integer(a, 1), integer(a, 2), integer(a, 3)); }},
        {"RepeatForever", [](const Args& a) -> IntrusivePtr<Action> {
             // An entry that wraps an action checks the inner one first, so create is not called
             // with an empty pointer.
             auto inner = innerAs<ActionInterval>(a, 0);
             return inner ? IntrusivePtr<Action>(RepeatForever::create(inner)) : nullptr; }},
        {"Repeat", [](const Args& a) -> IntrusivePtr<Action> {
             // Repeat takes any finite action, where RepeatForever asks for an interval.
             auto inner = innerAs<FiniteTimeAction>(a, 0);
             return inner ? IntrusivePtr<Action>(Repeat::create(inner, integer(a, 1))) : nullptr; }},
        {"EaseIn", [](const Args& a) { return ease<EaseIn>(a, num(a, 1)); }},
        {"EaseOut", [](const Args& a) { return ease<EaseOut>(a, num(a, 1)); }},
        {"EaseInOut", [](const Args& a) { return ease<EaseInOut>(a, num(a, 1)); }},
        {"BounceIn", [](const Args& a) { return ease<EaseBounceIn>(a); }},
        {"BounceOut", [](const Args& a) { return ease<EaseBounceOut>(a); }},
        {"BounceInOut", [](const Args& a) { return ease<EaseBounceInOut>(a); }},
        {"BackIn", [](const Args& a) { return ease<EaseBackIn>(a); }},
        {"BackOut", [](const Args& a) { return ease<EaseBackOut>(a); }},
        {"BackInOut", [](const Args& a) { return ease<EaseBackInOut>(a); }},
        {"SineIn", [](const Args& a) { return ease<EaseSineIn>(a); }},
        {"SineOut", [](const Args& a) { return ease<EaseSineOut>(a); }},
        {"SineInOut", [](const Args& a) { return ease<EaseSineInOut>(a); }},
        {"Bezier", [](const Args& a) { return ease<EaseBezier>(a, num(a, 1), num(a, 2), num(a, 3), num(a, 4)); }},
        {"Animate", animate},
        {"RemoveSelf", [](const Args&) -> IntrusivePtr<Action> { return RemoveSelf::create(); }},
        {"Show", [](const Args&) -> IntrusivePtr<Action> { return Show::create(); }},
        {"Hide", [](const Args&) -> IntrusivePtr<Action> { return Hide::create(); }},
        {"Enable", [](const Args&) -> IntrusivePtr<Action> { return ActionEnable::create(); }},
        {"Disable", [](const Args&) -> IntrusivePtr<Action> { return ActionDisable::create(); }},
    };
    return table;
}

// Inner texts are already without blanks and expanded.
IntrusivePtr<Action> buildText(const std::string& text) {
    // Nesting is not checked here: buildChecked measures the outermost text once, which covers
    // every text inside it.
    const ActionTextParts parts = splitActionText(text);
    if (!parts.valid) return nullptr;
    auto it = builders().find(parts.name);
    return it != builders().end() ? it->second(parts.arguments) : nullptr;
}

// Brackets nested deeper than this are refused: every level copies the text inside it, so time
// and memory would grow with the square of a deeply nested text. The game's own texts nest 5 deep.
constexpr int kMaxActionNesting = 64;

// Counts open brackets rather than all brackets: "Sequence[Show[],Hide[]]" has a depth of 2, as
// the two inner pairs stand side by side.
int nestingDepth(const std::string& text) {
    int depth = 0;
    int deepest = 0;
    for (char ch : text) {
        if (ch == '[') deepest = std::max(deepest, ++depth);
        if (ch == ']') --depth;
    }
    return deepest;
}

IntrusivePtr<Action> buildChecked(const std::string& text) {
    if (nestingDepth(text) <= kMaxActionNesting) return buildText(text);
    // Only the first 40 characters are printed, which keeps a huge text out of the log.
    engine::log("action text nested deeper than %d brackets; not built: [%.40s...]", kMaxActionNesting, text.c_str());
    return nullptr;
}

// Removes blanks everywhere, not only at the ends, so a file name written directly in an action
// text cannot contain a space.
std::string withoutBlanks(const std::string& text) {
    std::string result = text;
    const auto blank = [](char ch) { return ch == ' ' || ch == '\n' || ch == '\t' || ch == '\r'; };
    result.erase(std::remove_if(result.begin(), result.end(), blank), result.end());
    return result;
}

// Built actions by their expanded text: the same few texts are built for every unit that
// appears, and cloning a built action costs a fraction of reading its text again. Animations
// are left out, as they follow the frames on disk and in the atlases, and so are texts with a
// range ("DelayTime[0..2]"), which draw their numbers anew for every action built from them.
class ActionPrototypes {
public:
    IntrusivePtr<Action> build(const std::string& text) {
        // The search covers the whole text, so a Sequence with an Animate or a range anywhere
        // inside it is built anew as well.
        if (text.find("Animate[") != std::string::npos || text.find("..") != std::string::npos) {
            return buildChecked(text);
        }
        // Callers get a clone, so running or changing their action leaves the stored one as it
        // was.
        if (auto known = m_prototypes.find(text); known != m_prototypes.end()) return known->second->clone();
        IntrusivePtr<Action> action = buildChecked(text);
        if (!action) return nullptr;
        // A full table is emptied at once instead of dropping single entries: with 1024 stored,
        // the next new text becomes the only one. Actions already handed out are not affected, as
        // their holders have their own references.
        if (m_prototypes.size() >= kMaxPrototypes) m_prototypes.clear();
        m_prototypes.emplace(text, action->clone());
        return action;
    }

    // Gives the stored action itself, so the caller must clone it and not run it. Nothing is built
    // here: a text is known only after build has stored it.
    IntrusivePtr<Action> known(const std::string& text) const {
        const auto found = m_prototypes.find(text);
        return found != m_prototypes.end() ? found->second : nullptr;
    }

private:
    // Texts made from ever-changing macros cannot make the table grow without end.
    static constexpr size_t kMaxPrototypes = 1024;
    std::unordered_map<std::string, IntrusivePtr<Action>> m_prototypes;
};

// One table for load_action and action_prototype, so the second finds what the first has built.
ActionPrototypes& prototypes() {
    static ActionPrototypes table;
    return table;
}

}  // namespace

IntrusivePtr<Action> xmlLoader::load_action(const std::string& text) {
    // Blanks are removed before macros are expanded, so those inside a macro's value stay in the
    // text. The expanded text is the key, so a macro with a new value leads to another prototype.
    return prototypes().build(macros::parse(withoutBlanks(text)));
}

IntrusivePtr<Action> xmlLoader::action_prototype(const std::string& text) {
    // Has to prepare the text exactly as load_action does, or the keys would not match.
    return prototypes().known(macros::parse(withoutBlanks(text)));
}

IntrusivePtr<Action> xmlLoader::load_action(pugi::xml_node element) {
    // A missing "value" attribute reads as an empty text.
    return load_action(std::string(element.attribute("value").as_string()));
}

IntrusivePtr<Action> xmlLoader::load_action_from_file(const std::string& path) {
    // A missing or broken file gives an empty document, whose null root reads as an empty text, so
    // no check is needed here. Only the root element's own "value" is read.
    const auto doc = getDoc(path);
    return load_action(doc->document_element());
}
