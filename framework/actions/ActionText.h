// An interval action that rolls the number shown by a label from one value to another.
#pragma once

#include <string>

#include "engine/actions/ActionInterval.h"
#include "engine/core/IntrusivePtr.h"

namespace engine {
class Label;
}

class ActionText : public engine::ActionInterval {
public:
    static IntrusivePtr<ActionText> create(float duration, float from, float to, bool integer,
                                           const std::string& prefix = "", const std::string& suffix = "");
    // Rolls from whatever number the label shows when the action starts.
    static IntrusivePtr<ActionText> create(float duration, float to, bool integer, const std::string& prefix = "",
                                           const std::string& suffix = "");

    bool init(float duration, float from, float to, bool hasFrom, bool integer, const std::string& prefix,
              const std::string& suffix);

    IntrusivePtr<engine::Action> clone() const override;
    // On a label that is not set up yet the number shown is 0 ("" and text read as 0).
    void startWithTarget(engine::Node* target) override;
    // Shows prefix + (from + (to - from) × t) + suffix, the number as a whole one when integer.
    void update(float t) override;

    // The text for value v: prefix, the number, suffix.
    std::string format(float value) const;
    // Shows the text on a label (a described one keeps its stretch rule); other nodes stay as they are.
    static void setLabelText(engine::Node* node, const std::string& text);

private:

    float m_from = 0;
    float m_to = 0;
    float m_start = 0;
    bool m_hasFrom = false;
    bool m_integer = true;
    std::string m_prefix;
    std::string m_suffix;
};
