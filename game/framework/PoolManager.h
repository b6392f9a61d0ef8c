#pragma once

#include <deque>
#include <map>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/framework/ObjectInstance.h"

namespace simmer {

class Template;

// Pre-made copies of templates, handed out in turn: each reuse takes the copy
// handed out longest ago, in use or not. Copies are made once, with the pool,
// and never destroyed by it.
class PoolManager : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;

    // Makes the pool once per template; later calls change nothing. Without a
    // `source`, the copies go under a new "<template> Pool" child of this object.
    void CreatePool(Template* tmpl, int poolSize, SceneObject* source = nullptr);
    // `rotation` in degrees about the screen axis.
    void ReuseObject(Template* tmpl, Vec3 position, float rotation = 0);
    // Where the template itself puts a copy: a UI copy's anchored position, or
    // its local position; the origin for a template with no pool.
    Vec2 TemplatePosition(const Template* tmpl) const;

private:
    // Keyed by the template asset itself: one object per asset for the run.
    std::map<const Template*, std::deque<ObjectInstance>> poolDictionary;
    std::map<const Template*, Vec2> templatePositions;  // read from the first copy, before any reuse
};

}  // namespace simmer
