/*
 * Runs HTTP transfers one at a time on a worker thread and hands the answers to the thread that
 * drains them. A job goes from send through jobs_ to workerLoop, which performs it with the lock
 * released and puts the answer in done_ for drainCompleted. mutex_ guards the queues, the counter
 * and stopping_, while abort_ is atomic because libcurl's progress callback reads it without the
 * lock. The process-wide drain and wait go through a pointer that httpClient sets, so they never
 * create the client.
 */
#include "engine/platform/http_client.h"

#include <curl/curl.h>

#include <utility>

#include "engine/platform/log.h"

namespace eng {
namespace {

struct Sink {
    std::string* body;
    std::size_t limit;
    bool tooLarge = false;
};

size_t writeChunk(char* data, size_t size, size_t count, void* user) {
    auto* sink = static_cast<Sink*>(user);
    const size_t bytes = size * count;
    // With a limit of 100 and 90 bytes held, a chunk of 10 still fits and one of 11 is refused.
    if (sink->body->size() + bytes > sink->limit) {
        sink->tooLarge = true;
        return 0;  // libcurl ends the transfer with a write error
    }
    sink->body->append(data, bytes);
    return bytes;
}

int abortCheck(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    // A non-zero result makes libcurl abort the transfer.
    return static_cast<std::atomic<bool>*>(user)->load() ? 1 : 0;
}

}  // namespace

void HttpClient::initLibrary() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) logError("http: curl_global_init failed");
    });
}

HttpClient::HttpClient(std::size_t maxBodyBytes) : maxBodyBytes_(maxBodyBytes) {
    initLibrary();
}

HttpClient::~HttpClient() {
    {
        // Set under the lock, so the worker cannot miss the change between testing its condition
        // and going to sleep. stopping_ ends an idle worker and abort_ a running transfer; the
        // join needs both.
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        abort_ = true;
    }
    jobReady_.notify_all();
    if (worker_.joinable()) worker_.join();
}

std::uint64_t HttpClient::send(Request request, Callback callback) {
    std::lock_guard<std::mutex> lock(mutex_);
    const std::uint64_t id = nextId_++;
    jobs_.push_back(Job{id, std::move(request), std::move(callback)});
    ++inFlight_;
    // Started on first use so a client that never sends owns no thread.
    if (!worker_.joinable()) worker_ = std::thread(&HttpClient::workerLoop, this);
    jobReady_.notify_one();
    return id;
}

std::size_t HttpClient::drainCompleted() {
    std::deque<Done> ready;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        ready.swap(done_);
        // Lowered before the callbacks run, so pending() called from one no longer counts this
        // batch. An answer to a request sent from a callback waits for a later drain.
        inFlight_ -= ready.size();
    }
    // Callbacks run without the lock: they may send further requests.
    for (Done& d : ready) {
        if (d.callback) d.callback(d.response);
    }
    return ready.size();
}

bool HttpClient::waitForCompleted(std::chrono::milliseconds maxWait) {
    std::unique_lock<std::mutex> lock(mutex_);
    return doneReady_.wait_for(lock, maxWait, [this] { return !done_.empty(); });
}

namespace {
std::atomic<HttpClient*> processClient{nullptr};
}  // namespace

HttpClient& httpClient() {
    static HttpClient client;
    processClient.store(&client);
    return client;
}

std::size_t drainProcessHttpClient() {
    HttpClient* client = processClient.load();
    return client ? client->drainCompleted() : 0;
}

bool waitForProcessHttpClient(std::chrono::milliseconds maxWait) {
    HttpClient* client = processClient.load();
    // Avoids sleeping the whole time for an answer that cannot come. Finished but undrained
    // requests still count as pending, and for those the wait below returns at once.
    if (!client || client->pending() == 0) return false;
    return client->waitForCompleted(maxWait);
}

std::size_t HttpClient::pending() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return inFlight_;
}

void HttpClient::workerLoop() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        jobReady_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (stopping_) return;
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        // Released during the transfer so that send and drainCompleted do not wait for the
        // network.
        lock.unlock();
        Response response = perform(job);
        lock.lock();
        // An answer that arrives during shutdown is dropped without its callback.
        if (stopping_) return;
        done_.push_back(Done{std::move(response), std::move(job.callback)});
        doneReady_.notify_all();
    }
}

HttpClient::Response HttpClient::perform(const Job& job) {
    Response response;
    response.id = job.id;
    const Request& req = job.request;
    CURL* curl = curl_easy_init();
    if (!curl) {
        response.error = "cannot create a transfer";
        return response;
    }
    Sink sink{&response.body, maxBodyBytes_};
    curl_slist* headers = nullptr;
    // libcurl keeps only the pointer to this list, so it is freed after the transfer.
    for (const std::string& line : req.headers) headers = curl_slist_append(headers, line.c_str());

    // Keeps libcurl from using signals for its time-outs; they would affect the whole process, and
    // this runs on a worker thread.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_URL, req.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(req.connectTimeout.count()));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(req.timeout.count()));
    if (req.followRedirects) {
        curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
        curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    }
    if (headers) curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    if (req.method == "GET") {
        curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    } else if (req.method == "HEAD") {
        curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
    } else {
        // POSTFIELDS below makes the request a POST, and this replaces only the verb: a PUT with a
        // 3-byte body goes out as PUT with Content-Length 3.
        if (req.method != "POST") curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, req.method.c_str());
        // Always a body, empty or not, so the request carries its Content-Length.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, req.body.data());
        // The explicit size lets a body contain zero bytes. libcurl does not copy the body, so the
        // job must outlive the transfer.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(req.body.size()));
    }
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, writeChunk);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    // Progress calls are off by default; without this abortCheck would not run and the destructor
    // would wait for the transfer to end.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, abortCheck);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &abort_);

    const CURLcode rc = curl_easy_perform(curl);
    // OK means a complete answer, whatever its status: a 404 also sets transferOk.
    if (rc == CURLE_OK) {
        response.transferOk = true;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
    } else {
        // A refusal by writeChunk comes back as a plain write error, so the flag picks the clearer
        // text. The partial body is discarded.
        response.error = sink.tooLarge ? "response too large" : curl_easy_strerror(rc);
        response.body.clear();
    }
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    return response;
}

}  // namespace eng
