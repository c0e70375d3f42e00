// The file dialogs show a folder by its names alone: a file is never opened
// to choose its icon or its type.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QAbstractFileIconProvider>
#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QTest>

#include "case_table.h"
#include "window/window_fixture.h"

namespace drainedf {
namespace {

struct DialogCase {
  const char* name;
  std::unique_ptr<QFileDialog> (*make)(QWidget*);
};
DRAINEDF_PRINTS_CASE_NAME(DialogCase)

const DialogCase kDialogs[] = {
    {"the read command's", PlotFileDialog},
    {"Save Chart As", ChartFileDialog},
    {"Save Comparison As", ComparisonFileDialog},
    {"Save Report As", ReportFileDialog},
};

class FileDialogShows : public ::testing::TestWithParam<DialogCase> {};

// Whether a reader holds the pipe open: only then does a writer's open
// without waiting succeed (and, closed at once, it ends that reader's wait).
bool SomeoneOpened(const std::string& fifo) {
  const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

TEST_P(FileDialogShows, AFolderByTheNamesAlone) {
  const TempDir dir;
  std::vector<std::string> pipes;
  for (const char* name : {"pipe.plt", "pipe.csv", "pipe.png", "pipe"}) {
    pipes.push_back(dir.Path(name));
    ASSERT_EQ(::mkfifo(pipes.back().c_str(), 0600), 0);
  }
  // A file whose bytes say PDF and whose name says nothing.
  const std::string unnamed = dir.Write("notes", "%PDF-1.4\n%\xe2\xe3\xcf\xd3\n1 0 obj\n");
  dir.Write("record.plt", Line("1990.1", "2.54"));

  const std::unique_ptr<QFileDialog> dialog = GetParam().make(nullptr);
  ASSERT_TRUE(dialog->testOption(QFileDialog::DontUseNativeDialog));
  const QAbstractFileIconProvider* provider = dialog->iconProvider();
  ASSERT_NE(provider, nullptr);
  EXPECT_EQ(provider->type(QFileInfo(Q(unnamed))), provider->type(QFileInfo(Q(dir.Path("x")))));
  EXPECT_NE(provider->type(QFileInfo(Q(unnamed))).toLower(), "pdf document");

  dialog->setFileMode(QFileDialog::AnyFile);
  dialog->setNameFilter("All files (*)");
  // The pipes shown too, as the folders of special files are.
  dialog->setFilter(dialog->filter() | QDir::System);
  dialog->setDirectory(Q(dir.path()));
  auto* model = dialog->findChild<QFileSystemModel*>();
  ASSERT_NE(model, nullptr);
  bool loaded = false;
  QObject::connect(model, &QFileSystemModel::directoryLoaded, [&loaded] { loaded = true; });
  dialog->show();
  QElapsedTimer shown;
  shown.start();
  // The folder loads, and the icons and types of what it shows are fetched.
  while (shown.elapsed() < 1500) {
    QTest::qWait(50);
    for (const std::string& pipe : pipes) EXPECT_FALSE(SomeoneOpened(pipe)) << pipe;
    const QModelIndex root = model->index(Q(dir.path()));
    for (int r = 0; r < model->rowCount(root); ++r) {
      (void)model->data(model->index(r, 0, root), Qt::DecorationRole);
      (void)model->type(model->index(r, 0, root));
    }
  }
  EXPECT_TRUE(loaded);
  EXPECT_EQ(model->rowCount(model->index(Q(dir.path()))), 6);
  dialog->close();
}

TEST(ChartFileDialog, ANameWithoutExtensionTakesTheFiltersOne) {
  const TempDir dir;
  const std::unique_ptr<QFileDialog> dialog = ChartFileDialog(nullptr);
  dialog->setDirectory(Q(dir.path()));
  const struct {
    const char* filter;
    const char* typed;
    const char* chosen;
  } cases[] = {
      {"PNG image (*.png)", "chart", "chart.png"},
      {"PDF document (*.pdf)", "chart", "chart.pdf"},
      {"PDF document (*.pdf)", "chart.png", "chart.png"},
      {"PNG image (*.png)", "flows.2020", "flows.2020.png"},
      {"PNG image (*.png)", "chart.PDF", "chart.PDF"},
  };
  for (const auto& c : cases) {
    dialog->selectNameFilter(c.filter);
    dialog->selectFile(c.typed);
    EXPECT_EQ(ChosenChartFile(*dialog), Q(dir.Path(c.chosen))) << c.filter << " " << c.typed;
  }
}

INSTANTIATE_TEST_SUITE_P(Dialogs, FileDialogShows, ::testing::ValuesIn(kDialogs), CaseName());

}  // namespace
}  // namespace drainedf
