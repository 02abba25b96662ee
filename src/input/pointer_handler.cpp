#include "input/pointer_handler.h"
