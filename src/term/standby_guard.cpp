/*
 * Switches standby through iv_sleepmode, where 0 prevents it and 1 allows it.
 */
#include "term/standby_guard.h"

#include "inkview.h"

Standby_Guard::~Standby_Guard() {
    if (prevented) iv_sleepmode(1);
}

void Standby_Guard::update(bool command_running) {
    // Even Keep_Awake::always takes hold only at the first call.
    const bool wanted = mode == Keep_Awake::always || (mode == Keep_Awake::busy && command_running);
    if (wanted == prevented) return;
    prevented = wanted;
    iv_sleepmode(prevented ? 0 : 1);
}
