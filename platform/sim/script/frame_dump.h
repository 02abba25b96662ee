// A pushed frame's drawing calls as text, one call a line:
//   string X Y TEXT
//   fill X Y W H COLOUR
//   line X1 Y1 X2 Y2 COLOUR
//   panel UPDATES MS BUSY WAITED AREA FLASHED BLOCKED   the session's panel totals so far
//   standby allowed       or prevented: what the application last asked of
//                         iv_sleepmode (allowed when it never asked)
//   dialog KIND X Y W H   while a dialog is open: keyboard, menu, rotate or
//                         message, and the rectangle it covers
//   update KIND X Y W H   last: the kind's name (soft, full, partial, dynamic,
//                         partial-bw, partial-du4, dynamic-bw, dynamic-a2) and
//                         the rectangle covered
// COLOUR in decimal (0 is black); in TEXT the bytes below 0x20, 0x7f and the
// backslash are written as \xHH, so every call stays on its line.
#pragma once

#include <optional>
#include <string>

#include "sim.h"

namespace sim {

std::string dump_frame(const Frame& frame, const Panel_Totals& totals, bool standby_allowed,
                       const std::optional<Dialog_Area>& dialog = std::nullopt);
std::string escape_dump_text(const std::string& text);

}  // namespace sim
