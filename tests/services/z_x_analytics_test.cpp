/*
 * Checks the analytics client from its text helpers up to the bytes it sends. The first tests call
 * the static quoting and success checks directly; the next ones record events, move a test clock
 * and read the batch text, including its merge with a saved queue file. The last ones send
 * requests to a loopback server, to a raw socket that keeps the unparsed header, and to a TLS
 * server with a self-signed certificate. Building a batch takes the online time counted so far, so
 * the order of clock steps and batch calls decides the expected numbers.
 */
#include "services/z_x_analytics.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/platform/log.h"
#include "tests/services/backend_fixture.h"

using namespace std::chrono_literals;
using testsupport::BackendTest;
using testsupport::kOk;
using testsupport::LoopbackServer;
using testsupport::RaisedEvent;
using Events = xjqz_z_x_analytics::EventMap;

TEST(ZXAnalyticsText, AddQuoteEscapesQuotesBackslashesAndControlBytesOnly) {
    struct Case {
        std::string in;
        std::string out;
    };
    // Newline, carriage return, tab, backspace and form feed have short escapes, while other bytes
    // below 0x20 become a u escape with four hex digits, so byte 0x1f gives 001f. Byte 0x7f and
    // the UTF-8 bytes from 0x80 up pass through unchanged. The control-byte case passes its length
    // of 4 explicitly.
    const std::vector<Case> cases = {
        {"", "\"\""},
        {"plain", "\"plain\""},
        {"say \"hi\"", "\"say \\\"hi\\\"\""},
        {"a\\b", "\"a\\\\b\""},
        {"l1\nl2\r\t", "\"l1\\nl2\\r\\t\""},
        {std::string("\x01\x1f\b\f", 4), "\"\\u0001\\u001f\\b\\f\""},
        {"caf\xc3\xa9 \xe4\xb8\xad", "\"caf\xc3\xa9 \xe4\xb8\xad\""},
        {"/<>\x7f", "\"/<>\x7f\""},
    };
    for (const Case& c : cases) EXPECT_EQ(xjqz_z_x_analytics::localfunc_addQuote(c.in), c.out) << c.in;
}

TEST(ZXAnalyticsText, IsSuccessOnlyForAnObjectWhoseSuccessIsTheLiteralTrue) {
    struct Case {
        const char* reply;
        bool success;
    };
    // The number 1 and the string "true" do not count as success. The last two cases hold the
    // right member, but extra text after the object or a missing brace makes the whole reply
    // invalid.
    const std::vector<Case> cases = {
        {"{\"success\":true}", true},
        {"{\"data\":[],\"success\":true}", true},
        {"", false},
        {"{\"success\":1}", false},
        {"{\"success\":\"true\"}", false},
        {"{\"success\":false}", false},
        {"{\"ok\":true}", false},
        {"[true]", false},
        {"true", false},
        {"not json", false},
        {"{\"success\":true} trailing", false},
        {"{\"success\":true", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(xjqz_z_x_analytics::localfunc_isSuccess(c.reply), c.success) << c.reply;
}

TEST_F(BackendTest, RecordingReplacesForActionType1AndAddsUpOtherwise) {
    struct Step {
        int value, actType, evtType;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        localstc_z_x_event expected;
    };
    // Type 1 overwrites the whole entry, so 3 then 5 leaves 5 with the later event type 7. With
    // other types the value is added and the entry keeps its first action and event types: 5 of
    // type 0 onto 3 of type 1 gives 8, still type 1 with event type 2. Twice 2147483000 would be
    // 4294966000, which does not fit an int, so the sum stops at 2147483647.
    const std::vector<Case> cases = {
        {"type 1 keeps the latest", {{3, 1, 2}, {5, 1, 7}}, {"a", 5, 1, 7}},
        {"type 0 adds up", {{3, 0, 2}, {5, 0, 2}}, {"a", 8, 0, 2}},
        {"first event type stays", {{3, 0, 2}, {5, 0, 9}}, {"a", 8, 0, 2}},
        {"type 2 adds up too", {{3, 2, 4}, {5, 2, 4}}, {"a", 8, 2, 4}},
        {"type 1 after adds replaces", {{3, 0, 2}, {5, 1, 6}}, {"a", 5, 1, 6}},
        {"adds onto a type 1", {{3, 1, 2}, {5, 0, 6}}, {"a", 8, 1, 2}},
        {"sums saturate", {{2147483000, 0, 1}, {2147483000, 0, 1}}, {"a", 2147483647, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own client, since all of them record under the same key and would
        // otherwise add to the previous case's entry.
        client = makeClient();
        for (const Step& s : c.steps) client->localfunc_recordEvent("a", s.value, s.actType, s.evtType);
        const Events events = client->pendingEvents();
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events.at("a"), c.expected);
    }
}

TEST_F(BackendTest, BatchTextListsKeysInByteOrderAndTakesTheOnlineTime) {
    clock_.advance(42);
    // The keys are listed out of order on purpose. Compared as bytes, A (0x41) comes before b
    // (0x62), and the accented letter, which starts with 0xc3, comes last.
    const Events batch = {{"b", {"b", 7, 0, 1}}, {"A", {"A", -3, 1, 2}}, {"\xc3\xa9", {"\xc3\xa9", 1, 0, 2}}};
    EXPECT_EQ(client->localfunc_eventToJson("dev-1", "QuibbleTrove2", batch),
              "{\"uid\":\"dev-1\",\"game\":\"QuibbleTrove2\",\"onlineTime\":42,\"arrs\":["
              "{\"evtType\":2,\"actKey\":\"A\",\"actType\":1,\"actValue\":-3},"
              "{\"evtType\":1,\"actKey\":\"b\",\"actType\":0,\"actValue\":7},"
              "{\"evtType\":2,\"actKey\":\"\xc3\xa9\",\"actType\":0,\"actValue\":1}]}");
    // The time was taken: the next batch counts from here.
    clock_.advance(5);
    EXPECT_NE(client->localfunc_eventToJson("u", "g", batch).find("\"onlineTime\":5,"), std::string::npos);
}

// An empty batch must not use up the time, because nothing is sent that could report it. The 30 s
// before the empty call and the 12 s after it therefore both appear in the next batch, as 42.
TEST_F(BackendTest, EmptyBatchIsEmptyTextAndLeavesTheOnlineTime) {
    clock_.advance(30);
    EXPECT_EQ(client->localfunc_eventToJson("dev-1", "QuibbleTrove2", {}), "");
    clock_.advance(12);
    const std::string text = client->localfunc_eventToJson("dev-1", "g", {{"k", {"k", 1, 0, 0}}});
    EXPECT_NE(text.find("\"onlineTime\":42,"), std::string::npos) << text;
}

// Only the foreground stretches count: 10 + 5 + 1 = 16 s, while the 500 s and 60 s spent in the
// background are left out. Two rounds show that time from before an earlier pause is kept rather
// than restarted.
TEST_F(BackendTest, TimeInTheBackgroundIsNotOnlineTime) {
    const Events one = {{"k", {"k", 1, 0, 0}}};
    clock_.advance(10);
    client->localfunc_onEnterBackground();
    clock_.advance(500);
    client->localfunc_onEnterForeground();
    clock_.advance(5);
    client->localfunc_onEnterBackground();
    clock_.advance(60);
    client->localfunc_onEnterForeground();
    clock_.advance(1);
    EXPECT_NE(client->localfunc_eventToJson("u", "g", one).find("\"onlineTime\":16,"), std::string::npos);

    // A clock set backwards counts as no time.
    clock_.advance(-100);
    // The previous batch already took the 16 s, so a raw difference here would be -100; the text
    // has to show 0 instead of a negative time.
    EXPECT_NE(client->localfunc_eventToJson("u", "g", one).find("\"onlineTime\":0,"), std::string::npos);
}

TEST_F(BackendTest, MergeFollowsTheFileRules) {
    struct Case {
        const char* name;
        std::string file;
        std::map<std::string, int> values;  // per key, in the merged batch
        std::map<std::string, int> types;
    };
    const std::string a0 =
        "{\"onlineTime\":999,\"arrs\":[{\"evtType\":2,\"actKey\":\"a\",\"actType\":0,\"actValue\":2}]}";
    const std::string a1 = "{\"arrs\":[{\"evtType\":2,\"actKey\":\"a\",\"actType\":1,\"actValue\":2}]}";
    const std::string a2 = "{\"arrs\":[{\"evtType\":2,\"actKey\":\"a\",\"actType\":2,\"actValue\":2}]}";
    const std::string newKey = "{\"arrs\":[{\"evtType\":4,\"actKey\":\"z\",\"actType\":1,\"actValue\":9}]}";
    // The 7 and the "x" are not objects and are skipped. In the first object the value is a string
    // and the type a fraction, so both read as 0; in the second the key is a number, so its value
    // 3 is filed under the empty key.
    const std::string mixed =
        "{\"arrs\":[7,\"x\",{\"actKey\":\"m\",\"actValue\":\"4\",\"actType\":0.5},{\"actKey\":5,\"actValue\":"
        "3}]}";
    // Each file is merged into a map that holds a = 3 with type 0. Only type 0 in the file adds to
    // an entry that exists, giving 3 + 2 = 5; with type 1 or 2 the entry in the map wins. A file
    // that cannot be used leaves the map's batch as it was, so pending events survive a damaged
    // file.
    const std::vector<Case> cases = {
        {"type 0 in the file adds", a0, {{"a", 5}}, {{"a", 0}}},
        {"type 1 in the file keeps the map's entry", a1, {{"a", 3}}, {{"a", 0}}},
        {"any type but 0 keeps the map's entry", a2, {{"a", 3}}, {{"a", 0}}},
        {"a new key is added", newKey, {{"a", 3}, {"z", 9}}, {{"a", 0}, {"z", 1}}},
        {"not JSON", "{\"arrs\":[", {{"a", 3}}, {{"a", 0}}},
        {"no arrs", "{\"uid\":\"x\"}", {{"a", 3}}, {{"a", 0}}},
        {"arrs not an array", "{\"arrs\":{}}", {{"a", 3}}, {{"a", 0}}},
        {"root not an object", "[{\"actKey\":\"a\"}]", {{"a", 3}}, {{"a", 0}}},
        {"mistyped members read as 0 and \"\"",
         mixed,
         {{"a", 3}, {"m", 0}, {"", 3}},
         {{"a", 0}, {"m", 0}, {"", 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One client serves all the cases, so each merge has to take the time it reports;
        // otherwise the second case would read 14 instead of 7.
        clock_.advance(7);
        const std::string merged = client->localfunc_mergeEvent(c.file, {{"a", {"a", 3, 0, 2}}});
        EXPECT_EQ(testsupport::batchValues(merged), c.values) << merged;
        rapidjson::Document doc;
        doc.Parse(merged.c_str());
        ASSERT_TRUE(doc.IsObject());
        std::map<std::string, int> types;
        for (const auto& e : doc["arrs"].GetArray()) types[e["actKey"].GetString()] = e["actType"].GetInt();
        EXPECT_EQ(types, c.types);
        // The file's online time is never carried over: only the 7 s since the last batch count.
        EXPECT_EQ(doc["onlineTime"].GetInt(), 7);
        EXPECT_STREQ(doc["uid"].GetString(), "dev-1");
    }
}

TEST_F(BackendTest, ConstructionDeletesTheQueueFile) {
    // The file is written before the fresh client is made, so that its absence afterwards is the
    // work of the constructor.
    ASSERT_TRUE(eng::fileUtils().writeFileAtomic(queueFile(), "{\"arrs\":[]}"));
    auto fresh = makeClient();
    EXPECT_FALSE(queueFileExists());
}

// The first report pass makes each request once; their bodies are checked byte for byte.
TEST_F(BackendTest, RequestsCarryTheirPathHeaderAndExactBody) {
    serveAll();
    setSocial("fb_77", true);
    setGameData("{\"coin\":120,\"name\":\"A\\\"n\"}");
    client->localfunc_recordEvent("mode_100_0", 4, 1, 2);
    client->localfunc_recordEvent("coins", 10, 0, 3);
    clock_.advance(9);
    client->runPass();
    client->localfunc_submitQZFeedBack("say \"hi\"\\ now\nbye");

    // The order matters, since the list is compared with the requests by index. The first five
    // come from the report pass and the last from the feedback call. The backup is filed under the
    // social id instead of the device id, uses the game name without the 2, and embeds the game
    // data as a JSON object, not as a quoted string. In the feedback text double quotes turn into
    // single ones before the backslash and the newline are escaped.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"/user/logon",
         "{\"uid\":\"dev-1\",\"version\":\"android4.1.1\",\"game\":\"QuibbleTrove2\",\"level\":5,\"os\":1}"},
        {"/user/upgrade", "{\"uid\":\"dev-1\",\"game\":\"QuibbleTrove2\",\"level\":5}"},
        {"/event/submit",
         "{\"uid\":\"dev-1\",\"game\":\"QuibbleTrove2\",\"onlineTime\":9,\"arrs\":["
         "{\"evtType\":3,\"actKey\":\"coins\",\"actType\":0,\"actValue\":10},"
         "{\"evtType\":2,\"actKey\":\"mode_100_0\",\"actType\":1,\"actValue\":4}]}"},
        {"/user/backup",
         "{\"game\":\"QuibbleTrove\",\"facebook\":\"fb_77\",\"backupData\":{\"coin\":120,\"name\":\"A\\\"n\"}"
         "}"},
        {"/feedback/list", "{\"uid\":\"dev-1\",\"game\":\"QuibbleTrove2\"}"},
        {"/feedback/submit",
         "{\"uid\":\"dev-1\",\"game\":\"QuibbleTrove2\",\"text\":\"say 'hi'\\\\ now\\nbye\"}"},
    };
    const auto seen = server->requests();
    ASSERT_EQ(seen.size(), expected.size());
    for (std::size_t i = 0; i < seen.size(); ++i) {
        SCOPED_TRACE(expected[i].first);
        EXPECT_EQ(seen[i].method, "POST");
        EXPECT_EQ(seen[i].target, expected[i].first);
        EXPECT_EQ(seen[i].body, expected[i].second);
        EXPECT_EQ(seen[i].headerCount("Content-Type"), 1u);
        EXPECT_EQ(seen[i].header("Content-Type"), "application/json");
        EXPECT_EQ(seen[i].header("Content-Length"), std::to_string(expected[i].second.size()));
    }
    // After a pass in which every request succeeded nothing is left to retry: there is no queue
    // file, the pending level is back to -1, and the text just sent is remembered as the last
    // backup.
    EXPECT_FALSE(queueFileExists());
    EXPECT_EQ(client->pendingLevel(), -1);
    EXPECT_EQ(client->lastBackup(), "{\"coin\":120,\"name\":\"A\\\"n\"}");
}

namespace {

// Accepts one connection on 127.0.0.1 and keeps the raw request bytes, for what a parsing server
// hides (the exact header line). Bounded: gives up after a few seconds.
class RawCapture {
  public:
    // The address starts zeroed, so bind gets port 0 and the system picks a free port, which
    // getsockname reads back. Listening begins before the thread starts, so a client can connect
    // as soon as the constructor returns. On failure no thread is started and the test is marked
    // as failed.
    RawCapture() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof addr;
        if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), len) != 0 || ::listen(fd_, 1) != 0 ||
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
            ADD_FAILURE() << "cannot listen";
            return;
        }
        port_ = ntohs(addr.sin_port);
        thread_ = std::thread([this] { serve(); });
    }
    ~RawCapture() {
        // The thread polls and accepts on the listening socket, so it has to end before the socket
        // is closed.
        finish();
        if (fd_ >= 0) ::close(fd_);
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }
    // Waits for the one exchange to end and returns what the client sent.
    std::string finish() {
        // The received bytes have no lock; joining the thread is what makes its writes visible
        // here. A second call finds nothing to join and returns the same bytes, so the destructor
        // can call this again.
        if (thread_.joinable()) thread_.join();
        return bytes_;
    }

  private:
    void serve() {
        pollfd p{fd_, POLLIN, 0};
        // The wait is limited so that joining the thread cannot hang when no client ever connects.
        if (::poll(&p, 1, 5000) != 1) return;
        const int conn = ::accept(fd_, nullptr, nullptr);
        if (conn < 0) return;
        char buf[4096];
        for (int i = 0; i < 100; ++i) {
            pollfd c{conn, POLLIN, 0};
            if (::poll(&c, 1, 5000) != 1) break;
            const ssize_t n = ::recv(conn, buf, sizeof buf, 0);
            if (n <= 0) break;
            bytes_.append(buf, static_cast<std::size_t>(n));
            // A request may arrive in several pieces, so the search runs over everything received
            // so far, and reading goes on until the blank line is there.
            const auto end = bytes_.find("\r\n\r\n");
            if (end == std::string::npos) continue;
            const auto cl = bytes_.find("Content-Length: ");
            // The offset 16 skips the header name, colon and space. The request is complete once
            // the header, the 4 bytes of the blank line and the announced body are in; without
            // that header the body counts as empty.
            const std::size_t body = cl == std::string::npos ? 0 : std::stoul(bytes_.substr(cl + 16));
            if (bytes_.size() >= end + 4 + body) break;
        }
        // The announced length of 16 is exactly that of the JSON body. MSG_NOSIGNAL keeps a client
        // that has already hung up from ending the test process with SIGPIPE.
        const std::string reply =
            "HTTP/1.1 200 OK\r\nContent-Length: 16\r\nConnection: close\r\n\r\n{\"success\":true}";
        (void)::send(conn, reply.data(), reply.size(), MSG_NOSIGNAL);
        ::close(conn);
    }

    int fd_ = -1;
    int port_ = 0;
    std::string bytes_;
    std::thread thread_;
};

}  // namespace

TEST_F(BackendTest, ContentTypeLineHasNoSpaceAfterTheColon) {
    RawCapture capture;
    client->setBaseUrl(capture.url());
    EXPECT_EQ(client->localfunc_getPostResponse("/feedback/list", "{\"a\":1}"), "{\"success\":true}");
    const std::string raw = capture.finish();
    // Searching backwards from position 0 can match only at the start, so this checks the request
    // line as a prefix.
    EXPECT_EQ(raw.rfind("POST /feedback/list HTTP/1.1\r\n", 0), 0u) << raw;
    EXPECT_NE(raw.find("\r\nContent-Type:application/json\r\n"), std::string::npos) << raw;
    // Rules out a second content type header in the usual spelling next to the one without a
    // space.
    EXPECT_EQ(raw.find("Content-Type: "), std::string::npos) << raw;
    EXPECT_EQ(raw.substr(raw.size() - 7), "{\"a\":1}");
}

TEST_F(BackendTest, HttpsServerWithAnUntrustedCertificateGetsNothing) {
    LoopbackServer tls(std::chrono::seconds(120), LoopbackServer::Transport::SelfSignedTls);
    // The server has a good answer ready, so an empty response means the connection was refused
    // and not that the path was unknown. The empty request list shows that no request got through.
    tls.setReply("/user/logon", kOk);
    client->setBaseUrl(tls.baseUrl());
    EXPECT_EQ(client->localfunc_getPostResponse("/user/logon", client->logonBody(5)), "");
    EXPECT_TRUE(tls.requests().empty());
}
