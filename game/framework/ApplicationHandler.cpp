/*
 * Exposes the quit action by name so that authored data can bind it, and forwards it to
 * Application.
 */
#include "game/framework/ApplicationHandler.h"

#include "engine/core/Application.h"
#include "engine/data/TypeBuilder.h"

namespace simmer {

void ApplicationHandler::Describe(TypeBuilder<ApplicationHandler>& type) {
    type.Method("QuitApplication", &ApplicationHandler::QuitApplication);
}

void ApplicationHandler::QuitApplication() { Application::Quit(); }

}  // namespace simmer
