// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

#pragma once

// Was die Kern-Tests über ihre Umgebung wissen müssen. In der CI des Projekts (als root, mit
// erzeugtem Locale) darf kein Test still entfallen, der dort laufen kann; sie baut dafür mit
// GLEITZEIT_NICHTS_UEBERSPRINGEN. Sonst entscheidet nur, was der Rechner kann, nie die Umgebung
// des Bauenden.

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <string>

inline bool ImCi()
{
    return GLEITZEIT_NICHTS_UEBERSPRINGEN != 0;
}

// Setzt de_DE.UTF-8; fehlt es, endet der Test: in CI als Fehler, sonst übersprungen.
#define DEUTSCHES_LOCALE_ODER_ENDE()                                                                                   \
    do {                                                                                                               \
        if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) {                                                                  \
            if (ImCi())                                                                                                \
                FAIL() << "de_DE.UTF-8 ist nicht erzeugt";                                                             \
            GTEST_SKIP() << "de_DE.UTF-8 ist nicht erzeugt";                                                           \
        }                                                                                                              \
    } while (false)
