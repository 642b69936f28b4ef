/*
 * Writes the subclass's fixed text to the target's "enabled" property at each update.
 */
#include "framework/actions/ActionEnable.h"

#include "framework/loader/xmlLoader.h"

void ActionSetEnabled::update(float /*t*/) {
    if (m_target) xmlLoader::setProperty(m_target, "enabled", enabledText());
}
