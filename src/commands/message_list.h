// Several messages shown at once, as one text.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace drainedf {

// The most messages that one text lists.
inline constexpr std::size_t kMessagesListed = 8;

// The messages one after another, a blank line between two; of more than
// kMessagesListed the first ones, then "...and N more".
std::string MessageList(const std::vector<std::string>& messages);

}  // namespace drainedf
