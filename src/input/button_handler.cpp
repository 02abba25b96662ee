#include "input/button_handler.h"
