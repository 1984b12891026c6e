#pragma once

// A Wayland client connection whose compositor is the caller: the other end of a socket pair,
// read as the wire format says. For the tests and the benchmark of the requests the program sends.

#include <QByteArray>

#include <wayland-client.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <vector>

namespace clientconnection {

// Only the names and signatures of requests matter to the client library. Request 9
// (damage_buffer) has the number of xdg_toplevel.set_maximized.
inline const wl_message surfaceRequests[] = {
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
inline const wl_interface surfaceInterface{"wl_surface", 1, 10, surfaceRequests, 0, nullptr};

class Connection
{
public:
    Connection()
    {
        int ends[2];
        if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
            return;
        m_compositor = ends[1];
        fcntl(m_compositor, F_SETFL, O_NONBLOCK);
        m_display = wl_display_connect_to_fd(ends[0]); // owns that end from now on
    }
    ~Connection()
    {
        for (wl_proxy *proxy : m_proxies)
            wl_proxy_destroy(proxy);
        if (m_display)
            wl_display_disconnect(m_display);
        if (m_compositor >= 0)
            close(m_compositor);
    }
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    bool connected() const { return m_display; }
    // A proxy made on the client's side alone, as the library's constructors make them.
    wl_proxy *proxy(const wl_interface *interface)
    {
        wl_proxy *made = wl_proxy_create(reinterpret_cast<wl_proxy *>(m_display), interface);
        m_proxies.push_back(made);
        return made;
    }
    // What the compositor has been sent since it last read.
    QByteArray sent()
    {
        wl_display_flush(m_display);
        QByteArray all;
        char buffer[65536];
        for (;;) {
            const ssize_t got = read(m_compositor, buffer, sizeof buffer);
            if (got <= 0)
                break;
            all.append(buffer, got);
        }
        return all;
    }

    // The same, thrown away.
    void drain()
    {
        wl_display_flush(m_display);
        char buffer[65536];
        while (read(m_compositor, buffer, sizeof buffer) > 0) {
        }
    }

private:
    int m_compositor = -1;
    wl_display *m_display = nullptr;
    std::vector<wl_proxy *> m_proxies;
};

} // namespace clientconnection
