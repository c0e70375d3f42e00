#include "report/report.h"

#include <algorithm>
#include <optional>
#include <ostream>
#include <thread>

#include "analysis/parallel.h"
#include "commands/workbench.h"
#include "report/file_digest.h"
#include "report/html_record.h"
#include "report/html_report.h"
#include "report/ordered_pool.h"
#include "report/report_forms.h"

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

// threads: those each file's analysis may use.
CommandOutcome Analyse(const ReportOptions& o, const std::string& file, unsigned threads,
                       Workbench& bench) {
  bench = PreparedWorkbench(o);
  bench.Sharing().threads = threads;
  return bench.Read(file);
}

CommandOutcome Analyse(const ReportOptions& o, const std::string& file, unsigned threads) {
  Workbench bench;
  return Analyse(o, file, threads, bench);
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

HtmlFile AnalyseForHtml(const ReportOptions& o, const std::string& file, unsigned threads) {
  DigestAlongside alongside(file, threads == 0);
  Workbench bench;
  const CommandOutcome outcome = Analyse(o, file, threads, bench);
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
                  unsigned cores, unsigned perFile) {
  HtmlDocument document;
  document.version = DRAINEDF_VERSION;
  document.runDate = RunDateText();
  document.unit = options.analysis.unit;
  bool anyRefused = false;
  InOrder<HtmlFile>(
      options.files.size(), cores,
      [&](std::size_t i) { return AnalyseForHtml(options, options.files[i], perFile); },
      [&](HtmlFile&& f) {
        anyRefused = anyRefused || f.record.Refused();
        err << f.err;
        document.records.push_back(std::move(f.record));
        return true;
      });
  if (!(options.files.size() == 1 && anyRefused)) out << HtmlReport(document);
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
  const std::string& file = o.files[index];
  FileOutput p;
  p.refused = outcome.IsRefused();
  if (p.refused) p.err = outcome.message + '\n';
  const bool single = o.files.size() == 1;
  switch (o.format) {
    case ReportFormat::Text:
      // One file refused prints nothing; in a batch its block says why.
      if (!(single && p.refused)) p.out = (index > 0 ? "\n" : "") + TextBlock(file, outcome, o);
      break;
    case ReportFormat::Json:
      if (single) {
        if (!p.refused) p.out = JsonObject(file, outcome, o, "") + '\n';
      } else {
        p.out = (index == 0 ? "[\n" : ",\n") + JsonObject(file, outcome, o, "  ");
        if (index + 1 == o.files.size()) p.out += "\n]\n";
      }
      break;
    case ReportFormat::Csv:
      p.out = (index == 0 ? CsvHeader(o) : "") + CsvRow(file, outcome, o);
      break;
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
  bool anyRefused = false;
  std::size_t printed = 0;
  // Files analysed side by side take a thread each; a file analysed alone
  // shares its work among the cores.
  const unsigned cores = UsableCores();
  const unsigned perFile = options.files.size() > 1 && cores > 1 ? 1 : 0;
  if (options.format == ReportFormat::Html) return RunHtmlReport(options, out, err, cores, perFile);
  InOrder<FileOutput>(
      options.files.size(), cores,
      [&](std::size_t i) { return Print(Analyse(options, options.files[i], perFile), options, i); },
      [&](FileOutput&& p) {
        anyRefused = anyRefused || p.refused;
        err << p.err;
        out << p.out;
        ++printed;
        return static_cast<bool>(out);
      });
  out.flush();
  if (!out || printed < options.files.size()) return 1;
  return anyRefused ? 1 : 0;
}

}  // namespace drainedf
