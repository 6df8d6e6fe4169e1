/*
 * Reports the player to the backend server over HTTP and downloads images. Game code leaves
 * events, a level and image URLs in fields guarded by locks; the thread that init starts swaps
 * them out and sends them in passes. Events that cannot be delivered wait in a file, or in memory
 * when the file cannot be written, and join the next report. Results for the game go back through
 * the main-thread queue in env_, which has to be set before init.
 */
#include "services/z_x_analytics.h"

#include <curl/curl.h>
#include <rapidjson/document.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <system_error>
#include <utility>

#include "build_config.h"
#include "engine/platform/clock.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/http_client.h"
#include "engine/platform/log.h"
#include "util/json_read.h"

namespace {

constexpr std::size_t kMaxReplyBytes = 1u << 20;

int clampToInt(std::int64_t v) {
    return static_cast<int>(
        std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Widens to 64 bits before adding, so the sum itself cannot overflow, and then clamps: 2147483647
// + 1 stays 2147483647.
int addSaturated(int a, int b) {
    return clampToInt(static_cast<std::int64_t>(a) + b);
}

// An event recorded after `older`, applied on top of it with the recording rule.
localstc_z_x_event applyNewer(const localstc_z_x_event& older, const localstc_z_x_event& newer) {
    // The newer event's type decides. Type 1 replaces the older event whole; otherwise the values
    // add up, 3 and 2 giving 5, and the older event's types are kept.
    if (newer.actType == 1) return newer;
    localstc_z_x_event merged = older;
    merged.actValue = addSaturated(older.actValue, newer.actValue);
    return merged;
}

// Image names become file names in the writable folder: no separators, no way out of it.
bool isSafeName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    // An embedded NUL is refused as well, since c_str() would end the path there and name a
    // different file.
    return name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

// Valid JSON of another kind, such as an array or a number, also gives false.
bool isJsonObject(const std::string& text) {
    rapidjson::Document doc;
    return util::parseJson(doc, text) && doc.IsObject();
}

// tooLarge marks a reply stopped by the size limit, because curl reports that with the same code
// as other failed writes.
struct ReplySink {
    std::string text;
    bool tooLarge = false;
};

// Receives the reply body in pieces. The size is checked before the append, so the text holds at
// most 1048576 bytes; returning 0 for a piece with data makes curl end the transfer with an error.
size_t appendReply(char* data, size_t size, size_t count, void* user) {
    auto* sink = static_cast<ReplySink*>(user);
    const size_t bytes = size * count;
    if (sink->text.size() + bytes > kMaxReplyBytes) {
        sink->tooLarge = true;
        return 0;
    }
    sink->text.append(data, bytes);
    return bytes;
}

// fwrite counts items while curl expects bytes. A short write, as on a full disk, returns less
// than was offered, and curl then fails the transfer.
size_t writeToFile(char* data, size_t size, size_t count, void* user) {
    return std::fwrite(data, size, count, static_cast<std::FILE*>(user)) * size;
}

// curl calls this repeatedly during a transfer and aborts on a result other than 0, so the
// destructor need not sit out a slow request.
int abortWhenStopping(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<std::atomic<bool>*>(user)->load() ? 1 : 0;
}

// Options shared by the posts and the image downloads. The flag is passed as a pointer and must
// outlive the transfer; the URL is copied by curl.
void setCommonOptions(CURL* curl, const std::string& url, std::atomic<bool>* stopping) {
    // Without this, curl may use signals for name-lookup timeouts, which is unsuitable in a
    // program with several threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    // Progress reporting is off by default, and then abortWhenStopping would not be called.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, abortWhenStopping);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, stopping);
}

}  // namespace

xjqz_z_x_analytics* xjqz_z_x_analytics::_local_instance = nullptr;

// call_once creates one instance even if several threads ask at the same moment; the others wait
// until it exists.
xjqz_z_x_analytics* xjqz_z_x_analytics::getInstance() {
    static std::once_flag once;
    std::call_once(once, [] { _local_instance = new xjqz_z_x_analytics(); });
    return _local_instance;
}

xjqz_z_x_analytics::xjqz_z_x_analytics() : baseUrl_(trove_build::kBackendUrl) {
    // The queue of an earlier run is dropped, with the temporary file a kill mid-write leaves.
    eng::fileUtils().remove(eventFilePath());
    eng::fileUtils().remove(eventFilePath() + ".tmp");
}

// The flag is set under threadLock_, so the notification cannot fall between the thread's check of
// the flag and its wait. The join then waits for the current pass to end.
xjqz_z_x_analytics::~xjqz_z_x_analytics() {
    {
        std::lock_guard<std::mutex> lock(threadLock_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (pushThread_.joinable()) pushThread_.join();
}

// env_ has no lock and the push thread reads it, so this must be called before init.
void xjqz_z_x_analytics::setEnv(trove_services::BackendEnv env) {
    env_ = std::move(env);
}

void xjqz_z_x_analytics::setBaseUrl(std::string url) {
    std::lock_guard<std::mutex> lock(configLock_);
    baseUrl_ = std::move(url);
}

std::string xjqz_z_x_analytics::baseUrl() const {
    std::lock_guard<std::mutex> lock(configLock_);
    return baseUrl_;
}

// Applies to posts that start later; one in flight has its own copy of the timeout.
void xjqz_z_x_analytics::setRequestTimeout(std::chrono::milliseconds timeout) {
    std::lock_guard<std::mutex> lock(configLock_);
    requestTimeout_ = timeout;
}

// The push thread reads the interval before each wait, so a wait already begun keeps the old one.
void xjqz_z_x_analytics::setPassInterval(std::chrono::milliseconds interval) {
    std::lock_guard<std::mutex> lock(configLock_);
    passInterval_ = interval;
}

// The values are stored before the thread starts, because it reads uid_, game_, os_ and version_
// without a lock. A joinable thread shows that init has already run, and changing them then would
// race with it.
void xjqz_z_x_analytics::init(const std::string& uid, const std::string& game, int os,
                              const std::string& version, int level) {
    if (pushThread_.joinable()) {
        eng::logWarn("backend: init called again; ignored");
        return;
    }
    initValues(uid, game, os, version, level);
    eng::HttpClient::initLibrary();
    pushThread_ = std::thread(&xjqz_z_x_analytics::localfunc_silentPushInThread, this);
}

void xjqz_z_x_analytics::initValues(const std::string& uid, const std::string& game, int os,
                                    const std::string& version, int level) {
    uid_ = uid;
    game_ = game;
    os_ = os;
    version_ = version;
    {
        std::lock_guard<std::mutex> lock(eventLock_);
        level_ = level;
        onlineBase_ = eng::clock().nowSeconds();
        onlineCarry_ = 0;
    }
    // With nothing remembered, the next backup text that is not empty counts as changed.
    lastBackup_.clear();
}

void xjqz_z_x_analytics::localfunc_setLevel(int level) {
    std::lock_guard<std::mutex> lock(eventLock_);
    level_ = level;
}

// Keeps one entry per key until the next report: an adding event recorded with 2 and then 3 is
// sent once with 5, a type 1 event with its last value.
void xjqz_z_x_analytics::localfunc_recordEvent(const std::string& key, int value, int actType, int evtType) {
    std::lock_guard<std::mutex> lock(eventLock_);
    const localstc_z_x_event event{key, value, actType, evtType};
    auto it = events_.find(key);
    if (it == events_.end()) {
        events_.emplace(key, event);
    } else {
        it->second = applyNewer(it->second, event);
    }
}

// Banks the seconds since onlineBase_ and moves the base so that they are not counted twice. With
// base 100, going to the background at 160 banks 60; returning at 200 sets the base to 200, and a
// report at 230 sends 60 + 30 = 90. A clock set back banks nothing.
void xjqz_z_x_analytics::localfunc_onEnterBackground() {
    std::lock_guard<std::mutex> lock(eventLock_);
    const std::int64_t now = eng::clock().nowSeconds();
    onlineCarry_ += std::max<std::int64_t>(0, now - onlineBase_);
    onlineBase_ = now;
}

// Moves only the base, which leaves out the time in the background; the banked seconds stay.
void xjqz_z_x_analytics::localfunc_onEnterForeground() {
    std::lock_guard<std::mutex> lock(eventLock_);
    onlineBase_ = eng::clock().nowSeconds();
}

// Posts a JSON body and blocks the calling thread until the transfer ends. The result is empty for
// every failure: no base URL, shutdown, a curl error, a reply over the limit or a status outside
// 200 to 299.
std::string xjqz_z_x_analytics::localfunc_getPostResponse(const std::string& path, const std::string& body) {
    std::string base;
    std::chrono::milliseconds timeout;
    {
        // The settings are copied so that the setters do not have to wait for a whole request.
        std::lock_guard<std::mutex> lock(configLock_);
        base = baseUrl_;
        timeout = requestTimeout_;
    }
    if (stopping_) return "";  // the client is being destroyed: no new request
    if (base.empty()) {
        if (eng::logOnceKey("backend.no-base-url"))
            eng::logInfo("backend: no server URL is set; nothing is sent");
        return "";
    }
    eng::HttpClient::initLibrary();
    CURL* curl = curl_easy_init();
    if (!curl) return "";
    const std::string url = base + path;
    const std::string buffer = body;  // lives until the request ends
    ReplySink sink;
    curl_slist* headers = curl_slist_append(nullptr, "Content-Type:application/json");

    setCommonOptions(curl, url, &stopping_);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(timeout.count()));
    curl_easy_setopt(curl, CURLOPT_POST, 1L);
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, buffer.data());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(buffer.size()));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, appendReply);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);

    std::string result;
    const CURLcode rc = curl_easy_perform(curl);
    if (rc != CURLE_OK) {
        eng::logInfo("backend: ", path,
                     " failed: ", sink.tooLarge ? "reply too large" : curl_easy_strerror(rc));
    } else {
        long status = 0;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
        if (status >= 200 && status <= 299) {
            result = std::move(sink.text);
        } else {
            eng::logInfo("backend: ", path, " answered ", status);
        }
    }
    // curl uses the header list without copying it, so it can be freed only after the transfer.
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    return result;
}

// Only the JSON value true counts; a missing member, the string "true" or the number 1 is a
// failure. The empty text of a failed post ends here too.
bool xjqz_z_x_analytics::localfunc_isSuccess(const std::string& response) {
    if (response.empty()) return false;
    rapidjson::Document doc;
    if (!util::parseJson(doc, response) || !doc.IsObject()) return false;
    auto it = doc.FindMember("success");
    return it != doc.MemberEnd() && it->value.IsTrue();
}

// Returns the text as a JSON string with its surrounding quotes, so callers add none.
std::string xjqz_z_x_analytics::localfunc_addQuote(std::string_view text) {
    static const char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size() + 2);
    out.push_back('"');
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20) {
                    out += "\\u00";
                    out.push_back(kHex[c >> 4]);
                    out.push_back(kHex[c & 0xF]);
                } else {
                    out.push_back(ch);
                }
        }
    }
    out.push_back('"');
    return out;
}

// Builds the body for /event/submit and uses up the online time: the base moves to now and the
// banked seconds go to 0, so a later text does not count them again. An empty map returns before
// the time is touched.
std::string xjqz_z_x_analytics::localfunc_eventToJson(const std::string& uid, const std::string& game,
                                                      const EventMap& map) {
    if (map.empty()) return "";
    int onlineTime = 0;
    {
        std::lock_guard<std::mutex> lock(eventLock_);
        const std::int64_t now = eng::clock().nowSeconds();
        // A clock set backwards gives no negative time.
        onlineTime = clampToInt(std::max<std::int64_t>(0, onlineCarry_ + (now - onlineBase_)));
        onlineBase_ = now;
        onlineCarry_ = 0;
    }
    std::string out = "{\"uid\":" + localfunc_addQuote(uid) + ",\"game\":" + localfunc_addQuote(game) +
                      ",\"onlineTime\":" + std::to_string(onlineTime) + ",\"arrs\":[";
    bool first = true;
    for (const auto& [key, e] : map) {
        if (!first) out.push_back(',');
        first = false;
        out += "{\"evtType\":" + std::to_string(e.evtType) + ",\"actKey\":" + localfunc_addQuote(key) +
               ",\"actType\":" + std::to_string(e.actType) + ",\"actValue\":" + std::to_string(e.actValue) +
               "}";
    }
    out += "]}";
    return out;
}

// Joins the older events of the file to the newer batch. The copy starts as the batch; a key found
// only in the file is added. For a key in both, a filed event of type 0 adds its value, 3 in the
// file and 2 in the batch giving 5, while for type 1 the batch's value stands. Text that does not
// parse contributes nothing.
std::string xjqz_z_x_analytics::localfunc_mergeEvent(const std::string& fileText, const EventMap& map) {
    EventMap copy = map;
    rapidjson::Document doc;
    if (util::parseJson(doc, fileText) && doc.IsObject()) {
        auto arrs = doc.FindMember("arrs");
        if (arrs != doc.MemberEnd() && arrs->value.IsArray()) {
            for (const auto& item : arrs->value.GetArray()) {
                if (!item.IsObject()) continue;
                // A missing or wrongly typed member reads as an empty text, or as 0 for a number.
                auto text = [&](const char* name) {
                    auto m = item.FindMember(name);
                    return m != item.MemberEnd() && m->value.IsString()
                               ? std::string(m->value.GetString(), m->value.GetStringLength())
                               : std::string();
                };
                auto number = [&](const char* name) {
                    auto m = item.FindMember(name);
                    return m != item.MemberEnd() && m->value.IsInt() ? m->value.GetInt() : 0;
                };
                const localstc_z_x_event e{text("actKey"), number("actValue"), number("actType"),
                                           number("evtType")};
                auto it = copy.find(e.actKey);
                if (it == copy.end()) {
                    copy.emplace(e.actKey, e);
                } else if (e.actType == 0) {
                    it->second.actValue = addSaturated(it->second.actValue, e.actValue);
                }
            }
        }
    }
    return localfunc_eventToJson(uid_, game_, copy);
}

// Writes the batch, joined with events left in the file, to the file before posting it. If the
// post fails the file stays, and the next call merges and sends it again. Returns true only when
// the server confirmed the events.
bool xjqz_z_x_analytics::localfunc_doEvent(const EventMap& batch) {
    const std::string path = eventFilePath();
    const std::string fileText = eng::fileUtils().readText(path, eng::kMaxDataFileBytes).value_or("");
    const std::string json =
        fileText.empty() ? localfunc_eventToJson(uid_, game_, batch) : localfunc_mergeEvent(fileText, batch);
    // Neither the batch nor the file held an event, so there is nothing to send.
    if (json.empty()) return false;
    // On a failed write the old file is intact; the batch waits in memory instead.
    const bool parked = eng::fileUtils().writeFileAtomic(path, json);
    if (localfunc_isSuccess(localfunc_getPostResponse("/event/submit", json))) {
        // The posted text included the file's earlier events, so the whole file is now delivered.
        eng::fileUtils().remove(path);
        std::lock_guard<std::mutex> lock(eventLock_);
        onlineCarry_ = 0;
        onlineBase_ = eng::clock().nowSeconds();
        return true;
    }
    // A batch that reached the file must not return to memory as well, or the next merge would
    // count it twice.
    if (!parked) requeue(batch);
    return false;
}

// Files the batch without sending, for a report whose logon failed. The batch must not be empty:
// with no file either, the text to write would be empty.
void xjqz_z_x_analytics::parkBatch(const EventMap& batch) {
    const std::string path = eventFilePath();
    const std::string fileText = eng::fileUtils().readText(path, eng::kMaxDataFileBytes).value_or("");
    const std::string json =
        fileText.empty() ? localfunc_eventToJson(uid_, game_, batch) : localfunc_mergeEvent(fileText, batch);
    if (!eng::fileUtils().writeFileAtomic(path, json)) requeue(batch);
}

// Puts a batch back under events recorded since it was taken. The batch is the older side, hence
// the argument order: a type 1 value of 5 recorded meanwhile is not overwritten by the batch's 3.
void xjqz_z_x_analytics::requeue(const EventMap& batch) {
    std::lock_guard<std::mutex> lock(eventLock_);
    for (const auto& [key, older] : batch) {
        auto it = events_.find(key);
        if (it == events_.end()) {
            events_.emplace(key, older);
        } else {
            it->second = applyNewer(older, it->second);
        }
    }
}

// Blocks for the whole request, then reports the outcome on the main thread. requestId comes back
// with the event, so a listener can tell which message it answers.
void xjqz_z_x_analytics::localfunc_submitQZFeedBack(const std::string& message,
                                                    const std::string& requestId) {
    std::string text = message;
    std::replace(text.begin(), text.end(), '"', '\'');
    const bool ok =
        localfunc_isSuccess(localfunc_getPostResponse("/feedback/submit", feedbackSubmitBody(text)));
    // The function is copied into the closure, which therefore does not touch this object when it
    // runs later.
    auto dispatch = env_.dispatchEvent;
    onMainThread([dispatch, ok, requestId] {
        if (dispatch) dispatch(ok ? "XJ_FeedbackOk" : "XJ_FeedbackFail", requestId, 0);
    });
}

// Fetches the thread, replaces the stored list and announces it when its length differs from the
// stored XJ_FEEDBACK_NUM. With 3 stored and 4 listed, it writes 4 and sends XJ_Feedback; with 4
// stored, nothing is sent.
void xjqz_z_x_analytics::localfunc_doGetFeedbacks(int) {
    const std::string reply = localfunc_getPostResponse("/feedback/list", feedbackListBody());
    if (!localfunc_isSuccess(reply)) return;
    bool hasList = false;
    std::vector<localstc_z_x_feedback> records = localfunc_readFeedbacks(reply, hasList);
    const int count = clampToInt(static_cast<std::int64_t>(records.size()));
    {
        std::lock_guard<std::mutex> lock(feedbackLock_);
        feedbacks_ = std::move(records);
    }
    if (!hasList) return;
    const int announced = env_.readIntSetting ? env_.readIntSetting("XJ_FEEDBACK_NUM", 0) : 0;
    if (count == announced) return;
    auto write = env_.writeIntSetting;
    auto dispatch = env_.dispatchEvent;
    // The count is written before the event goes out, so a listener that reads the setting finds
    // the new one.
    onMainThread([write, dispatch, count] {
        if (write) write("XJ_FEEDBACK_NUM", count);
        if (dispatch) dispatch("XJ_Feedback", "", 0);
    });
}

// hasList tells an empty list from a reply without one. Entries that are not objects are skipped,
// but an object with missing or wrongly typed members still becomes a record with default values.
std::vector<localstc_z_x_feedback> xjqz_z_x_analytics::localfunc_readFeedbacks(const std::string& reply,
                                                                               bool& hasList) {
    rapidjson::Document doc;
    std::vector<localstc_z_x_feedback> records;
    hasList = false;
    if (!util::parseJson(doc, reply) || !doc.IsObject()) return records;
    auto data = doc.FindMember("data");
    hasList = data != doc.MemberEnd() && data->value.IsArray();
    if (hasList) {
        for (const auto& item : data->value.GetArray()) {
            if (!item.IsObject()) continue;
            localstc_z_x_feedback f;
            if (auto m = item.FindMember("text"); m != item.MemberEnd() && m->value.IsString())
                f.text.assign(m->value.GetString(), m->value.GetStringLength());
            if (auto m = item.FindMember("time"); m != item.MemberEnd() && m->value.IsInt())
                f.time = m->value.GetInt();
            if (auto m = item.FindMember("type"); m != item.MemberEnd() && m->value.IsInt())
                f.type = m->value.GetInt();
            records.push_back(std::move(f));
        }
    }
    return records;
}

// Returns a copy, because the push thread may replace the list at any time.
std::vector<localstc_z_x_feedback> xjqz_z_x_analytics::localfunc_copyFeedbacks() const {
    std::lock_guard<std::mutex> lock(feedbackLock_);
    return feedbacks_;
}

// The entry lasts until the next successful fetch, which replaces the whole list with the
// server's.
void xjqz_z_x_analytics::localfunc_appendFeedback(const localstc_z_x_feedback& feedback) {
    std::lock_guard<std::mutex> lock(feedbackLock_);
    feedbacks_.push_back(feedback);
}

// The map is keyed by name, so a second URL for the same name before the next pass replaces the
// first.
void xjqz_z_x_analytics::localfunc_addDownloadFile(const std::string& url, const std::string& name) {
    if (!isSafeName(name)) {
        eng::logWarn("backend: image name refused");
        return;
    }
    std::lock_guard<std::mutex> lock(downloadLock_);
    downloads_[name] = url;
}

// Nothing is put between folder and name, so writablePath has to end with a separator.
std::string xjqz_z_x_analytics::localfunc_makePngFile(const std::string& name) {
    return eng::fileUtils().writablePath() + name + ".png";
}

// Gives the path only for a file with content; a missing or zero-length file gives an empty
// string, which tells localfunc_downloadImageFile to fetch it.
std::string xjqz_z_x_analytics::localfunc_checkPngFile(const std::string& name) {
    const std::string path = localfunc_makePngFile(name);
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    return !ec && size > 0 ? path : std::string();
}

// Runs on the push thread. An image already present is not fetched again, so a new URL under an
// old name has no effect while that file exists.
void xjqz_z_x_analytics::localfunc_downloadImageFile(const std::string& url, const std::string& name) {
    if (!isSafeName(name)) return;
    const std::string path = localfunc_makePngFile(name);
    if (!localfunc_checkPngFile(name).empty()) return;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return;
    eng::HttpClient::initLibrary();
    CURL* curl = curl_easy_init();
    bool ok = false;
    if (curl) {
        setCommonOptions(curl, url, &stopping_);
        curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, writeToFile);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, file);
        ok = curl_easy_perform(curl) == CURLE_OK;
        curl_easy_cleanup(curl);
    }
    // fclose writes the last buffered bytes and can fail, so its result counts too. It stands
    // first so that the file is closed even after a failed transfer.
    ok = std::fclose(file) == 0 && ok;
    // A partial file left here would pass localfunc_checkPngFile and block a later download.
    if (!ok) eng::fileUtils().remove(path);
}

// Waits before each pass, so the first one comes an interval after init. The counter starts at 30
// so that this first pass also reports.
void xjqz_z_x_analytics::localfunc_silentPushInThread() {
    passCounter_ = 30;
    std::unique_lock<std::mutex> lock(threadLock_);
    while (!stopping_) {
        std::chrono::milliseconds interval;
        {
            // configLock_ is taken while threadLock_ is held; code holding configLock_ must not
            // take threadLock_, or the two could deadlock.
            std::lock_guard<std::mutex> config(configLock_);
            interval = passInterval_;
        }
        wake_.wait_for(lock, interval, [this] { return stopping_.load(); });
        if (stopping_) break;
        // The pass runs unlocked, so the destructor can set stopping_ and thereby abort a transfer
        // in progress.
        lock.unlock();
        runPass();
        lock.lock();
    }
}

// Downloads run in each pass, reports in every thirtieth: after a report the counter is 0, the
// next 29 passes return here, and the one that raises it to 30 reports.
void xjqz_z_x_analytics::runPass() {
    downloadPass();
    if (++passCounter_ <= 29) return;
    reportPass();
    passCounter_ = 0;
}

// The queue is swapped out under the lock and fetched without it, so adding an image does not wait
// for the network.
void xjqz_z_x_analytics::downloadPass() {
    std::map<std::string, std::string> taken;
    {
        std::lock_guard<std::mutex> lock(downloadLock_);
        taken.swap(downloads_);
    }
    for (const auto& [name, url] : taken) localfunc_downloadImageFile(url, name);
}

// Takes the events and the level together, then sends in a fixed order: logon, level, events,
// backup, feedback. Events recorded during the requests go into the emptied map and wait for the
// next report.
void xjqz_z_x_analytics::reportPass() {
    EventMap batch;
    int pending = -1;
    {
        std::lock_guard<std::mutex> lock(eventLock_);
        batch.swap(events_);
        pending = level_;
    }
    if (!loggedOn_) {
        if (localfunc_isSuccess(localfunc_getPostResponse("/user/logon", logonBody(pendingLevel())))) {
            loggedOn_ = true;
        } else {
            // Without a logon nothing else is sent. The batch is kept in the file, and the next
            // report tries the logon again.
            if (!batch.empty()) parkBatch(batch);
            return;
        }
    }
    if (pending != -1 &&
        localfunc_isSuccess(localfunc_getPostResponse("/user/upgrade", upgradeBody(pending)))) {
        std::lock_guard<std::mutex> lock(eventLock_);
        // The level may have changed during the request. If 7 was sent and 8 was set meanwhile, 8
        // stays for the next report; otherwise -1 marks that none is waiting.
        if (level_ == pending) level_ = -1;
    }
    // Called with an empty batch too, since the file may hold events of an earlier failed report.
    localfunc_doEvent(batch);
    backupStep();
    // Counting from 0, twenty reports raise the counter to 20 and the next one fetches the
    // feedback. Reports that stop at the logon do not count.
    if (feedbackCounter_ > 19) {
        feedbackCounter_ = 0;
        localfunc_doGetFeedbacks(0);
    } else {
        ++feedbackCounter_;
    }
}

// Uploads the save text only for a signed-in player whose backup is ready, and only when it
// differs from the last confirmed upload.
void xjqz_z_x_analytics::backupStep() {
    const std::string text = env_.gameDataText ? env_.gameDataText() : std::string();
    const trove_services::BackendSocial social =
        env_.socialState ? env_.socialState() : trove_services::BackendSocial{};
    if (social.fbId.empty() || !social.fbBackupReady || text == lastBackup_) return;
    // The text goes into the body as a JSON value: anything but an object would break the body.
    if (!isJsonObject(text)) {
        if (eng::logOnceKey("backend.backup-not-object"))
            eng::logWarn("backend: cloud-backup text is not an object");
        return;
    }
    if (localfunc_isSuccess(localfunc_getPostResponse("/user/backup", backupBody(social.fbId, text)))) {
        // Remembered only after the server confirms, so a failed upload is tried again in the next
        // report.
        lastBackup_ = text;
    }
}

// Without a queue the work is dropped and not run here, because its callbacks expect the main
// thread.
void xjqz_z_x_analytics::onMainThread(std::function<void()> work) {
    if (env_.runOnMainThread) {
        env_.runOnMainThread(std::move(work));
    } else if (eng::logOnceKey("backend.no-main-queue")) {
        eng::logWarn("backend: no main-thread queue is wired; results are dropped");
    }
}

std::string xjqz_z_x_analytics::logonBody(int level) const {
    return "{\"uid\":" + localfunc_addQuote(uid_) + ",\"version\":" + localfunc_addQuote(version_) +
           ",\"game\":" + localfunc_addQuote(game_) + ",\"level\":" + std::to_string(level) +
           ",\"os\":" + std::to_string(os_) + "}";
}

std::string xjqz_z_x_analytics::upgradeBody(int level) const {
    return "{\"uid\":" + localfunc_addQuote(uid_) + ",\"game\":" + localfunc_addQuote(game_) +
           ",\"level\":" + std::to_string(level) + "}";
}

// backupText goes in unquoted as a JSON value, so the caller must have checked that it is an
// object.
std::string xjqz_z_x_analytics::backupBody(const std::string& fbId, const std::string& backupText) {
    return "{\"game\":\"QuibbleTrove\",\"facebook\":" + localfunc_addQuote(fbId) +
           ",\"backupData\":" + backupText + "}";
}

std::string xjqz_z_x_analytics::feedbackSubmitBody(const std::string& message) const {
    return "{\"uid\":" + localfunc_addQuote(uid_) + ",\"game\":" + localfunc_addQuote(game_) +
           ",\"text\":" + localfunc_addQuote(message) + "}";
}

std::string xjqz_z_x_analytics::feedbackListBody() const {
    return "{\"uid\":" + localfunc_addQuote(uid_) + ",\"game\":" + localfunc_addQuote(game_) + "}";
}

std::string xjqz_z_x_analytics::eventFilePath() {
    return eng::fileUtils().writablePath() + "zx_event.json";
}

// The level still to be reported, or -1 when none is waiting.
int xjqz_z_x_analytics::pendingLevel() const {
    std::lock_guard<std::mutex> lock(eventLock_);
    return level_;
}

// A copy of the events in memory only; a batch being sent or parked in the file is not included.
xjqz_z_x_analytics::EventMap xjqz_z_x_analytics::pendingEvents() const {
    std::lock_guard<std::mutex> lock(eventLock_);
    return events_;
}
