// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

#pragma once

// Die Zeichenfläche über einem QPainter: gemalt wird mit dem Maler, Auflösung und Schriftmaße
// kommen vom Drucker. Beim Druck sind beide derselbe Drucker, in der Vorschau malt der Maler auf
// den Bildschirm, auf die Seite des Druckers abgebildet.

#include "printing/seite.h"

#include <QFont>
#include <QSize>

class QPainter;
class QPaintDevice;

class TMalerFlaeche : public TZeichenflaeche
{
public:
    TMalerFlaeche(QPainter &maler, QPaintDevice &geraet);

    [[nodiscard]] int VertikaleAufloesung() const override;
    void SchriftWaehlen(const TSchriftWunsch &wunsch) override;
    [[nodiscard]] TTextMetrik Metrik() const override;
    void Text(int x, int y, std::string_view zeile) override;

    [[nodiscard]] const QFont &Schrift() const
    {
        return m_schrift;
    }

private:
    QPainter &m_maler;
    QPaintDevice &m_geraet;
    QFont m_schrift;
};

// Die Schrift zu einem Wunsch der Seite: eine Festbreitenschrift, die das Schriftsystem wählt.
[[nodiscard]] QFont SchriftFuer(const TSchriftWunsch &wunsch);

// Der Maßstab, mit dem die Seite der Karte ganz in einen Bereich von verfuegbar Geräteeinheiten
// passt: 1, wenn sie hineinpasst, sonst kleiner. Auf kleinem Papier (A5 hoch) fehlten bei 12 Punkt
// sonst rechte Spalten und die Ergebnisse; kleiner gedruckt bleibt die Karte ganz.
[[nodiscard]] double SeitenMassstab(const TGleitzeitDaten &daten, QPaintDevice &geraet, const QSize &verfuegbar);
