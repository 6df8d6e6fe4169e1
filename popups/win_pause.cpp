/*
 * Builds the pause menu from its editor file and turns one tap into either a slide-out or a scene
 * change. init fills the captions, derives the title from the current game's mode entry and
 * difficulty, and wires the buttons of a small table to press. press asks pause_rules for a plan
 * and carries it out; a scene change goes through the parent, which has to be the puzzle frame.
 */
#include "popups/win_pause.h"

#include "core/app_keys.h"
#include "core/game_data_ctrl.h"
#include "core/music_ctrl.h"
#include "engine/base/director.h"
#include "engine/editor/editor_loader.h"
#include "engine/platform/log.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "frame/frame_colours.h"
#include "frame/frame_widgets.h"
#include "frame/layer_root.h"

namespace {

using pause_rules::PauseButton;

constexpr float kTextSize = 65;

// Room for a button's caption right of its icon, in design units.
constexpr float kCaptionWidth = 500;

// Ties an editor tag to the button's meaning and colour. init wires from this table and press
// disables from it, so a new entry gets both.
struct ButtonSlot {
    int tag;
    PauseButton button;
    int colourByte;  // 0: not tinted
};
constexpr ButtonSlot kButtons[] = {
    {189, PauseButton::Home, 96},       {280, PauseButton::DifficultyList, 100},
    {169, PauseButton::LevelList, 104}, {170, PauseButton::Resume, 108},
    {309, PauseButton::Close, 0},
};

}  // namespace

xjqz_win_pause* xjqz_win_pause::create() {
    auto* popup = new xjqz_win_pause();
    if (!popup->init()) {
        delete popup;
        return nullptr;
    }
    popup->autorelease();
    return popup;
}

// Wraps the popup in a scene of its own. If the popup cannot be built, the scene comes back empty
// rather than null.
eng::Scene* xjqz_win_pause::localfunc_scene() {
    eng::Scene* scene = eng::Scene::create();
    if (auto* popup = create()) scene->addChild(popup);
    return scene;
}

bool xjqz_win_pause::init() {
    if (!xjqz_win_root::init()) return false;
    dimBackdrop = true;
    pressed_ = false;
    const eng::Size win = eng::Director::instance().getWinSize();
    rootNode_ = eng::EditorLoader::createNode(kFile);
    rootNode_->setPosition(win.width / 2, win.height / 2);
    addChild(rootNode_, 2);

    auto* gdc = xjqz_game_data_ctrl::getInstance();
    if (eng::Node* n = rootNode_->getChildByTag(60)) n->setColor(FrameColours::colour(88));
    if (eng::Node* n = rootNode_->getChildByTag(55)) n->setColor(FrameColours::colour(92));
    const auto setText = [&](int tag, int textId) {
        auto* t = rootNode_->getChildByTag<eng::ui::Text>(tag);
        if (!t) {
            eng::logWarn("editor file ", kFile, " has no text ", tag);
            return;
        }
        t->setFontName(boldFontName);
        t->setFontSize(kTextSize);
        // Text id 0 means no text and gives an empty string. The string and font are set before
        // the shrink below, which has to measure the final caption.
        t->setString(textId == 0 ? std::string() : gdc->localfunc_gdcGetText(textId));
        // Captions stand right of their button's icon; a long one (a long difficulty name, the other
        // language) shrinks to the room left.
        if (tag != 68) FrameWidgets::shrinkToFit(t, kCaptionWidth);
    };
    setText(68, 53);
    setText(190, 54);
    setText(70, 56);
    setText(71, 57);
    const localstc_mode_info* entry = gdc->localfunc_gdcGetModeInfoByGameId(gdc->getCurrentGameId());
    // A game without a mode entry gets title 0, so the title is blank and the menu still opens.
    const int title = entry ? pause_rules::titleTextId(*entry, gdc->getCurrentDifficulty()) : 0;
    setText(69, title);

    for (const ButtonSlot& slot : kButtons) {
        auto* b = rootNode_->getChildByTag<eng::ui::Button>(slot.tag);
        if (!b) {
            eng::logWarn("editor file ", kFile, " has no button ", slot.tag);
            continue;
        }
        b->setTouchEnabled(true);
        const PauseButton which = slot.button;
        b->addClickEventListener([this, which](eng::Ref*) { press(which); });
        if (slot.colourByte != 0) FrameWidgets::tintOwnImages(b, FrameColours::colour(slot.colourByte));
    }
    localfunc_actionIn(rootNode_);
    return true;
}

// Accepts one tap for the popup's life: pressed_ is set here and cleared only in init. Disabling
// the buttons as well stops them from reacting to touches while the popup or the scene goes away.
void xjqz_win_pause::press(PauseButton button) {
    if (pressed_ || isLeaving()) return;
    pressed_ = true;
    for (const ButtonSlot& slot : kButtons)
        if (auto* b = rootNode_->getChildByTag<eng::ui::Button>(slot.tag)) b->setTouchEnabled(false);

    const pause_rules::ButtonPlan plan = pause_rules::planButton(button);
    if (plan.closes) {
        playEffect(sounds::kButton);
        playEffect(sounds::kPopupClose);
        localfunc_actionOut(rootNode_, true);
        return;
    }
    // The difficulty button plays its sound after the scene change has been asked for, the other
    // ways out before it.
    if (button != PauseButton::DifficultyList) playEffect(sounds::kButton);
    if (auto* frame = dynamic_cast<xjqz_layer_root*>(getParent()))
        frame->localfunc_LayerRoot_showChangeSceneAni(
            true, static_cast<xjqz_layer_root::ETYPEQZ_SCENE_DATA>(plan.sceneTarget), 0, false, "");
    else
        eng::logWarn("pause popup: no puzzle frame to change the scene");
    if (button == PauseButton::DifficultyList) playEffect(sounds::kButton);
}
