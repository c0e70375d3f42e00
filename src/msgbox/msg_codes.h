// Named values of ShowMsg's arguments: the Buttons of the application's own
// calls, and the positions that centre the box. The bits are those of the
// platform's standard message box styles (see msg_layout.h for their masks).
#pragma once

#include <cstdint>

namespace drainedf::msgbox {

// Buttons: the button set in the low four bits, the icon code times 16 in the
// next four.
inline constexpr std::int32_t kButtonsOk = 0;             // one "OK" button
inline constexpr std::int32_t kIconExclamation = 3 * 16;  // the warning icon
inline constexpr std::int32_t kIconInformation = 4 * 16;  // the information icon

// The error box: exclamation icon, one "OK" button (48).
inline constexpr std::int32_t kExclamationOk = kIconExclamation | kButtonsOk;
// The help box: information icon, one "OK" button (64).
inline constexpr std::int32_t kInformationOk = kIconInformation | kButtonsOk;

// X and Y: centred over the owner (over the screen when there is none), or
// centred on the screen whatever the owner.
inline constexpr std::int32_t kCentreOnOwner = -1;
inline constexpr std::int32_t kCentreOnScreen = -2;

}  // namespace drainedf::msgbox
