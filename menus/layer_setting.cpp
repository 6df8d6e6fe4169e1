/*
 * Lays out a page of six buttons from a table and acts on them by tag. Each button carries an icon
 * or a label under kIconTag on its normal renderer, and that is where setIcon and iconOf look for
 * it later. A click goes through one handler, which flips a switch and redraws its icon, calls the
 * host through xjqz_bridge_ad, or starts the share. Sharing first shows a picture on the parent
 * and saves it to a file, and the host is called only once the save has succeeded.
 */
#include "menus/layer_setting.h"

#include "core/app_keys.h"
#include "core/game_data_ctrl.h"
#include "core/music_ctrl.h"
#include "engine/base/director.h"
#include "engine/nodes/sprite.h"
#include "engine/platform/log.h"
#include "frame/ad_events.h"
#include "frame/frame_colours.h"
#include "frame/frame_keys.h"
#include "frame/frame_widgets.h"
#include "frame/screenshot.h"
#include "menus/page_widgets.h"
#include "services/bridge_ad.h"

namespace {

constexpr const char* kSheet = "Game_PngPlist/hmqz_szz.plist";
constexpr const char* kSharePicture = "Game_Default/qz_quibbletrove_share.png";
constexpr const char* kSoundOn = "hmqz_szz08.png";
constexpr const char* kSoundOff = "hmqz_szz09.png";
constexpr const char* kNotifyOn = "hmqz_szz05.png";
constexpr const char* kNotifyOff = "hmqz_szz06.png";
constexpr int kTitleText = 36;
constexpr int kShareText = 5;
constexpr int kSeventhText = 44;

xjqz_game_data_ctrl* gdc() {
    return xjqz_game_data_ctrl::getInstance();
}

// The icon shows on only when the host allows messages and the game's own switch is on. With the
// permission missing it shows off, even if the stored switch is still on.
bool notifyShownOn() {
    return xjqz_bridge_ad::localfunc_canPushMessage() && gdc()->localfunc_gdcIsNotifyOn();
}

// Does nothing when the button has no renderer or when its tagged child is a label. The node's
// name is changed along with the frame, to keep the naming set up in init true after a toggle.
void setIcon(eng::ui::Button* button, const char* frame) {
    if (!button || !button->getRendererNormal()) return;
    if (auto* icon = dynamic_cast<eng::Sprite*>(
            button->getRendererNormal()->getChildByTag(xjqz_layer_setting::kIconTag))) {
        icon->setSpriteFrame(frame);
        icon->setName(frame);
    }
}

}  // namespace

// The page is handed to the autorelease pool before init, so a failed page is freed without
// further work here. A page that is returned must be added to a parent or retained by the caller,
// or the pool will free it as well.
xjqz_layer_setting* xjqz_layer_setting::create() {
    auto* page = new xjqz_layer_setting();
    page->autorelease();
    return page->init() ? page : nullptr;
}

eng::Scene* xjqz_layer_setting::localfunc_scene() {
    eng::Scene* scene = eng::Scene::create();
    if (xjqz_layer_setting* page = create()) scene->addChild(page);
    return scene;
}

bool xjqz_layer_setting::init() {
    if (!xjqz_win_root::init()) return false;
    auto* data = gdc();
    data->localfunc_gdcAddRefOfPlist(kSheet);
    const int deviceClass = data->getDeviceClass();
    topBarHeight = deviceClass == 2 ? 210 : 130;
    // Moves the whole block of buttons down by an amount that depends on the device class. The
    // first row lies 504 below the top in the table, so it ends up at 584 by default, 634 on class
    // 3 and 759 on class 2.
    const float shift = deviceClass == 3 ? -130.f : deviceClass == 2 ? -255.f : -80.f;
    const eng::Size win = eng::Director::instance().getWinSize();
    setContentSize(win);

    // One row of the button table. dx is an offset from the window's middle, y is a distance down
    // from its top, and text is read only when icon is null.
    struct ButtonPlan {
        int tag;
        const char* image;
        int tintByte;
        float dx, y;
        const char* icon;  // null: a label of `text`
        int text;
    };
    const bool soundOn = xjqz_music_ctrl::getInstance()->localfunc_isSoundOn();
    const ButtonPlan plans[] = {
        {kSoundTag, "hmqz_szz04.png", 112, -210, 504, soundOn ? kSoundOn : kSoundOff, 0},
        {kNotifyTag, "hmqz_szz04.png", 112, 210, 504, notifyShownOn() ? kNotifyOn : kNotifyOff, 0},
        {kThirdTag, "hmqz_szz04.png", 112, -210, 714, "hmqz_szz03.png", 0},
        {kRateTag, "hmqz_szz04.png", 112, 210, 714, "hmqz_szz07.png", 0},
        {kShareTag, "hmqz_szz02.png", 120, 0, 921, nullptr, kShareText},
        {kSeventhTag, "hmqz_szz02.png", 124, 0, 1119, nullptr, kSeventhText},
    };
    for (const ButtonPlan& s : plans) {
        auto* button = eng::ui::Button::create(s.image, "", "", eng::ui::TextureResType::PLIST);
        button->setTouchEnabled(true);
        button->setColor(FrameColours::colour(s.tintByte));
        button->setPosition(win.width / 2 + s.dx, win.height - s.y + shift);
        addChild(button, 1, s.tag);
        eng::Node* renderer = button->getRendererNormal();
        eng::Node* content = nullptr;
        if (s.icon) {
            // Named by its frame, so a look at the node tree tells the switch's state.
            content = eng::Sprite::createWithSpriteFrameName(s.icon);
            content->setName(s.icon);
        } else {
            eng::Label* label =
                data->localfunc_gdcGetLocaleLabel(data->localfunc_gdcGetText(s.text), boldFontName, 55);
            content = label;
        }
        const eng::Size size = button->getContentSize();
        content->setPosition(size.width / 2, size.height / 2);
        // kIconTag and kSoundTag are both 1. They do not clash, because the icon is a child of the
        // renderer while the buttons are children of the page.
        if (renderer)
            renderer->addChild(content, 1, kIconTag);
        else
            button->addChild(content, 1, kIconTag);
        button->addClickEventListener(
            [this, button](eng::Ref*) { localfunc_layerSettingButtonClicked(button); });
    }
    localfunc_layerSettingCreate();
    return true;
}

void xjqz_layer_setting::localfunc_layerSettingCreate() {
    topBar =
        PageWidgets::titleBar(this, 0, topBarHeight, themeColour1, std::nullopt, kTitleText, boldFontName, 80)
            .bar;
}

eng::ui::Button* xjqz_layer_setting::getButton(int tag) const {
    return dynamic_cast<eng::ui::Button*>(getChildByTag(tag));
}

// Gives an empty string for an unknown tag and also for the share and seventh buttons, whose
// content is a label and so fails the cast to a sprite.
std::string xjqz_layer_setting::iconOf(int tag) const {
    eng::ui::Button* button = getButton(tag);
    if (!button || !button->getRendererNormal()) return {};
    auto* icon = dynamic_cast<eng::Sprite*>(button->getRendererNormal()->getChildByTag(kIconTag));
    return icon ? icon->getSourceName() : std::string();
}

void xjqz_layer_setting::localfunc_layerSettingButtonClicked(eng::ui::Button* button) {
    if (!button) return;
    auto* music = xjqz_music_ctrl::getInstance();
    // The click is requested before the switch is handled, so it plays under the sound setting
    // that was in force when the button was pressed.
    music->localfunc_playEffect(sounds::kButton, false);
    switch (button->getTag()) {
        case kSoundTag: {
            music->localfunc_mcSoundOn(!music->localfunc_isSoundOn());
            // The icon follows the state read back from the controller after the change, not an
            // assumed opposite of the old one.
            setIcon(button, music->localfunc_isSoundOn() ? kSoundOn : kSoundOff);
            break;
        }
        case kNotifyTag:
            // Without the host's permission the stored switch is left alone and the player is sent
            // to the notification settings instead.
            if (!xjqz_bridge_ad::localfunc_canPushMessage()) {
                xjqz_bridge_ad::localfunc_jumpToNotification();
                break;
            }
            gdc()->localfunc_gdcSetNotify(!gdc()->localfunc_gdcIsNotifyOn());
            setIcon(button, gdc()->localfunc_gdcIsNotifyOn() ? kNotifyOn : kNotifyOff);
            break;
        case kRateTag:
            xjqz_bridge_ad::localfunc_rate(false, false);
            break;
        case kShareTag:
            localfunc_screenShot();
            break;
        // The third and seventh buttons end up here and do no more than play the click.
        default:
            break;
    }
}

void xjqz_layer_setting::localfunc_screenShot() {
    eng::Node* owner = getParent() ? getParent() : this;
    // Removes a picture left under the same tag, so that no more than one is ever on the owner.
    owner->removeChildByTag(kSharePictureTag);
    auto* picture = eng::Sprite::create(kSharePicture);
    // With its anchor at the lower left corner and its position at the origin, the picture fills
    // exactly the area whose size is passed to the save.
    picture->setAnchorPoint({0, 0});
    picture->setPosition(0, 0);
    owner->addChild(picture, kSharePictureZ, kSharePictureTag);
    const eng::Size s = picture->getContentSize();
    // The casts drop fractions, so the saved area has whole sides: a width of 1080.5 becomes 1080.
    const eng::Size whole{static_cast<float>(static_cast<int>(s.width)),
                          static_cast<float>(static_cast<int>(s.height))};
    // The share waits for the written file: the host reads it.
    const eng::RefPtr<xjqz_layer_setting> self(this);
    // The callback holds a counted reference to the page, so the page outlives the save even if it
    // is closed in the meantime.
    Screenshot::save(kShareFile, whole, [self](bool saved) {
        if (!saved) {
            eng::logWarn("settings: the share picture could not be saved");
            return;
        }
        self->localfunc_layerSettingShareImage(0);
    });
    owner->removeChildByTag(kSharePictureTag);
}

void xjqz_layer_setting::localfunc_layerSettingShareImage(float) {
    xjqz_bridge_ad::localfunc_share("", "", true);
}

void xjqz_layer_setting::localfunc_createUILoading() {
    AdEvents::showCurtain(getParent() ? getParent() : this, boldFontName);
}
