/*
 * Estimates how uncertain the design figures are by a bootstrap over whole years. ComputeIntervals
 * checks the options, cuts the records into year blocks and has Intervals run the replicates in
 * parallel; each one draws years, builds its records and puts them through a copy of the
 * workbench, so its figures come from the same commands as the real ones. The figures are gathered
 * in columns, and each column then gives one interval. Whatever prevents the intervals ends as a
 * note in the result, while a cancelled run returns nothing at all.
 */
#include "commands/intervals.h"

#include <cmath>
#include <limits>
#include <mutex>
#include <new>
#include <stdexcept>

#include "analysis/text_number.h"
#include "commands/level_intervals.h"
#include "commands/result_lines.h"

namespace drainedf {
namespace {

constexpr std::int64_t kFewestReplicates = 100;
constexpr std::int64_t kMostReplicates = 100000;
constexpr std::int64_t kLargestSeed = 4294967295;
// Below this many years the intervals are still computed, but a note calls them rough.
constexpr std::size_t kFewYears = 10;

// The band's POEs as they are typed: " 0.5", " 1", " 1.5", ...
const std::array<std::string, kBandPoints>& BandTexts() {
  // Built once and shared by all replicates; the initialisation of a local static is thread-safe,
  // so the first calls may come from several threads together.
  static const std::array<std::string, kBandPoints> texts = [] {
    std::array<std::string, kBandPoints> t;
    for (std::size_t j = 0; j < kBandPoints; ++j) t[j] = DoubleToText(BandPOE(j));
    return t;
  }();
  return texts;
}

// The two single-precision range errors get a wording of their own; any other refusal passes on
// the workbench's message, put on one line.
std::string RefusalNote(std::size_t replicate, const ReplicateOutcome& outcome) {
  const std::string which = "replicate " + std::to_string(replicate);
  if (outcome.fileError == PlotFileError::Kind::TotalOutOfRange)
    return "No interval: the flows of " + which
           + " add up beyond the range of single-precision numbers.";
  if (outcome.fileError == PlotFileError::Kind::MeanOutOfRange)
    return "No interval: the mean annual flow of " + which
           + " is beyond the range of single-precision numbers.";
  return "No interval: " + which + " cannot be analysed: " + OneLineMessage(outcome.refusal);
}

// The worker's own buffers, used again by each replicate it runs.
struct Worker {
  std::vector<std::uint32_t> draws;
  PlotSnapshot records;
  std::vector<std::size_t> blockSizes;  // the records of each draw, for events
};

// The replicates' figures, one column per figure, one value per replicate.
struct Columns {
  // Full size from the start, so the threads never make a vector grow while others write to it. A
  // replicate takes 1 + 12 + 100 = 113 doubles, or 904 bytes; 100,000 replicates take about 90 MB.
  explicit Columns(std::size_t replicates)
      : annual(replicates),
        monthly(12, std::vector<double>(replicates)),
        band(kBandPoints, std::vector<double>(replicates)) {}
  // Replicates may call this at the same time without a lock, because each writes only to its own
  // index r.
  void Put(std::size_t r, const ReplicateFigures& f) {
    annual[r] = f.annual;
    for (std::size_t m = 0; m < 12; ++m) monthly[m][r] = f.monthly[m];
    for (std::size_t j = 0; j < kBandPoints; ++j) band[j][r] = f.band[j];
  }
  std::vector<double> annual;
  std::vector<std::vector<double>> monthly;
  std::vector<std::vector<double>> band;
};

// NaN is the mark FiguresOfReplicate leaves for a month whose box was empty.
bool AnyEmpty(const std::vector<double>& values) {
  for (const double v : values)
    if (std::isnan(v)) return true;
  return false;
}

// The first replicate refused, by number, whichever thread finds it.
class FirstRefusal {
 public:
  void Offer(std::size_t replicate, ReplicateOutcome outcome) {
    const std::lock_guard<std::mutex> lock(mutex_);
    // The lowest number wins, not the first to arrive: if 40 is offered before 12, 12 replaces it,
    // and a later 25 is ignored. The note therefore does not depend on how the threads are timed.
    if (replicate_ && *replicate_ < replicate) return;
    replicate_ = replicate;
    outcome_ = std::move(outcome);
  }
  // Takes no lock, so it must be called only once the replicates have finished.
  std::optional<std::string> Note() const {
    if (!replicate_) return std::nullopt;
    return RefusalNote(*replicate_, outcome_);
  }

 private:
  std::mutex mutex_;
  std::optional<std::size_t> replicate_;
  ReplicateOutcome outcome_;
};

// The intervals of the replicates run; the notes say why there are none.
void Intervals(const Workbench& bench, const PlotSnapshot& records, const YearBlocks& blocks,
               const IntervalRun& run, const EventOptions* events, IntervalResult& result,
               bool& cancelled) {
  const IntervalOptions& options = result.options;
  const auto R = static_cast<std::size_t>(options.replicates);
  const ReplicateRun replicateRun{bench.Sharing().threads, run.progress, run.cancel};
  // One set of buffers per worker, picked by the worker number below, so two threads never share
  // one.
  std::vector<Worker> workers(ReplicateWorkers(R, replicateRun.threads));
  Columns columns(R);
  std::optional<LevelColumns> levels;
  if (events) levels.emplace(*events, R);
  FirstRefusal refused;
  cancelled = !RunReplicates(R, replicateRun, [&](std::size_t r, unsigned worker) {
    Worker& w = workers[worker];
    // The draw is given the seed and the replicate's number but not the worker's, so it does not
    // matter which thread runs the replicate.
    DrawBlocks(static_cast<std::uint64_t>(options.seed), r, blocks.Count(), w.draws);
    if (!BuildReplicate(records, blocks, w.draws, w.records)) {
      refused.Offer(r, {std::nullopt, "it would hold more records than can be counted.", {}});
      return;
    }
    // The replicate's workbench lives only within this call: it may refer
    // to the worker's records without owning them.
    const std::shared_ptr<const PlotSnapshot> view(std::shared_ptr<const PlotSnapshot>{},
                                                   &w.records);
    ReplicateOutcome outcome = FiguresOfReplicate(bench, view);
    if (!outcome.figures) {
      // A refusal ends this replicate only; the others go on, and the notes are settled after the
      // run.
      refused.Offer(r, std::move(outcome));
      return;
    }
    columns.Put(r, *outcome.figures);
    if (levels) {
      w.blockSizes.clear();
      // One size per draw, in the order drawn: draws of 2, 0, 2 give the sizes of blocks 2, 0 and
      // 2, so a year drawn twice counts as two years.
      for (const std::uint32_t block : w.draws)
        w.blockSizes.push_back(static_cast<std::size_t>(blocks.RecordsOf(block)));
      levels->Put(r, EventsOfReplicate(w.records, w.blockSizes, bench.Options(), *events,
                                       bench.State().MonthEnd));
    }
  });
  if (cancelled) return;
  // One refused replicate withholds every interval: its slots in the columns still hold their
  // initial 0 and would pass for real figures.
  if (auto note = refused.Note()) {
    result.notes.push_back(*note);
    return;
  }
  const double c = options.confidence;
  result.annual = IntervalOf(std::move(columns.annual), c);
  for (std::size_t m = 0; m < 12; ++m)
    if (!AnyEmpty(columns.monthly[m]))
      result.monthly[m] = IntervalOf(std::move(columns.monthly[m]), c);
  result.band.resize(kBandPoints);
  for (std::size_t j = 0; j < kBandPoints; ++j)
    result.band[j] = {BandPOE(j), IntervalOf(std::move(columns.band[j]), c)};
  if (levels) result.levels = levels->Intervals(c);
}

}  // namespace

std::optional<std::string> IntervalOptionsError(const IntervalOptions& o) {
  // Written as a negated range so that a NaN confidence, for which both comparisons are false, is
  // refused too.
  if (!(o.confidence >= 50.0 && o.confidence <= 99.9))
    return "The confidence must be from 50 to 99.9 percent.";
  if (o.replicates < kFewestReplicates || o.replicates > kMostReplicates)
    return "The number of replicates must be from 100 to 100000.";
  if (o.seed < 0 || o.seed > kLargestSeed)
    return "The seed must be a whole number from 0 to 4294967295.";
  return std::nullopt;
}

// Point 0 gives 0.5 percent and point 99, the last, gives 50.
double BandPOE(std::size_t point) { return 0.5 * static_cast<double>(point + 1); }

ReplicateOutcome FiguresOfReplicate(const Workbench& bench,
                                    std::shared_ptr<const PlotSnapshot> records) {
  // Replicates run side by side, each on a thread of its own.
  Workbench w = bench;
  w.Sharing().threads = 1;
  // Repeats the whole read on the copy, under the same file name but with the replicate's records;
  // bench itself stays unchanged for the other replicates.
  const CommandOutcome out =
      w.ReadRecords(bench.State().DataFile, std::move(records), Workbench::Charts::Skip);
  if (out.IsRefused()) return {std::nullopt, out.message, out.fileError};
  const FormText& t = w.Text();
  ReplicateFigures f;
  // Takes the box that the lookup writes, not the typed one, which would be the same in every
  // replicate.
  f.annual = ValueOfText(t.lookup == LookupMode::ValueGivenPOE ? t.txtProb : t.txtPOE);
  for (std::size_t m = 0; m < 12; ++m) {
    const std::string& box = t.txtMonthlyDesignFlow[m];
    f.monthly[m] = box.empty() ? std::numeric_limits<double>::quiet_NaN() : ValueOfText(box);
  }
  for (std::size_t j = 0; j < kBandPoints; ++j) f.band[j] = w.DesignFlowShown(BandTexts()[j]);
  return {f, {}, {}};
}

std::optional<IntervalResult> ComputeIntervals(const Workbench& bench,
                                               const IntervalOptions& options,
                                               const IntervalRun& run, const EventOptions* events) {
  IntervalResult result;
  result.options = options;
  result.lookup = bench.Text().lookup;
  if (auto error = IntervalOptionsError(options)) {
    result.notes.push_back("No interval: " + *error);
    return result;
  }
  const std::shared_ptr<const PlotSnapshot> records = bench.Records();
  if (!records) {
    result.notes.emplace_back("No interval: no record has been analysed with these options.");
    return result;
  }
  try {
    // Each replicate's records carry their months, found here once.
    PlotSnapshot source = *records;
    // Works on a copy because the workbench's own records are shared and const.
    FindMonthsOnce(source, bench.State().MonthEnd);
    const YearBlocks blocks(source, bench.Options().yearStartMonth, bench.State().MonthEnd);
    result.years = static_cast<std::int32_t>(blocks.Count());
    // With a single block every replicate would be the same year again and show no spread.
    if (blocks.Count() < 2) {
      result.notes.emplace_back(
          "No interval: the records hold a single year, and the bootstrap draws whole years from "
          "at least two.");
      return result;
    }
    if (blocks.Count() < kFewYears)
      result.notes.push_back("The intervals rest on only " + std::to_string(blocks.Count())
                             + " years: they are rough.");
    bool cancelled = false;
    // Unusable event options cost only the level intervals; those of the design figures are still
    // computed.
    if (events && EventOptionsError(*events)) events = nullptr;
    Intervals(bench, source, blocks, run, events, result, cancelled);
    if (cancelled) return std::nullopt;
  } catch (const std::bad_alloc&) {
    // Starts the result afresh, so that neither half-filled intervals nor earlier notes remain;
    // only the options, years and lookup are kept.
    result = IntervalResult{options, result.years, result.lookup, {}, {}, {}, {}, {}};
    result.notes.emplace_back("No interval: not enough memory for the replicates.");
  } catch (const std::length_error&) {
    result = IntervalResult{options, result.years, result.lookup, {}, {}, {}, {}, {}};
    result.notes.emplace_back("No interval: not enough memory for the replicates.");
  }
  return result;
}

}  // namespace drainedf
