/*
 * Joins messages into one text, cut at kMessagesListed: ten messages give eight, then "...and 2
 * more"; none give an empty text.
 */
#include "commands/message_list.h"

namespace drainedf {

std::string MessageList(const std::vector<std::string>& messages) {
  std::string list;
  for (std::size_t i = 0; i < messages.size() && i < kMessagesListed; ++i)
    list += (i > 0 ? "\n\n" : "") + messages[i];
  if (messages.size() > kMessagesListed)
    list += "\n\n...and " + std::to_string(messages.size() - kMessagesListed) + " more";
  return list;
}

}  // namespace drainedf
