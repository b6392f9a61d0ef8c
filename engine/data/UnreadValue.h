#pragma once

#include <memory>

#include "engine/data/TypeInfo.h"

namespace simmer {

// An authored value kept as written, for a record whose other fields decide
// what it is (a key's value is read as the field its curve drives). Read it
// with ReadValue once that is known, at its own pointer.
class UnreadValue {
public:
    bool Given() const { return value_ != nullptr; }
    const Json& Value() const { return *value_; }
    void Set(const Json& value);

private:
    std::shared_ptr<const Json> value_;
};

}  // namespace simmer
