// The titles and explanations of the four help labels.
#pragma once

#include <array>

namespace drainedf {

// The members point to string literals, which last as long as the program, so nothing is copied or
// freed.
struct HelpText {
  const char* title;
  const char* explanation;
  const char* subject;  // what the label explains, for its tooltip and accessible name
};

// The order is fixed by the callers: lblExplain_Click uses the label's number as the index, so
// entry 0 belongs to the first label and entry 3 to the last. Moving an entry would give a label
// another's explanation. A new entry also needs the array size and the loop over the help actions
// changed.
inline constexpr std::array<HelpText, 4> kHelpTexts = {{
    {"Updating Statistics", "This button is used to update statistics after a change has been made",
     "the Update button"},
    {"Using Existing Daily Flow Data",
     " Existing SOILFLUX Daily plot (.plt) files, or historic data in the same format, "
     "can be imported directly into the program.",
     "reading an existing daily flow file"},
    {"Summary Daily Flow Statistics", "These statistics are derived from the daily flow data",
     "the summary daily flow statistics"},
    {"Probability of Exceedance",
     "The Probability of Exceedance (POE) is the inverse of the return period. Thus a "
     "10-year event would have a POE of 0.1 (1/10). This routine provides two options; a POE"
     " can be specified, in which case corresponding annual and monthly flow values are "
     "determined. Alternatively, an annual flow value may be specified, in which case"
     " the associated POE, and corresponding monthly flow values will be determined.",
     "the probability of exceedance"},
}};

}  // namespace drainedf
