/*
 * Checks that message boxes are recorded with or without a presenter, and that a presenter may
 * open another one.
 */
#include "engine/platform/message_box.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

TEST(MessageBox, MessagesAreRecordedAndHandedToThePresenter) {
    eng::MessageBox box;
    std::vector<std::string> presented;
    box.setPresenter([&](const eng::MessageBox::Message& m) { presented.push_back(m.title + "/" + m.text); });
    box.show("Network error", "Oops");
    box.setPresenter(nullptr);
    box.show("Saved", "Done");
    // show takes the text first and the title second, hence the order here.
    EXPECT_EQ(presented, std::vector<std::string>{"Oops/Network error"});
    ASSERT_EQ(box.shown().size(), 2u);
    EXPECT_EQ(box.shown()[1].text, "Saved");
    box.reset();
    EXPECT_TRUE(box.shown().empty());
}

TEST(MessageBox, APresenterMayShowAnotherBoxWithoutDeadlock) {
    eng::MessageBox box;
    box.setPresenter([&](const eng::MessageBox::Message& m) {
        // The text check ends the recursion after one nested box.
        if (m.text == "first") box.show("second", "");
    });
    std::thread other([&] { box.show("first", ""); });
    other.join();
    EXPECT_EQ(box.shown().size(), 2u);
}
