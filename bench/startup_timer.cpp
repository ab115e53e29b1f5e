// Times two programs from process start to their first top-level window
// mapped on the X display, run after run, alternating which goes first, and
// prints the median of each as one tab-separated table row.
//
//   startup_timer RUNS FOLDER LABEL BOUND PROGRAM BARE_PROGRAM
//
// A BOUND of "-" marks a row that only informs.
// Each program is started in FOLDER and ended with SIGTERM once its window is
// mapped; the first three runs of each warm the caches and are not counted.

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int WarmUpRuns = 3;
constexpr int TimeoutMs = 30'000;

[[noreturn]] void Fail(const std::string& Message)
{
    std::fprintf(stderr, "startup_timer: %s\n", Message.c_str());
    std::exit(1);
}

pid_t Start(const char* Program, const char* Folder)
{
    const pid_t pid = ::fork();
    if (pid < 0)
        Fail("fork failed");
    if (pid == 0) {
        const int quiet = ::open("/dev/null", O_WRONLY);
        ::dup2(quiet, STDOUT_FILENO);
        ::dup2(quiet, STDERR_FILENO);
        if (::chdir(Folder) != 0)
            ::_exit(127);
        ::execl(Program, Program, static_cast<char*>(nullptr));
        ::_exit(127);
    }
    return pid;
}

// The process that owns Window, as its toolkit announced it.
long OwnerPid(Display* X, Window Target, Atom PidAtom)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    long pid = -1;
    if (XGetWindowProperty(X, Target, PidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after, &data) ==
            Success &&
        data && count == 1 && format == 32)
        pid = *reinterpret_cast<long*>(data);
    if (data)
        XFree(data);
    return pid;
}

// Waits until a top-level window of Pid is mapped; gives the time it was seen.
Clock::time_point WaitForMap(Display* X, pid_t Pid, Atom PidAtom)
{
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(TimeoutMs);
    for (;;) {
        while (XPending(X) > 0) {
            XEvent event;
            XNextEvent(X, &event);
            if (event.type == MapNotify && !event.xmap.override_redirect &&
                OwnerPid(X, event.xmap.window, PidAtom) == Pid)
                return Clock::now();
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0)
            Fail("no window was mapped in time");
        int status = 0;
        if (::waitpid(Pid, &status, WNOHANG) == Pid)
            Fail("the program ended before its window was mapped");
        pollfd connection{ConnectionNumber(X), POLLIN, 0};
        ::poll(&connection, 1, static_cast<int>(std::min<long long>(left, 100)));
    }
}

double TimeOneStart(Display* X, Atom PidAtom, const char* Program, const char* Folder)
{
    XSync(X, False);
    const Clock::time_point started = Clock::now();
    const pid_t pid = Start(Program, Folder);
    const Clock::time_point shown = WaitForMap(X, pid, PidAtom);
    ::kill(pid, SIGTERM);
    ::waitpid(pid, nullptr, 0);
    return std::chrono::duration<double, std::milli>(shown - started).count();
}

double Median(std::vector<double> Values)
{
    std::sort(Values.begin(), Values.end());
    const std::size_t mid = Values.size() / 2;
    return Values.size() % 2 ? Values[mid] : (Values[mid - 1] + Values[mid]) / 2;
}

}  // namespace

int main(int argc, char* argv[])
{
    if (argc != 7)
        Fail("usage: startup_timer RUNS FOLDER LABEL BOUND PROGRAM BARE_PROGRAM");
    const int runs = std::atoi(argv[1]);
    const char* folder = argv[2];
    const char* label = argv[3];
    const std::string bound = argv[4];
    const char* programs[2] = {argv[5], argv[6]};
    if (runs < 1)
        Fail("RUNS must be at least 1");

    Display* x = XOpenDisplay(nullptr);
    if (!x)
        Fail("cannot open the X display");
    XSelectInput(x, DefaultRootWindow(x), SubstructureNotifyMask);
    const Atom pidAtom = XInternAtom(x, "_NET_WM_PID", False);

    std::vector<double> times[2];
    for (int run = 0; run < WarmUpRuns + runs; ++run) {
        for (int k = 0; k < 2; ++k) {
            const int which = (run + k) % 2;  // alternate which program goes first
            const double ms = TimeOneStart(x, pidAtom, programs[which], folder);
            if (run >= WarmUpRuns)
                times[which].push_back(ms);
        }
    }
    XCloseDisplay(x);

    const double figure = Median(times[0]);
    const double bare = Median(times[1]);
    const double ratio = figure / bare;
    const char* verdict = bound == "-" ? "info" : ratio <= std::atof(bound.c_str()) ? "ok" : "OVER";
    std::printf("%s\t%.1f ms\t%.1f ms\t%.2f\t%s\t%s\n", label, figure, bare, ratio, bound.c_str(), verdict);
    return 0;
}
