// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

#pragma once

// Einstellungen, die nicht in quarn.dat gehören (deren 8463 Bytes liegen fest): das Bundesland
// für die Feiertage der Karten. Sie liegen in gleitzeit/gleitzeit.conf im Konfigurationsverzeichnis
// des Benutzers (XDG_CONFIG_HOME, sonst ~/.config). Wer sie braucht, bekommt das Objekt gereicht.

#include "timecard/kalender.h"

#include <QSettings>

class TEinstellungen
{
public:
    TEinstellungen();

    // Keins, solange nichts gewählt ist oder die Datei ein unbekanntes Kürzel hält.
    [[nodiscard]] TBundesland Land() const;
    // true, wenn die Wahl in der Datei steht.
    bool LandSetzen(TBundesland land);
    // Wo die Einstellungen liegen, für Meldungen.
    [[nodiscard]] QString Datei() const;

private:
    QSettings m_datei;
};
