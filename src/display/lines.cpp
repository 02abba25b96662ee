#include "display/lines.h"
