// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

#pragma once

// Was die Kern-Tests über ihre Umgebung wissen müssen. In CI (CI=true, als root, mit erzeugtem
// Locale) darf kein Test still entfallen, der dort laufen kann.

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <string>

inline bool ImCi()
{
    const char *ci = std::getenv("CI");
    return ci && std::string(ci) == "true";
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
