// Interim vertical list view until the engine's ListView lands: items stacked from the top of the
// inner container with a margin between them, laid out on request.
#pragma once

#include <cstdint>
#include <vector>

#include "frame/standin/scroll_view.h"

namespace standin {

class ListView : public ScrollView {
  public:
    void setItemsMargin(float margin) { margin_ = margin; }
    float getItemsMargin() const { return margin_; }

    void pushBackCustomItem(Widget* item);
    void insertCustomItem(Widget* item, std::size_t index);
    void removeItem(std::size_t index);
    const std::vector<Widget*>& getItems() const { return items_; }
    Widget* getItem(std::size_t index) const { return index < items_.size() ? items_[index] : nullptr; }
    long getIndex(const Widget* item) const;

    void requestDoLayout() { layoutDirty_ = true; }
    void doLayout();
    void stopAutoScroll() {}
    void setScrollBarOpacity(std::uint8_t opacity) { scrollBarOpacity_ = opacity; }
    std::uint8_t getScrollBarOpacity() const { return scrollBarOpacity_; }

  private:
    std::vector<Widget*> items_;
    float margin_ = 0;
    bool layoutDirty_ = false;
    std::uint8_t scrollBarOpacity_ = 80;
};

}  // namespace standin
