#include "menu/submenu.h"
