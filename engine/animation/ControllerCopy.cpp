/*
 * Puts a controller copy together into one document, with a context that traces its values to the
 * files they came from. Resolve recurses through the copyOf names to a controller written out,
 * stores that in a Resolved, and on the way back each level lays its overrides on top.
 * ApplyOverrides records an Origin for what it replaces. MakeControllerCopy hands out the document
 * and moves the origins into a CopyContext, whose Where translates pointers for error lines.
 */
#include "engine/animation/ControllerCopy.h"

#include <algorithm>
#include <vector>

#include "engine/data/AssetDatabase.h"
#include "engine/data/ContentLoader.h"

namespace simmer {
namespace {

// Values of the put-together document below `prefix` came from `pointer` in `file`.
struct Origin {
    std::string prefix;
    std::string file;
    std::string pointer;
};

// The prefix must end at a whole step, or "/clips/1" would also claim "/clips/10".
bool Under(const std::string& pointer, const std::string& prefix) {
    return pointer.compare(0, prefix.size(), prefix) == 0 &&
           (pointer.size() == prefix.size() || pointer[prefix.size()] == '/');
}

class CopyContext final : public ReadContext {
public:
    CopyContext(std::string file, std::string baseFile, std::vector<Origin> origins)
        : ReadContext(std::move(file)), baseFile_(std::move(baseFile)), origins_(std::move(origins)) {}

protected:
    std::string Where(const std::string& pointer) const override {
        // The most particular origin wins; of two equal ones, the later copy's.
        const Origin* best = nullptr;
        for (const Origin& origin : origins_) {
            if (Under(pointer, origin.prefix) && (!best || origin.prefix.size() >= best->prefix.size())) best = &origin;
        }
        if (!best) return baseFile_ + ": " + (pointer.empty() ? "/" : pointer);
        // What lies below the prefix is carried over: with "/clips/0/curves/2/keys" coming from
        // "/overrides/Raw/Image.sprite", the pointer "/clips/0/curves/2/keys/1/time" becomes
        // "/overrides/Raw/Image.sprite/1/time".
        const std::string within = best->pointer + pointer.substr(best->prefix.size());
        return best->file + ": " + (within.empty() ? "/" : within);
    }

private:
    std::string baseFile_;  // the controller at the end of the chain of copies
    std::vector<Origin> origins_;
};

struct Resolved {
    Json json;
    std::string baseFile;
    // The deepest copy's come first, since each level appends after the one it copies; Where
    // relies on this order to settle ties.
    std::vector<Origin> origins;
};

// A path or property that is missing or not a string is left out without an error.
std::string CurveKey(const Json& curve) {
    std::string key;
    if (auto path = curve.find("path"); path != curve.end() && path->is_string() && !path->get<std::string>().empty())
        key = path->get<std::string>() + "/";
    if (auto property = curve.find("property"); property != curve.end() && property->is_string())
        key += property->get<std::string>();
    return key;
}

// Finds the item of `list` whose `keyOf` is `key`; -1 when none.
template <class KeyOf>
int Find(const Json& list, const std::string& key, KeyOf keyOf) {
    if (!list.is_array()) return -1;
    for (std::size_t i = 0; i < list.size(); ++i) {
        // Of several items with the same key the first is taken.
        if (list[i].is_object() && keyOf(list[i]) == key) return static_cast<int>(i);
    }
    return -1;
}

// Changes the document in `out` in place. An unknown clip or curve is reported and passed over, so
// the other overrides still apply.
void ApplyOverrides(const Json& overrides, const std::string& baseName, const std::string& fileName, Resolved& out,
                    ReadContext& errors) {
    if (!overrides.is_object()) {
        errors.Error("/overrides", "expected an object of clip names, found " + DescribeJson(overrides));
        return;
    }
    // Stands for missing clips or curves: Find gets no match in an empty array, so nothing is ever
    // written to it.
    Json none = Json::array();
    auto found = out.json.find("clips");
    Json& clips = found != out.json.end() ? *found : none;
    for (auto clip = overrides.begin(); clip != overrides.end(); ++clip) {
        const std::string clipPointer = PointerTo("/overrides", clip.key());
        const int c = Find(clips, clip.key(), [](const Json& j) {
            auto name = j.find("name");
            return name != j.end() && name->is_string() ? name->get<std::string>() : std::string();
        });
        if (c < 0) {
            errors.Error(clipPointer, "the controller '" + baseName + "' has no clip '" + clip.key() + "'");
            continue;
        }
        if (!clip.value().is_object()) {
            errors.Error(clipPointer, "expected an object of curve properties, found " + DescribeJson(clip.value()));
            continue;
        }
        Json& clipJson = clips[static_cast<std::size_t>(c)];
        auto curvesFound = clipJson.find("curves");
        Json& curves = curvesFound != clipJson.end() ? *curvesFound : none;
        // Origins are kept by array position, as the merged document is laid out, while
        // clipPointer and curvePointer go by the names used in the copy's file.
        const std::string curvesPointer = PointerTo(PointerTo(PointerTo("", "clips"), c), "curves");
        for (auto curve = clip.value().begin(); curve != clip.value().end(); ++curve) {
            const std::string curvePointer = PointerTo(clipPointer, curve.key());
            const int k = Find(curves, curve.key(), CurveKey);
            if (k < 0) {
                errors.Error(curvePointer, "the clip '" + clip.key() + "' has no curve '" + curve.key() + "'");
                continue;
            }
            Json& curveJson = curves[static_cast<std::size_t>(k)];
            const std::string keysPointer = PointerTo(PointerTo(curvesPointer, k), "keys");
            if (curve.value().is_array()) {
                // An array replaces the whole list, so a single origin on "keys" is recorded for
                // it.
                curveJson["keys"] = curve.value();
                out.origins.push_back({keysPointer, fileName, curvePointer});
            } else if (auto keys = curveJson.find("keys"); keys != curveJson.end() && keys->is_array()) {
                // A single value leaves the other members of each key alone, so only the "value"
                // pointers get an origin.
                for (std::size_t i = 0; i < keys->size(); ++i) {
                    if (!(*keys)[i].is_object()) continue;
                    (*keys)[i]["value"] = curve.value();
                    out.origins.push_back({PointerTo(PointerTo(keysPointer, i), "value"), fileName, curvePointer});
                }
            }
        }
    }
}

// The controller `json` (in `fileName`) stands for, copies followed down to a controller
// written out; `chain` holds the names met on the way, so that a loop is caught.
bool Resolve(const Json& json, const std::string& fileName, std::vector<std::string>& chain, Resolved& out) {
    ReadContext errors(fileName);
    for (auto it = json.begin(); it != json.end(); ++it) {
        if (it.key() != "copyOf" && it.key() != "overrides") {
            errors.Error(PointerTo("", it.key()), "a controller copy gives only \"copyOf\" and \"overrides\"");
        }
    }
    const Json& of = json.at("copyOf");  // a copy has it
    if (!of.is_string()) {
        errors.Error("/copyOf", "expected the name of a controller, found " + DescribeJson(of));
        return false;
    }
    const std::string baseName = of.get<std::string>();
    if (!AssetDatabase::IsSafeName(baseName) || AssetDatabase::IndexedKind(baseName) != "controller") {
        errors.Error("/copyOf", "there is no controller '" + baseName + "'");
        return false;
    }
    // The chain starts with the copy's own name. If A copies B and B copies A, it holds A and B
    // when A turns up again, and the recursion ends here.
    if (std::find(chain.begin(), chain.end(), baseName) != chain.end()) {
        errors.Error("/copyOf", "the copies come back to '" + baseName + "'");
        return false;
    }
    chain.push_back(baseName);

    const std::filesystem::path basePath = AssetDatabase::IndexedPath(baseName);
    const std::string baseFile = AssetDatabase::ContentFileName(basePath);
    std::string text;
    Json base;
    if (!AssetDatabase::IsInsideContent(basePath) || !ContentLoader::ReadFile(basePath, text) ||
        !ContentLoader::ParseJson(text, baseFile, base) || !base.is_object()) {
        errors.Error("/copyOf", "the controller '" + baseName + "' cannot be read");
        return false;
    }
    if (IsControllerCopy(base)) {
        // The deeper level has reported the cause against its own file; this adds a line for each
        // copy above it.
        if (!Resolve(base, baseFile, chain, out)) {
            errors.Error("/copyOf", "the controller '" + baseName + "' cannot be put together");
            return false;
        }
    } else {
        out = {std::move(base), baseFile, {}};
    }
    // Done after the recursion, so the overrides nearest the requested copy go on last and win: if
    // A copies B and B copies C, B's are laid on C first, then A's.
    if (auto overrides = json.find("overrides"); overrides != json.end()) {
        ApplyOverrides(*overrides, baseName, fileName, out, errors);
    }
    return true;
}

}  // namespace

bool IsControllerCopy(const Json& json) { return json.is_object() && json.contains("copyOf"); }

bool MakeControllerCopy(const Json& json, const std::string& fileName, const std::string& name, ControllerCopy& out) {
    std::vector<std::string> chain{name};
    Resolved resolved;
    // On failure `out` keeps what it held.
    if (!Resolve(json, fileName, chain, resolved)) return false;
    out.merged = std::move(resolved.json);
    out.context = std::make_unique<CopyContext>(fileName, resolved.baseFile, std::move(resolved.origins));
    return true;
}

}  // namespace simmer
