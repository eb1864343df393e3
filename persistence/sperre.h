// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

#pragma once

// Die Sperre der Datendatei: solange ein Gleitzeit sie hält, startet kein zweites mit derselben
// Datei, das die Eingaben des ersten überschriebe, wie auch immer es sie erreicht (über einen
// Link, aus einem anderen Verzeichnis, als anderer Benutzer). Gesperrt wird mit flock das
// Verzeichnis, in dem quarn.dat wirklich liegt (nach allen Links): so entsteht keine Sperrdatei,
// die fehlen, jemand anderem gehören oder auf etwas Fremdes zeigen könnte, und auch ein
// Verzeichnis ohne Recht, Dateien anzulegen, ist gesperrt. Der Kern gibt die Sperre frei, wie
// auch immer der Prozess endet, auch nach SIGKILL. Hat quarn.dat weitere harte Links, ist auch
// die Datei selbst gesperrt: so sind auch die anderen Verzeichnisse abgewiesen.
//
// Ältere Gleitzeit sperrten mit flock eine Datei quarn.dat.lock neben quarn.dat. Liegt sie noch
// da, wird auch sie gesperrt (nur gelesen, nie angelegt, gekürzt oder entfernt): ein älteres
// Programm, das sie hält, weist dieses ab, und ein später gestartetes älteres findet sie besetzt.

#include "persistence/datendatei.h"

#include <string>
#include <sys/types.h>

inline constexpr const char *AlteSperrDateiName = "quarn.dat.lock";

enum class TSperrZustand {
    Gehalten, // diese Sperre hält sie
    Besetzt, // ein anderer Prozess (oder eine andere Sperre dieses Prozesses) hält sie
    NichtMoeglich, // keine Sperre möglich, etwa ein Dateisystem ohne Sperren
};

struct TSperrVersuch {
    TSperrZustand Zustand = TSperrZustand::NichtMoeglich;
    pid_t Besitzer = 0; // bei Besetzt: der Prozess, der sie hält, 0 wenn er nicht zu sehen ist
    std::string Grund; // bei NichtMoeglich: was scheiterte
};

class TDateiSperre
{
public:
    // datei: die Datendatei, deren Verzeichnis gesperrt wird.
    explicit TDateiSperre(std::string datei = DateiName);
    ~TDateiSperre();
    TDateiSperre(const TDateiSperre &) = delete;
    TDateiSperre &operator=(const TDateiSperre &) = delete;

    [[nodiscard]] TSperrVersuch Nehmen();
    [[nodiscard]] bool Gehalten() const
    {
        return m_fd >= 0;
    }

private:
    void Freigeben();

    std::string m_datei;
    int m_fd = -1; // das Verzeichnis
    int m_dateiFd = -1; // die Datei selbst, wenn sie weitere harte Links hat
    int m_alteFd = -1; // quarn.dat.lock eines älteren Gleitzeit, wenn sie da ist
};
