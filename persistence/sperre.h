// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

#pragma once

// Die Sperre neben quarn.dat: solange ein Gleitzeit sie hält, startet in diesem Verzeichnis kein
// zweites, das die Eingaben des ersten überschriebe. Gehalten wird sie mit flock auf der offenen
// Datei; der Kern gibt sie frei, wie auch immer der Prozess endet, auch nach SIGKILL. Eine
// liegen gebliebene Sperrdatei hält also niemanden auf, und sie braucht kein fsync: ihr Inhalt,
// die Prozessnummer, dient nur der Meldung.

#include <string>
#include <sys/types.h>

inline constexpr const char *SperrDateiName = "quarn.dat.lock";

enum class TSperrZustand {
    Gehalten, // diese Sperre hält sie
    Besetzt, // ein anderer Prozess (oder eine andere Sperre dieses Prozesses) hält sie
    NichtMoeglich, // keine Sperre möglich, etwa im nur lesbaren Verzeichnis; dann ohne Sperre weiter
};

struct TSperrVersuch {
    TSperrZustand Zustand = TSperrZustand::NichtMoeglich;
    pid_t Besitzer = 0; // bei Besetzt: die Prozessnummer in der Sperrdatei, 0 wenn sie keine lesbare hat
    std::string Grund; // bei NichtMoeglich: was scheiterte
};

class TDateiSperre
{
public:
    explicit TDateiSperre(std::string pfad = SperrDateiName);
    // Gibt eine gehaltene Sperre frei und entfernt ihre Datei.
    ~TDateiSperre();
    TDateiSperre(const TDateiSperre &) = delete;
    TDateiSperre &operator=(const TDateiSperre &) = delete;

    [[nodiscard]] TSperrVersuch Nehmen();
    [[nodiscard]] bool Gehalten() const
    {
        return m_fd >= 0;
    }

private:
    std::string m_pfad;
    int m_fd = -1;
};
