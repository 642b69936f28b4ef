// The keys the game listens to. Android's back button and the desktop Escape key are one
// code, BACK, so screens handle "back" once for both platforms.
#pragma once

namespace engine {

enum class KeyCode : int {
    NONE = 0,
    BACK,
    MENU,
    ENTER,
    SPACE,
    TAB,
    BACKSPACE,
    DELETE,
    LEFT_ARROW,
    RIGHT_ARROW,
    UP_ARROW,
    DOWN_ARROW,
    LEFT_SHIFT,
    RIGHT_SHIFT,
    LEFT_CTRL,
    RIGHT_CTRL,
    LEFT_ALT,
    RIGHT_ALT,
    NUM_0, NUM_1, NUM_2, NUM_3, NUM_4, NUM_5, NUM_6, NUM_7, NUM_8, NUM_9,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
};

}  // namespace engine
