// The word-connecting screen (game 800) on the puzzle frame. word::Board decides every choice of a
// swipe, the answer check, the hints and the saved progress; this layer builds the letter wheel and
// the answer boxes from it, turns touches into its calls, draws the preview word and the trail, and
// runs the feedback, the bonus-letter flight, the win sequence, the shuffle, the finger
// demonstration of the first levels and the bonus-word button.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/base/scene.h"
#include "engine/nodes/draw_node.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/layout.h"
#include "frame/layer_root.h"
#include "puzzles/common/view/engine_sources.h"
#include "puzzles/slide/word/view/character.h"
#include "puzzles/slide/word/word_board.h"

namespace eng {
class Event;
class Touch;
}  // namespace eng

class xjqz_word_layer : public xjqz_layer_root {
  public:
    static constexpr int kGameId = 800;
    static constexpr int kBonusPopupZ = 20;
    static constexpr int kHelpZ = 10;
    static constexpr int kChestSize = 50;

    static eng::Scene* localfunc_scene(int gameId, int difficulty, int level);
    static xjqz_word_layer* create(int gameId, int difficulty, int level);
    ~xjqz_word_layer() override;

    bool init(int gameId, int difficulty, int level);
    // The running animations and the board step under way.
    std::vector<std::string> unsettled() const override {
        std::vector<std::string> out = xjqz_layer_root::unsettled();
        if (shuffling_) out.emplace_back("a shuffle is under way");
        return out;
    }
    void localfunc_LayerRoot_nextLevelPrepare() override;
    void localfunc_LayerRoot_pushNewLevelDataAction() override;
    void localfunc_LayerRoot_resetLevel() override;
    void localfunc_LayerRoot_useHint() override;
    void localfunc_LayerRoot_hideButtonCustom(bool animate) override;
    void localfunc_LayerRoot_showButtonCustom(bool animate) override;

    virtual bool onTouchBegan(eng::Touch* touch, eng::Event* event);
    virtual void onTouchMoved(eng::Touch* touch, eng::Event* event);
    virtual void onTouchEnded(eng::Touch* touch, eng::Event* event);

    void localfunc_touchbegin(eng::Vec2 point, bool demo);
    void localfunc_touchmove(eng::Vec2 point, bool demo);
    void localfunc_touchend(eng::Vec2 point, bool check);
    bool localfunc_WordLayer_canShowBeibaoBtn() const;
    void localfunc_WordLayer_startFingerHint();
    void localfunc_WordLayer_endFingerHint();

    // For the screen's tests and scripts.
    const word::Board& board() const { return board_; }
    const std::vector<xjqz_character*>& wheelTiles() const { return wheelTiles_; }
    eng::Node* wheelNode() const { return wheel_; }
    eng::ui::ImageView* answerPanel() const { return panel_; }
    eng::ui::ImageView* previewBar() const { return preview_; }
    eng::ui::Layout* messageStrip() const { return strip_; }
    eng::ui::Button* bonusButton() const { return bonusButton_; }
    const std::vector<eng::Node*>& trailSegments() const { return segments_; }
    bool newestLevel() const { return newest_; }
    // The answer box of answer a (from 1), letter m; none when the answer has no boxes.
    xjqz_character* box(int answer, int letter) const;
    // World position of the wheel tile showing wheel letter i (creation order).
    eng::Vec2 tileWorld(std::size_t i) const;

  protected:
    xjqz_word_layer() = default;

  private:
    void initColors();
    void reloadBtnPosition();
    void initData();
    void createCharacters();
    void createCharacterOnBoard();
    void touchInPoint(eng::Vec2 point, bool demo);
    void reloadChooseCharacter();
    void drawLine();
    void drawLineWithPoint(eng::Vec2 a, eng::Vec2 b);
    void drawTailWithPoint(eng::Vec2 a, eng::Vec2 b, float from, float width);
    void clearTrail();
    void checkAnswer();
    void showChooseCharacterAct(word::Feedback kind, bool show);
    void showHint(const std::string& text);
    void hideHint();
    void createBounsChar(const std::string& word);
    void revealAnswer(int answer);
    void startWin();
    void gamewin();
    void saveData();
    void openBonusPopup();
    void checkShowHint();
    void startHint();
    void stopDemoFollow();

    word::Level level_;
    puzzles::EngineRandom random_;
    word::Board board_{word::Level{}, random_, false};
    std::string layoutColumns_;
    int layoutA_ = 0;
    int layoutB_ = 0;
    bool layoutFound_ = false;

    eng::ui::Layout* strip_ = nullptr;
    eng::DrawNode* trail_ = nullptr;
    bool shuffling_ = false;
    eng::ui::Button* bonusButton_ = nullptr;
    bool newest_ = false;
    std::vector<xjqz_character*> wheelTiles_;
    std::vector<eng::Vec2> trailPoints_;
    std::vector<eng::Node*> segments_;
    std::array<eng::Color3B, 7> dark_{};
    std::array<eng::Color3B, 7> light_{};
    std::string lastFound_;
    float tileScale_ = 0.8f;
    eng::ui::ImageView* panel_ = nullptr;
    eng::ui::ImageView* preview_ = nullptr;
    eng::Node* wheel_ = nullptr;
    std::string text60_, text61_, text62_;
    eng::Color3B colours_[5];
    bool demoFollow_ = false;
};
