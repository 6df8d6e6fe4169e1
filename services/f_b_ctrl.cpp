/*
 * Runs the social sign-in as a queue of HTTP tasks and keeps the resulting profile and cloud
 * backup text. A login token queues the profile request; its success queues the picture and then
 * the backup load. The update step, called with each frame tick, works only on the front task: it
 * starts a pending one, waits for a running one, and finishes a done or failed one. Response
 * handlers just store results and set the task's state, so follow-up work and events wait for a
 * later update. The id and backup permission are also read by the push thread, so a mutex guards
 * those two.
 */
#include "services/f_b_ctrl.h"

#include <rapidjson/document.h>

#include <utility>

#include "build_config.h"
#include "core/app_keys.h"
#include "core/event_helper.h"
#include "core/game_data_ctrl.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/log.h"
#include "services/z_x_analytics.h"
#include "util/json_read.h"

namespace {

constexpr std::string_view kSavedProfileKey = "XJ_FB_ME";
constexpr std::size_t kMaxSocialId = 64;
// A display name; what a server sends beyond it is dropped, so it never swells the store.
constexpr std::size_t kMaxNameChars = 64;

xjqz_f_b_ctrl*& instanceSlot() {
    static xjqz_f_b_ctrl* instance = nullptr;
    return instance;
}

void dispatch(std::string_view name) {
    xjqz_z_x_event_helper::getInstance()->localfunc_dispatchKJEvent(std::string(name), "", 0);
}

// The string member `name` of an object, when it is one.
const rapidjson::Value* stringMember(const rapidjson::Value& obj, const char* name) {
    auto it = obj.FindMember(name);
    if (it == obj.MemberEnd() || !it->value.IsString()) return nullptr;
    return &it->value;
}

std::string text(const rapidjson::Value& v) {
    return std::string(v.GetString(), v.GetStringLength());
}

}  // namespace

// Counts characters by their first bytes and cuts where the 65th would start. A name of 64
// two-byte characters therefore keeps all its 128 bytes.
std::string xjqz_f_b_ctrl::cutName(std::string name) {
    std::size_t chars = 0;
    for (std::size_t i = 0; i < name.size(); ++i) {
        // UTF-8 continuation bytes belong to the character before them: the cut falls between two.
        if ((static_cast<unsigned char>(name[i]) & 0xC0) == 0x80) continue;
        if (++chars > kMaxNameChars) {
            name.resize(i);
            break;
        }
    }
    return name;
}

// The slot is filled before the saved profile is loaded, so a nested call during loading would
// find this object instead of creating a second one.
xjqz_f_b_ctrl* xjqz_f_b_ctrl::getInstance() {
    xjqz_f_b_ctrl*& slot = instanceSlot();
    if (!slot) {
        slot = new xjqz_f_b_ctrl();
        slot->localfunc_fbLoadMe();
    }
    return slot;
}

void xjqz_f_b_ctrl::resetForTests() {
    delete instanceSlot();
    instanceSlot() = nullptr;
}

xjqz_f_b_ctrl::xjqz_f_b_ctrl() : graphUrl_(trove_build::kGraphUrl), backendUrl_(trove_build::kBackendUrl) {}

void xjqz_f_b_ctrl::setHttpClient(eng::HttpClient* client) {
    client_ = client;
}

// A client set through setHttpClient wins; setting null returns to the engine's shared one.
eng::HttpClient& xjqz_f_b_ctrl::client() {
    return client_ ? *client_ : eng::httpClient();
}

void xjqz_f_b_ctrl::setGraphUrl(std::string url) {
    graphUrl_ = std::move(url);
}

std::string xjqz_f_b_ctrl::graphUrl() const {
    return graphUrl_;
}

void xjqz_f_b_ctrl::setBackendUrl(std::string url) {
    backendUrl_ = std::move(url);
}

std::string xjqz_f_b_ctrl::backendUrl() const {
    return backendUrl_;
}

// Accepts 1 to 64 ASCII letters, digits, "_" or "-". The id becomes part of a file name, a URL
// path and the saved "id|name" text, so "/", "." and "|" must stay out; "12/34" fails at the
// slash.
bool xjqz_f_b_ctrl::isValidSocialId(std::string_view id) {
    if (id.empty() || id.size() > kMaxSocialId) return false;
    for (char c : id) {
        const bool ok = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                        c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

// Works byte by byte, so a multi-byte character becomes several escapes. For "|", byte 0x7C, the
// high half 7 and the low half 12 pick "7" and "C", giving "%7C". The unsigned cast keeps bytes
// above 127 from producing a negative table index.
std::string xjqz_f_b_ctrl::percentEncode(std::string_view raw) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(raw.size());
    for (char ch : raw) {
        const auto c = static_cast<unsigned char>(ch);
        const bool unreserved = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                                c == '-' || c == '_' || c == '.' || c == '~';
        if (unreserved) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

// Joins the id as it is, so callers check it with isValidSocialId first.
std::string xjqz_f_b_ctrl::portraitPath(const std::string& id) {
    return eng::fileUtils().writablePath() + id + ".png";
}

std::string xjqz_f_b_ctrl::fbId() const {
    std::lock_guard<std::mutex> guard(lock_);
    return fbId_;
}

bool xjqz_f_b_ctrl::fbBackupReady() const {
    std::lock_guard<std::mutex> guard(lock_);
    return fbBackupReady_;
}

void xjqz_f_b_ctrl::setBackupReady(bool ready) {
    std::lock_guard<std::mutex> guard(lock_);
    fbBackupReady_ = ready;
}

// Copies both values under one lock. Calling fbId() and fbBackupReady() in turn could pair one
// account's id with another's permission.
trove_services::BackendSocial xjqz_f_b_ctrl::socialState() const {
    std::lock_guard<std::mutex> guard(lock_);
    return {fbId_, fbBackupReady_};
}

void xjqz_f_b_ctrl::setId(std::string id) {
    std::lock_guard<std::mutex> guard(lock_);
    fbId_ = std::move(id);
}

void xjqz_f_b_ctrl::localfunc_fbLoginOk(const std::string& token) {
    fbToken_ = token;
    dropTasks();
    // A new sign-in may be another account: nothing of the previous one may be offered or uploaded
    // before the player chooses again.
    fbCloudData_.clear();
    setBackupReady(false);
    localfunc_addTask(kProfile, token, "");
}

// Does not cancel a request already sent. Its late answer is ignored because no queued task
// carries its serial any more.
void xjqz_f_b_ctrl::dropTasks() {
    taskList_.clear();
    hasCurTask_ = false;
}

// Only queues; the request goes out when update finds the task at the front. The serial is never
// reused within this object, so two tasks of the same type stay distinct.
void xjqz_f_b_ctrl::localfunc_addTask(int type, const std::string& param, const std::string& param2) {
    localstc_http_task task;
    task.type = type;
    task.param = param;
    task.param2 = param2;
    task.serial = nextSerial_++;
    taskList_.push_back(std::move(task));
}

// Takes one step per call and ignores the frame time. A task that becomes done while being started
// is finished on the next call, and a running task simply waits.
void xjqz_f_b_ctrl::update(float) {
    if (taskList_.empty()) return;
    hasCurTask_ = true;
    switch (taskList_.front().state) {
        case kPending:
            localfunc_doTask();
            break;
        case kFailed:
            localfunc_onTaskFailed();
            break;
        case kDone:
            localfunc_onTaskSuccess();
            break;
        default:
            break;
    }
}

void xjqz_f_b_ctrl::localfunc_doTask() {
    if (!hasCurTask_ || taskList_.empty()) return;
    localstc_http_task& task = taskList_.front();
    // Set before sending, because the response callback accepts only a running task; an answer
    // delivered during the send call would otherwise be discarded.
    task.state = kRunning;
    switch (task.type) {
        case kProfile:
            if (graphUrl_.empty()) {
                eng::logWarn("social: no graph URL is set; nobody can sign in");
                task.state = kFailed;
                return;
            }
            // The URL holds the token: it is never logged.
            send(graphUrl_ + "/me?fields=id,name&access_token=" + percentEncode(task.param), "", false,
                 &xjqz_f_b_ctrl::onResponseProfile);
            break;
        case kPicture:
            if (!isValidSocialId(task.param) || graphUrl_.empty()) {
                task.state = kFailed;
            } else if (eng::fileUtils().exists(portraitPath(task.param))) {
                task.state = kDone;
            } else {
                // The graph answers the picture with a redirect to the image.
                send(graphUrl_ + "/" + task.param + "/picture?type=large", "", true,
                     &xjqz_f_b_ctrl::onResponsePortrait);
            }
            break;
        case kCloudLoad:
            if (backendUrl_.empty()) {
                eng::logWarn("social: no backend URL is set; the cloud backup cannot be loaded");
                task.state = kFailed;
                return;
            }
            send(backendUrl_ + "/user/get-backup",
                 "{\"game\":\"QuibbleTrove\",\"facebook\":" +
                     xjqz_z_x_analytics::localfunc_addQuote(task.param) + "}",
                 false, &xjqz_f_b_ctrl::onResponseLoadCloud);
            break;
        default:
            task.state = kFailed;
            break;
    }
}

// A non-empty body makes the request a JSON POST. The profile and picture requests pass an empty
// body and keep the request's default method.
void xjqz_f_b_ctrl::send(const std::string& url, const std::string& body, bool followRedirects,
                         Handler handler) {
    eng::HttpClient::Request request;
    request.url = url;
    request.followRedirects = followRedirects;
    if (!body.empty()) {
        request.method = "POST";
        request.headers = {"Content-Type:application/json"};
        request.body = body;
    }
    // The callback captures the serial by value, not the task, since the task may be gone when the
    // answer arrives. The weak pointer does the same for the controller: if it has been destroyed,
    // the callback returns without touching it.
    const std::uint64_t serial = taskList_.front().serial;
    std::weak_ptr<xjqz_f_b_ctrl*> owner = self_;
    client().send(std::move(request), [owner, serial, handler](const eng::HttpClient::Response& response) {
        const auto self = owner.lock();
        if (!self) return;
        xjqz_f_b_ctrl& ctrl = **self;
        // Only the running task's own answer counts: a dropped task's answer changes nothing.
        if (!ctrl.hasCurTask_ || ctrl.taskList_.empty()) return;
        localstc_http_task& task = ctrl.taskList_.front();
        if (task.serial != serial || task.state != kRunning) return;
        (ctrl.*handler)(task, response);
    });
}

void xjqz_f_b_ctrl::onResponseProfile(localstc_http_task& task, const eng::HttpClient::Response& response) {
    // Failure is assumed first, so every early return below leaves the task failed. Id and name
    // are both checked before either is stored, so a bad answer changes neither.
    task.state = kFailed;
    if (!response.transferOk || response.status != 200) return;
    rapidjson::Document doc;
    if (!util::parseJson(doc, response.body) || !doc.IsObject()) return;
    const rapidjson::Value* id = stringMember(doc, "id");
    const rapidjson::Value* name = stringMember(doc, "name");
    if (!id || !name) return;
    std::string idText = text(*id);
    if (!isValidSocialId(idText)) {
        eng::logWarn("social: the profile's id is not a plain social id; the sign-in fails");
        return;
    }
    setId(std::move(idText));
    // The profile is held only in memory at this point; it is saved once the backup request has
    // been answered.
    fbName_ = cutName(text(*name));
    task.state = kDone;
}

void xjqz_f_b_ctrl::onResponsePortrait(localstc_http_task& task, const eng::HttpClient::Response& response) {
    if (!response.transferOk || response.status != 200) {
        task.state = kFailed;
        return;
    }
    if (!eng::fileUtils().writeFileAtomic(portraitPath(task.param), response.body))
        eng::logWarn("social: the profile picture could not be written");
    // Done even when the write failed: the picture is optional, and localfunc_fbGetPortrait falls
    // back to the default image.
    task.state = kDone;
}

// A 404 or a 200 whose "success" is not true completes the task with no backup text. Transport
// errors, other statuses, unreadable JSON and a missing "success" fail it, which ends the sign-in.
void xjqz_f_b_ctrl::onResponseLoadCloud(localstc_http_task& task, const eng::HttpClient::Response& response) {
    task.state = kFailed;
    if (!response.transferOk) return;
    if (response.status == 404) {
        // No backup stored for this player: nothing to offer.
        fbCloudData_.clear();
        localfunc_fbSaveMe();
        task.state = kDone;
        return;
    }
    if (response.status != 200) return;
    rapidjson::Document doc;
    if (!util::parseJson(doc, response.body) || !doc.IsObject()) return;
    auto success = doc.FindMember("success");
    if (success == doc.MemberEnd()) return;
    fbCloudData_.clear();
    if (success->value.IsTrue()) {
        if (const rapidjson::Value* data = stringMember(doc, "data")) fbCloudData_ = text(*data);
    }
    localfunc_fbSaveMe();
    task.state = kDone;
}

// The picture and backup tasks are appended behind the finished profile task, which is then
// removed, so the picture comes next and the backup last.
void xjqz_f_b_ctrl::localfunc_onTaskSuccess() {
    if (taskList_.empty()) return;
    const int type = taskList_.front().type;
    if (type == kProfile) {
        const std::string id = fbId();
        localfunc_addTask(kPicture, id, "");
        localfunc_addTask(kCloudLoad, id, "");
    } else if (type == kCloudLoad) {
        dispatch(events::kSocialBackupDone);
    }
    taskList_.pop_front();
    hasCurTask_ = false;
}

void xjqz_f_b_ctrl::localfunc_onTaskFailed() {
    if (taskList_.empty()) return;
    const int type = taskList_.front().type;
    // A missing picture costs only the picture, and the backup load behind it still runs. Failure
    // of any other type raises the event, empties the queue and clears the profile: a backup
    // request answered with 500 signs the player out.
    if (type == kPicture) {
        taskList_.pop_front();
        hasCurTask_ = false;
        return;
    }
    dispatch(events::kSocialRequestFailed);
    dropTasks();
    localfunc_fbLoginFailed();
}

void xjqz_f_b_ctrl::localfunc_fbSaveMe() {
    xjqz_game_data_ctrl::localfunc_gdcSetStringForKey(kSavedProfileKey, fbId() + "|" + fbName_);
}

void xjqz_f_b_ctrl::localfunc_fbLoadMe() {
    const std::string saved = xjqz_game_data_ctrl::localfunc_gdcGetStringForKey(kSavedProfileKey, "");
    // The id never holds "|", so the first one ends it and the rest is the name, "|" and all.
    const std::size_t bar = saved.find('|');
    if (bar == std::string::npos) return;
    std::string id = saved.substr(0, bar);
    std::string name = saved.substr(bar + 1);
    // A saved "42|A|B" splits into id "42" and name "A|B". A bad id or an empty name leaves the
    // player signed out. Neither token nor backup permission is restored here.
    if (!isValidSocialId(id) || name.empty()) return;
    setId(std::move(id));
    fbName_ = cutName(std::move(name));
}

// Id and permission are cleared under one lock, so the push thread never sees one without the
// other. Dropping the tasks matters too: a late profile answer would otherwise put the id back.
void xjqz_f_b_ctrl::localfunc_fbClearMe() {
    {
        std::lock_guard<std::mutex> guard(lock_);
        fbBackupReady_ = false;
        fbId_.clear();
    }
    fbToken_.clear();
    fbName_.clear();
    fbCloudData_.clear();
    dropTasks();
    xjqz_game_data_ctrl::localfunc_gdcDeleteValueForKey(kSavedProfileKey);
}

void xjqz_f_b_ctrl::localfunc_fbLoginFailed() {
    localfunc_fbClearMe();
}

void xjqz_f_b_ctrl::localfunc_logout() {
    localfunc_fbClearMe();
}

// Each value stays 0 unless the backup is a JSON object holding it as an int; a level stored as
// "12" or 12.5 reads as 0.
void xjqz_f_b_ctrl::localfunc_fbGetBaseData(int& level, int& coin) const {
    level = 0;
    coin = 0;
    rapidjson::Document doc;
    if (!util::parseJson(doc, fbCloudData_) || !doc.IsObject()) return;
    auto l = doc.FindMember("level");
    if (l != doc.MemberEnd() && l->value.IsInt()) level = l->value.GetInt();
    auto c = doc.FindMember("coin");
    if (c != doc.MemberEnd() && c->value.IsInt()) coin = c->value.GetInt();
}

// Returns a path only for a picture already on disk and starts no download.
std::string xjqz_f_b_ctrl::localfunc_fbGetPortrait(const std::string& id) const {
    if (isValidSocialId(id)) {
        const std::string path = portraitPath(id);
        if (eng::fileUtils().exists(path)) return path;
    }
    return kDefaultPortrait;
}
