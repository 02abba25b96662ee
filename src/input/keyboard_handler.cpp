#include "input/keyboard_handler.h"
