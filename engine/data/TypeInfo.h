#pragma once

#include <nlohmann/json_fwd.hpp>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace simmer {

class Asset;
class Component;
class Object;
class ReadContext;
class SceneObject;

using Json = nlohmann::json;

struct TypeInfo;

// The kinds of field that code holding no static type (an animation curve) can
// read and write through the description.
enum class FieldKind { None, Flag, Whole, Number, Vector, Color, Asset };

// When the engine reports a component's authored faults: before its Start, just after its
// creation call for a class whose faults must show as it is created, or never, for a class that
// words them its own way or reports them once across several calls (--validate still does).
enum class FaultReport { AsItStarts, OnCreate, ByTheClass };

// A value of one of those kinds: x, y of a vector; r, g, b, a of a colour;
// [0] of a number, a whole number or a flag (0 or 1); the asset of an asset field.
struct FieldValue {
    std::array<float, 4> numbers{};
    Asset* asset = nullptr;
};

// One authored field: reads its JSON value into an instance.
struct FieldInfo {
    std::string name;
    std::function<void(void* self, const Json& value, ReadContext& context, const std::string& pointer)> read;
    // A record without it is an error line naming the missing field.
    bool required = false;
    // Set for flags, whole numbers, numbers, vectors, colours and asset pointers; None otherwise.
    FieldKind kind = FieldKind::None;
    const TypeInfo& (*assetType)() = nullptr;  // asset fields: the asset class they hold
    std::function<FieldValue(const void* self)> get;
    // Writes through the class's setter when it has one, and only a real change.
    std::function<void(void* self, const FieldValue& value)> set;
};

// One method that authored data may bind to an event or an animation frame.
struct MethodInfo {
    std::string name;
    std::type_index argType = typeid(void);  // void: no argument
    std::string argTypeName;
    std::function<void(void* self, const void* arg)> call;
    // Reads a fixed argument of argType from JSON.
    std::function<std::shared_ptr<void>(const Json& value, ReadContext& context, const std::string& pointer)> readArg;
};

// What the engine knows of a component, asset or value-record class: its
// authored fields and bindable methods, described once next to the class.
struct TypeInfo {
    enum class Kind { Component, Asset, Record, SceneObject };
    Kind kind = Kind::Record;
    std::string name;      // short name, used in content
    std::string fullName;  // namespace-qualified
    std::type_index type = typeid(void);
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    std::vector<std::string> baseNames;  // described bases, nearest first

    // Components: adds one to an object (empty for abstract classes).
    std::function<Component*(SceneObject&)> addComponent;
    // Assets: makes one (empty for abstract classes).
    std::function<std::unique_ptr<Asset>()> createAsset;
    // The instance as the void* that field and method calls expect, or null
    // when the object is not of this type.
    std::function<void*(Object*)> selfOf;
    // Records and assets: called once the authored fields are in, with the record's
    // pointer and whether its fields were read without an error line, to check and
    // link what the fields name.
    std::function<void(void* self, ReadContext& context, const std::string& pointer, bool clean)> finish;
    // Components: what is wrong with an instance's authored values in a way that shows before
    // it runs (a reference it cannot do without, say), one line each. The engine reports them
    // once, under the object's name, as the component starts (or just after its creation call,
    // for classes described so); --validate reports them for every scene.
    std::function<std::vector<std::string>(const void* self)> faults;
    FaultReport faultsReported = FaultReport::AsItStarts;

    // Names content used to give a field or method, with the name it has now.
    std::vector<std::pair<std::string, std::string>> formerNames;

    const FieldInfo* FindField(std::string_view fieldName) const;
    const MethodInfo* FindMethod(std::string_view methodName) const;
    // " (now 'offset')" when `name` is a former name of a field or method; empty otherwise.
    std::string NowCalled(std::string_view name) const;
    bool IsA(std::string_view typeName) const;
};

}  // namespace simmer
