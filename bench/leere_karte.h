// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

#pragma once

// Die Karte des Vergleichsprogramms: aus derselben Vorlage wie die Stempelkarte
// (timecard/kartenvorlage.h), mit schlichten QLabel, QLineEdit, QPushButton und QFrame an
// denselben Plätzen, durch dieselben Dialogeinheiten gesetzt, mit denselben Namen und Erklärungen
// für den Vorleser, denselben Texten und derselben Tab-Folge. Ohne Übertragungspuffer, Prüfung und
// Berechnung: "Berechn." liest alle Einträge und schreibt Stunden und Ergebnisse; die erste
// Eingabe zeigt die Ergebnisse gedämpft und schräg, wie die Stempelkarte veraltete Werte zeigt.

#include "dialog/dialogeinheiten.h"
#include "timecard/kartenvorlage.h"

#include <QDialog>

#include <array>

class QLabel;
class QLineEdit;

class TLeereKarte : public QDialog
{
public:
    // heute: der heutige Tag 0..30, wenn die Karte die des laufenden Monats ist, sonst -1; land:
    // dessen Feiertage die Karte zeigt. Jahr und Monat nimmt sie aus den Feldern der Karte.
    TLeereKarte(QWidget *parent, const TMonatsKarte &karte, int heute, TBundesland land = TBundesland::Keins);

    void setVisible(bool sichtbar) override;

protected:
    bool event(QEvent *event) override;

private:
    QWidget *TeilBauen(const TKartenTeil &teil, const TMonatsKarte &karte);
    void Berechnen();
    void FreieTageEintragen();
    void Veraltet(bool veraltet);

    TDialogEinheiten m_einheiten;
    TKartenMonat m_kalender;
    std::array<TTagesAnzeige, 31> m_anzeige;
    std::array<QWidget *, KartenTeilAnzahl> m_teile {};
    QWidget *m_tabelle = nullptr; // die Tabelle "Tage"
    bool m_veraltet = false;
    bool m_oeffnenVeraltet = false;
    bool m_angeordnet = false;
    bool m_werteErreichbar = false;
};
