#include "engine/animation/AnimationClip.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/data/TypeBuilder.h"
#include "engine/render/Sprite.h"

namespace simmer {
namespace {

// Frame times summed in floating point land a hair off the exact moment.
constexpr double kTimeTolerance = 1e-6;

const std::vector<std::string>& PropertyNames() {
    static const std::vector<std::string> names = {
        "anchoredPosition", "position", "rotation", "scale", "color", "alpha", "sprite", "active"};
    return names;
}

// Reads one key's value as the property needs it; false (after an error line) when it cannot.
bool ReadKeyValue(AnimationClip::Property property, AnimationClip::Key& key, const Json& value, ReadContext& context,
                  const std::string& pointer) {
    using Property = AnimationClip::Property;
    const int before = context.ErrorCount();
    switch (property) {
        case Property::AnchoredPosition:
        case Property::Position:
        case Property::Scale: {
            Vec2 v;
            ReadValue(v, value, context, pointer);
            key.value = {v.x, v.y, 0, 0};
            break;
        }
        case Property::Rotation:
        case Property::Alpha: ReadValue(key.value[0], value, context, pointer); break;
        case Property::Color: {
            Color c;
            ReadValue(c, value, context, pointer);
            key.value = {c.r, c.g, c.b, c.a};
            break;
        }
        case Property::Active: {
            bool on = false;
            ReadValue(on, value, context, pointer);
            key.value[0] = on ? 1.0f : 0.0f;
            break;
        }
        case Property::Sprite:
            if (value.is_null()) break;  // no picture
            if (!value.is_string()) {
                context.Error(pointer, "expected the name of a Sprite asset, found " + DescribeJson(value));
                break;
            }
            key.sprite =
                dynamic_cast<Sprite*>(context.ResolveAsset(value.get<std::string>(), TypeOf<Sprite>(), pointer));
            break;
    }
    return context.ErrorCount() == before;
}

bool ReadTime(float& out, const Json& value, ReadContext& context, const std::string& pointer) {
    const int before = context.ErrorCount();
    ReadValue(out, value, context, pointer);
    if (context.ErrorCount() != before) return false;
    if (out < 0) {
        context.Error(pointer, "expected a time of 0 seconds or more, found " + DescribeJson(value));
        return false;
    }
    return true;
}

bool ReadCurve(AnimationClip::Curve& curve, const Json& value, ReadContext& context, const std::string& pointer) {
    if (!detail::ExpectObject(value, {"path", "property", "keys"}, "a curve", context, pointer)) return false;
    curve.pointer = pointer;
    if (auto path = value.find("path"); path != value.end())
        ReadValue(curve.path, *path, context, PointerTo(pointer, "path"));

    auto property = value.find("property");
    if (property == value.end()) {
        context.Error(PointerTo(pointer, "property"), "expected the name of the animated property");
        return false;
    }
    std::size_t index = 0;
    if (!detail::ReadEnumName(*property, context, PointerTo(pointer, "property"), PropertyNames(), index)) return false;
    curve.property = static_cast<AnimationClip::Property>(index);

    auto keys = value.find("keys");
    const std::string keysPointer = PointerTo(pointer, "keys");
    if (keys == value.end() || !keys->is_array() || keys->empty()) {
        context.Error(keysPointer, "expected an array of keys {\"time\", \"value\"}, found " +
                                       (keys == value.end() ? std::string("nothing") : DescribeJson(*keys)));
        return false;
    }
    for (std::size_t i = 0; i < keys->size(); ++i) {
        const std::string keyPointer = PointerTo(keysPointer, i);
        const Json& item = (*keys)[i];
        if (!detail::ExpectObject(item, {"time", "value"}, "a key", context, keyPointer)) continue;
        auto time = item.find("time");
        auto keyValue = item.find("value");
        if (time == item.end() || keyValue == item.end()) {
            context.Error(keyPointer, "expected a key {\"time\", \"value\"}");
            continue;
        }
        AnimationClip::Key key;
        if (!ReadTime(key.time, *time, context, PointerTo(keyPointer, "time"))) continue;
        if (!ReadKeyValue(curve.property, key, *keyValue, context, PointerTo(keyPointer, "value"))) continue;
        curve.keys.push_back(key);
    }
    std::stable_sort(curve.keys.begin(), curve.keys.end(),
                     [](const auto& a, const auto& b) { return a.time < b.time; });
    return !curve.keys.empty();
}

bool ReadEvent(AnimationClip::Event& event, const Json& value, ReadContext& context, const std::string& pointer) {
    if (!detail::ExpectObject(value, {"time", "method", "argument"}, "an event", context, pointer)) return false;
    event.pointer = pointer;
    auto time = value.find("time");
    auto method = value.find("method");
    if (time == value.end()) {
        context.Error(PointerTo(pointer, "time"), "expected the time of the event in seconds");
        return false;
    }
    if (!ReadTime(event.time, *time, context, PointerTo(pointer, "time"))) return false;
    if (method == value.end() || !method->is_string() || method->get<std::string>().empty()) {
        context.Error(PointerTo(pointer, "method"), "expected the name of the method to call");
        return false;
    }
    event.method = method->get<std::string>();
    // Its type depends on the method, which is found on the animated object at run time.
    if (auto argument = value.find("argument"); argument != value.end())
        event.argument = std::make_shared<Json>(*argument);
    return true;
}

}  // namespace

namespace detail {
bool ExpectObject(const Json& value, std::initializer_list<std::string_view> fields, const char* what,
                  ReadContext& context, const std::string& pointer) {
    if (!value.is_object()) {
        context.Error(pointer, std::string("expected ") + what + " (an object), found " + DescribeJson(value));
        return false;
    }
    for (auto it = value.begin(); it != value.end(); ++it) {
        if (std::find(fields.begin(), fields.end(), it.key()) == fields.end()) {
            context.Error(PointerTo(pointer, it.key()), std::string(what) + " has no field '" + it.key() + "'");
        }
    }
    return true;
}
}  // namespace detail

const char* AnimationClip::PropertyName(Property property) {
    return PropertyNames()[static_cast<std::size_t>(property)].c_str();
}

void AnimationClip::Read(const Json& value, ReadContext& context, const std::string& pointer) {
    file = context.File();
    if (!detail::ExpectObject(value, {"name", "length", "loop", "curves", "events"}, "a clip", context, pointer)) {
        return;
    }
    bool hasLength = false;
    if (auto it = value.find("length"); it != value.end())
        hasLength = ReadTime(length, *it, context, PointerTo(pointer, "length"));
    if (auto it = value.find("loop"); it != value.end()) ReadValue(loop, *it, context, PointerTo(pointer, "loop"));

    if (auto it = value.find("curves"); it != value.end()) {
        const std::string curvesPointer = PointerTo(pointer, "curves");
        if (!it->is_array()) {
            context.Error(curvesPointer, "expected an array of curves, found " + DescribeJson(*it));
        } else {
            for (std::size_t i = 0; i < it->size(); ++i) {
                Curve curve;
                if (ReadCurve(curve, (*it)[i], context, PointerTo(curvesPointer, i)))
                    curves.push_back(std::move(curve));
            }
        }
    }
    if (auto it = value.find("events"); it != value.end()) {
        const std::string eventsPointer = PointerTo(pointer, "events");
        if (!it->is_array()) {
            context.Error(eventsPointer, "expected an array of events, found " + DescribeJson(*it));
        } else {
            for (std::size_t i = 0; i < it->size(); ++i) {
                Event event;
                if (ReadEvent(event, (*it)[i], context, PointerTo(eventsPointer, i)))
                    events.push_back(std::move(event));
            }
        }
    }

    if (!hasLength) {
        // Unstated, the clip lasts until its last key or event.
        length = 0;
        for (const Curve& curve : curves) length = std::max(length, curve.keys.back().time);
        for (const Event& event : events) length = std::max(length, event.time);
    }
    std::erase_if(events, [&](const Event& event) {
        if (event.time <= length + kTimeTolerance) return false;
        context.Error(PointerTo(event.pointer, "time"), "expected a time within the clip's length of " +
                                                            fmt::format("{}", length) + " s, found " +
                                                            fmt::format("{}", event.time));
        return true;
    });
    std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) { return a.time < b.time; });
    if (loop && length <= 0) {
        context.Error(PointerTo(pointer, "loop"), "a looping clip needs a length above 0");
        loop = false;
    }
}

float AnimationClip::LocalTime(double seconds) const {
    if (loop && length > 0) {
        double wrapped = std::fmod(seconds, static_cast<double>(length));
        if (length - wrapped < kTimeTolerance) wrapped = 0;
        return static_cast<float>(wrapped);
    }
    return static_cast<float>(std::min(seconds, static_cast<double>(length)));
}

AnimationClip::Key AnimationClip::Curve::Sample(float time) const {
    if (keys.empty()) return {};
    if (time <= keys.front().time) return keys.front();
    if (time >= keys.back().time) return keys.back();
    const float probe = Stepped() ? time + static_cast<float>(kTimeTolerance) : time;
    auto next = std::upper_bound(keys.begin(), keys.end(), probe, [](float t, const Key& k) { return t < k.time; });
    if (next == keys.end()) return keys.back();
    const Key& before = *(next - 1);
    if (Stepped()) return before;
    const Key& after = *next;
    const float f = (time - before.time) / (after.time - before.time);
    Key key = before;
    key.time = time;
    for (std::size_t i = 0; i < key.value.size(); ++i) key.value[i] = math::Lerp(before.value[i], after.value[i], f);
    return key;
}

}  // namespace simmer
