// Small pieces the reward popups share: the buttons that act once (the first press disables them
// all), lookups of tagged children that log a missing one, the turning light and the pulse.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/node.h"
#include "engine/base/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

class PopupParts {
  public:
    // The popup keeps its parts as a member (the buttons' handlers point at it) and attaches the
    // editor file's root once it is loaded.
    void attach(eng::Node* root, std::string file) {
        root_ = root;
        file_ = std::move(file);
        buttons_.clear();
        taken_ = false;
    }

    eng::Node* node(int tag) const;
    eng::ui::Text* text(int tag) const;
    eng::ui::Button* button(int tag) const;
    void tint(int tag, int byte) const;
    // The bold font and, for a non-zero id, the text of that id.
    void setText(int tag, const std::string& boldFont, int textId) const;

    // A button of the set: the first press of any of them disables all and runs its action; later
    // presses do nothing. Returns the button (null when absent).
    eng::ui::Button* wireOnce(int tag, std::function<void()> press);
    // Disables every button of the set; false when they already were.
    bool take();
    bool taken() const { return taken_; }

    // Loads the editor file's root node, centres it in the window (dy units higher), adds it to
    // the popup at z and attaches it.
    eng::Node* load(eng::Node* popup, const char* file, int z, float dy = 0);

    // Takes the day's daily reward: a hint sale (2 hours after a video) or the coins with their
    // analytics reason, then the reward date and count.
    static void takeDailyReward(bool hintSale, bool videoWatched, int coins, const char* reason);
    // The coin burst of the popup's parent screen, when the parent is a popup base.
    static void coinBurstOnParent(eng::Node* popup);

    // A new scene holding a new popup whose init() succeeded (an empty scene otherwise).
    template <class Popup>
    static eng::Scene* sceneWith() {
        eng::Scene* scene = eng::Scene::create();
        auto* popup = new Popup();
        popup->autorelease();
        if (popup->init()) scene->addChild(popup);
        return scene;
    }
    static void play(const char* sound);

    // RotateBy 45 degrees every 0.5 s, for ever.
    static void turnForever(eng::Node* node);
    // Scale to `peak` in 0.1 s and back to `rest` in 0.1 s.
    static void pulse(eng::Node* node, float peak = 2.0f, float rest = 1.0f);

  private:
    eng::Node* root_ = nullptr;
    std::string file_;
    std::vector<eng::ui::Widget*> buttons_;
    bool taken_ = false;
};
