// The social-network sign-in: a token from the host becomes a signed-in player through a queue of
// requests that the frame tick steps once per frame (profile, then picture, then the cloud backup),
// sent through the engine's HTTP client whose answers arrive on the main thread. The id and name
// are kept in "XJ_FB_ME" across starts; the downloaded backup waits for the login popup.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "engine/platform/http_client.h"
#include "services/backend_env.h"

// One queued request. `serial` ties an answer to the task that sent it, so an answer that arrives
// after its task was dropped changes nothing.
struct localstc_http_task {
    int type = 0;   // 1 profile, 2 cloud-backup load, 3 profile picture
    int state = 0;  // 0 pending, 1 running, 2 failed, 3 done
    std::string param;
    std::string param2;
    std::string param3;
    std::string param4;
    std::uint64_t serial = 0;
};

class xjqz_f_b_ctrl {
  public:
    enum TaskType { kProfile = 1, kCloudLoad = 2, kPicture = 3 };
    enum TaskState { kPending = 0, kRunning = 1, kFailed = 2, kDone = 3 };

    static constexpr const char* kDefaultPortrait = "theme/fb/face_touxiang.png";

    // The process's controller; the first call (on the main thread, before the push thread asks
    // for it) creates it and restores the saved profile.
    static xjqz_f_b_ctrl* getInstance();
    // Drops the controller; the next getInstance makes a fresh one. Only tests call it.
    static void resetForTests();

    xjqz_f_b_ctrl(const xjqz_f_b_ctrl&) = delete;
    xjqz_f_b_ctrl& operator=(const xjqz_f_b_ctrl&) = delete;

    // The client the requests go through; null means the process's client, which the Director
    // drains every frame.
    void setHttpClient(eng::HttpClient* client);
    // The social network's graph root starts as the build setting; "" signs nobody in.
    void setGraphUrl(std::string url);
    std::string graphUrl() const;
    // The backend server's root for the cloud load (the backend client's base URL).
    void setBackendUrl(std::string url);
    std::string backendUrl() const;

    void localfunc_fbLoginOk(const std::string& token);
    void update(float delta);
    void localfunc_addTask(int type, const std::string& param, const std::string& param2);
    void localfunc_doTask();
    void localfunc_onTaskSuccess();
    void localfunc_onTaskFailed();

    void localfunc_fbSaveMe();
    void localfunc_fbLoadMe();
    // Signs out: no permission, token, id or name, no saved profile, no backup text, and the task
    // queue dropped so that a request in flight cannot sign the player back in.
    void localfunc_fbClearMe();
    void localfunc_fbLoginFailed();
    void localfunc_logout();

    // Level and coins of the downloaded backup; 0 and 0 without one.
    void localfunc_fbGetBaseData(int& level, int& coin) const;
    std::string localfunc_fbGetPortrait(const std::string& id) const;
    // The picture file of an id: the writable directory, the id and ".png".
    static std::string portraitPath(const std::string& id);

    // Read by the push thread too: guarded by the controller's lock.
    std::string fbId() const;
    bool fbBackupReady() const;
    void setBackupReady(bool ready);
    // fbId and fbBackupReady as one copy.
    trove_services::BackendSocial socialState() const;

    // Main thread only.
    const std::string& fbName() const { return fbName_; }
    const std::string& fbCloudData() const { return fbCloudData_; }
    bool hasToken() const { return !fbToken_.empty(); }
    const std::deque<localstc_http_task>& taskList() const { return taskList_; }
    bool hasCurTask() const { return hasCurTask_; }

    // The only social ids used in a URL or a file name: 1 to 64 of [0-9A-Za-z_-].
    static bool isValidSocialId(std::string_view id);
    // The profile name as kept: its first 64 characters (UTF-8), never a part of one.
    static std::string cutName(std::string name);
    // Every byte but the unreserved ones as %XX, for a value in a URL query.
    static std::string percentEncode(std::string_view text);

  private:
    xjqz_f_b_ctrl();
    ~xjqz_f_b_ctrl() = default;

    void dropTasks();
    void setId(std::string id);
    using Handler = void (xjqz_f_b_ctrl::*)(localstc_http_task&, const eng::HttpClient::Response&);
    void send(const std::string& url, const std::string& body, bool followRedirects, Handler handler);
    void onResponseProfile(localstc_http_task& task, const eng::HttpClient::Response& response);
    void onResponsePortrait(localstc_http_task& task, const eng::HttpClient::Response& response);
    void onResponseLoadCloud(localstc_http_task& task, const eng::HttpClient::Response& response);

    eng::HttpClient& client();

    std::string fbToken_;
    std::string fbName_;
    std::string fbCloudData_;
    std::deque<localstc_http_task> taskList_;
    bool hasCurTask_ = false;  // curTask is the front of taskList_
    std::uint64_t nextSerial_ = 1;
    // Answers hold a weak copy: one that arrives after the controller is gone is dropped.
    std::shared_ptr<xjqz_f_b_ctrl*> self_ = std::make_shared<xjqz_f_b_ctrl*>(this);

    eng::HttpClient* client_ = nullptr;
    std::string graphUrl_;
    std::string backendUrl_;

    mutable std::mutex lock_;  // fbId_ and fbBackupReady_, which the push thread reads
    std::string fbId_;
    bool fbBackupReady_ = false;
};
