#include "game/rating/StepRating.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/data/TypeBuilder.h"
#include "engine/ui/Text.h"
#include "game/objectives/Task.h"
#include "game/objectives/TaskManager.h"
#include "game/rating/RecipeRating.h"

namespace simmer {

void StepRating::Describe(TypeBuilder<StepRating>& type) {
    type.Field("ratingText", &StepRating::ratingText)
        .Field("commentText", &StepRating::commentText)
        .Field("taskManager", &StepRating::taskManager)
        .Field("OnFinalEvaluation", &StepRating::OnFinalEvaluation)
        .Method("DisplayEvaluation", &StepRating::DisplayEvaluation);
}

StepRating::StepRating() : Rating(RecipeRating::MAX_RATING) {}

void StepRating::OnCreate() {
    if (taskManager) return;
    Log::Error("{0}taskManager is null.", Name());
    // A rating beside its task manager still hears it, so the step is rated and ends.
    taskManager = GetComponent<simmer::TaskManager>();
}

simmer::TaskManager* StepRating::Manager() const { return taskManager.Get(); }

void StepRating::OnEnable() {
    simmer::TaskManager* manager = Manager();
    if (!manager) return;
    doneListener = manager->OnAllTasksDone.AddListener(this, [this] { DisplayEvaluation(); });
    for (const auto& task : manager->Tasks) {
        if (Task* t = task.Get()) endListeners.emplace_back(t, t->OnEnd.AddListener(this, &StepRating::Evaluate));
    }
}

void StepRating::OnDisable() {
    if (simmer::TaskManager* manager = Manager()) manager->OnAllTasksDone.RemoveListener(doneListener);
    for (auto& [task, id] : endListeners) {
        if (Task* t = task.Get()) t->OnEnd.RemoveListener(id);
    }
    endListeners.clear();
}

void StepRating::Evaluate(Task* task) {
    if (!task || std::find(evaluated.begin(), evaluated.end(), task) != evaluated.end()) return;
    evaluated.push_back(task);
    Rating = std::clamp(Rating + (task->Successful() ? 1 : 0) - 1, 0, RecipeRating::MAX_RATING);
    const std::string& comment = task->Successful() ? task->RatingComment.SuccessText : task->RatingComment.FailText;
    // A comment left empty (reported as the task was made) adds nothing to the list.
    if (!comment.empty()) Comments.push_back(comment);
    Log::Info("{0}Added Comment: {1}", task->Name(), comment);
}

void StepRating::DisplayEvaluation() {
    // Published once: the rating is the step's, and a listener that records it must hear it once.
    if (published) return;
    published = true;
    // A task whose time never ran was not done: it counts as failed.
    if (simmer::TaskManager* manager = Manager()) {
        for (const auto& task : manager->Tasks) {
            Task* t = task.Get();
            if (t && !t->Ended()) {
                Log::Error("{0}: The task was never judged; it counts as failed", t->Name());
                evaluated.push_back(t);
                Rating = std::clamp(Rating - 1, 0, RecipeRating::MAX_RATING);
                if (!t->RatingComment.FailText.empty()) Comments.push_back(t->RatingComment.FailText);
            }
        }
    }
    std::string joined;
    for (const std::string& comment : Comments) {
        if (!joined.empty()) joined += ' ';
        joined += comment;
    }
    if (Text* text = ratingText.Get()) text->text = Log::Format("RATING: {0} / {1}", Rating, RecipeRating::MAX_RATING);
    if (Text* text = commentText.Get()) text->text = Log::Format("Comments: {0}", joined);
    OnFinalEvaluation.Invoke(this);
}

}  // namespace simmer
