#pragma once

#include <string>

#include "engine/data/Asset.h"

namespace simmer {

class Sprite;
template <class T>
class TypeBuilder;

// One dish of the restaurant: matched by its name, prepared in PrepTime
// seconds, worth ScoreValue points to a customer who ordered it.
class Order : public Asset {
public:
    static void Describe(TypeBuilder<Order>& type);

    std::string Name;
    float PrepTime = 0;
    int ScoreValue = 0;
    simmer::Sprite* Sprite = nullptr;
};

}  // namespace simmer
