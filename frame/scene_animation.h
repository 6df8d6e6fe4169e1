// The curtain of a puzzle screen: ten bands in the theme colour that close from the bottom up
// (cover, complete at 0.51 s) or open from the bottom up (reveal, cleared at 1.0 s).
#pragma once

#include "engine/base/layer.h"

class xjqz_scene_animation : public eng::Layer {
  public:
    static xjqz_scene_animation* create();
    virtual bool init();

    void localfunc_sAniShowChangeSceneAction(bool cover);

    eng::Node* getContainer() const { return container; }
    static constexpr int kContainerZ = 99;

  protected:
    eng::Node* container = nullptr;
    eng::Color3B themeColour;

  private:
    void playCover();
    void playReveal();
};
