#pragma once

#include "engine/core/Component.h"

namespace simmer {

// The quit action, for a control to bind.
class ApplicationHandler : public Component {
public:
    static void Describe(TypeBuilder<ApplicationHandler>& type);

    void QuitApplication();
};

}  // namespace simmer
