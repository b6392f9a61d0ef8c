#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/RunLocal.h"

namespace simmer {

class CookbookContentManager;
class CookbookNoteData;
class Text;

// One cell of a grid page: the name of a note, which it opens when pressed.
class CookbookListItem : public Component {
public:
    static void Describe(TypeBuilder<CookbookListItem>& type);

    Ref<Text> displayNameText;

    CookbookNoteData* Note() const { return note; }
    void SetNote(CookbookNoteData* value) { note = value; }
    bool Locked() const { return locked; }
    // Sets the button's interactable flag to the same value: true makes it pressable.
    void SetLocked(bool value);

    void OnCreate() override;
    void Start() override;

private:
    void Open();

    CookbookNoteData* note = nullptr;
    bool locked = false;

    // Shared by every cell of the run.
    static RunLocal<Ref<CookbookContentManager>> contentManager;
};

}  // namespace simmer
