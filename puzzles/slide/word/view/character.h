// The letter tile of the word game: one letter on a picture of the sheet "Game_PngPlist/gmqz_pdc.plist",
// either a wheel letter (not filled: the tile takes the base colour with an inner disc) or one box of
// an answer (filled: grey box; the letter pops in on a two-disc background). It also shows a faint
// hint letter. It knows nothing of words or levels.
#pragma once

#include <string>

#include "engine/base/math.h"
#include "engine/nodes/label.h"
#include "engine/ui/image_view.h"

class xjqz_character : public eng::ui::ImageView {
  public:
    static constexpr int kLetterTag = 101;
    static constexpr int kHintTag = 102;
    static constexpr int kBackgroundTag = 103;
    static constexpr int kLeavingBackgroundTag = 146;

    // Autoreleased; none when the picture cannot be loaded.
    static xjqz_character* localfunc_createCharacter(const std::string& letter, const std::string& background,
                                                     bool filled, bool animate, eng::Color3B inner,
                                                     eng::Color3B base);
    bool localfunc_initCharacter(const std::string& letter, const std::string& background, bool filled,
                                 bool animate, eng::Color3B inner, eng::Color3B base);

    void localfunc_Character_setContentString(const std::string& letter, bool animate);
    void localfunc_Character_setHintString(const std::string& letter);
    bool localfunc_Character_hasHint() const;
    std::string localfunc_Character_getContentString() const;
    void localfunc_Character_createZimuBg(bool animate, float opacity);

    bool contentSet() const { return contentSet_; }
    eng::Label* letterLabel() const { return letterLabel_; }

  private:
    eng::Label* letterLabel_ = nullptr;
    std::string fontName_;
    eng::Color3B base_;
    eng::Color3B inner_;
    bool contentSet_ = false;
};
