#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace simmer {

class SpriteOutline;

// A seat: free or taken, and lit while a customer held by the finger is over it.
class Chair : public Component {
public:
    static void Describe(TypeBuilder<Chair>& type);

    bool isOccupied = false;

    SpriteOutline* GetSpriteOutline() const;

    void Start() override;
    void OnTriggerStay(Collider2D& other) override;
    void OnTriggerExit(Collider2D& other) override;

private:
    Ref<SpriteOutline> spriteOutline;
};

}  // namespace simmer
