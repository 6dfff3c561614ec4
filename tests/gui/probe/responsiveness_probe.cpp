// Measures how the window behaves on a large input, on a real display (for example Xvfb):
//   gui_responsiveness_probe <input> [target]
// Opens the input, converts it to the target (default ades-xml-2022), scrolls both panes to
// their ends, selects and copies the whole output, and prints the wall time of each step, the
// longest time the event loop did not answer (a 10 ms timer's largest gap) and the peak
// resident memory.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <memory>

#include <QApplication>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QTest>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include "gui/app_locations.hpp"
#include "gui/converter_app.hpp"
#include "gui/large_text_view.hpp"
#include "gui/qt_text.hpp"

namespace {

class NoDialogs final : public vantiro::gui::Dialogs {
public:
    QString open_path(QWidget*, const QString&, const QString&) override { return {}; }
    QString save_path(QWidget*, const QString&, const QString&) override { return {}; }
    void show_error(QWidget*, const QString&, const QString& message) override {
        std::fprintf(stderr, "error: %s\n", message.toUtf8().constData());
    }
    // Several blocks are merged; nothing unsaved is asked about in a fresh window.
    std::size_t ask(QWidget*, const vantiro::gui::Question& question) override {
        return question.default_choice;
    }
    void show_text(QWidget*, const vantiro::gui::TextDialogContent&) override {}
};

// The largest gap between the firings of a 10 ms timer while it runs: how long the event loop
// could not answer.
class LoopWatch {
public:
    LoopWatch() {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            const qint64 gap = clock_.restart();
            if (gap > worst_) {
                worst_ = gap;
                worst_ended_ = since_start_.elapsed();
            }
        });
    }
    void start() {
        worst_ = 0;
        worst_ended_ = 0;
        clock_.start();
        since_start_.start();
        timer_.start();
    }
    // When the longest silence ended, in milliseconds since start().
    qint64 worst_ended() const { return worst_ended_; }
    qint64 stop() {
        timer_.stop();
        return worst_;
    }

private:
    QTimer timer_;
    QElapsedTimer clock_;
    QElapsedTimer since_start_;
    qint64 worst_ = 0;
    qint64 worst_ended_ = 0;
};

long peak_rss_mb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: gui_responsiveness_probe <input> [target]\n");
        return 2;
    }
    QApplication application(argc, argv);
    const QTemporaryDir folder;
    NoDialogs dialogs;
    vantiro::gui::AppLocations locations = vantiro::gui::locations_for_executable_dir(
        vantiro::gui::qstring_to_path(QCoreApplication::applicationDirPath()));
    locations.runtime_root = vantiro::gui::qstring_to_path(folder.path());
    vantiro::gui::ConverterApp window(
        dialogs, locations, nullptr,
        std::make_unique<QSettings>(folder.filePath("state.ini"), QSettings::IniFormat));
    window.show();
    if (argc > 2) {
        window.set_target_format(argv[2]);
    }
    QApplication::processEvents();

    LoopWatch watch;
    QElapsedTimer clock;
    const auto step = [&](const char* name, auto action) {
        watch.start();
        clock.start();
        action();
        window.wait_for_work(3'600'000);
        const qint64 wall = clock.elapsed();
        const qint64 silence = watch.stop();
        std::printf("%-8s wall %8.3f s, event loop's longest silence %5lld ms (ending at %.2f s), "
                    "peak RSS %ld MB\n",
                    name, static_cast<double>(wall) / 1000.0, static_cast<long long>(silence),
                    static_cast<double>(watch.worst_ended()) / 1000.0, peak_rss_mb());
    };
    step("open", [&] { window.open_path(QString::fromLocal8Bit(argv[1])); });
    step("convert", [&] { window.convert(); });
    // Both panes stay usable: jump to their ends by keyboard and paint, select all and copy.
    for (const char* name : {"input_view", "output_view"}) {
        auto* view = window.findChild<vantiro::gui::LargeTextView*>(name);
        if (view == nullptr || !view->isVisible()) {
            std::printf("%s: not shown (the text is small enough for the editable pane)\n", name);
            continue;
        }
        std::printf("%s:\n", name);
        step("scroll", [&] {
            view->setFocus();
            QTest::keyClick(view, Qt::Key_End, Qt::ControlModifier);
            view->viewport()->repaint();
        });
        step("select", [&] {
            QTest::keyClick(view, Qt::Key_Home, Qt::ControlModifier | Qt::ShiftModifier);
            view->viewport()->repaint();
        });
        step("copy", [&] {
            view->copy();
            QElapsedTimer settle;
            settle.start();
            while (settle.elapsed() < 3000) {  // the clipboard takes the text from a thread
                QApplication::processEvents(QEventLoop::AllEvents, 10);
            }
        });
    }
    std::printf("status: %s\n", window.status_text().c_str());
    return 0;
}
