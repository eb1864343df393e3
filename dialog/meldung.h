// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

#pragma once

// Meldungsfenster des Programms, über eine dünne Naht: Tests setzen eine Antwort, statt dass
// ein echtes Fenster den Lauf anhält.

#include <QMessageBox>
#include <QString>

#include "dialog/naht.h"

class QWidget;

struct TMeldung {
    QMessageBox::Icon Symbol = QMessageBox::NoIcon;
    QString Titel;
    QString Text;
    QMessageBox::StandardButtons Knoepfe = QMessageBox::Ok;
    QMessageBox::StandardButton Vorgabe = QMessageBox::NoButton;
    QString Details; // hinter "Details …": etwa der Grund eines gescheiterten Speicherns
};

// Zeigt die Meldung modal und liefert den gedrückten Knopf.
QMessageBox::StandardButton MeldungZeigen(QWidget *besitzer, const TMeldung &meldung);
// Eine Warnung mit "OK"; details stehen hinter "Details …" (etwa der Grund aus dem System).
void Warnen(QWidget *besitzer, const QString &titel, const QString &text, const QString &details = {});

// Was das Anwendungsobjekt den Meldungen sagt: endet das Programm auf ein Signal hin, wartet es auf
// keine Antwort mehr, und MeldungZeigen liefert gleich den Vorgabeknopf. Ein Anwendungsobjekt
// ohne diese Schnittstelle (etwa in Tests) zeigt jede Meldung.
class TMeldungsAnwendung
{
public:
    [[nodiscard]] virtual bool MeldungenUnterdrueckt() const = 0;

protected:
    ~TMeldungsAnwendung() = default;
};

// Für Tests: statt des Fensters wird diese Funktion gefragt; leer stellt das Fenster wieder her.
using TMeldungsNaht = TNaht<struct TMeldungsMarke, QMessageBox::StandardButton(QWidget *, const TMeldung &)>;
inline void MeldungsNahtSetzen(TMeldungsNaht::Funktion naht)
{
    TMeldungsNaht::Setzen(std::move(naht));
}
