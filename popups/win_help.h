// The how-to-play popup: one content panel per game of its editor file and three pages for the word
// game. Page 1 of the word game plays itself: a finger swipes P, L, A, Y on four letter tiles while a
// line follows it, the letters appear in a word bar that turns green, and it all starts again every
// 5 s. The word layer opens page 3 (bonus words) once per installation.
#pragma once

#include <string>
#include <vector>

#include "engine/actions/action.h"
#include "engine/nodes/sprite.h"
#include "engine/ui/image_view.h"
#include "frame/win_root.h"
#include "puzzles/slide/word/view/character.h"

class xjqz_win_help : public xjqz_win_root {
  public:
    static constexpr int kPanelTags[8] = {47, 40, 28, 38, 16, 165, 135, 105};

    // Autoreleased; none when the popup base cannot be built.
    static xjqz_win_help* create(int gameId, int page);
    bool init(int gameId, int page);
    void localfunc_onKJEvent(const localstc_k_j_event& event) override;

    void localfunc_winHelpShowLevel1_1();
    void localfunc_winHelpCreateLevelAction(eng::Node* panel);
    void localfunc_winHelpCreateFinger();
    eng::FiniteTimeAction* localfunc_winHelpPlayFingerAni(int order);
    void localfunc_winHelpStartHint();
    void localfunc_winHelpTouchBegin(eng::Vec2 point);
    void localfunc_winHelpTouchMove(eng::Vec2 point);
    void localfunc_winHelpTouchInPoint(eng::Vec2 point);
    void localfunc_winHelpTouchEnd(eng::Vec2 point, bool check);
    void localfunc_winHelpDrawLine();
    void localfunc_winHelpDrawLineWithPoint(eng::Vec2 from, eng::Vec2 to);
    void localfunc_winHelpReloadChooseChar();
    void localfunc_winHelpShowTrueAction();
    void localfunc_winHelpShowEndAction();

    // For tests.
    eng::Node* rootNode() const { return root_; }
    eng::ui::ImageView* wordBar() const { return bar_; }
    const std::vector<xjqz_character*>& tiles() const { return tiles_; }
    const std::vector<xjqz_character*>& selection() const { return selection_; }
    const std::vector<eng::Node*>& lineSegments() const { return segments_; }
    eng::Sprite* finger() const { return finger_; }
    // The word in the bar ("" when it is hidden).
    std::string barWord() const;

  private:
    void leave(bool closeButton);

    eng::Node* root_ = nullptr;
    eng::Sprite* finger_ = nullptr;
    eng::Node* demo_ = nullptr;
    eng::ui::ImageView* barBack_ = nullptr;
    eng::ui::ImageView* bar_ = nullptr;
    std::vector<xjqz_character*> tiles_;
    std::vector<xjqz_character*> selection_;
    std::vector<eng::Vec2> points_;
    std::vector<eng::Node*> segments_;
    float tileScale_ = 0.65f;
};
