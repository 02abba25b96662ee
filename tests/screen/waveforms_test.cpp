// The kind each area goes out on, full updates every Nth redraw, and the
// greyscale update that follows monochrome ones once the screen is quiet.
#include "screen/waveforms.h"

#include <gtest/gtest.h>

#include <vector>

#include "sim.h"

namespace {

using Kind = sim::Update::Kind;

class Waveforms_Test : public ::testing::Test {
protected:
    // Frames and the clock belong to the simulator and outlive a test, so each test starts from a
    // reset and can count frames from index 0.
    Waveforms_Test() { sim::reset(); }

    static Update_Area area(int x, int y, int w, int h, bool grey) {
        return Update_Area{irect{x, y, w, h, 0}, grey};
    }

    // Gives the kinds in the order the updates went out, beginning with frame number first; an
    // index past the end gives an empty list.
    static std::vector<Kind> kinds_since(size_t first) {
        std::vector<Kind> kinds;
        for (size_t n = first; n < sim::frames().size(); ++n) {
            kinds.push_back(sim::frames()[n].update.kind);
        }
        return kinds;
    }
};

TEST_F(Waveforms_Test, BlackAndWhiteGoesMonochromeAndGreyGoesGreyscale) {
    Waveforms waveforms(0, Waveform_Times{});
    waveforms.send({area(0, 0, 10, 10, false), area(100, 100, 10, 10, true)});
    EXPECT_EQ(kinds_since(0), (std::vector<Kind>{Kind::PartialBW, Kind::Partial}));
    waveforms.send({});
    EXPECT_EQ(sim::frames().size(), 2u) << "nothing to send, nothing sent";
}

// With N at 2, redraws two and four each go out as a single full update in place of their two
// areas, so four redraws make 2 + 1 + 2 + 1 = 6 frames.
TEST_F(Waveforms_Test, EveryNthRedrawIsOneFullUpdate) {
    Waveforms waveforms(2, Waveform_Times{});
    for (int n = 0; n < 4; ++n) {
        waveforms.send({area(0, 0, 10, 10, false), area(50, 0, 10, 10, false)});
        // Lets even a full update finish before the next redraw; otherwise the next areas would
        // wait in the queue and could be merged, changing the count.
        sim::advance(Waveform_Times{}.full_ms + Update_Queue::settle_ms);
    }
    EXPECT_EQ(kinds_since(0), (std::vector<Kind>{Kind::PartialBW, Kind::PartialBW, Kind::Full,
                                                 Kind::PartialBW, Kind::PartialBW, Kind::Full}));
    sim::advance(Waveforms::quiet_ms * 2);
    EXPECT_EQ(sim::last_frame()->update.kind, Kind::Full)
        << "a full update leaves nothing to restore";
}

TEST_F(Waveforms_Test,
       AQuietMomentAfterMonochromeUpdatesBringsOneGreyscaleUpdateOfWhatTheyCovered) {
    Waveforms waveforms(0, Waveform_Times{});
    waveforms.send({area(10, 20, 30, 40, false)});
    // The second area comes 100 ms before the quiet period would end and starts it afresh, so the
    // wait below is counted from this send.
    sim::advance(Waveforms::quiet_ms - 100);
    waveforms.send({area(100, 200, 10, 10, false)});
    sim::advance(Waveforms::quiet_ms - 1);
    EXPECT_EQ(sim::frames().size(), 2u) << "not quiet long enough yet";
    sim::advance(1);
    ASSERT_EQ(sim::frames().size(), 3u);
    const sim::Update& restore = sim::last_frame()->update;
    EXPECT_EQ(restore.kind, Kind::Partial);
    // The restore is the box around both areas: x runs from 10 to 110 and y from 20 to 210, hence
    // a width of 100 and a height of 190.
    EXPECT_EQ(restore.x, 10);
    EXPECT_EQ(restore.y, 20);
    EXPECT_EQ(restore.w, 100);
    EXPECT_EQ(restore.h, 190);
    sim::advance(Waveforms::quiet_ms * 2);
    EXPECT_EQ(sim::frames().size(), 3u) << "once";
}

TEST_F(Waveforms_Test, NoRestoreWhenAGreyscaleUpdateCoveredItOrWhileHeld) {
    Waveforms covered(0, Waveform_Times{});
    covered.send({area(10, 10, 10, 10, false)});
    // The grey area spans 0 to 100 both ways and so contains the monochrome one at 10 to 20,
    // leaving nothing to restore.
    covered.send({area(0, 0, 100, 100, true)});
    sim::advance(Waveforms::quiet_ms * 2);
    EXPECT_EQ(sim::frames().size(), 2u);

    // Empties the frame list, so the counts below belong to the second object alone.
    sim::reset();
    Waveforms held(0, Waveform_Times{});
    held.send({area(10, 10, 10, 10, false)});
    held.hold(true);
    sim::advance(Waveforms::quiet_ms * 2);
    EXPECT_EQ(sim::frames().size(), 1u) << "a dialog is open";
    held.hold(false);
    sim::advance(Waveforms::quiet_ms);
    ASSERT_EQ(sim::frames().size(), 2u);
    EXPECT_EQ(sim::last_frame()->update.kind, Kind::Partial);
}

}  // namespace
