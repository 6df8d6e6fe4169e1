#include "frame/video_reward_popup.h"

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

// The coins an open popup will grant, kept on its node so that a popup replacing it carries them.
class UnclaimedCoins : public eng::Ref {
  public:
    explicit UnclaimedCoins(int coins) : coins_(coins) {}
    int coins() const { return coins_; }

  private:
    int coins_;
};

int unclaimedCoins(const eng::Node* node) {
    const auto* held = node ? dynamic_cast<const UnclaimedCoins*>(node->getUserObject()) : nullptr;
    return held ? held->coins() : 0;
}

}  // namespace

void VideoRewardPopup::close(Fields f) {
    if (f.node) f.node->removeFromParent();
    if (f.backdrop) f.backdrop->removeFromParent();
    f.backdrop = nullptr;
    f.node = nullptr;
    f.timeline = nullptr;
}

void VideoRewardPopup::open(eng::Node* owner, Fields f, int coins, const std::string& font,
                            const std::string& boldFont, std::function<void(int)> granted) {
    // The fields name a popup only until it is claimed, so one still named has not paid: its coins
    // go into the new one, and every video pays once.
    coins += unclaimedCoins(f.node);
    close(f);
    auto* backdrop = FrameWidgets::backdrop();
    owner->addChild(backdrop, kZOrder);
    const EditorNodes::Placed placed = EditorNodes::placeCentred(backdrop, frame_files::kVideoRewardPopup);
    eng::Node* node = placed.node;
    f.backdrop = backdrop;
    f.node = node;
    f.timeline = placed.timeline;
    auto* held = new UnclaimedCoins(coins);
    node->setUserObject(held);
    held->release();

    auto* gdc = xjqz_game_data_ctrl::getInstance();
    const EditorNodes n(node, frame_files::kVideoRewardPopup);
    n.setColour({268}, FrameColours::colour(88));
    n.setColour({270}, FrameColours::colour(92));
    n.setText({274}, boldFont, gdc->localfunc_gdcGetText(18));
    n.setText({275}, font, gdc->localfunc_gdcGetText(77));
    if (auto* t = n.text({275})) t->setFontSize(65);
    n.setTextColour({275}, FrameColours::colour(220));
    n.setText({277}, font, std::to_string(coins));
    n.setText({276}, boldFont, gdc->localfunc_gdcGetText(41));
    eng::ui::Button* first = n.button({kFirstClaim});
    eng::ui::Button* second = n.button({kSecondClaim});
    if (second) {
        FrameWidgets::setNormalImage(second, frame_files::kPopupButton);
        second->loadTextureDisabled(frame_files::kPopupButton, eng::ui::TextureResType::PLIST);
    }

    // The fields may point at a newer popup by the time a press or a slide ends, so the press
    // works on its own nodes and clears the fields only while they still name them. The handlers
    // live in the popup's own buttons, so plain pointers: a reference would keep it alive for ever.
    auto press = [f, node, backdrop, first, second, coins, granted](const char* sound) mutable {
        if (first) first->setEnabled(false);
        if (second) second->setEnabled(false);
        playEffect(sound);
        playEffect(sounds::kPopupClose);
        if (f.node == node) {
            f.backdrop = nullptr;
            f.node = nullptr;
            f.timeline = nullptr;
        }
        xjqz_game_data_ctrl::getInstance()->localfunc_gdcAddCoin(coins);
        if (granted) granted(coins);
        PopupSlide::slideOut(node, backdrop, [backdrop] { backdrop->removeFromParent(); });
    };
    if (first) first->addClickEventListener([press](eng::Ref*) mutable { press(sounds::kClose); });
    if (second) second->addClickEventListener([press](eng::Ref*) mutable { press(sounds::kButton); });
    PopupSlide::slideIn(node, backdrop);
}
