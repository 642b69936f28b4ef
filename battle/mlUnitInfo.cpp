/*
 * Turns a unit name into a small cached record of layer, type and radius. A lookup goes to the map
 * first and reads XML only on a miss, merging the unit's root attributes with those of its
 * templates before converting three of them. The map is the only shared state, and a fetch that
 * finds no root element leaves it untouched.
 */
#include "battle/mlUnitInfo.h"

#include "engine/core/Log.h"
#include "framework/loader/xmlLoader.h"
#include "framework/values/ValueConversions.h"

namespace {

// Copies every attribute of `from` onto `to`, replacing those already there.
void copyAttributes(const pugi::xml_node& from, pugi::xml_node to) {
    for (const pugi::xml_attribute& attribute : from.attributes()) {
        pugi::xml_attribute target = to.attribute(attribute.name());
        if (!target) target = to.append_attribute(attribute.name());
        target.set_value(attribute.value());
    }
}

}  // namespace

const mlUnitInfo::Info& mlUnitInfo::info(const std::string& name) {
    static const Info kNone;
    if (m_infos.count(name) == 0) fetch(name);
    // Looked up again because fetch may have stored nothing; the caller then gets the shared
    // default record, and the next call for that name tries the file again.
    const auto it = m_infos.find(name);
    return it != m_infos.end() ? it->second : kNone;
}

void mlUnitInfo::fetch(const std::string& name) {
    const std::string path = "ini/units/" + name + ".xml";
    const auto doc = xmlLoader::getDoc(path);
    pugi::xml_node root = doc->document_element();
    if (!root) return;
    for (int depth = 0; root.attribute("template"); ++depth) {
        if (depth == xmlLoader::kMaxTemplateDepth) {
            engine::log("mlUnitInfo: template chain of [%s] deeper than %d; taken as a cycle and not followed further",
                        path.c_str(), xmlLoader::kMaxTemplateDepth);
            break;
        }
        const std::string templatePath = root.attribute("template").as_string();
        // Removed before the copy, so the attribute exists afterwards only if the template names a
        // template of its own. That ends the loop for a plain template and continues it for a
        // chained one.
        root.remove_attribute("template");
        const auto templateDoc = xmlLoader::getDoc(templatePath);
        // Overwrites what is there: a unit with radius 10 whose template says 20 ends up with 20,
        // and a template further up the chain wins over both.
        copyAttributes(templateDoc->document_element(), root);
    }
    Info& info = m_infos[name];
    info.layer = strToUnitLayer(root.attribute("unitlayer").as_string());
    info.type = strToUnitType(root.attribute("unittype").as_string());
    info.radius = strToFloat(root.attribute("radius").as_string("0"));
}
