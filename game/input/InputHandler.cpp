/*
 * Publishes itself in the singleton registry and holds the swipe detector of its own object,
 * switched off until a task enables it.
 */
#include "game/input/InputHandler.h"

#include "engine/data/TypeBuilder.h"
#include "game/framework/SingletonManager.h"
#include "game/input/SwipeDetector.h"

namespace simmer {

void InputHandler::Describe(TypeBuilder<InputHandler>&) {}

void InputHandler::OnCreate() {
    SingletonManager::Register(this);
    swipeDetector = GetComponent<simmer::SwipeDetector>();
    if (swipeDetector) swipeDetector->SetEnabled(false);
}

void InputHandler::OnDestroy() {
    // A later instance may hold the entry by now; its registration must stay.
    if (SingletonManager::GetInstance<InputHandler>() == this) SingletonManager::UnRegister<InputHandler>();
}

}  // namespace simmer
