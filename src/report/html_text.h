// Text in an HTML document: everything from a file or the user is data,
// never markup.
#pragma once

#include <string>
#include <string_view>

namespace drainedf {

// The characters that HTML reads as markup (& < > " ') as character
// references; everything else as it stands. For text that is valid UTF-8
// without control characters already (the program's own words, numbers).
std::string HtmlEscaped(std::string_view text);

// Bytes from outside (a path, a note quoting a file's item) shown as data:
// their visible text (control characters and bytes that are not UTF-8 as
// "\xHH"), escaped for HTML.
std::string HtmlText(std::string_view bytes);

}  // namespace drainedf
