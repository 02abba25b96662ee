#include "input/rotation_handler.h"
