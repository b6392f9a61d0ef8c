/*
 * Runs a service from its customers' events. The first update subscribes to the spawner's pooled
 * copies; from then on arrivals feed the queue and close the door at the target, and departures
 * are counted until they catch up with the arrivals, which starts the closing delay. Each update
 * also moves the idle customers in line towards their spots.
 */
#include "game/restaurant/RestaurantService.h"

#include "engine/core/Log.h"
#include "engine/data/TypeBuilder.h"
#include "engine/ui/Text.h"
#include "game/restaurant/Customer.h"
#include "game/restaurant/DroppableToChair.h"
#include "game/restaurant/LineManager.h"
#include "game/restaurant/Score.h"
#include "game/restaurant/Spawner.h"

namespace simmer {

void RestaurantService::Describe(TypeBuilder<RestaurantService>& type) {
    type.Field("spawner", &RestaurantService::spawner)
        .Field("lineManager", &RestaurantService::lineManager)
        .Field("score", &RestaurantService::score)
        .Field("CustomersPerService", &RestaurantService::CustomersPerService)
        .Field("summary", &RestaurantService::summary)
        .Field("summaryText", &RestaurantService::summaryText)
        .Field("OnServiceEnd", &RestaurantService::OnServiceEnd)
        .Faults(&RestaurantService::AuthoredFaults);
}

// The line, score and summary are not reported: the code checks them for null where it uses them.
std::vector<std::string> RestaurantService::AuthoredFaults() const {
    std::vector<std::string> faults;
    if (!spawner) faults.emplace_back("No spawner; no customer comes");
    if (CustomersPerService <= 0) faults.emplace_back("CustomersPerService must be above 0 for a service to end");
    return faults;
}

void RestaurantService::Update() {
    // The spawner makes its customers before its first frame, so they are all there by the first one.
    if (!watching) {
        // Set even when there is no spawner, so the listeners are added only once, and a spawner
        // assigned later is not watched.
        watching = true;
        if (const Spawner* s = spawner.Get()) {
            for (const Ref<SceneObject>& copy : s->PooledObjectList) {
                if (Customer* customer = copy ? copy->GetComponent<Customer>() : nullptr) Watch(*customer);
            }
        }
    }
    LineManager* line = lineManager.Get();
    if (!line) return;
    // Customers in line walk up to their spots, unless the finger holds them.
    for (const Ref<Customer>& ref : line->CustomerList) {
        Customer* customer = ref.Get();
        if (!customer || !customer->IsLive() || customer->curState != Customer::FSMState::Idle) continue;
        const auto* drag = customer->GetComponent<DroppableToChair>();
        if (drag && drag->Grabbed()) continue;
        customer->MoveUpInQueue();
    }
}

void RestaurantService::Watch(Customer& customer) {
    // The copies are reused for visit after visit, so one subscription covers them all; a second
    // would count each arrival twice.
    Ref<Customer> ref(&customer);
    customer.OnEnterQueue.AddListener(this, [this, ref] { Arrive(ref.Get()); });
    customer.OnStartOrdering.AddListener(this, [this, ref] {
        if (LineManager* line = lineManager.Get()) line->LeaveQueue(ref);
    });
    customer.OnLeavingSatisfied.AddListener(this, [this, ref] { Leave(ref.Get(), true); });
    customer.OnLeavingDissatisfied.AddListener(this, [this, ref] { Leave(ref.Get(), false); });
}

void RestaurantService::Arrive(Customer* customer) {
    if (!customer) return;
    // Counts visits, not different customers: a pooled copy that comes back counts again.
    ++arrivals;
    Log::Info("{0} comes in ({1} of {2})", customer->Name(), arrivals, CustomersPerService);
    if (LineManager* line = lineManager.Get()) line->AddToQueue(customer);
    // The last of the service is in: nobody else comes through the door.
    if (arrivals >= CustomersPerService) {
        // The copies were made beside the spawner's object, not under it, so switching it off
        // leaves the customers in the room active.
        if (Spawner* s = spawner.Get()) s->Owner().SetActive(false);
    }
}

void RestaurantService::Leave(Customer* customer, bool satisfied) {
    // Finds nothing for a customer who already left the line by starting to order; one who leaves
    // straight from the line gives up its spot here.
    if (LineManager* line = lineManager.Get()) line->LeaveQueue(customer);
    // Both tests below are needed. With a target of 6, five arrived and five gone is only a lull;
    // 4 happy and 2 unhappy after 6 arrivals end the service.
    ++(satisfied ? happy : unhappy);
    // The summary comes once the last one has gone out of the door.
    if (arrivals >= CustomersPerService && happy + unhappy >= arrivals) CallLater(kClosingSeconds, &RestaurantService::EndService);
}

void RestaurantService::EndService() {
    // Without a score component the summary shows 0.
    const float total = score ? score->TotalScore : 0;
    Log::Info("Service over: {0} happy, {1} unhappy, score {2}", happy, unhappy, total);
    if (Text* text = summaryText.Get()) {
        text->text = Log::Format("Happy customers: {0}\nUnhappy customers: {1}\nScore: {2}", happy, unhappy, total);
    }
    if (SceneObject* panel = summary.Get()) panel->SetActive(true);
    // Comes last, so listeners find the summary already filled in and shown.
    OnServiceEnd.Invoke();
}

}  // namespace simmer
