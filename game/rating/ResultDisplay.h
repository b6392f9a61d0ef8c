#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace simmer {

class Animator;
class CanvasGroup;
class Kitchen;
class ResultText;
class SceneLoader;
class StarRating;

// The result screen of a step: lit stars and the rating word, and the two
// ways on (replay or back to the overview), each followed by an advertisement.
class ResultDisplay : public Component {
public:
    static void Describe(TypeBuilder<ResultDisplay>& type);

    Ref<ResultText> resultText;
    Ref<SceneObject> starRatingsPanel;
    Ref<Kitchen> kitchen;

    void Show(bool value);
    void UpdateDisplay(int rating);
    void ReplayScene();
    void LoadNextScene();

    const std::vector<Ref<StarRating>>& Stars() const { return stars; }

    void OnCreate() override;

private:
    std::vector<Ref<StarRating>> stars;
    Ref<CanvasGroup> canvasGroup;
    Ref<Animator> animator;
    Ref<SceneLoader> sceneLoader;
};

}  // namespace simmer
