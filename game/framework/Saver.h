#pragma once

#include <string>

#include "engine/core/Component.h"

namespace simmer {

class SaveData;

// Keeps one value of a content scene in a SaveData store across scene
// switches: writes it just before the scene unloads and reads it back just
// after a scene has loaded, while enabled. It writes it too when the run may
// stop (it ends, or the app goes to the background).
class Saver : public Component {
public:
    static void Describe(TypeBuilder<Saver>& type);

    std::string uniqueIdentifier;  // tells apart savers whose other key parts are equal
    SaveData* saveData = nullptr;

    const std::string& Key() const { return key; }

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    virtual void Save() = 0;
    virtual void Load() = 0;

protected:
    // Called once, on creation.
    virtual std::string SetKey() = 0;

    std::string key;
};

}  // namespace simmer
