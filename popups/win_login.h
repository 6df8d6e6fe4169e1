// The social sign-in and cloud-backup popup: a sign-in error notice, the choice between the cloud
// backup's progress and this device's, the confirmation of that choice (which restores the backup
// when chosen and turns the cloud backup on), sign-out and sign-in. One page shows at a time.
#pragma once

#include <functional>

#include "engine/base/scene.h"
#include "frame/win_root.h"

class xjqz_win_login : public xjqz_win_root {
  public:
    enum Page { kError = 1, kChoose = 2, kConfirm = 3, kSignOut = 4, kSignIn = 5 };
    enum Choice { kNoChoice = 0, kCloud = 1, kDevice = 2 };

    static constexpr const char* kErrorFile = "Game_Dialog/UI_LoginError/qz_loginError.csb";
    static constexpr const char* kChooseFile = "Game_Dialog/UI_DateSelect/qz_dateSelect.csb";
    static constexpr const char* kConfirmFile = "Game_Dialog/UI_DateMine/qz_Determine.csb";
    static constexpr const char* kAccountFile = "Game_Dialog/UI_MistakeTips/qz_MistakeTip.csb";

    // The home scene the confirmation goes to (the home registers it).
    using HomeSceneBuilder = std::function<eng::Scene*(int gameId, bool scrollToGame)>;
    static void setHomeSceneBuilder(HomeSceneBuilder builder);

    // A popup whose init succeeded, showing no page yet; null when init failed.
    static xjqz_win_login* create();

    bool init() override;
    // The base's ad events are for the running screen, not for its popups.
    void localfunc_onKJEvent(const localstc_k_j_event&) override {}
    // Builds page 1 to 5 in place of the one on show; other numbers build nothing.
    void localfunc_winLoginCreate(int page);

    // What the sign-in page's sign-in button starts (the opener's social sign-in).
    void setSignIn(std::function<void()> signIn) { signIn_ = std::move(signIn); }

    eng::Node* getPageNode() const { return pageNode_; }
    int getPage() const { return page_; }
    int getDataChoice() const { return dataChoice_; }

  private:
    void buildError();
    void buildChoose();
    void buildConfirm();
    void buildAccount(bool signIn);
    // Loads the page's editor file and puts it on show in place of the one before, which goes at
    // the end of the frame, so a button of it may still finish its own tap.
    eng::Node* showPage(int page, const char* file);

    // The first press on a page counts; later ones, and any while the popup leaves, do nothing.
    bool takePress();
    void wire(const char* path, std::function<void()> action);
    void close(const char* firstSound);
    void choose(int choice);
    void confirm();

    eng::Node* pageNode_ = nullptr;
    int page_ = 0;
    int dataChoice_ = kNoChoice;
    bool slideInOnce_ = false;
    bool pressed_ = false;
    std::function<void()> signIn_;
};
