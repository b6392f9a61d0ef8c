#pragma once

#include <memory>
#include <string>

#include "engine/core/Object.h"

namespace simmer {

// A data asset: one object per asset for the whole run, shared by reference,
// so raw pointers to assets stay valid until the run ends.
class Asset : public Object {
public:
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // Called once its authored fields are in (or, for assets made in code, when made).
    virtual void OnCreate() {}

private:
    std::string name_;
};

// Assets made in code (tests and tools), found by name like loaded ones.
class Assets {
public:
    template <class T>
    static T* Create(std::string name) {
        auto asset = std::make_unique<T>();
        asset->SetName(std::move(name));
        T* raw = asset.get();
        Add(std::move(asset));
        return raw;
    }

private:
    static void Add(std::unique_ptr<Asset> asset);
};

}  // namespace simmer
