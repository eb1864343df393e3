// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

#pragma once

// "Ansicht": die Druckseite der aktuellen Karte am Schirm. Das Seitenfenster TAusschnitt ist
// 400 × 400 Pixel groß, gelb, und bildet die bedruckbare Seite des Druckers achsenweise auf
// seine 398 × 398 Pixel Innenfläche ab, mit Auflösung und Schriftmaßen des Druckers.

#include <QDialog>
#include <QFrame>

#include <memory>

class QPrinter;
struct TGleitzeitDaten;

// Bildet eine Seite von breite × hoehe Druckerpunkten auf das Ziel ab, jede Achse für sich.
[[nodiscard]] QTransform VorschauAbbildung(const QSize &seite, const QRect &ziel);

class TAusschnitt : public QFrame
{
    Q_OBJECT
public:
    // Ohne Druckergerät bietet es erst den Druckdialog an und zeigt dann eine A4-Seite.
    TAusschnitt(QWidget *parent, QPrinter &drucker, const TGleitzeitDaten &haupt, bool geraetDa);
    ~TAusschnitt() override;

    // Die bedruckbare Seite in Druckerpunkten, auf die abgebildet wird.
    [[nodiscard]] QSize Seite() const;
    [[nodiscard]] bool HatDrucker() const
    {
        return m_ersatz == nullptr;
    }

protected:
    void paintEvent(QPaintEvent *event) override;
    // Die Pfeiltasten, Pos1 und Ende bewegen die Schreibmarke im Text der Seite, Strg wortweise.
    void keyPressEvent(QKeyEvent *event) override;

private:
    QPrinter &Geraet() const;

    QPrinter &m_drucker;
    std::unique_ptr<QPrinter> m_ersatz;
    const TGleitzeitDaten &m_haupt;
};

// Endet immer mit Dialog::Abbruch (Escape, Schließen, "Ende"): sie ändert nichts.
class TPreview : public QDialog
{
    Q_OBJECT
public:
    // geraetDa sagt, ob sich für den gewählten Drucker ein Gerät machen lässt (QPrinter::isValid).
    TPreview(QWidget *parent, QPrinter &drucker, const TGleitzeitDaten &haupt, bool geraetDa);

    [[nodiscard]] TAusschnitt *Ausschnitt() const
    {
        return m_ausschnitt;
    }

    void reject() override;

protected:
    // Sagt beim ersten Zeigen an, wenn die Seite nicht neu berechnete Ergebnisse zeigt.
    void showEvent(QShowEvent *event) override;

private:
    TAusschnitt *m_ausschnitt = nullptr;
    QString m_veraltet;
    bool m_gezeigt = false;
};
