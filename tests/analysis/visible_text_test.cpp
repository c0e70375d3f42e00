// Text from outside as it is shown: data, never layout.
#include "analysis/visible_text.h"

#include <gtest/gtest.h>

namespace drainedf {
namespace {

TEST(VisibleText, ShowsWhatWouldLayOutOrReorderTheTextAsEscapes) {
  const struct {
    const char* name;
    // Some literals are split because a hex escape takes in every hex digit that follows: \xae
    // with "fdp" straight after it would swallow the f and d.
    std::string bytes;
    std::string shown;
  } cases[] = {
      {"plain", "drain.plt", "drain.plt"},
      {"printable UTF-8",
       "donn\xc3\xa9"
       "es \xe2\x80\x93 \xe6\xb0\xb4.plt",
       "donn\xc3\xa9"
       "es \xe2\x80\x93 \xe6\xb0\xb4.plt"},
      {"a backslash", "a\\b", "a\\b"},
      {"C0, DEL and C1 controls", "a\nb\x1b[31m\x7f\xc2\x85", "a\\x0Ab\\x1B[31m\\x7F\\xC2\\x85"},
      {"bytes that are not UTF-8", "\xff\xfe\xc3", "\\xFF\\xFE\\xC3"},
      {"a right-to-left override",
       "drain_\xe2\x80\xae"
       "fdp.plt",
       "drain_\\u202Efdp.plt"},
      {"every embedding and override",
       "\xe2\x80\xaa\xe2\x80\xab\xe2\x80\xac\xe2\x80\xad\xe2\x80\xae",
       "\\u202A\\u202B\\u202C\\u202D\\u202E"},
      {"every isolate", "\xe2\x81\xa6\xe2\x81\xa7\xe2\x81\xa8\xe2\x81\xa9",
       "\\u2066\\u2067\\u2068\\u2069"},
      {"the line and paragraph separators",
       "a\xe2\x80\xa8"
       "b\xe2\x80\xa9"
       "c",
       "a\\u2028b\\u2029c"},
      // Their neighbours show as they are.
      {"the characters beside them", "\xe2\x80\xa7\xe2\x80\xaf\xe2\x81\xa5\xe2\x81\xaa",
       "\xe2\x80\xa7\xe2\x80\xaf\xe2\x81\xa5\xe2\x81\xaa"},
  };
  for (const auto& c : cases) EXPECT_EQ(VisibleText(c.bytes), c.shown) << c.name;
}

}  // namespace
}  // namespace drainedf
