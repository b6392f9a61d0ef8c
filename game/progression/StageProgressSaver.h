#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/framework/Saver.h"

namespace simmer {

class StageManager;

// Keeps a stage manager's results in the integer table: each stage's grade under
// "StageGrade", the identifier, "/" and the stage's name, its score likewise under
// "StageScore". A stage no longer in the content, or a grade no stage can have, is left out
// when they are read back.
class StageProgressSaver : public Saver {
public:
    static void Describe(TypeBuilder<StageProgressSaver>& type);

    Ref<StageManager> stageManager;

    std::vector<std::string> AuthoredFaults() const;

    void Save() override;
    void Load() override;

protected:
    // The identifier and "/": each key starts with its own word and goes on with the name.
    std::string SetKey() override;
};

}  // namespace simmer
