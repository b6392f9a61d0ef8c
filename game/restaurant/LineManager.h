#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace simmer {

class Customer;
class Line;

// The queue: spots, front first, handed to arriving customers in turn.
class LineManager : public Component {
public:
    static void Describe(TypeBuilder<LineManager>& type);

    std::vector<Ref<Line>> LineList;
    std::vector<Ref<Customer>> CustomerList;

    // Lists the customer and sends it to the first free spot; with none free it
    // waits where it is until one is.
    void AddToQueue(Ref<Customer> customer);
    // A customer seated or gone gives its spot to the first listed customer
    // without one, so the queue moves on instead of filling up for good.
    void LeaveQueue(Ref<Customer> customer);
    // The spot the customer was sent to, or none.
    Line* SpotOf(const Customer& customer) const;

    void Start() override;

private:
    Line* FirstFreeSpot() const;
    void SendTo(Customer& customer, Line& spot, std::size_t listed);

    std::vector<Ref<Line>> spots;  // beside CustomerList: each customer's spot, or none
};

}  // namespace simmer
