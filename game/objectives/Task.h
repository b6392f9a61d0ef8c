#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/ListenerList.h"
#include "game/objectives/RatingComment.h"
#include "game/objectives/TaskEvent.h"

namespace simmer {

class Duration;
class InputHandler;

// One timed task of a rush step. It begins when the Duration on its own object
// starts and ends when that runs out, judged once by the subclass's
// SuccessConditionMet; between the two RunTask runs every frame.
class Task : public Component {
public:
    static void Describe(TypeBuilder<Task>& type);

    TaskEvent OnBegin;
    TaskEvent OnEnd;
    TaskEvent OnSuccess;
    TaskEvent OnFail;
    simmer::RatingComment RatingComment;

    bool Active() const { return active; }
    bool Successful() const { return successful; }
    // Judged: End has run.
    bool Ended() const { return ended; }
    simmer::Duration* TaskDuration() const;

    void Begin();
    void End();

    std::vector<std::string> AuthoredFaults() const;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() final;

protected:
    virtual bool SuccessConditionMet() = 0;
    virtual void Setup() {}
    virtual void FinalizeTask() {}
    virtual void RunTask() {}

    simmer::InputHandler* Input() const;

private:
    Ref<simmer::Duration> duration;
    Ref<simmer::InputHandler> inputHandler;
    ListenerId beginListener = 0;
    ListenerId endListener = 0;
    bool active = false;
    bool successful = false;
    bool begun = false;
    bool ended = false;
};

}  // namespace simmer
