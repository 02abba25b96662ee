/*
 * Hands control to the framework, which calls the handler with events.
 */
#include "core/event_handler.h"
#include "inkview.h"

int main() {
    InkViewMain(event_handler);
    return 0;
}
