/*
 * Checks that typed text reaches the edit box being edited and that editingBox() picks the right
 * one when several are open. The fixture runs a scene in which front_ (z 1) lies over back_ (z 0).
 * Each test opens or closes their keyboards and reads the outcome from the boxes or from a Returns
 * delegate.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/director.h"
#include "engine/base/scene.h"
#include "engine/sdl/keyboard_text.h"
#include "engine/ui/edit_box.h"

namespace {

class Returns : public eng::ui::EditBoxDelegate {
  public:
    void editBoxReturn(eng::ui::EditBox* box) override { returned.push_back(box->getText()); }
    std::vector<std::string> returned;
};

class KeyboardTextTest : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::Director::reset();
        scene_ = eng::Scene::create();
        back_ = eng::ui::EditBox::create({200, 40}, "");
        front_ = eng::ui::EditBox::create({200, 40}, "");
        scene_->addChild(back_, 0);
        scene_->addChild(front_, 1);
        eng::Director::instance().runWithScene(scene_);
    }
    void TearDown() override { eng::Director::reset(); }
    eng::Scene* scene_ = nullptr;
    eng::ui::EditBox* back_ = nullptr;
    eng::ui::EditBox* front_ = nullptr;
};

TEST_F(KeyboardTextTest, TypedTextGoesToTheEditBoxBeingEdited) {
    EXPECT_FALSE(eng::sdl::sendKeyboardText("x"));
    Returns delegate;
    back_->setDelegate(&delegate);
    back_->openKeyboard();
    // The backspace must remove the b and leave the multi-byte 中 whole: "a", "a中b", "a中", "a中c".
    for (const char* key : {"a", "中b", "\b", "c"}) EXPECT_TRUE(eng::sdl::sendKeyboardText(key));
    EXPECT_EQ(back_->getText(), "a中c");
    EXPECT_EQ(front_->getText(), "");
    // A newline is not added to the text; it reaches the delegate as a return.
    eng::sdl::sendKeyboardText("\n");
    EXPECT_EQ(delegate.returned, (std::vector<std::string>{"a中c"}));
}

TEST_F(KeyboardTextTest, TheFrontMostVisibleEditingBoxWins) {
    back_->openKeyboard();
    front_->openKeyboard();
    EXPECT_EQ(eng::sdl::editingBox(), front_);
    front_->setVisible(false);
    EXPECT_EQ(eng::sdl::editingBox(), back_);
    // With front_ hidden though still open, closing back_ leaves no candidate.
    back_->closeKeyboard();
    EXPECT_EQ(eng::sdl::editingBox(), nullptr);
}

}  // namespace
