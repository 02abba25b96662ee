/*
 * Runs the application on one thread, paced by the steady clock. Events and tasks posted from
 * other threads wait in two queues under the mutex; run_for, run_until and run_ready repeat
 * turn(), which takes from those queues and fires timers and repaints, and the first two sleep
 * between turns. The application itself lives in state(), so constructing a Loop starts the wall
 * clock there and destroying it stops it. Drivers are found by name in maps that static
 * registration objects fill.
 */
#include "loop.h"

#include <algorithm>
#include <map>

#include "state.h"

namespace sim {

namespace {

using Steady = std::chrono::steady_clock;

// Under the wall clock the frames of a long run would fill memory: the loop
// keeps the latest ones.
constexpr size_t kept_frames = 64;

// A run without a deadline still wakes now and then, so no time overflows.
constexpr std::chrono::hours longest_sleep{1};

// A static local is built on first use, so registration objects in other source files can reach
// the map during static initialization, whatever order those files are initialized in.
std::map<std::string, Driver_Check>& checks() {
    static std::map<std::string, Driver_Check> registered;
    return registered;
}

std::map<std::string, Driver>& drivers() {
    static std::map<std::string, Driver> registered;
    return registered;
}

// Timers are due on the simulator's clock, so the due time is converted to steady time: with
// wall_start_ms 5000, a timer due at 5300 falls 300 ms after wall_start. The far maximum stands
// for no timer.
Steady::time_point next_timer_time() {
    const State& s = state();
    const std::optional<long> due = s.handler ? s.timers.next_due() : std::nullopt;
    if (!due || !s.wall_start) return Steady::time_point::max();
    return *s.wall_start + std::chrono::milliseconds(*due - s.wall_start_ms);
}

}  // namespace

// The clock carries on from manual_now, so timers set before the Loop existed keep their distance
// from the present.
Loop::Loop(iv_handler handler) {
    State& s = state();
    s.wall_start_ms = s.manual_now;
    s.wall_start = Steady::now();
    s.handler = handler;
    s.exited = false;
    s.frame_limit = kept_frames;
}

Loop::~Loop() {
    State& s = state();
    // Read before wall_start is reset: afterwards clock_now() answers manual_now, and time would
    // fall back to where the Loop began.
    s.manual_now = clock_now();
    s.wall_start.reset();
    s.frame_limit = 0;
    s.frame_listener = nullptr;
    s.panel_listener = nullptr;
}

void Loop::start() {
    deliver(EVT_INIT, 0, 0);
    deliver_pending_repaint();
}

void Loop::finish() {
    end_application();
}

void Loop::run_for(int ms) {
    const Steady::time_point deadline = Steady::now() + std::chrono::milliseconds(std::max(ms, 0));
    while (true) {
        turn();
        // Tested after the turn, so a zero or negative ms still runs one turn.
        if (Steady::now() >= deadline) return;
        sleep_until(std::min(deadline, next_timer_time()));
    }
}

bool Loop::run_until(const std::function<bool()>& done, int timeout_ms) {
    const bool limited = timeout_ms >= 0;
    const Steady::time_point deadline =
        limited ? Steady::now() + std::chrono::milliseconds(timeout_ms) : Steady::time_point::max();
    if (done()) return true;
    while (true) {
        turn();
        if (done()) return true;
        if (limited && Steady::now() >= deadline) return false;
        sleep_until(std::min(deadline, next_timer_time()));
    }
}

std::optional<std::chrono::milliseconds> Loop::run_ready() {
    while (true) {
        {
            // The lock covers ready() alone, since turn() locks the same non-recursive mutex.
            std::lock_guard<std::mutex> lock(mutex);
            if (!ready()) break;
        }
        turn();
    }
    const Steady::time_point next = next_timer_time();
    if (next == Steady::time_point::max()) return std::nullopt;
    // Rounded up, because a wait of 0.4 ms cut to 0 would have the driver call again before the
    // timer is due. A timer already late gives 0.
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(next - Steady::now());
    return std::max(wait, std::chrono::milliseconds(0));
}

void Loop::post_event(int type, int par1, int par2) {
    {
        std::lock_guard<std::mutex> lock(mutex);
        inputs.push_back(Input{type, par1, par2, std::nullopt});
    }
    wake.notify_one();
}

void Loop::post_touch_event(int type, int par1, int par2, std::vector<iv_mtinfo> points) {
    {
        std::lock_guard<std::mutex> lock(mutex);
        inputs.push_back(Input{type, par1, par2, std::move(points)});
    }
    wake.notify_one();
}

void Loop::post(std::function<void()> task) {
    {
        std::lock_guard<std::mutex> lock(mutex);
        tasks.push_back(std::move(task));
    }
    wake.notify_one();
}

bool Loop::app_closed() const {
    return state().closed;
}
bool Loop::app_ended() const {
    return state().exited;
}

void Loop::on_frame(std::function<void(const Frame&)> listener) {
    state().frame_listener = std::move(listener);
}

void Loop::on_panel_change(std::function<void()> listener) {
    state().panel_listener = std::move(listener);
}

void Loop::turn() {
    std::deque<std::function<void()>> due_tasks;
    {
        std::lock_guard<std::mutex> lock(mutex);
        // Tasks are swapped out and run unlocked, so a task may itself call post(); what it posts
        // waits for the next turn.
        due_tasks.swap(tasks);
    }
    for (const std::function<void()>& task : due_tasks) task();

    State& s = state();
    if (s.closed && !s.exited) {
        end_application();
        return;
    }
    if (!s.handler) {
        // Without a handler the inputs have no receiver. Left queued, they would keep ready() true
        // and run_ready() would not return.
        std::lock_guard<std::mutex> lock(mutex);
        inputs.clear();
        return;
    }
    fire_due_timers(clock_now());
    deliver_pending_repaint();

    std::optional<Input> input;
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (!inputs.empty()) {
            input = std::move(inputs.front());
            inputs.pop_front();
        }
    }
    // The event has already left the queue here, so one that meets an open dialog is gone, not
    // held until the dialog closes.
    if (!input || !std::holds_alternative<std::monostate>(s.dialog)) return;
    if (input->points) set_touch_points(*input->points);
    deliver(input->type, input->par1, input->par2);
}

bool Loop::ready() const {
    const State& s = state();
    if (!tasks.empty() || !inputs.empty()) return true;
    if (!s.handler) return false;
    return s.repaint_pending || (s.closed && !s.exited) || next_timer_time() <= Steady::now();
}

// ready() is checked under the lock that the wait then releases, so a post made just before is not
// missed. The wait watches the queues alone: timers and repaints change on this thread, which is
// asleep.
void Loop::sleep_until(Steady::time_point deadline) {
    std::unique_lock<std::mutex> lock(mutex);
    if (ready()) return;
    const Steady::time_point latest = Steady::now() + longest_sleep;
    wake.wait_until(lock, std::min(deadline, latest),
                    [&] { return !tasks.empty() || !inputs.empty(); });
}

Driver_Registration::Driver_Registration(const char* name, Driver driver, Driver_Check check) {
    drivers()[name] = driver;
    if (check) checks()[name] = check;
}

Driver find_driver(const std::string& name) {
    const auto found = drivers().find(name);
    return found == drivers().end() ? nullptr : found->second;
}

// An unregistered name also answers 0, so find_driver() has to tell whether the driver exists.
int check_driver(const std::string& name) {
    const auto found = checks().find(name);
    return found == checks().end() ? 0 : found->second();
}

}  // namespace sim
