/*
 * Holds the quit flag and two notifications in RunLocal slots; Quit only sets the flag, and
 * IsQuitRequested reports it without resetting it.
 */
#include "engine/core/Application.h"

#include "engine/core/RunLocal.h"

namespace simmer {
namespace {
RunLocal<bool> quitRequested;
RunLocal<Notification<>> focusLost;
RunLocal<Notification<>> stopping;
}  // namespace

void Application::Quit() { *quitRequested = true; }

bool Application::IsQuitRequested() { return *quitRequested; }

Notification<>& Application::OnFocusLost() { return *focusLost; }

Notification<>& Application::OnStopping() { return *stopping; }

}  // namespace simmer
