#include "frame/progress_notice.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/base/director.h"
#include "engine/nodes/label.h"
#include "engine/platform/settings_store.h"
#include "tests/frame/frame_test_base.h"
#include "tests/support/table_sources.h"

namespace {

class ProgressNotice : public testsupport::FrameTest {
  protected:
    void SetUp() override {
        // The shipped texts, for both languages of the notice.
        auto tables = testsupport::frameTables();
        tables[LOCALSTC_Text::kTable] = testsupport::jsonRecords("LOCALSTC_Text.json");
        env.useTables(tables);
        progress_notice::install();
    }
    // A folder the store cannot write into, for any user (root too): the name of its temporary
    // file is taken by a folder that is not empty, so it can be neither opened nor removed.
    void blockSaves() {
        std::filesystem::create_directories(env.writableDir() + "settings.json.tmp");
        std::ofstream(env.writableDir() + "settings.json.tmp/keep") << "x";
        env.restartSettings();
        eng::settings().setInt("probe", 1);
        eng::settings().flush();
        ASSERT_FALSE(eng::settings().lastSaveOk());
    }
    eng::Node* notice() const { return env.scene->getChildByTag(progress_notice::kTag); }
    static std::string textOf(const eng::Node* notice) {
        for (const eng::Node* child : notice->getChildren())
            if (const auto* label = dynamic_cast<const eng::Label*>(child)) return label->getString();
        return {};
    }
};

TEST_F(ProgressNotice, AFolderThatSavesShowsNothing) {
    eng::settings().setInt("probe", 1);
    ASSERT_TRUE(eng::settings().lastSaveOk());
    env.advance(1.0f);
    EXPECT_EQ(progress_notice::check(), nullptr);
    EXPECT_EQ(notice(), nullptr);
}

// The frame tick finds the failed save: one notice over everything, in the player's language, that
// goes after its time; the store failing on does not bring it back in the same run.
TEST_F(ProgressNotice, AFolderThatCannotBeWrittenIsToldOnceARunInThePlayersLanguage) {
    struct Case {
        int language;  // the player data's language type: 1 English, 0 Chinese
        const char* text;
    };
    const Case cases[] = {
        {1, "The game's folder cannot be written: progress will not be kept."},
        {0, "无法写入存档文件夹，本次的进度不会保存。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        progress_notice::install();  // a new run
        blockSaves();
        gdc()->localfunc_gdcSetLanguageType(c.language);
        env.step(1.0f / 60);
        eng::Node* shown = notice();
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->getLocalZOrder(), progress_notice::kZOrder);
        EXPECT_EQ(textOf(shown), c.text);
        eng::settings().setInt("probe", 2);  // fails again
        env.advance(1.0f);
        EXPECT_EQ(progress_notice::check(), nullptr);
        EXPECT_EQ(notice(), shown);
        env.advance(progress_notice::kShowSeconds + progress_notice::kFadeSeconds);
        EXPECT_EQ(notice(), nullptr);
        env.advance(1.0f);
        EXPECT_EQ(notice(), nullptr);
    }
}

}  // namespace
