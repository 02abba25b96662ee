// The times of the kinds of update, read from the library's answer by waveform.
#include "screen/waveform_times.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// A case lists only the waveforms that answer. With 2 at 400 and 5 at 700, the first expected time
// is waveform 2's own 400, the second is the longer of the two, 700, and the third stays at 260
// because neither 1 nor 4 answered.
struct Case {
    const char* name;
    std::map<int, unsigned short> answer;  // waveform number: time
    Waveform_Times expected;
};

TEST(Waveform_Times, EachKindTakesTheLongestOfItsWaveformsOrTheTable) {
    const Case cases[] = {
        {"nothing answered", {}, {600, 450, 260}},
        {"as the simulator answers",
         {{1, 260}, {2, 600}, {4, 125}, {5, 450}, {8, 260}},
         {600, 600, 260}},
        {"GL16 longer than GC16", {{2, 400}, {5, 700}}, {400, 700, 260}},
        {"A2 only", {{4, 120}}, {600, 450, 120}},
        {"A2 longer than DU", {{1, 200}, {4, 300}}, {600, 450, 300}},
        {"waveforms the kinds never use",
         {{0, 2000}, {3, 900}, {6, 99}, {7, 99}, {8, 999}},
         {600, 450, 260}},
    };
    for (const Case& c : cases) {
        unsigned short answer[16] = {};
        // Waveforms a case leaves out stay 0, which counts as no answer. The numbers in a case
        // must stay below 16, the length of the array.
        for (const auto& entry : c.answer) answer[entry.first] = entry.second;
        const Waveform_Times times = waveform_times_from(answer);
        EXPECT_EQ(times.full_ms, c.expected.full_ms) << c.name;
        EXPECT_EQ(times.greyscale_ms, c.expected.greyscale_ms) << c.name;
        EXPECT_EQ(times.monochrome_ms, c.expected.monochrome_ms) << c.name;
    }
}

}  // namespace
