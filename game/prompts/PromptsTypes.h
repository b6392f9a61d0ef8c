#pragma once

namespace simmer {

// Prompts and quick-time events: spawn zones, prompts, markers, feedback.
void RegisterPromptsTypes();

}  // namespace simmer
