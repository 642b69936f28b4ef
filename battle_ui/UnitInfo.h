// The notice that a new kind of enemy has entered the battle; a tap on it opens that enemy's description window.
#pragma once

#include <string>

#include "engine/Menu.h"
#include "framework/NodeExt.h"

class UnitInfo : public engine::Menu, public NodeExt {
public:
    // Empty for a name that could leave the ini/unitinfo folder.
    static IntrusivePtr<UnitInfo> create(const std::string& name) { return make_intrusive<UnitInfo>(name); }
    using engine::Menu::init;
    // Loads the icon from ini/unitinfo/unitinfoicon.xml and remembers the window ini/unitinfo/<name>.xml.
    bool init(const std::string& name);

    void appearance();
    void disappearance();
    // "showinfo" opens the window; other descriptions go to the node extension.
    NodeCallback get_callback_by_description(const std::string& description) override;
    // Pushes the window over the scene, then goes away and lets the other notices move up.
    void showInfo();

    const std::string& getInfoPath() const { return m_infoPath; }
    const char* typeName() const override { return "UnitInfo"; }

private:
    std::string m_infoPath;
};
