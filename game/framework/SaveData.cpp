/*
 * Turns the tables of a key-value store into JSON text and back, and ties that text to one file in
 * the run's save folder. On creation the tables are emptied first and the file is read second. The
 * path is filled in only once the file may be written, and Changed does nothing while it is empty.
 * Saves and removals go through Changed, which asks for a later write of what ToText builds.
 * FromText takes a text whole or leaves the tables empty.
 */
#include "game/framework/SaveData.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/data/SaveFolder.h"
#include "engine/data/TypeBuilder.h"

namespace simmer {
namespace {

constexpr const char* kFormat = "simmer save";

Json ToJson(bool value) { return value; }
Json ToJson(int value) { return value; }
Json ToJson(const std::string& value) { return value; }
// The order of the numbers is part of the file format: the FromJson overloads read them back by
// position, with w last in a rotation.
Json ToJson(Vec3 v) { return Json::array({v.x, v.y, v.z}); }
Json ToJson(Quaternion q) { return Json::array({q.x, q.y, q.z, q.w}); }

bool FromJson(const Json& j, bool& out) {
    if (!j.is_boolean()) return false;
    out = j.get<bool>();
    return true;
}
bool FromJson(const Json& j, int& out) {
    if (!j.is_number_integer()) return false;
    // Read wide and then range-checked: 3000000000 fits a long long but not an int, and is refused
    // here rather than narrowed to another number.
    const auto n = j.get<long long>();
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) return false;
    out = static_cast<int>(n);
    return true;
}
bool FromJson(const Json& j, std::string& out) {
    if (!j.is_string()) return false;
    out = j.get<std::string>();
    return true;
}
// A failure part-way leaves the first elements of out written, so callers pass a local array and
// assign their own result only on success.
template <std::size_t N>
bool Floats(const Json& j, float (&out)[N]) {
    if (!j.is_array() || j.size() != N) return false;
    for (std::size_t i = 0; i < N; ++i) {
        if (!j[i].is_number()) return false;
        const double d = j[i].get<double>();
        // 1e39 is finite as a double but beyond the largest float, about 3.4e38; casting it would
        // be undefined behaviour.
        if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return false;
        out[i] = static_cast<float>(d);
    }
    return true;
}
bool FromJson(const Json& j, Vec3& out) {
    float f[3];
    if (!Floats(j, f)) return false;
    out = Vec3(f[0], f[1], f[2]);
    return true;
}
bool FromJson(const Json& j, Quaternion& out) {
    float f[4];
    if (!Floats(j, f)) return false;
    out = Quaternion(f[0], f[1], f[2], f[3]);
    return true;
}

// A table as [[key, value], ...], in its order.
template <class T>
Json TableToJson(const SaveData::KeyValuePairLists<T>& table) {
    Json pairs = Json::array();
    for (std::size_t i = 0; i < table.keys.size(); ++i) pairs.push_back(Json::array({table.keys[i], ToJson(table.values[i])}));
    return pairs;
}

// Stops at the first bad entry and leaves those before it in the table; FromText clears them. The
// index in why counts from 0.
template <class T>
bool TableFromJson(const Json& save, const char* name, SaveData::KeyValuePairLists<T>& table, std::string& why) {
    auto it = save.find(name);
    if (it == save.end()) return true;  // an empty table may be left out
    if (!it->is_array()) {
        why = std::string("its table '") + name + "' is not a list";
        return false;
    }
    for (std::size_t i = 0; i < it->size(); ++i) {
        const Json& pair = (*it)[i];
        T value{};
        // The order of the tests matters: the pair is indexed only once it is known to be an array
        // of two.
        if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !FromJson(pair[1], value)) {
            why = std::string("entry ") + std::to_string(i) + " of its table '" + name + "' is not a key and its value";
            return false;
        }
        // A key listed twice keeps its first place and takes the later value: "a" with 1, then "a"
        // with 2, gives 2.
        table.TrySetValue(pair[0].get<std::string>(), value);
    }
    return true;
}

}  // namespace

void SaveData::Describe(TypeBuilder<SaveData>& type) { type.Field("file", &SaveData::file); }

// Reset has to come first: path is still empty then, so its Changed call asks for no write that
// could replace the file before it is read.
void SaveData::OnCreate() {
    Reset();
    ReadFile();
}

// Counts as a change even if the tables were empty already.
void SaveData::Reset() {
    ClearTables();
    Changed(true);
}

void SaveData::ClearTables() {
    boolKeyValuePairLists.Clear();
    intKeyValuePairLists.Clear();
    stringKeyValuePairLists.Clear();
    vector3KeyValuePairLists.Clear();
    quaternionKeyValuePairLists.Clear();
}

// Each early return that leaves path empty turns writing off for this store. The tables are filled
// without a call to Changed, so reading alone does not cause a write.
void SaveData::ReadFile() {
    if (file.empty() || !SaveFolder::InUse()) return;
    std::string why;
    const std::filesystem::path named = SaveFolder::FileNamed(file, why);
    if (named.empty()) {
        Log::Error("{0}: The save file {1}; the progress lasts this run only", Name(), why);
        return;
    }
    std::string text;
    const SaveFolder::Found found = SaveFolder::Read(named, text);
    // No file yet is no error: path is set, so the first change creates it.
    if (found == SaveFolder::Found::None) {
        path = named.string();
        return;
    }
    if (found == SaveFolder::Found::Read && FromText(text, why)) {
        path = named.string();
        Log::Info("Progress read from '{0}'", path);
        return;
    }
    // In the other case, a text that was read but refused, FromText has already filled in why.
    if (found == SaveFolder::Found::Unreadable) why = "it cannot be opened";
    std::string failed;
    const std::filesystem::path aside = SaveFolder::SetAside(named, failed);
    if (aside.empty()) {
        // Left where it is, not written over: it may be a newer game's progress.
        Log::Error("The save '{0}' cannot be read ({1}) nor moved aside ({2}); the game starts fresh and keeps "
                   "nothing this run",
                   named.string(), why, failed);
        return;
    }
    Log::Error("The save '{0}' cannot be read ({1}); it is set aside as '{2}' and the game starts fresh",
               named.string(), why, aside.filename().string());
    // The name is free again after the move, so new progress can be written under it.
    path = named.string();
}

void SaveData::Changed(bool changed) {
    if (!changed || path.empty()) return;
    // Hands over a function instead of the text, so the tables are turned into text when it is
    // called. It holds this, so the store must still exist then.
    SaveFolder::WriteLater(path, [this] { return ToText(); });
}

// One entry a line, so that a person can read the file and a change shows as a line.
std::string SaveData::ToText() const {
    // These names must match the ones FromText looks up: a table missing under its name is taken
    // as empty, without an error.
    const std::pair<const char*, Json> tables[] = {
        {"flags", TableToJson(boolKeyValuePairLists)},
        {"integers", TableToJson(intKeyValuePairLists)},
        {"strings", TableToJson(stringKeyValuePairLists)},
        {"vectors", TableToJson(vector3KeyValuePairLists)},
        {"rotations", TableToJson(quaternionKeyValuePairLists)},
    };
    std::string text = "{\n  \"format\": " + Json(kFormat).dump() + ",\n  \"version\": " + std::to_string(kFormatVersion);
    for (const auto& [name, pairs] : tables) {
        text += ",\n  \"" + std::string(name) + "\": [";
        // The comma goes before each entry but the first, so none trails. A lone key "coins" with
        // 5 gives the line ["coins",5], and an empty table closes on its own line as [].
        for (std::size_t i = 0; i < pairs.size(); ++i) text += (i ? ",\n    " : "\n    ") + pairs[i].dump();
        text += pairs.empty() ? "]" : "\n  ]";
    }
    return text + "\n}\n";
}

// Replaces the tables without calling Changed, so a caller's text is not written to the file until
// something else changes.
bool SaveData::FromText(std::string_view text, std::string& why) {
    ClearTables();
    // The checks sit in a lambda so that each failing return reaches the one clean-up below.
    const bool read = [&] {
        if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
            why = "it is empty";
            return false;
        }
        // The last argument turns exceptions off; broken text comes back as a discarded value
        // instead.
        const Json save = Json::parse(text.begin(), text.end(), nullptr, false);
        if (save.is_discarded()) {
            why = "it is not whole JSON";
            return false;
        }
        // is_object must be tested first, as value() throws on other kinds. A missing format gives
        // null, which does not equal kFormat.
        if (!save.is_object() || save.value("format", Json()) != kFormat) {
            why = "it is not a save of this game";
            return false;
        }
        const Json version = save.value("version", Json());
        if (!version.is_number_integer() || version.get<long long>() < 1) {
            why = "its format version is missing or wrong";
            return false;
        }
        if (version.get<long long>() > kFormatVersion) {
            why = "a newer version of the game wrote it (format " + version.dump() + "; this one reads up to " +
                  std::to_string(kFormatVersion) + ")";
            return false;
        }
        // Stops at the first table that fails, so why describes that one.
        return TableFromJson(save, "flags", boolKeyValuePairLists, why) &&
               TableFromJson(save, "integers", intKeyValuePairLists, why) &&
               TableFromJson(save, "strings", stringKeyValuePairLists, why) &&
               TableFromJson(save, "vectors", vector3KeyValuePairLists, why) &&
               TableFromJson(save, "rotations", quaternionKeyValuePairLists, why);
    }();
    if (!read) ClearTables();
    return read;
}

}  // namespace simmer
