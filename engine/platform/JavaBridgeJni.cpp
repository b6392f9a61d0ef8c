/*
 * Does the JNI work behind the bridge: finds classes, reads static object fields and calls static
 * void methods, using Java reflection so that callers give names and no signatures. The
 * constructor looks up the reflection members once; GetStaticObject and CallStatic do nothing
 * unless that worked. Field and method IDs they resolve are kept in the class's Entry, so later
 * uses skip the slow search. LocalFrame frees most local references, and whatever outlives a call
 * is a global one. JNI allows few calls while an exception is pending, so calls that may throw are
 * followed by a check that clears it.
 */
#include "engine/platform/JavaBridgeJni.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace simmer {

namespace {

constexpr jint kJniVersion = JNI_VERSION_1_6;
constexpr jint kStaticModifier = 0x0008;  // java.lang.reflect.Modifier.STATIC

// The calling thread's JNIEnv if it is attached; never attaches.
JNIEnv* AttachedEnv(JavaVM* vm) {
    void* env = nullptr;
    if (vm == nullptr || vm->GetEnv(&env, kJniVersion) != JNI_OK) return nullptr;
    return static_cast<JNIEnv*>(env);
}

// Frees the local references one bridge call makes, however it returns.
class LocalFrame {
public:
    // A failed push leaves an OutOfMemoryError pending, which is cleared here. The destructor must
    // then not pop, or it would remove a frame belonging to someone else.
    LocalFrame(JNIEnv* env, jint capacity) : env_(env), pushed_(env->PushLocalFrame(capacity) == JNI_OK) {
        if (!pushed_) env_->ExceptionClear();
    }
    ~LocalFrame() {
        if (pushed_) env_->PopLocalFrame(nullptr);
    }
    LocalFrame(const LocalFrame&) = delete;
    LocalFrame& operator=(const LocalFrame&) = delete;

private:
    JNIEnv* env_;
    bool pushed_;
};

}  // namespace

JavaBridge::ClassHandle::Entry::~Entry() {
    // Only the thread that made them (the main thread) releases them; a
    // thread without an environment leaves them to the VM's end.
    JNIEnv* env = AttachedEnv(vm);
    if (env == nullptr) return;
    // The parameter classes are global references made in FindMethod. Method and field IDs are not
    // references and need no release.
    for (const Method& method : methods) {
        for (jclass parameter : method.parameterTypes) env->DeleteGlobalRef(parameter);
    }
    env->DeleteGlobalRef(type);
}

JavaBridgeJni::JavaBridgeJni(JavaVM* vm) : vm_(vm) {
    // When the lookup fails the object stays usable in part: FindClass still works, while the
    // other two calls return early.
    if (JNIEnv* env = Env()) reflectionReady_ = LookUpReflection(env);
}

JavaBridgeJni::~JavaBridgeJni() {
    // Uses AttachedEnv and not Env, so that tearing down never attaches a thread.
    JNIEnv* env = AttachedEnv(vm_);
    if (env == nullptr) return;
    if (stringClass_ != nullptr) env->DeleteGlobalRef(stringClass_);
    if (voidType_ != nullptr) env->DeleteGlobalRef(voidType_);
}

JNIEnv* JavaBridgeJni::Env() {
    void* env = nullptr;
    jint got = vm_->GetEnv(&env, kJniVersion);
    if (got == JNI_OK) return static_cast<JNIEnv*>(env);
    // Attaches a thread the VM does not know yet. Android's jni.h declares the first parameter as
    // JNIEnv** and the desktop one as void**, hence the two forms.
    if (got == JNI_EDETACHED) {
#ifdef __ANDROID__
        JNIEnv* attached = nullptr;
        if (vm_->AttachCurrentThread(&attached, nullptr) == JNI_OK) return attached;
#else
        if (vm_->AttachCurrentThread(&env, nullptr) == JNI_OK) return static_cast<JNIEnv*>(env);
#endif
    }
    Log::Error("Java bridge: this thread has no JNI environment");
    return nullptr;
}

// True means the JNI call just made has failed and its result must not be used.
bool JavaBridgeJni::ClearException(JNIEnv* env, std::string_view what) {
    if (!env->ExceptionCheck()) return false;
    jthrowable thrown = env->ExceptionOccurred();
    // Has to come before Describe, which calls into Java again.
    env->ExceptionClear();
    Log::Error("Java bridge: {0} threw {1}", what, Describe(env, thrown));
    env->DeleteLocalRef(thrown);
    return true;
}

std::string JavaBridgeJni::Describe(JNIEnv* env, jobject object) {
    if (object == nullptr) return "null";
    // While LookUpReflection is still finding its classes there is no toString_ yet, and a failure
    // there must be loggable all the same.
    if (toString_ == nullptr) return "a Java exception";
    auto text = static_cast<jstring>(env->CallObjectMethod(object, toString_));
    // toString is Java code and can throw too. It is cleared directly because ClearException would
    // call Describe again and could go round without end.
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        return "a Java exception that cannot describe itself";
    }
    if (text == nullptr) return "null";
    std::string result;
    if (const char* chars = env->GetStringUTFChars(text, nullptr)) {
        result = chars;
        env->ReleaseStringUTFChars(text, chars);
    } else {
        // A null here comes with an OutOfMemoryError pending; the result stays empty.
        env->ExceptionClear();
    }
    env->DeleteLocalRef(text);
    return result;
}

bool JavaBridgeJni::LookUpReflection(JNIEnv* env) {
    // Frees the class references on every return; only the IDs and the two global references made
    // at the end remain.
    LocalFrame frame(env, 16);
    const char* what = "looking up Java reflection";
    jclass classClass = env->FindClass("java/lang/Class");
    if (ClearException(env, what)) return false;
    jclass objectClass = env->FindClass("java/lang/Object");
    if (ClearException(env, what)) return false;
    jclass methodClass = env->FindClass("java/lang/reflect/Method");
    if (ClearException(env, what)) return false;
    jclass fieldClass = env->FindClass("java/lang/reflect/Field");
    if (ClearException(env, what)) return false;
    jclass stringClass = env->FindClass("java/lang/String");
    if (ClearException(env, what)) return false;
    jclass voidClass = env->FindClass("java/lang/Void");
    if (ClearException(env, what)) return false;

    // GetMethodID may not be called with an exception pending, so after the first failure the rest
    // are skipped. That lets one check below cover all ten lookups.
    auto method = [&](jclass owner, const char* name, const char* signature) -> jmethodID {
        if (env->ExceptionCheck()) return nullptr;
        return env->GetMethodID(owner, name, signature);
    };
    toString_ = method(objectClass, "toString", "()Ljava/lang/String;");
    getMethods_ = method(classClass, "getMethods", "()[Ljava/lang/reflect/Method;");
    getField_ = method(classClass, "getField", "(Ljava/lang/String;)Ljava/lang/reflect/Field;");
    isPrimitive_ = method(classClass, "isPrimitive", "()Z");
    methodName_ = method(methodClass, "getName", "()Ljava/lang/String;");
    methodModifiers_ = method(methodClass, "getModifiers", "()I");
    methodParameterTypes_ = method(methodClass, "getParameterTypes", "()[Ljava/lang/Class;");
    methodReturnType_ = method(methodClass, "getReturnType", "()Ljava/lang/Class;");
    fieldModifiers_ = method(fieldClass, "getModifiers", "()I");
    fieldType_ = method(fieldClass, "getType", "()Ljava/lang/Class;");
    if (ClearException(env, what)) return false;
    // Void.TYPE is the class object of the primitive void, which FindClass cannot find by name.
    // FindMethod compares return types with it.
    jfieldID voidTypeField = env->GetStaticFieldID(voidClass, "TYPE", "Ljava/lang/Class;");
    if (ClearException(env, what)) return false;
    jobject voidType = env->GetStaticObjectField(voidClass, voidTypeField);
    if (ClearException(env, what)) return false;
    stringClass_ = static_cast<jclass>(env->NewGlobalRef(stringClass));
    voidType_ = static_cast<jclass>(env->NewGlobalRef(voidType));
    // NewGlobalRef gives null when memory runs out, and reflection then counts as not ready.
    return stringClass_ != nullptr && voidType_ != nullptr;
}

JavaBridge::ClassHandle JavaBridgeJni::FindClass(std::string_view qualifiedName) {
    JNIEnv* env = Env();
    if (env == nullptr) return {};
    std::string jniName(qualifiedName);
    // JNI wants slashes: com.example.Player becomes com/example/Player. Every dot is replaced, so
    // a nested class must be named with a dollar sign, as in com.example.Outer$Inner.
    std::replace(jniName.begin(), jniName.end(), '.', '/');
    jclass local = env->FindClass(jniName.c_str());
    if (ClearException(env, "finding class " + std::string(qualifiedName)) || local == nullptr) return {};
    auto global = static_cast<jclass>(env->NewGlobalRef(local));
    // There is no LocalFrame in this method, so the local reference is freed by hand.
    env->DeleteLocalRef(local);
    if (global == nullptr) {
        Log::Error("Java bridge: no global reference left for class {0}", qualifiedName);
        return {};
    }
    return JavaBridge::ClassHandle(
        std::make_shared<JavaBridge::ClassHandle::Entry>(vm_, std::string(qualifiedName), global));
}

JavaBridge::ObjectHandle JavaBridgeJni::GetStaticObject(const JavaBridge::ClassHandle& type, std::string_view field) {
    if (!type) {
        Log::Error("Java bridge: no class to read the field {0} from", field);
        return {};
    }
    JNIEnv* env = Env();
    if (env == nullptr || !reflectionReady_) return {};
    auto& entry = *type.entry_;
    const std::string what = "reading " + entry.name + "." + std::string(field);
    LocalFrame frame(env, 16);

    // A field resolved earlier is taken from the entry, and the reflection steps and checks below
    // are skipped.
    auto known = std::find_if(entry.fields.begin(), entry.fields.end(), [&](const auto& f) { return f.name == field; });
    jfieldID id = known != entry.fields.end() ? known->id : nullptr;
    if (id == nullptr) {
        jstring name = env->NewStringUTF(std::string(field).c_str());
        if (ClearException(env, what)) return {};
        // getField sees public fields only, inherited ones included. A missing name throws
        // NoSuchFieldException, which ends in the log and an empty handle.
        jobject reflected = env->CallObjectMethod(entry.type, getField_, name);
        if (ClearException(env, what) || reflected == nullptr) return {};
        jint modifiers = env->CallIntMethod(reflected, fieldModifiers_);
        if (ClearException(env, what)) return {};
        jobject fieldType = env->CallObjectMethod(reflected, fieldType_);
        if (ClearException(env, what) || fieldType == nullptr) return {};
        jboolean primitive = env->CallBooleanMethod(fieldType, isPrimitive_);
        if (ClearException(env, what)) return {};
        // Using GetStaticObjectField on an instance or primitive field is undefined, so both are
        // turned away. A public static final field has modifiers 0x19, and 0x19 & 0x08 is 8; a
        // merely public one has 0x01, which gives 0.
        if ((modifiers & kStaticModifier) == 0 || primitive) {
            Log::Error("Java bridge: {0}.{1} is not a static object field", entry.name, field);
            return {};
        }
        id = env->FromReflectedField(reflected);
        if (ClearException(env, what) || id == nullptr) return {};
        // Stored only after every check has passed, since a later read trusts the kept ID without
        // repeating them.
        entry.fields.push_back({std::string(field), id});
    }

    jobject value = env->GetStaticObjectField(entry.type, id);
    // A field holding null gives the same empty handle as a failure, but nothing is logged for it.
    if (ClearException(env, what) || value == nullptr) return {};
    jobject global = env->NewGlobalRef(value);
    if (global == nullptr) return {};
    // The deleter copies the VM pointer and not this, so a handle may outlive the JavaBridgeJni
    // that made it, for instance after UseVirtualMachine. On a thread without an environment the
    // reference is left alone.
    JavaVM* vm = vm_;
    return JavaBridge::ObjectHandle(std::shared_ptr<void>(global, [vm](void* ref) {
        if (JNIEnv* owner = AttachedEnv(vm)) owner->DeleteGlobalRef(static_cast<jobject>(ref));
    }));
}

bool JavaBridgeJni::Accepts(JNIEnv* env, jclass parameter, const JavaBridge::Argument& argument) {
    // A string fits a String parameter and also its supertypes, such as Object or CharSequence.
    if (std::holds_alternative<std::string>(argument)) return env->IsAssignableFrom(stringClass_, parameter);
    auto object = static_cast<jobject>(std::get<JavaBridge::ObjectHandle>(argument).Raw());
    if (object != nullptr) return env->IsInstanceOf(object, parameter);
    // Java's null fits any reference type, and IsInstanceOf would say yes to int too.
    jboolean primitive = env->CallBooleanMethod(parameter, isPrimitive_);
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        return false;
    }
    return !primitive;
}

// Tries the methods already resolved, then searches the class's public ones by name, static void,
// argument count and argument types. The result points into entry.methods, so use it before the
// next lookup on the same class, which may add to that list.
const JavaBridge::ClassHandle::Entry::Method* JavaBridgeJni::FindMethod(
    JNIEnv* env, JavaBridge::ClassHandle::Entry& entry, std::string_view name,
    const std::vector<JavaBridge::Argument>& arguments) {
    auto fits = [&](const std::vector<jclass>& parameters) {
        if (parameters.size() != arguments.size()) return false;
        for (std::size_t i = 0; i < parameters.size(); ++i) {
            if (!Accepts(env, parameters[i], arguments[i])) return false;
        }
        return true;
    };
    // The first fit wins, with no ranking of overloads: once f(Object) is kept, a later call with
    // a string uses it even if f(String) exists.
    for (const auto& method : entry.methods) {
        if (method.name == name && fits(method.parameterTypes)) return &method;
    }

    const std::string what = "looking up " + entry.name + "." + std::string(name);
    auto all = static_cast<jobjectArray>(env->CallObjectMethod(entry.type, getMethods_));
    if (ClearException(env, what) || all == nullptr) return nullptr;
    const jsize count = env->GetArrayLength(all);
    for (jsize i = 0; i < count; ++i) {
        // A class can have many methods, and each pass makes several local references. A frame per
        // pass frees them, also on continue and return, so they do not pile up in the caller's
        // frame.
        LocalFrame perMethod(env, 16);
        jobject reflected = env->GetObjectArrayElement(all, i);
        if (ClearException(env, what)) return nullptr;
        auto methodName = static_cast<jstring>(env->CallObjectMethod(reflected, methodName_));
        if (ClearException(env, what) || methodName == nullptr) return nullptr;
        const char* chars = env->GetStringUTFChars(methodName, nullptr);
        if (ClearException(env, what) || chars == nullptr) return nullptr;
        // Compared before the release below, after which chars is no longer valid.
        const bool named = name == chars;
        env->ReleaseStringUTFChars(methodName, chars);
        if (!named) continue;

        jint modifiers = env->CallIntMethod(reflected, methodModifiers_);
        if (ClearException(env, what)) return nullptr;
        jobject returnType = env->CallObjectMethod(reflected, methodReturnType_);
        if (ClearException(env, what)) return nullptr;
        // CallStatic uses the static void form of the JNI call, so other methods must not get
        // through. Two references to one class may differ as pointers, hence IsSameObject.
        if ((modifiers & kStaticModifier) == 0 || !env->IsSameObject(returnType, voidType_)) continue;
        auto parameterArray = static_cast<jobjectArray>(env->CallObjectMethod(reflected, methodParameterTypes_));
        if (ClearException(env, what) || parameterArray == nullptr) return nullptr;
        // The cheap count test comes before any global references are made.
        if (static_cast<std::size_t>(env->GetArrayLength(parameterArray)) != arguments.size()) continue;

        std::vector<jclass> parameters;
        for (jsize p = 0; p < static_cast<jsize>(arguments.size()); ++p) {
            jobject parameter = env->GetObjectArrayElement(parameterArray, p);
            if (ClearException(env, what)) {
                for (jclass kept : parameters) env->DeleteGlobalRef(kept);
                return nullptr;
            }
            // Global because the entry keeps them past this frame. LocalFrame does not cover
            // these, so each way out before they are stored deletes them by hand.
            parameters.push_back(static_cast<jclass>(env->NewGlobalRef(parameter)));
            env->DeleteLocalRef(parameter);
        }
        if (!fits(parameters)) {
            for (jclass kept : parameters) env->DeleteGlobalRef(kept);
            continue;
        }
        jmethodID id = env->FromReflectedMethod(reflected);
        if (ClearException(env, what) || id == nullptr) {
            for (jclass kept : parameters) env->DeleteGlobalRef(kept);
            return nullptr;
        }
        // The move hands the parameter classes to the entry, whose destructor deletes them.
        entry.methods.push_back({std::string(name), id, std::move(parameters)});
        return &entry.methods.back();
    }
    Log::Error("Java bridge: {0} has no public static void method {1} taking these {2} arguments", entry.name, name,
               arguments.size());
    return nullptr;
}

void JavaBridgeJni::CallStatic(const JavaBridge::ClassHandle& type, std::string_view method,
                               const std::vector<JavaBridge::Argument>& arguments) {
    if (!type) {
        Log::Error("Java bridge: no class to call {0} on", method);
        return;
    }
    JNIEnv* env = Env();
    if (env == nullptr || !reflectionReady_) return;
    auto& entry = *type.entry_;
    // Each string argument adds a local reference, so the frame grows with them: three arguments
    // ask for 19.
    LocalFrame frame(env, static_cast<jint>(16 + arguments.size()));
    const auto* resolved = FindMethod(env, entry, method, arguments);
    if (resolved == nullptr) return;

    const std::string what = "calling " + entry.name + "." + std::string(method);
    std::vector<jvalue> values(arguments.size() + 1);  // never empty, so data() is a real array
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (const auto* text = std::get_if<std::string>(&arguments[i])) {
            // The new string is a local reference and lasts until the frame closes, after the
            // call. Object arguments are passed as the global references their handles hold.
            values[i].l = env->NewStringUTF(text->c_str());
            if (ClearException(env, what)) return;
        } else {
            values[i].l = static_cast<jobject>(std::get<JavaBridge::ObjectHandle>(arguments[i]).Raw());
        }
    }
    // The form taking an array is needed because the number of arguments is known only at run
    // time.
    env->CallStaticVoidMethodA(entry.type, resolved->id, values.data());
    // An exception from the host's method stops here: it is logged, the caller is not told, and
    // none is left pending for the next JNI call.
    ClearException(env, what);
}

}  // namespace simmer
