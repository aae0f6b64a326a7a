#pragma once

#include "platform/core/Component.h"
#include "platform/physics/Rigidbody.h"

namespace mudtruck {

// The drag a truck's wheels add while they are in mud, on the truck's body. Floats do not
// cancel exactly (0.05 + 0.32 − 0.32 is not 0.05), so the steps are summed apart from the
// body's own drag and leaving the mud gives back exactly what entering added. Changes that
// other code makes to the drag meanwhile are kept.
class MudDrag : public platform::Component {
    MUD_COMPONENT(MudDrag)
public:
    // The ledger of `body`, made on first use.
    static MudDrag& Of(platform::Rigidbody& body);

    void Add(float step) { Change(step); }
    void Remove(float step) { Change(-step); }

private:
    void Change(double step);

    float baseDrag_ = 0.0f;
    float written_ = 0.0f;
    // Sums of a few floats are exact in a double, so this is back at 0 once all have left.
    double added_ = 0.0;
};

}  // namespace mudtruck
