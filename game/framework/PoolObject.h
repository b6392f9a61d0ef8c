#pragma once

#include "engine/core/Component.h"

namespace simmer {

// Base of things handed out by a PoolManager. A copy that has done its job
// switches itself off and so becomes idle again; the pool never destroys it.
class PoolObject : public Component {
public:
    static void Describe(TypeBuilder<PoolObject>& type);

    // Called each time the pool hands this copy out again.
    virtual void OnObjectReuse() {}

protected:
    // Deactivates the copy (it is not destroyed); bindable to an animation frame.
    void Destroy();
};

}  // namespace simmer
