// How long the real window takes, offscreen, as the book grows: opening it on a data file, a
// login until the entry list has been painted, and a modify and a delete until the refilled list
// has been painted, and each keystroke in the find box until the narrowed list has been painted,
// next to its floor: the same matching run over every entry in a plain loop. The boxes are answered
// and the one-second pause skipped through the seam, so each time is the program's own. Not part of
// the test run.
//   build/default/bench/window_bench
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <vector>

#include "bench_book.h"
#include "common/record_search.h"
#include "operations/editor_operations.h"
#include "operations/login_operations.h"
#include "operations/record_list_operations.h"
#include "shell/confirm_seam.h"
#include "shell/main_window.h"
#include "store/data_file.h"

namespace varnelle {
namespace {

// Says yes to every question and notes when the pause after an edit would have ended.
class YesPrompter : public Prompter {
 public:
  bool Confirm(const Text&, const Text&) override { return true; }
  void Inform(const Text&, const Text&) override {}
  FailedSaveChoice AskAfterFailedSave(const Text&, const Text&) override {
    return FailedSaveChoice::kDiscard;
  }
  std::optional<std::filesystem::path> AskSaveAsPath(const std::filesystem::path&) override {
    return std::nullopt;
  }
  void Pause(int) override { pause_ended.start(); }
  QElapsedTimer pause_ended;
};

// Waits until `widget` has been painted after this object was made.
class PaintWatch : public QObject {
 public:
  explicit PaintWatch(QWidget* widget) : widget_(widget) { widget->installEventFilter(this); }
  ~PaintWatch() override { widget_->removeEventFilter(this); }
  void Wait() {
    while (!painted_) QApplication::processEvents(QEventLoop::AllEvents, 5);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) painted_ = true;
    return false;
  }

 private:
  QWidget* widget_;
  bool painted_ = false;
};

double Median(std::vector<double> samples) {
  std::sort(samples.begin(), samples.end());
  return samples[samples.size() / 2];
}

double Ms(const QElapsedTimer& timer) {
  return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

}  // namespace
}  // namespace varnelle

int main(int argc, char** argv) {
  using namespace varnelle;
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // The offscreen platform warns about every window feature it lacks; the table is what counts.
  qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
  QApplication app(argc, argv);
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() /
      ("varnelle-window-bench-" + std::to_string(std::random_device{}()));
  std::filesystem::create_directories(folder);

  std::printf("%8s | %9s %15s %22s %16s %26s\n", "entries", "open ms", "login→painted",
              "pause end→refilled", "delete→refilled", "find key→painted (×floor)");
  // Typed one character at a time: the first keys leave every line shown, the last narrow the
  // list to a few.
  const QString typed = QStringLiteral("account99");
  for (const std::size_t entries :
       {std::size_t{100}, std::size_t{1000}, std::size_t{10000}, std::size_t{100000}}) {
    AppSettings settings;
    settings.count = static_cast<std::int32_t>(entries);
    settings.login_password = "pw";
    const RecordTable book = MakeBook(entries);
    std::vector<double> open, login, modify, remove, find, floor;
    const int runs = entries >= 100000 ? 5 : entries >= 10000 ? 11 : 31;
    for (int run = 0; run < runs; ++run) {
      SaveDataFileAs(folder / DataFileName(), settings, book);
      Book state;
      YesPrompter prompter;
      QElapsedTimer timer;
      timer.start();
      auto window = std::make_unique<MainWindow>(state, prompter, folder);
      LoginOperations login_operations(*window);
      RecordListOperations list_operations(*window);
      EditorOperations editor_operations(*window);
      window->show();
      while (window->windowHandle() == nullptr || !window->windowHandle()->isExposed()) {
        QApplication::processEvents(QEventLoop::AllEvents, 5);
      }
      open.push_back(Ms(timer));

      window->编辑框_登录_密码->setText(QStringLiteral("pw"));
      {
        PaintWatch painted(window->列表框_数据->viewport());
        timer.start();
        window->按钮_登录->click();
        painted.Wait();
        login.push_back(Ms(timer));
      }

      QListView* list = window->列表框_数据;
      list->setCurrentIndex(list->model()->index(0, 0));
      window->菜单_修改->trigger();
      window->编辑框_平台->setText(QStringLiteral("changed"));
      {
        PaintWatch painted(list->viewport());
        window->按钮_确认->click();
        painted.Wait();
        modify.push_back(Ms(prompter.pause_ended));
      }

      list->setCurrentIndex(list->model()->index(0, 0));
      {
        PaintWatch painted(list->viewport());
        timer.start();
        window->菜单_删除->trigger();
        painted.Wait();
        remove.push_back(Ms(timer));
      }

      window->Find().Open(QString());
      auto* find_edit = window->Find().findChild<QLineEdit*>();
      for (const QChar key : typed) {
        PaintWatch painted(list->viewport());
        timer.start();
        find_edit->insert(QString(key));
        painted.Wait();
        find.push_back(Ms(timer));
        // The floor: the same needle matched against every entry in a plain loop.
        const std::string needle = find_edit->text().toStdString();
        timer.start();
        for (const AccountRecord& record : state.records) (void)RecordMatches(record, needle);
        floor.push_back(Ms(timer));
      }
      window->Find().Close();
      window->hide();
    }
    std::vector<double> find_ratio(find.size());
    std::transform(find.begin(), find.end(), floor.begin(), find_ratio.begin(),
                   [](double key, double plain) { return key / plain; });
    std::printf("%8zu | %9.1f %15.1f %22.1f %16.1f %9.2f (%.1f), max %.2f\n", entries, Median(open),
                Median(login), Median(modify), Median(remove), Median(find), Median(find_ratio),
                *std::max_element(find.begin(), find.end()));
  }
  std::filesystem::remove_all(folder);
  return 0;
}
