#pragma once

#include <array>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/TypeInfo.h"

namespace simmer {

class Sprite;

// A timeline authored inside a controller: curves that pose properties of the
// animated object or its children, and events that call methods on it.
class AnimationClip {
public:
    enum class Property { AnchoredPosition, Position, Rotation, Scale, Color, Alpha, Sprite, Active };

    struct Key {
        float time = 0;
        // x, y for vectors; r, g, b, a for colours; [0] for numbers and flags (0 or 1).
        std::array<float, 4> value{};
        simmer::Sprite* sprite = nullptr;
    };

    struct Curve {
        std::string path;  // from the animated object: "" is itself, "Panel/Label" a child
        Property property = Property::Position;
        std::vector<Key> keys;  // in time order
        std::string pointer;    // where it was authored, for error lines

        // Sprites and flags jump from key to key; everything else is interpolated.
        bool Stepped() const { return property == Property::Sprite || property == Property::Active; }
        // The pose at `time` seconds into the clip; outside the keys the nearest key holds.
        Key Sample(float time) const;
    };

    struct Event {
        float time = 0;
        std::string method;
        std::shared_ptr<const Json> argument;  // null when none was given
        std::string pointer;
    };

    std::string name;
    std::string file;  // the controller file it came from
    float length = 0;
    bool loop = false;
    std::vector<Curve> curves;
    std::vector<Event> events;  // in time order

    // Reads the clip's fields; every fault is an error line and the rest loads.
    void Read(const Json& value, ReadContext& context, const std::string& pointer);

    // Seconds into the clip after playing `seconds`: wrapped when looping, held at the end otherwise.
    float LocalTime(double seconds) const;

    static const char* PropertyName(Property property);
};

namespace detail {
// Controller files hold plain objects: anything but these fields is an error line.
// False when `value` is not an object at all.
bool ExpectObject(const Json& value, std::initializer_list<std::string_view> fields, const char* what,
                  ReadContext& context, const std::string& pointer);
}  // namespace detail

}  // namespace simmer
