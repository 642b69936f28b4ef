/*
 * Interpolates a number and writes it to a label between a fixed prefix and suffix. Both create()
 * forms pass through init(), which records whether a starting value was given. startWithTarget()
 * then settles the number to roll from, and each update() formats the value for its moment and
 * hands it to setLabelText().
 */
#include "framework/actions/ActionText.h"

#include <cstdlib>

#include "engine/core/ClampedCast.h"
#include "engine/text/Label.h"
#include "framework/values/ValueConversions.h"
#include "framework/widgets/Text.h"

IntrusivePtr<ActionText> ActionText::create(float duration, float from, float to, bool integer,
                                            const std::string& prefix, const std::string& suffix) {
    return make_intrusive<ActionText>(duration, from, to, true, integer, prefix, suffix);
}

IntrusivePtr<ActionText> ActionText::create(float duration, float to, bool integer, const std::string& prefix,
                                            const std::string& suffix) {
    // The 0 is only a filler: with hasFrom false, startWithTarget() replaces it.
    return make_intrusive<ActionText>(duration, 0.f, to, false, integer, prefix, suffix);
}

bool ActionText::init(float duration, float from, float to, bool hasFrom, bool integer, const std::string& prefix,
                      const std::string& suffix) {
    m_from = from;
    m_to = to;
    m_hasFrom = hasFrom;
    m_integer = integer;
    m_prefix = prefix;
    m_suffix = suffix;
    return initWithDuration(duration);
}

IntrusivePtr<engine::Action> ActionText::clone() const {
    // Copies the settings but not m_start, so a clone without a starting value reads its own label
    // when it starts.
    return finishClone(make_intrusive<ActionText>(m_duration, m_from, m_to, m_hasFrom, m_integer, m_prefix, m_suffix));
}

void ActionText::startWithTarget(engine::Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = m_from;
    if (m_hasFrom) return;
    auto* label = dynamic_cast<engine::Label*>(target);
    // strtof reads a leading number and stops at the first other character: "12/20" starts from
    // 12, "x5" from 0.
    m_start = label ? std::strtof(label->getString().c_str(), nullptr) : 0.f;
}

// Rolling from 10 to 30, t = 0.25 shows 15.
void ActionText::update(float t) { setLabelText(getTarget(), format(m_start + (m_to - m_start) * t)); }

std::string ActionText::format(float value) const {
    const std::string number = m_integer ? std::to_string(engine::clampedCast<int>(value)) : toStr(value);
    return m_prefix + number + m_suffix;
}

void ActionText::setLabelText(engine::Node* node, const std::string& text) {
    // A described label keeps its stretch rule, so it goes through its own setter.
    if (auto* described = dynamic_cast<Text*>(node)) {
        described->setString(text);
    } else if (auto* label = dynamic_cast<engine::Label*>(node)) {
        label->setString(text);
    }
}
