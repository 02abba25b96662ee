#include "display/line.h"
