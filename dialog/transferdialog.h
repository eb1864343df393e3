// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

#pragma once

// Grundlage der Dialoge mit Übertragungspuffer: Steuerelemente werden der Reihe nach an
// aufeinanderfolgende Felder eines Bytepuffers gebunden, jedes so breit wie sein Feld im Speicher.
// Beim Öffnen zeigt jedes sein Feld; OK (1, Enter) schreibt alle zurück, Abbruch (2, Escape,
// Schließen) schreibt nichts. Die Vorlage in Dialogeinheiten setzt TDialogEinheiten.
//
// Ein Feld, das nicht genau hinter dem vorigen liegt, oder ein Puffer, den die Steuerelemente
// nicht ganz abdecken, ist ein Fehler der Vorlage: der Dialog bricht dann in jedem Bau mit einer
// Meldung ab, die ihn nennt, statt still ein Feld auszulassen.

#include "dialog/dialogeinheiten.h"
#include "dialog/ergebnis.h"

#include <QDialog>

#include <initializer_list>
#include <span>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QFrame;
class TFeldEdit;
struct TEingabeModus;

class TTransferDialog : public QDialog
{
    Q_OBJECT
public:
    using Ergebnis = Dialog::Ergebnis;
    using enum Dialog::Ergebnis;

    TTransferDialog(QWidget *parent, std::span<char> puffer);

    // Ob die Edits einfügen oder überschreiben; ohne Modus fügen sie ein. Der Modus muss den
    // Dialog überleben.
    void EingabeModusSetzen(const TEingabeModus &modus);

    // Die Übertragung auf Verlangen, in beide Richtungen.
    void PufferInSteuerelemente();
    void SteuerelementeInPuffer();

    void accept() override;
    void reject() override;
    // Beim ersten Zeigen zeigt jedes Steuerelement sein Feld, und die Vorlage wird angeordnet.
    void setVisible(bool sichtbar) override;

    // Dialogeinheiten in Pixel der Dialogschrift (vor dem Öffnen noch ohne Streckung).
    [[nodiscard]] QRect Einheiten(int x, int y, int breite, int hoehe) const
    {
        return m_einheiten.Einheiten(x, y, breite, hoehe);
    }

protected:
    // Größe der Vorlage in Dialogeinheiten; der Dialog ist dann fest so groß.
    void VorlageGroesse(int breite, int hoehe);
    // Ein Steuerelement an seinem Platz in der Vorlage; gesetzt wird es beim Öffnen, wenn die ganze
    // Vorlage so weit gestreckt ist, dass jede Beschriftung und jeder mögliche Feldinhalt ganz
    // sichtbar ist.
    void Platzieren(QWidget *steuerelement, int x, int y, int breite, int hoehe);
    // Ein Edit oder ein statischer Text auf feld, dem nächsten Feld des Puffers.
    TFeldEdit *Edit(std::span<char> feld, int x, int y, int breite, int hoehe, const QString &name);
    QLabel *Statisch(std::span<char> feld, int x, int y, int breite, int hoehe, const QString &name);
    // Am Ende jedes Konstruktors: prüft, dass die gebundenen Felder den Puffer genau abdecken.
    void BindungAbschliessen();
    QLabel *Beschriftung(const QString &text, int x, int y, int breite, int hoehe);
    QPushButton *Knopf(const QString &text, int x, int y, int breite, int hoehe, const QString &name);
    QFrame *Rahmen(int x, int y, int breite, int hoehe);
    QFrame *Linie(int x, int y, int breite, int hoehe);
    // Die Tab-Folge in dieser Reihenfolge; der Fokus beginnt beim ersten.
    void TabFolge(std::initializer_list<QWidget *> folge);
    // "Schalter" bestätigt (und ist der Knopf, den Enter drückt), "Abbruch" bricht ab, "Hilfe"
    // und F1 fragen nach dem Thema und lassen offen.
    void KnoepfeVerbinden(QPushButton *ok, QPushButton *abbruch, QPushButton *hilfe, int hilfeThema);

    void keyPressEvent(QKeyEvent *event) override;

private:
    struct TBindung {
        QWidget *steuerelement;
        std::span<char> feld;
    };
    void Binden(QWidget *steuerelement, std::span<char> feld);
    [[noreturn]] void VorlageFehler(const char *was) const;

    std::span<char> m_puffer;
    const TEingabeModus *m_modus = nullptr;
    std::vector<TBindung> m_bindungen;
    std::size_t m_belegt = 0;
    bool m_abgeschlossen;
    int m_hilfeThema = 0;
    TDialogEinheiten m_einheiten;
    QSize m_vorlage;
    bool m_eingerichtet = false;
};
