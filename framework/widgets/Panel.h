// A frame built from nine pictures of one folder (corners, edges, centre) that stretches to the panel's size.
#pragma once

#include <array>
#include <string>

#include "engine/scene/Node.h"
#include "engine/sprites/Sprite.h"

class Panel : public engine::Node {
public:
    static IntrusivePtr<Panel> create() { return make_intrusive<Panel>(); }
    static IntrusivePtr<Panel> create(const std::string& folder) { return make_intrusive<Panel>(folder); }
    static IntrusivePtr<Panel> create(const std::string& folder, const engine::Size& size) {
        return make_intrusive<Panel>(folder, size);
    }

    using Node::init;
    bool init(const std::string& folder);
    bool init(const std::string& folder, const engine::Size& size);

    // Pictures are folder + "1.png" ... folder + "9.png".
    void setFolder(const std::string& folder);
    // Rebuilds the pieces for the new size.
    void setContentSize(const engine::Size& size) override;
    // The piece 1 ... 9, or null when it is missing.
    engine::Sprite* getPiece(int index) const;

    const char* typeName() const override { return "Panel"; }

private:
    void createFrames();
    void destroyFrames();
    void placePiece(int index, const engine::Size& size);
    void stretchPieces(const engine::Size& size);

    std::string m_folder;
    std::array<IntrusivePtr<engine::Sprite>, 9> m_pieces;
};
