#include "analysis/measured_lines.h"

namespace drainedf {

bool LineSplitter::PastMark(const char*& data, std::size_t& size) {
  if (pastMark_) return true;
  static constexpr std::string_view kMark = "\xEF\xBB\xBF";
  while (size > 0 && markBytes_ < kMark.size() && *data == kMark[markBytes_]) {
    ++markBytes_;
    ++data;
    --size;
  }
  if (markBytes_ == kMark.size() || size > 0) {
    pastMark_ = true;
    // Only the start of a mark: those bytes are text after all.
    if (markBytes_ < kMark.size()) carried_.assign(kMark.substr(0, markBytes_));
    return true;
  }
  return false;
}

}  // namespace drainedf
