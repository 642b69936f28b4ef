/*
 * Puts a count into the badge's text and shows or hides the badge, both found by paths from the
 * params.
 */
#include "gear/NotificationButton.h"

#include "engine/text/Label.h"
#include "framework/nodes/NodePath.h"

std::string NotificationButton::formatCount(const std::string& format, int count) {
    const size_t at = format.find('%');
    // "x%d" with 3 gives "x3"; "%5d", "%d%%" or a lone "%" fail the test and give "3". The text is
    // cut and joined, so data never acts as a printf format.
    const bool oneNumber = at != std::string::npos && format.compare(at, 2, "%d") == 0 && format.find('%', at + 2) == std::string::npos;
    if (!oneNumber) return toStr(count);
    return format.substr(0, at) + toStr(count) + format.substr(at + 2);
}

void NotificationButton::setCount(int count) {
    const ParamCollection& params = getParamCollection();
    if (engine::Node* badge = getNodeByPath(this, params.get("path_to_notification"))) badge->setVisible(count > 0);
    if (auto* label = dynamic_cast<engine::Label*>(getNodeByPath(this, params.get("path_to_notification_count"))))
        label->setString(formatCount(params.get("notification_format"), count));
}

void NotificationButton::setNotificationVisible(bool visible) {
    if (engine::Node* badge = getNodeByPath(this, getParamCollection().get("path_to_notification"))) badge->setVisible(visible);
}
