/*
 * Makes the share picture in two passes and then opens the host's share. The whole window is saved
 * first, that picture is laid over the screen shifted down, and a smaller second shot cuts out the
 * play area. Each step starts from the callback or wait of the one before, and a failed save ends
 * the chain without sharing.
 */
#include "frame/level_share.h"

#include <string>

#include "engine/actions/delayed_call.h"
#include "engine/base/director.h"
#include "engine/base/ref.h"
#include "engine/nodes/sprite.h"
#include "engine/platform/file_utils.h"
#include "engine/render/texture_cache.h"
#include "frame/frame_keys.h"
#include "frame/screenshot.h"
#include "services/bridge_ad.h"

namespace LevelShare {

void share(eng::Node* screen, float topBarHeight, float bottomBarHeight) {
    const eng::Size win = eng::Director::instance().getWinSize();
    const std::string dir = eng::fileUtils().writablePath();
    // The file names are the same for every share, so a cached texture of an earlier shot could be
    // shown in place of the new one.
    eng::TextureCache::instance().removeTextureForKey(dir + frame_files::kTmpShot);
    eng::TextureCache::instance().removeTextureForKey(dir + frame_files::kScreenShot);
    const eng::Size whole{static_cast<float>(static_cast<int>(win.width)),
                          static_cast<float>(static_cast<int>(win.height))};
    // The save reports back later, so the callback holds its own reference to the screen.
    eng::RefPtr<eng::Node> self(screen);
    Screenshot::save(
        frame_files::kTmpShot, whole, [self, dir, win, topBarHeight, bottomBarHeight](bool saved) {
            if (!saved) return;
            eng::Node* frame = self.get();
            frame->runAction(eng::delayThenCall(0.1f, [frame, dir, win, topBarHeight, bottomBarHeight] {
                // The window's picture, lifted by the bottom bar, so the second shot holds the
                // play area between the two bars.
                auto* picture = eng::Sprite::create(dir + frame_files::kTmpShot);
                picture->setAnchorPoint({0.5f, 0});
                picture->setPosition(win.width / 2, -bottomBarHeight);
                frame->addChild(picture, frame_z::kTopmost);
                // With a window 1000 high and bars of 100 and 150, the area is 750 high and shows
                // the picture's strip from 150 to 900.
                const eng::Size area{win.width, win.height - topBarHeight - bottomBarHeight};
                eng::RefPtr<eng::Node> keep(frame);
                Screenshot::save(frame_files::kScreenShot, area, [keep](bool accepted) {
                    if (!accepted) return;
                    keep->runAction(
                        eng::delayThenCall(0.5f, [] { xjqz_bridge_ad::localfunc_shareFriend(); }));
                });
                picture->removeFromParent();
            }));
        });
}

}  // namespace LevelShare
