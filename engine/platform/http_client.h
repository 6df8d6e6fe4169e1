// The engine's asynchronous HTTP client: requests run on one worker thread over libcurl, and their
// answers wait in a queue until the owner of the main loop drains it, so every callback runs on the
// main thread.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace eng {

class HttpClient {
  public:
    struct Request {
        std::string method = "GET";        // GET, POST, HEAD, or any other verb sent as it stands
        std::string url;                   // http:// or https:// only
        std::vector<std::string> headers;  // whole header lines, "Name:value"
        std::string body;
        std::chrono::milliseconds connectTimeout{30000};
        std::chrono::milliseconds timeout{60000};  // whole transfer; 0 means none
        bool followRedirects = false;
    };

    struct Response {
        std::uint64_t id = 0;
        bool transferOk = false;  // false: no complete answer (refused, time-out, dropped, too big)
        long status = 0;          // the HTTP status when transferOk
        std::string body;
        std::string error;  // libcurl's reason when !transferOk
    };

    using Callback = std::function<void(const Response&)>;

    // Answers whose body grows past maxBodyBytes fail with "response too large".
    explicit HttpClient(std::size_t maxBodyBytes = 8u << 20);
    // Stops the worker: a running transfer is aborted; nothing still queued gets its callback.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Queues a request; callable from any thread. Returns its id (also in the response).
    std::uint64_t send(Request request, Callback callback);
    // Runs the callbacks of finished requests on the calling thread, in the order they finished.
    // The Director calls it once per frame. Returns how many ran.
    std::size_t drainCompleted();
    // Blocks until at least one answer waits for the drain or the time passes; true if one waits.
    bool waitForCompleted(std::chrono::milliseconds maxWait);
    // Requests sent and not yet drained.
    std::size_t pending() const;

    // curl_global_init, once per process; call it on the main thread before any other thread uses
    // libcurl. The constructor calls it too.
    static void initLibrary();

  private:
    struct Job {
        std::uint64_t id = 0;
        Request request;
        Callback callback;
    };
    struct Done {
        Response response;
        Callback callback;
    };

    void workerLoop();
    Response perform(const Job& job);

    const std::size_t maxBodyBytes_;
    mutable std::mutex mutex_;
    std::condition_variable jobReady_;
    std::condition_variable doneReady_;
    std::deque<Job> jobs_;
    std::deque<Done> done_;
    std::uint64_t nextId_ = 1;
    std::size_t inFlight_ = 0;  // sent and not yet drained
    bool stopping_ = false;
    std::atomic<bool> abort_{false};  // read by libcurl's progress callback
    std::thread worker_;
};

// The process's client, created on first use on the main thread; the Director drains it each frame.
HttpClient& httpClient();
// Runs the process client's finished callbacks when the client exists; creates nothing.
std::size_t drainProcessHttpClient();
// Blocks until an answer of the process client waits for the drain, or the time passes; returns at
// once when no request is out. True when an answer waits.
bool waitForProcessHttpClient(std::chrono::milliseconds maxWait);

}  // namespace eng
