#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/RunLocal.h"
#include "game/objectives/ObjectiveEvent.h"
#include "game/objectives/ObjectiveState.h"

namespace simmer {

class Kitchen;

// One objective of a cooking step. Subclasses add their states in OnCreate
// (perfect, under, over) and fill in the hooks; the base runs the sequence:
// Begin, per-frame state evaluation, End with a verdict.
class Objective : public Component {
public:
    static void Describe(TypeBuilder<Objective>& type);

    bool startOnEnable = true;
    std::string descriptionText;

    std::vector<ObjectiveState*> ObjectiveStates;  // the subclass's own state fields

    ObjectiveEvent OnBegin;
    ObjectiveEvent OnEnd;
    ObjectiveEvent OnSuccess;
    ObjectiveEvent OnFail;
    ObjectiveEvent OnReadyForNext;
    ObjectiveEvent OnAutomaticallyGoToNext;

    const std::string& Description() const { return descriptionText; }
    bool Successful() const { return successful; }
    bool Active() const { return active; }

    void Begin();
    void End();

    void Start() final;
    void Update() final;

protected:
    virtual bool SuccessConditionMet() = 0;
    virtual void RunObjective() {}
    virtual void InitializeObjective() {}
    virtual void FinalizeObjective() {}
    virtual void PostFinalizeObjective() {}
    // The player may move on (automatic off), or must move on now (automatic on).
    virtual void GoToNextObjective(bool automatic);

    // The scene's Kitchen, looked up again whenever an objective begins.
    static Kitchen* CurrentKitchen();

    void SetSuccessful(bool value) { successful = value; }
    void SetActiveFlag(bool value) { active = value; }
    // Called from InitializeObjective when the objective's authored data leaves it
    // nothing to do: Begin then stops there, so it never becomes active.
    void StayInactive() { setUpFailed = true; }

private:
    void EvaluateStates();

    bool successful = false;
    bool active = false;
    bool begun = false;
    bool ended = false;
    bool setUpFailed = false;

    static RunLocal<Ref<Kitchen>> kitchen;
};

}  // namespace simmer
