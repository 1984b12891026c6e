// What the program's stand-in for wl_proxy_marshal_flags adds to each Wayland request: the same
// request sent through it and through the client library's own function, into a socket pair
// whose other end is drained as a compositor would.
#include "app/wayland.h"

#include <benchmark/benchmark.h>
#include <wayland-client.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

namespace {

const wl_message surfaceRequests[] = {
    {"destroy", "", nullptr},
    {"attach", "?oii", nullptr},
    {"damage", "iiii", nullptr},
    {"frame", "n", nullptr},
    {"set_opaque_region", "?o", nullptr},
    {"set_input_region", "?o", nullptr},
    {"commit", "", nullptr},
    {"set_buffer_transform", "i", nullptr},
    {"set_buffer_scale", "i", nullptr},
    {"damage_buffer", "iiii", nullptr},
};
const wl_interface surfaceInterface{"wl_surface", 1, 10, surfaceRequests, 0, nullptr};
using MarshalFlags = wl_proxy *(*)(wl_proxy *, std::uint32_t, const wl_interface *, std::uint32_t,
                                   std::uint32_t, ...);

struct Connection
{
    Connection()
    {
        int ends[2];
        if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
            std::abort();
        compositor = ends[1];
        fcntl(compositor, F_SETFL, O_NONBLOCK);
        display = wl_display_connect_to_fd(ends[0]);
        surface =
            display ? wl_proxy_create(reinterpret_cast<wl_proxy *>(display), &surfaceInterface) : nullptr;
    }
    ~Connection()
    {
        if (display) {
            wl_proxy_destroy(surface);
            wl_display_disconnect(display);
        }
        close(compositor);
    }
    void drain()
    {
        wl_display_flush(display);
        char buffer[65536];
        while (read(compositor, buffer, sizeof buffer) > 0) {
        }
    }
    int compositor;
    wl_display *display;
    wl_proxy *surface;
};

// A surface's damage, as every frame sends, 64 at a time between drains: request 2 (damage), which
// the route hands on at once, or request 9 (damage_buffer), for which it first reads the
// interface's name, since a maximise request has that number too.
void requests(benchmark::State &state, MarshalFlags send, std::uint32_t request)
{
    Connection connection;
    if (!connection.display) {
        state.SkipWithError("no client connection");
        return;
    }
    for (auto _ : state) {
        for (int i = 0; i < 64; ++i)
            send(connection.surface, request, nullptr, 1, 0, 0, 0, 837, 591);
        connection.drain();
    }
    state.SetItemsProcessed(state.iterations() * 64);
}

MarshalFlags libraryOwn()
{
    void *library = dlopen("libwayland-client.so.0", RTLD_LAZY | RTLD_NOLOAD);
    return library ? reinterpret_cast<MarshalFlags>(dlsym(library, "wl_proxy_marshal_flags")) : nullptr;
}

void throughTheStandIn(benchmark::State &state)
{
    if (!wayland::holdsRequestsBack())
        state.SkipWithError("this build has no stand-in");
    else
        requests(state, &wl_proxy_marshal_flags, std::uint32_t(state.range(0)));
}

void throughTheLibrary(benchmark::State &state)
{
    requests(state, libraryOwn(), std::uint32_t(state.range(0)));
}

BENCHMARK(throughTheStandIn)->Arg(2)->Arg(9);
BENCHMARK(throughTheLibrary)->Arg(2)->Arg(9);

} // namespace

BENCHMARK_MAIN();
