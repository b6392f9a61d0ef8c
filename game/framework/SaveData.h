#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/data/Asset.h"

namespace simmer {

template <class T>
class TypeBuilder;

// A key-value store with one table per value kind; tables are independent, so
// one key may hold unrelated values in several of them. Emptied when the asset
// is created; one that names a `file` then reads it from the run's save folder
// and writes it there again at the end of each frame in which it changed, so
// its values outlast the run. A file that cannot be read is set aside, said
// once, and the store starts empty.
class SaveData : public Asset {
public:
    static void Describe(TypeBuilder<SaveData>& type);

    // The newest file layout this build reads and the one it writes.
    static constexpr int kFormatVersion = 1;

    // A plain file name in the run's save folder; empty: the values last one run.
    std::string file;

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

        // True when the table changed.
        bool TrySetValue(const std::string& key, const T& value) {
            std::size_t index = IndexOf(key);
            if (index < keys.size()) {
                if (values[index] == value) return false;
                values[index] = value;
            } else {
                keys.push_back(key);
                values.push_back(value);
            }
            return true;
        }

        // True when the key was there.
        bool Remove(const std::string& key) {
            std::size_t index = IndexOf(key);
            if (index >= keys.size()) return false;
            keys.erase(keys.begin() + static_cast<std::ptrdiff_t>(index));
            values.erase(values.begin() + static_cast<std::ptrdiff_t>(index));
            return true;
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

    void OnCreate() override;
    void Reset();

    void Save(const std::string& key, int value) { Changed(intKeyValuePairLists.TrySetValue(key, value)); }
    void Save(const std::string& key, bool value) { Changed(boolKeyValuePairLists.TrySetValue(key, value)); }
    void Save(const std::string& key, const std::string& value) {
        Changed(stringKeyValuePairLists.TrySetValue(key, value));
    }
    // A string literal would otherwise pick the bool overload.
    void Save(const std::string& key, const char* value) { Save(key, std::string(value)); }
    void Save(const std::string& key, Vec3 value) { Changed(vector3KeyValuePairLists.TrySetValue(key, value)); }
    void Save(const std::string& key, Quaternion value) {
        Changed(quaternionKeyValuePairLists.TrySetValue(key, value));
    }
    // Forgets the key in the integer table.
    void RemoveInt(const std::string& key) { Changed(intKeyValuePairLists.Remove(key)); }

    bool Load(const std::string& key, int& value) const { return intKeyValuePairLists.TryGetValue(key, value); }
    bool Load(const std::string& key, bool& value) const { return boolKeyValuePairLists.TryGetValue(key, value); }
    bool Load(const std::string& key, std::string& value) const {
        return stringKeyValuePairLists.TryGetValue(key, value);
    }
    bool Load(const std::string& key, Vec3& value) const { return vector3KeyValuePairLists.TryGetValue(key, value); }
    bool Load(const std::string& key, Quaternion& value) const {
        return quaternionKeyValuePairLists.TryGetValue(key, value);
    }

    // The tables as the file holds them, and back: false, with why and the store left empty,
    // for text that is not a whole save of a format this build reads.
    std::string ToText() const;
    bool FromText(std::string_view text, std::string& why);

private:
    void ReadFile();
    void ClearTables();
    void Changed(bool changed);

    std::string path;  // the file's, once read; empty: nothing is written
};

}  // namespace simmer
