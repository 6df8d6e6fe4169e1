/*
 * Builds, wires and removes the window that explains the video offer. It keeps no state: Fields
 * holds references to the owner's pointers, so open and close change those directly. open removes
 * an earlier window, puts the editor nodes on a new layer, fills in texts and colours, connects
 * the buttons and slides the window in.
 */
#include "frame/video_info_popup.h"

#include "core/app_keys.h"
#include "core/event_helper.h"
#include "core/game_data_ctrl.h"
#include "core/music_ctrl.h"
#include "core/text_format.h"
#include "engine/base/director.h"
#include "engine/editor/editor_loader.h"
#include "engine/platform/device_language.h"
#include "engine/platform/message_box.h"
#include "frame/editor_nodes.h"
#include "frame/frame_colours.h"
#include "frame/frame_keys.h"
#include "frame/frame_rules.h"
#include "frame/frame_widgets.h"
#include "frame/popup_slide.h"
#include "services/bridge_ad.h"

namespace {

std::string textOf(int id) {
    return xjqz_game_data_ctrl::getInstance()->localfunc_gdcGetText(id);
}

}  // namespace

void VideoInfoPopup::showVideoNotReady() {
    xjqz_game_data_ctrl::localfunc_gdcSetBoolForKey(keys::kAdsNo, true);
    eng::messageBox().show("", eng::deviceLanguage() == eng::Language::Chinese
                                   ? "视频准备中,请稍候"
                                   : "Video will be available soon");
}

void VideoInfoPopup::close(Fields f) {
    // The window lies on the backdrop, so it is removed first, while its pointer is still good.
    // Null fields are skipped, which lets open call this with nothing showing.
    if (f.node) f.node->removeFromParent();
    if (f.backdrop) f.backdrop->removeFromParent();
    f.node = nullptr;
    f.backdrop = nullptr;
    f.timeline = nullptr;
}

void VideoInfoPopup::open(eng::Node* owner, Fields f, int z, bool dim, const std::string& font,
                          const std::string& boldFont, std::function<void()> showVideo) {
    // This must come before the fields are overwritten below, or the old window would stay on the
    // screen with nothing naming it.
    close(f);
    const eng::Size win = eng::Director::instance().getWinSize();
    eng::ui::Layout* backdrop =
        dim ? FrameWidgets::backdrop() : FrameWidgets::layout(win, {0, 0, 0}, 0, true);
    owner->addChild(backdrop, z);
    const EditorNodes::Placed placed = EditorNodes::placeCentred(backdrop, frame_files::kFirstVideoPopup);
    eng::Node* node = placed.node;
    f.backdrop = backdrop;
    f.node = node;
    f.timeline = placed.timeline;

    const EditorNodes n(node, frame_files::kFirstVideoPopup);
    n.setColour({182}, FrameColours::colour(88));
    n.setColour({183}, FrameColours::colour(92));
    // The 50 is written twice, here for the sentence and below as the text of node 185; changing
    // one does not change the other.
    n.setText({176}, font, formatText(textOf(59), {50LL}) + "!");
    n.setText({179}, boldFont, textOf(49));
    n.setText({180}, boldFont, textOf(11));
    n.setText({184}, font, formatText(textOf(10), {static_cast<long long>(frame_rules::kDailyVideoLimit)}));
    n.setTextColour({184}, FrameColours::colour(220));
    n.setText({185}, font, "50");
    n.setText({285}, font, textOf(9));
    n.setTextColour({285}, FrameColours::colour(220));
    // The handlers live in the window's own buttons, so they hold plain pointers; the fields are
    // cleared only while they still name this window.
    if (auto* watch = n.button({kWatch})) {
        FrameWidgets::setNormalImage(watch, frame_files::kPopupButton);
        watch->loadTextureDisabled(frame_files::kPopupButton, eng::ui::TextureResType::PLIST);
        // Capturing `f` copies references, so the handler sees the fields as they are at the
        // press, and the owner's pointers must outlive the button.
        watch->addClickEventListener([f, node, showVideo](eng::Ref*) mutable {
            playEffect(sounds::kButton);
            // Without a network the press only makes its sound, and the window stays open.
            if (!xjqz_z_x_event_helper::getInstance()->networkAvailable) return;
            if (!xjqz_bridge_ad::localfunc_isVideoReady()) {
                showVideoNotReady();
                return;
            }
            if (f.node == node) close(f);
            if (showVideo) showVideo();
        });
    }
    if (auto* closeButton = n.button({kClose})) {
        closeButton->addClickEventListener([f, node, backdrop, closeButton](eng::Ref*) mutable {
            // Disabled at once, so a second press cannot start another slide while the first one
            // runs.
            closeButton->setEnabled(false);
            playEffect(sounds::kClose);
            playEffect(sounds::kPopupClose);
            if (f.node != node) return;
            PopupSlide::slideOut(node, backdrop, [f, node]() mutable {
                // Tested again because a new window may have taken the fields during the slide;
                // closing then would remove the new one.
                if (f.node == node) close(f);
            });
        });
    }
    PopupSlide::slideIn(node, dim ? backdrop : nullptr);
}
