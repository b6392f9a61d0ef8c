#pragma once

#include <cstdint>
#include <functional>
#include <span>

#include "engine/data/EnumName.h"
#include "game/hud/DialogueHint.h"
#include "game/objectives/ObjectiveStateEvent.h"

namespace simmer {

template <class T>
class TypeBuilder;

// One grade an objective can reach (perfect, too little, too much), reached
// at most once, when its predicate first answers yes.
class ObjectiveState {
public:
    static void Describe(TypeBuilder<ObjectiveState>& type);

    enum class Status : std::int32_t { Perfect = 0, Under = 1, Over = 2 };

    explicit ObjectiveState(Status _status) : statusType(_status) {}

    DialogueHint dialogueHint;
    ObjectiveStateEvent OnStateReached;
    std::function<bool()> HasBeenReached;
    bool Active = true;

    Status StatusType() const { return statusType; }

private:
    Status statusType;
};

const char* ToString(ObjectiveState::Status status);
std::span<const EnumName<ObjectiveState::Status>> EnumNamesOf(ObjectiveState::Status);

}  // namespace simmer
