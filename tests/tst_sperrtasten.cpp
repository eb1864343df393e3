// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

// Die Sperrtasten der Statusleiste, gelesen aus dem XKB-Zustand eines echten X-Servers, während
// xdotool die Tasten drückt.

#include "app/xkbzustand.h"

#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <cstdlib>
#include <string>

namespace
{

void Druecken(const std::string &taste)
{
    ASSERT_EQ(std::system(("xdotool key " + taste).c_str()), 0) << taste;
}

} // namespace

TEST(Sperrtasten, FolgenDenTastenDesServers)
{
    xcb_connection_t *verbindung = xcb_connect(nullptr, nullptr);
    ASSERT_EQ(xcb_connection_has_error(verbindung), 0) << "kein X-Server (DISPLAY)";
    // Ein frischer Server: keine Sperrtaste ist an.
    TSperrtasten vorher { true, true, true };
    ASSERT_TRUE(XkbSperrtastenLesen(verbindung, vorher));
    EXPECT_FALSE(vorher.Gross);
    EXPECT_FALSE(vorher.Num);
    EXPECT_FALSE(vorher.Rollen);

    struct TFall {
        const char *Taste;
        bool TSperrtasten::*Anzeige;
    };
    for (const TFall &fall :
        { TFall { "Caps_Lock", &TSperrtasten::Gross }, TFall { "Num_Lock", &TSperrtasten::Num } }) {
        SCOPED_TRACE(fall.Taste);
        Druecken(fall.Taste);
        TSperrtasten danach = vorher;
        ASSERT_TRUE(XkbSperrtastenLesen(verbindung, danach));
        EXPECT_EQ(danach.*fall.Anzeige, !(vorher.*fall.Anzeige));
        Druecken(fall.Taste);
        ASSERT_TRUE(XkbSperrtastenLesen(verbindung, danach));
        EXPECT_EQ(danach.*fall.Anzeige, vorher.*fall.Anzeige);
    }
    xcb_disconnect(verbindung);
    // Ohne Verbindung, oder mit einer kaputten, liest es nichts und ändert nichts.
    TSperrtasten unberuehrt { true, false, true };
    EXPECT_FALSE(XkbSperrtastenLesen(nullptr, unberuehrt));
    xcb_connection_t *kaputt = xcb_connect(":9999", nullptr);
    EXPECT_FALSE(XkbSperrtastenLesen(kaputt, unberuehrt));
    xcb_disconnect(kaputt);
    EXPECT_TRUE(unberuehrt.Gross && !unberuehrt.Num && unberuehrt.Rollen);
}
