/*
 * Holds the quit request as a flag that Quit sets and nothing here clears.
 */
#include "engine/core/Application.h"

#include "engine/core/RunLocal.h"

namespace simmer {
namespace {
RunLocal<bool> quitRequested;
}

void Application::Quit() { *quitRequested = true; }

bool Application::IsQuitRequested() { return *quitRequested; }

}  // namespace simmer
