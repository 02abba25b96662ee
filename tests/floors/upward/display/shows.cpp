#include "core/messenger.h"
