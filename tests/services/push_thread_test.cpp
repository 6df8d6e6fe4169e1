/*
 * Drives the backend client against a loopback HTTP server and checks what it sends, what it keeps
 * after a failure and what it tells the main thread. Most tests step the passes by hand: a report
 * pass logs on if needed, submits recorded events, then sends a pending level, a changed backup
 * and sometimes a feedback list request. Events that could not be sent wait in a queue file, or in
 * memory if that file cannot be written. Results for the game are held until drainMain runs them.
 * The tests that call init use the client's own thread instead, so they wait on server requests.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/log.h"
#include "services/z_x_analytics.h"
#include "tests/services/backend_fixture.h"

using namespace std::chrono_literals;
using testsupport::BackendTest;
using testsupport::kOk;
using testsupport::kRefused;
using testsupport::LoopbackServer;
using testsupport::RaisedEvent;

TEST_F(BackendTest, RepliesDecideSuccessAndTheQueueFileKeepsWhatFailed) {
    struct Case {
        const char* name;
        LoopbackServer::Reply reply;
        bool accepted;
    };
    // A reply counts as success only with status 200 and a JSON object whose success is the
    // boolean true; the number 1 and the string "true" both fail. The Reply fields run status,
    // body, content type, delay, and whether the connection is dropped.
    const std::vector<Case> cases = {
        {"200 success true", kOk, true},
        {"200 success 1", {200, "{\"success\":1}"}, false},
        {"200 success \"true\"", {200, "{\"success\":\"true\"}"}, false},
        {"500 success true", {500, "{\"success\":true}"}, false},
        {"204 empty", {204, ""}, false},
        {"200 not JSON", {200, "<html>ok</html>", "text/html"}, false},
        {"200 JSON array", {200, "[true]"}, false},
        {"dropped connection", {200, "", "application/json", 0ms, true}, false},
        {"slower than the time-out", {200, "{\"success\":true}", "application/json", 5000ms}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The slow case delays its reply by 5000ms, so a 500ms limit makes the client give up
        // first. The other cases get a generous limit so that a busy machine does not turn them
        // into time-outs.
        client->setRequestTimeout(c.reply.delay.count() > 0 ? 500ms : 5000ms);
        // A batch left by the previous case would be merged into this one, and the file would then
        // hold k = 4 instead of 2.
        eng::fileUtils().remove(queueFile());
        server->setReply("/event/submit", c.reply);
        const std::string reply = client->localfunc_getPostResponse("/event/submit", "{}");
        EXPECT_EQ(xjqz_z_x_analytics::localfunc_isSuccess(reply), c.accepted) << reply;

        // The same reply is now met through the event path, which writes the batch to the queue
        // file when the submit fails and leaves no file when it is accepted.
        EXPECT_EQ(client->localfunc_doEvent({{"k", {"k", 2, 0, 1}}}), c.accepted);
        EXPECT_EQ(queueFileExists(), !c.accepted);
        if (!c.accepted) {
            EXPECT_EQ(testsupport::batchValues(queueFileText()), (std::map<std::string, int>{{"k", 2}}));
        }
    }
}

TEST_F(BackendTest, ReportPassesComeFirstThenEvery30thPass) {
    // A refused logon is tried again at every report pass, so the logon count marks those passes.
    // After an accepted logon the requests would stop and the marker would be lost.
    server->setReply("/user/logon", kRefused);
    std::vector<int> reportPasses;
    for (int pass = 1; pass <= 91; ++pass) {
        const std::size_t before = server->countTo("/user/logon");
        client->runPass();
        if (server->countTo("/user/logon") > before) reportPasses.push_back(pass);
    }
    // Report passes are 30 apart starting from the first: 1, 1 + 30 = 31, 61 and 91. Running 91
    // passes is just enough to see the fourth.
    EXPECT_EQ(reportPasses, (std::vector<int>{1, 31, 61, 91}));
}

TEST_F(BackendTest, FailedLogonsParkEveryBatchUntilOneSubmitSendsThemTogether) {
    serveAll();
    // Queued replies are used up in order before the standing one from serveAll, so logons one and
    // two fail and the third succeeds. The second failure carries success true under status 500,
    // which must still be refused.
    server->queueReplies("/user/logon", {kRefused, {500, "{\"success\":true}"}});
    client->localfunc_recordEvent("wins", 1, 0, 2);
    client->localfunc_recordEvent("level_100", 3, 1, 2);
    runReportPasses(1);
    EXPECT_EQ(paths(), (std::vector<std::string>{"/user/logon"}));
    EXPECT_EQ(testsupport::batchValues(queueFileText()),
              (std::map<std::string, int>{{"level_100", 3}, {"wins", 1}}));
    // Once the batch is in the file, memory must let go of it, or the next pass would add the same
    // counts a second time.
    EXPECT_TRUE(client->pendingEvents().empty());
    // The upgrade depends on a logon, so the level is still waiting.
    EXPECT_EQ(client->pendingLevel(), 5);

    client->localfunc_recordEvent("wins", 2, 0, 2);
    client->localfunc_recordEvent("level_100", 4, 1, 2);
    client->localfunc_setLevel(6);
    runReportPasses(1);
    EXPECT_EQ(server->countTo("/user/logon"), 2u);
    EXPECT_EQ(server->countTo("/event/submit"), 0u);
    // Merging follows the third argument of recordEvent: type 0 adds up, so wins is 1 + 2 = 3,
    // while type 1 does not, so level_100 goes from 3 to 4 rather than to 7.
    EXPECT_EQ(testsupport::batchValues(queueFileText()),
              (std::map<std::string, int>{{"level_100", 4}, {"wins", 3}}));

    client->localfunc_recordEvent("wins", 5, 0, 2);
    runReportPasses(1);
    EXPECT_TRUE(client->loggedOn());
    // The parked batch and the new events must travel in one request: wins is 3 from the file plus
    // 5 from memory, which makes 8, and level_100 keeps its 4.
    const auto submits = server->requestsTo("/event/submit");
    ASSERT_EQ(submits.size(), 1u);
    EXPECT_EQ(testsupport::batchValues(submits[0].body),
              (std::map<std::string, int>{{"level_100", 4}, {"wins", 8}}));
    EXPECT_FALSE(queueFileExists());
    // The logon body reports the level at that moment, and the upgrade follows in the same pass.
    EXPECT_NE(server->requestsTo("/user/logon").back().body.find("\"level\":6,"), std::string::npos);
    ASSERT_EQ(server->countTo("/user/upgrade"), 1u);
    EXPECT_EQ(server->requestsTo("/user/upgrade")[0].body,
              "{\"uid\":\"dev-1\",\"game\":\"QuibbleTrove2\",\"level\":6}");
    // -1 means that no level is waiting to be sent.
    EXPECT_EQ(client->pendingLevel(), -1);

    // Logged on for good: the next report pass does not log on again.
    runReportPasses(2);
    EXPECT_EQ(server->countTo("/user/logon"), 3u);
}

TEST_F(BackendTest, LogonFailureWithNoEventsLeavesTheQueueFileAlone) {
    server->setReply("/user/logon", kRefused);
    runReportPasses(1);
    EXPECT_FALSE(queueFileExists());

    // The file holds a well-formed batch and is compared as exact text below, so even a rewrite
    // that kept the same values in another layout would show up.
    const std::string waiting =
        "{\"uid\":\"dev-1\",\"arrs\":[{\"evtType\":1,\"actKey\":\"x\",\"actType\":0,\"actValue\":1}]}";
    ASSERT_TRUE(eng::fileUtils().writeFileAtomic(queueFile(), waiting));
    runReportPasses(2);
    EXPECT_EQ(queueFileText(), waiting);
}

TEST_F(BackendTest, RefusedSubmitsKeepEveryBatchInTheFileUntilAccepted) {
    serveAll();
    // Both kinds of refusal are covered, a bad status and a refusing body. The third submit falls
    // through to the accepting reply from serveAll.
    server->queueReplies("/event/submit", {{500, ""}, kRefused});
    client->localfunc_recordEvent("a", 1, 0, 1);
    runReportPasses(1);
    client->localfunc_recordEvent("a", 2, 0, 1);
    client->localfunc_recordEvent("b", 9, 1, 1);
    runReportPasses(1);
    // The second refusal must merge with the file rather than overwrite it: a is 1 + 2 = 3, and b
    // arrives with 9.
    EXPECT_EQ(testsupport::batchValues(queueFileText()), (std::map<std::string, int>{{"a", 3}, {"b", 9}}));

    // A pass with no new events sends the waiting file on its own.
    runReportPasses(1);
    const auto submits = server->requestsTo("/event/submit");
    ASSERT_EQ(submits.size(), 3u);
    EXPECT_EQ(testsupport::batchValues(submits[2].body), (std::map<std::string, int>{{"a", 3}, {"b", 9}}));
    EXPECT_FALSE(queueFileExists());

    // Nothing to send and no file: no request.
    runReportPasses(1);
    EXPECT_EQ(server->countTo("/event/submit"), 3u);
}

TEST_F(BackendTest, LevelSetWhileTheUpgradeIsInFlightSurvives) {
    serveAll();
    // The hook changes the level while the request carrying 5 is still being answered. Success may
    // therefore clear the pending level only if it is still the one that was sent; clearing it
    // regardless would lose the 7. Matching on level 5 with its closing brace keeps the hook quiet
    // when the second upgrade arrives.
    server->setHook("/user/upgrade", [this](const LoopbackServer::Request& r) {
        if (r.body.find("\"level\":5}") != std::string::npos) client->localfunc_setLevel(7);
    });
    runReportPasses(1);
    EXPECT_EQ(client->pendingLevel(), 7);

    runReportPasses(1);
    const auto upgrades = server->requestsTo("/user/upgrade");
    ASSERT_EQ(upgrades.size(), 2u);
    EXPECT_NE(upgrades[1].body.find("\"level\":7}"), std::string::npos);
    EXPECT_EQ(client->pendingLevel(), -1);

    // Nothing pending: no upgrade request.
    runReportPasses(1);
    EXPECT_EQ(server->countTo("/user/upgrade"), 2u);
}

TEST_F(BackendTest, FailedUpgradeIsSentAgainAtTheNextReportPass) {
    serveAll();
    server->queueReplies("/user/upgrade", {{503, ""}});
    runReportPasses(1);
    // A level is cleared only after an accepted upgrade, so the 503 leaves 5 in place for the next
    // report pass.
    EXPECT_EQ(client->pendingLevel(), 5);
    runReportPasses(1);
    EXPECT_EQ(server->countTo("/user/upgrade"), 2u);
    EXPECT_EQ(client->pendingLevel(), -1);
}

TEST_F(BackendTest, BackupNeedsTheSocialIdTheReadyFlagAndAChangedText) {
    serveAll();
    const std::string v1 = "{\"coin\":1}";
    const std::string v2 = "{\"coin\":2}";
    struct Step {
        const char* name;
        std::string id;
        bool ready;
        std::string text;
        bool sent;
    };
    // The steps share one client and build on each other: "unchanged text" is held back only
    // because "allowed" has just sent v1. After v2 is sent, "signed out again" offers v1, which
    // counts as changed, so the missing id alone is what stops it.
    const std::vector<Step> steps = {
        {"no social id", "", true, v1, false},
        {"not allowed yet", "fb1", false, v1, false},
        {"allowed", "fb1", true, v1, true},
        {"unchanged text", "fb1", true, v1, false},
        {"changed text", "fb1", true, v2, true},
        {"signed out again", "", false, v1, false},
        {"not an object", "fb1", true, "not json", false},
    };
    std::size_t sent = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        setSocial(s.id, s.ready);
        setGameData(s.text);
        runReportPasses(1);
        if (s.sent) ++sent;
        const auto backups = server->requestsTo("/user/backup");
        // The running total must match exactly, so a backup sent in a step that expects none fails
        // here. Stopping at a mismatch also protects the back() call below from an empty list.
        ASSERT_EQ(backups.size(), sent);
        if (s.sent) {
            // The progress text is placed in the body as a JSON value, not as a quoted string,
            // which is why text that is not an object cannot be sent. The game name here has no
            // trailing 2, unlike the one in the upgrade body.
            EXPECT_EQ(backups.back().body, "{\"game\":\"QuibbleTrove\",\"facebook\":\"" + s.id +
                                               "\",\"backupData\":" + s.text + "}");
            EXPECT_EQ(client->lastBackup(), s.text);
        }
    }
}

TEST_F(BackendTest, FailedBackupIsTriedAgain) {
    serveAll();
    server->queueReplies("/user/backup", {{500, "{\"success\":true}"}});
    setSocial("fb1", true);
    setGameData("{\"coin\":1}");
    runReportPasses(1);
    // The last backup is remembered only on success. Had the failed text been stored, the
    // unchanged text would look already sent and the second pass would skip it.
    EXPECT_EQ(client->lastBackup(), "");
    runReportPasses(1);
    EXPECT_EQ(server->countTo("/user/backup"), 2u);
    EXPECT_EQ(client->lastBackup(), "{\"coin\":1}");
}

TEST_F(BackendTest, FeedbackListFillsTheListAndAnnouncesANewCountOnTheMainThread) {
    serveAll();
    // The four array items give three entries. The bare 5 is dropped, while an object with fields
    // of the wrong type is kept with an empty text and zeros; a missing field gets the same
    // default.
    server->setReply("/feedback/list",
                     {200,
                      "{\"success\":true,\"data\":[{\"text\":\"hello\",\"time\":1700000000,\"type\":1},5,"
                      "{\"text\":3,\"time\":\"x\",\"type\":2.5},{\"type\":2,\"text\":\"caf\xc3\xa9\"}]}"});
    // The stored count equals the three entries about to arrive, so this first fetch has nothing
    // to announce.
    settings["XJ_FEEDBACK_NUM"] = 3;
    client->localfunc_doGetFeedbacks(0);
    const std::vector<localstc_z_x_feedback> expected = {
        {"hello", 1700000000, 1}, {"", 0, 0}, {"caf\xc3\xa9", 0, 2}};
    EXPECT_EQ(client->localfunc_copyFeedbacks(), expected);
    // Same count: nothing raised, nothing stored.
    drainMain();
    EXPECT_TRUE(raisedEvents().empty());

    settings["XJ_FEEDBACK_NUM"] = 4;
    client->localfunc_doGetFeedbacks(0);
    EXPECT_TRUE(raisedEvents().empty()) << "raised off the main thread";
    // Both the event and the new count wait for the main thread; the setting turns from 4 to 3
    // only when the queue is drained.
    EXPECT_EQ(settings["XJ_FEEDBACK_NUM"], 4);
    drainMain();
    EXPECT_EQ(raisedEvents(), (std::vector<RaisedEvent>{{"XJ_Feedback", "", 0}}));
    EXPECT_EQ(settings["XJ_FEEDBACK_NUM"], 3);

    // The screen appends what it sent; a refresh replaces the whole list.
    client->localfunc_appendFeedback({"mine", 5, 0});
    EXPECT_EQ(client->localfunc_copyFeedbacks().size(), 4u);
    client->localfunc_doGetFeedbacks(0);
    drainMain();
    EXPECT_EQ(client->localfunc_copyFeedbacks(), expected);
    // The refresh is compared with the stored count of 3, not with the four entries on screen, so
    // no second event is raised.
    EXPECT_EQ(raisedEvents().size(), 1u);
}

TEST_F(BackendTest, FeedbackListWithoutDataEmptiesTheListSilentlyAndAFailureKeepsIt) {
    server->setReply("/feedback/list", {200, "{\"success\":true,\"data\":[{\"text\":\"a\"}]}"});
    client->localfunc_doGetFeedbacks(0);
    drainMain();
    ASSERT_EQ(client->localfunc_copyFeedbacks().size(), 1u);
    ASSERT_EQ(settings["XJ_FEEDBACK_NUM"], 1);

    // A 500 with a valid body and a 200 without success are both failures, and neither may touch
    // the list already held.
    for (const LoopbackServer::Reply& failed : {LoopbackServer::Reply{500, "{\"success\":true,\"data\":[]}"},
                                                LoopbackServer::Reply{200, "{\"data\":[]}"}}) {
        server->setReply("/feedback/list", failed);
        client->localfunc_doGetFeedbacks(0);
        EXPECT_EQ(client->localfunc_copyFeedbacks().size(), 1u);
    }

    // Here the reply succeeds but data is absent or is not an array, which counts as an empty
    // list.
    for (const char* noList : {"{\"success\":true}", "{\"success\":true,\"data\":{\"text\":\"a\"}}"}) {
        // An entry is added each round so that the list is not empty beforehand; otherwise the
        // second round would pass without anything being cleared.
        client->localfunc_appendFeedback({"again", 0, 0});
        server->setReply("/feedback/list", {200, noList});
        client->localfunc_doGetFeedbacks(0);
        drainMain();
        EXPECT_TRUE(client->localfunc_copyFeedbacks().empty()) << noList;
    }
    // Emptying the list this way neither stores a count of 0 nor raises an event; the 1 and the
    // single event both come from the first fetch.
    EXPECT_EQ(settings["XJ_FEEDBACK_NUM"], 1);
    EXPECT_EQ(raisedEvents(), (std::vector<RaisedEvent>{{"XJ_Feedback", "", 0}}));
}

TEST_F(BackendTest, FeedbackListOnReportPasses1_22_43CountedFromTheFirstLogon) {
    serveAll();
    server->queueReplies("/user/logon", {kRefused, kRefused});
    std::vector<int> listed;
    for (int report = 1; report <= 47; ++report) {
        const std::size_t before = server->countTo("/feedback/list");
        runReportPasses(1);
        if (server->countTo("/feedback/list") > before) listed.push_back(report);
    }
    // The first two report passes fail to log on; the third is the first past it.
    EXPECT_EQ(listed, (std::vector<int>{3, 24, 45}));
}

TEST_F(BackendTest, FeedbackSubmitRaisesOkOrFailOnTheMainThread) {
    server->queueReplies("/feedback/submit", {kOk, {500, "{\"success\":true}"}, kRefused});
    client->localfunc_submitQZFeedBack("one");
    client->localfunc_submitQZFeedBack("two");
    client->localfunc_submitQZFeedBack("three");
    // All three outcomes are already decided but held back; draining then delivers them in the
    // order of submission.
    EXPECT_TRUE(raisedEvents().empty());
    drainMain();
    EXPECT_EQ(raisedEvents(),
              (std::vector<RaisedEvent>{
                  {"XJ_FeedbackOk", "", 0}, {"XJ_FeedbackFail", "", 0}, {"XJ_FeedbackFail", "", 0}}));
    // The submit leaves the list to the screen.
    EXPECT_TRUE(client->localfunc_copyFeedbacks().empty());
}

TEST_F(BackendTest, WithoutABaseUrlNothingIsSentAndTheLogSaysSoOnce) {
    std::vector<std::string> lines;
    // The message is logged once per process, so an earlier test could have used it up; the reset
    // makes this test independent of run order.
    eng::resetLogOnce();
    auto old = eng::setLogSink([&](eng::LogLevel, std::string_view l) { lines.emplace_back(l); });
    serveAll();
    client->setBaseUrl("");
    client->localfunc_recordEvent("a", 1, 0, 1);
    runReportPasses(3);
    client->localfunc_submitQZFeedBack("x");
    // The sink writes into a local vector, so the old one has to be back before this test returns.
    eng::setLogSink(old);

    EXPECT_TRUE(server->requests().empty());
    EXPECT_EQ(lines, (std::vector<std::string>{"backend: no server URL is set; nothing is sent"}));
    // The missing URL acts like any other failure: the event is parked in the file rather than
    // dropped.
    EXPECT_EQ(testsupport::batchValues(queueFileText()), (std::map<std::string, int>{{"a", 1}}));
    drainMain();
    EXPECT_EQ(raisedEvents(), (std::vector<RaisedEvent>{{"XJ_FeedbackFail", "", 0}}));
}

TEST_F(BackendTest, DownloadsServeTheListOnEveryPass) {
    server->setReply("/img/a", {200, "PNGDATA", "image/png"});
    server->setReply("/img/cut", {200, "", "image/png", 0ms, true});
    server->setReply("/img/missing", {404, "nope", "text/plain"});
    const std::string base = server->baseUrl();
    client->localfunc_addDownloadFile(base + "/img/old", "a");
    client->localfunc_addDownloadFile(base + "/img/a", "a");  // replaces the earlier URL
    client->localfunc_addDownloadFile(base + "/img/cut", "cut");
    client->localfunc_addDownloadFile(base + "/img/missing", "missing");
    // A name that climbs out of the folder and an empty name are both turned away. Their URL is
    // the one used for "a", so the single request to /img/a counted below shows that neither was
    // fetched.
    client->localfunc_addDownloadFile(base + "/img/a", "../escape");
    client->localfunc_addDownloadFile(base + "/img/a", "");

    // Downloads do not depend on a logon, so the files must arrive even though this one is
    // refused.
    server->setReply("/user/logon", kRefused);
    client->runPass();
    EXPECT_EQ(server->countTo("/img/old"), 0u);
    EXPECT_EQ(eng::fileUtils().readText(xjqz_z_x_analytics::localfunc_makePngFile("a")).value_or(""),
              "PNGDATA");
    EXPECT_EQ(xjqz_z_x_analytics::localfunc_checkPngFile("a"),
              xjqz_z_x_analytics::localfunc_makePngFile("a"));
    // A cut transfer leaves no file; the HTTP status is not examined.
    EXPECT_EQ(xjqz_z_x_analytics::localfunc_checkPngFile("cut"), "");
    EXPECT_FALSE(std::filesystem::exists(xjqz_z_x_analytics::localfunc_makePngFile("cut")));
    EXPECT_EQ(eng::fileUtils().readText(xjqz_z_x_analytics::localfunc_makePngFile("missing")).value_or(""),
              "nope");
    EXPECT_EQ(server->countTo("/img/a"), 1u);

    // The list was emptied; a file already there is not fetched again.
    client->runPass();
    client->localfunc_addDownloadFile(base + "/img/a", "a");
    client->runPass();
    EXPECT_EQ(server->countTo("/img/a"), 1u);
}

// The real thread, against the real server, while the main thread keeps recording.
TEST_F(BackendTest, PushThreadLosesNoEventAndStopsCleanly) {
    serveAll();
    setSocial("fb1", true);
    setGameData("{\"coin\":1}");
    // The interval is set before init, which starts the push thread.
    client->setPassInterval(1ms);
    client->init("dev-1", "QuibbleTrove2", 1, "android4.1.1", 5);

    // Feedback is submitted from a third thread, so the client is used by the main thread, this
    // worker and the push thread at once.
    std::thread worker([this] { client->localfunc_submitQZFeedBack("from a worker"); });
    constexpr int kRecords = 300;
    for (int i = 0; i < kRecords; ++i) {
        client->localfunc_recordEvent("taps", 1, 0, 1);
        client->localfunc_recordEvent("best", i, 1, 2);
        // Levels, background switches, changed progress and list copies are mixed in so that they
        // overlap with passes that are swapping out and sending events.
        if (i % 50 == 0) client->localfunc_setLevel(10 + i);
        if (i % 100 == 0) {
            client->localfunc_onEnterBackground();
            client->localfunc_onEnterForeground();
            setGameData("{\"coin\":" + std::to_string(i) + "}");
        }
        (void)client->localfunc_copyFeedbacks();
    }
    // The worker uses the client, so it must finish before the client is destroyed below.
    worker.join();

    int sent = 0;
    // Waits for all the events and for one backup, which may arrive after the last submit. The
    // limit is 200 rounds of up to 200ms, about 40 seconds.
    for (int round = 0; round < 200 && (sent < kRecords || server->countTo("/user/backup") == 0); ++round) {
        server->waitForRequests(server->requests().size() + 1, 200ms);
        // requestsTo returns the whole history each time, so the sum starts again from zero;
        // carrying it over would count earlier batches twice.
        sent = 0;
        for (const auto& r : server->requestsTo("/event/submit"))
            sent += testsupport::batchValues(r.body)["taps"];
    }
    // Each record adds 1 to taps, so the batches must add up to exactly 300 however the passes
    // divided them. Less means a lost event, more a batch sent twice.
    EXPECT_EQ(sent, kRecords);
    client.reset();  // stop flag and join
    drainMain();
    // The push thread has been joined, so nothing more can be queued and the drained events are
    // final.
    EXPECT_EQ(raisedEvents(), (std::vector<RaisedEvent>{{"XJ_FeedbackOk", "", 0}}));
    EXPECT_GE(server->countTo("/user/backup"), 1u);
}

TEST_F(BackendTest, StoppingAbortsARequestOnTheWire) {
    // The reply delay and the client's time-out are both a minute, so neither can end the request
    // early; only the stop can.
    server->setReply("/user/logon", {200, "{\"success\":true}", "application/json", 60000ms});
    client->setRequestTimeout(60000ms);
    client->setPassInterval(1ms);
    client->init("dev-1", "QuibbleTrove2", 1, "android4.1.1", 5);
    // Stopping must wait until the logon has reached the server, or the client could be destroyed
    // before there was a request to abort.
    ASSERT_TRUE(server->waitForRequests(1, 10s));
    client.reset();
    EXPECT_EQ(server->countTo("/user/logon"), 1u);
}

TEST_F(BackendTest, BatchThatCannotBeParkedWaitsInMemory) {
    // A folder in the way of the queue file's temporary copy makes every write fail.
    std::filesystem::create_directory(queueFile() + ".tmp");
    serveAll();
    server->queueReplies("/user/logon", {kRefused});
    server->queueReplies("/event/submit", {{500, ""}});
    client->localfunc_recordEvent("taps", 1, 0, 1);
    client->localfunc_recordEvent("best", 4, 1, 1);
    runReportPasses(1);  // logon refused
    client->localfunc_recordEvent("taps", 2, 0, 1);
    client->localfunc_recordEvent("best", 6, 1, 1);
    // The batch went back to memory when it could not be written, and later records merge with it
    // there: taps is 1 + 2 = 3 and best moves from 4 to 6.
    EXPECT_EQ(client->pendingEvents(),
              (xjqz_z_x_analytics::EventMap{{"best", {"best", 6, 1, 1}}, {"taps", {"taps", 3, 0, 1}}}));

    runReportPasses(1);  // submit refused
    // This time the logon succeeds and the submit fails, so the other route to parking must also
    // return the batch with its values unchanged.
    EXPECT_EQ(client->pendingEvents().at("taps"), (localstc_z_x_event{"taps", 3, 0, 1}));
    runReportPasses(1);
    const auto submits = server->requestsTo("/event/submit");
    ASSERT_EQ(submits.size(), 2u);
    EXPECT_EQ(testsupport::batchValues(submits[1].body),
              (std::map<std::string, int>{{"best", 6}, {"taps", 3}}));
    EXPECT_TRUE(client->pendingEvents().empty());
}

// Any server, or anyone in the path of plain HTTP, can answer with deep nesting: it counts as a
// failed reply, and the batch is parked as for any other failure.
TEST_F(BackendTest, DeeplyNestedRepliesAreFailuresNotCrashes) {
    // The third text has a valid success before the nesting begins, so the whole reply has to
    // parse before that value counts.
    const std::string hostile[] = {std::string(1000000, '['), "{\"success\":" + std::string(300000, '['),
                                   "{\"success\":true,\"data\":" + std::string(300000, '{')};
    for (const std::string& text : hostile) {
        // Only the first 20 characters go into the trace, since the full texts run to as many as a
        // million.
        SCOPED_TRACE(text.substr(0, 20));
        // Each round expects taps to be 1, so the batch parked by the round before has to go
        // first.
        eng::fileUtils().remove(queueFile());
        serveAll({200, text});
        server->setReply("/feedback/list", {200, text});
        client->localfunc_recordEvent("taps", 1, 0, 1);
        runReportPasses(1);
        EXPECT_FALSE(xjqz_z_x_analytics::localfunc_isSuccess(text));
        EXPECT_EQ(testsupport::batchValues(queueFileText()), (std::map<std::string, int>{{"taps", 1}}));
        client->localfunc_doGetFeedbacks(0);
        EXPECT_TRUE(client->localfunc_copyFeedbacks().empty());
    }
}

TEST_F(BackendTest, ATemporaryQueueFileLeftByAKillIsRemovedAtTheNextStart) {
    // The cut-off JSON stands for a write that was interrupted before the temporary copy could
    // replace the queue file.
    ASSERT_TRUE(eng::fileUtils().writeFileAtomic(queueFile() + ".tmp", "{\"arrs\":[half"));
    // A second client plays the part of the next start; the fixture's own client was created
    // before the leftover existed.
    auto fresh = makeClient();
    EXPECT_FALSE(std::filesystem::exists(queueFile() + ".tmp"));
}
