#include "core/hub.h"
