/*
 * Builds a two-button question popup from an editor file and runs the caller's handler for the
 * button pressed. The captions are ids into the text table, and the nodes are found by paths of
 * tags within the file. Both buttons share one closing routine, which takes the sound and the
 * handler as arguments. The panel and its dim layer slide in together, and removing the dim layer
 * at the end frees the screen below for touches.
 */
#include "frame/mistake_popup.h"

#include "core/app_keys.h"
#include "core/game_data_ctrl.h"
#include "core/music_ctrl.h"
#include "engine/base/director.h"
#include "engine/editor/editor_loader.h"
#include "frame/editor_nodes.h"
#include "frame/frame_colours.h"
#include "frame/frame_keys.h"
#include "frame/frame_widgets.h"
#include "frame/popup_slide.h"

namespace {

constexpr int kPanelZ = 2;

eng::Node* panelOf(eng::Node* dimLayer) {
    if (!dimLayer || dimLayer->getChildren().empty()) return nullptr;
    return dimLayer->getChildren().front();
}

}  // namespace

// The tag path is the one open() uses for the same button, so the two must change together. A
// missing node, or one that is not a button, gives null.
eng::ui::Button* MistakePopup::cancelButton(eng::Node* dimLayer) {
    eng::Node* panel = panelOf(dimLayer);
    return panel ? dynamic_cast<eng::ui::Button*>(panel->getChildByTagPath({37, 45, 38})) : nullptr;
}

eng::ui::Button* MistakePopup::confirmButton(eng::Node* dimLayer) {
    eng::Node* panel = panelOf(dimLayer);
    return panel ? dynamic_cast<eng::ui::Button*>(panel->getChildByTagPath({46, 43})) : nullptr;
}

eng::ui::Layout* MistakePopup::open(eng::Node* parent, int z, const Texts& texts, const std::string& font,
                                    const std::string& boldFont, std::function<void()> onCancel,
                                    std::function<void()> onConfirm, const char* cancelSound) {
    if (!parent) return nullptr;
    eng::Node* node = eng::EditorLoader::createNode(frame_files::kMistakePopup);
    const eng::Size win = eng::Director::instance().getWinSize();
    auto* dim = FrameWidgets::layout(win, eng::Color3B::BLACK, 0, true);
    parent->addChild(dim, z);
    node->setPosition(win.width / 2, win.height / 2);
    dim->addChild(node, kPanelZ);

    auto* gdc = xjqz_game_data_ctrl::getInstance();
    const EditorNodes n(node, frame_files::kMistakePopup);
    n.setColour({37, 36}, FrameColours::colour(88));
    n.setColour({37, 34}, FrameColours::colour(92));
    n.setText({37, 41}, boldFont, gdc->localfunc_gdcGetText(texts.title));
    n.setText({48}, font, gdc->localfunc_gdcGetText(texts.message));
    n.setTextColour({48}, FrameColours::colour(220));
    n.setText({37, 45, 44}, boldFont, gdc->localfunc_gdcGetText(texts.cancelCaption));
    n.setText({46, 47}, boldFont, gdc->localfunc_gdcGetText(texts.confirmCaption));
    eng::ui::Button* cancel = n.button({37, 45, 38});
    eng::ui::Button* confirm = n.button({46, 43});
    // A caption longer than its button shrinks to fit inside it.
    auto fit = [&n](std::initializer_list<int> caption, const eng::ui::Button* button) {
        // Works on the width of the caption already set, so it must run after the setText() calls.
        // The 30 is the margin for both sides together: a button 300 wide leaves 270, and a
        // caption 360 wide is scaled to 0.75.
        eng::ui::Text* t = n.text(caption);
        if (!t || !button) return;
        const float room = button->getContentSize().width - 30;
        const float width = t->getContentSize().width;
        if (width > room && width > 0) t->setScale(room / width);
    };
    fit({37, 45, 44}, cancel);
    fit({46, 47}, confirm);
    if (cancel) FrameWidgets::tintOwnImages(cancel, FrameColours::colour(224));
    if (confirm) FrameWidgets::tintOwnImages(confirm, FrameColours::colour(228));

    // The handlers live in the popup's own buttons, so plain pointers: a reference would keep the
    // popup alive for ever.
    auto close = [dim, node, cancel, confirm](const char* sound, const std::function<void()>& then) {
        // Both go off at the first press, so cancel and confirm cannot both run their handlers
        // while the panel is still sliding.
        if (cancel) cancel->setEnabled(false);
        if (confirm) confirm->setEnabled(false);
        playEffect(sound);
        playEffect(sounds::kPopupClose);
        // The handler runs before the slide starts, so the popup is still on screen at that
        // moment. An empty handler just closes the popup.
        if (then) then();
        PopupSlide::slideOut(node, dim, [dim] { dim->removeFromParent(); });
    };
    // Only the pointer to the sound name is kept, so the caller's string must live as long as the
    // popup; a literal does.
    if (cancel)
        cancel->addClickEventListener([close, onCancel, sound = cancelSound ? cancelSound : sounds::kClose](
                                          eng::Ref*) { close(sound, onCancel); });
    if (confirm)
        confirm->addClickEventListener([close, onConfirm](eng::Ref*) { close(sounds::kButton, onConfirm); });
    PopupSlide::slideIn(node, dim);
    return dim;
}
