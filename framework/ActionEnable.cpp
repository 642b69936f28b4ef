/*
 * Sets the target's "enabled" property through the loader on each update, whatever the time.
 */
#include "framework/ActionEnable.h"

#include "framework/xmlLoader.h"

void ActionSetEnabled::update(float /*t*/) {
    if (m_target) xmlLoader::setProperty(m_target, "enabled", enabledText());
}
