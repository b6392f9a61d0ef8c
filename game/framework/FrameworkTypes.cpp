/*
 * Enters the framework's components, assets and plain records in the type registry, in one call.
 * The list mixes types that sit on scene objects with records that exist only inside them, and
 * both kinds are registered the same way. A new framework type needs its include and its own line
 * here.
 */
#include "game/framework/FrameworkTypes.h"

#include "engine/data/TypeRegistry.h"
#include "game/framework/ActiveStateAtStartHandler.h"
#include "game/framework/ApplicationHandler.h"
#include "game/framework/CanvasDisplayManager.h"
#include "game/framework/CapizWindow.h"
#include "game/framework/CapizWindowTitle.h"
#include "game/framework/DisableAnimation.h"
#include "game/framework/EventAndResponse.h"
#include "game/framework/EventListener.h"
#include "game/framework/EventRaiser.h"
#include "game/framework/FloatRange.h"
#include "game/framework/GameEvent.h"
#include "game/framework/PoolManager.h"
#include "game/framework/PoolObject.h"
#include "game/framework/Recipe.h"
#include "game/framework/Resource.h"
#include "game/framework/ResourceSaver.h"
#include "game/framework/SaveData.h"
#include "game/framework/Saver.h"
#include "game/framework/SoundSettingsSaver.h"
#include "game/framework/SceneController.h"
#include "game/framework/SceneData.h"
#include "game/framework/SceneHandler.h"
#include "game/framework/SceneLoader.h"
#include "game/framework/SetIntAnimController.h"
#include "game/framework/StageData.h"
#include "game/framework/StageResult.h"
#include "game/framework/StateSwitchOption.h"
#include "game/framework/TradPlusAd.h"

namespace simmer {

void RegisterFrameworkTypes() {
    TypeRegistry::Register<SceneData>();
    // Not a type registration but a further step of SceneData, run straight after the type itself
    // is entered and ahead of the remaining types.
    SceneData::RegisterSceneFiles();
    TypeRegistry::Register<Recipe>();
    TypeRegistry::Register<SceneController>();
    TypeRegistry::Register<SceneLoader>();
    TypeRegistry::Register<SceneHandler>();
    TypeRegistry::Register<GameEvent>();
    // A record rather than a component: EventListener holds a vector of these as its authored
    // entries.
    TypeRegistry::Register<EventAndResponse>();
    TypeRegistry::Register<EventListener>();
    TypeRegistry::Register<EventRaiser>();
    TypeRegistry::Register<StageData>();
    TypeRegistry::Register<StageResult>();
    TypeRegistry::Register<FloatRange>();
    TypeRegistry::Register<StateSwitchOption>();
    TypeRegistry::Register<SaveData>();
    TypeRegistry::Register<Saver>();
    TypeRegistry::Register<ResourceSaver>();
    TypeRegistry::Register<SoundSettingsSaver>();
    TypeRegistry::Register<Resource>();
    // Declares no Describe of its own, unlike its neighbours with authored fields: its pools come
    // from CreatePool calls at run time.
    TypeRegistry::Register<PoolManager>();
    TypeRegistry::Register<PoolObject>();
    TypeRegistry::Register<ActiveStateAtStartHandler>();
    TypeRegistry::Register<ApplicationHandler>();
    TypeRegistry::Register<CanvasDisplayManager>();
    TypeRegistry::Register<CapizWindow>();
    // Looks up the CapizWindow on its own object when created, so the two types are used as a
    // pair.
    TypeRegistry::Register<CapizWindowTitle>();
    TypeRegistry::Register<DisableAnimation>();
    TypeRegistry::Register<SetIntAnimController>();
    TypeRegistry::Register<TradPlusAd>();
}

}  // namespace simmer
