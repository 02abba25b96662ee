// The program's output as well-formed UTF-8: each ill-formed sequence becomes
// U+FFFD, and a character split between two writes waits until it is whole.
#pragma once

#include <string>

class Utf8_Mender {
public:
    // What of the bytes so far is whole, mended; an unfinished last character is kept back.
    std::string mend(const std::string& bytes);
    // The same, appended to `out`.
    void mend(const std::string& bytes, std::string& out);

private:
    std::string held;
};
