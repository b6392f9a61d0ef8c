#pragma once

#include <jni.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/JavaBridge.h"

namespace simmer {

// A class handle's shared state: the class as a global reference and the
// static members already looked up on it, so each is found once.
struct JavaBridge::ClassHandle::Entry {
    struct Method {
        std::string name;
        jmethodID id = nullptr;
        std::vector<jclass> parameterTypes;  // global references
    };
    struct Field {
        std::string name;
        jfieldID id = nullptr;
    };

    Entry(JavaVM* vm, std::string name, jclass type) : vm(vm), name(std::move(name)), type(type) {}
    ~Entry();
    Entry(const Entry&) = delete;
    Entry& operator=(const Entry&) = delete;

    JavaVM* vm;
    std::string name;
    jclass type;  // global reference
    std::vector<Method> methods;
    std::vector<Field> fields;
};

// The bridge over JNI, used with a JVM started by a test on the desktop and
// with the platform's VM on Android. Members are resolved through reflection
// so that callers name a method and pass arguments without writing JNI
// signatures, and an argument may be of a subclass of the declared type.
class JavaBridgeJni {
public:
    explicit JavaBridgeJni(JavaVM* vm);
    ~JavaBridgeJni();
    JavaBridgeJni(const JavaBridgeJni&) = delete;
    JavaBridgeJni& operator=(const JavaBridgeJni&) = delete;

    JavaBridge::ClassHandle FindClass(std::string_view qualifiedName);
    JavaBridge::ObjectHandle GetStaticObject(const JavaBridge::ClassHandle& type, std::string_view field);
    void CallStatic(const JavaBridge::ClassHandle& type, std::string_view method,
                    const std::vector<JavaBridge::Argument>& arguments);

private:
    // The calling thread's JNIEnv, attaching the thread when it is not yet.
    JNIEnv* Env();
    // Clears a pending Java exception and logs it; true when there was one.
    bool ClearException(JNIEnv* env, std::string_view what);
    bool LookUpReflection(JNIEnv* env);
    const JavaBridge::ClassHandle::Entry::Method* FindMethod(JNIEnv* env, JavaBridge::ClassHandle::Entry& entry,
                                                             std::string_view name,
                                                             const std::vector<JavaBridge::Argument>& arguments);
    bool Accepts(JNIEnv* env, jclass parameter, const JavaBridge::Argument& argument);
    std::string Describe(JNIEnv* env, jobject object);

    JavaVM* vm_;
    bool reflectionReady_ = false;
    // Global references and IDs of the reflection calls, looked up once.
    jclass stringClass_ = nullptr;
    jmethodID toString_ = nullptr;
    jmethodID getMethods_ = nullptr;
    jmethodID getField_ = nullptr;
    jmethodID isPrimitive_ = nullptr;
    jmethodID methodName_ = nullptr;
    jmethodID methodModifiers_ = nullptr;
    jmethodID methodParameterTypes_ = nullptr;
    jmethodID methodReturnType_ = nullptr;
    jmethodID fieldModifiers_ = nullptr;
    jmethodID fieldType_ = nullptr;
    jclass voidType_ = nullptr;
};

}  // namespace simmer
