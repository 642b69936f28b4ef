// The currency store. This version sells no gems: opening it says so in a dialog of its own.
#pragma once

class Bank {
public:
    static constexpr const char* kUnavailablePath = "ini/dialogs/bank_unavailable.xml";

    // Pushes the "not available" dialog over the running screen.
    static void open();
};
