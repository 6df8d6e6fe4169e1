/*
 * Takes the social sign-in from a token to a finished session against a loopback server. The token
 * buys a profile from /me, the id in it is used for the picture and for the cloud backup request,
 * and the run ends in one event: "fbdok15" for success or "fbdf14" for failure. Requests are sent
 * and answers are handled as frames run, so a test can sign out or pass a second token while a
 * request is under way. The id and name are saved as "id|name" under XJ_FB_ME and read back at the
 * next start.
 */
#include "services/f_b_ctrl.h"

#include <gtest/gtest.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/file_utils.h"
#include "engine/platform/log.h"
#include "tests/services/social_fixture.h"

using namespace std::chrono_literals;
using testsupport::kProfileAnn;
using testsupport::LoopbackServer;
using testsupport::SocialTest;
using Paths = std::vector<std::string>;

namespace {

// The "data" field is a string that itself holds JSON, hence the escaped quotes. Once unpacked,
// the cloud data reads {"level":3,"coin":250}.
const LoopbackServer::Reply kBackup{200, R"({"success":true,"data":"{\"level\":3,\"coin\":250}"})"};

// The full successful path: the requests in order and their exact form, then what is kept in
// memory, in the settings and on disk.
TEST_F(SocialTest, ATokenSignsInThroughProfilePictureAndCloudLoad) {
    serveSignIn(kProfileAnn, kBackup);
    std::vector<std::string> lines;
    eng::LogSink old = eng::setLogSink([&](eng::LogLevel, std::string_view l) { lines.emplace_back(l); });
    eng::setLogLevel(eng::LogLevel::Debug);
    // The token holds a space, "&", "=", "/" and a two-byte character. Sent raw, the "&" would end
    // the parameter early, so the request must carry tok%20en%26x%3D1%2F%C3%A9.
    const std::string token = "tok en&x=1/\xc3\xa9";
    ctrl->localfunc_fbLoginOk(token);
    EXPECT_EQ(runSignIn(), Paths{"fbdok15"});
    eng::setLogLevel(eng::LogLevel::Info);
    eng::setLogSink(old);

    // The profile has to come first, because the other two requests need the id it returns.
    EXPECT_EQ(paths(), (Paths{"/me", "/1234567/picture", "/user/get-backup"}));
    const auto requests = server->requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].target, "/me?fields=id,name&access_token=tok%20en%26x%3D1%2F%C3%A9");
    EXPECT_EQ(requests[1].target, "/1234567/picture?type=large");
    EXPECT_EQ(requests[2].method, "POST");
    EXPECT_EQ(requests[2].header("Content-Type"), "application/json");
    EXPECT_EQ(requests[2].body, R"({"game":"QuibbleTrove","facebook":"1234567"})");

    EXPECT_EQ(ctrl->fbId(), "1234567");
    EXPECT_EQ(ctrl->fbName(), "Ann");
    // Signing in does not allow uploads by itself; that permission is given separately through
    // setBackupReady.
    EXPECT_FALSE(ctrl->fbBackupReady());
    EXPECT_EQ(ctrl->fbCloudData(), R"({"level":3,"coin":250})");
    EXPECT_EQ(savedProfile(), "1234567|Ann");
    const std::string picture = xjqz_f_b_ctrl::portraitPath("1234567");
    EXPECT_EQ(eng::fileUtils().readText(picture).value_or(""), "picture-bytes");
    EXPECT_EQ(ctrl->localfunc_fbGetPortrait("1234567"), picture);
    // Starting from -1 shows that both outputs were really written.
    int level = -1, coin = -1;
    ctrl->localfunc_fbGetBaseData(level, coin);
    EXPECT_EQ(level, 3);
    EXPECT_EQ(coin, 250);
    EXPECT_TRUE(ctrl->taskList().empty());
    // Searching for "tok" catches the token both raw and percent-encoded, since its first three
    // letters stay the same in either form.
    for (const std::string& line : lines) {
        EXPECT_EQ(line.find("tok"), std::string::npos) << line;
        EXPECT_EQ(line.find("access_token"), std::string::npos) << line;
    }
}

// Each row breaks one step. A bad profile stops the run after /me; a bad backup stops it after all
// three requests. The end state is the same: no id, name, token or cloud data, and an emptied
// saved profile.
TEST_F(SocialTest, AFailedProfileOrCloudLoadSignsOutAndForgetsTheSavedProfile) {
    struct Case {
        const char* name;
        LoopbackServer::Reply profile;
        LoopbackServer::Reply backup;
        Paths sent;
    };
    const Paths all = {"/me", "/1234567/picture", "/user/get-backup"};
    // Two rows pair status 500 with a body that would otherwise be accepted, so the status alone
    // must be enough to fail the step.
    const std::vector<Case> cases = {
        {"profile 500", {500, kProfileAnn}, kBackup, {"/me"}},
        {"profile not JSON", {200, "<html>", "text/html"}, kBackup, {"/me"}},
        {"profile is an array", {200, "[1]"}, kBackup, {"/me"}},
        {"profile without a name", {200, R"({"id":"1234567"})"}, kBackup, {"/me"}},
        {"id is a number", {200, R"({"id":1234567,"name":"Ann"})"}, kBackup, {"/me"}},
        {"profile dropped", {200, "", "application/json", 0ms, true}, kBackup, {"/me"}},
        {"backup 500", {200, kProfileAnn}, {500, R"({"success":true})"}, all},
        {"backup not JSON", {200, kProfileAnn}, {200, "nope"}, all},
        {"backup without success", {200, kProfileAnn}, {200, R"({"data":"{}"})"}, all},
        {"backup dropped", {200, kProfileAnn}, {200, "", "application/json", 0ms, true}, all},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server->clearRequests();
        events->heard.clear();
        // A picture left by an earlier row would be reused without a request, and the expected
        // request list would then be one short.
        eng::fileUtils().remove(xjqz_f_b_ctrl::portraitPath("1234567"));
        // Puts an older profile in place and loads it, so the empty id and name further down show
        // that it was wiped and not merely absent.
        xjqz_game_data_ctrl::localfunc_gdcSetStringForKey("XJ_FB_ME", "999|Old");
        ctrl->localfunc_fbLoadMe();
        ASSERT_EQ(ctrl->fbId(), "999");
        serveSignIn("", c.backup);
        // Replaces the /me reply that serveSignIn has just set up, so the row's own status, type
        // and drop flag are used.
        server->setReply("/me", c.profile);
        ctrl->localfunc_fbLoginOk("token");
        EXPECT_EQ(runSignIn(), Paths{"fbdf14"});
        settle();
        EXPECT_EQ(paths(), c.sent);
        EXPECT_EQ(ctrl->fbId(), "");
        EXPECT_EQ(ctrl->fbName(), "");
        EXPECT_FALSE(ctrl->hasToken());
        EXPECT_EQ(savedProfile(), "");
        EXPECT_EQ(ctrl->fbCloudData(), "");
        EXPECT_TRUE(ctrl->taskList().empty());
        // Checked again after settling, so a second event that arrives late would be noticed.
        EXPECT_EQ(events->heard, Paths{"fbdf14"});
    }
}

// The id becomes part of a request path and of a file name. Up to 64 letters, digits, "_" and "-"
// pass in these rows; a longer id is refused whole, because a shortened one could name a different
// account.
TEST_F(SocialTest, AnIdThatIsNotPlainIsRefusedNeverCut) {
    struct Case {
        std::string id;
        bool accepted;
    };
    const std::vector<Case> cases = {
        {std::string(64, '7'), true},
        {"Ab_-09", true},
        {std::string(65, '7'), false},
        {"../../outside", false},
        {"a?b#", false},
        {"12 34", false},
        {"", false},
        {"caf\xc3\xa9", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(xjqz_f_b_ctrl::isValidSocialId(c.id), c.accepted);
        server->clearRequests();
        events->heard.clear();
        // The id is pasted into the JSON unescaped, which works because no row contains a quote or
        // a backslash.
        server->setReply("/me", {200, R"({"id":")" + c.id + R"(","name":"Ann"})"});
        server->setReply("/" + c.id + "/picture", {200, "png"});
        // A 404 means that there is no backup yet, so an accepted id still ends in a successful
        // sign-in.
        server->setReply("/user/get-backup", {404, ""});
        ctrl->localfunc_fbLoginOk("token");
        EXPECT_EQ(runSignIn(), Paths{c.accepted ? "fbdok15" : "fbdf14"});
        settle();
        if (c.accepted) {
            EXPECT_EQ(paths(), (Paths{"/me", "/" + c.id + "/picture", "/user/get-backup"}));
            EXPECT_EQ(ctrl->fbId(), c.id);
        } else {
            // A refused id stops the run after the profile, before any path or file name is built
            // from it.
            EXPECT_EQ(paths(), Paths{"/me"});
            EXPECT_EQ(ctrl->fbId(), "");
            EXPECT_EQ(savedProfile(), "");
        }
    }
    // Nothing was written beside the writable folder.
    const std::filesystem::path writable(eng::fileUtils().writablePath());
    EXPECT_FALSE(std::filesystem::exists(writable.parent_path().parent_path() / "outside.png"));
}

// A name from the graph server is kept to its first 64 characters, never cut inside one; a long
// name stored by an earlier version is cut when it is read back.
TEST_F(SocialTest, AProfileNameIsCutTo64CharactersAtReceipt) {
    const std::string euro = "\xe2\x82\xac";  // one character of three bytes
    std::string euros;
    for (int i = 0; i < 70; ++i) euros += euro;
    struct Case {
        std::string name, kept;
    };
    // The limit counts characters, not bytes. The 70 three-byte characters keep 64 of them, 192
    // bytes; with a leading "a" 63 of them fit, 190 bytes in all. A cut at 64 bytes would fall
    // inside a character, as 64 = 21 * 3 + 1. The first row sends 7 << 20 = 7340032 bytes.
    const Case cases[] = {
        {std::string(7 << 20, 'a'), std::string(64, 'a')},
        {std::string(64, 'b'), std::string(64, 'b')},
        {euros, euros.substr(0, 64 * 3)},
        {"a" + euros, "a" + euros.substr(0, 63 * 3)},
        {"Zo\xc3\xab", "Zo\xc3\xab"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.size());
        events->heard.clear();
        // Removes the stored profile, so the saved value checked below must have been written by
        // this row.
        xjqz_game_data_ctrl::localfunc_gdcDeleteValueForKey("XJ_FB_ME");
        // The writer puts the quotes around the name and does any escaping, so each name arrives
        // as a valid JSON string.
        rapidjson::StringBuffer name;
        rapidjson::Writer<rapidjson::StringBuffer> w(name);
        w.String(c.name.data(), static_cast<rapidjson::SizeType>(c.name.size()));
        serveSignIn(R"({"id":"1234567","name":)" + std::string(name.GetString(), name.GetSize()) + "}",
                    {404, ""});
        ctrl->localfunc_fbLoginOk("token");
        ASSERT_EQ(runSignIn(), Paths{"fbdok15"});
        settle();
        EXPECT_EQ(ctrl->fbName(), c.kept);
        EXPECT_EQ(savedProfile(), "1234567|" + c.kept);
    }
    // Writes an overlong name straight into the settings, bypassing the cut made at receipt, to
    // test the cut made on loading.
    xjqz_game_data_ctrl::localfunc_gdcSetStringForKey("XJ_FB_ME", "1234567|" + euros);
    ctrl->localfunc_fbLoadMe();
    EXPECT_EQ(ctrl->fbName(), euros.substr(0, 64 * 3));
}

TEST_F(SocialTest, NoBackupLeavesTheCloudDataEmptyAndStillSignsIn) {
    // The first sign-in fills the cloud data, so that the second one has something to clear.
    serveSignIn(kProfileAnn, kBackup);
    ctrl->localfunc_fbLoginOk("first");
    ASSERT_EQ(runSignIn(), Paths{"fbdok15"});
    ASSERT_FALSE(ctrl->fbCloudData().empty());

    events->heard.clear();
    server->setReply("/user/get-backup", {404, ""});
    // Without the saved profile, the check further down shows that the second sign-in wrote it
    // anew.
    xjqz_game_data_ctrl::localfunc_gdcDeleteValueForKey("XJ_FB_ME");
    ctrl->localfunc_fbLoginOk("second");
    EXPECT_EQ(ctrl->fbCloudData(), "");  // a new sign-in offers nothing of the previous one
    EXPECT_EQ(runSignIn(), Paths{"fbdok15"});
    EXPECT_EQ(ctrl->fbCloudData(), "");
    EXPECT_EQ(savedProfile(), "1234567|Ann");
    // With no cloud data both outputs are set to 0 and do not keep the -1 they came in with.
    int level = -1, coin = -1;
    ctrl->localfunc_fbGetBaseData(level, coin);
    EXPECT_EQ(level, 0);
    EXPECT_EQ(coin, 0);
}

// Here "success" is present but not the boolean true, or "data" is not a string. Such an answer
// means no usable backup and the sign-in still succeeds, unlike an answer that lacks "success"
// altogether, which fails it.
TEST_F(SocialTest, ASuccessThatIsNotTrueEmptiesTheCloudDataAndCounts) {
    for (const char* body : {R"({"success":false,"data":"{}"})", R"({"success":0,"data":"{}"})",
                             R"({"success":"true","data":"{}"})", R"({"success":true,"data":{"level":3}})"}) {
        SCOPED_TRACE(body);
        events->heard.clear();
        serveSignIn(kProfileAnn, {200, body});
        ctrl->localfunc_fbLoginOk("token");
        EXPECT_EQ(runSignIn(), Paths{"fbdok15"});
        EXPECT_EQ(ctrl->fbCloudData(), "");
        EXPECT_EQ(ctrl->fbId(), "1234567");
    }
}

TEST_F(SocialTest, SignOutDuringTheProfileRequestStaysSignedOut) {
    serveSignIn(kProfileAnn, kBackup);
    // The 300 ms delay holds the profile answer back long enough for the sign-out to happen first.
    server->setReply("/me", {200, kProfileAnn, "application/json", 300ms});
    ctrl->localfunc_fbLoginOk("token");
    ctrl->update(0);  // the profile request goes out
    // Waits until the server has the request, so the sign-out comes while it is under way and not
    // before it was sent.
    ASSERT_TRUE(server->waitForRequests(1, 2000ms));
    ctrl->localfunc_logout();
    ASSERT_TRUE(http.waitForCompleted(3000ms));
    // Gives the late answer several frames in which it could wrongly restore the session or start
    // the next request.
    for (int i = 0; i < 10; ++i) frame();
    EXPECT_EQ(paths(), Paths{"/me"});
    EXPECT_EQ(ctrl->fbId(), "");
    EXPECT_EQ(ctrl->fbName(), "");
    EXPECT_EQ(savedProfile(), "");
    // A sign-out by the player is not a failed sign-in, so neither of the two closing events may
    // be raised.
    EXPECT_TRUE(events->heard.empty());
    EXPECT_TRUE(ctrl->taskList().empty());
}

TEST_F(SocialTest, ASecondTokenDuringTheProfileRequestWinsOverTheFirstAnswer) {
    serveSignIn("", {404, ""});
    // The replies are used in order: the first token gets the slow answer and the second an
    // immediate one, so the second token is passed while the first answer is still pending.
    server->queueReplies("/me", {{200, R"({"id":"111","name":"First"})", "application/json", 300ms},
                                 {200, R"({"id":"222","name":"Second"})"}});
    ctrl->localfunc_fbLoginOk("first");
    ctrl->update(0);
    ASSERT_TRUE(server->waitForRequests(1, 2000ms));
    ctrl->localfunc_fbLoginOk("second");
    EXPECT_EQ(runSignIn(), Paths{"fbdok15"});
    EXPECT_EQ(ctrl->fbId(), "222");
    EXPECT_EQ(ctrl->fbName(), "Second");
    EXPECT_EQ(savedProfile(), "222|Second");
    // The outdated answer must be dropped before the picture step, not just overwritten later by
    // the second profile.
    EXPECT_EQ(server->countTo("/111/picture"), 0u);
}

TEST_F(SocialTest, APictureOnDiskIsNotFetchedAndAFailedOneDoesNotSignOut) {
    serveSignIn(kProfileAnn, {404, ""});
    const std::string picture = xjqz_f_b_ctrl::portraitPath("1234567");
    // A file with known bytes stands for a picture fetched earlier. Finding "old" afterwards shows
    // that it was neither fetched again nor overwritten.
    ASSERT_TRUE(eng::fileUtils().writeFileAtomic(picture, "old"));
    ctrl->localfunc_fbLoginOk("token");
    EXPECT_EQ(runSignIn(), Paths{"fbdok15"});
    EXPECT_EQ(paths(), (Paths{"/me", "/user/get-backup"}));
    EXPECT_EQ(eng::fileUtils().readText(picture).value_or(""), "old");

    // Now the picture has to be requested, and its failure must leave the rest of the sign-in
    // untouched.
    eng::fileUtils().remove(picture);
    server->clearRequests();
    events->heard.clear();
    server->setReply("/1234567/picture", {500, "error page"});
    ctrl->localfunc_fbLoginOk("token");
    EXPECT_EQ(runSignIn(), Paths{"fbdok15"});
    EXPECT_EQ(paths(), (Paths{"/me", "/1234567/picture", "/user/get-backup"}));
    // The body of the error reply must not be saved as a picture, since a file on disk would keep
    // later sign-ins from asking again. Until there is one, the default portrait is returned.
    EXPECT_FALSE(eng::fileUtils().exists(picture));
    EXPECT_EQ(ctrl->localfunc_fbGetPortrait("1234567"), xjqz_f_b_ctrl::kDefaultPortrait);
    EXPECT_EQ(ctrl->fbId(), "1234567");
}

TEST_F(SocialTest, ThePictureFollowsTheGraphsRedirect) {
    serveSignIn(kProfileAnn, {404, ""});
    // The picture path answers with a redirect to another path on the same server. What is saved
    // must be the bytes found there, not the empty body of the redirect.
    server->setReply("/1234567/picture", {302, "", "text/plain", 0ms, false, {{"Location", "/cdn/p.png"}}});
    server->setReply("/cdn/p.png", {200, "real-picture", "image/png"});
    ctrl->localfunc_fbLoginOk("token");
    EXPECT_EQ(runSignIn(), Paths{"fbdok15"});
    EXPECT_EQ(eng::fileUtils().readText(xjqz_f_b_ctrl::portraitPath("1234567")).value_or(""), "real-picture");
}

TEST_F(SocialTest, WithoutAGraphOrBackendRootTheSignInFailsWithoutARequest) {
    ctrl->setGraphUrl("");
    ctrl->localfunc_fbLoginOk("token");
    EXPECT_EQ(runSignIn(), Paths{"fbdf14"});
    EXPECT_TRUE(server->requests().empty());

    events->heard.clear();
    // The graph root works again, so this second failure can only come from the missing backend
    // root.
    ctrl->setGraphUrl(server->baseUrl());
    ctrl->setBackendUrl("");
    serveSignIn(kProfileAnn, kBackup);
    ctrl->localfunc_fbLoginOk("token");
    EXPECT_EQ(runSignIn(), Paths{"fbdf14"});
    // Only the backup path is counted, because the profile may have been requested before the
    // missing root stops the run.
    EXPECT_EQ(server->countTo("/user/get-backup"), 0u);
    EXPECT_EQ(ctrl->fbId(), "");
}

// The saved text is split at its first "|", so "1|2|3" gives the id "1" and the name "2|3". Both
// parts must be present and the id must be valid; otherwise neither is taken over.
TEST_F(SocialTest, TheSavedProfileComesBackAtTheNextStart) {
    struct Case {
        const char* saved;
        const char* id;
        const char* name;
    };
    const Case cases[] = {
        {"1234567|Ann", "1234567", "Ann"},
        // The id never holds "|": a name that does keeps the sign-in.
        {"1|2|3", "1", "2|3"},
        {"1234567|", "", ""},
        {"|Ann", "", ""},
        {"", "", ""},
        {"no separator", "", ""},
        {"../x|Ann", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        xjqz_game_data_ctrl::localfunc_gdcSetStringForKey("XJ_FB_ME", c.saved);
        // Resetting the singleton makes the next getInstance build a new controller, which reads
        // the saved profile as a fresh start of the game would.
        xjqz_f_b_ctrl::resetForTests();
        xjqz_f_b_ctrl* fresh = xjqz_f_b_ctrl::getInstance();
        EXPECT_EQ(fresh->fbId(), c.id);
        EXPECT_EQ(fresh->fbName(), c.name);
        EXPECT_FALSE(fresh->fbBackupReady());
        EXPECT_FALSE(fresh->hasToken());
    }
    // The fixture's pointer belonged to an instance from before the resets, so it is pointed at
    // the current one, which also needs the test's HTTP client.
    ctrl = xjqz_f_b_ctrl::getInstance();
    ctrl->setHttpClient(&http);
}

TEST_F(SocialTest, SignOutClearsTheSignInAndItsBackup) {
    serveSignIn(kProfileAnn, kBackup);
    ctrl->localfunc_fbLoginOk("token");
    ASSERT_EQ(runSignIn(), Paths{"fbdok15"});
    ctrl->setBackupReady(true);
    // The permission is confirmed to be on first; otherwise the false after the sign-out would
    // prove nothing.
    ASSERT_TRUE(ctrl->socialState().fbBackupReady);
    ctrl->localfunc_logout();
    const trove_services::BackendSocial state = ctrl->socialState();
    EXPECT_EQ(state.fbId, "");
    EXPECT_FALSE(state.fbBackupReady);
    EXPECT_EQ(ctrl->fbCloudData(), "");
    EXPECT_EQ(savedProfile(), "");
    EXPECT_FALSE(ctrl->hasToken());
}

TEST_F(SocialTest, ANewSignInTakesBackTheBackupPermission) {
    serveSignIn(kProfileAnn, kBackup);
    ctrl->localfunc_fbLoginOk("token");
    ASSERT_EQ(runSignIn(), Paths{"fbdok15"});
    ctrl->setBackupReady(true);
    // No frame runs between this call and the check, so the permission must be withdrawn as soon
    // as a new token is passed and not when its sign-in ends. Otherwise the previous session's
    // permission would still hold during the new sign-in.
    ctrl->localfunc_fbLoginOk("another");
    EXPECT_FALSE(ctrl->fbBackupReady());
}

// Each field is read on its own: one that is missing or not an integer gives 0 and leaves the
// other alone, so level 2.5 with coin 7 gives 0 and 7. Text that is not a JSON object gives 0 for
// both.
TEST_F(SocialTest, BaseDataReadsIntegerLevelAndCoinOnly) {
    struct Case {
        const char* text;
        int level;
        int coin;
    };
    const Case cases[] = {
        {R"({"level":4,"coin":120})", 4, 120},
        {R"({"level":4})", 4, 0},
        {R"({"coin":"120"})", 0, 0},
        {"[1,2]", 0, 0},
        {"{broken", 0, 0},
        {R"({"level":2.5,"coin":7})", 0, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        events->heard.clear();
        serveSignIn(kProfileAnn, testsupport::backupReply(c.text));
        ctrl->localfunc_fbLoginOk("t");
        ASSERT_EQ(runSignIn(), Paths{"fbdok15"});
        // Even broken text is kept exactly as received and the sign-in succeeds, so the zeros
        // below come from reading the data and not from storing it.
        ASSERT_EQ(ctrl->fbCloudData(), c.text);
        int level = -1, coin = -1;
        ctrl->localfunc_fbGetBaseData(level, coin);
        EXPECT_EQ(level, c.level);
        EXPECT_EQ(coin, c.coin);
    }
}

// Letters, digits and "-", "_", "." and "~" stay as they are. Everything else is encoded byte by
// byte with two upper-case hex digits: the two bytes of one accented letter become %C3%A9 and a
// newline becomes %0A. The percent sign itself becomes %25, so encoding a text twice changes it
// again.
TEST(SocialUrls, PercentEncodingKeepsOnlyUnreservedBytes) {
    EXPECT_EQ(xjqz_f_b_ctrl::percentEncode("aZ9-_.~"), "aZ9-_.~");
    EXPECT_EQ(xjqz_f_b_ctrl::percentEncode("a b+c&d=e?f#g/h%"), "a%20b%2Bc%26d%3De%3Ff%23g%2Fh%25");
    EXPECT_EQ(xjqz_f_b_ctrl::percentEncode("\xc3\xa9\n"), "%C3%A9%0A");
}

}  // namespace
