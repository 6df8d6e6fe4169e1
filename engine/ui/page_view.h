// A horizontal scroll view of full-size pages that settles on one page after each drag.
#pragma once

#include <functional>
#include <vector>

#include "engine/ui/scroll_view.h"

namespace eng::ui {

class PageView : public ScrollView {
  public:
    enum class EventType { TURNING };
    using PageCallback = std::function<void(Ref*, EventType)>;
    // Part of a page width a drag must pass to turn the page.
    static constexpr float kTurnThreshold = 0.25f;
    static constexpr float kTurnTime = 0.3f;

    static PageView* create();
    PageView();

    void addPage(Widget* page);
    void insertPage(Widget* page, std::size_t index);
    void removePage(Widget* page);
    void removePageAtIndex(std::size_t index);
    void removeAllPages();
    const std::vector<Widget*>& getPages() const { return pages_; }
    const std::vector<Widget*>& getItems() const { return pages_; }
    Widget* getItem(std::size_t index) const { return index < pages_.size() ? pages_[index] : nullptr; }

    std::size_t getCurrentPageIndex() const { return current_; }
    // Shows the page at once (no event).
    void setCurrentPageIndex(std::size_t index);
    // Turns to the page over kTurnTime; the TURNING event follows when it arrives.
    void scrollToPage(std::size_t index);
    void addEventListener(PageCallback cb) { pageListener_ = std::move(cb); }

    void doLayout() override;

  protected:
    void handleRelease(Touch* touch) override;
    void onAutoScrollEnded() override;

  private:
    std::vector<Widget*> pages_;
    std::size_t current_ = 0;
    std::size_t target_ = 0;
    bool turning_ = false;
    PageCallback pageListener_;
};

}  // namespace eng::ui
