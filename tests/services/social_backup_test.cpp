// The push thread's cloud backup against the social controller's real state: it runs on its own
// thread while the main thread signs in, allows the backup and signs out.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/game_data_ctrl.h"
#include "services/z_x_analytics.h"
#include "tests/services/social_fixture.h"

using namespace std::chrono_literals;
using testsupport::kProfileAnn;
using testsupport::SocialTest;

namespace {

class SocialBackupTest : public SocialTest {
  protected:
    void SetUp() override {
        SocialTest::SetUp();
        for (const char* p : {"/user/logon", "/user/upgrade", "/event/submit", "/user/backup"})
            server->setReply(p, {200, R"({"success":true})"});
        server->setReply("/feedback/list", {200, R"({"success":true,"data":[]})"});
        backend = std::make_unique<xjqz_z_x_analytics>();
        trove_services::BackendEnv env;
        env.readIntSetting = [](const std::string&, int fallback) { return fallback; };
        env.writeIntSetting = [](const std::string&, int) {};
        env.gameDataText = [] { return xjqz_game_data_ctrl::getInstance()->localfunc_gdcGetGameData(); };
        xjqz_f_b_ctrl* social = ctrl;
        env.socialState = [social] { return social->socialState(); };
        env.dispatchEvent = [](const std::string&, const std::string&, int) {};
        env.runOnMainThread = [](std::function<void()>) {};
        backend->setEnv(std::move(env));
        backend->setBaseUrl(server->baseUrl());
        backend->setRequestTimeout(2000ms);
        backend->setPassInterval(1ms);
    }
    void TearDown() override {
        backend.reset();  // joins the push thread before the controller goes
        SocialTest::TearDown();
    }

    // Blocks until the push thread has finished one more report pass (each one submits the event
    // recorded here); false when none came in time.
    bool nextReportPass() {
        const std::size_t submits = server->countTo("/event/submit");
        backend->localfunc_recordEvent("pass", 1, 0, 1);
        for (int i = 0; i < 100 && server->countTo("/event/submit") == submits; ++i)
            server->waitForRequests(server->requests().size() + 1, 200ms);
        return server->countTo("/event/submit") > submits;
    }

    std::unique_ptr<xjqz_z_x_analytics> backend;
};

TEST_F(SocialBackupTest, TheProgressIsUploadedOnlyWhileSignedInWithPermission) {
    serveSignIn(kProfileAnn, {404, ""});
    backend->init("dev-1", "QuibbleTrove2", 1, "android4.1.1", 1);
    ASSERT_TRUE(nextReportPass());

    ctrl->localfunc_fbLoginOk("token");
    ASSERT_EQ(runSignIn(), std::vector<std::string>{"fbdok15"});
    ASSERT_TRUE(nextReportPass());
    ASSERT_TRUE(nextReportPass());
    EXPECT_EQ(server->countTo("/user/backup"), 0u);  // signed in, but not allowed yet

    ctrl->setBackupReady(true);
    ASSERT_TRUE(nextReportPass());
    ASSERT_TRUE(nextReportPass());
    const auto backups = server->requestsTo("/user/backup");
    ASSERT_EQ(backups.size(), 1u);
    EXPECT_EQ(backups[0].method, "POST");
    EXPECT_EQ(backups[0].header("Content-Type"), "application/json");
    EXPECT_EQ(backups[0].body, R"({"game":"QuibbleTrove","facebook":"1234567","backupData":)" +
                                   xjqz_game_data_ctrl::getInstance()->localfunc_gdcGetGameData() + "}");

    // Signed out, a changed progress stays on the device.
    ctrl->localfunc_logout();
    xjqz_game_data_ctrl::getInstance()->localfunc_gdcAddCoin(5);
    ASSERT_TRUE(nextReportPass());
    ASSERT_TRUE(nextReportPass());
    EXPECT_EQ(server->countTo("/user/backup"), 1u);
}

}  // namespace
