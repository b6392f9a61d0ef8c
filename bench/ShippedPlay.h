#pragma once

#include <string>

#include "engine/platform/PlayerSession.h"
#include "game/framework/SceneController.h"

namespace simmer::bench {

// A headless session of the player playing a shipped script, started in `scene` as `--scene`
// starts it (null: from the title), with the player's content, fonts and baked pictures. Its
// screenshots are taken but not written: a benchmark leaves no files behind.
inline PlayerSession::Settings ShippedPlay(const std::string& script, const char* scene) {
    PlayerSession::Settings settings;
    settings.content = SIMMER_CONTENT_DIR;
    settings.rasters = SIMMER_RASTER_DIR;
    settings.script = settings.content.string() + "/scripts/" + script + ".script";
    if (scene) settings.scene = scene;
    settings.startScene = &SceneController::StartWith;
    settings.writeScreenshots = false;
    settings.maxScriptFrames = 60 * 600;
    return settings;
}

}  // namespace simmer::bench
