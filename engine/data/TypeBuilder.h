#pragma once

// Included by every described class. It sees the JSON value only as the
// forward-declared Json (TypeInfo.h): everything that looks inside a value
// lives in ReadValue.cpp, so the JSON library is compiled by the few files
// that parse content, not by every component.

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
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
#include "engine/data/UnreadValue.h"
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

namespace detail {
template <class F>
constexpr FieldKind KindOf() {
    if constexpr (std::is_same_v<F, bool>) return FieldKind::Flag;
    else if constexpr (std::is_same_v<F, int>) return FieldKind::Whole;
    else if constexpr (std::is_same_v<F, float>) return FieldKind::Number;
    else if constexpr (std::is_same_v<F, Vec2>) return FieldKind::Vector;
    else if constexpr (std::is_same_v<F, Color>) return FieldKind::Color;
    else if constexpr (std::is_pointer_v<F> && std::is_base_of_v<Asset, std::remove_pointer_t<F>>) {
        return FieldKind::Asset;
    } else return FieldKind::None;
}

template <class F>
FieldValue ToFieldValue(const F& v) {
    FieldValue out;
    if constexpr (std::is_same_v<F, Vec2>) out.numbers = {v.x, v.y, 0, 0};
    else if constexpr (std::is_same_v<F, Color>) out.numbers = {v.r, v.g, v.b, v.a};
    else if constexpr (std::is_pointer_v<F>) out.asset = v;
    else out.numbers[0] = static_cast<float>(v);
    return out;
}

template <class F>
F FromFieldValue(const FieldValue& v) {
    if constexpr (std::is_same_v<F, Vec2>) return {v.numbers[0], v.numbers[1]};
    else if constexpr (std::is_same_v<F, Color>) return {v.numbers[0], v.numbers[1], v.numbers[2], v.numbers[3]};
    else if constexpr (std::is_pointer_v<F>) return dynamic_cast<F>(v.asset);
    else if constexpr (std::is_same_v<F, bool>) return v.numbers[0] != 0;
    else if constexpr (std::is_same_v<F, int>) return static_cast<int>(std::lround(v.numbers[0]));
    else return v.numbers[0];
}
}  // namespace detail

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
void ReadValue(UnreadValue& out, const Json& value, ReadContext& context, const std::string& pointer);

// Reads a value for `field` as its kind needs it (an asset by name); false after an error line.
bool ReadFieldValue(const FieldInfo& field, FieldValue& out, const Json& value, ReadContext& context,
                    const std::string& pointer);

namespace detail {
bool ReadEnumName(const Json& value, ReadContext& context, const std::string& pointer,
                  const std::vector<std::string>& names, std::size_t& index);
// The component of the named type on the referenced object; errors when missing.
Object* ResolveComponentRef(const Json& value, ReadContext& context, const std::string& pointer,
                            const TypeInfo& type, bool sceneObject);
void ReadRecord(void* self, const TypeInfo& type, const Json& value, ReadContext& context,
                const std::string& pointer);
// Reads each member of the object `value` into its described field, except the `skipped` keys,
// and reports unknown and missing required fields; then runs the type's finishing call.
void ReadFields(void* self, const TypeInfo& type, const Json& value, ReadContext& context, const std::string& pointer,
                std::initializer_list<std::string_view> skipped = {});
// The number of items of an array value; false (and the error "<expected>, found ...")
// when the value is not an array.
bool ReadArrayLength(const Json& value, ReadContext& context, const std::string& pointer, const char* expected,
                     std::size_t& length);
// Item `index` of an array value whose length ReadArrayLength gave.
const Json& ArrayItem(const Json& value, std::size_t index);
// The list of { "append": [...] }, or null when `value` is not of that form.
const Json* AppendedItems(const Json& value);
// An asset by name, which must be of `type`: false when the value stays as it
// was (an error, or an asset that could not be loaded), true with `out` set
// otherwise (null for a null value).
bool ReadAssetName(const Json& value, ReadContext& context, const std::string& pointer, const TypeInfo& type,
                   Asset*& out);
struct BindingTarget {
    Object* object = nullptr;
    void* self = nullptr;
    const MethodInfo* method = nullptr;
    std::shared_ptr<void> argument;
    bool hasArgument = false;
};
// Resolves one authored binding {"target", "component", "method", "argument"}; `passed` is the type
// of the value the event passes to its listeners (void: none).
bool ResolveBinding(const Json& value, ReadContext& context, const std::string& pointer, BindingTarget& out,
                    std::type_index passed = typeid(void));
// The checks of every authored binding once its object is known: the method of the named
// component (the first of that type on `object`) or, when none is named, of the object
// itself or else of its first component that has one; and its argument: the fixed one
// given (read as the method's type), or the one passed, which must then be of that type.
// Errors point below `pointer` at "component", "method" or "argument".
bool BindMethod(SceneObject& object, const std::string& objectName, const std::string* component,
                const std::string& method, const Json* argument, std::type_index passed, ReadContext& context,
                const std::string& pointer, BindingTarget& out);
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

// A method taking a component is bound to an event that passes one; written as a fixed
// argument it would outlive the component, so content cannot give one.
template <class T>
    requires std::is_base_of_v<Component, T>
void ReadValue(T*& out, const Json&, ReadContext& context, const std::string& pointer) {
    out = nullptr;
    context.Error(pointer, std::string("a ") + std::string(ShortTypeName<T>()) +
                               " is passed by the event it is bound to, not written as an argument");
}

template <class T>
    requires std::is_base_of_v<Asset, T>
void ReadValue(T*& out, const Json& value, ReadContext& context, const std::string& pointer) {
    Asset* asset = nullptr;
    if (detail::ReadAssetName(value, context, pointer, TypeOf<T>(), asset)) out = asset ? dynamic_cast<T*>(asset) : nullptr;
}

template <class T>
void ReadValue(std::vector<T>& out, const Json& value, ReadContext& context, const std::string& pointer) {
    std::size_t length = 0;
    if (!detail::ReadArrayLength(value, context, pointer, "expected an array", length)) return;
    out.clear();
    out.reserve(length);
    for (std::size_t i = 0; i < length; ++i) {
        T item{};
        ReadValue(item, detail::ArrayItem(value, i), context, PointerTo(pointer, i));
        out.push_back(std::move(item));
    }
}

template <class T>
    requires(Described<T> && !std::is_base_of_v<Object, T>)
void ReadValue(T& out, const Json& value, ReadContext& context, const std::string& pointer) {
    detail::ReadRecord(&out, TypeOf<T>(), value, context, pointer);
}

// Authored listeners: [{"target": "Path", "component": "Type", "method": "Name", "argument": ...}].
// They replace any authored before (a template instance may override them whole), or,
// written { "append": [...] }, come after them.
template <class... Args>
void ReadValue(Event<Args...>& out, const Json& value, ReadContext& context, const std::string& pointer) {
    static_assert(sizeof...(Args) <= 1, "events carry at most one argument");
    const Json* appended = detail::AppendedItems(value);
    const Json& list = appended ? *appended : value;
    const std::string listPointer = appended ? PointerTo(pointer, "append") : pointer;
    std::size_t length = 0;
    if (!detail::ReadArrayLength(list, context, listPointer, "expected an array of listeners", length)) return;
    if (!appended) out.ClearAuthored();
    std::type_index passed = typeid(void);
    if constexpr (sizeof...(Args) == 1) passed = typeid(typename detail::FirstArg<Args...>::type);
    for (std::size_t i = 0; i < length; ++i) {
        const std::string itemPointer = PointerTo(listPointer, i);
        detail::BindingTarget target;
        if (!detail::ResolveBinding(detail::ArrayItem(list, i), context, itemPointer, target, passed)) continue;
        const MethodInfo* method = target.method;
        void* self = target.self;
        if (method->argType == typeid(void)) {
            out.Bind(target.object, [method, self](Args...) { method->call(self, nullptr); });
        } else if (target.hasArgument) {
            auto argument = target.argument;
            out.Bind(target.object, [method, self, argument](Args...) { method->call(self, argument.get()); });
        } else if constexpr (sizeof...(Args) == 1) {
            // The passed value, which BindMethod has checked to be of the method's type.
            using Arg = typename detail::FirstArg<Args...>::type;
            out.Bind(target.object, [method, self](Args... args) {
                Arg copy(args...);
                method->call(self, &copy);
            });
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
        FieldInfo info;
        info.name = name;
        info.read = [member](void* self, const Json& value, ReadContext& context, const std::string& pointer) {
            ReadValue(static_cast<T*>(self)->*member, value, context, pointer);
        };
        if constexpr (detail::KindOf<F>() != FieldKind::None) {
            SetKind<F>(info);
            info.get = [member](const void* self) { return detail::ToFieldValue(static_cast<const T*>(self)->*member); };
            info.set = [member](void* self, const FieldValue& value) {
                static_cast<T*>(self)->*member = detail::FromFieldValue<F>(value);
            };
        }
        info_.fields.push_back(std::move(info));
        return *this;
    }

    // A field read and written through the class's own calls; the setter runs only on a change.
    template <class V, class Owner>
    TypeBuilder& Field(const char* name, V (Owner::*getter)() const, void (Owner::*setter)(V)) {
        static_assert(std::is_base_of_v<Owner, T> || std::is_same_v<Owner, T>);
        FieldInfo info;
        info.name = name;
        info.read = [getter, setter](void* self, const Json& value, ReadContext& context, const std::string& pointer) {
            T& object = *static_cast<T*>(self);
            V v = (object.*getter)();
            ReadValue(v, value, context, pointer);
            if ((object.*getter)() != v) (object.*setter)(v);
        };
        if constexpr (detail::KindOf<V>() != FieldKind::None) {
            SetKind<V>(info);
            info.get = [getter](const void* self) { return detail::ToFieldValue((static_cast<const T*>(self)->*getter)()); };
            info.set = [getter, setter](void* self, const FieldValue& value) {
                T& object = *static_cast<T*>(self);
                const V v = detail::FromFieldValue<V>(value);
                if ((object.*getter)() != v) (object.*setter)(v);
            };
        }
        info_.fields.push_back(std::move(info));
        return *this;
    }

    // The field described last must be given.
    TypeBuilder& Required() {
        info_.fields.back().required = true;
        return *this;
    }

    // Called once a record's authored fields are in: Finish(context, pointer, clean).
    template <class Owner>
    TypeBuilder& Finish(void (Owner::*finish)(ReadContext&, const std::string&, bool)) {
        info_.finish = [finish](void* self, ReadContext& context, const std::string& pointer, bool clean) {
            (static_cast<T*>(self)->*finish)(context, pointer, clean);
        };
        return *this;
    }

    // A name content gave this field or method before it was renamed: meeting it is
    // still an error, one that names the new name.
    TypeBuilder& FormerName(const char* former, const char* now) {
        info_.formerNames.emplace_back(former, now);
        return *this;
    }

    // Components: the authored faults an instance can be checked for without running it. The
    // engine reports them (see TypeInfo::faults), so the class need not.
    template <class Owner>
    TypeBuilder& Faults(std::vector<std::string> (Owner::*faults)() const,
                        FaultReport when = FaultReport::AsItStarts) {
        info_.faults = [faults](const void* self) { return (static_cast<const T*>(self)->*faults)(); };
        info_.faultsReported = when;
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
        info_.formerNames.insert(info_.formerNames.end(), base.formerNames.begin(), base.formerNames.end());
        auto asBase = [](void* self) -> void* { return static_cast<B*>(static_cast<T*>(self)); };
        for (const FieldInfo& field : base.fields) {
            FieldInfo copy = field;
            copy.read = [read = field.read, asBase](void* self, const Json& value, ReadContext& context,
                                                     const std::string& pointer) {
                read(asBase(self), value, context, pointer);
            };
            if (field.get) {
                copy.get = [get = field.get, asBase](const void* self) { return get(asBase(const_cast<void*>(self))); };
                copy.set = [set = field.set, asBase](void* self, const FieldValue& value) { set(asBase(self), value); };
            }
            info_.fields.push_back(std::move(copy));
        }
        if (base.finish && !info_.finish) {
            info_.finish = [finish = base.finish, asBase](void* self, ReadContext& context, const std::string& pointer,
                                                           bool clean) { finish(asBase(self), context, pointer, clean); };
        }
        if (base.faults && !info_.faults) {
            info_.faults = [faults = base.faults](const void* self) {
                return faults(static_cast<const B*>(static_cast<const T*>(self)));
            };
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
    template <class F>
    static void SetKind(FieldInfo& info) {
        info.kind = detail::KindOf<F>();
        if constexpr (detail::KindOf<F>() == FieldKind::Asset) info.assetType = &TypeOf<std::remove_pointer_t<F>>;
    }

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
