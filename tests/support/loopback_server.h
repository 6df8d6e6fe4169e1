// A real HTTP server on 127.0.0.1 for tests: scripted answers per path, and a record of every
// request. It listens on a free port from construction and stops at destruction, or by itself when
// its lifetime runs out, so a test that hangs cannot keep it alive.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

class LoopbackServer {
  public:
    struct Reply {
        int status = 200;
        std::string body;
        std::string contentType = "application/json";
        std::chrono::milliseconds delay{0};  // before the answer; cut short when the server stops
        bool drop = false;                   // send the status line and headers, then close without the body
        std::vector<std::pair<std::string, std::string>> headers = {};  // extra answer headers ("Location")
    };

    struct Request {
        std::string method;
        std::string path;    // without the query
        std::string target;  // as sent, with the query
        std::vector<std::pair<std::string, std::string>> headers;
        std::string body;

        // The value of the first header of that name (case-insensitive), "" when absent.
        std::string header(const std::string& name) const;
        std::size_t headerCount(const std::string& name) const;
    };

    // Runs on the server's thread when a request to its path arrives, before the answer.
    using Hook = std::function<void(const Request&)>;

    // SelfSignedTls speaks https with a certificate made at start that no client trusts.
    enum class Transport { Plain, SelfSignedTls };

    explicit LoopbackServer(std::chrono::seconds lifetime = std::chrono::seconds(120),
                            Transport transport = Transport::Plain);
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    int port() const;
    std::string baseUrl() const;  // "http://127.0.0.1:<port>" (https with TLS)

    // The answer to every request for the path. Paths without one answer 404 with an empty body.
    void setReply(const std::string& path, Reply reply);
    // Answers used once each, in order, before the standing reply of the path.
    void queueReplies(const std::string& path, std::vector<Reply> replies);
    void setHook(const std::string& path, Hook hook);

    std::vector<Request> requests() const;
    std::vector<Request> requestsTo(const std::string& path) const;
    std::size_t countTo(const std::string& path) const;
    void clearRequests();
    // Blocks until n requests have arrived in all, or the time passes; true when they have.
    bool waitForRequests(std::size_t n, std::chrono::milliseconds maxWait) const;

    void stop();
    // Blocks until the server has stopped (by stop() or its lifetime), or the time passes.
    bool waitUntilStopped(std::chrono::milliseconds maxWait) const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace testsupport
