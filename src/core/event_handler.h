// The application's one platform event handler.
#pragma once

int event_handler(int type, int par1, int par2);
