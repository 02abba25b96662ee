#include "config/logger.h"
