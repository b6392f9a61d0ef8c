/*
 * Runs the queue on two parallel lists: entry i of spots belongs to entry i of CustomerList, so
 * each insert and erase here touches both. Whether a spot is free is kept on the spot itself:
 * SendTo marks it taken as it records it, and LeaveQueue frees it before passing it on.
 */
#include "game/restaurant/LineManager.h"

#include "engine/core/Log.h"
#include "engine/data/TypeBuilder.h"
#include "game/restaurant/Customer.h"
#include "game/restaurant/Line.h"

namespace simmer {

void LineManager::Describe(TypeBuilder<LineManager>& type) {
    type.Field("LineList", &LineManager::LineList)
        .Method("AddToQueue", &LineManager::AddToQueue)
        .Method("LeaveQueue", &LineManager::LeaveQueue);
}

void LineManager::Start() {
    for (std::size_t i = 0; i < LineList.size(); ++i) {
        if (Line* spot = LineList[i].Get()) {
            spot->Index = static_cast<int>(i);
            spot->SetAvailable(true);
        }
    }
}

Line* LineManager::FirstFreeSpot() const {
    for (const Ref<Line>& ref : LineList) {
        if (Line* spot = ref.Get(); spot && spot->IsAvailable()) return spot;
    }
    return nullptr;
}

// The customer must already be listed, since listed is its index in both lists.
void LineManager::SendTo(Customer& customer, Line& spot, std::size_t listed) {
    customer.SetDestination(spot.GetTransform().Position());
    spot.SetAvailable(false);
    spots[listed] = &spot;
    Log::Info("{0}", spot.Index);
}

void LineManager::AddToQueue(Ref<Customer> customer) {
    Customer* arriving = customer.Get();
    if (!arriving) return;
    // A customer listed from an earlier visit is listed once.
    LeaveQueue(customer);
    CustomerList.push_back(customer);
    // An empty entry keeps the lists equally long even when no spot is free; LeaveQueue later
    // looks for such entries.
    spots.emplace_back();
    if (Line* spot = FirstFreeSpot()) SendTo(*arriving, *spot, CustomerList.size() - 1);
}

void LineManager::LeaveQueue(Ref<Customer> customer) {
    for (std::size_t i = 0; i < CustomerList.size(); ++i) {
        if (CustomerList[i].Get() != customer.Get()) continue;
        // Read before the erase, which shifts the later entries down by one.
        Line* freed = spots[i].Get();
        CustomerList.erase(CustomerList.begin() + static_cast<std::ptrdiff_t>(i));
        spots.erase(spots.begin() + static_cast<std::ptrdiff_t>(i));
        if (!freed) return;
        freed->SetAvailable(true);
        for (std::size_t w = 0; w < CustomerList.size(); ++w) {
            Customer* waiting = CustomerList[w].Get();
            // With three spots and customers A to D, D has none. When B leaves, the list is A, C,
            // D, and D at index 2 takes B's spot while C stays put.
            if (waiting && !spots[w].Get()) {
                SendTo(*waiting, *freed, w);
                return;
            }
        }
        return;
    }
}

Line* LineManager::SpotOf(const Customer& customer) const {
    for (std::size_t i = 0; i < CustomerList.size(); ++i) {
        if (CustomerList[i].Get() == &customer) return spots[i].Get();
    }
    return nullptr;
}

}  // namespace simmer
