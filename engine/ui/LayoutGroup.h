#pragma once

#include "engine/core/Component.h"

namespace simmer {

class UiRect;

// Places the active children of its object one after another, in sibling
// order, after every frame's AfterUpdate work. Children with a LayoutElement
// that ignores layout keep their own place.
class LayoutGroup : public Component {
public:
    static void Describe(TypeBuilder<LayoutGroup>& type);

    float spacing = 0;
    float paddingLeft = 0;
    float paddingRight = 0;
    float paddingTop = 0;
    float paddingBottom = 0;

    void AfterUpdate() override { Arrange(); }
    // Places the children now.
    void Arrange();

protected:
    virtual bool Vertical() const = 0;
};

class VerticalLayoutGroup : public LayoutGroup {
public:
    static void Describe(TypeBuilder<VerticalLayoutGroup>& type);

protected:
    bool Vertical() const override { return true; }
};

class HorizontalLayoutGroup : public LayoutGroup {
public:
    static void Describe(TypeBuilder<HorizontalLayoutGroup>& type);

protected:
    bool Vertical() const override { return false; }
};

}  // namespace simmer
