#include "report/report.h"

#include <algorithm>
#include <new>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <thread>

#include "analysis/events.h"
#include "analysis/parallel.h"
#include "commands/agreement_lines.h"
#include "commands/intervals.h"
#include "commands/record_agreement.h"
#include "commands/workbench.h"
#include "report/analysed_report.h"
#include "report/file_digest.h"
#include "report/html_record.h"
#include "report/html_report.h"
#include "report/ordered_pool.h"
#include "report/report_forms.h"
#include "report/report_seam.h"

namespace drainedf {
namespace {

// A Workbench set up as the options ask: the unit and period, the reader,
// and the POE or the flow typed into its box.
Workbench PreparedWorkbench(const ReportOptions& o) {
  Workbench bench;
  bench.Options() = o.analysis;
  bench.Source() = o.source;
  FormText& text = bench.Text();
  if (o.flow) {
    text.lookup = LookupMode::POEGivenValue;
    text.txtProb = *o.flow;
  } else if (o.poe) {
    text.txtPOE = *o.poe;
  }
  return bench;
}

// The measured record that --observed names, read once for every file.
struct Observed {
  Workbench bench;
  CommandOutcome outcome;
};

// What the options ask for besides the read command: the intervals, the
// events and the agreement, added to the file's result.
void AddSteps(const ReportOptions& o, const Observed* observed, const Workbench& bench,
              RecordResult& r) {
  using ReportTestSeam::BeforeStep;
  using ReportTestSeam::Step;
  if (o.intervals) {
    BeforeStep(Step::Intervals);
    // The same replicates give the intervals of the events' fitted levels.
    r.intervals = ComputeIntervals(bench, *o.intervals, {}, o.events ? &*o.events : nullptr);
    if (r.intervals)
      r.notes.insert(r.notes.end(), r.intervals->notes.begin(), r.intervals->notes.end());
  }
  if (o.events) {
    BeforeStep(Step::Events);
    if (std::optional<EventsResult> events = bench.Events(*o.events))
      r.AddEvents(std::move(*events));
  }
  if (observed) {
    BeforeStep(Step::Agreement);
    AgreementResult& a = r.agreement.emplace();
    a.observedFile = *o.observed;
    if (observed->outcome.IsRefused()) {
      a.error = observed->outcome.message;
      r.notes.push_back(NoAgreementNote(a.error));
    } else {
      a.figures = AgreementOfRecords(bench, observed->bench);
      if (a.figures)
        r.notes.insert(r.notes.end(), a.figures->notes.begin(), a.figures->notes.end());
    }
  }
}

// The result of a file that cannot be analysed: the file, the options asked
// for and the error, nothing else.
void KeepOnlyTheError(const ReportOptions& o, const std::string& file, CommandOutcome& out) {
  RecordResult& r = out.result;
  r = RecordResult{};
  r.file = file;
  r.options = o.analysis;
  r.error = out.message;
}

// A file refused as the read command refuses one that it has no memory for:
// nothing of its analysis is kept.
void RefuseForMemory(const ReportOptions& o, const std::string& file, CommandOutcome& out) {
  out = CommandOutcome{};
  out.Refuse(PlotFileError::Of(PlotFileError::Kind::OutOfMemory, file));
  KeepOnlyTheError(o, file, out);
}

// What the report makes of one file: the read command's outcome, its result
// completed with what the options ask for besides (events, agreement), or,
// for a file that cannot be analysed, with the file, the options asked for
// and the error. threads: those the file's analysis may use.
CommandOutcome Analyse(const ReportOptions& o, const std::string& file, unsigned threads,
                       const Observed* observed, Workbench& bench) {
  bench = PreparedWorkbench(o);
  bench.Sharing().threads = threads;
  CommandOutcome out = bench.Read(file);
  RecordResult& r = out.result;
  if (out.IsRefused()) {
    KeepOnlyTheError(o, file, out);
    return out;
  }
  try {
    AddSteps(o, observed, bench, r);
  } catch (const std::bad_alloc&) {
    RefuseForMemory(o, file, out);
  } catch (const std::length_error&) {  // a size beyond what can be allocated
    RefuseForMemory(o, file, out);
  }
  return out;
}

CommandOutcome Analyse(const ReportOptions& o, const std::string& file, unsigned threads,
                       const Observed* observed) {
  Workbench bench;
  return Analyse(o, file, threads, observed, bench);
}

// A file of the HTML report: analysed, and read once more for its SHA-256;
// a file analysed alone is read for the digest while it is analysed.
struct HtmlFile {
  RecordReport record;
  std::string err;
};

// The digest of a file worked out on a thread of its own while the caller
// goes on; on the caller's thread where no thread can be started.
class DigestAlongside {
 public:
  DigestAlongside(const std::string& file, bool alongside) : file_(file) {
    if (alongside) thread_ = StartThread([this] { digest_ = DigestFile(file_); });
  }
  ~DigestAlongside() {
    if (thread_) thread_->join();
  }
  DigestAlongside(const DigestAlongside&) = delete;
  DigestAlongside& operator=(const DigestAlongside&) = delete;

  FileDigest Get() {
    if (!thread_) return DigestFile(file_);
    thread_->join();
    thread_.reset();
    return std::move(digest_);
  }

 private:
  std::string file_;
  FileDigest digest_;
  std::optional<std::thread> thread_;
};

HtmlFile AnalyseForHtml(const ReportOptions& o, const std::string& file, unsigned threads,
                        const Observed* observed) {
  DigestAlongside alongside(file, threads == 0);
  Workbench bench;
  const CommandOutcome outcome = Analyse(o, file, threads, observed, bench);
  HtmlFile f;
  if (outcome.IsRefused()) {
    f.err = outcome.message + '\n';
    f.record = HtmlRecordOf(file, outcome, nullptr, {});
    return f;
  }
  const FileDigest digest = alongside.Get();
  f.record = HtmlRecordOf(file, outcome, bench.RecordsRead().get(), digest);
  return f;
}

// The HTML report: every file analysed, then one document; for a single
// file that cannot be analysed, nothing (as in the text and JSON forms).
int RunHtmlReport(const ReportOptions& options, std::ostream& out, std::ostream& err,
                  unsigned cores, unsigned perFile, const Observed* observed) {
  std::vector<RecordReport> records;
  bool anyRefused = false;
  InOrder<HtmlFile>(
      options.files.size(), cores,
      [&](std::size_t i) { return AnalyseForHtml(options, options.files[i], perFile, observed); },
      [&](HtmlFile&& f) {
        anyRefused = anyRefused || f.record.Refused();
        err << f.err;
        records.push_back(std::move(f.record));
        return true;
      });
  if (!(options.files.size() == 1 && anyRefused))
    out << HtmlReport(HtmlDocumentOf(std::move(records), options.analysis.unit));
  out.flush();
  if (!out) return 1;
  return anyRefused ? 1 : 0;
}

// What one file adds to standard output and standard error.
struct FileOutput {
  std::string out;
  std::string err;
  bool refused = false;
};

FileOutput Print(const CommandOutcome& outcome, const ReportOptions& o, std::size_t index) {
  FileOutput p;
  p.refused = outcome.result.Refused();
  if (p.refused) p.err = outcome.result.error + '\n';
  const bool single = o.files.size() == 1;
  switch (o.format) {
    case ReportFormat::Text:
      // One file refused prints nothing; in a batch its block says why.
      if (!(single && p.refused)) p.out = (index > 0 ? "\n" : "") + TextBlock(outcome, o);
      break;
    case ReportFormat::Json:
      if (single) {
        if (!p.refused) p.out = JsonObject(outcome, o, "") + '\n';
      } else {
        p.out = (index == 0 ? "[\n" : ",\n") + JsonObject(outcome, o, "  ");
        if (index + 1 == o.files.size()) p.out += "\n]\n";
      }
      break;
    case ReportFormat::Csv: p.out = (index == 0 ? CsvHeader(o) : "") + CsvRow(outcome, o); break;
    case ReportFormat::Html: break;  // one document of all the files
  }
  return p;
}

}  // namespace

int RunReport(const ReportOptions& options, std::ostream& out, std::ostream& err) {
  if (auto refused = PreparedWorkbench(options).CheckProbability()) {
    err << *refused << '\n';
    return 2;
  }
  // Files analysed side by side take a thread each; a file analysed alone
  // shares its work among the cores.
  const unsigned cores = UsableCores();
  const unsigned perFile = options.files.size() > 1 && cores > 1 ? 1 : 0;
  std::optional<Observed> observed;
  if (options.observed) {
    observed.emplace();
    observed->bench = PreparedWorkbench(options);
    observed->outcome = observed->bench.Read(*options.observed);
    if (observed->outcome.IsRefused()) err << observed->outcome.message << '\n';
  }
  const bool observedRefused = observed && observed->outcome.IsRefused();
  const Observed* against = observed ? &*observed : nullptr;
  if (options.format == ReportFormat::Html) {
    const int status = RunHtmlReport(options, out, err, cores, perFile, against);
    return status == 0 && observedRefused ? 1 : status;
  }
  bool anyRefused = false;
  std::size_t printed = 0;
  InOrder<FileOutput>(
      options.files.size(), cores,
      [&](std::size_t i) {
        return Print(Analyse(options, options.files[i], perFile, against), options, i);
      },
      [&](FileOutput&& p) {
        anyRefused = anyRefused || p.refused;
        err << p.err;
        out << p.out;
        ++printed;
        return static_cast<bool>(out);
      });
  out.flush();
  if (!out || printed < options.files.size()) return 1;
  return anyRefused || observedRefused ? 1 : 0;
}

}  // namespace drainedf
