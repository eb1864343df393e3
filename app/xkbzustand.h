// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

#pragma once

// Die Sperrtasten aus dem XKB-Zustand des X-Servers, über Qts eigene xcb-Verbindung.

struct xcb_connection_t;

struct TSperrtasten {
    bool Gross = false;
    bool Num = false;
    bool Rollen = false;
};

// Liest die drei Anzeigen "Caps Lock", "Num Lock" und "Scroll Lock" mit einem einzigen Weg zum
// Server und zurück; was der Server nicht nennt, bleibt, wie es war. false, wenn er keine nennt.
bool XkbSperrtastenLesen(xcb_connection_t *verbindung, TSperrtasten &tasten);
