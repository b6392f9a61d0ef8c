#pragma once

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/data/TypeInfo.h"
#include "engine/data/UnreadValue.h"

namespace simmer {

template <class T>
class TypeBuilder;

// A timeline authored inside a controller: curves that pose described fields of
// the animated object or its children, and events that call methods on it.
// Every part is a described record read by the type registry's field readers.
class AnimationClip {
public:
    struct Key {
        static void Describe(TypeBuilder<Key>& type);
        void Finish(ReadContext& context, const std::string& pointer, bool clean);

        float time = 0;
        UnreadValue value;  // as authored; read as the curve's field once that is known
        FieldValue pose;    // the value read
        bool valid = false;
    };

    // What a curve drives: "Component.field", "Component.field.channel" for one
    // channel of a vector (x, y) or colour (r, g, b, a). "Transform.position"
    // and "SceneObject.active" drive the object itself.
    struct Target {
        const TypeInfo* type = nullptr;  // a component type, Transform or SceneObject
        const FieldInfo* field = nullptr;
        int channel = -1;  // -1: the whole value

        FieldKind Kind() const;  // what one key holds
    };

    struct Curve {
        static void Describe(TypeBuilder<Curve>& type);
        void Finish(ReadContext& context, const std::string& pointer, bool clean);

        std::string path;      // from the animated object: "" is itself, "Panel/Label" a child
        std::string property;  // "Image.color"
        std::vector<Key> keys;  // in time order once read
        Target target;
        std::string pointer;  // where it was authored, for error lines
        bool valid = false;

        // Flags, whole numbers and assets jump from key to key; everything else is interpolated.
        bool Stepped() const;
        // The pose at `time` seconds into the clip; outside the keys the nearest key holds.
        FieldValue Sample(float time) const;
    };

    struct Event {
        static void Describe(TypeBuilder<Event>& type);
        void Finish(ReadContext& context, const std::string& pointer, bool clean);

        float time = 0;
        std::string method;
        std::string component;  // empty: as an authored listener without one
        UnreadValue argument;   // its type depends on the method, found when the event first fires
        std::string pointer;
        bool valid = false;
    };

    static void Describe(TypeBuilder<AnimationClip>& type);
    void Finish(ReadContext& context, const std::string& pointer, bool clean);

    std::string name;
    std::string file;  // the controller file it came from
    float length = std::numeric_limits<float>::quiet_NaN();  // unstated: until the last key or event
    bool loop = false;
    std::vector<Curve> curves;
    std::vector<Event> events;  // in time order once read

    // Seconds into the clip after playing `seconds`: wrapped when looping, held at the end otherwise.
    float LocalTime(double seconds) const;
};

}  // namespace simmer
