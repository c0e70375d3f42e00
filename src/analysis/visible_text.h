// Text from outside (a file name, an item of a file) shown as data: it never
// lays out a message, a report line or a caption, and it is always valid
// UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace drainedf {

// The bytes as they stand where they are printable UTF-8; each control
// character (C0, DEL, C1) and each byte that is not part of valid UTF-8
// becomes "\xHH" with two upper-case hex digits. The characters that would
// reorder or break the text around them, the bidirectional controls
// (U+202A to U+202E, U+2066 to U+2069) and the line and paragraph
// separators (U+2028, U+2029), become "\uHHHH": "drain_\u202Efdp.plt"
// never shows as "drain_tlp.pdf". A backslash stays as it is.
std::string VisibleText(std::string_view bytes);

}  // namespace drainedf
