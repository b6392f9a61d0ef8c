#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"

namespace simmer {

class Customer;
class LineManager;
class Score;
class Spawner;
class Text;

// One service of the restaurant: the spawner's customers join the queue as
// they arrive and walk up to their spots; after CustomersPerService have come,
// the door closes, and once the last has left the summary shows.
class RestaurantService : public Component {
public:
    static void Describe(TypeBuilder<RestaurantService>& type);

    // How long after the last customer leaves the summary shows.
    static constexpr float kClosingSeconds = 2.5f;

    Ref<Spawner> spawner;
    Ref<LineManager> lineManager;
    Ref<Score> score;
    int CustomersPerService = 6;
    Ref<SceneObject> summary;
    Ref<Text> summaryText;
    Event<> OnServiceEnd;

    int Arrivals() const { return arrivals; }
    int Happy() const { return happy; }
    int Unhappy() const { return unhappy; }

    std::vector<std::string> AuthoredFaults() const;

    void Update() override;

private:
    void Watch(Customer& customer);
    void Arrive(Customer* customer);
    void Leave(Customer* customer, bool satisfied);
    void EndService();

    bool watching = false;
    int arrivals = 0;
    int happy = 0;
    int unhappy = 0;
};

}  // namespace simmer
