#include "game/objectives/Kitchen.h"

#include "game/framework/SingletonManager.h"

namespace simmer {

void Kitchen::OnCreate() { SingletonManager::Register<Kitchen>(this); }

void Kitchen::OnDestroy() { SingletonManager::UnRegister<Kitchen>(); }

}  // namespace simmer
