/*
 * Empties the store's tables one by one, so no key of any kind remains.
 */
#include "game/framework/SaveData.h"

namespace simmer {

void SaveData::Reset() {
    boolKeyValuePairLists.Clear();
    intKeyValuePairLists.Clear();
    stringKeyValuePairLists.Clear();
    vector3KeyValuePairLists.Clear();
    quaternionKeyValuePairLists.Clear();
}

}  // namespace simmer
