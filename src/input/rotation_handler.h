// The orientation dialog, opened from the menu's Rotate entry.
#pragma once

#include "config/handling.h"

class Config;
class Messenger;

class Rotation_Handler {
public:
    Rotation_Handler(Messenger& messenger, Config& config);
    ~Rotation_Handler();
    // Not copyable: the constructor registers this object's own address with s_handling_rotation
    // and the destructor withdraws it, so a copy would withdraw an address never registered.
    Rotation_Handler(const Rotation_Handler&) = delete;
    Rotation_Handler& operator=(const Rotation_Handler&) = delete;

    void show();
    void rotation_handler(int orientation);
    static void static_rotation_handler(int orientation);

    static Handling<Rotation_Handler> s_handling_rotation;

private:
    Messenger& messenger;
};
