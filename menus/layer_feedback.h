// The feedback screen, a support chat in a scene of its own: the thread of messages between the
// player and support, opened by a welcome message, and an edit box whose text goes to the backend
// server. Sending runs on a worker thread; its answer comes back as an in-app event carrying the
// id of the message it is for. Reached from the statistics page; its back button returns there.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/base/scene.h"
#include "engine/ui/edit_box.h"
#include "engine/ui/image_view.h"
#include "engine/ui/layout.h"
#include "engine/ui/table_view.h"
#include "frame/table_view_ex.h"
#include "frame/win_root.h"
#include "services/localstc_z_x_feedback.h"

class xjqz_layer_feedback : public xjqz_win_root,
                            public eng::ui::TableViewDataSource,
                            public xjqz_TableViewDelegateEx,
                            public eng::ui::EditBoxDelegate {
  public:
    static constexpr int kWelcomeText = 505;
    static constexpr int kFailText = 509;

    ~xjqz_layer_feedback() override;

    // A new scene holding a new feedback screen (without it when its init fails).
    static eng::Scene* localfunc_scene();

    bool init() override;
    void localfunc_layerFeedbackCreate();
    void localfunc_onKJEvent(const localstc_k_j_event& event) override;

    eng::Size tableCellSizeForIndex(eng::ui::TableView* table, std::size_t idx) override;
    eng::ui::TableViewCell* tableCellAtIndex(eng::ui::TableView* table, std::size_t idx) override;
    std::size_t numberOfCellsInTableView(eng::ui::TableView* table) override;
    void tableCellTouchedEx(xjqz_TableViewEx* view, eng::ui::TableViewCell* cell, eng::Vec2 point) override;

    void editBoxEditingDidBegin(eng::ui::EditBox*) override {}
    void editBoxTextChanged(eng::ui::EditBox*, const std::string&) override {}
    void editBoxReturn(eng::ui::EditBox* box) override;

    // Worker-thread body: hands the text to the backend client, which answers with the id.
    static void localfunc_layerFeedbackSubmit(std::string text, std::string requestId);
    // Starts the worker of a send; by default a detached thread. Tests pass one that they join.
    using WorkerStarter = std::function<void(std::function<void()> work)>;
    static void setWorkerStarter(WorkerStarter starter);
    void localfunc_layerFeedbackShowLoading();
    void localfunc_layerFeedbackRemoveLoading();

    const std::vector<localstc_z_x_feedback>& getMessages() const { return messages_; }
    xjqz_TableViewEx* getTable() const { return table_; }
    eng::ui::EditBox* getEditBox() const { return editBox_; }
    eng::ui::Layout* getLoadingOverlay() const { return overlay_; }
    eng::ui::ImageView* getBackButton() const { return backButton_; }
    bool isSending() const { return !sending_.empty(); }
    float getWrapWidth() const { return wrapWidth_; }

  private:
    eng::Size textSize(const std::string& text) const;
    void scrollToEnd();
    void back();

    std::vector<localstc_z_x_feedback> messages_;
    // The row height of each message, measured once: messages are only appended.
    std::vector<float> rowHeights_;
    // Messages on their way to the server, by request id.
    std::map<std::string, std::string> sending_;
    xjqz_TableViewEx* table_ = nullptr;
    eng::ui::EditBox* editBox_ = nullptr;
    eng::ui::Layout* overlay_ = nullptr;
    eng::ui::ImageView* backButton_ = nullptr;
    float wrapWidth_ = 500;
    bool leaving_ = false;
};
