// Graph and backend answers nested deep enough to exhaust a recursive parser's stack: the sign-in
// fails as for any bad answer, and a backup that nests so deep offers nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/f_b_ctrl.h"
#include "tests/services/social_fixture.h"

namespace {

using testsupport::kProfileAnn;
using testsupport::LoopbackServer;
using testsupport::SocialTest;
using Paths = std::vector<std::string>;

TEST_F(SocialTest, DeeplyNestedAnswersFailTheSignInWithoutACrash) {
    const std::string deep(300000, '[');
    const LoopbackServer::Reply good{200, R"({"success":true,"data":"{}"})"};
    const struct {
        const char* name;
        std::string profile;
        std::string backup;
    } cases[] = {
        {"profile", deep, good.body},
        {"profile inside an object", "{\"id\":" + deep, good.body},
        {"backup", kProfileAnn, "{\"success\":" + deep},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        events->heard.clear();
        serveSignIn(c.profile, {200, c.backup});
        ctrl->localfunc_fbLoginOk("token");
        EXPECT_EQ(runSignIn(), Paths{"fbdf14"});
        settle();
        EXPECT_EQ(ctrl->fbId(), "");
    }
}

TEST_F(SocialTest, ABackupNestedTooDeepGivesNoBaseData) {
    serveSignIn(kProfileAnn, testsupport::backupReply("{\"level\":4,\"coin\":" + std::string(300000, '[')));
    ctrl->localfunc_fbLoginOk("token");
    ASSERT_EQ(runSignIn(), Paths{"fbdok15"});
    int level = -1, coin = -1;
    ctrl->localfunc_fbGetBaseData(level, coin);
    EXPECT_EQ(level, 0);
    EXPECT_EQ(coin, 0);
}

}  // namespace
