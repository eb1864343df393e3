// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

#include "app/xkbzustand.h"

#include <X11/XKBlib.h>

bool XkbSperrtastenLesen(_XDisplay *anzeige, TSperrtasten &tasten)
{
    if (!anzeige)
        return false;
    bool gelesen = false;
    auto lesen = [&](const char *name, bool &wert) {
        Bool an = False;
        const Atom atom = XInternAtom(anzeige, name, False);
        if (XkbGetNamedIndicator(anzeige, atom, nullptr, &an, nullptr, nullptr)) {
            wert = an;
            gelesen = true;
        }
    };
    lesen("Caps Lock", tasten.Gross);
    lesen("Num Lock", tasten.Num);
    lesen("Scroll Lock", tasten.Rollen);
    return gelesen;
}
