#pragma once

#include <memory>

#include "engine/core/BlockPool.h"

namespace simmer {

class Object;

// Shared between an object and every Ref to it; cleared when the object is destroyed.
struct ObjectLife {
    Object* target = nullptr;
};

// Base of everything a Ref can point to: scene objects, components and assets.
class Object {
public:
    Object() : life_(std::allocate_shared<ObjectLife>(detail::BlockAllocator<ObjectLife>{}, ObjectLife{this})) {}
    virtual ~Object() { life_->target = nullptr; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::shared_ptr<ObjectLife>& Life() const { return life_; }

protected:
    // Called when the engine has destroyed the object but before its memory goes.
    void MarkDead() { life_->target = nullptr; }

private:
    std::shared_ptr<ObjectLife> life_;
};

}  // namespace simmer
