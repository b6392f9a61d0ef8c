#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <limits>
#include <memory>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/data/Asset.h"
#include "engine/data/EnumName.h"
#include "engine/data/ReadContext.h"
#include "engine/data/TypeInfo.h"
#include "engine/events/Event.h"

namespace simmer {

class Asset;
class Component;
class SceneObject;

template <class T>
class TypeBuilder;

namespace detail {
template <class... A>
struct FirstArg {
    using type = void;
};
template <class A>
struct FirstArg<A> {
    using type = std::decay_t<A>;
};
}  // namespace detail

template <class T>
concept Described = requires(TypeBuilder<T>& builder) { T::Describe(builder); };

template <class T>
const TypeInfo& TypeOf();

// ---------------------------------------------------------------- values

void ReadValue(bool& out, const Json& value, ReadContext& context, const std::string& pointer);
void ReadValue(int& out, const Json& value, ReadContext& context, const std::string& pointer);
void ReadValue(float& out, const Json& value, ReadContext& context, const std::string& pointer);
void ReadValue(double& out, const Json& value, ReadContext& context, const std::string& pointer);
void ReadValue(std::string& out, const Json& value, ReadContext& context, const std::string& pointer);
void ReadValue(Vec2& out, const Json& value, ReadContext& context, const std::string& pointer);
void ReadValue(Vec3& out, const Json& value, ReadContext& context, const std::string& pointer);
void ReadValue(Color& out, const Json& value, ReadContext& context, const std::string& pointer);

namespace detail {
bool ReadEnumName(const Json& value, ReadContext& context, const std::string& pointer,
                  const std::vector<std::string>& names, std::size_t& index);
// The component of the named type on the referenced object; errors when missing.
Object* ResolveComponentRef(const Json& value, ReadContext& context, const std::string& pointer,
                            const TypeInfo& type, bool sceneObject);
void ReadRecord(void* self, const TypeInfo& type, const Json& value, ReadContext& context,
                const std::string& pointer);
struct BindingTarget {
    Object* object = nullptr;
    void* self = nullptr;
    const MethodInfo* method = nullptr;
    std::shared_ptr<void> argument;
    bool hasArgument = false;
};
// Resolves one authored binding {"target", "component", "method", "argument"}.
bool ResolveBinding(const Json& value, ReadContext& context, const std::string& pointer, BindingTarget& out);
}  // namespace detail

template <NamedEnum E>
void ReadValue(E& out, const Json& value, ReadContext& context, const std::string& pointer) {
    std::vector<std::string> names;
    for (const auto& entry : EnumNamesOf(E{})) names.emplace_back(entry.name);
    std::size_t index = 0;
    if (detail::ReadEnumName(value, context, pointer, names, index)) out = EnumNamesOf(E{})[index].value;
}

template <class T>
void ReadValue(Ref<T>& out, const Json& value, ReadContext& context, const std::string& pointer) {
    constexpr bool isObject = std::is_same_v<T, SceneObject>;
    Object* found = detail::ResolveComponentRef(value, context, pointer, TypeOf<T>(), isObject);
    out = found ? Ref<T>(static_cast<T*>(found)) : Ref<T>();
}

template <class T>
    requires std::is_base_of_v<Asset, T>
void ReadValue(T*& out, const Json& value, ReadContext& context, const std::string& pointer) {
    if (value.is_null()) {
        out = nullptr;
        return;
    }
    if (!value.is_string()) {
        context.Error(pointer, "expected the name of a " + TypeOf<T>().name + " asset, found " + DescribeJson(value));
        return;
    }
    Asset* asset = context.ResolveAsset(value.get<std::string>(), TypeOf<T>(), pointer);
    if (asset) out = dynamic_cast<T*>(asset);
}

template <class T>
void ReadValue(std::vector<T>& out, const Json& value, ReadContext& context, const std::string& pointer) {
    if (!value.is_array()) {
        context.Error(pointer, "expected an array, found " + DescribeJson(value));
        return;
    }
    out.clear();
    out.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        T item{};
        ReadValue(item, value[i], context, PointerTo(pointer, i));
        out.push_back(std::move(item));
    }
}

template <class T>
    requires(Described<T> && !std::is_base_of_v<Object, T>)
void ReadValue(T& out, const Json& value, ReadContext& context, const std::string& pointer) {
    detail::ReadRecord(&out, TypeOf<T>(), value, context, pointer);
}

// Authored listeners: [{"target": "Path", "component": "Type", "method": "Name", "argument": ...}].
// They replace any authored before (a template instance may override them whole).
template <class... Args>
void ReadValue(Event<Args...>& out, const Json& value, ReadContext& context, const std::string& pointer) {
    static_assert(sizeof...(Args) <= 1, "events carry at most one argument");
    if (!value.is_array()) {
        context.Error(pointer, "expected an array of listeners, found " + DescribeJson(value));
        return;
    }
    out.ClearAuthored();
    for (std::size_t i = 0; i < value.size(); ++i) {
        const std::string itemPointer = PointerTo(pointer, i);
        detail::BindingTarget target;
        if (!detail::ResolveBinding(value[i], context, itemPointer, target)) continue;
        const MethodInfo* method = target.method;
        void* self = target.self;
        if (method->argType == typeid(void)) {
            out.Bind(target.object, [method, self](Args...) { method->call(self, nullptr); });
        } else if (target.hasArgument) {
            auto argument = target.argument;
            out.Bind(target.object, [method, self, argument](Args...) { method->call(self, argument.get()); });
        } else {
            if constexpr (sizeof...(Args) == 1) {
                using Arg = typename detail::FirstArg<Args...>::type;
                if (method->argType == typeid(Arg)) {
                    out.Bind(target.object, [method, self](Args... args) {
                        Arg copy(args...);
                        method->call(self, &copy);
                    });
                    continue;
                }
            }
            context.Error(PointerTo(itemPointer, "method"),
                          "method '" + method->name + "' takes " + method->argTypeName +
                              ", which this event does not pass; give an \"argument\"");
        }
    }
}

// ---------------------------------------------------------------- describing

// Collects the authored fields and bindable methods of a class T.
template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <class F, class Owner>
    TypeBuilder& Field(const char* name, F Owner::*member) {
        static_assert(std::is_base_of_v<Owner, T> || std::is_same_v<Owner, T>);
        info_.fields.push_back({name, [member](void* self, const Json& value, ReadContext& context,
                                               const std::string& pointer) {
                                    ReadValue(static_cast<T*>(self)->*member, value, context, pointer);
                                }});
        return *this;
    }

    template <class R, class Owner, class... A>
    TypeBuilder& Method(const char* name, R (Owner::*method)(A...)) {
        static_assert(sizeof...(A) <= 1, "bindable methods take at most one argument");
        MethodInfo info;
        info.name = name;
        if constexpr (sizeof...(A) == 0) {
            info.call = [method](void* self, const void*) { (static_cast<T*>(self)->*method)(); };
        } else {
            using Arg = typename detail::FirstArg<A...>::type;
            info.argType = typeid(Arg);
            info.argTypeName = ArgTypeName<Arg>();
            info.call = [method](void* self, const void* arg) {
                (static_cast<T*>(self)->*method)(*static_cast<const Arg*>(arg));
            };
            info.readArg = [](const Json& value, ReadContext& context, const std::string& pointer) {
                auto arg = std::make_shared<Arg>();
                ReadValue(*arg, value, context, pointer);
                return std::static_pointer_cast<void>(arg);
            };
        }
        info_.methods.push_back(std::move(info));
        return *this;
    }

    // Takes over the fields and methods that a described base class declares.
    template <class B>
    TypeBuilder& Base() {
        static_assert(std::is_base_of_v<B, T>);
        const TypeInfo& base = TypeOf<B>();
        info_.baseNames.push_back(base.name);
        for (const auto& name : base.baseNames) info_.baseNames.push_back(name);
        for (const FieldInfo& field : base.fields) {
            auto read = field.read;
            info_.fields.push_back({field.name, [read](void* self, const Json& value, ReadContext& context,
                                                       const std::string& pointer) {
                                        read(static_cast<B*>(static_cast<T*>(self)), value, context, pointer);
                                    }});
        }
        for (const MethodInfo& method : base.methods) {
            MethodInfo copy = method;
            auto call = method.call;
            copy.call = [call](void* self, const void* arg) { call(static_cast<B*>(static_cast<T*>(self)), arg); };
            info_.methods.push_back(std::move(copy));
        }
        return *this;
    }

private:
    template <class Arg>
    static std::string ArgTypeName() {
        if constexpr (std::is_same_v<Arg, bool>) return "a flag";
        else if constexpr (std::is_same_v<Arg, int>) return "an integer";
        else if constexpr (std::is_same_v<Arg, float>) return "a number";
        else if constexpr (std::is_same_v<Arg, std::string>) return "a string";
        else return "a " + std::string(ShortTypeName<std::remove_pointer_t<Arg>>());
    }

    TypeInfo& info_;
};

namespace detail {
template <class T>
TypeInfo BuildTypeInfo() {
    TypeInfo info;
    info.fullName = TypeName<T>();
    info.name = std::string(ShortTypeName(info.fullName));
    info.type = typeid(T);
    if constexpr (std::is_same_v<T, SceneObject>) {
        info.kind = TypeInfo::Kind::SceneObject;
    } else if constexpr (std::is_base_of_v<Component, T>) {
        info.kind = TypeInfo::Kind::Component;
    } else if constexpr (std::is_base_of_v<Asset, T>) {
        info.kind = TypeInfo::Kind::Asset;
    }
    if constexpr (std::is_base_of_v<Object, T>) {
        info.selfOf = [](Object* object) -> void* { return dynamic_cast<T*>(object); };
    }
    if constexpr (std::is_base_of_v<Component, T> && !std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
        info.addComponent = [](SceneObject& owner) -> Component* { return owner.template AddComponent<T>(); };
    }
    if constexpr (std::is_base_of_v<Asset, T> && !std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
        info.createAsset = []() -> std::unique_ptr<Asset> { return std::make_unique<T>(); };
    }
    if constexpr (Described<T>) {
        TypeBuilder<T> builder(info);
        T::Describe(builder);
    }
    return info;
}
}  // namespace detail

// The description of T; built once, the same for every run.
template <class T>
const TypeInfo& TypeOf() {
    static const TypeInfo info = detail::BuildTypeInfo<T>();
    return info;
}

}  // namespace simmer
