/*
 * Shows an engine message inside the game by reusing the mistake popup's panel, with its cancel
 * button hidden and the other moved to the middle. The presenter passes each message to the main
 * thread, where open() fills the panel and slides it in over a dim layer on the running scene.
 * Pressing OK slides the panel out and then removes the dim layer, which takes the panel with it.
 */
#include "frame/message_popup.h"

#include "core/app_keys.h"
#include "core/game_data_ctrl.h"
#include "core/music_ctrl.h"
#include "engine/base/director.h"
#include "engine/base/scene.h"
#include "engine/editor/editor_loader.h"
#include "frame/editor_nodes.h"
#include "frame/frame_colours.h"
#include "frame/frame_keys.h"
#include "frame/frame_widgets.h"
#include "frame/popup_slide.h"

namespace {

constexpr int kPanelZ = 2;
constexpr const char* kFont = "Arial";
constexpr const char* kBoldFont = "Arial-BoldMT";

// Relies on the panel being the dim layer's first child; a node sorted ahead of it would send
// okButton() into the wrong tree.
eng::Node* panelOf(eng::Node* dimLayer) {
    if (!dimLayer || dimLayer->getChildren().empty()) return nullptr;
    return dimLayer->getChildren().front();
}

}  // namespace

eng::ui::Button* MessagePopup::okButton(eng::Node* dimLayer) {
    eng::Node* panel = panelOf(dimLayer);
    return panel ? dynamic_cast<eng::ui::Button*>(panel->getChildByTagPath({46, 43})) : nullptr;
}

eng::ui::Layout* MessagePopup::open(eng::Node* parent, const eng::MessageBox::Message& message) {
    if (!parent) return nullptr;
    eng::Node* node = eng::EditorLoader::createNode(frame_files::kMistakePopup);
    if (!node) return nullptr;
    const eng::Size win = eng::Director::instance().getWinSize();
    auto* dim = FrameWidgets::layout(win, eng::Color3B::BLACK, 0, true);
    parent->addChild(dim, kZOrder);
    node->setPosition(win.width / 2, win.height / 2);
    dim->addChild(node, kPanelZ);

    // Text "Disk full" with title "Error" gives a headed panel. Title "Disk full" with no text
    // moves the title into the body and blanks the heading, so the words are not shown twice.
    const bool headed = !message.text.empty();
    const std::string& body = headed ? message.text : message.title;
    const EditorNodes n(node, frame_files::kMistakePopup);
    n.setColour({37, 36}, FrameColours::colour(88));
    n.setColour({37, 34}, FrameColours::colour(92));
    n.setText({37, 41}, kBoldFont, headed ? message.title : std::string());
    // Without a title the panel has no header strip.
    const bool titled = headed && !message.title.empty();
    if (eng::Node* title = n.node({37, 41})) title->setVisible(titled);
    if (eng::Node* strip = n.node({37, 34})) strip->setVisible(titled);
    n.setText({48}, kFont, body);
    n.setTextColour({48}, FrameColours::colour(220));
    if (eng::ui::Text* t = n.text({48})) {
        t->setTextAreaSize({kBodyWidth, 0});
        t->setTextHorizontalAlignment(eng::TextHAlign::Center);
    }
    // One button, in the middle.
    if (eng::Node* cancel = n.node({37, 45})) cancel->setVisible(false);
    if (eng::Node* group = n.node({46})) group->setPositionX(0);
    n.setText({46, 47}, kBoldFont, xjqz_game_data_ctrl::getInstance()->localfunc_gdcGetText(kOkText));
    eng::ui::Button* ok = n.button({46, 43});
    if (ok) {
        FrameWidgets::tintOwnImages(ok, FrameColours::colour(228));
        // The handler lives in the popup's own button, so plain pointers.
        ok->addClickEventListener([dim, node, ok](eng::Ref*) {
            // Comes first because a second press during the slide would start another slideOut()
            // on the same panel.
            ok->setEnabled(false);
            playEffect(sounds::kButton);
            PopupSlide::slideOut(node, dim, [dim] { dim->removeFromParent(); });
        });
    }
    PopupSlide::slideIn(node, dim);
    return dim;
}

eng::MessageBox::Presenter MessagePopup::presenter() {
    return [](const eng::MessageBox::Message& message) {
        // The message is copied into the task, which may run after the caller's reference has
        // gone. The scene is looked up only then; without one the message is dropped.
        eng::Director::instance().runOnMainThread([message] {
            if (eng::Scene* scene = eng::Director::instance().getRunningScene()) open(scene, message);
        });
    };
}
