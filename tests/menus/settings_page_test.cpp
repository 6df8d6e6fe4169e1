/*
 * Taps the settings page's tagged buttons and checks what each tap changes: the icon, the stored
 * flag or the calls the recording host received. Most tests show the page alone in a new scene,
 * while the share test puts it under a parent node, where the share picture would be found. That
 * test also replaces the screenshot hook, so it decides itself when a save ends and whether it
 * succeeded. The last two tests read only the layout, including how it shifts with the device
 * class.
 */
#include <gtest/gtest.h>

#include <functional>

#include "core/app_keys.h"
#include "core/music_ctrl.h"
#include "core/settings_keys.h"
#include "frame/frame_screens.h"
#include "menus/layer_setting.h"
#include "services/bridge_ad.h"
#include "tests/menus/pages_fixture.h"

namespace {

using Ctrl = xjqz_game_data_ctrl;
using Page = xjqz_layer_setting;

class SettingsPage : public PagesTest {
  protected:
    // Each call builds a new page and makes its scene the running one, so a page pointer from an
    // earlier call must not be used afterwards.
    Page* open() { return show(Page::create()); }
    void press(Page* page, int tag) { tap(centre(page->getButton(tag))); }
};

TEST_F(SettingsPage, TheSoundButtonSwitchesTheStoredSoundAndItsIconAndARestartKeepsIt) {
    Page* page = open();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->iconOf(Page::kSoundTag), "hmqz_szz08.png");
    press(page, Page::kSoundTag);
    EXPECT_FALSE(xjqz_music_ctrl::getInstance()->localfunc_isSoundOn());
    // The fallback passed here is true, so false can only come from the stored value.
    EXPECT_FALSE(Ctrl::localfunc_gdcGetBoolForKey(keys::kMusicOpen, true));
    EXPECT_EQ(page->iconOf(Page::kSoundTag), "hmqz_szz09.png");

    // The page is built anew after the restart, so its icon has to come from the stored flag and
    // not from the old page's state.
    env.restartApp();
    page = open();
    EXPECT_EQ(page->iconOf(Page::kSoundTag), "hmqz_szz09.png");
    press(page, Page::kSoundTag);
    EXPECT_TRUE(xjqz_music_ctrl::getInstance()->localfunc_isSoundOn());
    EXPECT_EQ(page->iconOf(Page::kSoundTag), "hmqz_szz08.png");
}

TEST_F(SettingsPage, TheNotificationButtonSwitchesTheStoredFlag) {
    // Set explicitly, so the test does not depend on the flag's default.
    Ctrl::getInstance()->localfunc_gdcSetNotify(false);
    Page* page = open();
    EXPECT_EQ(page->iconOf(Page::kNotifyTag), "hmqz_szz06.png");
    press(page, Page::kNotifyTag);
    EXPECT_TRUE(Ctrl::getInstance()->localfunc_gdcIsNotifyOn());
    // This flag is stored as an int, unlike the sound's bool; with a fallback of 0, the 1 proves
    // that it was written.
    EXPECT_EQ(Ctrl::localfunc_gdcGetIntForKey(keys::kNotificationOpen, 0), 1);
    EXPECT_EQ(page->iconOf(Page::kNotifyTag), "hmqz_szz05.png");
    press(page, Page::kNotifyTag);
    EXPECT_FALSE(Ctrl::getInstance()->localfunc_gdcIsNotifyOn());
    EXPECT_EQ(page->iconOf(Page::kNotifyTag), "hmqz_szz06.png");
}

TEST_F(SettingsPage, RateOpensTheStorePageAndTheTwoSpareButtonsDoNothing) {
    Page* page = open();
    // Cleared after the page is built, so the empty list below speaks for the two taps alone.
    host.clearCalls();
    press(page, Page::kThirdTag);
    press(page, Page::kSeventhTag);
    EXPECT_TRUE(host.calls().empty());
    EXPECT_TRUE(xjqz_music_ctrl::getInstance()->localfunc_isSoundOn());
    press(page, Page::kRateTag);
    ASSERT_EQ(host.callsOf("gotoLink").size(), 1u);
    EXPECT_EQ(host.callsOf("gotoLink")[0].args.at(0), xjqz_bridge_ad::storeLink());
}

TEST_F(SettingsPage, ShareWaitsForTheSavedPictureAndEachTapRendersItAgain) {
    // Holds each requested file name with its callback; the hook captures this list by reference,
    // so it must not be called once the test has returned.
    std::vector<std::pair<std::string, std::function<void(bool)>>> saves;
    FrameScreens::current().saveScreenshot = [&saves](const std::string& file, eng::Size,
                                                      std::function<void(bool)> done) {
        saves.emplace_back(file, std::move(done));
    };
    auto* home = show(eng::Node::create());
    Page* page = Page::create();
    home->addChild(page, 2, 100);
    host.clearCalls();
    press(page, Page::kShareTag);
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_EQ(saves[0].first, "share.jpg");
    EXPECT_EQ(home->getChildByTag(Page::kSharePictureTag), nullptr);  // drawn into the picture, then gone
    EXPECT_TRUE(host.callsOf("share").empty());                       // not before the file exists
    // Time alone must not trigger the share; only the callback with true does.
    run(0.5f);
    EXPECT_TRUE(host.callsOf("share").empty());
    saves[0].second(true);
    EXPECT_EQ(host.callsOf("share").size(), 1u);

    press(page, Page::kShareTag);
    // A second request shows that the first picture is not reused, and its failure leaves the
    // share count at 1.
    ASSERT_EQ(saves.size(), 2u);
    saves[1].second(false);  // not saved: nothing to share
    EXPECT_EQ(host.callsOf("share").size(), 1u);
}

// The four square buttons stand apart as a grid, their rows as clearly as their columns, and the
// row below them keeps clear of them too.
TEST_F(SettingsPage, TheSquareButtonsStandApartInTheirGrid) {
    Page* page = open();
    const eng::Rect sound = page->getButton(Page::kSoundTag)->getBoundingBox();
    const eng::Rect notify = page->getButton(Page::kNotifyTag)->getBoundingBox();
    const eng::Rect third = page->getButton(Page::kThirdTag)->getBoundingBox();
    const eng::Rect share = page->getButton(Page::kShareTag)->getBoundingBox();
    constexpr float kGap = 20;
    // Y grows upwards, so the gap between rows is the upper button's bottom edge minus the lower
    // one's top edge.
    EXPECT_GE(sound.minY() - third.maxY(), kGap) << "between the rows";
    EXPECT_GE(notify.minX() - sound.maxX(), kGap) << "between the columns";
    EXPECT_GE(third.minY() - share.maxY(), kGap) << "above the share button";
}

TEST_F(SettingsPage, OnTheTallPhoneTheBarIsTallerAndTheGridLower) {
    struct Case {
        int deviceClass;
        float barHeight;
        float soundY;
    };
    // The sound button sits at 1920 - 504 - 80 = 1336 on class 1 and at 1161 on class 2, 175
    // lower; the bar's y is 1790 and 1710.
    for (const Case& c : {Case{1, 130, 1920 - 504 - 80}, Case{2, 210, 1920 - 504 - 255}}) {
        Ctrl::getInstance()->setDeviceClass(c.deviceClass);
        Page* page = open();
        EXPECT_FLOAT_EQ(page->getButton(Page::kSoundTag)->getPositionY(), c.soundY) << c.deviceClass;
        eng::Node* bar = nullptr;
        // The bar is recognised by its y position alone; the exact comparison works because these
        // whole numbers have exact float values.
        for (eng::Node* child : page->getChildren())
            if (child->getPositionY() == 1920 - c.barHeight) bar = child;
        ASSERT_NE(bar, nullptr) << c.deviceClass;
        EXPECT_FLOAT_EQ(bar->getContentSize().height, c.barHeight);
    }
}

}  // namespace
