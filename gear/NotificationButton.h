// A menu button with a badge showing a count or a mark.
#pragma once

#include <cstdint>
#include <string>

#include "framework/widgets/mlMenuItem.h"

class NotificationButton : public mlMenuItem {
public:
    static IntrusivePtr<NotificationButton> create() { return make_intrusive<NotificationButton>(); }

    // The badge ("path_to_notification") shows when count > 0; its label
    // ("path_to_notification_count") the count, in "notification_format" when that holds one
    // "%d" and no other conversion (any other text from the data is no format).
    virtual void setCount(int count);
    virtual void setNotificationVisible(bool visible);
    static std::string formatCount(const std::string& format, int count);

    const char* typeName() const override { return "NotificationButton"; }
};
