/*
 * Runs an HTTP or HTTPS server inside the test process and answers from scripts the test sets. For
 * each request the library calls handle(), which logs it and picks a reply under the mutex, then
 * runs the hook and waits out the delay with the mutex released. A watchdog thread ends the server
 * when the lifetime passes, unless stop() comes first. Test and server threads share the scripts,
 * log and shutdown flags in Impl, and one condition variable announces their changes.
 */
#include "tests/support/loopback_server.h"

#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <algorithm>
#include <cctype>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <stdexcept>
#include <thread>

// Debian ships cpp-httplib as a shared library built without ThreadSanitizer, so the runtime sees
// its memory calls (a function-local static first built on one worker and read on another) but not
// the guard that orders them. Calls the library makes through the runtime's interceptors are
// ignored; code of this repository, the server's handler included, stays checked.
extern "C" const char* __tsan_default_suppressions() {
    return "called_from_lib:libcpp-httplib.so\n";
}

namespace testsupport {
namespace {

bool sameName(const std::string& a, const std::string& b) {
    // The four-iterator form also compares lengths, so "Content" does not match "Content-Type".
    // The casts matter because std::tolower is undefined for negative char values.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

// A fresh P-256 key and a one-hour certificate for 127.0.0.1 signed by itself.
std::unique_ptr<httplib::Server> makeTlsServer() {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* cert = X509_new();
    std::unique_ptr<httplib::Server> server;
    if (key && cert) {
        ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
        X509_gmtime_adj(X509_getm_notBefore(cert), 0);
        X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
        X509_set_pubkey(cert, key);
        X509_NAME* name = X509_get_subject_name(cert);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
        X509_set_issuer_name(cert, name);
        X509V3_CTX ctx;
        X509V3_set_ctx_nodb(&ctx);
        X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
        if (X509_EXTENSION* san = X509V3_EXT_conf_nid(nullptr, &ctx, NID_subject_alt_name, "IP:127.0.0.1")) {
            // The certificate gets its own copy, so the extension built here must still be freed.
            X509_add_ext(cert, san, -1);
            X509_EXTENSION_free(san);
        }
        // Signing comes last because the signature covers the names, dates, key and extension set
        // above. X509_sign returns 0 on failure; the server then stays null and the constructor
        // throws.
        if (X509_sign(cert, key, EVP_sha256()) > 0) server = std::make_unique<httplib::SSLServer>(cert, key);
    }
    // The server's context holds its own references.
    X509_free(cert);
    EVP_PKEY_free(key);
    return server;
}

}  // namespace

std::string LoopbackServer::Request::header(const std::string& name) const {
    for (const auto& [key, value] : headers) {
        if (sameName(key, name)) return value;
    }
    return "";
}

std::size_t LoopbackServer::Request::headerCount(const std::string& name) const {
    return static_cast<std::size_t>(std::count_if(headers.begin(), headers.end(),
                                                  [&](const auto& h) { return sameName(h.first, name); }));
}

struct LoopbackServer::Impl {
    std::unique_ptr<httplib::Server> owned;
    // Bound to *owned in the constructor, so owned must stay declared before it and must not be
    // null.
    httplib::Server& server;
    bool tls = false;
    // Set before the threads start and not changed afterwards, so port() and baseUrl() read it
    // without the mutex.
    int port = 0;
    std::thread listener;
    std::thread watchdog;

    mutable std::mutex mutex;
    // Serves several conditions: a longer log, stopping and stopped. Waiters therefore need a
    // predicate, and wakers use notify_all, since notify_one could wake a waiter whose condition
    // is still false.
    mutable std::condition_variable changed;
    bool stopping = false;
    bool stopped = false;  // the listening socket is closed
    std::map<std::string, Reply> standing;
    std::map<std::string, std::deque<Reply>> once;
    std::map<std::string, Hook> hooks;
    std::vector<Request> log;

    Impl(std::unique_ptr<httplib::Server> s, bool secure)
        : owned(std::move(s)), server(*owned), tls(secure) {}

    void handle(const httplib::Request& in, httplib::Response& out) {
        Request rec;
        rec.method = in.method;
        rec.path = in.path;
        rec.target = in.target;
        rec.body = in.body;
        for (const auto& [key, value] : in.headers) {
            // Added by the server itself, not sent by the client.
            if (key == "REMOTE_ADDR" || key == "REMOTE_PORT" || key == "LOCAL_ADDR" || key == "LOCAL_PORT")
                continue;
            rec.headers.emplace_back(key, value);
        }

        Reply reply;
        reply.status = 404;
        reply.contentType = "text/plain";
        Hook hook;
        {
            std::lock_guard<std::mutex> lock(mutex);
            log.push_back(rec);
            auto q = once.find(rec.path);
            // A queued reply goes first and is used up. With 500 and 503 queued and 200 standing,
            // three requests get 500, 503 and 200, and later ones 200 again. A used-up queue stays
            // in the map, hence the empty() test.
            if (q != once.end() && !q->second.empty()) {
                reply = q->second.front();
                q->second.pop_front();
            } else if (auto s = standing.find(rec.path); s != standing.end()) {
                reply = s->second;
            }
            // The hook is copied out so that it runs without the mutex and can itself call
            // setReply() or requests() without deadlock. The reply is already chosen, so a
            // setReply() from the hook affects later requests, not this one.
            if (auto h = hooks.find(rec.path); h != hooks.end()) hook = h->second;
        }
        changed.notify_all();
        if (hook) hook(rec);
        if (reply.delay.count() > 0) {
            std::unique_lock<std::mutex> lock(mutex);
            // The wait releases the mutex, so other requests are handled meanwhile. They notify
            // this variable too, but the predicate lets only a stop end the delay early.
            changed.wait_for(lock, reply.delay, [this] { return stopping; });
        }

        out.status = reply.status;
        for (const auto& [key, value] : reply.headers) out.set_header(key, value);
        if (reply.drop) {
            // The headers promise a body that never comes: the client sees the connection cut.
            out.set_content_provider(64, reply.contentType,
                                     [](size_t, size_t, httplib::DataSink&) { return false; });
            return;
        }
        out.set_content(reply.body, reply.contentType);
    }
};

LoopbackServer::LoopbackServer(std::chrono::seconds lifetime, Transport transport) {
    const bool tls = transport == Transport::SelfSignedTls;
    auto server = tls ? makeTlsServer() : std::make_unique<httplib::Server>();
    // Null is tested first because makeTlsServer() returns it when the key, certificate or
    // signature fails. No thread runs yet, here or at the bind check below, so throwing leaves
    // nothing to join.
    if (!server || !server->is_valid()) throw std::runtime_error("loopback server: cannot set up");
    impl_ = std::make_unique<Impl>(std::move(server), tls);
    Impl& im = *impl_;
    auto handler = [&im](const httplib::Request& in, httplib::Response& out) { im.handle(in, out); };
    im.server.Get(".*", handler);
    im.server.Post(".*", handler);
    im.server.Put(".*", handler);
    im.server.Delete(".*", handler);
    im.server.Patch(".*", handler);
    im.server.set_keep_alive_max_count(1);
    im.server.set_read_timeout(std::chrono::seconds(5));
    im.server.set_write_timeout(std::chrono::seconds(5));
    im.port = im.server.bind_to_any_port("127.0.0.1");
    if (im.port <= 0) throw std::runtime_error("loopback server: cannot bind 127.0.0.1");
    im.listener = std::thread([&im] { im.server.listen_after_bind(); });
    // The socket already listens; wait until the accept loop runs so that stop() reaches it.
    for (int i = 0; i < 5000 && !im.server.is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    im.watchdog = std::thread([&im, lifetime] {
        std::unique_lock<std::mutex> lock(im.mutex);
        // False means the lifetime passed with stopping still unset. Otherwise stop() is already
        // in charge and this thread just ends.
        if (!im.changed.wait_for(lock, lifetime, [&im] { return im.stopping; })) {
            im.stopping = true;
            // Handlers need the mutex to finish, so it is released before server.stop(), and the
            // notification cuts short their delays. Joining the listener is left to stop().
            lock.unlock();
            im.changed.notify_all();
            im.server.stop();
            lock.lock();
            im.stopped = true;
            im.changed.notify_all();
        }
    });
}

LoopbackServer::~LoopbackServer() {
    stop();
}

void LoopbackServer::stop() {
    Impl& im = *impl_;
    {
        std::lock_guard<std::mutex> lock(im.mutex);
        im.stopping = true;
    }
    im.changed.notify_all();
    im.server.stop();
    // Both joins run without the mutex, which the handlers and the watchdog may still need.
    // joinable() lets a second call, such as the destructor's after an explicit stop(), skip
    // threads already joined.
    if (im.listener.joinable()) im.listener.join();
    if (im.watchdog.joinable()) im.watchdog.join();
    {
        std::lock_guard<std::mutex> lock(im.mutex);
        im.stopped = true;
    }
    im.changed.notify_all();
}

bool LoopbackServer::waitUntilStopped(std::chrono::milliseconds maxWait) const {
    std::unique_lock<std::mutex> lock(impl_->mutex);
    return impl_->changed.wait_for(lock, maxWait, [this] { return impl_->stopped; });
}

int LoopbackServer::port() const {
    return impl_->port;
}

std::string LoopbackServer::baseUrl() const {
    return (impl_->tls ? "https://127.0.0.1:" : "http://127.0.0.1:") + std::to_string(impl_->port);
}

void LoopbackServer::setReply(const std::string& path, Reply reply) {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    impl_->standing[path] = std::move(reply);
}

void LoopbackServer::queueReplies(const std::string& path, std::vector<Reply> replies) {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    // Appends to what is still queued for the path, so repeated calls add up.
    auto& q = impl_->once[path];
    for (Reply& r : replies) q.push_back(std::move(r));
}

void LoopbackServer::setHook(const std::string& path, Hook hook) {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    impl_->hooks[path] = std::move(hook);
}

std::vector<LoopbackServer::Request> LoopbackServer::requests() const {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    return impl_->log;
}

std::vector<LoopbackServer::Request> LoopbackServer::requestsTo(const std::string& path) const {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    std::vector<Request> out;
    for (const Request& r : impl_->log) {
        if (r.path == path) out.push_back(r);
    }
    return out;
}

std::size_t LoopbackServer::countTo(const std::string& path) const {
    return requestsTo(path).size();
}

void LoopbackServer::clearRequests() {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    impl_->log.clear();
}

// Counts the log since the last clearRequests(), including requests logged before this call. A
// request counts once logged, when its hook may not have run yet and its answer may not be sent.
bool LoopbackServer::waitForRequests(std::size_t n, std::chrono::milliseconds maxWait) const {
    std::unique_lock<std::mutex> lock(impl_->mutex);
    return impl_->changed.wait_for(lock, maxWait, [this, n] { return impl_->log.size() >= n; });
}

}  // namespace testsupport
