/*
 * Chooses a value by the text in `argument` and sends it with the message name to the target. A
 * lost target or an unknown kind logs an error and sends nothing.
 */
#include "platform/ui/MessageCall.h"

#include "platform/core/Log.h"

namespace platform {

void MessageCall::Send(const MessageArg& eventValue) const {
    GameObject* receiver = target.get();
    if (receiver == nullptr) {
        Log::Error("widget event '" + message + "': its target object is gone");
        return;
    }
    // Stays default-constructed when `argument` is empty, and the message is still sent.
    MessageArg arg;
    if (argument == "int") {
        arg = intValue;
    } else if (argument == "float") {
        arg = floatValue;
    } else if (argument == "string") {
        arg = stringValue;
    } else if (argument == "value") {
        arg = eventValue;
    } else if (!argument.empty()) {
        Log::Error("widget event '" + message + "' to '" + receiver->name() +
                   "': unknown argument kind '" + argument + "'");
        return;
    }
    if (!receiver->SendMessage(message, arg)) {
        Log::Error("widget event: nothing on '" + receiver->name() + "' takes the message '" +
                   message + "'");
    }
}

}  // namespace platform
