// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

#pragma once

// Echte Eingaben über XTest, getrennt, weil die Makros von Xlib mit Qts Namen zusammenstoßen.

struct _XDisplay;

void XFokusSetzen(_XDisplay *anzeige, unsigned long fenster);
// name wie bei XStringToKeysym: "Return", "1", "BackSpace".
void XTasteDruecken(_XDisplay *anzeige, const char *name);
// Bewegt den Zeiger (und wartet, bis der Server ihn hat), dann ein Klick der linken Taste.
void XZeigerBewegen(_XDisplay *anzeige, int x, int y);
void XKlicken(_XDisplay *anzeige);
// Wartet, bis der Server alle Anfragen bis hierher ausgeführt hat.
void XAbgleichen(_XDisplay *anzeige);
