// How long the screen picker takes to come up and whether the memory for the
// screens' pictures goes when it ends. Runs on the X display it is given
// (bench/picker/run.sh starts Xvfb at 1920x1080 and 3840x2160) and prints, for
// each of N picks, the time from the call to the window shown and painted, to
// the keyboard and pointer held, and the resident memory before, during and
// after. It asserts nothing: a measurement, not a test.

#include "toolkit/picker/cover/ScreenPickerWindow.h"
#include "toolkit/picker/x11/X11Picker.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QScreen>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <vector>

#include <time.h>
#include <unistd.h>

using namespace tintara;

namespace {

// CPU time of this process and of the X server (its pid in
// TINTARA_XVFB_PID), in ms: on a busy machine the wall-clock time waits for
// other programs, while the two together are what the pick itself costs.
double OwnCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

double ServerCpuMs()
{
    const QByteArray pid = qgetenv("TINTARA_XVFB_PID");
    QFile stat(QStringLiteral("/proc/%1/stat").arg(QString::fromLatin1(pid)));
    if (pid.isEmpty() || !stat.open(QIODevice::ReadOnly))
        return 0;
    // utime and stime: fields 14 and 15, counted after the parenthesised name.
    const QByteArray line = stat.readAll();
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return 0;
    return double(fields[11].toLongLong() + fields[12].toLongLong()) * 1e3 / double(sysconf(_SC_CLK_TCK));
}

long ResidentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine())
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').front().toLong();
    return -1;
}

TScreenPickerWindow* Picker()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* window = dynamic_cast<TScreenPickerWindow*>(widget); window && window->isVisible())
            return window;
    return nullptr;
}

bool AnyPicker()
{
    const auto widgets = QApplication::topLevelWidgets();
    return std::any_of(widgets.begin(), widgets.end(),
                       [](QWidget* widget) { return dynamic_cast<TScreenPickerWindow*>(widget) != nullptr; });
}

template <typename Condition>
bool RunUntil(Condition condition, int timeoutMs = 10000)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

struct Run {
    double exposedMs = 0;
    double ownCpuMs = 0;
    double serverCpuMs = 0;
    double readyMs = 0;
    long beforeKb = 0;
    long duringKb = 0;
    long afterKb = 0;
};

bool PickOnce(Run& run)
{
    // Whatever the last pick left for deletion goes first.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    run.beforeKb = ResidentKb();
    bool told = false;
    const double ownCpu = OwnCpuMs();
    const double serverCpu = ServerCpuMs();
    QElapsedTimer timer;
    timer.start();
    StartX11ScreenPicker([&](const TPickResult&) { told = true; });
    if (!RunUntil([] { return Picker() && Picker()->windowHandle()->isExposed(); }))
        return false;
    run.exposedMs = double(timer.nsecsElapsed()) / 1e6;
    run.ownCpuMs = OwnCpuMs() - ownCpu;
    run.serverCpuMs = ServerCpuMs() - serverCpu;
    if (!RunUntil([] { return Picker()->Ready(); }))
        return false;
    run.readyMs = double(timer.nsecsElapsed()) / 1e6;
    run.duringKb = ResidentKb();
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(Picker(), &escape);
    if (!RunUntil([&] { return told && !AnyPicker(); }))
        return false;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    run.afterKb = ResidentKb();
    return true;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 11;
    const QSize size = QGuiApplication::primaryScreen()->size() * QGuiApplication::primaryScreen()->devicePixelRatio();
    std::printf("screen %dx%d device pixels, %d screen(s), %d picks after one warm-up\n", size.width(), size.height(),
                int(QGuiApplication::screens().size()), runs);

    Run warmup;
    if (!PickOnce(warmup)) {
        std::fprintf(stderr, "picker_bench: the picker did not come up\n");
        return 1;
    }
    std::vector<double> exposed;
    std::vector<double> ready;
    std::vector<double> kept;
    std::vector<double> cpu;
    std::printf("  run  exposed ms  grabbed ms  CPU ms program + server  RSS before / during / after kB\n");
    for (int i = 0; i < runs; ++i) {
        Run run;
        if (!PickOnce(run)) {
            std::fprintf(stderr, "picker_bench: run %d did not finish\n", i + 1);
            return 1;
        }
        exposed.push_back(run.exposedMs);
        ready.push_back(run.readyMs);
        kept.push_back(double(run.afterKb - run.beforeKb));
        cpu.push_back(run.ownCpuMs + run.serverCpuMs);
        std::printf("  %3d  %10.1f  %10.1f  %10.1f + %-10.1f  %ld / %ld / %ld\n", i + 1, run.exposedMs, run.readyMs,
                    run.ownCpuMs, run.serverCpuMs, run.beforeKb, run.duringKb, run.afterKb);
    }
    std::printf("median: exposed %.1f ms, grabbed %.1f ms, CPU until exposed %.1f ms (program + server),\n"
                "        RSS after - before %.0f kB (one picture: %lld kB)\n",
                Median(exposed), Median(ready), Median(cpu), Median(kept),
                qint64(size.width()) * size.height() * 4 / 1024);
    return 0;
}
