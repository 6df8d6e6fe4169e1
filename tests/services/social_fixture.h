// The social-network controller on a fresh player, sending through its own HTTP client to a
// loopback server that plays both the graph root and the backend root.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "core/event_helper.h"
#include "core/z_x_event.h"
#include "engine/platform/http_client.h"
#include "services/f_b_ctrl.h"
#include "services/z_x_analytics.h"
#include "tests/support/core_env.h"
#include "tests/support/loopback_server.h"

namespace testsupport {

using namespace std::chrono_literals;

// Records the sign-in's outcome events.
class SocialEvents : public xjqz_z_x_event {
  public:
    SocialEvents() {
        localfunc_addKJandler("fbdok15", 0);
        localfunc_addKJandler("fbdf14", 0);
    }
    void localfunc_onKJEvent(const localstc_k_j_event& event) override { heard.push_back(event.name); }
    std::vector<std::string> heard;
};

inline constexpr const char* kProfileAnn = R"({"id":"1234567","name":"Ann"})";

// The backend's answer that carries this backup text.
inline LoopbackServer::Reply backupReply(const std::string& backupText) {
    return {200, R"({"success":true,"data":)" + xjqz_z_x_analytics::localfunc_addQuote(backupText) + "}"};
}

// Signs Ann in through the server, which answers the cloud load with `backup`; steps the
// controller and its client until the sign-in reports (at most a few hundred rounds).
inline void signInAnn(xjqz_f_b_ctrl& ctrl, eng::HttpClient& http, LoopbackServer& server,
                      LoopbackServer::Reply backup) {
    ctrl.setHttpClient(&http);
    ctrl.setGraphUrl(server.baseUrl());
    ctrl.setBackendUrl(server.baseUrl());
    server.setReply("/me", {200, kProfileAnn});
    server.setReply("/user/get-backup", std::move(backup));
    ctrl.localfunc_fbLoginOk("token");
    for (int i = 0; i < 300 && !ctrl.taskList().empty(); ++i) {
        ctrl.update(0);
        if (http.pending() > 0) http.waitForCompleted(50ms);
        http.drainCompleted();
    }
}

class SocialTest : public testsupport::CoreTest {
  protected:
    void SetUp() override {
        xjqz_z_x_event_helper::resetForTests();
        xjqz_f_b_ctrl::resetForTests();
        server = std::make_unique<LoopbackServer>();
        events = std::make_unique<SocialEvents>();
        ctrl = xjqz_f_b_ctrl::getInstance();
        ctrl->setHttpClient(&http);
        ctrl->setGraphUrl(server->baseUrl());
        ctrl->setBackendUrl(server->baseUrl());
    }
    void TearDown() override {
        xjqz_f_b_ctrl::resetForTests();
        events.reset();
        xjqz_z_x_event_helper::resetForTests();
    }

    // One frame: the controller's step, the answers that came in (waiting a little for one while a
    // request is out), then the event bus.
    void frame() {
        ctrl->update(0);
        if (http.pending() > 0) http.waitForCompleted(50ms);
        http.drainCompleted();
        xjqz_z_x_event_helper::getInstance()->update();
    }
    // Frames until the sign-in reports, at most maxFrames; the events heard.
    std::vector<std::string> runSignIn(int maxFrames = 200) {
        for (int i = 0; i < maxFrames && events->heard.empty(); ++i) frame();
        return events->heard;
    }
    // Frames until the controller has nothing left to do.
    void settle(int maxFrames = 200) {
        for (int i = 0; i < maxFrames && (!ctrl->taskList().empty() || http.pending() > 0); ++i) frame();
        frame();
    }

    // The standing answers of a player with a picture and the given backup reply.
    void serveSignIn(const std::string& profile, LoopbackServer::Reply backup) {
        server->setReply("/me", {200, profile});
        server->setReply("/1234567/picture", {200, "picture-bytes", "image/png"});
        server->setReply("/user/get-backup", std::move(backup));
    }

    static std::string savedProfile() {
        return xjqz_game_data_ctrl::localfunc_gdcGetStringForKey("XJ_FB_ME", "");
    }

    std::vector<std::string> paths() const {
        std::vector<std::string> out;
        for (const auto& r : server->requests()) out.push_back(r.path);
        return out;
    }

    eng::HttpClient http;
    std::unique_ptr<LoopbackServer> server;
    std::unique_ptr<SocialEvents> events;
    xjqz_f_b_ctrl* ctrl = nullptr;
};

}  // namespace testsupport
