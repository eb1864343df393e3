// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

#pragma once

// Eine Naht für Tests: wo das Programm ein modales Fenster zeigen oder ein anderes Programm
// starten würde, ruft es stattdessen die gesetzte Funktion, wenn ein Test eine gesetzt hat. Die
// Marke macht jede Naht zu einem eigenen Typ, auch bei gleicher Signatur.

#include <functional>
#include <utility>

template <typename Marke, typename Signatur> class TNaht
{
public:
    using Funktion = std::function<Signatur>;

    // Die gesetzte Funktion; leer heißt: das echte Fenster.
    [[nodiscard]] static Funktion &Gesetzt()
    {
        static Funktion naht;
        return naht;
    }
    static void Setzen(Funktion naht)
    {
        Gesetzt() = std::move(naht);
    }
};
