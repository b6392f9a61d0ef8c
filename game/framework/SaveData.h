#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/data/Asset.h"

namespace simmer {

// An in-memory key-value store with one table per value kind. Emptied when the
// asset is created, so nothing survives a restart; tables are independent, so
// one key may hold unrelated values in several of them.
class SaveData : public Asset {
public:
    // Two parallel lists in order of first insertion; keys are unique and
    // compared exactly (case-sensitive).
    template <class T>
    class KeyValuePairLists {
    public:
        std::vector<std::string> keys;
        std::vector<T> values;

        void Clear() {
            keys.clear();
            values.clear();
        }

        void TrySetValue(const std::string& key, const T& value) {
            std::size_t index = IndexOf(key);
            if (index < keys.size()) {
                values[index] = value;
            } else {
                keys.push_back(key);
                values.push_back(value);
            }
        }

        // Writes `value` only when the key is found.
        bool TryGetValue(const std::string& key, T& value) const {
            std::size_t index = IndexOf(key);
            if (index >= keys.size()) return false;
            value = values[index];
            return true;
        }

    private:
        std::size_t IndexOf(const std::string& key) const {
            std::size_t i = 0;
            while (i < keys.size() && keys[i] != key) ++i;
            return i;
        }
    };

    KeyValuePairLists<bool> boolKeyValuePairLists;
    KeyValuePairLists<int> intKeyValuePairLists;
    KeyValuePairLists<std::string> stringKeyValuePairLists;
    KeyValuePairLists<Vec3> vector3KeyValuePairLists;
    KeyValuePairLists<Quaternion> quaternionKeyValuePairLists;

    void OnCreate() override { Reset(); }
    void Reset();

    void Save(const std::string& key, int value) { intKeyValuePairLists.TrySetValue(key, value); }
    void Save(const std::string& key, bool value) { boolKeyValuePairLists.TrySetValue(key, value); }
    void Save(const std::string& key, const std::string& value) { stringKeyValuePairLists.TrySetValue(key, value); }
    // A string literal would otherwise pick the bool overload.
    void Save(const std::string& key, const char* value) { Save(key, std::string(value)); }
    void Save(const std::string& key, Vec3 value) { vector3KeyValuePairLists.TrySetValue(key, value); }
    void Save(const std::string& key, Quaternion value) { quaternionKeyValuePairLists.TrySetValue(key, value); }

    bool Load(const std::string& key, int& value) const { return intKeyValuePairLists.TryGetValue(key, value); }
    bool Load(const std::string& key, bool& value) const { return boolKeyValuePairLists.TryGetValue(key, value); }
    bool Load(const std::string& key, std::string& value) const {
        return stringKeyValuePairLists.TryGetValue(key, value);
    }
    bool Load(const std::string& key, Vec3& value) const { return vector3KeyValuePairLists.TryGetValue(key, value); }
    bool Load(const std::string& key, Quaternion& value) const {
        return quaternionKeyValuePairLists.TryGetValue(key, value);
    }
};

}  // namespace simmer
