#pragma once

#include <stdexcept>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/RunLocal.h"
#include "engine/core/TypeName.h"

namespace simmer {

class Scene;

// Raised to the registering code when a class already has an instance.
class DuplicateKeyError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Components that exist once at a time, findable by the class they register
// under. Entries of a scene that unloads are swept out.
class SingletonManager {
public:
    template <class T>
    static void Register(T* obj) {
        Log::Info("Singleton Registered: {0}", TypeName<T>());
        Add(typeid(T), TypeName<T>(), obj);
    }

    template <class T>
    static void UnRegister() {
        Remove(typeid(T));
    }

    template <class T>
    static T* GetInstance() {
        return dynamic_cast<T*>(Find(typeid(T)));
    }

    // Handler of the scene manager's scene-unloaded notification.
    static void OnSceneUnloaded(Scene& scene);

private:
    struct Entry {
        std::type_index type;
        std::string fullName;
        Ref<Component> instance;
        std::string sceneName;  // the scene it lived in, also once it is gone
    };
    struct Table {
        std::vector<Entry> entries;  // in order of registration
    };

    static Table& Instances();
    static void Add(std::type_index type, const std::string& fullName, Component* obj);
    static void Remove(std::type_index type);
    static Component* Find(std::type_index type);

    static RunLocal<Table> singletonInstances;
};

}  // namespace simmer
