// A scroll view that stacks its items (top down or left to right) with a margin between them.
#pragma once

#include <vector>

#include "engine/ui/scroll_view.h"

namespace eng::ui {

class ListView : public ScrollView {
  public:
    enum class Gravity { LEFT, RIGHT, CENTER_HORIZONTAL, TOP, BOTTOM, CENTER_VERTICAL };

    static ListView* create();
    ListView();

    void pushBackCustomItem(Widget* item);
    // An index past the end appends.
    void insertCustomItem(Widget* item, std::size_t index);
    void removeItem(std::size_t index);
    void removeLastItem();
    void removeAllItems();
    Widget* getItem(std::size_t index) const;
    const std::vector<Widget*>& getItems() const { return items_; }
    // -1 when the item is not in the list.
    long getIndex(const Widget* item) const;

    void setItemsMargin(float margin);
    float getItemsMargin() const { return margin_; }
    void setGravity(Gravity g);

    // Puts item `index` so its `itemAnchor` point lies at `ratioInView` of the view (0,0 bottom-left).
    void jumpToItem(std::size_t index, Vec2 ratioInView, Vec2 itemAnchor);

    void doLayout() override;

  private:
    std::vector<Widget*> items_;  // owned through the inner container
    float margin_ = 0;
    Gravity gravity_ = Gravity::CENTER_HORIZONTAL;
};

}  // namespace eng::ui
