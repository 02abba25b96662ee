#include "config/utils.h"
