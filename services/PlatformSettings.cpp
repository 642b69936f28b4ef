#include "services/PlatformSettings.h"

#include "engine/core/Log.h"
#include "framework/loader/xmlLoader.h"

void PlatformSettings::onCreate() {
    const auto doc = xmlLoader::getDoc(kPath);
    if (!doc || !doc->document_element()) {
        engine::log("%s: missing or broken, platform services use no identifiers and stay off", kPath);
        return;
    }
    xmlLoader::load_paramcollection(m_values, doc->document_element());
    m_loaded = true;
}

std::string PlatformSettings::text(const std::string& name) const {
    // A missing file was told once already; a missing entry of a present file once per name.
    if (m_loaded && !m_values.isExist(name)) engine::logOnce("%s: no entry %s, taken as empty", kPath, name.c_str());
    return m_values.get(name);
}
