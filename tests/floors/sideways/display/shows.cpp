#include "vt/emulated_screen.h"
