#include "core/event_handler.h"

#include <memory>

#include "core/hub.h"

namespace {

std::unique_ptr<Hub> the_messenger;

}  // namespace

int event_handler(int type, int par1, int par2) {
    if (type == EVT_INIT) {
        the_messenger = std::make_unique<Hub>();
        return 1;
    }
    if (type == EVT_EXIT) {
        the_messenger.reset();
        return 1;
    }
    // No Messenger yet, or no longer: there is nothing to route to.
    if (!the_messenger) return 0;
    request::Handle_Event event{type, par1, par2, 0};
    return the_messenger->send(event).result;
}
