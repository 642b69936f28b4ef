// A label built from descriptions that keeps its untranslated source text and follows language switches.
#pragma once

#include <string>

#include "engine/text/Label.h"
#include "framework/nodes/NodeExt.h"
#include "framework/nodes/Strech.h"

class Text : public engine::Label, public NodeExt {
public:
    static IntrusivePtr<Text> create() { return make_intrusive<Text>(); }
    Text();
    ~Text() override;

    bool init() override;
    // A bitmap font label when `font` loads as one, else a system-font label ("Arial", 27).
    bool init(const std::string& font, const std::string& text, float width, engine::TextHAlignment alignment,
              const engine::Vec2& imageOffset);

    // Shows `text` (the first string also becomes the source string) and applies the stretch rule.
    void setString(const std::string& text);
    void setSourceString(const std::string& text) { m_sourceString = text; }
    const std::string& getSourceString() const { return m_sourceString; }
    // Follows language switches while on.
    void useLocation(bool on);
    // Shows the translation of the source string in the current language.
    void onChangeLocalisation();

    virtual const Strech& getStrech() const { return m_strech; }
    virtual void setStrech(const Strech& strech) { m_strech = strech; }
    virtual const std::string& getTTFFontName() const { return m_ttfFontName; }
    virtual void setTTFFontName(const std::string& name);
    void setSystemFontName(const std::string& name);
    void setFontSize(unsigned size);
    unsigned getFontSize() const { return m_fontSize; }

    const char* typeName() const override { return "Text"; }

private:
    void applyTTFConfig();
    // Gives the label the system font name and size this text keeps.
    void applySystemFont();

    std::string m_sourceString;
    std::string m_ttfFontName;
    Strech m_strech;
    unsigned m_fontSize = 50;
    std::string m_systemFontName = "Tahoma";
};
