// The notice that a new kind of enemy has entered the battle; a tap on it opens that enemy's description window.
#pragma once

#include <string>

#include "engine/ui/Menu.h"
#include "framework/nodes/NodeExt.h"

class UnitInfo : public engine::Menu, public NodeExt {
public:
    // Empty for a name that could leave the ini/unitinfo folder.
    static IntrusivePtr<UnitInfo> create(const std::string& name) { return make_intrusive<UnitInfo>(name); }
    using engine::Menu::init;
    // Loads the icon from ini/unitinfo/unitinfoicon.xml and remembers the window ini/unitinfo/<name>.xml.
    bool init(const std::string& name);

    // Runs "appearance", which flies the notice to its place. It takes taps once it is there: on
    // its way across the map it would catch the taps meant for the places and menus below it.
    void appearance();
    void disappearance();
    // Lets the notice take taps once its own actions (the flight) are over.
    void update(float dt) override;
    // "showinfo" opens the window; other descriptions go to the node extension.
    NodeCallback get_callback_by_description(const std::string& description) override;
    // Pushes the window over the scene, then goes away and lets the other notices move up.
    void showInfo();

    const std::string& getInfoPath() const { return m_infoPath; }
    const char* typeName() const override { return "UnitInfo"; }

private:
    std::string m_infoPath;
};
