// What the program's stand-in for wl_proxy_marshal_flags adds to each Wayland request: the same
// request sent through it and through the client library's own function, into a socket pair
// whose other end is drained as a compositor would.
#include "app/wayland.h"
#include "clientconnection.h"

#include <benchmark/benchmark.h>

#include <dlfcn.h>

#include <cstdint>

namespace {

using clientconnection::surfaceInterface;

using MarshalFlags = wl_proxy *(*)(wl_proxy *, std::uint32_t, const wl_interface *, std::uint32_t,
                                   std::uint32_t, ...);

// A surface's damage, as every frame sends, 64 at a time between drains: request 2 (damage), which
// the route hands on at once, or request 9 (damage_buffer), for which it first reads the
// interface's name, since a maximise request has that number too.
void requests(benchmark::State &state, MarshalFlags send, std::uint32_t request)
{
    clientconnection::Connection connection;
    if (!connection.connected()) {
        state.SkipWithError("no client connection");
        return;
    }
    wl_proxy *surface = connection.proxy(&surfaceInterface);
    for (auto _ : state) {
        for (int i = 0; i < 64; ++i)
            send(surface, request, nullptr, 1, 0, 0, 0, 837, 591);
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
