// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

#pragma once

// Die Sperrtasten aus dem XKB-Zustand des X-Servers. Getrennt, weil die Makros von Xlib mit
// Qts Namen zusammenstoßen.

struct _XDisplay;

struct TSperrtasten {
    bool Gross = false;
    bool Num = false;
    bool Rollen = false;
};

// Liest die drei Anzeigen; false, wenn der Server sie nicht nennt.
bool XkbSperrtastenLesen(_XDisplay *anzeige, TSperrtasten &tasten);
