#include "menu/menu_handler.h"
