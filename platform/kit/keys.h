// One integer code space for keys, posted pseudo-keys and window events. A character is its code
// page 437 byte (1-255); an extended key is its PC scan code times 256; window events sit in
// 0x4600-0x46FF, where no key of a PC keyboard lands.
#pragma once

namespace zor::kit {

namespace key {
constexpr int ctrl_c = 3;
constexpr int backspace = 8;
constexpr int tab = 9;
constexpr int enter = 13;
constexpr int esc = 27;
constexpr int space = 32;
constexpr int shift_tab = 0x0F00;
constexpr int f1 = 0x3B00;
constexpr int f2 = 0x3C00;
constexpr int f3 = 0x3D00;
constexpr int f4 = 0x3E00;
constexpr int f5 = 0x3F00;
constexpr int f6 = 0x4000;
constexpr int f7 = 0x4100;
constexpr int f8 = 0x4200;
constexpr int f9 = 0x4300;
constexpr int f10 = 0x4400;
constexpr int home = 0x4700;
constexpr int up = 0x4800;
constexpr int pgup = 0x4900;
constexpr int left = 0x4B00;
constexpr int right = 0x4D00;
constexpr int end = 0x4F00;
constexpr int down = 0x5000;
constexpr int pgdn = 0x5100;
constexpr int ins = 0x5200;
constexpr int del = 0x5300;

// F1 to F10 by number.
constexpr int f(int n) {
    return f1 + (n - 1) * 0x100;
}

// Alt and a letter (either case): the letter's scan code times 256; 0 for anything else.
constexpr int alt(char letter) {
    constexpr unsigned char scan[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                                        0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                                        0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
    if (letter >= 'a' && letter <= 'z') return scan[letter - 'a'] << 8;
    if (letter >= 'A' && letter <= 'Z') return scan[letter - 'A'] << 8;
    return 0;
}
} // namespace key

// Posted by a cell that wants a pick list of names served by its screen.
constexpr int kChooseListKey = 0x4500;

// Window events. A window that ends with one of them hands it to its parent form, which treats it
// as the key of the same name.
constexpr int kEventFirst = 0x4600;
constexpr int kMouseKey = 0x4601;          // a mouse click; last_mouse() tells where
constexpr int kEventMouseField = 0x4604;   // the mouse put the cursor on another field
constexpr int kEventMouseOutside = 0x4605; // a click outside an embedded window
constexpr int kEventLeave = 0x460C;        // leave the window (as Esc)
constexpr int kEventUp = 0x460D;           // leave upwards
constexpr int kEventDown = 0x460E;         // leave downwards
constexpr int kEventRight = 0x460F;        // leave to the right (as Tab)
constexpr int kEventLeft = 0x4610;         // leave to the left (as Shift-Tab)
constexpr int kEventNext = 0x4611;         // go on to the next field
constexpr int kEventExitRefused = 0x4616;  // a field refused to be left; the cursor stays
constexpr int kEventLast = 0x46FF;

// A window's exit code while it is being left with Esc.
constexpr int kEscapeExit = 0xFF01;

constexpr bool is_window_event(int code) {
    return code >= kEventFirst && code <= kEventLast;
}

// A character that can be typed into a field: blank to 255, without DEL.
constexpr bool is_printable(int code) {
    return code >= 32 && code <= 255 && code != 127;
}

} // namespace zor::kit
