// The client of the game's own backend server: analytics events, the player level, online time,
// the cloud backup and support feedback, sent by blocking libcurl POSTs from the push thread.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "services/backend_env.h"
#include "services/localstc_z_x_event.h"
#include "services/localstc_z_x_feedback.h"

class xjqz_z_x_analytics {
  public:
    using EventMap = std::map<std::string, localstc_z_x_event>;

    // The process's client, created on first use (on the main thread) and never destroyed.
    static xjqz_z_x_analytics* getInstance();
    static xjqz_z_x_analytics* _local_instance;

    // Deletes the event queue file: a batch never carries over into a new start of the app.
    xjqz_z_x_analytics();
    // Stops and joins the push thread. Only tests destroy a client.
    ~xjqz_z_x_analytics();
    xjqz_z_x_analytics(const xjqz_z_x_analytics&) = delete;
    xjqz_z_x_analytics& operator=(const xjqz_z_x_analytics&) = delete;

    // Set on the main thread before init.
    void setEnv(trove_services::BackendEnv env);
    // The base URL starts as the build setting; a run may point it at another server. "" sends
    // nothing. Only http and https are spoken; https peers are verified.
    void setBaseUrl(std::string url);
    std::string baseUrl() const;
    // Total time-out of each POST (10 s).
    void setRequestTimeout(std::chrono::milliseconds timeout);
    // The push thread's sleep between passes (1 s).
    void setPassInterval(std::chrono::milliseconds interval);

    // Stores the identity and the level, starts the online time, and starts the push thread.
    void init(const std::string& uid, const std::string& game, int os, const std::string& version, int level);
    // init without the thread: tests drive the passes with runPass.
    void initValues(const std::string& uid, const std::string& game, int os, const std::string& version,
                    int level);

    void localfunc_setLevel(int level);
    // Any thread. actType 1 replaces a queued event of the key; any other type adds to its value.
    void localfunc_recordEvent(const std::string& key, int value, int actType, int evtType);
    // The life-cycle handlers: time in the background is not online time.
    void localfunc_onEnterBackground();
    void localfunc_onEnterForeground();

    // Blocking POST of a JSON body to base URL + path; the 2xx body, or "" on any failure.
    std::string localfunc_getPostResponse(const std::string& path, const std::string& body);
    // True only for a JSON object whose member "success" is the literal true.
    static bool localfunc_isSuccess(const std::string& response);
    // The text as a JSON string literal.
    static std::string localfunc_addQuote(std::string_view text);
    // The event batch text of the map ("" for an empty map); takes the online time.
    std::string localfunc_eventToJson(const std::string& uid, const std::string& game, const EventMap& map);
    // The batch text of the map with the events of a queue-file text merged in.
    std::string localfunc_mergeEvent(const std::string& fileText, const EventMap& map);
    // Submits the batch together with the queue file's events; true when the server took them.
    bool localfunc_doEvent(const EventMap& batch);

    // Blocking; raises "XJ_FeedbackOk" or "XJ_FeedbackFail" on the main thread, with the request id
    // as the event's data so the screen that sent the message knows its answer.
    void localfunc_submitQZFeedBack(const std::string& message, const std::string& requestId = "");
    // Blocking; refreshes the support list and announces a changed count with "XJ_Feedback".
    void localfunc_doGetFeedbacks(int ignored);
    // The records of a feedback-list reply that succeeded; `hasList` false when it holds no "data"
    // array.
    static std::vector<localstc_z_x_feedback> localfunc_readFeedbacks(const std::string& reply,
                                                                      bool& hasList);
    // The feedback screen's access to the support list (main thread).
    std::vector<localstc_z_x_feedback> localfunc_copyFeedbacks() const;
    void localfunc_appendFeedback(const localstc_z_x_feedback& feedback);

    void localfunc_addDownloadFile(const std::string& url, const std::string& name);
    void localfunc_downloadImageFile(const std::string& url, const std::string& name);
    static std::string localfunc_makePngFile(const std::string& name);
    static std::string localfunc_checkPngFile(const std::string& name);

    // The push thread's body: a pass every second until the client is destroyed.
    void localfunc_silentPushInThread();
    // One wake-up of the push thread: the downloads, and every 30th time the reports.
    void runPass();

    // Request bodies, byte for byte as the server receives them.
    std::string logonBody(int level) const;
    std::string upgradeBody(int level) const;
    static std::string backupBody(const std::string& fbId, const std::string& backupText);
    std::string feedbackSubmitBody(const std::string& message) const;
    std::string feedbackListBody() const;

    static std::string eventFilePath();
    int pendingLevel() const;
    EventMap pendingEvents() const;
    // State of the push thread; read it only while no pass runs.
    bool loggedOn() const { return loggedOn_; }
    const std::string& lastBackup() const { return lastBackup_; }

  private:
    void reportPass();
    void downloadPass();
    void backupStep();
    void parkBatch(const EventMap& batch);
    void requeue(const EventMap& batch);
    void onMainThread(std::function<void()> work);

    trove_services::BackendEnv env_;
    mutable std::mutex configLock_;  // base URL and time-out, which a run may change at any time
    std::string baseUrl_;
    std::chrono::milliseconds requestTimeout_{10000};
    std::chrono::milliseconds passInterval_{1000};

    // Written by init before the push thread starts; read-only afterwards.
    std::string uid_;
    std::string game_;
    int os_ = 0;
    std::string version_;

    mutable std::mutex eventLock_;
    EventMap events_;
    int level_ = -1;
    std::int64_t onlineBase_ = 0;
    std::int64_t onlineCarry_ = 0;

    mutable std::mutex feedbackLock_;
    std::vector<localstc_z_x_feedback> feedbacks_;

    std::mutex downloadLock_;
    std::map<std::string, std::string> downloads_;

    // Owned by the push thread.
    bool loggedOn_ = false;
    int feedbackCounter_ = 100;
    std::string lastBackup_;
    int passCounter_ = 30;

    std::mutex threadLock_;
    std::condition_variable wake_;
    std::atomic<bool> stopping_{false};  // also read by libcurl's progress callback
    std::thread pushThread_;
};
