/*
 * Makes text harmless as HTML data: bytes from outside first have control characters and invalid
 * UTF-8 spelled out, and the result is then escaped one character at a time.
 */
#include "report/html_text.h"

#include "analysis/visible_text.h"

namespace drainedf {

std::string HtmlEscaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string HtmlText(std::string_view bytes) { return HtmlEscaped(VisibleText(bytes)); }

}  // namespace drainedf
