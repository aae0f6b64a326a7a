#include "ground/MudDrag.h"

#include "platform/core/GameObject.h"

namespace mudtruck {

MudDrag& MudDrag::Of(platform::Rigidbody& body) {
    if (MudDrag* ledger = body.gameObject().GetComponent<MudDrag>()) {
        return *ledger;
    }
    // Both values start at the present drag, so the first Change doesn't mistake it for a change
    // by other code.
    MudDrag& ledger = body.gameObject().AddComponent<MudDrag>();
    ledger.baseDrag_ = body.drag;
    ledger.written_ = body.drag;
    return ledger;
}

void MudDrag::Change(double step) {
    platform::Rigidbody* body = gameObject().GetComponent<platform::Rigidbody>();
    if (body == nullptr) {
        return;
    }
    if (body->drag != written_) {
        // With base 0.1 and 0.5 added, drag is 0.6; if other code makes it 0.8, the base becomes
        // 0.3, and that remains after the 0.5 is removed.
        baseDrag_ += body->drag - written_;
    }
    added_ += step;
    body->drag = float(double(baseDrag_) + added_);
    written_ = body->drag;
}

}  // namespace mudtruck
