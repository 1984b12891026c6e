// Starts a program and reports how long after its exec the X server maps its first top-level
// window, and its resident memory a while later.
//
//   mapwatch [--settle MS] [--timeout MS] [--any-window] -- PROGRAM [ARGS...]
//
// --any-window counts the first top-level map of any process: for a program started through a
// wrapper that forks (perf record), whose window does not carry the started process's id.
// Prints one line: "map_ms=<float> cpu_ms=<float> rss_kib=<int>". cpu_ms is the processor time
// that all threads of the program had used when the map was seen (from /proc/PID/task/*/
// schedstat), a figure that a busy machine disturbs much less than the wall-clock map_ms. The watcher selects
// SubstructureNotify on the root window before the program starts, so no map can be missed; a map counts when
// the window's _NET_WM_PID names the started process. Without a window manager (plain Xvfb) MapNotify is sent
// as the client's MapWindow request is carried out. The program is ended with SIGTERM.

#include <xcb/xcb.h>

#include <dirent.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

double now_ms()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

xcb_atom_t atom(xcb_connection_t *c, const char *name)
{
    xcb_intern_atom_reply_t *reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::strlen(name), name), nullptr);
    const xcb_atom_t a = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return a;
}

long windowPid(xcb_connection_t *c, xcb_window_t w, xcb_atom_t netWmPid)
{
    xcb_get_property_reply_t *reply =
        xcb_get_property_reply(c, xcb_get_property(c, 0, w, netWmPid, XCB_ATOM_CARDINAL, 0, 1), nullptr);
    long pid = -1;
    if (reply && xcb_get_property_value_length(reply) == 4)
        pid = *static_cast<const uint32_t *>(xcb_get_property_value(reply));
    std::free(reply);
    return pid;
}

long residentKib(pid_t pid)
{
    const std::string path = "/proc/" + std::to_string(pid) + "/status";
    FILE *f = std::fopen(path.c_str(), "r");
    if (!f)
        return -1;
    char line[256];
    long kib = -1;
    while (std::fgets(line, sizeof line, f)) {
        if (std::strncmp(line, "VmRSS:", 6) == 0) {
            kib = std::strtol(line + 6, nullptr, 10);
            break;
        }
    }
    std::fclose(f);
    return kib;
}

// Nanoseconds on a processor, summed over the threads of `pid`; negative when unreadable.
double cpuMs(pid_t pid)
{
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    DIR *dir = opendir(tasks.c_str());
    if (!dir)
        return -1;
    double ns = 0;
    while (dirent *entry = readdir(dir)) {
        if (entry->d_name[0] == '.')
            continue;
        FILE *f = std::fopen((tasks + "/" + entry->d_name + "/schedstat").c_str(), "r");
        if (!f)
            continue;
        unsigned long long onCpu = 0;
        if (std::fscanf(f, "%llu", &onCpu) == 1)
            ns += double(onCpu);
        std::fclose(f);
    }
    closedir(dir);
    return ns / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    int settleMs = 1000;
    int timeoutMs = 20000;
    bool anyWindow = false;
    int i = 1;
    for (; i < argc; ++i) {
        if (std::strcmp(argv[i], "--settle") == 0 && i + 1 < argc)
            settleMs = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--timeout") == 0 && i + 1 < argc)
            timeoutMs = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--any-window") == 0)
            anyWindow = true;
        else if (std::strcmp(argv[i], "--") == 0) {
            ++i;
            break;
        } else
            break;
    }
    if (i >= argc) {
        std::fprintf(stderr,
                     "usage: mapwatch [--settle MS] [--timeout MS] [--any-window] -- PROGRAM [ARGS...]\n");
        return 2;
    }

    xcb_connection_t *c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "mapwatch: cannot open the display\n");
        return 2;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_void_cookie_t cookie = xcb_change_window_attributes_checked(c, root, XCB_CW_EVENT_MASK, &mask);
    if (xcb_generic_error_t *error = xcb_request_check(c, cookie)) {
        std::fprintf(stderr, "mapwatch: cannot watch the root window (error %d)\n", error->error_code);
        return 2;
    }
    const xcb_atom_t netWmPid = atom(c, "_NET_WM_PID");

    // The child reads the clock itself just before exec and hands the reading over a pipe, so the
    // fork does not count.
    int clockPipe[2];
    if (pipe(clockPipe) != 0)
        return 2;
    const pid_t child = fork();
    if (child == 0) {
        close(clockPipe[0]);
        const double start = now_ms();
        if (write(clockPipe[1], &start, sizeof start) != sizeof start)
            _exit(127);
        close(clockPipe[1]);
        execvp(argv[i], argv + i);
        std::perror("mapwatch: exec");
        _exit(127);
    }
    close(clockPipe[1]);
    double start = 0;
    if (read(clockPipe[0], &start, sizeof start) != sizeof start) {
        std::fprintf(stderr, "mapwatch: the program did not start\n");
        return 1;
    }
    close(clockPipe[0]);

    double mapped = -1;
    double cpu = -1;
    const double deadline = now_ms() + timeoutMs;
    pollfd pfd{xcb_get_file_descriptor(c), POLLIN, 0};
    while (mapped < 0) {
        xcb_generic_event_t *event = xcb_poll_for_event(c);
        if (!event) {
            if (xcb_connection_has_error(c))
                break;
            const double left = deadline - now_ms();
            if (left <= 0 || waitpid(child, nullptr, WNOHANG) == child)
                break;
            poll(&pfd, 1, left < 50 ? int(left) + 1 : 50);
            continue;
        }
        const double at = now_ms();
        if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY) {
            const auto *map = reinterpret_cast<xcb_map_notify_event_t *>(event);
            if (!map->override_redirect && (anyWindow || windowPid(c, map->window, netWmPid) == child)) {
                mapped = at;
                cpu = cpuMs(child);
            }
        }
        std::free(event);
    }
    if (mapped < 0) {
        std::fprintf(stderr, "mapwatch: no window of the program was mapped\n");
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        return 1;
    }

    usleep(useconds_t(settleMs) * 1000);
    const long rss = residentKib(child);
    kill(child, SIGTERM);
    int status = 0;
    waitpid(child, &status, 0);
    xcb_disconnect(c);
    std::printf("map_ms=%.2f cpu_ms=%.2f rss_kib=%ld\n", mapped - start, cpu, rss);
    return 0;
}
