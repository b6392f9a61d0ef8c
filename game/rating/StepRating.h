#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/ListenerList.h"
#include "game/rating/StepRatingEvent.h"

namespace simmer {

class Task;
class TaskManager;
class Text;

// The five-point rating of a rush step: it starts at the top, loses a point for
// every task that fails, collects each task's comment, and publishes the
// result once all tasks are done.
class StepRating : public Component {
public:
    static void Describe(TypeBuilder<StepRating>& type);

    Ref<Text> ratingText;
    Ref<Text> commentText;
    Ref<simmer::TaskManager> taskManager;
    int Rating;
    std::vector<std::string> Comments;
    StepRatingEvent OnFinalEvaluation;

    StepRating();

    void Evaluate(Task* task);
    void DisplayEvaluation();

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    simmer::TaskManager* Manager() const;

    // A task's end is counted once, however often it is raised.
    std::vector<const Task*> evaluated;
    std::vector<std::pair<Ref<Task>, ListenerId>> endListeners;
    ListenerId doneListener = 0;
    bool published = false;
};

}  // namespace simmer
