// The game's library as the host app loads it: JNI_OnLoad keeps the VM and makes the JNI host the
// bridge's host; the host's four native methods of its `BridgeJNI` class are exported under their
// JNI names (TROVE_JNI_PREFIX, formed by the build from the host class's package).
#include <jni.h>

#include "jni/jni_host.h"
#include "services/bridge_jni.h"
#include "services/host_registry.h"

#define TROVE_JNI_CAT2(a, b) a##b
#define TROVE_JNI_CAT(a, b) TROVE_JNI_CAT2(a, b)
#define TROVE_JNI_NATIVE(method) TROVE_JNI_CAT(TROVE_JNI_PREFIX, method)

namespace {

// The class loader of the host class, as a global reference: the loader of the thread that loads
// the library knows the app's classes, the host's other threads may not. nullptr (the system
// loader) when the class cannot be found now.
jobject hostClassLoader(JNIEnv* env) {
    jclass host = env->FindClass(TROVE_HOST_CLASS);
    if (!host) {
        env->ExceptionClear();
        return nullptr;
    }
    jobject loader = nullptr;
    jclass classClass = env->GetObjectClass(host);
    jmethodID getLoader = env->GetMethodID(classClass, "getClassLoader", "()Ljava/lang/ClassLoader;");
    jobject local = getLoader ? env->CallObjectMethod(host, getLoader) : nullptr;
    if (env->ExceptionCheck()) env->ExceptionClear();
    if (local) loader = env->NewGlobalRef(local);
    env->DeleteLocalRef(local);
    env->DeleteLocalRef(classClass);
    env->DeleteLocalRef(host);
    return loader;
}

}  // namespace

extern "C" JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void*) {
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4) != JNI_OK) return JNI_ERR;
    // Kept for the life of the process, as the other controllers are.
    static JniHost* host = new JniHost(vm, hostClassLoader(env), TROVE_HOST_CLASS, TROVE_APP_PACKAGE);
    HostRegistry::set(host);
    return JNI_VERSION_1_4;
}

extern "C" JNIEXPORT void JNICALL TROVE_JNI_NATIVE(OnVungleVideoFinished)(JNIEnv*, jclass,
                                                                          jboolean completed) {
    BridgeJNI::OnVungleVideoFinished(completed != JNI_FALSE);
}

extern "C" JNIEXPORT void JNICALL TROVE_JNI_NATIVE(OnHideAd)(JNIEnv*, jclass) {
    BridgeJNI::OnHideAd();
}

extern "C" JNIEXPORT void JNICALL TROVE_JNI_NATIVE(OnFacebookToken)(JNIEnv* env, jclass, jstring token) {
    if (!token) {
        BridgeJNI::OnFacebookToken(nullptr);
        return;
    }
    const std::string text = jni_text::fromJava(env, token);
    if (env->ExceptionCheck()) env->ExceptionClear();
    BridgeJNI::OnFacebookToken(text.c_str());
}

extern "C" JNIEXPORT void JNICALL TROVE_JNI_NATIVE(OnBackPressed)(JNIEnv*, jclass) {
    BridgeJNI::OnBackPressed();
}
