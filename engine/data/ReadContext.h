#pragma once

#include <string>
#include <string_view>

#include "engine/data/TypeInfo.h"

namespace simmer {

// Where authored values are read: the file for error lines, and how
// references to scene objects and assets are found.
class ReadContext {
public:
    explicit ReadContext(std::string file) : file_(std::move(file)) {}
    virtual ~ReadContext() = default;

    const std::string& File() const { return file_; }
    int ErrorCount() const { return errors_; }

    // Logs "<file>: <pointer>: <message>" as an error line (see Where).
    void Error(const std::string& pointer, std::string_view message);

    // A scene object by path ("Kitchen/Stove") or id ("#stove"); null (and an
    // error) when there is none.
    virtual SceneObject* ResolveObject(const std::string& reference, const std::string& pointer);
    // An asset by name that must be of type `expected` (or derive from it).
    Asset* ResolveAsset(const std::string& name, const TypeInfo& expected, const std::string& pointer);

protected:
    // Where an error at `pointer` is, as its line names it: "<file>: <pointer>". A context
    // reading a document put together from several files names the one the value came from.
    virtual std::string Where(const std::string& pointer) const;

private:
    std::string file_;
    int errors_ = 0;
};

// Appends an escaped token to a JSON pointer.
std::string PointerTo(const std::string& pointer, std::string_view token);
std::string PointerTo(const std::string& pointer, std::size_t index);

// The JSON kind of a value, for error lines ("a string", "an array").
std::string DescribeJson(const Json& value);

}  // namespace simmer
