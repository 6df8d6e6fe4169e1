/*
 * Saves a picture of the running scene, through the registered saver if there is one and otherwise
 * by drawing the scene into a render texture.
 */
#include "frame/screenshot.h"

#include "engine/base/director.h"
#include "engine/base/scene.h"
#include "engine/nodes/render_texture.h"
#include "frame/frame_screens.h"

void Screenshot::save(const std::string& fileName, eng::Size size, std::function<void(bool)> done) {
    if (const auto& saver = FrameScreens::current().saveScreenshot) {
        saver(fileName, size, std::move(done));
        return;
    }
    eng::Scene* running = eng::Director::instance().getRunningScene();
    eng::RenderTexture* shot =
        eng::RenderTexture::create(static_cast<int>(size.width), static_cast<int>(size.height));
    if (!running || !shot) {
        done(false);
        return;
    }
    shot->begin();
    shot->visitNode(running);
    shot->end();
    // The callback gets a copy of done, because the original is still needed to report false when
    // the save cannot start.
    if (!shot->saveToFile(fileName, eng::RenderTexture::Format::JPG, false,
                          [done](eng::RenderTexture*, const std::string&) { done(true); }))
        done(false);
}
