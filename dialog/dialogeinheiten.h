// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

#pragma once

// Vorlagen in Dialogeinheiten: waagrecht ein Viertel, senkrecht ein Achtel eines mittleren
// Zeichens der Dialogschrift. Die Steuerelemente werden erst vermerkt und beim Öffnen einmal
// gesetzt, die Vorlage so weit gestreckt, dass jede Beschriftung und jeder mögliche Feldinhalt
// ganz sichtbar ist, mit jeder Kante auf ganzen Bildpunkten des Schirms.

#include <QFont>
#include <QHash>
#include <QRect>

#include <vector>

class QWidget;

class TDialogEinheiten
{
public:
    explicit TDialogEinheiten(const QFont &schrift);

    // Dialogeinheiten in Pixel, mit dem Maß der Schrift und der Streckung des letzten Anordnens.
    [[nodiscard]] QRect Einheiten(int x, int y, int breite, int hoehe) const;

    // Vermerkt ein Steuerelement an seinem Platz in der Vorlage; gesetzt wird es erst in Anordnen.
    // Ein Eingabefeld nennt, wie viele Zeichen es halten kann: so breit muss es mindestens werden.
    void Platzieren(QWidget *steuerelement, int x, int y, int breite, int hoehe, int zeichen = 0);

    // Streckt die Vorlage nach dem Bedarf der Steuerelemente, rastet sie auf ganze Bildpunkte beim
    // Maßstab des Schirms ein und setzt jedes Steuerelement einmal an seinen Platz.
    void Anordnen(double massstab);

private:
    struct TPlatz {
        QWidget *steuerelement;
        QRect einheiten;
        int zeichen;
    };
    [[nodiscard]] QSize Bedarf(const TPlatz &platz);
    [[nodiscard]] int TextBreite(const QFont &schrift, const QString &text);

    // Jede Breite wird je Schrift nur einmal gemessen: die Karte hat viele gleiche Texte.
    struct TMessungen {
        QFont schrift;
        QHash<QString, int> breiten;
        int hoehe;
    };
    [[nodiscard]] TMessungen &Messungen(const QFont &schrift);

    std::vector<TPlatz> m_plaetze;
    std::vector<TMessungen> m_messungen;
    double m_basisX = 0;
    double m_basisY = 0;
    int m_raster = 1;
};
