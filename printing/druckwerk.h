// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

#pragma once

// Was das Hauptfenster vom Drucken braucht. Das Drucken liegt in einer eigenen Bibliothek, die
// das Programm erst beim ersten Druckbefehl lädt: so lädt und bindet der Start Qts Druckteil
// nicht. Dieser Kopf kommt ohne Qt PrintSupport aus.

class QPrinter;
class QWidget;
struct TGleitzeitDaten;

class TDruckwerk
{
public:
    virtual ~TDruckwerk() = default;

    // Der eine Drucker des Programms, für Druck, Einrichtung und Vorschau.
    [[nodiscard]] virtual QPrinter &Drucker() = 0;
    // Druckdialog, dann die Seite des aktuellen Monats.
    virtual void Drucken(QWidget *besitzer, const TGleitzeitDaten &daten) = 0;
    // "Druckereinrichtung"; nur eine bestätigte Wahl ändert den Drucker.
    virtual void Einrichten(QWidget *besitzer) = 0;
    // Die Seitenansicht, modal.
    virtual void Seitenansicht(QWidget *besitzer, const TGleitzeitDaten &daten) = 0;
};

// Der Einsprung der Bibliothek. Sie bindet die Dialogschicht und den Speicher aus dem Programm,
// das sie lädt; deshalb legt sie ein Druckwerk nur an, wenn beide dieselbe Version sind.
#define GLEITZEIT_DRUCKWERK_EINSPRUNG "GleitzeitDruckwerkAnlegen"
extern "C" {
using TDruckwerkAnlegen = TDruckwerk *(*)(const char *version);
TDruckwerk *GleitzeitDruckwerkAnlegen(const char *version);
}
