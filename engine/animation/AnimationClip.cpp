/*
 * Turns described clip data into curves and events that can be sampled at a time. Reading works
 * from the inside out: keys and events check their times, a curve then resolves its property to a
 * field and reads its keys as that field's kind, and the clip last drops what is invalid and
 * settles its length. Each stage leaves a valid flag for the next, and problems go to the
 * ReadContext while the sound parts are kept. For playback, LocalTime maps elapsed seconds into
 * the clip and Curve::Sample gives the value there, relying on the sorted keys that reading leaves
 * behind.
 */
#include "engine/animation/AnimationClip.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <typeindex>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeBuilder.h"
#include "engine/data/TypeRegistry.h"

namespace simmer {
namespace {

// Frame times summed in floating point land a hair off the exact moment.
constexpr double kTimeTolerance = 1e-6;

std::string Number(float value) { return "the number " + fmt::format("{}", value); }

bool CheckTime(float time, ReadContext& context, const std::string& pointer) {
    // NaN fails this comparison too, so it is refused like a negative time.
    if (time >= 0) return true;
    context.Error(pointer, "expected a time of 0 seconds or more, found " + Number(time));
    return false;
}

// The index of a channel of a vector or colour field; -1 when it has none of that name.
int ChannelOf(FieldKind kind, std::string_view name) {
    // The position in these lists is the channel index, so "y" gives 1 and "b" of a colour gives
    // 2. Other kinds of field reach the -1 at the end.
    static constexpr std::string_view kVector[] = {"x", "y"};
    static constexpr std::string_view kColor[] = {"r", "g", "b", "a"};
    if (kind == FieldKind::Vector) {
        for (int i = 0; i < 2; ++i) {
            if (kVector[i] == name) return i;
        }
    } else if (kind == FieldKind::Color) {
        for (int i = 0; i < 4; ++i) {
            if (kColor[i] == name) return i;
        }
    }
    return -1;
}

// Finds the described field that "Component.field[.channel]" names; false after an error line.
bool ResolveTarget(const std::string& property, AnimationClip::Target& target, ReadContext& context,
                   const std::string& pointer) {
    // "Transform.position.x" splits at the first dot into the type "Transform" and the rest, then
    // at the next dot into the field "position" and the channel "x". A name with no dot, or with
    // nothing before or after its first dot, is refused.
    const auto dot = property.find('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == property.size()) {
        context.Error(pointer, "expected \"Component.field\", found the string \"" + property + "\"");
        return false;
    }
    const std::string typeName = property.substr(0, dot);
    std::string fieldName = property.substr(dot + 1);
    std::string channel;
    if (auto second = fieldName.find('.'); second != std::string::npos) {
        channel = fieldName.substr(second + 1);
        fieldName.resize(second);
    }
    const TypeInfo* type = TypeRegistry::Find(typeName);
    // These two are accepted by type, whatever kind they are registered as.
    const bool onObject = type && (type->type == typeid(Transform) || type->type == typeid(SceneObject));
    if (!type || (type->kind != TypeInfo::Kind::Component && !onObject)) {
        context.Error(pointer, "unknown component class '" + typeName + "'");
        return false;
    }
    const FieldInfo* field = type->FindField(fieldName);
    if (!field) {
        context.Error(pointer, type->name + " has no field '" + fieldName + "'");
        return false;
    }
    if (field->kind == FieldKind::None || !field->set) {
        context.Error(pointer, "the field '" + fieldName + "' of " + type->name +
                                   " cannot be animated: curves drive flags, whole numbers, numbers, vectors, "
                                   "colours and assets");
        return false;
    }
    // Filled in before the channel is checked, so a false return can leave the target partly set;
    // Curve::Finish then leaves the curve invalid. Channel -1 stands for the whole field.
    target.type = type;
    target.field = field;
    target.channel = -1;
    if (!channel.empty()) {
        target.channel = ChannelOf(field->kind, channel);
        if (target.channel < 0) {
            context.Error(pointer, "the field '" + fieldName + "' of " + type->name + " has no channel '" + channel +
                                       "' (vectors have x, y; colours r, g, b, a)");
            return false;
        }
    }
    return true;
}

}  // namespace

// ---------------------------------------------------------------- keys and curves

void AnimationClip::Key::Describe(TypeBuilder<Key>& type) {
    type.Field("time", &Key::time).Required().Field("value", &Key::value).Required().Finish(&Key::Finish);
}

void AnimationClip::Key::Finish(ReadContext& context, const std::string& pointer, bool clean) {
    // The time is checked only for a clean key, so one that already failed gets no second error
    // here.
    valid = clean && CheckTime(time, context, PointerTo(pointer, "time"));
}

// A single channel of a vector or colour is driven as a plain number. An unresolved target has
// kind None.
FieldKind AnimationClip::Target::Kind() const {
    if (!field) return FieldKind::None;
    return channel >= 0 ? FieldKind::Number : field->kind;
}

void AnimationClip::Curve::Describe(TypeBuilder<Curve>& type) {
    type.Field("path", &Curve::path)
        .Field("property", &Curve::property)
        .Required()
        .Field("keys", &Curve::keys)
        .Required()
        .Finish(&Curve::Finish);
}

// The clean flag is ignored: a curve is judged by its target and by the keys that survive, so one
// broken key does not lose the others.
void AnimationClip::Curve::Finish(ReadContext& context, const std::string& curvePointer, bool) {
    pointer = curvePointer;
    valid = false;
    if (property.empty()) return;  // reported as missing
    if (!ResolveTarget(property, target, context, PointerTo(pointer, "property"))) return;
    // Read as the field needs them now that it is known; a broken key is left out.
    FieldInfo channelField;
    // A channel has no FieldInfo of its own, so this one, with just its kind set, makes the key
    // values read as numbers.
    channelField.kind = FieldKind::Number;
    const FieldInfo& as = target.channel >= 0 ? channelField : *target.field;
    const std::string keysPointer = PointerTo(pointer, "keys");
    // The index goes into the error pointer, so keys are erased and sorted only after this loop,
    // while it still matches their place in the file.
    for (std::size_t i = 0; i < keys.size(); ++i) {
        Key& key = keys[i];
        if (key.valid) {
            key.valid = ReadFieldValue(as, key.pose, key.value.Value(), context,
                                       PointerTo(PointerTo(keysPointer, i), "value"));
        }
    }
    std::erase_if(keys, [](const Key& key) { return !key.valid; });
    // Stable, so keys with equal times keep their file order. Such a pair makes a jump: Sample
    // blends towards the first and continues from the last.
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
    // A valid curve has at least one key, which AnimationClip::Finish needs when it takes the last
    // key's time.
    valid = !keys.empty();
}

// Values of these kinds are held until the next key instead of being blended.
bool AnimationClip::Curve::Stepped() const {
    const FieldKind kind = target.Kind();
    return kind == FieldKind::Flag || kind == FieldKind::Whole || kind == FieldKind::Asset;
}

// Times outside the keys hold the first or last pose, and a curve without keys gives a default
// value.
FieldValue AnimationClip::Curve::Sample(float time) const {
    if (keys.empty()) return {};
    if (time <= keys.front().time) return keys.front().pose;
    if (time >= keys.back().time) return keys.back().pose;
    const bool stepped = Stepped();
    // A frame meant for a key at 0.5 s may arrive at 0.4999995 s. The nudge lets a stepped curve
    // switch in that frame and not one later; a blended value would be off by only a hair.
    const float probe = stepped ? time + static_cast<float>(kTimeTolerance) : time;
    auto next = std::upper_bound(keys.begin(), keys.end(), probe, [](float t, const Key& k) { return t < k.time; });
    // The nudged probe can pass the last key although the time itself has not, and there would be
    // no next key to read.
    if (next == keys.end()) return keys.back().pose;
    const Key& before = *(next - 1);
    if (stepped) return before.pose;
    const Key& after = *next;
    // The next key is strictly later than the time and the previous one is not, so the divisor is
    // above zero. With keys of 10 at 1 s and 20 at 3 s, 1.5 s gives f = 0.25 and the value 12.5.
    const float f = (time - before.time) / (after.time - before.time);
    FieldValue value = before.pose;
    for (std::size_t i = 0; i < value.numbers.size(); ++i) {
        value.numbers[i] = math::Lerp(before.pose.numbers[i], after.pose.numbers[i], f);
    }
    return value;
}

// ---------------------------------------------------------------- events

void AnimationClip::Event::Describe(TypeBuilder<Event>& type) {
    type.Field("time", &Event::time)
        .Required()
        .Field("method", &Event::method)
        .Required()
        .Field("component", &Event::component)
        .Field("argument", &Event::argument)
        .Finish(&Event::Finish);
}

void AnimationClip::Event::Finish(ReadContext& context, const std::string& eventPointer, bool clean) {
    pointer = eventPointer;
    valid = clean && CheckTime(time, context, PointerTo(pointer, "time"));
    if (valid && method.empty()) {
        context.Error(PointerTo(pointer, "method"), "expected the name of the method to call");
        valid = false;
    }
}

// ---------------------------------------------------------------- clips

void AnimationClip::Describe(TypeBuilder<AnimationClip>& type) {
    type.Field("name", &AnimationClip::name)
        .Required()
        .Field("length", &AnimationClip::length)
        .Field("loop", &AnimationClip::loop)
        .Field("curves", &AnimationClip::curves)
        .Field("events", &AnimationClip::events)
        .Finish(&AnimationClip::Finish);
}

void AnimationClip::Finish(ReadContext& context, const std::string& pointer, bool clean) {
    file = context.File();
    if (name.empty() && clean) context.Error(PointerTo(pointer, "name"), "expected the name of the clip");
    // NaN means that no length was stated, so it is tested before CheckTime, which would refuse
    // it. A refused length becomes NaN again and is derived below.
    if (!std::isnan(length) && !CheckTime(length, context, PointerTo(pointer, "length"))) {
        length = std::numeric_limits<float>::quiet_NaN();
    }
    // Invalid parts go first, so that they cannot stretch a derived length.
    std::erase_if(curves, [](const Curve& curve) { return !curve.valid; });
    std::erase_if(events, [](const Event& event) { return !event.valid; });
    if (std::isnan(length)) {
        // Unstated, the clip lasts until its last key or event.
        length = 0;
        // Keys are sorted, so the last is the latest. A last key at 1.5 s and an event at 2 s give
        // a length of 2; a clip with neither gets 0.
        for (const Curve& curve : curves) length = std::max(length, curve.keys.back().time);
        for (const Event& event : events) length = std::max(length, event.time);
    }
    // This can only drop events when the length was stated, since a derived one already covers
    // them all.
    std::erase_if(events, [&](const Event& event) {
        if (event.time <= length + kTimeTolerance) return false;
        context.Error(PointerTo(event.pointer, "time"), "expected a time within the clip's length of " +
                                                            fmt::format("{}", length) + " s, found " +
                                                            fmt::format("{}", event.time));
        return true;
    });
    // Events at the same time stay in file order.
    std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) { return a.time < b.time; });
    if (loop && length <= 0) {
        context.Error(PointerTo(pointer, "loop"), "a looping clip needs a length above 0");
        loop = false;
    }
}

float AnimationClip::LocalTime(double seconds) const {
    if (loop && length > 0) {
        // Wrapped in double and narrowed afterwards, so long running times lose less precision.
        // With a length of 2, 5 seconds gives 1.
        double wrapped = std::fmod(seconds, static_cast<double>(length));
        // A remainder just short of the length is a full turn that rounding left incomplete, so it
        // counts as the start of the next one.
        if (length - wrapped < kTimeTolerance) wrapped = 0;
        return static_cast<float>(wrapped);
    }
    // Without looping, the time stops at the clip's end.
    return static_cast<float>(std::min(seconds, static_cast<double>(length)));
}

}  // namespace simmer
