#pragma once

// Grundlage aller Dialoge: Steuerelemente werden der Reihe nach an aufeinanderfolgende Felder
// eines Bytepuffers gebunden, jedes so breit wie seine Textlänge. Beim Öffnen zeigt jedes sein
// Feld; OK (1, Enter) schreibt alle zurück, Abbruch (2, Escape, Schließen) schreibt nichts.
// Vorlagen werden in Dialogeinheiten angegeben und mit der Dialogschrift umgerechnet.

#include <QDialog>

#include <initializer_list>
#include <span>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QFrame;
class TFeldEdit;

class TTransferDialog : public QDialog
{
    Q_OBJECT
public:
    enum Ergebnis { Ok = 1, Abbruch = 2 };

    TTransferDialog(QWidget *parent, std::span<char> puffer);

    // Die Übertragung auf Verlangen, in beide Richtungen.
    void PufferInSteuerelemente();
    void SteuerelementeInPuffer();

    void accept() override;
    void reject() override;

    // Dialogeinheiten in Pixel der Dialogschrift (vor dem Öffnen noch ohne Streckung).
    [[nodiscard]] QRect Einheiten(int x, int y, int breite, int hoehe) const;

protected:
    // Größe der Vorlage in Dialogeinheiten; der Dialog ist dann fest so groß.
    void VorlageGroesse(int breite, int hoehe);
    // Setzt ein Steuerelement an seinen Platz in der Vorlage; beim Öffnen wird die ganze Vorlage
    // so weit gestreckt, dass jede Beschriftung und jeder mögliche Feldinhalt ganz sichtbar ist.
    void Platzieren(QWidget *steuerelement, int x, int y, int breite, int hoehe);
    TFeldEdit *Edit(int laenge, int x, int y, int breite, int hoehe, const QString &name);
    QLabel *Statisch(int laenge, int x, int y, int breite, int hoehe, const QString &name);
    QLabel *Beschriftung(const QString &text, int x, int y, int breite, int hoehe);
    QPushButton *Knopf(const QString &text, int x, int y, int breite, int hoehe, const QString &name);
    QFrame *Rahmen(int x, int y, int breite, int hoehe);
    QFrame *Linie(int x, int y, int breite, int hoehe);
    // Die Tab-Folge in dieser Reihenfolge; der Fokus beginnt beim ersten.
    void TabFolge(std::initializer_list<QWidget *> folge);
    // "Schalter" bestätigt, "Abbruch" bricht ab, "Hilfe" fragt nach dem Thema und lässt offen.
    void KnoepfeVerbinden(QPushButton *ok, QPushButton *abbruch, QPushButton *hilfe, int hilfeThema);

    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    struct TPlatz {
        QWidget *steuerelement;
        QRect einheiten;
    };
    void Anordnen();

    struct TBindung {
        QWidget *steuerelement;
        int laenge;
    };
    void Binden(QWidget *steuerelement, int laenge);

    std::span<char> m_puffer;
    std::vector<TBindung> m_bindungen;
    std::size_t m_belegt = 0;
    std::vector<TPlatz> m_plaetze;
    QSize m_vorlage;
    bool m_eingerichtet = false;
    double m_basisX = 0;
    double m_basisY = 0;
};
