/*
 * Runs the HTTP client against a scripted loopback server and checks what each side saw. Work is
 * handed over in two steps: send starts a request, and its callback runs later, from
 * drainCompleted on the thread that calls it. Tests therefore alternate waitForCompleted with
 * drainCompleted in a bounded loop, which roundTrip wraps for a single request. The response
 * separates transfer from status: transferOk is true for an answered 404 or 500, and false when no
 * acceptable answer came back, with the reason in error.
 */
#include "engine/platform/http_client.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/loopback_server.h"

using namespace std::chrono_literals;
using eng::HttpClient;
using testsupport::LoopbackServer;

namespace {

HttpClient::Request get(std::string url) {
    HttpClient::Request req;
    req.url = std::move(url);
    return req;
}

// Sends one request and drains until its answer arrives (bounded), on this thread.
HttpClient::Response roundTrip(HttpClient& client, HttpClient::Request req) {
    std::optional<HttpClient::Response> got;
    client.send(std::move(req), [&](const HttpClient::Response& r) { got = r; });
    // At most 200 waits of 100 ms, about 20 s, so a lost answer fails the test instead of hanging
    // it.
    for (int i = 0; i < 200 && !got; ++i) {
        client.waitForCompleted(100ms);
        client.drainCompleted();
    }
    EXPECT_TRUE(got.has_value()) << "no answer";
    // The default response lets the caller's checks go on after the failure above.
    return got.value_or(HttpClient::Response{});
}

}  // namespace

TEST(HttpClient, PostCarriesMethodHeadersAndBodyAndReturnsStatusAndBody) {
    LoopbackServer server;
    server.setReply("/echo", {201, "{\"ok\":1}"});
    HttpClient client;
    HttpClient::Request req;
    req.method = "POST";
    req.url = server.baseUrl() + "/echo?x=1";
    // One header has no space after the colon and the other has one; both must arrive as the bare
    // value.
    req.headers = {"Content-Type:application/json", "X-Trace: abc"};
    // A two-byte character and a closing newline show that the body is sent byte for byte.
    req.body = "{\"a\":\"\xc3\xa9\"}\n";
    const HttpClient::Response r = roundTrip(client, req);

    EXPECT_TRUE(r.transferOk);
    EXPECT_EQ(r.status, 201);
    EXPECT_EQ(r.body, "{\"ok\":1}");
    const auto seen = server.requests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, "POST");
    EXPECT_EQ(seen[0].path, "/echo");
    EXPECT_EQ(seen[0].target, "/echo?x=1");
    EXPECT_EQ(seen[0].body, req.body);
    EXPECT_EQ(seen[0].header("Content-Type"), "application/json");
    // The caller's Content-Type must stand alone, with no default one added beside it.
    EXPECT_EQ(seen[0].headerCount("Content-Type"), 1u);
    EXPECT_EQ(seen[0].header("X-Trace"), "abc");
}

TEST(HttpClient, StatusesAndMethodsComeBackAsSent) {
    struct Case {
        const char* method;
        int status;
        std::string body;
    };
    const std::vector<Case> cases = {
        {"GET", 200, "plain"}, {"GET", 404, ""},        {"POST", 500, "{\"success\":true}"},
        {"PUT", 204, ""},      {"DELETE", 200, "gone"},
    };
    LoopbackServer server;
    HttpClient client;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.method) + " " + std::to_string(c.status));
        // Recorded requests are cleared so that the count of one below belongs to this case.
        server.clearRequests();
        server.setReply("/s", {c.status, c.body, "text/plain"});
        HttpClient::Request req;
        req.method = c.method;
        req.url = server.baseUrl() + "/s";
        const HttpClient::Response r = roundTrip(client, req);
        EXPECT_TRUE(r.transferOk);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.body, c.body);
        ASSERT_EQ(server.requests().size(), 1u);
        EXPECT_EQ(server.requests()[0].method, c.method);
    }
}

TEST(HttpClient, UnscriptedPathIs404) {
    LoopbackServer server;
    HttpClient client;
    const HttpClient::Response r = roundTrip(client, get(server.baseUrl() + "/nothing"));
    EXPECT_TRUE(r.transferOk);
    EXPECT_EQ(r.status, 404);
}

TEST(HttpClient, TransportFailuresAreNotAnswers) {
    LoopbackServer server;
    // The reply is held back 5 s against the 1 s time-out set on each request below.
    server.setReply("/slow", {200, "late", "text/plain", 5000ms});
    server.setReply("/drop", {200, "", "text/plain", 0ms, true});
    server.setReply("/big", {200, std::string(4096, 'x'), "text/plain"});

    // A port that was just free and is closed again: nothing listens there.
    std::string refusedUrl;
    {
        LoopbackServer gone;
        refusedUrl = gone.baseUrl() + "/x";
    }

    // Bodies are capped at 1024 bytes here, so the 4096 bytes of /big go over.
    HttpClient client(1024);
    struct Case {
        const char* name;
        std::string url;
    };
    const std::vector<Case> cases = {
        {"time-out", server.baseUrl() + "/slow"},
        {"dropped connection", server.baseUrl() + "/drop"},
        {"refused connection", refusedUrl},
        {"body over the limit", server.baseUrl() + "/big"},
        {"scheme other than http", "file:///etc/hostname"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HttpClient::Request req;
        req.url = c.url;
        req.timeout = 1000ms;
        const HttpClient::Response r = roundTrip(client, req);
        EXPECT_FALSE(r.transferOk);
        EXPECT_FALSE(r.error.empty());
        // A body cut short must not be handed on as if it were an answer.
        EXPECT_TRUE(r.body.empty());
    }
}

TEST(HttpClient, CallbacksRunOnlyInTheDrainOnTheDrainingThread) {
    LoopbackServer server;
    server.setReply("/a", {200, "A", "text/plain"});
    server.setReply("/b", {200, "B", "text/plain"});
    HttpClient client;
    std::vector<std::string> bodies;
    std::vector<std::thread::id> threads;
    // No lock guards the two vectors: callbacks are expected on this thread alone, and the
    // recorded ids check it.
    auto record = [&](const HttpClient::Response& r) {
        bodies.push_back(r.body);
        threads.push_back(std::this_thread::get_id());
    };
    const auto idA = client.send(get(server.baseUrl() + "/a"), record);
    const auto idB = client.send(get(server.baseUrl() + "/b"), record);
    EXPECT_NE(idA, idB);
    ASSERT_TRUE(server.waitForRequests(2, 10s));
    // Both requests have reached the server, yet they stay pending, because a request counts until
    // it has been drained.
    EXPECT_EQ(client.pending(), 2u);

    std::size_t drained = 0;
    for (int i = 0; i < 100 && drained < 2; ++i) {
        // Nothing is delivered behind the drain's back.
        EXPECT_EQ(bodies.size(), drained);
        client.waitForCompleted(100ms);
        drained += client.drainCompleted();
    }
    ASSERT_EQ(drained, 2u);
    // Delivery is expected in sending order.
    EXPECT_EQ(bodies, (std::vector<std::string>{"A", "B"}));
    for (const auto& t : threads) EXPECT_EQ(t, std::this_thread::get_id());
    EXPECT_EQ(client.pending(), 0u);
    EXPECT_EQ(client.drainCompleted(), 0u);
}

TEST(HttpClient, CallbackMaySendTheNextRequest) {
    LoopbackServer server;
    server.setReply("/1", {200, "one", "text/plain"});
    server.setReply("/2", {200, "two", "text/plain"});
    HttpClient client;
    std::vector<std::string> bodies;
    // Sending from inside a callback re-enters the client during a drain, so drainCompleted must
    // not hold anything that send needs. The loop below counts bodies, since the second request
    // starts only once the first answer is delivered.
    client.send(get(server.baseUrl() + "/1"), [&](const HttpClient::Response& r) {
        bodies.push_back(r.body);
        client.send(get(server.baseUrl() + "/2"),
                    [&](const HttpClient::Response& r2) { bodies.push_back(r2.body); });
    });
    for (int i = 0; i < 200 && bodies.size() < 2; ++i) {
        client.waitForCompleted(100ms);
        client.drainCompleted();
    }
    EXPECT_EQ(bodies, (std::vector<std::string>{"one", "two"}));
}

TEST(HttpClient, DestroyingTheClientAbortsARunningRequestWithoutItsCallback) {
    LoopbackServer server;
    server.setReply("/hang", {200, "never", "text/plain", 20000ms});
    // Declared outside the block so that it outlives the client, whose destructor runs at the
    // closing brace with both requests unanswered.
    bool called = false;
    {
        HttpClient client;
        HttpClient::Request req;
        req.url = server.baseUrl() + "/hang";
        client.send(req, [&](const HttpClient::Response&) { called = true; });
        client.send(req, [&](const HttpClient::Response&) { called = true; });
        // Makes sure that at least one request is really under way before the client goes; the
        // other may still be waiting its turn.
        ASSERT_TRUE(server.waitForRequests(1, 10s));
    }
    EXPECT_FALSE(called);
}

TEST(HttpClient, HttpsPeerIsVerified) {
    LoopbackServer server(std::chrono::seconds(120), LoopbackServer::Transport::SelfSignedTls);
    server.setReply("/x", {200, "secret", "text/plain"});
    // rfind with position 0 is a prefix test.
    ASSERT_EQ(server.baseUrl().rfind("https://", 0), 0u);
    HttpClient client;
    const HttpClient::Response r = roundTrip(client, get(server.baseUrl() + "/x"));
    EXPECT_FALSE(r.transferOk);
    EXPECT_NE(r.error.find("certificate"), std::string::npos) << r.error;
    EXPECT_TRUE(r.body.empty());
    // The handshake fails before any request reaches the server.
    EXPECT_TRUE(server.requests().empty());
}

TEST(HttpClient, RedirectsAreFollowedOnlyWhenAsked) {
    LoopbackServer server;
    server.setReply("/moved", {302, "", "text/plain", 0ms, false, {{"Location", "/here"}}});
    server.setReply("/here", {200, "picture", "image/png"});
    HttpClient client;
    HttpClient::Request req = get(server.baseUrl() + "/moved");
    // roundTrip takes the request by value, so req can be used again below with just the redirect
    // flag changed.
    const HttpClient::Response stay = roundTrip(client, req);
    EXPECT_EQ(stay.status, 302);
    EXPECT_EQ(server.countTo("/here"), 0u);

    req.followRedirects = true;
    const HttpClient::Response follow = roundTrip(client, req);
    EXPECT_EQ(follow.status, 200);
    EXPECT_EQ(follow.body, "picture");
}

TEST(HttpClient, LoopbackServerStopsByItselfWhenItsLifetimeEnds) {
    // One second must cover the first round trip; after the server has stopped, the same address
    // yields a transfer failure.
    LoopbackServer server(std::chrono::seconds(1));
    server.setReply("/x", {200, "up", "text/plain"});
    HttpClient client;
    EXPECT_EQ(roundTrip(client, get(server.baseUrl() + "/x")).body, "up");
    ASSERT_TRUE(server.waitUntilStopped(10s));
    EXPECT_FALSE(roundTrip(client, get(server.baseUrl() + "/x")).transferOk);
}
