/*
 * Builds a frame from nine numbered sprites and rebuilds all of them whenever the folder or the
 * size changes. createFrames drops the old pieces, places new ones by the anchor table, then
 * stretches the edges and the centre into the room between the corners. Pieces are numbered row by
 * row from the top left, 1 to 9, and stored at index - 1.
 */
#include "framework/widgets/Panel.h"

#include "framework/resources/ImageLookup.h"

namespace {

// Anchor of each piece, which is also its place as a fraction of the panel's size.
const engine::Vec2 kPieceAnchors[9] = {
    {0, 1}, {0.5f, 1}, {1, 1},
    {0, 0.5f}, {0.5f, 0.5f}, {1, 0.5f},
    {0, 0}, {0.5f, 0}, {1, 0},
};

}  // namespace

bool Panel::init(const std::string& folder) {
    if (!Node::init()) return false;
    m_folder = folder;
    createFrames();
    return true;
}

bool Panel::init(const std::string& folder, const engine::Size& size) {
    if (!init(folder)) return false;
    // This override builds the pieces for the new size.
    setContentSize(size);
    return true;
}

void Panel::setFolder(const std::string& folder) {
    m_folder = folder;
    createFrames();
}

void Panel::setContentSize(const engine::Size& size) {
    Node::setContentSize(size);
    createFrames();
}

engine::Sprite* Panel::getPiece(int index) const {
    return index >= 1 && index <= 9 ? m_pieces[static_cast<size_t>(index - 1)].get() : nullptr;
}

void Panel::destroyFrames() {
    for (IntrusivePtr<engine::Sprite>& piece : m_pieces) {
        // The child is detached while the pointer still holds it; clearing the slot first would
        // lose the sprite to remove.
        if (piece) removeChild(piece, true);
        piece = nullptr;
    }
}

void Panel::placePiece(int index, const engine::Size& size) {
    IntrusivePtr<engine::Sprite> piece = createImageSprite(m_folder + std::to_string(index) + ".png");
    // A missing picture leaves its slot null, which getPiece reports and stretchPieces allows for.
    if (!piece) return;
    const engine::Vec2 anchor = kPieceAnchors[index - 1];
    piece->setAnchorPoint(anchor);
    // One fraction serves as anchor and place, which keeps the piece inside the panel: on a 200 x
    // 100 panel, piece 3 has its top right corner at (200, 100).
    piece->setPosition(engine::Vec2(size.width * anchor.x, size.height * anchor.y));
    addChild(piece);
    m_pieces[static_cast<size_t>(index - 1)] = piece;
}

void Panel::createFrames() {
    destroyFrames();
    const engine::Size size = getContentSize();
    if (m_folder.empty() || (size.width == 0 && size.height == 0)) return;
    for (int i = 1; i <= 9; ++i) placePiece(i, size);
    stretchPieces(size);
}

// The edges and the centre stretch over what the corners 1 and 9 leave.
void Panel::stretchPieces(const engine::Size& size) {
    const engine::Sprite* topLeft = getPiece(1);
    const engine::Sprite* bottomRight = getPiece(9);
    // Without both corners the free room is unknown, so the pieces keep their own size.
    if (!topLeft || !bottomRight) return;
    const engine::Size corners(topLeft->getContentSize().width + bottomRight->getContentSize().width,
                               topLeft->getContentSize().height + bottomRight->getContentSize().height);
    if (const engine::Sprite* top = getPiece(2); top && top->getContentSize().width > 0) {
        // A panel 200 wide with corners 20 wide each and a top edge 40 wide gives (200 - 40) / 40
        // = 4. Pieces 5 and 8 take the same factor, so they fill the gap exactly only if they are
        // as wide as piece 2.
        const float scale = (size.width - corners.width) / top->getContentSize().width;
        for (int i : {2, 5, 8}) {
            if (engine::Sprite* piece = getPiece(i)) piece->setScaleX(scale);
        }
    }
    if (const engine::Sprite* centre = getPiece(5); centre && centre->getContentSize().height > 0) {
        const float scale = (size.height - corners.height) / centre->getContentSize().height;
        for (int i : {4, 5, 6}) {
            if (engine::Sprite* piece = getPiece(i)) piece->setScaleY(scale);
        }
    }
}
