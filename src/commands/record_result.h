// What a command gave for one record: the file it analysed, the boxes after
// it, its notes, the options it analysed with and, for a measured record,
// its facts; and what was formed from the records it read: the intervals of
// its figures, the events, the agreement with a measured record. The window shows it and copies it,
// the comparison table has a row of it, the CSV and the report write it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "analysis/agreement.h"
#include "analysis/analysis_options.h"
#include "analysis/events.h"
#include "analysis/measured_facts.h"
#include "commands/form_text.h"
#include "commands/interval_result.h"

namespace drainedf {

// The agreement of a record with a measured one: the measured record's
// file, and the figures, or why there are none (the measured record could
// not be analysed).
struct AgreementResult {
  std::string observedFile;  // as given
  std::optional<Agreement> figures;
  std::string error;
  bool operator==(const AgreementResult&) const = default;
};

struct RecordResult {
  std::string file;  // the path, as the command was given it
  FormText text;     // the boxes after the command
  // What the status bar (or the report's Note lines) tells besides the figures.
  std::vector<std::string> notes;
  AnalysisOptions options;
  // A measured record's completeness, how it was read, its notes; none for
  // a plot file.
  std::optional<MeasuredFacts> measured;
  // The intervals of the figures (and of the fitted levels of the events),
  // when asked for.
  std::optional<IntervalResult> intervals;
  // The n-day annual maxima and return levels, when asked for.
  std::optional<EventsResult> events;
  // The agreement with a measured record, when asked for.
  std::optional<AgreementResult> agreement;
  // Not empty: the record could not be analysed, and why; the file and the
  // options are those asked for, and there are no figures.
  std::string error;

  bool Refused() const { return !error.empty(); }
  bool operator==(const RecordResult&) const = default;

  // The events and their notes, which stand after those of the intervals
  // and before those of the agreement.
  void AddEvents(EventsResult formed) {
    std::size_t agreed = 0;
    if (agreement)
      agreed = agreement->figures         ? agreement->figures->notes.size()
               : agreement->error.empty() ? 0
                                          : 1;
    const std::vector<std::string> added = EventNotes(formed);
    notes.insert(notes.end() - static_cast<std::ptrdiff_t>(agreed), added.begin(), added.end());
    events = std::move(formed);
  }
};

}  // namespace drainedf
