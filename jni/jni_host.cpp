/*
 * Calls static methods of one Java class from native code, on whichever thread asks. prepare()
 * checks the name against a fixed table, finds or attaches the thread's environment, and looks up
 * the class and method once, sharing them between threads under a mutex. The caller then converts
 * its arguments, makes the call and lets finished() turn a Java exception into a log line and a
 * failed result. Calls that handle Java objects open a local frame first, so their references go
 * when the call returns.
 */
#include "jni/jni_host.h"

#include <utility>

#include "engine/platform/log.h"

namespace {

constexpr const char* kAdTag = "adTest: ";
constexpr jint kJniVersion = JNI_VERSION_1_4;

// The signature is a JNI descriptor: "(ILjava/lang/String;)V" takes an int and a String and
// returns nothing. The table is also the list of permitted names, since prepare() refuses a method
// that is not in it.
struct MethodSignature {
    std::string_view name;
    std::string_view signature;
};

// Every static method of the host class the game calls, with its JNI signature.
constexpr MethodSignature kMethods[] = {
    {"showInterstritial", "(II)V"},
    {"showAds", "()V"},
    {"hideAds", "()V"},
    {"gotoMore", "()V"},
    {"gotoLink", "(Ljava/lang/String;)V"},
    {"onTalkingDataReward", "(ILjava/lang/String;)V"},
    {"onTalkingDataPurchase", "(IILjava/lang/String;)V"},
    {"pushNotification", "(Ljava/lang/String;I)V"},
    {"showVideo", "()V"},
    {"isVideoReady", "()Z"},
    {"share", "(Ljava/lang/String;I)V"},
    {"isAppInstalled", "(Ljava/lang/String;)Z"},
    {"showLoading", "()V"},
    {"removeLoading", "()V"},
    {"loginFacebook", "()V"},
    {"showNative", "(FFFF)V"},
    {"hideNative", "()V"},
    {"fetchNative", "()V"},
    {"getIMEI", "()Ljava/lang/String;"},
};

// Detaches, at its end, a thread that this host attached, so the VM never keeps a dead thread.
struct AttachedThread {
    // Stays null on a thread that was already attached when environment() ran, such as one of
    // Java's own, so the destructor leaves that attachment alone.
    JavaVM* vm = nullptr;
    ~AttachedThread() {
        if (vm) vm->DetachCurrentThread();
    }
};
// Being thread-local, it is destroyed when its thread ends, which is the moment to detach.
thread_local AttachedThread attachedThread;

// Frees every local reference made inside one host call, also on threads that never return to
// Java (where nothing else would free them).
class LocalFrame {
  public:
    // Asks for room for at least 16 references. A failure leaves an exception pending, which is
    // cleared here; the caller learns of it from ok().
    explicit LocalFrame(JNIEnv* env) : env_(env), pushed_(env->PushLocalFrame(16) == JNI_OK) {
        if (!pushed_) env_->ExceptionClear();
    }
    ~LocalFrame() {
        // Popping without a successful push would release a frame that belongs to someone else.
        // The null argument means that no reference is carried over to the outer frame.
        if (pushed_) env_->PopLocalFrame(nullptr);
    }
    // A copy would pop the same frame a second time.
    LocalFrame(const LocalFrame&) = delete;
    LocalFrame& operator=(const LocalFrame&) = delete;
    bool ok() const { return pushed_; }

  private:
    JNIEnv* env_;
    bool pushed_;
};

// Clears a pending exception and returns its text ("" when none was pending).
std::string takeException(JNIEnv* env) {
    jthrowable thrown = env->ExceptionOccurred();
    if (!thrown) return "";
    // Cleared before the description is fetched, because Java methods must not be called while an
    // exception is pending.
    env->ExceptionClear();
    std::string text = "(no description)";
    if (jclass object = env->FindClass("java/lang/Object")) {
        jmethodID toString = env->GetMethodID(object, "toString", "()Ljava/lang/String;");
        if (toString) {
            auto described = static_cast<jstring>(env->CallObjectMethod(thrown, toString));
            if (!env->ExceptionCheck() && described) text = jni_text::fromJava(env, described);
            env->DeleteLocalRef(described);
        }
        env->DeleteLocalRef(object);
    }
    // Describing the exception can itself throw, in toString() or in the text conversion; the
    // caller must still get an environment with nothing pending.
    env->ExceptionClear();
    env->DeleteLocalRef(thrown);
    return text;
}

// ClassLoader.loadClass expects "a.b.C" where FindClass takes "a/b/C".
std::string dotted(std::string path) {
    for (char& c : path)
        if (c == '/') c = '.';
    return path;
}

}  // namespace

namespace jni_text {

// Builds the string from bytes with a named charset because NewStringUTF expects modified UTF-8,
// which encodes characters beyond U+FFFF, such as emoji, differently from standard UTF-8. On
// failure it returns nullptr and leaves the exception pending for the caller to handle.
jstring toJava(JNIEnv* env, const std::string& text) {
    const auto size = static_cast<jsize>(text.size());
    jbyteArray bytes = env->NewByteArray(size);
    if (!bytes) return nullptr;
    env->SetByteArrayRegion(bytes, 0, size, reinterpret_cast<const jbyte*>(text.data()));
    jstring result = nullptr;
    jclass stringClass = env->FindClass("java/lang/String");
    jstring charset = env->NewStringUTF("UTF-8");
    if (stringClass && charset) {
        jmethodID make = env->GetMethodID(stringClass, "<init>", "([BLjava/lang/String;)V");
        if (make) result = static_cast<jstring>(env->NewObject(stringClass, make, bytes, charset));
    }
    env->DeleteLocalRef(charset);
    env->DeleteLocalRef(stringClass);
    env->DeleteLocalRef(bytes);
    return env->ExceptionCheck() ? nullptr : result;
}

// The reverse of toJava, again by way of standard UTF-8. A null string gives "". If getBytes
// throws, the result is also "" and the exception stays pending, so callers have to check for it.
std::string fromJava(JNIEnv* env, jstring text) {
    if (!text) return "";
    std::string result;
    jclass stringClass = env->GetObjectClass(text);
    jstring charset = env->NewStringUTF("UTF-8");
    jmethodID getBytes = stringClass && charset
                             ? env->GetMethodID(stringClass, "getBytes", "(Ljava/lang/String;)[B")
                             : nullptr;
    if (getBytes) {
        auto bytes = static_cast<jbyteArray>(env->CallObjectMethod(text, getBytes, charset));
        if (bytes && !env->ExceptionCheck()) {
            // The length counts bytes, not characters: "é" gives an array of 2 and a string of
            // size 2.
            result.resize(static_cast<std::size_t>(env->GetArrayLength(bytes)));
            env->GetByteArrayRegion(bytes, 0, static_cast<jsize>(result.size()),
                                    reinterpret_cast<jbyte*>(result.data()));
        }
        env->DeleteLocalRef(bytes);
    }
    env->DeleteLocalRef(charset);
    env->DeleteLocalRef(stringClass);
    return result;
}

}  // namespace jni_text

// `loader` must be a global reference or nullptr, and this object takes it over: the destructor
// deletes it.
JniHost::JniHost(JavaVM* vm, jobject loader, std::string classPath, std::string packageName)
    : vm_(vm), loader_(loader), classPath_(std::move(classPath)), packageName_(std::move(packageName)) {}

JniHost::~JniHost() {
    JNIEnv* env = environment();
    // Without an environment the references cannot be deleted and are left to the VM.
    if (!env) return;
    if (class_) env->DeleteGlobalRef(class_);
    if (loader_) env->DeleteGlobalRef(loader_);
}

std::string_view JniHost::signatureOf(std::string_view method) {
    for (const MethodSignature& m : kMethods)
        if (m.name == method) return m.signature;
    return "";
}

JNIEnv* JniHost::environment() const {
    JNIEnv* env = nullptr;
    const jint got = vm_->GetEnv(reinterpret_cast<void**>(&env), kJniVersion);
    if (got == JNI_OK) return env;
    // Attaching helps only a detached thread; another error, such as an unsupported version, ends
    // here.
    if (got != JNI_EDETACHED) {
        eng::logDebug(kAdTag, "Failed to get the environment using GetEnv()");
        return nullptr;
    }
    // A daemon thread: the VM's shutdown does not wait for a game thread it never started.
    if (vm_->AttachCurrentThreadAsDaemon(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) {
        eng::logDebug(kAdTag, "Failed to get the environment using AttachCurrentThread()");
        return nullptr;
    }
    // Noted only after a successful attach. Later calls on this thread get JNI_OK above and do not
    // attach again.
    attachedThread.vm = vm_;
    return env;
}

// Call with mutex_ held, since it reads and writes the cached class and the flag without locking.
// After one failed search it keeps returning nullptr without asking Java again.
jclass JniHost::hostClass(JNIEnv* env) const {
    if (classLooked_) return class_;
    jclass found = nullptr;
    // FindClass on a thread attached from native code uses the system class loader, which does not
    // know the app's classes; the stored loader does.
    if (loader_) {
        jclass loaderClass = env->GetObjectClass(loader_);
        jmethodID loadClass =
            env->GetMethodID(loaderClass, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
        jstring name = jni_text::toJava(env, dotted(classPath_));
        if (loadClass && name) found = static_cast<jclass>(env->CallObjectMethod(loader_, loadClass, name));
        env->DeleteLocalRef(name);
        env->DeleteLocalRef(loaderClass);
    } else {
        found = env->FindClass(classPath_.c_str());
    }
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        found = nullptr;
    }
    // Only a missing class is remembered; a VM that could not answer (no environment) asks again.
    classLooked_ = true;
    if (!found) {
        eng::logDebug(kAdTag, "Classloader failed to find class of ", classPath_);
        return nullptr;
    }
    // A local reference is valid only on its own thread and until its frame ends. The global one
    // can be shared by all threads, and it keeps the class loaded, on which the cached method ids
    // depend.
    class_ = static_cast<jclass>(env->NewGlobalRef(found));
    env->DeleteLocalRef(found);
    return class_;
}

std::optional<JniHost::Call> JniHost::prepare(std::string_view method) const {
    const std::string_view signature = signatureOf(method);
    if (signature.empty()) return std::nullopt;
    JNIEnv* env = environment();
    if (!env) return std::nullopt;
    // Covers the class and method caches. It is released on return, so the Java method itself runs
    // unlocked and may call back into this host without a deadlock.
    std::lock_guard lock(mutex_);
    jclass cls = hostClass(env);
    if (!cls) return std::nullopt;
    auto it = methods_.find(method);
    if (it == methods_.end()) {
        jmethodID id =
            env->GetStaticMethodID(cls, std::string(method).c_str(), std::string(signature).c_str());
        if (!id) {
            // The failed lookup leaves a NoSuchMethodError pending.
            env->ExceptionClear();
            eng::logDebug(kAdTag, "no static method ", method, " ", signature, " in ", classPath_);
        }
        // A null id is stored too, so a missing method is searched for and logged once, and later
        // calls stop at the check below.
        it = methods_.emplace(std::string(method), id).first;
    }
    if (!it->second) return std::nullopt;
    // The environment belongs to the current thread, so the result is to be used here at once and
    // not stored or handed to another thread.
    return Call{env, cls, it->second};
}

// Returns true when no exception is pending; otherwise it clears and logs the exception, which
// leaves the environment usable for the next call.
bool JniHost::finished(JNIEnv* env, std::string_view method) const {
    if (!env->ExceptionCheck()) return true;
    eng::logWarn(kAdTag, "host method ", method, " threw: ", takeException(env));
    return false;
}

bool JniHost::hasMethod(const std::string& method) const {
    // Runs the full lookup without calling the method, so it can attach the thread and fill the
    // caches.
    return prepare(method).has_value();
}

bool JniHost::callVoid(const std::string& method) {
    // The call below passes no arguments and expects no result, so other signatures are refused:
    // "hideAds" passes, while "gotoLink" and "isVideoReady" do not.
    if (signatureOf(method) != "()V") return false;
    auto call = prepare(method);
    if (!call) return false;
    call->env->CallStaticVoidMethodA(call->cls, call->method, nullptr);
    return finished(call->env, method);
}

bool JniHost::showInterstritial(int kind, int seconds) {
    auto call = prepare("showInterstritial");
    if (!call) return false;
    // No local frame is needed, as two ints create no Java references.
    jvalue args[2];
    args[0].i = kind;
    args[1].i = seconds;
    call->env->CallStaticVoidMethodA(call->cls, call->method, args);
    return finished(call->env, "showInterstritial");
}

bool JniHost::gotoLink(const std::string& url) {
    auto call = prepare("gotoLink");
    if (!call) return false;
    LocalFrame frame(call->env);
    jvalue args[1];
    args[0].l = jni_text::toJava(call->env, url);
    // Checked before the call because a failed conversion leaves an exception pending, and the
    // method must not be invoked with one. The other calls that pass a string follow the same
    // order.
    if (!frame.ok() || !finished(call->env, "gotoLink")) return false;
    call->env->CallStaticVoidMethodA(call->cls, call->method, args);
    return finished(call->env, "gotoLink");
}

bool JniHost::onTalkingDataReward(int coins, const std::string& reason) {
    auto call = prepare("onTalkingDataReward");
    if (!call) return false;
    LocalFrame frame(call->env);
    jvalue args[2];
    args[0].i = coins;
    args[1].l = jni_text::toJava(call->env, reason);
    if (!frame.ok() || !finished(call->env, "onTalkingDataReward")) return false;
    call->env->CallStaticVoidMethodA(call->cls, call->method, args);
    return finished(call->env, "onTalkingDataReward");
}

bool JniHost::onTalkingDataPurchase(int price, int count, const std::string& item) {
    auto call = prepare("onTalkingDataPurchase");
    if (!call) return false;
    LocalFrame frame(call->env);
    // The array follows the order of the signature, and the union member has to match each type:
    // `i` for an int, `l` for an object.
    jvalue args[3];
    args[0].i = price;
    args[1].i = count;
    args[2].l = jni_text::toJava(call->env, item);
    if (!frame.ok() || !finished(call->env, "onTalkingDataPurchase")) return false;
    call->env->CallStaticVoidMethodA(call->cls, call->method, args);
    return finished(call->env, "onTalkingDataPurchase");
}

bool JniHost::pushNotification(const std::string& text, int delaySeconds) {
    auto call = prepare("pushNotification");
    if (!call) return false;
    LocalFrame frame(call->env);
    jvalue args[2];
    args[0].l = jni_text::toJava(call->env, text);
    args[1].i = delaySeconds;
    if (!frame.ok() || !finished(call->env, "pushNotification")) return false;
    call->env->CallStaticVoidMethodA(call->cls, call->method, args);
    return finished(call->env, "pushNotification");
}

// nullopt means that the host could not be asked or threw, which the caller can tell apart from a
// plain "not ready".
std::optional<bool> JniHost::isVideoReady() {
    auto call = prepare("isVideoReady");
    if (!call) return std::nullopt;
    const jboolean ready = call->env->CallStaticBooleanMethodA(call->cls, call->method, nullptr);
    // After an exception the returned value means nothing, so this check comes before `ready` is
    // used.
    if (!finished(call->env, "isVideoReady")) return std::nullopt;
    return ready == JNI_TRUE;
}

bool JniHost::share(const std::string& language, int kind) {
    auto call = prepare("share");
    if (!call) return false;
    LocalFrame frame(call->env);
    jvalue args[2];
    args[0].l = jni_text::toJava(call->env, language);
    args[1].i = kind;
    if (!frame.ok() || !finished(call->env, "share")) return false;
    call->env->CallStaticVoidMethodA(call->cls, call->method, args);
    return finished(call->env, "share");
}

std::optional<bool> JniHost::isAppInstalled(const std::string& package) {
    auto call = prepare("isAppInstalled");
    if (!call) return std::nullopt;
    LocalFrame frame(call->env);
    jvalue args[1];
    args[0].l = jni_text::toJava(call->env, package);
    if (!frame.ok() || !finished(call->env, "isAppInstalled")) return std::nullopt;
    const jboolean installed = call->env->CallStaticBooleanMethodA(call->cls, call->method, args);
    if (!finished(call->env, "isAppInstalled")) return std::nullopt;
    return installed == JNI_TRUE;
}

bool JniHost::showNative(float x, float y, float width, float height) {
    auto call = prepare("showNative");
    if (!call) return false;
    jvalue args[4];
    // The signature is "(FFFF)V", so the float member is set; a value written through `i` would
    // have its bits read as a float.
    args[0].f = x;
    args[1].f = y;
    args[2].f = width;
    args[3].f = height;
    call->env->CallStaticVoidMethodA(call->cls, call->method, args);
    return finished(call->env, "showNative");
}

std::optional<std::string> JniHost::getIMEI() {
    auto call = prepare("getIMEI");
    if (!call) return std::nullopt;
    // Opened before the call so that the returned string is freed with the frame as well.
    LocalFrame frame(call->env);
    if (!frame.ok()) return std::nullopt;
    auto id = static_cast<jstring>(call->env->CallStaticObjectMethodA(call->cls, call->method, nullptr));
    if (!finished(call->env, "getIMEI")) return std::nullopt;
    std::string text = jni_text::fromJava(call->env, id);
    // A second check, for an exception raised while the text was converted. A null string from the
    // host passes both checks and comes back as "", not as nullopt.
    if (!finished(call->env, "getIMEI")) return std::nullopt;
    return text;
}

std::string JniHost::packageName() {
    // Needs no Java call, so it works on any thread and when the host class was not found.
    return packageName_;
}
