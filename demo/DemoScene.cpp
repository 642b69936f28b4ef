/*
 * Builds one scene out of many engine features and keeps it moving. init stores the size and the
 * assets, adds the parts one after another and then attaches the input listeners; members keep the
 * parts that change later. From then on update animates the grid, the timers and the counter from
 * the summed time, while the listeners move the hero, fire, strip and menu and report through
 * setStatus. The sprites take their frames from the cache by name, so DemoAssets::build has to run
 * before init.
 */
#include "demo/DemoScene.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/audio/AudioPlayer.h"
#include "engine/input/Event.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerMouse.h"
#include "engine/input/EventListenerTouch.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "engine/ui/UIImageView.h"

namespace demo {

using namespace engine;

namespace {

const char* const SANS = "DejaVuSans";
const char* const SANS_BOLD = "DejaVuSans-Bold";
constexpr int MENU_ITEMS = 9;
// Items are 44 high, so a row of 54 leaves a gap of 10 between them.
constexpr float MENU_ROW = 54;

IntrusivePtr<Label> makeLabel(const std::string& text, const char* font, float size) {
    IntrusivePtr<Label> label = Label::createWithTTF({Label::systemFontFile(font), size}, text);
    return label;
}

// A node of the size showing the panel frame stretched as nine slices over it.
IntrusivePtr<Node> makePanel(const Size& size, const Color3B& tint) {
    IntrusivePtr<Node> holder = Node::create();
    holder->setContentSize(size);
    IntrusivePtr<Sprite> panel = Sprite::createWithSpriteFrameName(DemoAssets::PANEL_FRAME);
    // Cuts the 32-pixel frame into 13 + 6 + 13. The four-pixel border lies wholly in the outer
    // slices, so only plain middle is stretched.
    panel->setCenterRect(Rect(13, 13, 6, 6));
    // The scale is relative to the frame's own size: 250 by 44 from 32 by 32 is 7.8125 by 1.375.
    panel->setScale(size.width / panel->getContentSize().width, size.height / panel->getContentSize().height);
    panel->setPosition(size.width / 2, size.height / 2);
    panel->setColor(tint);
    holder->addChild(panel);
    return holder;
}

float distance(const Vec2& a, const Vec2& b) { return std::hypot(a.x - b.x, a.y - b.y); }

}  // namespace

bool DemoScene::init(const Size& size, const DemoAssets& assets) {
    if (!Scene::init()) return false;
    // Stored first, because the builders below place their nodes by the size and read file paths
    // from the assets.
    m_size = size;
    m_assets = assets;
    addBackground();
    addParallaxStrip();
    addSpriteGrid();
    addLabels();
    addProgressTimers();
    addScrollingMenu();
    addFire();
    addHero();
    // Comes after the builders, as the drag listener is attached to the hero and the handlers use
    // the fire, the strip and the menu.
    listenToInput();
    // update uses the grid, both timers and the counter without a check, so it is scheduled only
    // once they exist.
    scheduleUpdate();
    return true;
}

void DemoScene::addBackground() {
    // The z orders, not the order of the calls in init, decide what covers what: from this -10
    // through the grid at 0 up to the hero at 6.
    addChild(LayerColor::create(Color4B(24, 28, 44, 255), m_size.width, m_size.height), -10);
    IntrusivePtr<ui::ImageView> frame = ui::ImageView::create();
    frame->loadTexture(SpriteFrameCache::getInstance().getSpriteFrameByName(DemoAssets::PANEL_FRAME));
    frame->setScale9Enabled(true);
    frame->setCapInsets(Rect(13, 13, 6, 6));
    frame->setContentSize(Size(m_size.width - 40, 120));
    frame->setAnchorPoint(Vec2::ZERO);
    // Placed by its lower left corner: 140 below the top with a height of 120 leaves a margin of
    // 20 above, and the width less 40 leaves 20 on both sides.
    frame->setPosition(Vec2(20, m_size.height - 140));
    frame->setOpacity(150);
    addChild(frame, -5);
}

void DemoScene::addSpriteGrid() {
    // One atlas, one draw call: the grid of shapes turns in place.
    IntrusivePtr<Node> grid = Node::create();
    for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 14; ++col) {
            // Each row starts one shape later than the row before, so equal shapes lie on
            // diagonals.
            IntrusivePtr<Sprite> shape = Sprite::createWithSpriteFrameName(DemoAssets::SHAPE_FRAMES[(row + col) % 4]);
            shape->setPosition(60 + col * 44.f, 250 + row * 44.f);
            shape->setFlippedX(col % 2 == 1);
            // Rows go from 150 to 250, which still fits in the 8-bit opacity.
            shape->setOpacity(uint8_t(150 + row * 25));
            grid->addChild(shape);
        }
    // update needs the grid after this local reference is gone; the scene keeps the node alive as
    // its child.
    m_grid = grid.get();
    addChild(grid);
}

void DemoScene::addLabels() {
    IntrusivePtr<Label> title = makeLabel("Brakmoor engine demo", SANS_BOLD, 44);
    title->enableOutline(Color4B(20, 20, 40, 255), 3);
    title->enableShadow(Color4B(0, 0, 0, 160), Size(4, -4));
    title->setTextColor(Color4B(255, 236, 180, 255));
    title->setPosition(m_size.width / 2, m_size.height - 60);
    addChild(title, 5);

    IntrusivePtr<Label> subtitle = makeLabel("sprites, text, timers, particles, menus", SANS, 20);
    subtitle->enableGlow(Color4B(90, 170, 255, 200));
    subtitle->setPosition(m_size.width / 2, m_size.height - 110);
    addChild(subtitle, 5);

    IntrusivePtr<Label> paragraph =
        makeLabel("This paragraph wraps at a maximum line width and is centred line by line, "
                  "measured with the same font headless and on screen.",
                  SANS, 16);
    paragraph->setMaxLineWidth(380);
    paragraph->setHorizontalAlignment(TextHAlignment::CENTER);
    paragraph->setPosition(340, 190);
    addChild(paragraph, 5);

    m_counter = Label::create();
    m_counter->setBMFontFilePath(m_assets.getBitmapFontFile());
    // Anchored at the lower left, so the text grows to the right as the number gets longer.
    m_counter->setAnchorPoint(Vec2::ZERO);
    m_counter->setPosition(40, 20);
    addChild(m_counter, 5);

    m_status = makeLabel("", SANS, 18);
    // Anchored at the middle of its left side, so messages of different lengths all start at x 40.
    m_status->setAnchorPoint(Vec2(0, 0.5f));
    m_status->setPosition(40, 90);
    m_status->setTextColor(Color4B(200, 220, 255, 255));
    addChild(m_status, 5);
    // Possible only from here on, since setStatus writes into the label created just above.
    setStatus("click, drag, pinch with the right button, scroll the menu, Esc quits");
}

void DemoScene::addProgressTimers() {
    m_radial = ProgressTimer::create(Sprite::createWithSpriteFrameName(DemoAssets::SHAPE_FRAMES[0]));
    m_radial->setType(ProgressTimer::Type::RADIAL);
    m_radial->setScale(2.5f);
    m_radial->setPosition(m_size.width - 420, 420);
    addChild(m_radial, 2);

    m_bar = ProgressTimer::create(Sprite::createWithSpriteFrameName(DemoAssets::BAR_FRAME));
    m_bar->setType(ProgressTimer::Type::BAR);
    // The midpoint at the left edge and a change rate in x alone make the bar fill from left to
    // right at full height.
    m_bar->setMidpoint(Vec2(0, 0.5f));
    m_bar->setBarChangeRate(Vec2(1, 0));
    m_bar->setScale(2, 1.5f);
    m_bar->setPosition(m_size.width - 420, 320);
    addChild(m_bar, 2);
}

void DemoScene::addParallaxStrip() {
    // Two rows that follow the strip's position by different shares.
    m_parallax = ParallaxNode::create();
    for (int layer = 0; layer < 2; ++layer) {
        IntrusivePtr<Node> row = Node::create();
        for (int i = 0; i < 24; ++i) {
            // Picks squares for the back row (index 1) and rings for the front row (index 3).
            IntrusivePtr<Sprite> shape = Sprite::createWithSpriteFrameName(DemoAssets::SHAPE_FRAMES[layer * 2 + 1]);
            shape->setPosition(i * 64.f, 0);
            // The back row is fainter and smaller, 60 and 0.6 against 110 and 1.0, which adds to
            // the impression of depth.
            shape->setOpacity(uint8_t(60 + 50 * layer));
            shape->setScale(0.6f + 0.4f * float(layer));
            row->addChild(shape);
        }
        // Shares of 0.3 and 1.0: when the strip moves by 100, the back row moves by 30 and the
        // front row by 100. The rows stand at heights 140 and 154.
        m_parallax->addChild(row, layer, Vec2(0.3f + 0.7f * float(layer), 0), Vec2(0, 140.f + 14.f * float(layer)));
    }
    addChild(m_parallax, -4);
}

void DemoScene::addScrollingMenu() {
    const Size view(280, 300);
    m_menuView = ui::ScrollView::create();
    m_menuView->setContentSize(view);
    m_menuView->setClippingEnabled(true);
    m_menuView->setDirection(ui::ScrollView::Direction::VERTICAL);
    // Nine rows of 54 and 10 spare make 496, more than the 300 of the view, so there is something
    // to scroll.
    m_menuView->setInnerContainerSize(Size(view.width, MENU_ITEMS * MENU_ROW + 10));
    m_menuView->setAnchorPoint(Vec2::ZERO);
    m_menuView->setPosition(Vec2(m_size.width - 320, 60));
    addChild(m_menuView, 3);

    IntrusivePtr<Menu> menu = Menu::create();
    menu->setPosition(Vec2::ZERO);
    // y grows upwards, so the rows are counted down from the upper end of the inner container.
    float top = m_menuView->getInnerContainerSize().height;
    for (int i = 0; i < MENU_ITEMS; ++i) {
        IntrusivePtr<Node> normal = makePanel(Size(250, 44), Color3B(120, 150, 220));
        IntrusivePtr<Node> selected = makePanel(Size(250, 44), Color3B(250, 200, 120));
        std::string name = "Menu item " + std::to_string(i + 1);
        // The name is captured by value, because the loop's string is gone by the time of a click.
        IntrusivePtr<MenuItemSprite> item = MenuItemSprite::create(normal, selected, [this, name](Ref*) {
            AudioPlayer::getInstance().play(m_assets.getClickSoundFile(), false, 0.8f);
            setStatus(name + " clicked");
        });
        IntrusivePtr<Label> text = makeLabel(name, SANS_BOLD, 18);
        text->setPosition(item->getContentSize().width / 2, item->getContentSize().height / 2);
        item->addChild(text, 1);
        // The first centre lies at 496 - 27 - 5 = 464 and the last at 32. With items 44 high this
        // leaves 10 free above the first and below the last.
        item->setPosition(view.width / 2, top - MENU_ROW / 2 - 5 - float(i) * MENU_ROW);
        menu->addChild(item);
    }
    m_menuView->addChild(menu);
    // Item 1 lies at the upper end of the container, so the view has to start there.
    m_menuView->jumpToTop();
}

void DemoScene::addFire() {
    // The variances spread the values around their base: lives last 0.8 to 1.6 seconds, and angles
    // of 78 to 102 degrees send the particles almost straight up. They shrink from about 40 to 8
    // while alpha falls from 0.9 to 0, so they fade out before they vanish.
    const std::map<std::string, std::string> settings{
        {"maxParticles", "160"}, {"particleLifespan", "1.2"}, {"particleLifespanVariance", "0.4"},
        {"angle", "90"}, {"angleVariance", "12"}, {"speed", "90"}, {"speedVariance", "30"},
        {"startParticleSize", "40"}, {"startParticleSizeVariance", "10"}, {"finishParticleSize", "8"},
        {"sourcePositionVariancex", "16"}, {"sourcePositionVariancey", "4"},
        {"startColorRed", "1"}, {"startColorGreen", "0.55"}, {"startColorBlue", "0.15"}, {"startColorAlpha", "0.9"},
        {"finishColorRed", "0.8"}, {"finishColorGreen", "0.1"}, {"finishColorBlue", "0.05"}, {"finishColorAlpha", "0"},
        {"blendFuncSource", "770"}, {"blendFuncDestination", "1"}, {"textureFileName", m_assets.getSparkFile()}};
    m_fire = ParticleSystemQuad::create();
    m_fire->initWithDictionary(settings, "");
    m_fire->setPosition(m_size.width - 420, 110);
    addChild(m_fire, 4);
}

void DemoScene::addHero() {
    m_hero = Sprite::createWithSpriteFrameName(DemoAssets::SHAPE_FRAMES[3]);
    m_hero->setScale(3);
    // The start x, width - 600, is used again in the drag handler as the zero point of the strip.
    m_hero->setPosition(m_size.width - 600, 520);
    addChild(m_hero, 6);
}

void DemoScene::listenToInput() {
    EventDispatcher* dispatcher = Director::getInstance().getEventDispatcher();
    // One finger drags the hero when it lands on it, else moves the fire there.
    IntrusivePtr<EventListenerTouchOneByOne> drag = EventListenerTouchOneByOne::create();
    drag->onTouchBegan = [this](Touch* touch, Event*) {
        // Further fingers are left to the pinch listener.
        if (touch->getID() != 0) return false;
        // 16 is half a cell, so the reach grows with the hero: 48 at the starting scale of 3.
        if (distance(touch->getLocation(), m_hero->getPosition()) < 16 * m_hero->getScale()) return true;
        m_fire->setPosition(touch->getLocation());
        m_fire->resetSystem();
        setStatus("fire moved");
        // The touch is not claimed, so moving the finger on does not drag the fire along.
        return false;
    };
    drag->onTouchMoved = [this](Touch* touch, Event*) {
        m_hero->setPosition(m_hero->getPosition() + touch->getDelta());
        // The strip moves by as much as the hero has left its start: 50 to the right puts it at
        // 50, which shifts its back row by 15. The 600 has to match addHero.
        m_parallax->setPosition(Vec2(m_hero->getPositionX() - (m_size.width - 600), 0));
    };
    dispatcher->addEventListenerWithSceneGraphPriority(drag, m_hero);

    // Two fingers scale the hero by how far apart they move.
    IntrusivePtr<EventListenerTouchAllAtOnce> pinch = EventListenerTouchAllAtOnce::create();
    auto fingersApart = [](const std::vector<Touch*>& touches) -> float {
        // Fewer than two fingers give 0, which the handlers below take as no pinch.
        return touches.size() >= 2 ? distance(touches[0]->getLocation(), touches[1]->getLocation()) : 0.f;
    };
    pinch->onTouchesBegan = [this, fingersApart](const std::vector<Touch*>& touches, Event*) {
        m_pinchStartDistance = fingersApart(touches);
        m_pinchStartScale = m_hero->getScale();
    };
    pinch->onTouchesMoved = [this, fingersApart](const std::vector<Touch*>& touches, Event*) {
        float apart = fingersApart(touches);
        // A start distance of 0 would be divided by in the next step.
        if (m_pinchStartDistance <= 0 || apart <= 0) return;
        // Worked out from the values at the start of the pinch, so steps do not add up errors:
        // from scale 3 at 100 apart, 200 apart gives 6, and 300 apart would give 9 but is held at
        // 8.
        m_hero->setScale(std::clamp(m_pinchStartScale * apart / m_pinchStartDistance, 0.5f, 8.f));
        setStatus("pinch");
    };
    dispatcher->addEventListenerWithSceneGraphPriority(pinch, this);

    IntrusivePtr<EventListenerMouse> wheel = EventListenerMouse::create();
    wheel->onMouseScroll = [this](EventMouse* event) {
        Vec2 inner = m_menuView->getInnerContainerPosition();
        // 300 - 496 = -196: there the upper end of the list meets the top of the view, while at 0
        // its lower end meets the bottom. The list must not be shorter than the view, since
        // std::clamp needs its lower bound first.
        float lowest = m_menuView->getContentSize().height - m_menuView->getInnerContainerSize().height;
        m_menuView->setInnerContainerPosition(Vec2(inner.x, std::clamp(inner.y + event->getScrollY() * 30, lowest, 0.f)));
    };
    dispatcher->addEventListenerWithSceneGraphPriority(wheel, this);

    IntrusivePtr<EventListenerKeyboard> keys = EventListenerKeyboard::create();
    keys->onKeyReleased = [](KeyCode key, Event*) {
        if (key == KeyCode::BACK) Director::getInstance().end();
    };
    dispatcher->addEventListenerWithSceneGraphPriority(keys, this);
}

void DemoScene::setStatus(const std::string& text) { m_status->setString(text); }

void DemoScene::update(float dt) {
    m_time += dt;
    int index = 0;
    // Angles come from the total time, not from the last one, so uneven frames do not pull the
    // shapes apart: all turn 40 degrees a second, each 9 degrees ahead of the one before.
    for (Node* shape : m_grid->getChildren()) shape->setRotation(m_time * 40 + float(index++ * 9));
    // fmod starts the sweep again at 100: the radial timer takes about 2.9 seconds a round, the
    // bar about 4.5.
    m_radial->setPercentage(std::fmod(m_time * 35, 100.f));
    m_bar->setPercentage(std::fmod(m_time * 22, 100.f));
    // Derived from the time at 60 a second, not counted: after 2 seconds it shows 120 at any real
    // frame rate. The word is in capitals because the bitmap font has no lower-case letters.
    m_counter->setString("FRAME " + std::to_string(int(m_time * 60 + 0.5f)));
}

}  // namespace demo
