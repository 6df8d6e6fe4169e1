// A backend client wired to fakes and to a loopback server, in a fresh writable folder.
#pragma once

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <chrono>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <tuple>
#include <vector>

#include "engine/platform/clock.h"
#include "engine/platform/file_utils.h"
#include "services/z_x_analytics.h"
#include "tests/support/loopback_server.h"

namespace testsupport {

using namespace std::chrono_literals;

// Both replies carry HTTP status 200 and differ only in the body's "success" flag, so a test that
// serves kRefused exercises a refusal stated in the JSON and not a failing status.
inline const LoopbackServer::Reply kOk{200, "{\"success\":true}"};
inline const LoopbackServer::Reply kRefused{200, "{\"success\":false}"};

// One dispatchEvent call kept by value. The defaulted equality lets a test compare a whole list of
// raised events with an expected list.
struct RaisedEvent {
    std::string name;
    std::string data;
    int value = 0;
    bool operator==(const RaisedEvent&) const = default;
};

class BackendTest : public ::testing::Test {
  protected:
    // The order matters: the writable folder and the clock are in place before the client exists,
    // and the server is up before makeClient asks for its base URL.
    void SetUp() override {
        char pattern[] = "/tmp/trove_backend_XXXXXX";
        // mkdtemp writes the final name over the X characters, which is why the pattern is a local
        // array and not a string literal. If it fails, the assertion leaves SetUp early and client
        // stays null.
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dir_ = pattern;
        eng::fileUtils().setWritableDir(dir_);
        eng::setClock(&clock_);
        server = std::make_unique<LoopbackServer>();
        client = makeClient();
    }

    void TearDown() override {
        // The client goes first, because its callbacks capture this fixture and its requests go to
        // the server. The clock is unhooked afterwards, before the clock_ member it points to is
        // destroyed.
        client.reset();
        server.reset();
        eng::setClock(nullptr);
        // With an error_code the removal reports failure without throwing, so a folder that cannot
        // be deleted does not fail the test.
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
        eng::fileUtils().setWritableDir("");
    }

    // Each call gives a separate client with the same device values, on the same server, folder
    // and settings map, so a second one can stand for a restart of the game.
    std::unique_ptr<xjqz_z_x_analytics> makeClient() {
        auto c = std::make_unique<xjqz_z_x_analytics>();
        c->setEnv(env());
        c->setBaseUrl(server->baseUrl());
        c->setRequestTimeout(2000ms);
        c->initValues("dev-1", "QuibbleTrove2", 1, "android4.1.1", 5);
        return c;
    }

    // The callbacks hold a raw pointer to the fixture, so a client given this environment must not
    // outlive it. Each callback takes mutex_, so it may be called from a thread other than the
    // test's.
    trove_services::BackendEnv env() {
        trove_services::BackendEnv e;
        e.readIntSetting = [this](const std::string& key, int fallback) {
            std::lock_guard<std::mutex> lock(mutex_);
            auto it = settings.find(key);
            return it == settings.end() ? fallback : it->second;
        };
        e.writeIntSetting = [this](const std::string& key, int value) {
            std::lock_guard<std::mutex> lock(mutex_);
            settings[key] = value;
        };
        e.gameDataText = [this] {
            std::lock_guard<std::mutex> lock(mutex_);
            return gameData;
        };
        e.socialState = [this] {
            std::lock_guard<std::mutex> lock(mutex_);
            return social;
        };
        e.dispatchEvent = [this](const std::string& name, const std::string& data, int value) {
            std::lock_guard<std::mutex> lock(mutex_);
            raised.push_back({name, data, value});
        };
        // The work is only queued here. Nothing handed over runs until the test calls drainMain,
        // which lets a test look at the state before and after.
        e.runOnMainThread = [this](std::function<void()> work) {
            std::lock_guard<std::mutex> lock(mutex_);
            mainQueue_.push_back(std::move(work));
        };
        return e;
    }

    // What the Director's tick does with the main-thread queue.
    void drainMain() {
        std::deque<std::function<void()>> work;
        {
            // The queue is swapped out under the lock and run without it. Work that raises an
            // event or queues more work takes mutex_ again, which would deadlock if it were still
            // held. Work queued during the run waits for the next drain.
            std::lock_guard<std::mutex> lock(mutex_);
            work.swap(mainQueue_);
        }
        for (auto& w : work) w();
    }

    // Returns a copy made under the lock, so the caller can inspect it while the client goes on
    // raising events.
    std::vector<RaisedEvent> raisedEvents() {
        std::lock_guard<std::mutex> lock(mutex_);
        return raised;
    }

    void setSocial(std::string id, bool ready) {
        std::lock_guard<std::mutex> lock(mutex_);
        social = {std::move(id), ready};
    }

    void setGameData(std::string text) {
        std::lock_guard<std::mutex> lock(mutex_);
        gameData = std::move(text);
    }

    // Every server path answers success.
    void serveAll(const LoopbackServer::Reply& reply = kOk) {
        for (const char* p :
             {"/user/logon", "/user/upgrade", "/event/submit", "/user/backup", "/feedback/submit"})
            server->setReply(p, reply);
        // The list path gets a fixed success with an empty array, whatever reply was passed in,
        // because its answer needs a "data" field.
        server->setReply("/feedback/list", {200, "{\"success\":true,\"data\":[]}"});
    }

    // Runs the passes up to and including the next report pass, count times over.
    void runReportPasses(int count) {
        // On a fresh fixture a count of 3 runs 1 + 30 + 30 = 61 passes. A later call with 1 runs
        // 30 more, because reported_ is kept between calls.
        for (int i = 0; i < count; ++i) {
            // The first pass of a client reports; after that every 30th does.
            const int passes = reported_ ? 30 : 1;
            for (int j = 0; j < passes; ++j) client->runPass();
            reported_ = true;
        }
    }

    std::string queueFile() const { return xjqz_z_x_analytics::eventFilePath(); }
    bool queueFileExists() const { return std::filesystem::exists(queueFile()); }
    // A file that cannot be read gives an empty string, so use queueFileExists to tell a missing
    // file from an empty one.
    std::string queueFileText() const { return eng::fileUtils().readText(queueFile()).value_or(""); }

    std::vector<std::string> paths() const {
        std::vector<std::string> out;
        for (const auto& r : server->requests()) out.push_back(r.path);
        return out;
    }

    eng::ManualClock clock_{1000};
    std::unique_ptr<LoopbackServer> server;
    std::unique_ptr<xjqz_z_x_analytics> client;
    std::map<std::string, int> settings;
    std::string gameData;
    trove_services::BackendSocial social;
    std::vector<RaisedEvent> raised;

  private:
    std::string dir_;
    bool reported_ = false;
    // Guards settings, gameData, social, raised and mainQueue_, which the callbacks share with the
    // test.
    std::mutex mutex_;
    std::deque<std::function<void()>> mainQueue_;
};

// Sum of actValue per key over the "arrs" of a batch text.
inline std::map<std::string, int> batchValues(const std::string& text) {
    // Entries with the same key are added up: "a" with 2 and "a" with 3 give a single "a" of 5.
    // Text that does not parse, is not an object or has no "arrs" gives an empty map.
    std::map<std::string, int> out;
    rapidjson::Document doc;
    doc.Parse(text.data(), text.size());
    if (doc.HasParseError() || !doc.IsObject() || !doc.HasMember("arrs")) return out;
    for (const auto& e : doc["arrs"].GetArray()) out[e["actKey"].GetString()] += e["actValue"].GetInt();
    return out;
}

}  // namespace testsupport
