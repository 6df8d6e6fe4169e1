// The engine's system message box. Headless it shows nothing: each message is recorded and handed
// to a replaceable presenter (the windowed build shows a real box through it).
#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace eng {

class MessageBox {
  public:
    struct Message {
        std::string text;
        std::string title;
    };
    using Presenter = std::function<void(const Message&)>;

    void show(const std::string& text, const std::string& title);
    std::vector<Message> shown() const;
    // Replaces the presenter (an empty function shows nothing). Returns the old one.
    Presenter setPresenter(Presenter presenter);
    // Forgets the record and the presenter.
    void reset();

  private:
    mutable std::mutex mutex_;
    std::vector<Message> shown_;
    Presenter presenter_;
};

// The process's message box.
MessageBox& messageBox();

}  // namespace eng
