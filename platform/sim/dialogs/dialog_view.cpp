/*
 * Lays out the open dialog, draws it and tells which part of it lies at a point. Each kind of
 * dialog has a function that computes its rectangles from the dialog's state and the panel's size,
 * and both the drawing and the hit tests work from that result or from the same row constants, so
 * what is seen and what is hit agree. Nothing is cached between calls except the font, whose
 * measured widths decide the size of menus and of the rotate box and where text is wrapped or cut.
 * draw_open_dialog() picks the drawing by the kind held in the shared state.
 */
#include "dialog_view.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <string>
#include <utility>

#include "glyph_cache.h"
#include "state.h"

namespace sim {

namespace {

constexpr int text_size = 24;
constexpr int padding = 8;
// With these values a row is 24 + 2 * 8 = 40 pixels and a key cell 48. Drawing, box heights and
// the division that finds a tapped row all use this constant, so they change together.
constexpr int row_height = text_size + 2 * padding;
constexpr int border = 2;
constexpr int mark_column = 28;   // left of a menu entry: the current choice's bullet
constexpr int arrow_column = 28;  // right of a menu entry: a submenu's arrow
constexpr int key_columns = 12;
constexpr int key_height = row_height + padding;
constexpr int key_gap = 2;  // around a key's frame, inside its cell
constexpr Colour black{0x000000};
constexpr Colour white{0xffffff};
constexpr Colour grey{0x969696};

// The dialogs' own font, kept for the process.
Glyph_Cache& ui_font() {
    // Opened on first use and then shared. The built-in proportional font stands in both when the
    // family isn't found and when its file can't be opened.
    static const std::shared_ptr<Glyph_Cache> font = [] {
        const std::optional<Font_File> file = find_family("DejaVu Sans");
        std::shared_ptr<Glyph_Cache> opened =
            file ? Glyph_Cache::open_file(*file, text_size, true) : nullptr;
        return opened ? opened : Glyph_Cache::open_builtin(Builtin::Prop, text_size, true);
    }();
    return *font;
}

void text(Canvas& panel, int x, int y, const std::string& line, Colour colour = black) {
    ui_font().draw(panel, x, y, line.c_str(), colour);
}

int text_width(const std::string& line) {
    return ui_font().width(line.c_str());
}

// The white fill hides the application underneath. The border is made of one-pixel frames, each
// one pixel further in, so it lies wholly inside the given rectangle.
void box(Canvas& panel, int x, int y, int w, int h) {
    panel.fill(x, y, w, h, white);
    for (int i = 0; i < border; ++i) panel.frame(x + i, y + i, w - 2 * i, h - 2 * i, black);
}

// The tail of line that fits in width, so the end of a long text stays in view.
std::string fitting_tail(const std::string& line, int width) {
    // Drops from the front until the rest fits. When nothing fits, as with a width of 0 or less,
    // the result is empty.
    size_t start = 0;
    while (start < line.size() && text_width(line.substr(start)) > width) ++start;
    return line.substr(start);
}

// The closing end_of_menu entry isn't counted, and a null list has no entries.
int entry_count(const imenu* items) {
    int count = 0;
    if (items) {
        for (const imenu* item = items; item->type != sim::end_of_menu; ++item) ++count;
    }
    return count;
}

// The frame is inset by key_gap but the label is centred in the whole cell: a cell of 60 by 48
// gets a frame of 56 by 44, and its text starts 12 pixels below the cell's top.
void draw_key(Canvas& panel, const Keyboard_Key& key, bool inverted) {
    const irect& at = key.rect;
    const int x = at.x + key_gap;
    const int y = at.y + key_gap;
    const int w = at.w - 2 * key_gap;
    const int h = at.h - 2 * key_gap;
    if (inverted) {
        panel.fill(x, y, w, h, black);
    } else {
        panel.frame(x, y, w, h, black);
    }
    text(panel, at.x + (at.w - text_width(key.label)) / 2, at.y + (at.h - text_size) / 2, key.label,
         inverted ? white : black);
}

void draw_keyboard(Canvas& panel, const Keyboard_Dialog& dialog) {
    const Keyboard_View view = keyboard_view(dialog, panel.width(), panel.height());
    const irect& at = view.rect;
    box(panel, at.x, at.y, at.w, at.h);
    text(panel, padding, view.title_y, dialog.title);
    if (dialog.custom) {
        const std::string heading = "Custom layout: ";
        // The heading's own width is taken off first, so heading and file name together stay
        // between the paddings.
        text(panel, padding, view.layout_y,
             heading + fitting_tail(dialog.layout, at.w - 2 * padding - text_width(heading)), grey);
    }
    const irect& field = view.field;
    panel.frame(field.x, field.y, field.w, field.h, black);
    // One padding is for the left side; the other two leave at least 16 pixels on the right, where
    // the cursor stands 1 pixel after the text and is 2 wide.
    const std::string shown = fitting_tail(dialog.text, field.w - 3 * padding);
    text(panel, field.x + padding, field.y + padding, shown);
    const int cursor = field.x + padding + text_width(shown) + 1;
    panel.fill(cursor, field.y + padding / 2, 2, field.h - padding, black);

    for (const Keyboard_Key& key : view.keys) {
        // Shift is inverted whether it is on for one key or locked; only its label tells the two
        // apart. OK is inverted at all times.
        const bool shift_on =
            key.kind == Keyboard_Key::Kind::Shift && dialog.shift != Keyboard_Dialog::Shift::Off;
        draw_key(panel, key, shift_on || key.kind == Keyboard_Key::Kind::Confirm);
    }
}

void draw_menu_box(Canvas& panel, const Menu_Box& menu) {
    const irect& at = menu.rect;
    box(panel, at.x, at.y, at.w, at.h);
    // Rows start just inside the top border, the same origin that menu_row_at() counts from.
    int row = at.y + border;
    // A menu taller than the panel goes on below it, undrawn.
    for (const imenu* item = menu.items;
         item && item->type != sim::end_of_menu && row < panel.height(); ++item) {
        const std::string label = item->text ? item->text : "";
        const Colour colour = item->type == ITEM_INACTIVE ? grey : black;
        text(panel, at.x + border + mark_column, row + padding, label, colour);
        if (item->type == ITEM_BULLET) {
            panel.fill(at.x + border + mark_column / 2 - 4, row + row_height / 2 - 4, 8, 8, black);
        }
        if (item->type == ITEM_SUBMENU) {
            const int tip = at.x + at.w - border - padding;
            // Seven upright lines, each a pixel shorter at both ends than the one before, make a
            // triangle pointing right: the first reaches 7 pixels above and below the row's
            // middle, the last 1.
            for (int i = 0; i < 7; ++i) {
                panel.line(tip - 7 + i, row + row_height / 2 - 7 + i, tip - 7 + i,
                           row + row_height / 2 + 7 - i, colour);
            }
        }
        row += row_height;
    }
}

const char* const orientation_choices[] = {"0  Portrait", "1  Landscape", "2  Landscape, turned",
                                           "3  Portrait, upside down"};

void draw_rotate_box(Canvas& panel) {
    const irect at = rotate_box_rect(panel.width(), panel.height());
    box(panel, at.x, at.y, at.w, at.h);
    text(panel, at.x + border + padding, at.y + border + padding, "Orientation");
    for (int n = 0; n < 4; ++n) {
        // The heading takes row 0, so orientation n stands on row n + 1; rotate_choice_at() undoes
        // this offset.
        const int row = at.y + border + (n + 1) * row_height;
        text(panel, at.x + border + mark_column, row + padding, orientation_choices[n]);
        if (n == state().orientation) {
            panel.fill(at.x + border + mark_column / 2 - 4, row + row_height / 2 - 4, 8, 8, black);
        }
    }
}

// Kept on the panel as far as it fits.
int clamped(int at, int size, int room) {
    // The lower limit is applied last, so something larger than the room starts at 0 and runs off
    // the far end. In a room of 600, position 500 with size 200 becomes 400, and with size 700
    // becomes 0.
    return std::max(std::min(at, room - size), 0);
}

// The length two spans have in common. Spans from 0 and from 6, each 10 long, share 4; without the
// outer max, spans that lie apart would give a negative length, and two of those would multiply to
// a false area.
int overlap(int start, int length, int other_start, int other_length) {
    return std::max(
        std::min(start + length, other_start + other_length) - std::max(start, other_start), 0);
}

int covered_area(const irect& a, const irect& b) {
    return overlap(a.x, a.w, b.x, b.w) * overlap(a.y, a.h, b.y, b.h);
}

// Where a submenu of that size goes: beside the entry on the given row of its
// menu when there is room, the right side first; otherwise where it covers the
// least of that menu, above or below the entry rather than over it, the nearer
// place first among those that cover as little.
irect submenu_rect(const irect& menu, int row, irect submenu, int panel_width, int panel_height) {
    const irect entry{menu.x + border, menu.y + border + row * row_height, menu.w - 2 * border,
                      row_height, 0};
    // The boxes overlap by one border's width, so the two frames meet as a single line. For a menu
    // at x 100 and 200 wide, the right place is 298; a submenu 150 wide would start at -48 on the
    // left, which doesn't fit.
    const int beside[] = {menu.x + menu.w - border, menu.x - submenu.w + border};
    // Taking the border off puts the submenu's first row level with the entry that opened it,
    // unless the panel's edge pushes it up or down.
    const int level = clamped(entry.y - border, submenu.h, panel_height);
    for (const int x : beside) {
        if (x >= 0 && x + submenu.w <= panel_width) return irect{x, level, submenu.w, submenu.h, 0};
    }
    // Next to the entry, then clear of the whole menu.
    const int ys[] = {level, entry.y + entry.h, entry.y - submenu.h, menu.y + menu.h - border,
                      menu.y - submenu.h + border};
    irect best{};
    std::pair<bool, int> best_cost{true, INT_MAX};  // hides the entry, pixels of the menu hidden
    for (const int y : ys) {
        for (const int x : beside) {
            // Places are clamped before their cost is taken, because the clamping itself can push
            // the box over the entry.
            const irect candidate{clamped(x, submenu.w, panel_width),
                                  clamped(y, submenu.h, panel_height), submenu.w, submenu.h, 0};
            const std::pair<bool, int> cost{covered_area(candidate, entry) > 0,
                                            covered_area(candidate, menu)};
            // Pairs compare their first member first, so any place that leaves the entry in view
            // beats any that hides it, however much of the menu it covers. The strict comparison
            // keeps the earlier place on a tie, which makes the order of ys and beside part of the
            // rule.
            if (cost < best_cost) {
                best = candidate;
                best_cost = cost;
            }
        }
    }
    return best;
}

// The keys' two pages, a row a string, above the row of Shift, space, backspace and OK.
const char* const key_rows[2][4] = {
    {"1234567890-=", "qwertyuiop[]", "asdfghjkl;'\\", "zxcvbnm,./`"},
    {"!@#$%^&*()_+", "QWERTYUIOP{}", "ASDFGHJKL:\"|", "ZXCVBNM<>?~"},
};

}  // namespace

Keyboard_View keyboard_view(const Keyboard_Dialog& dialog, int panel_width, int panel_height) {
    using Kind = Keyboard_Key::Kind;
    using Shift = Keyboard_Dialog::Shift;
    Keyboard_View view;
    const int heading_rows = dialog.custom ? 2 : 1;
    // The rows are the headings and the field; the five key rows are four of characters and the
    // bottom one. The paddings go above the title, under the field and under the keys. A plain
    // keyboard is 80 + 240 + 24 = 344 pixels high, a custom one 384. Changing the steps of y below
    // means changing this sum.
    const int height = (heading_rows + 1) * row_height + 5 * key_height + 3 * padding;
    const int top = dialog.at_top ? 0 : std::max(panel_height - height, 0);
    view.rect = irect{0, top, panel_width, height, 0};

    int y = view.rect.y + padding;
    view.title_y = y;
    y += row_height;
    if (dialog.custom) {
        view.layout_y = y;
        y += row_height;
    }
    view.field = irect{padding, y, panel_width - 2 * padding, row_height, 0};
    y += row_height + padding;

    // On a panel 600 wide a unit is 584 / 12 = 48. The minimum of 1 keeps the cells from vanishing
    // on a very narrow panel.
    const int unit = std::max((panel_width - 2 * padding) / key_columns, 1);
    // Shift for one key and locked Shift show the same second page.
    for (const char* row : key_rows[dialog.shift == Shift::Off ? 0 : 1]) {
        const int count = static_cast<int>(std::char_traits<char>::length(row));
        // Each row is centred by its own length: with a unit of 48 on 600 pixels, a row of 12 keys
        // starts at 12 and one of 11 at 36.
        int x = (panel_width - count * unit) / 2;
        for (int k = 0; k < count; ++k, x += unit) {
            view.keys.push_back(
                Keyboard_Key{Kind::Character, irect{x, y, unit, key_height, 0}, {row[k]}, row[k]});
        }
        y += key_height;
    }
    // The units add up to key_columns, so this row lines up with the full rows above. Other widths
    // must keep that sum.
    const struct {
        Kind kind;
        int units;
        const char* label;
        char character;
    } bottom_row[] = {
        {Kind::Shift, 2, dialog.shift == Shift::Locked ? "SHIFT" : "Shift", 0},
        {Kind::Character, 6, "", ' '},
        {Kind::Backspace, 2, "\u232b", 0},
        {Kind::Confirm, 2, "OK", 0},
    };
    int x = (panel_width - key_columns * unit) / 2;
    for (const auto& key : bottom_row) {
        view.keys.push_back(Keyboard_Key{key.kind, irect{x, y, key.units * unit, key_height, 0},
                                         key.label, key.character});
        x += key.units * unit;
    }
    return view;
}

// The far edges are excluded, so a point between two neighbouring keys belongs to one of them
// only. The result points into view.keys and is valid only as long as the view is.
const Keyboard_Key* keyboard_key_at(const Keyboard_View& view, int x, int y) {
    for (const Keyboard_Key& key : view.keys) {
        const irect& at = key.rect;
        if (x >= at.x && y >= at.y && x < at.x + at.w && y < at.y + at.h) return &key;
    }
    return nullptr;
}

irect menu_rect(const imenu* items) {
    int widest = 0;
    for (const imenu* item = items; item && item->type != sim::end_of_menu; ++item) {
        widest = std::max(widest, text_width(item->text ? item->text : ""));
    }
    irect rect{};
    // The widest label decides the width: 100 pixels of text give 4 + 28 + 100 + 8 + 28 = 168.
    // Both side columns are kept even if no entry has a bullet or an arrow, so labels start at the
    // same place in every menu.
    rect.w = 2 * border + mark_column + widest + padding + arrow_column;
    rect.h = 2 * border + entry_count(items) * row_height;
    return rect;
}

std::vector<Menu_Box> menu_boxes(const Menu_Dialog& dialog, int panel_width, int panel_height) {
    std::vector<Menu_Box> boxes;
    irect rect = menu_rect(dialog.items);
    rect.x = clamped(dialog.x, rect.w, panel_width);
    rect.y = clamped(dialog.y, rect.h, panel_height);
    boxes.push_back(Menu_Box{rect, dialog.items});
    // Each row counts in the box before it: rows 1 and 3 open entry 1 of the menu, then entry 3 of
    // that submenu. They are used as indexes unchecked, so the caller must keep them to entries
    // that have a submenu.
    for (const int row : dialog.open_rows) {
        const imenu* items = boxes.back().items[row].submenu;
        rect = submenu_rect(boxes.back().rect, row, menu_rect(items), panel_width, panel_height);
        boxes.push_back(Menu_Box{rect, items});
    }
    return boxes;
}

int menu_row_at(const Menu_Box& box, int y) {
    const int top = box.rect.y + border;
    // Tested before the division, which rounds towards zero and would turn a point just above the
    // box into row 0. Only y is looked at here; whether x is inside the box is for the caller to
    // check.
    if (y < top) return -1;
    const int row = (y - top) / row_height;
    return row < entry_count(box.items) ? row : -1;
}

irect rotate_box_rect(int panel_width, int panel_height) {
    int width = text_width("Orientation");
    for (const char* choice : orientation_choices) width = std::max(width, text_width(choice));
    irect rect{};
    rect.w = width + 2 * border + mark_column + 2 * padding;
    // The heading and four choices, 5 * 40 + 4 = 204 pixels high.
    rect.h = 5 * row_height + 2 * border;
    rect.x = std::max((panel_width - rect.w) / 2, 0);
    rect.y = std::max((panel_height - rect.h) / 2, 0);
    return rect;
}

int rotate_choice_at(int panel_width, int panel_height, int x, int y) {
    const irect rect = rotate_box_rect(panel_width, panel_height);
    if (x < rect.x || x >= rect.x + rect.w || y < rect.y + border) return -1;
    // Row 0 is the heading and gives -1, as does anything below the fourth choice. A point 87
    // pixels below the box's top is on row 85 / 40 = 2, so the answer is orientation 1.
    const int row = (y - rect.y - border) / row_height;
    return row >= 1 && row <= 4 ? row - 1 : -1;
}

namespace {

const char* icon_mark(int icon) {
    switch (icon) {
        case ICON_ERROR:
            return "X";
        case ICON_WARNING:
            return "!";
        default:
            return "i";
    }
}

// The text's words in lines that fit the width; a word longer than a line is cut.
std::vector<std::string> wrapped(const std::string& text, int width) {
    std::vector<std::string> lines;
    std::string line;
    size_t at = 0;
    while (at < text.size()) {
        // Without a further space find() returns npos, which the min turns into the text's end; at
        // then passes the size and the loop stops.
        const size_t end = std::min(text.find(' ', at), text.size());
        const std::string word = text.substr(at, end - at);
        at = end + 1;
        const std::string longer = line.empty() ? word : line + " " + word;
        // An empty line takes the next word whatever its width; the loop below then cuts it if it
        // is too long.
        if (line.empty() || text_width(longer) <= width) {
            line = longer;
        } else {
            lines.push_back(line);
            line = word;
        }
        // Cuts off the longest beginning that fits but at least one char, so the loop ends even
        // when the width is smaller than a single letter. The remainder stays in line, and
        // following words may join it.
        while (text_width(line) > width && line.size() > 1) {
            size_t cut = line.size() - 1;
            while (cut > 1 && text_width(line.substr(0, cut)) > width) --cut;
            lines.push_back(line.substr(0, cut));
            line = line.substr(cut);
        }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

void draw_message_box(Canvas& panel, const Message_Dialog& dialog) {
    const Message_View view = message_view(dialog, panel.width(), panel.height());
    const irect& at = view.rect;
    box(panel, at.x, at.y, at.w, at.h);
    const int left = at.x + border + padding;
    const int top = at.y + border;
    panel.fill(left, top + padding, text_size, text_size, black);
    const char* mark = icon_mark(dialog.icon);
    text(panel, left + (text_size - text_width(mark)) / 2, top + padding, mark, white);
    text(panel, left + text_size + padding, top + padding, dialog.title);
    panel.line(at.x + border, top + row_height, at.x + at.w - border - 1, top + row_height, black);
    for (size_t n = 0; n < view.lines.size(); ++n) {
        // Row 0 holds the icon and the title, so text line n goes on row n + 1, below the rule.
        text(panel, left, top + static_cast<int>(n + 1) * row_height + padding, view.lines[n]);
    }
}

}  // namespace

Message_View message_view(const Message_Dialog& dialog, int panel_width, int panel_height) {
    Message_View view;
    // The box takes four fifths of the panel: at 600 wide, 480 outside and 460 for text. The lower
    // limit leaves wrapped() a positive width on a tiny panel.
    const int inner = std::max(panel_width * 4 / 5 - 2 * (border + padding), text_size);
    view.lines = wrapped(dialog.text, inner);
    view.rect.w = inner + 2 * (border + padding);
    // One row more than there are lines, for the title: three lines give 4 * 40 + 4 + 8 = 172. An
    // empty text leaves the title row alone.
    view.rect.h = static_cast<int>(view.lines.size() + 1) * row_height + 2 * border + padding;
    view.rect.x = std::max((panel_width - view.rect.w) / 2, 0);
    view.rect.y = std::max((panel_height - view.rect.h) / 2, 0);
    return view;
}

void draw_open_dialog(Canvas& panel) {
    const Dialog& dialog = state().dialog;
    if (const auto* keyboard = std::get_if<Keyboard_Dialog>(&dialog))
        draw_keyboard(panel, *keyboard);
    if (const auto* menu = std::get_if<Menu_Dialog>(&dialog)) {
        // The boxes come with the menu first, so each submenu is drawn over the one that opened
        // it.
        for (const Menu_Box& box : menu_boxes(*menu, panel.width(), panel.height()))
            draw_menu_box(panel, box);
    }
    if (std::holds_alternative<Rotate_Dialog>(dialog)) draw_rotate_box(panel);
    if (const auto* message = std::get_if<Message_Dialog>(&dialog))
        draw_message_box(panel, *message);
}

}  // namespace sim
