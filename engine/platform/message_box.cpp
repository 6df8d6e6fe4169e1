/*
 * Records each message, logs it and then hands it to the presenter if one is set. The mutex guards
 * only the record and the presenter.
 */
#include "engine/platform/message_box.h"

#include "engine/platform/log.h"

namespace eng {

void MessageBox::show(const std::string& text, const std::string& title) {
    Message message{text, title};
    Presenter presenter;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        shown_.push_back(message);
        // The copy stays callable if setPresenter or reset replaces the original meanwhile, and
        // the presenter may itself use this box.
        presenter = presenter_;
    }
    logInfo("message box: ", title, ": ", text);
    // Outside the lock: a presenter may block until the player closes the box.
    if (presenter) presenter(message);
}

std::vector<MessageBox::Message> MessageBox::shown() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return shown_;
}

MessageBox::Presenter MessageBox::setPresenter(Presenter presenter) {
    std::lock_guard<std::mutex> lock(mutex_);
    Presenter old = std::move(presenter_);
    presenter_ = std::move(presenter);
    return old;
}

void MessageBox::reset() {
    std::lock_guard<std::mutex> lock(mutex_);
    shown_.clear();
    presenter_ = nullptr;
}

MessageBox& messageBox() {
    static MessageBox box;
    return box;
}

}  // namespace eng
