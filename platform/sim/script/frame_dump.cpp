/*
 * Turns a frame into lines of text: its drawing calls in their order, then the panel totals, the
 * standby state, an open dialog if there is one, and the update. Text from the application goes
 * through one escaping function, so a newline in it cannot break the line structure.
 */
#include "frame_dump.h"

namespace sim {

namespace {

// Puts a space before each number, so the result attaches directly to a keyword: 3 and 4 give " 3
// 4".
std::string numbers(std::initializer_list<int> values) {
    std::string out;
    for (int value : values) out += " " + std::to_string(value);
    return out;
}

}  // namespace

std::string escape_dump_text(const std::string& text) {
    static const char hex[] = "0123456789abcdef";
    std::string out;
    for (const char c : text) {
        const unsigned char byte = static_cast<unsigned char>(c);
        // The test uses the unsigned byte, so UTF-8 bytes from 0x80 up pass unchanged. A tab
        // becomes \x09, and the backslash is escaped too, to keep a literal \x09 in the text
        // distinct from it.
        if (byte < 0x20 || byte == 0x7f || c == '\\') {
            out += "\\x";
            out += hex[byte >> 4];
            out += hex[byte & 0xf];
        } else {
            out += c;
        }
    }
    return out;
}

std::string dump_frame(const Frame& frame, const Panel_Totals& totals, bool standby_allowed,
                       const std::optional<Dialog_Area>& dialog) {
    std::string out;
    for (const Draw_Call& call : frame.calls) {
        switch (call.kind) {
            case Draw_Call::Kind::String:
                out += "string" + numbers({call.x, call.y}) + " " + escape_dump_text(call.text);
                break;
            case Draw_Call::Kind::Fill:
                out += "fill" + numbers({call.x, call.y, call.w, call.h, call.colour});
                break;
            case Draw_Call::Kind::Line:
                out += "line" + numbers({call.x, call.y, call.x2, call.y2, call.colour});
                break;
        }
        out += "\n";
    }
    out += "panel " + std::to_string(totals.updates) + " " + std::to_string(totals.panel_ms) + " " +
           std::to_string(totals.busy_ms) + " " + std::to_string(totals.waited_ms) + " " +
           std::to_string(totals.updated_area) + " " + std::to_string(totals.flashed_area) + " " +
           std::to_string(totals.blocked_ms) + "\n";
    out += standby_allowed ? "standby allowed\n" : "standby prevented\n";
    // Only a message box gets this extra line, ahead of its dialog line; title and text are joined
    // before escaping.
    if (dialog && dialog->kind == "message") {
        out += "message " + escape_dump_text(dialog->title + ": " + dialog->text) + "\n";
    }
    if (dialog) {
        out +=
            "dialog " + dialog->kind + numbers({dialog->x, dialog->y, dialog->w, dialog->h}) + "\n";
    }
    return out + "update " + model_of(frame.update.kind).name +
           numbers({frame.update.x, frame.update.y, frame.update.w, frame.update.h}) + "\n";
}

}  // namespace sim
