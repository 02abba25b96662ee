// A source that keeps to the C++14 library: check-sdk-headers passes it.
#include <string>

#include "inkview.h"

std::string width() {
    return std::to_string(ScreenWidth());
}
