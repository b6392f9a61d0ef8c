/*
 * Turns parsed JSON values into C++ values and reports every mismatch through a ReadContext under
 * the JSON pointer where it was found. The plain ReadValue overloads leave the target as it was
 * when the value has the wrong kind, and return nothing, so callers that need to know compare the
 * context's error count before and after. ReadFields sends each member of an object to the reader
 * stored in its field description, which leads back to a ReadValue overload and so handles nested
 * records. The functions in detail do the JSON work for the templates of TypeBuilder.h:
 * references, assets, enum names, arrays and event listeners, the last passing from ResolveBinding
 * to BindMethod.
 */
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/core/Scene.h"
#include "engine/data/AssetDatabase.h"
#include "engine/core/Log.h"
#include "engine/data/TypeBuilder.h"
#include "engine/data/TypeRegistry.h"

namespace simmer {

// Escapes in a single pass, so the '~' that an escape brings in is not escaped again: the token
// "a/b~c" below "/x" gives "/x/a~1b~0c". Object keys must come through here, or a key with a slash
// would read as two levels.
std::string PointerTo(const std::string& pointer, std::string_view token) {
    std::string out = pointer;
    out += '/';
    for (char c : token) {
        if (c == '~') {
            out += "~0";
        } else if (c == '/') {
            out += "~1";
        } else {
            out += c;
        }
    }
    return out;
}

// Digits need no escaping, so the index is added directly.
std::string PointerTo(const std::string& pointer, std::size_t index) { return pointer + "/" + std::to_string(index); }

// Strings and numbers are shown as JSON text, so a string comes out in quotes and the number 1 can
// be told from the string "1" in an error line.
std::string DescribeJson(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null: return "null";
        case Json::value_t::object: return "an object";
        case Json::value_t::array: return "an array";
        case Json::value_t::string: return "the string " + value.dump();
        case Json::value_t::boolean: return value.get<bool>() ? "true" : "false";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float: return "the number " + value.dump();
        default: return "a value of another kind";
    }
}

void ReadContext::Error(const std::string& pointer, std::string_view message) {
    // The count is the failure signal for the readers below, so it must rise once for each error
    // line, whichever Where a derived context supplies.
    ++errors_;
    Log::Error("{0}: {1}", Where(pointer), message);
}

std::string ReadContext::Where(const std::string& pointer) const {
    // An empty pointer means the whole document; it is shown as "/" so that the line still names a
    // place.
    return file_ + ": " + (pointer.empty() ? "/" : pointer);
}

// The plain context has no scene to search, so every reference is an error here. A context that
// reads into a scene overrides this.
SceneObject* ReadContext::ResolveObject(const std::string& reference, const std::string& pointer) {
    Error(pointer, "a reference to the scene object '" + reference + "' cannot be made from here");
    return nullptr;
}

Asset* ReadContext::ResolveAsset(const std::string& name, const TypeInfo& expected, const std::string& pointer) {
    // The context and pointer go along so that the load can report against the place that named
    // the asset.
    return AssetDatabase::Load(name, expected, *this, pointer);
}

void ReadValue(bool& out, const Json& value, ReadContext& context, const std::string& pointer) {
    if (!value.is_boolean()) {
        context.Error(pointer, "expected true or false, found " + DescribeJson(value));
        return;
    }
    out = value.get<bool>();
}

void ReadValue(int& out, const Json& value, ReadContext& context, const std::string& pointer) {
    // True for signed and unsigned integers but not for floats: 2 is accepted, 2.0 is refused by
    // the last error below.
    if (value.is_number_integer()) {
        auto v = value.get<long long>();
        // A large unsigned value would wrap when read as long long: 18446744073709551615 becomes
        // -1 and would pass the range check. Replacing it with the largest long long makes that
        // check refuse it.
        if (value.is_number_unsigned() && value.get<unsigned long long>() > static_cast<unsigned long long>(
                                                                                std::numeric_limits<int>::max())) {
            v = std::numeric_limits<long long>::max();
        }
        if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) {
            out = static_cast<int>(v);
            return;
        }
        context.Error(pointer, "expected a whole number that fits 32 bits, found " + DescribeJson(value));
        return;
    }
    context.Error(pointer, "expected a whole number, found " + DescribeJson(value));
}

void ReadValue(double& out, const Json& value, ReadContext& context, const std::string& pointer) {
    if (!value.is_number()) {
        context.Error(pointer, "expected a number, found " + DescribeJson(value));
        return;
    }
    out = value.get<double>();
}

void ReadValue(float& out, const Json& value, ReadContext& context, const std::string& pointer) {
    double d = out;
    if (!value.is_number()) {
        context.Error(pointer, "expected a number, found " + DescribeJson(value));
        return;
    }
    // Read as a double first, so that a number too large for a float can be seen before it is
    // narrowed: 1e39 is a valid double but beyond the float range, and is refused with the target
    // unchanged.
    d = value.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) {
        context.Error(pointer, "expected a number within float range, found " + DescribeJson(value));
        return;
    }
    out = static_cast<float>(d);
}

void ReadValue(std::string& out, const Json& value, ReadContext& context, const std::string& pointer) {
    if (!value.is_string()) {
        context.Error(pointer, "expected a string, found " + DescribeJson(value));
        return;
    }
    out = value.get<std::string>();
}

namespace {
// Reads exactly `count` numbers into `out`. The length and the kind of every item are checked
// before the first write, so a false result means `out` is untouched. `names` only serves the
// error line.
bool ReadComponents(const Json& value, ReadContext& context, const std::string& pointer, float* out,
                    std::size_t count, const char* names) {
    if (value.is_array()) {
        if (value.size() != count) {
            context.Error(pointer, "expected an array of " + std::to_string(count) + " numbers, found " +
                                       std::to_string(value.size()));
            return false;
        }
        for (std::size_t i = 0; i < count; ++i) {
            if (!value[i].is_number()) {
                context.Error(PointerTo(pointer, i), "expected a number, found " + DescribeJson(value[i]));
                return false;
            }
        }
        // A number outside float range is reported by ReadValue under its own index, but the
        // result is still true: the error count shows the failure, not the return value.
        for (std::size_t i = 0; i < count; ++i) ReadValue(out[i], value[i], context, PointerTo(pointer, i));
        return true;
    }
    context.Error(pointer, std::string("expected an array [") + names + "], found " + DescribeJson(value));
    return false;
}

// The value of one hexadecimal digit in either case, or -1 for any other character.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

void ReadValue(Vec2& out, const Json& value, ReadContext& context, const std::string& pointer) {
    // Starts from the current value, so a component that is out of range keeps its old number:
    // reading [1, 1e39] over (5, 6) gives one error and (1, 6).
    float v[2] = {out.x, out.y};
    if (ReadComponents(value, context, pointer, v, 2, "x, y")) out = {v[0], v[1]};
}

void ReadValue(Vec3& out, const Json& value, ReadContext& context, const std::string& pointer) {
    float v[3] = {out.x, out.y, out.z};
    if (ReadComponents(value, context, pointer, v, 3, "x, y, z")) out = {v[0], v[1], v[2]};
}

void ReadValue(Color& out, const Json& value, ReadContext& context, const std::string& pointer) {
    if (value.is_string()) {
        // "#rrggbb" or "#rrggbbaa"
        const std::string text = value.get<std::string>();
        // The two lengths leave an even number of characters after '#', which is what keeps text[i
        // + 1] inside the string in the loop below.
        bool ok = (text.size() == 7 || text.size() == 9) && text[0] == '#';
        // Alpha stays 1 when the text has only six digits.
        float channels[4] = {1, 1, 1, 1};
        for (std::size_t i = 1; ok && i < text.size(); i += 2) {
            int hi = HexDigit(text[i]);
            int lo = HexDigit(text[i + 1]);
            if (hi < 0 || lo < 0) {
                ok = false;
                break;
            }
            // Pairs start at 1, 3, 5 and 7, which map to channels 0 to 3. In "#ff8000" the pair
            // "80" at 3 gives channel 1 the value 8 * 16 + 0 = 128, and 128 / 255 is about 0.502.
            channels[(i - 1) / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        if (!ok) {
            context.Error(pointer, "expected a colour \"#rrggbb\" or \"#rrggbbaa\", found " + DescribeJson(value));
            return;
        }
        out = {channels[0], channels[1], channels[2], channels[3]};
        return;
    }
    // Three numbers make an opaque colour. Every other length goes to the four-component read, so
    // an array of two is reported as needing 4 numbers.
    if (value.is_array() && value.size() == 3) {
        float v[3];
        if (ReadComponents(value, context, pointer, v, 3, "r, g, b")) out = {v[0], v[1], v[2], 1};
        return;
    }
    float v[4];
    if (ReadComponents(value, context, pointer, v, 4, "r, g, b, a")) out = {v[0], v[1], v[2], v[3]};
}

// Keeps its own copy, so the stored value does not depend on the document it was read from staying
// alive.
void UnreadValue::Set(const Json& value) { value_ = std::make_shared<const Json>(value); }

// Accepts every kind of value, so it has no use for the context or the pointer.
void ReadValue(UnreadValue& out, const Json& value, ReadContext&, const std::string&) { out.Set(value); }

// Reads into the common FieldValue form instead of into an object. `out` is reset first, so after
// a failure it does not hold its earlier content. The numbers are laid out as ToFieldValue and
// FromFieldValue in TypeBuilder.h expect them.
bool ReadFieldValue(const FieldInfo& field, FieldValue& out, const Json& value, ReadContext& context,
                    const std::string& pointer) {
    const int before = context.ErrorCount();
    out = {};
    switch (field.kind) {
        case FieldKind::Flag: {
            bool on = false;
            ReadValue(on, value, context, pointer);
            out.numbers[0] = on ? 1.0f : 0.0f;
            break;
        }
        case FieldKind::Whole: {
            int whole = 0;
            ReadValue(whole, value, context, pointer);
            out.numbers[0] = static_cast<float>(whole);
            break;
        }
        case FieldKind::Number: ReadValue(out.numbers[0], value, context, pointer); break;
        case FieldKind::Vector: {
            Vec2 v;
            ReadValue(v, value, context, pointer);
            out.numbers = {v.x, v.y, 0, 0};
            break;
        }
        case FieldKind::Color: {
            Color c;
            ReadValue(c, value, context, pointer);
            out.numbers = {c.r, c.g, c.b, c.a};
            break;
        }
        case FieldKind::Asset: {
            // assetType is a function, so the description of the asset class is fetched when a
            // value is read and not while the field is being described.
            const TypeInfo& type = field.assetType();
            if (value.is_null()) break;  // none
            if (!value.is_string()) {
                context.Error(pointer, "expected the name of a " + type.name + " asset, found " + DescribeJson(value));
                break;
            }
            out.asset = context.ResolveAsset(value.get<std::string>(), type, pointer);
            break;
        }
        // A field described without a kind can still be read through its own `read` call, but it
        // has no FieldValue form.
        case FieldKind::None: context.Error(pointer, "the field '" + field.name + "' holds no value of a known kind");
    }
    return context.ErrorCount() == before;
}

namespace detail {

// Matches the whole name, case included; the first of two equal names wins. `index` counts in the
// order of `names`, which the caller builds from EnumNamesOf, so it also selects the value there.
// It is left alone on failure.
bool ReadEnumName(const Json& value, ReadContext& context, const std::string& pointer,
                  const std::vector<std::string>& names, std::size_t& index) {
    std::string list;
    for (const auto& n : names) list += (list.empty() ? "" : ", ") + n;
    if (!value.is_string()) {
        context.Error(pointer, "expected one of " + list + ", found " + DescribeJson(value));
        return false;
    }
    const auto text = value.get<std::string>();
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == text) {
            index = i;
            return true;
        }
    }
    context.Error(pointer, "expected one of " + list + ", found " + DescribeJson(value));
    return false;
}

// Null is a valid "no reference" and gives no error, whereas a null result for any other value
// comes after a failed lookup. The caller casts the result to the class that `type` describes, so
// nothing but a matching object may be returned.
Object* ResolveComponentRef(const Json& value, ReadContext& context, const std::string& pointer,
                            const TypeInfo& type, bool sceneObject) {
    if (value.is_null()) return nullptr;
    if (!value.is_string()) {
        context.Error(pointer, "expected a path or \"#id\" of a scene object, found " + DescribeJson(value));
        return nullptr;
    }
    const auto reference = value.get<std::string>();
    SceneObject* object = context.ResolveObject(reference, pointer);
    if (!object) return nullptr;
    if (sceneObject) return object;
    for (std::size_t i = 0; i < object->ComponentCount(); ++i) {
        Component* component = object->GetComponentAt(i);
        // selfOf is a dynamic cast, so a component derived from the wanted class matches too. The
        // first match in component order is taken.
        if (type.selfOf && type.selfOf(component)) return component;
    }
    context.Error(pointer, "the scene object '" + reference + "' has no " + type.name + " component");
    return nullptr;
}

// `value` must be an object, since its keys are read without a check; ReadRecord makes that check
// for its callers.
void ReadFields(void* self, const TypeInfo& type, const Json& value, ReadContext& context, const std::string& pointer,
                std::initializer_list<std::string_view> skipped) {
    // Errors of nested records reach the same context, so comparing with this count covers
    // everything below this record.
    const int before = context.ErrorCount();
    for (auto it = value.begin(); it != value.end(); ++it) {
        if (std::find(skipped.begin(), skipped.end(), it.key()) != skipped.end()) continue;
        const FieldInfo* field = type.FindField(it.key());
        const std::string fieldPointer = PointerTo(pointer, it.key());
        if (!field) {
            context.Error(fieldPointer, type.name + " has no field '" + it.key() + "'" + type.NowCalled(it.key()));
            // Reading goes on after an unknown key, so one pass reports every fault in the record.
            continue;
        }
        field->read(self, it.value(), context, fieldPointer);
    }
    for (const FieldInfo& field : type.fields) {
        // Only the presence of the key counts: a required field written as null is not reported
        // here, but its reader has already judged the null.
        if (field.required && !value.contains(field.name)) {
            context.Error(PointerTo(pointer, field.name), type.name + " needs the field '" + field.name + "'");
        }
    }
    // Runs last, when all fields are in, and runs after errors as well. The flag tells it whether
    // this record was read without any, so it can avoid judging half-read values.
    if (type.finish) type.finish(self, context, pointer, context.ErrorCount() == before);
}

void ReadRecord(void* self, const TypeInfo& type, const Json& value, ReadContext& context,
                const std::string& pointer) {
    if (!value.is_object()) {
        context.Error(pointer, "expected an object with the fields of " + type.name + ", found " + DescribeJson(value));
        return;
    }
    ReadFields(self, type, value, context, pointer);
}

// `expected` is the full opening of the error line, such as "expected an array". `length` is set
// only on success.
bool ReadArrayLength(const Json& value, ReadContext& context, const std::string& pointer, const char* expected,
                     std::size_t& length) {
    if (!value.is_array()) {
        context.Error(pointer, std::string(expected) + ", found " + DescribeJson(value));
        return false;
    }
    length = value.size();
    return true;
}

// `index` must be below the length from ReadArrayLength, as it is not checked here. The reference
// points into `value` and lives only as long as it does.
const Json& ArrayItem(const Json& value, std::size_t index) { return value[index]; }

const Json* AppendedItems(const Json& value) {
    // "append" must be the only key. With a second key the object is taken as a plain value, and
    // the caller then reports that it is not an array. What stands under "append" is not checked
    // here; the caller does that through ReadArrayLength.
    if (!value.is_object() || value.size() != 1) return nullptr;
    auto it = value.find("append");
    return it == value.end() ? nullptr : &*it;
}

bool ReadAssetName(const Json& value, ReadContext& context, const std::string& pointer, const TypeInfo& type,
                   Asset*& out) {
    if (value.is_null()) {
        // A null clears the field: true with a null asset, unlike false, which tells the caller to
        // keep what it has.
        out = nullptr;
        return true;
    }
    if (!value.is_string()) {
        context.Error(pointer, "expected the name of a " + type.name + " asset, found " + DescribeJson(value));
        return false;
    }
    // `out` is overwritten even when the lookup gives null, so callers pass a local variable and
    // copy it to the field only on true.
    out = context.ResolveAsset(value.get<std::string>(), type, pointer);
    return out != nullptr;
}

// Checks the shape of a listener, finds its object and leaves the choice of method to BindMethod.
// Stops at the first fault, so a faulty listener gives one error of its own.
bool ResolveBinding(const Json& value, ReadContext& context, const std::string& pointer, BindingTarget& out,
                    std::type_index passed) {
    if (!value.is_object()) {
        context.Error(pointer, "expected a listener {\"target\", \"method\"}, found " + DescribeJson(value));
        return false;
    }
    // Unknown keys are refused before anything is looked up; a misspelt "component" would
    // otherwise be ignored and the method searched for on the whole object.
    for (auto it = value.begin(); it != value.end(); ++it) {
        const auto& key = it.key();
        if (key != "target" && key != "component" && key != "method" && key != "argument") {
            context.Error(PointerTo(pointer, key), "a listener has no field '" + key + "'");
            return false;
        }
    }
    auto target = value.find("target");
    auto method = value.find("method");
    if (target == value.end() || !target->is_string()) {
        context.Error(PointerTo(pointer, "target"), "expected the path or \"#id\" of the listening scene object");
        return false;
    }
    if (method == value.end() || !method->is_string()) {
        context.Error(PointerTo(pointer, "method"), "expected the name of the method to call");
        return false;
    }
    SceneObject* object = context.ResolveObject(target->get<std::string>(), PointerTo(pointer, "target"));
    if (!object) return false;

    std::string componentName;
    auto component = value.find("component");
    if (component != value.end()) {
        if (!component->is_string()) {
            context.Error(PointerTo(pointer, "component"), "expected a component class name");
            return false;
        }
        componentName = component->get<std::string>();
    }
    auto argument = value.find("argument");
    // Absent keys are passed as null pointers, which BindMethod takes as "not given". An
    // "argument" written as null is present, so it is still read as a fixed argument.
    return BindMethod(*object, target->get<std::string>(), component != value.end() ? &componentName : nullptr,
                      method->get<std::string>(), argument != value.end() ? &*argument : nullptr, passed, context,
                      pointer, out);
}

// `out` may be partly filled when this returns false, so callers must drop it then. On success
// `object`, `self` and `method` all belong together.
bool BindMethod(SceneObject& object, const std::string& objectName, const std::string* component,
                const std::string& methodName, const Json* argument, std::type_index passed, ReadContext& context,
                const std::string& pointer, BindingTarget& out) {
    const TypeInfo* type = &TypeOf<SceneObject>();
    Object* targetObject = &object;
    if (component) {
        type = TypeRegistry::Find(*component);
        // The registry also knows types that are not components, and a name such as an asset class
        // must not get through here.
        if (!type || type->kind != TypeInfo::Kind::Component) {
            context.Error(PointerTo(pointer, "component"), "unknown component class '" + *component + "'");
            return false;
        }
        targetObject = nullptr;
        for (std::size_t i = 0; i < object.ComponentCount() && !targetObject; ++i) {
            // A component derived from the named class also qualifies, but the method is looked up
            // in the description of the class that was named.
            if (type->selfOf(object.GetComponentAt(i))) targetObject = object.GetComponentAt(i);
        }
        if (!targetObject) {
            context.Error(PointerTo(pointer, "component"),
                          "the scene object '" + objectName + "' has no " + *component + " component");
            return false;
        }
        out.method = type->FindMethod(methodName);
        if (!out.method) {
            context.Error(PointerTo(pointer, "method"), type->name + " has no bindable method '" + methodName + "'" + type->NowCalled(methodName));
            return false;
        }
    } else {
        // The scene object's own methods come first, so a component method of the same name is
        // reached only by naming the component.
        out.method = type->FindMethod(methodName);
        for (std::size_t i = 0; i < object.ComponentCount() && !out.method; ++i) {
            Component* candidate = object.GetComponentAt(i);
            // Looks up the component's actual class, not its base. Components whose class has no
            // description cannot be bound and are passed over.
            const TypeInfo* candidateType = TypeRegistry::Find(std::type_index(typeid(*candidate)));
            if (!candidateType) continue;
            if ((out.method = candidateType->FindMethod(methodName))) {
                // The type must change with the target, because selfOf below is taken from this
                // type and applied to this object. The loop ends here, as a method is now set.
                type = candidateType;
                targetObject = candidate;
            }
        }
        if (!out.method) {
            context.Error(PointerTo(pointer, "method"),
                          "no component of '" + objectName + "' has a bindable method '" + methodName + "'");
            return false;
        }
    }
    out.object = targetObject;
    // The method's call casts this untyped pointer straight back to the described class, so it
    // must be that class's own address, which can differ from the address of its Object base.
    out.self = type->selfOf(targetObject);
    if (argument) {
        if (out.method->argType == typeid(void)) {
            context.Error(PointerTo(pointer, "argument"), "method '" + methodName + "' takes no argument");
            return false;
        }
        // readArg returns an argument object even when the value was wrong, so only the error
        // count shows the failure.
        const int before = context.ErrorCount();
        // Read once, when the listener is bound; every later call of the listener gets this same
        // shared object.
        out.argument = out.method->readArg(*argument, context, PointerTo(pointer, "argument"));
        if (context.ErrorCount() != before) return false;
        out.hasArgument = true;
    } else if (out.method->argType != typeid(void) && out.method->argType != passed) {
        // The types must be equal, with no conversion: an event that passes an int cannot feed a
        // method that takes a float without a fixed "argument".
        context.Error(PointerTo(pointer, "method"), "method '" + methodName + "' takes " + out.method->argTypeName +
                                                        ", which this event does not pass; give an \"argument\"");
        return false;
    }
    return true;
}

}  // namespace detail
}  // namespace simmer
