/*
 * Decides when the screen is redrawn and which areas go to the panel. A request made through
 * ask_repaint() becomes a repaint event of the platform's; the redraw can then learn from
 * take_own_repaint() whether it was the screen's own, and hands its areas to update(). Output is
 * paced by frame_recent, frame_waiting and answer_awaited, with two timers that end frames and
 * waits. While held is set, requests only leave pending behind, and hold_redraws(false) or
 * show_again() makes up for them.
 */
#include "screen/panel.h"

#include <algorithm>
#include <ostream>

#include "config/config.h"
#include "config/logger.h"
#include "messages/messenger.h"

namespace {

constexpr int min_font_size = 6;
constexpr int max_font_size = 72;
constexpr int font_colour = BLACK;
// The recording mark's rows, and its columns counted from the right edge.
constexpr int mark_top = 10;
constexpr int mark_bottom = 31;
constexpr int mark_width = 30;
const char* const draw_timer = "quenda_draw";
// What waits when the user writes is drawn with the answer, or this long after.
const char* const answer_timer = "quenda_answer";
constexpr int answer_wait_ms = 10;
// The timers' functions are given no object and find it here; once the destructor has set it to
// null, a timer that ends later does nothing.
Panel* current = nullptr;

// The times of the framework's kinds of update, where its library tells them.
Waveform_Times waveform_times(Messenger& messenger) {
    unsigned short answer[16] = {};
    if (!messenger.GetWaveformTimes(answer)) return Waveform_Times{};
    return waveform_times_from(answer);
}

bool is_orientation(int code) {
    return code >= 0 && code <= 3;
}

}  // namespace

Panel::Panel(Messenger& messenger, const Config& config)
    : font_name(config.font_name),
      size(config.font_size),
      orientation(GetOrientation()),
      initial_orientation(orientation),
      screen_width(ScreenWidth()),
      current_font(nullptr),
      frame_interval_ms(config.check_interval),
      waveforms(config.full_refresh, waveform_times(messenger)) {
    current = this;
    OpenScreen();
    current_font = OpenFont(font_name.c_str(), size, 1);
    if (current_font) return;
    config.logger.error() << "Can't open font '" << font_name << "' with size of " << size
                          << std::endl;
    messenger.send(message::Close{});
}

Panel::~Panel() {
    if (current == this) current = nullptr;
    if (orientation != initial_orientation) SetOrientation(initial_orientation);
    if (current_font) CloseFont(current_font);
}

void Panel::use_font() const {
    SetFont(current_font, font_colour);
}

bool Panel::change_font_size(int delta) {
    // Reckoned in long long so that a large delta cannot overflow. From size 70 a delta of 5 gives
    // 75, brought down to 72; the same delta again changes nothing and returns false.
    const long long wanted = static_cast<long long>(size) + delta;
    const long long lowest = min_font_size;
    const long long highest = max_font_size;
    const int new_size = static_cast<int>(std::min(std::max(wanted, lowest), highest));
    if (new_size == size) return false;
    // Opened before the old font is closed, so a failure leaves the font and its size as they
    // were.
    ifont* new_font = OpenFont(font_name.c_str(), new_size, 1);
    if (!new_font) return false;
    if (current_font) CloseFont(current_font);
    size = new_size;
    current_font = new_font;
    use_font();
    return true;
}

bool Panel::rotate(int new_orientation) {
    // A dialog that was cancelled may answer -1; the screen only takes 0 to 3.
    if (!is_orientation(new_orientation)) return false;
    if (new_orientation == orientation) return false;
    orientation = new_orientation;
    SetOrientation(orientation);
    screen_width = ScreenWidth();
    use_font();
    return true;
}

void Panel::ask_repaint() {
    own_repaint = true;
    // Held, the redraw waits for the release, which asks for it then.
    if (held) {
        pending = true;
        return;
    }
    Repaint();
}

void Panel::output_came() {
    // With an interval of 100 ms, output at 0 is drawn at once, while output at 30 and 60 waits
    // and goes out as one frame at 100, which starts the next interval.
    if (frame_recent && !answer_awaited) {
        frame_waiting = true;
        return;
    }
    answer_awaited = false;
    draw_frame();
}

void Panel::user_wrote(bool shown_waits) {
    if (shown_waits) frame_waiting = true;
    answer_awaited = true;
    SetWeakTimer(answer_timer, answer_wait_ended, answer_wait_ms);
}

void Panel::answer_wait_ended() {
    // answer_awaited stays set here, so an answer that comes after this frame is still drawn at
    // once.
    if (current && current->answer_awaited && current->frame_waiting) current->draw_frame();
}

bool Panel::take_waiting_frame() {
    if (!frame_waiting) return false;
    frame_waiting = false;
    own_repaint = true;
    return true;
}

void Panel::draw_frame() {
    frame_recent = true;
    frame_waiting = false;
    ask_repaint();
    SetWeakTimer(draw_timer, frame_interval_ended, frame_interval_ms);
}

void Panel::frame_interval_ended() {
    if (!current) return;
    if (current->frame_waiting) {
        current->draw_frame();
    } else {
        current->frame_recent = false;
    }
}

bool Panel::take_own_repaint() {
    const bool own = own_repaint && !whole_asked;
    own_repaint = false;
    whole_asked = false;
    return own;
}

// What waited for the panel goes out with that repaint, merged into it.
void Panel::show_again() {
    whole_asked = true;
    // Not done through hold_redraws(), which would let the waiting updates go now: waveforms stays
    // held until update() has given it the areas of this repaint.
    held = false;
    pending = false;
    updates_resume = true;
    Repaint();
}

bool Panel::defer_redraw() {
    if (held) pending = true;
    return held;
}

void Panel::hold_redraws(bool hold) {
    if (hold == held) return;
    held = hold;
    updates_resume = false;
    waveforms.hold(hold);
    if (hold || !pending) return;
    pending = false;
    ask_repaint();
}

void Panel::set_recording(bool on) {
    if (on != recording_on) mark_changed = true;
    recording_on = on;
    own_repaint = true;
}

irect Panel::mark_area() const {
    return irect{screen_width - mark_width, mark_top, mark_width, mark_bottom - mark_top, 0};
}

void Panel::draw_recording_mark(std::vector<Update_Area>& areas) {
    const irect mark = mark_area();
    const bool reached = std::any_of(areas.begin(), areas.end(), [&](const Update_Area& area) {
        // Only rows are compared: an area of rows 0 to 9, or one from row 31 down, does not reach
        // the mark.
        return area.rect.y < mark.y + mark.h && area.rect.y + area.rect.h > mark.y;
    });
    // Drawn again each time: a redraw of the rows under it may have cleared it.
    if (recording_on) draw_mark();
    if ((recording_on && reached) || mark_changed) areas.push_back(Update_Area{mark, false});
    mark_changed = false;
}

Update_Area Panel::whole_screen(bool grey) const {
    return Update_Area{irect{0, 0, ScreenWidth(), ScreenHeight(), 0}, grey};
}

// A filled triangle pointing right in the top right corner, two columns per step.
void Panel::draw_mark() const {
    // Each step shortens the lines by a row at both ends: rows 10 to 30 at k 0, 19 to 21 at k 9.
    // They fill 20 of the mark's 30 columns and leave 10 free at the right.
    for (int k = 0; k < 10; ++k) {
        const int x = screen_width - mark_width + 2 * k;
        DrawLine(x, mark_top + k, x, mark_bottom - 1 - k, BLACK);
        DrawLine(x + 1, mark_top + k, x + 1, mark_bottom - 1 - k, BLACK);
    }
}

void Panel::update(const std::vector<Update_Area>& areas) {
    waveforms.send(merged_areas(areas, 0, areas.size()));
    // The hold ends only after the send, so that the updates held meet the new areas first. If a
    // dialog has opened since show_again(), its own hold stays.
    if (!updates_resume || held) return;
    updates_resume = false;
    waveforms.hold(false);
}

void Panel::refresh() {
    waveforms.full_next();
    ask_repaint();
}
