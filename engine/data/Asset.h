#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/RunLocal.h"

namespace simmer {

// A data asset: one object per asset for the whole run, shared by reference.
class Asset : public Object {
public:
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

private:
    std::string name_;
};

// The assets of the run. They live until the run ends, so raw pointers to
// them stay valid for the whole run.
class Assets {
public:
    template <class T>
    static T* Create(std::string name) {
        auto asset = std::make_unique<T>();
        asset->SetName(std::move(name));
        T* raw = asset.get();
        store->push_back(std::move(asset));
        return raw;
    }
    template <class T>
    static T* Find(const std::string& name) {
        for (auto& a : *store) {
            if (a->Name() == name) {
                if (auto* t = dynamic_cast<T*>(a.get())) return t;
            }
        }
        return nullptr;
    }

private:
    static RunLocal<std::vector<std::unique_ptr<Asset>>> store;
};

}  // namespace simmer
