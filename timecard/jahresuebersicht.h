// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

#pragma once

// Die Jahresübersicht: die zwölf Karten in einer Tabelle, je Monat Arbeits- und Sollstunden,
// bezahlte Fehlzeit, beide Überträge und der Stand, und wo der GAZ Vormonat nicht der GAZ
// Folgemonat des Vormonats ist. Eingabe oder ein Doppelklick auf eine Zeile wählt ihren Monat.

#include "store/gleitzeitdaten.h"

#include <QDialog>

#include <cstdint>
#include <string_view>

class QTableWidget;

// Ein Stundentext der Karte, wie man ihn liest: mit Komma und echtem Minuszeichen ("−3,43").
[[nodiscard]] QString StundenAnzeige(std::string_view text);

class TJahresuebersicht : public QDialog
{
    Q_OBJECT
public:
    TJahresuebersicht(QWidget *parent, const TGleitzeitDaten &daten);

    // Die Spalten der Tabelle, von links.
    enum TSpalte { Arbeitsstd, Sollstunden, BezFehlzeit, GazVormonat, GazFolgemonat, Stand, Kette, SpaltenAnzahl };
    [[nodiscard]] QTableWidget *Tabelle() const
    {
        return m_tabelle;
    }

signals:
    // Der Monat (0..11) der Zeile, die gewählt wurde; danach endet die Übersicht.
    void Gewaehlt(std::int16_t monat);

private:
    QTableWidget *m_tabelle = nullptr;
};
