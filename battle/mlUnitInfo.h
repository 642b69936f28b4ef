// Cache of the layer, type and radius of units by name, read from their unit files and templates.
#pragma once

#include <map>
#include <string>

#include "battle/BattleEnums.h"
#include "framework/core/Singlton.h"

class mlUnitInfo : public Singlton<mlUnitInfo> {
public:
    struct Info {
        UnitLayer layer = kUnitLayerEarth;
        UnitType type = kUnitTypeOther;
        float radius = 0;
    };

    // Fetches on first use; an all-zero record for a unit whose file cannot be read.
    const Info& info(const std::string& name);
    // Reads ini/units/<name>.xml with its template chain (template values win) and stores the record.
    void fetch(const std::string& name);

private:
    std::map<std::string, Info> m_infos;
};
