#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace simmer {

class JavaBridgeJni;

// The engine's way into the host application's Java code: obtain a class by
// its qualified name, read a static field as an object, call a static void
// method. Calls are made on the main thread and never wait on the host; a Java
// exception is cleared and logged as an error. Where there is no Java VM (the
// desktop) every call does nothing, and the first one says so.
class JavaBridge {
public:
    // A Java class, kept as a global reference with its looked-up members.
    // Empty when the class could not be obtained.
    class ClassHandle {
    public:
        ClassHandle() = default;
        explicit operator bool() const { return entry_ != nullptr; }
        const std::string& Name() const;

    private:
        friend class JavaBridgeJni;
        struct Entry;
        explicit ClassHandle(std::shared_ptr<Entry> entry) : entry_(std::move(entry)) {}
        std::shared_ptr<Entry> entry_;
    };

    // A Java object, kept as a global reference. Empty stands for Java's null.
    class ObjectHandle {
    public:
        ObjectHandle() = default;
        explicit operator bool() const { return ref_ != nullptr; }
        // The JNI global reference (a jobject), for code that talks JNI itself.
        void* Raw() const { return ref_.get(); }

    private:
        friend class JavaBridgeJni;
        explicit ObjectHandle(std::shared_ptr<void> ref) : ref_(std::move(ref)) {}
        std::shared_ptr<void> ref_;
    };

    // One argument of a static call: a string or an object.
    using Argument = std::variant<std::string, ObjectHandle>;

    static ClassHandle FindClass(std::string_view qualifiedName);
    static ObjectHandle GetStaticObject(const ClassHandle& type, std::string_view field);
    static void CallStatic(const ClassHandle& type, std::string_view method,
                           const std::vector<Argument>& arguments = {});

    // The engine's player class, whose static field "currentActivity" holds
    // the host's current activity.
    static const char* PlayerClassName();
    static ObjectHandle CurrentActivity();

    // Points this run's bridge at a Java VM (a JavaVM*); null disconnects it.
    // On Android the VM of the platform's Java glue is used without this.
    static void UseVirtualMachine(void* javaVm);
    static bool Connected();
};

}  // namespace simmer
