#pragma once

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Message.h"
#include "platform/core/Ref.h"
#include "platform/scene/Fields.h"

namespace platform {

// A widget event bound in a scene file: sends the named message to an object, so any
// component there that registered the name (Component::OnMessage) runs. `argument` is
// "" (none), "int", "float", "string" (the matching value field is sent) or "value" (the
// widget's new value: a slider's number, a drop-down's index, a toggle's 0 or 1).
struct MessageCall {
    Ref<GameObject> target;
    std::string message;
    std::string argument;
    int intValue = 0;
    float floatValue = 0.0f;
    std::string stringValue;

    void Visit(FieldVisitor& v) {
        FIELDS(v, target, message, argument, intValue, floatValue, stringValue);
    }

    // Logs when the target is gone or nobody there takes the message.
    void Send(const MessageArg& eventValue) const;
};

}  // namespace platform
