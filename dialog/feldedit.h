// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

#pragma once

// Zwischen Qt-Texten und den Windows-1252-Feldern des Speichers, und das Eingabefeld, das nur
// annimmt, was ein Feld halten kann: Zeichen aus Windows-1252, keine Steuerzeichen, in NFC.

#include <QLineEdit>
#include <QString>

#include <array>
#include <span>
#include <string>

[[nodiscard]] QString FeldAlsText(std::span<const char> feld);
// Der Name des Monats 0..11 ("Januar" … "Dezember") für Titel, Listen und Dateinamen.
[[nodiscard]] QString MonatsName(int monat);
void TextInFeld(std::span<char> feld, const QString &text);

// Ob die Felder einfügen oder überschreiben. Einfg schaltet es für alle Felder um, und die Anzeige
// OVR zeigt es; es gehört dem Hauptfenster, das es seiner Statusanzeige und seinen Dialogen gibt.
struct TEingabeModus {
    bool Ueberschreiben = false;
};

// Ob ein Zeichen in ein Feld gehört: in Windows-1252 und kein Steuerzeichen.
[[nodiscard]] bool ZeichenErlaubt(QChar zeichen);

class TFeldEdit : public QLineEdit
{
    Q_OBJECT
public:
    // Abstand des Textes vom eigenen Rahmen, in Pixeln, wie der Rahmen eines Stils ihn hält.
    static constexpr int RandAbstand = 2;

    // laenge ist die Breite des Feldes in Bytes; das Edit nimmt laenge − 1 Zeichen. Was es
    // abweist oder abschneidet, sagt ein Hinweis am Feld: ein Tooltip und eine Ansage für Vorleser
    // (Hinweisen in ansage.h). Buchstaben mit Alt gehören den Zugriffstasten, nie ins Feld.
    TFeldEdit(QWidget *parent, int laenge);

    // Wie viele Zeichen das Feld hält.
    [[nodiscard]] int Zeichen() const
    {
        return m_zeichen;
    }
    // Ohne Modus, oder solange er nicht überschreibt, fügt das Feld ein.
    void EingabeModusSetzen(const TEingabeModus *modus)
    {
        m_modus = modus;
    }
    // Die Farbe des Rahmens (mindestens 3:1 gegen Feld und Fenster), einmal je Farben bestimmt.
    [[nodiscard]] QColor RandFarbe();
    // Übernimmt die schon bestimmte Farbe eines Feldes des Dialogs; gilt nur bei gleichen Farben.
    void RandFarbeVon(const TFeldEdit &vorbild)
    {
        m_randFarben = vorbild.m_randFarben;
        m_rand = vorbild.m_rand;
    }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    // Über dem Rahmen des Stils ein Rahmen, mit Fokus ein Fokusrahmen, die sich in jeder Palette
    // vom Grund abheben (3:1).
    void paintEvent(QPaintEvent *event) override;

private:
    int m_zeichen;
    using TRandFarben = std::array<QRgb, 3>; // Mid, Base, Window
    TRandFarben m_randFarben {}; // für diese gilt m_rand
    QColor m_rand;
    const TEingabeModus *m_modus = nullptr;
};

// Der Text eines Edits als die Bytes, die die Übertragung in sein Feld schriebe.
[[nodiscard]] std::string UebertragBytes(const TFeldEdit &edit);
