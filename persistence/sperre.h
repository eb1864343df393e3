// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

#pragma once

// Die Sperre der Datendatei: solange ein Gleitzeit sie hält, startet kein zweites mit derselben
// Datei, das die Eingaben des ersten überschriebe, wie auch immer es sie erreicht (über einen
// Link, aus einem anderen Verzeichnis, über einen harten Link, der erst später entstand, als
// anderer Benutzer). Gesperrt wird mit flock die Datei selbst, die geladen ist (ihr Inode), und
// das Verzeichnis, in dem sie wirklich liegt (nach allen Links): die Datei, damit jeder Weg zu
// ihr besetzt ist; das Verzeichnis, damit es auch eine Datei ist, die noch fehlt. Ersetzt ein
// Speichern die Datei, ist die neue gesperrt, bevor sie an ihren Platz kommt (datendatei.h). So
// entsteht keine Sperrdatei, die fehlen, jemand anderem gehören oder auf etwas Fremdes zeigen
// könnte, und auch ein Verzeichnis ohne Recht, Dateien anzulegen, ist gesperrt. Der Kern gibt die
// Sperre frei, wie auch immer der Prozess endet, auch nach SIGKILL.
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
    // Bei Gehalten: was davon nicht gesperrt ist und warum (etwa eine quarn.dat.lock, die sich
    // nicht öffnen lässt); leer, wenn alles gesperrt ist.
    std::string Luecke;
};

class TDateiSperre
{
public:
    // datei: die Datendatei, die mit ihrem Verzeichnis gesperrt wird.
    explicit TDateiSperre(std::string datei = DateiName);
    ~TDateiSperre();
    TDateiSperre(const TDateiSperre &) = delete;
    TDateiSperre &operator=(const TDateiSperre &) = delete;

    // Bindet die Datei (wenn noch nicht geschehen) und sperrt sie. Auch wenn sich nichts sperren
    // lässt, bleibt die Bindung: Laden und Speichern gehen dann über sie, ohne Sperre.
    [[nodiscard]] TSperrVersuch Nehmen();
    [[nodiscard]] bool Gehalten() const
    {
        return m_gehalten;
    }
    // Die Datei, für die die Sperre steht; Laden und Speichern gehen über sie.
    [[nodiscard]] TDateiBindung &Bindung()
    {
        return m_bindung;
    }

private:
    void Freigeben();

    std::string m_datei;
    TDateiBindung m_bindung; // hält Verzeichnis und Datei offen; auf ihnen liegen die flock-Sperren
    bool m_gehalten = false;
    int m_alteFd = -1; // quarn.dat.lock eines älteren Gleitzeit, wenn sie da ist
};
