// The host app reached over JNI: each HostApp call becomes a call of a static method of the host
// class (`BridgeJNI`), found by its name and JNI signature. The class is loaded through the class
// loader that loaded the game's library, so threads the host did not create find it too; a thread
// the VM does not know is attached and left attached. A missing class or method, or a Java
// exception, gives the call's default result (the exception is cleared and logged).
#pragma once

#include <jni.h>

#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "services/host_app.h"

class JniHost final : public HostApp {
  public:
    // classPath: the host class in JNI form ("com/example/BridgeJNI"). loader: a global reference
    // to the class loader to load it with (nullptr: the system class loader). packageName: what
    // packageName() answers (the host app's package).
    JniHost(JavaVM* vm, jobject loader, std::string classPath, std::string packageName);
    ~JniHost() override;
    JniHost(const JniHost&) = delete;
    JniHost& operator=(const JniHost&) = delete;

    // The JNI signature of a host method the game calls, or "" for a name the game never calls.
    static std::string_view signatureOf(std::string_view method);

    bool hasMethod(const std::string& method) const override;
    bool callVoid(const std::string& method) override;
    bool showInterstritial(int kind, int seconds) override;
    bool gotoLink(const std::string& url) override;
    bool onTalkingDataReward(int coins, const std::string& reason) override;
    bool onTalkingDataPurchase(int price, int count, const std::string& item) override;
    bool pushNotification(const std::string& text, int delaySeconds) override;
    std::optional<bool> isVideoReady() override;
    bool share(const std::string& language, int kind) override;
    std::optional<bool> isAppInstalled(const std::string& package) override;
    bool showNative(float x, float y, float width, float height) override;
    std::optional<std::string> getIMEI() override;
    std::string packageName() override;

  private:
    struct Call {
        JNIEnv* env = nullptr;
        jclass cls = nullptr;
        jmethodID method = nullptr;
    };
    // The environment, class and method for one call, or nothing when any of them is missing.
    std::optional<Call> prepare(std::string_view method) const;
    JNIEnv* environment() const;
    jclass hostClass(JNIEnv* env) const;
    // After a host call: false (and the exception cleared and logged) when it threw.
    bool finished(JNIEnv* env, std::string_view method) const;

    JavaVM* const vm_;
    jobject loader_;
    const std::string classPath_;
    const std::string packageName_;
    mutable std::mutex mutex_;
    mutable bool classLooked_ = false;
    mutable jclass class_ = nullptr;
    // Looked up once each: nullptr records a method the host does not have.
    mutable std::map<std::string, jmethodID, std::less<>> methods_;
};

namespace jni_text {

// A new Java string of these UTF-8 bytes (a local reference; nullptr when Java threw). Goes through
// the String(byte[], "UTF-8") constructor, since NewStringUTF expects modified UTF-8 and mangles
// characters outside the basic plane and NUL bytes.
jstring toJava(JNIEnv* env, const std::string& text);
// The UTF-8 bytes of a Java string ("" for null), by String.getBytes("UTF-8").
std::string fromJava(JNIEnv* env, jstring text);

}  // namespace jni_text
