// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

// fenster_zerstoeren FENSTER: zerstört das X-Fenster FENSTER (dezimal oder 0x…) als fremder
// Client, wie ein Programm, das XDestroyWindow ruft. Status 0, wenn der Server es zerstört hat.

#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fputs("Aufruf: fenster_zerstoeren FENSTER\n", stderr);
        return 2;
    }
    xcb_connection_t *verbindung = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(verbindung)) {
        std::fputs("fenster_zerstoeren: keine Verbindung zum X-Server\n", stderr);
        xcb_disconnect(verbindung);
        return 1;
    }
    const auto fenster = static_cast<xcb_window_t>(std::strtoul(argv[1], nullptr, 0));
    xcb_generic_error_t *fehler = xcb_request_check(verbindung, xcb_destroy_window_checked(verbindung, fenster));
    const int status = fehler ? 1 : 0;
    if (fehler)
        std::fprintf(stderr, "fenster_zerstoeren: X-Fehler %d\n", fehler->error_code);
    std::free(fehler);
    xcb_disconnect(verbindung);
    return status;
}
