// How long each kind of update the terminal sends stays on the panel, from
// the times the framework's library gives per waveform, or a table of its own.
#pragma once

// In milliseconds; the defaults are the table used where the library tells nothing.
struct Waveform_Times {
    int full_ms = 600;
    int greyscale_ms = 450;
    int monochrome_ms = 260;
};

// The library's answer, 16 times indexed by the panel controller's waveform.
Waveform_Times waveform_times_from(const unsigned short answer[16]);
