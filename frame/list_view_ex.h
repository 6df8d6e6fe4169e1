// The vertical list view with an animated insert and delete of items. While one runs the list is
// busy and further calls are dropped, not queued.
#pragma once

#include <vector>

#include "frame/standin/list_view.h"

class xjqz_ListViewEx : public standin::ListView {
  public:
    static xjqz_ListViewEx* create();
    virtual bool init();

    // Inserts the items (all of one height) after the item at index.
    void localfunc_addItemsByIndex(int index, const std::vector<standin::Widget*>& items);
    // Removes the count items after the item at index.
    void localfunc_deleteItemsByIndex(int index, int count);

    bool isBusy() const { return busy; }
    float getMoveDuration() const { return moveDuration; }

    static constexpr std::uint8_t kScrollBarOpacity = 80;
    static constexpr float kInsertWait = 0.03f;

  protected:
    bool busy = false;
    float moveDuration = 0.2f;

  private:
    void beginAnimation();
    void endAnimation();
};
