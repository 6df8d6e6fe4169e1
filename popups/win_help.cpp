/*
 * Shows one help panel chosen by game and page, and on page 1 of game 800 plays an endless
 * demonstration of swiping a word. There a repeating timer sends a finger sprite over four letter
 * tiles, and the finger's position is fed through begin, move and end handlers as if it were a
 * real touch. The handlers keep selection_ and points_, from which a per-frame callback redraws
 * the connecting line and the bar shows the word so far. The end handler lets the finished word
 * stand for a moment and then clears up for the next pass, so the delays in these methods depend
 * on one another.
 */
#include "popups/win_help.h"

#include <algorithm>
#include <cmath>

#include "core/game_data_ctrl.h"
#include "core/music_ctrl.h"
#include "engine/actions/animate.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/base/director.h"
#include "engine/editor/editor_loader.h"
#include "engine/nodes/label.h"
#include "engine/nodes/sprite_frame.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "frame/frame_colours.h"

namespace {

constexpr char kFile[] = "Game_Dialog/UI_HelpBox/qz_helpbox.csb";
constexpr char kIllustration[] = "action/xjqz_win_help/howtoplay_1.png";
constexpr char kFinger1[] = "Game_Default/qz_pz_finger1.png";
constexpr char kFinger2[] = "Game_Default/qz_pz_finger2.png";
constexpr char kLine[] = "Game_Default/qz_word_line.png";
constexpr char kSheet[] = "Game_PngPlist/gmqz_pdc.plist";
constexpr char kSelectedMark[] = "howtoplay_18.png";
constexpr char kDemoWord[] = "PLAY";
// Separate keys let each callback stop alone: the demonstration timer keeps running while the
// finger feed and the line drawing are switched on and off in every pass.
constexpr char kCheckKey[] = "help.demo";
constexpr char kFeedKey[] = "help.feed";
constexpr char kLineKey[] = "help.line";
constexpr int kSelectedTag = 133;
constexpr int kWordLabelTag = 1;
constexpr eng::Color3B kGreen{50, 154, 25};

void play(const char* sound) {
    xjqz_music_ctrl::getInstance()->localfunc_playEffect(sound, false);
}

float length(eng::Vec2 v) {
    return std::hypot(v.x, v.y);
}

}  // namespace

// Returns null when init fails. Otherwise the popup is autoreleased, so the caller has to attach
// it to a parent or retain it.
xjqz_win_help* xjqz_win_help::create(int gameId, int page) {
    auto* popup = new xjqz_win_help();
    if (!popup->init(gameId, page)) {
        delete popup;
        return nullptr;
    }
    popup->autorelease();
    return popup;
}

void xjqz_win_help::localfunc_onKJEvent(const localstc_k_j_event&) {}

bool xjqz_win_help::init(int gameId, int page) {
    if (!xjqz_win_root::init()) return false;
    dimBackdrop = true;
    const eng::Size win = eng::Director::instance().getWinSize();
    root_ = eng::EditorLoader::createNode(kFile);
    root_->setPosition({win.width / 2, win.height / 2});
    addChild(root_, 2);

    if (eng::Node* n = root_->getChildByTag(209)) n->setColor(FrameColours::colour(88));
    if (eng::Node* n = root_->getChildByTag(211)) n->setColor(FrameColours::colour(92));
    localfunc_transformText(root_->getChildByTag<eng::ui::Text>(208), 55);
    localfunc_transformText(dynamic_cast<eng::ui::Text*>(root_->getChildByTagPath({204, 206})), 21);
    if (auto* ok = dynamic_cast<eng::ui::Button*>(root_->getChildByTagPath({204, 205}))) {
        ok->setTouchEnabled(true);
        ok->addClickEventListener([this](eng::Ref*) { leave(false); });
    }
    if (auto* closeButton = root_->getChildByTag<eng::ui::Button>(207)) {
        closeButton->setTouchEnabled(true);
        closeButton->addClickEventListener([this](eng::Ref*) { leave(true); });
    }

    // Every panel is hidden first, so a game or page without a branch below, such as 800 with page
    // 4, leaves just the common frame and its buttons.
    for (int tag : kPanelTags)
        if (eng::Node* n = root_->getChildByTag(tag)) n->setVisible(false);
    const auto show = [this](int tag) {
        eng::Node* panel = root_->getChildByTag(tag);
        if (panel) panel->setVisible(true);
        return panel;
    };
    // A missing panel or text is passed on as null instead of being skipped.
    const auto boldTexts = [this](eng::Node* panel, std::initializer_list<int> tags) {
        for (int t : tags)
            localfunc_transformText(panel ? panel->getChildByTag<eng::ui::Text>(t) : nullptr, 0);
    };
    // Indexed by game: 300 gives 300 / 100 - 1 = 2 and so panel 28. The test below lets only the
    // round hundreds from 100 to 500 through, which keeps the index within 0 to 4.
    const int panelOf[5] = {47, 40, 28, 38, 16};
    if (gameId >= 100 && gameId <= 500 && gameId % 100 == 0) {
        eng::Node* panel = show(panelOf[gameId / 100 - 1]);
        switch (gameId) {
            case 100:
                boldTexts(panel, {66, 65, 90});
                break;
            case 200:
                boldTexts(panel, {45});
                break;
            case 300:
                boldTexts(panel, {37});
                break;
            case 400:
                boldTexts(panel, {38});
                break;
            default:
                boldTexts(panel, {201});
                break;
        }
    } else if (gameId == 800 && page == 1) {
        eng::Node* panel = show(165);
        if (panel) {
            localfunc_transformText(panel->getChildByTag<eng::ui::Text>(180), 99);
            localfunc_transformText(panel->getChildByTag<eng::ui::Text>(178), 500);
        }
        // Called even if panel 165 is missing; the demonstration then returns before it schedules
        // anything.
        localfunc_winHelpShowLevel1_1();
    } else if (gameId == 800 && page == 2) {
        boldTexts(show(135), {136, 138});
    } else if (gameId == 800 && page == 3) {
        eng::Node* panel = show(105);
        if (panel) {
            auto* t109 = localfunc_transformText(panel->getChildByTag<eng::ui::Text>(109), 98);
            auto* t106 = localfunc_transformText(panel->getChildByTag<eng::ui::Text>(106), 97);
            if (t109 && t106) t106->setTextColor(t109->getTextColor());
            if (eng::Node* n = panel->getChildByTag(210)) n->setColor(FrameColours::colour(92));
        }
    }
    localfunc_actionIn(root_);
    return true;
}

// Both buttons end here and differ only in their sounds. A press while the popup is already
// leaving is ignored, so neither the sounds nor the exit run twice.
void xjqz_win_help::leave(bool closeButton) {
    if (isLeaving()) return;
    if (closeButton) {
        play("gmqz_sound02");
        play("gmqz_sound53");
    } else {
        play("gmqz_sound03");
    }
    localfunc_actionOut(root_, true);
}

// ---- Page 1: the self-playing swipe ---------------------------------------------------------------

void xjqz_win_help::localfunc_winHelpShowLevel1_1() {
    // The segments are held as plain pointers, so the list is emptied together with their removal;
    // a pointer left behind would be removed again later.
    for (eng::Node* s : segments_) s->removeFromParent();
    segments_.clear();
    selection_.clear();
    tiles_.clear();
    finger_ = nullptr;
    const eng::Size win = eng::Director::instance().getWinSize();
    demo_ = eng::Node::create();
    // Cancels the offset of root_: in a window of 1080 by 1920, root_ sits at (540, 960) and demo_
    // at (-540, -960).
    demo_->setPosition({-win.width / 2, -win.height / 2});
    root_->addChild(demo_, 5);
    // Has to come before the tiles, the bar and the selection mark, which look up their sprite
    // frames by name.
    localfunc_addPlistFile(kSheet);
    localfunc_winHelpCreateLevelAction(root_->getChildByTag(165));
}

// Builds the tiles and the hidden word bar, then starts the timer that repeats the demonstration.
void xjqz_win_help::localfunc_winHelpCreateLevelAction(eng::Node* panel) {
    if (!panel) return;
    auto* picture = eng::Sprite::create(kIllustration);
    const eng::Size ps = panel->getContentSize();
    picture->setPosition({ps.width / 2, ps.height / 2});
    panel->addChild(picture, 2);
    tileScale_ = 0.65f;
    struct Spot {
        const char* letter;
        eng::Vec2 at;
        eng::Color3B tile;
        eng::Color3B letterColour;
    };
    const Spot spots[4] = {{"P", {0, 260}, {223, 47, 126}, {255, 67, 148}},
                           {"L", {-170, 90}, {59, 201, 48}, {99, 226, 87}},
                           {"A", {170, 90}, {0, 168, 227}, {0, 193, 253}},
                           {"Y", {0, -80}, {239, 141, 35}, {255, 164, 56}}};
    // Positions are from the illustration's centre.
    const eng::Vec2 centre{picture->getContentSize().width / 2, picture->getContentSize().height / 2};
    for (const Spot& s : spots) {
        auto* tile = xjqz_character::localfunc_createCharacter(s.letter, "gmqz_pdc11.png", false, false,
                                                               s.tile, s.letterColour);
        // A tile that can't be made is left out, and localfunc_winHelpStartHint then finds fewer
        // than four letters and plays nothing.
        if (!tile) continue;
        picture->addChild(tile);
        tile->setScale(tileScale_);
        tile->setPosition(centre + s.at);
        tiles_.push_back(tile);
    }
    // Device class 3 places the bar from the window's height, the others from the panel's: with a
    // panel 800 high, the bar sits at 800 / 2 - 220 = 180.
    const int device = xjqz_game_data_ctrl::getInstance()->getDeviceClass();
    const eng::Vec2 barAt{ps.width / 2, device == 3 ? eng::Director::instance().getWinSize().height - 1037
                                                    : ps.height / 2 - 220};
    barBack_ = eng::ui::ImageView::create("gmqz_pdc09.png", eng::ui::TextureResType::PLIST);
    barBack_->setScale9Enabled(true);
    barBack_->setColor(kGreen);
    barBack_->setPosition(barAt);
    barBack_->setVisible(false);
    panel->addChild(barBack_, 2);
    bar_ = eng::ui::ImageView::create("gmqz_pdc10.png", eng::ui::TextureResType::PLIST);
    bar_->setScale9Enabled(true);
    // Keeps the bar's colour off the word, which is grey while swiping and green when complete.
    bar_->setCascadeColorEnabled(false);
    bar_->setPosition(barAt);
    bar_->setVisible(false);
    panel->addChild(bar_, 2);
    // The first pass starts after 1 s and another one every 5 s.
    schedule([this](float) { localfunc_winHelpStartHint(); }, 5.0f, eng::kRepeatForever, 1.0f, kCheckKey);
}

// Made once and reused by every pass; it lies above the line segments, which use order 10.
void xjqz_win_help::localfunc_winHelpCreateFinger() {
    if (finger_) return;
    finger_ = eng::Sprite::create(kFinger2);
    // The anchor is the spot of the picture that lies on the finger's position, and that position
    // is what the touch handlers receive.
    finger_->setAnchorPoint({0.22f, 0.83f});
    finger_->setRotation(-30);
    demo_->addChild(finger_, 100);
}

// Order 1 ends on kFinger1 and any other order on kFinger2, with 0.3 s for each picture. The two
// calls in a pass are therefore mirror images, one before the touch and one after it.
eng::FiniteTimeAction* xjqz_win_help::localfunc_winHelpPlayFingerAni(int order) {
    const char* first = order == 1 ? kFinger2 : kFinger1;
    const char* second = order == 1 ? kFinger1 : kFinger2;
    const eng::Rect whole{{0, 0}, {210, 358}};
    auto* animation = eng::Animation::createWithSpriteFrames(
        {eng::SpriteFrame::create(first, whole), eng::SpriteFrame::create(second, whole)}, 0.3f);
    return eng::Animate::create(animation);
}

// One pass: the touch begins at 1.3 s, after the pause and the hop, and the finger reaches the
// last letter at 2.5 s. The touch ends at 3.2 s, the word is celebrated at 3.7 s and cleared at
// 5.2 s. That is 0.2 s into the next pass but well before its touch begins, so lengthening a step
// can make two passes collide.
void xjqz_win_help::localfunc_winHelpStartHint() {
    std::vector<eng::Vec2> q;
    // Walks the word, not the tiles, so the path follows the spelling whatever order the tiles
    // were made in.
    for (const char c : std::string(kDemoWord)) {
        for (xjqz_character* t : tiles_) {
            if (t->localfunc_Character_getContentString() == std::string(1, c))
                q.push_back(demo_->convertToNodeSpace(t->getParent()->convertToWorldSpace(t->getPosition())));
        }
    }
    // The path below uses q[0] to q[3], so all four letters are required.
    if (q.size() < 4) return;
    localfunc_winHelpCreateFinger();
    // The finger may still be drifting away from the previous pass, so its actions, scale and
    // position are reset before it starts again.
    finger_->stopAllActions();
    finger_->setScale(1);
    finger_->setPosition(q[0]);
    finger_->runAction(localfunc_winHelpPlayFingerAni(1));
    // The hop starts and ends on the first letter, so the touch begins there. P and Y share the
    // same x, which makes the hop purely vertical.
    const eng::BezierConfig hop{q[0], {(q[0].x + q[3].x) / 2, q[0].y + 30}, q[0]};
    finger_->runAction(eng::Sequence::create(
        eng::DelayTime::create(0.8f), eng::BezierTo::create(0.5f, hop), eng::CallFunc::create([this] {
            localfunc_winHelpTouchBegin(demo_->convertToWorldSpace(finger_->getPosition()));
            // Feeds the moving finger's position as touch moves until the end of the swipe. Points
            // go through world space because the handlers expect world coordinates.
            schedule(
                [this](float) {
                    localfunc_winHelpTouchMove(demo_->convertToWorldSpace(finger_->getPosition()));
                },
                kFeedKey);
        }),
        eng::MoveTo::create(0.4f, q[1]), eng::MoveTo::create(0.4f, q[2]), eng::MoveTo::create(0.4f, q[3]),
        eng::DelayTime::create(0.4f), eng::CallFunc::create([this] {
            unschedule(kFeedKey);
            finger_->runAction(localfunc_winHelpPlayFingerAni(2));
        }),
        eng::DelayTime::create(0.3f), eng::CallFunc::create([this] {
            localfunc_winHelpTouchEnd({0, 0}, false);
        })));
}

// The point is handled before drawing is scheduled, because points_ still holds the previous
// pass's path until then.
void xjqz_win_help::localfunc_winHelpTouchBegin(eng::Vec2 point) {
    localfunc_winHelpTouchInPoint(point);
    schedule([this](float) { localfunc_winHelpDrawLine(); }, kLineKey);
}

void xjqz_win_help::localfunc_winHelpTouchMove(eng::Vec2 point) {
    localfunc_winHelpTouchInPoint(point);
}

// Updates the selection for a world point, then rebuilds the line's points and, if the number of
// selected letters changed, the word bar.
void xjqz_win_help::localfunc_winHelpTouchInPoint(eng::Vec2 point) {
    const std::size_t before = selection_.size();
    bool dropped = false;
    for (xjqz_character* t : tiles_) {
        // A bounding box is in the coordinates of the tile's parent, so the point is converted
        // there and not into the tile itself.
        if (!t->getBoundingBox().containsPoint(t->getParent()->convertToNodeSpace(point))) continue;
        const auto at = std::find(selection_.begin(), selection_.end(), t);
        // A new letter joins the end of the selection, gets a mark behind its content and grows
        // from 0.65 to 0.75.
        if (at == selection_.end()) {
            selection_.push_back(t);
            auto* mark = eng::Sprite::createWithSpriteFrameName(kSelectedMark);
            mark->setPosition({t->getContentSize().width / 2, t->getContentSize().height / 2});
            t->addChild(mark, -1, kSelectedTag);
            t->runAction(eng::ScaleTo::create(0.1f, 0.75f));
        } else if (selection_.size() >= 2 && *at == selection_[selection_.size() - 2]) {
            // Moving back onto the letter before the last one takes the last one out: with P, L, A
            // selected, returning to L leaves P, L.
            selection_.back()->runAction(eng::ScaleTo::create(0.1f, tileScale_));
            selection_.pop_back();
            dropped = true;
        }
    }
    // The line runs through the centres of the selected tiles and on to the finger. Between L and
    // A the points are P, L and the finger.
    points_.clear();
    for (xjqz_character* t : selection_)
        points_.push_back(demo_->convertToNodeSpace(t->getParent()->convertToWorldSpace(t->getPosition())));
    const bool onLast =
        selection_.size() >= 2 && selection_.back()->getBoundingBox().containsPoint(
                                      selection_.back()->getParent()->convertToNodeSpace(point));
    // The finger's point is left out while it is still on the newest of two or more letters, so
    // the line ends at that letter's centre, and also right after a letter was dropped.
    if (!dropped && !onLast) points_.push_back(demo_->convertToNodeSpace(point));
    if (selection_.size() != before) localfunc_winHelpReloadChooseChar();
}

// Ignores both arguments. The selection is emptied at once, but the drawn segments and the word in
// the bar stay until localfunc_winHelpShowEndAction.
void xjqz_win_help::localfunc_winHelpTouchEnd(eng::Vec2, bool) {
    if (selection_.empty()) return;
    selection_.clear();
    unschedule(kLineKey);
    const eng::Vec2 p = finger_->getPosition();
    finger_->runAction(eng::ScaleTo::create(0.5f, 1.0f));
    finger_->runAction(eng::BezierTo::create(0.5f, {p, p + eng::Vec2{30, 50}, p + eng::Vec2{100, 20}}));
    // On the popup, not the finger: the next demonstration restarts the finger before the end action.
    runAction(eng::Sequence::create(
        eng::DelayTime::create(0.5f), eng::CallFunc::create([this] { localfunc_winHelpShowTrueAction(); }),
        eng::DelayTime::create(1.5f), eng::CallFunc::create([this] { localfunc_winHelpShowEndAction(); })));
}

// Redraws the whole line from points_. Two points give one straight segment; more give a smooth
// curve built from overlapping triples of points.
void xjqz_win_help::localfunc_winHelpDrawLine() {
    if (points_.size() < 2) return;
    for (eng::Node* s : segments_) s->removeFromParent();
    segments_.clear();
    if (points_.size() == 2) {
        localfunc_winHelpDrawLineWithPoint(points_[0], points_[1]);
        return;
    }
    std::vector<eng::Vec2> kept;
    for (std::size_t i = 0; i + 2 < points_.size(); ++i) {
        const eng::Vec2 a = points_[i], b = points_[i + 1], c = points_[i + 2];
        // The lower bound avoids a division by zero when two points coincide.
        const float d1 = std::max(length(a - b), 0.001f), d2 = std::max(length(c - b), 0.001f);
        const float s = std::sqrt(d1 * d2);
        // This control point makes the quadratic curve from a to c pass exactly through b. With a
        // = (0, 100), b = (0, 0) and c = (100, 0), s is 100 and k is (-50, -50); at t = 0.5 the
        // curve gives (25 - 25, 25 - 25), which is b.
        const eng::Vec2 k = b - ((a - b) * (1 / d1) + (c - b) * (1 / d2)) * (s / 2);
        std::vector<eng::Vec2> samples;
        std::size_t nearest = 0;
        for (int j = 0; j < 20; ++j) {
            const float t = 0.05f * static_cast<float>(j), u = 1 - t;
            samples.push_back(a * (u * u) + k * (2 * u * t) + c * (t * t));
            if (length(samples.back() - b) < length(samples[nearest] - b)) nearest = samples.size() - 1;
        }
        // Neighbouring triples share a stretch, so each one but the last is cut just before its
        // middle point, where the next one starts. With P, L, A and the finger, the first triple
        // supplies P to L and the second everything from L on.
        const bool lastTriple = i + 3 == points_.size();
        kept.insert(kept.end(), samples.begin(),
                    lastTriple ? samples.end() : samples.begin() + static_cast<long>(nearest));
    }
    for (std::size_t i = 0; i + 1 < kept.size(); ++i)
        localfunc_winHelpDrawLineWithPoint(kept[i], kept[i + 1]);
}

void xjqz_win_help::localfunc_winHelpDrawLineWithPoint(eng::Vec2 from, eng::Vec2 to) {
    auto* line = eng::ui::ImageView::create(kLine);
    line->setScale9Enabled(true);
    line->setColor(eng::Color3B::WHITE);
    // The extra 4 units extend the piece by 2 at each end, so neighbouring pieces overlap and no
    // gaps show at the bends.
    line->setContentSize({length(from - to) + 4, line->getVirtualRendererSize().height * 1.3f});
    line->setScaleY(0.5f);
    line->setPosition((from + to) * 0.5f);
    // The engine turns clockwise for positive degrees while atan2 counts anticlockwise, hence the
    // minus sign: a segment from (100, 100) to (0, 0) gives 45 degrees and is rotated by -45.
    line->setRotation(-std::atan2(from.y - to.y, from.x - to.x) * 180.0f / 3.14159265f);
    demo_->addChild(line, 10);
    segments_.push_back(line);
}

void xjqz_win_help::localfunc_winHelpReloadChooseChar() {
    if (selection_.empty()) {
        bar_->setVisible(false);
        barBack_->setVisible(false);
        return;
    }
    // Removes the previous word first, so that kWordLabelTag finds a single label.
    bar_->removeAllChildren();
    barBack_->setVisible(false);
    bar_->setVisible(true);
    std::string w;
    for (xjqz_character* t : selection_) w += t->localfunc_Character_getContentString();
    auto* label = xjqz_game_data_ctrl::getInstance()->localfunc_gdcGetLocaleLabel(w, fontName, 70);
    label->setAnchorPoint({0.5f, 0.5f});
    label->setColor({90, 98, 112});
    bar_->addChild(label, 1, kWordLabelTag);
    // The bar follows the word's width: a label 210 wide gives a bar of 400. The label is centred
    // only after this, because its place depends on the new size.
    bar_->setContentSize({label->getContentSize().width + 190, bar_->getContentSize().height});
    barBack_->setContentSize({bar_->getContentSize().width + 20, barBack_->getContentSize().height});
    label->setPosition({bar_->getContentSize().width / 2, bar_->getContentSize().height / 2});
}

void xjqz_win_help::localfunc_winHelpShowTrueAction() {
    barBack_->setVisible(false);
    if (eng::Node* label = bar_->getChildByTag(kWordLabelTag)) label->setColor(kGreen);
    int i = 0;
    for (eng::Node* child : bar_->getChildren()) {
        const float s = child->getScale();
        child->runAction(eng::Sequence::create(eng::DelayTime::create(0.03f * static_cast<float>(i++)),
                                               eng::ScaleTo::create(0.1f, s + 0.1f),
                                               eng::ScaleTo::create(0.1f, s)));
    }
}

// Returns the scene to its state before the swipe, so the next pass can select and mark the same
// tiles again. The selection itself was already emptied when the touch ended.
void xjqz_win_help::localfunc_winHelpShowEndAction() {
    for (eng::Node* s : segments_) s->removeFromParent();
    segments_.clear();
    for (xjqz_character* t : tiles_) {
        t->runAction(eng::ScaleTo::create(0.1f, tileScale_));
        t->removeChildByTag(kSelectedTag);
    }
    bar_->setVisible(false);
    barBack_->setVisible(false);
}

// Gives the word currently on show, such as "PL" halfway through the swipe, and an empty string
// while the bar is hidden or was never built, as on the other pages.
std::string xjqz_win_help::barWord() const {
    if (!bar_ || !bar_->isVisible()) return "";
    auto* label = dynamic_cast<eng::Label*>(bar_->getChildByTag(kWordLabelTag));
    return label ? label->getString() : "";
}
