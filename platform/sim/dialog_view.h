// How the dialogs look: drawn over the application onto the panel.
#pragma once

#include "canvas.h"
#include "inkview.h"

namespace sim {

void draw_open_dialog(Canvas& panel);

// The menu's size as it would be drawn; x and y are 0.
irect menu_rect(const imenu* items);

}  // namespace sim
