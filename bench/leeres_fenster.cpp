// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

// Das Vergleichsprogramm für bench/antwortzeit.sh: nacktes Qt, das dieselben Fenster baut wie
// Gleitzeit, ohne Übersetzung, Sperre und Statusanzeige. Ein modales Info-Fenster vor dem
// Hauptfenster; das Hauptfenster mit den Knöpfen der Werkzeugleiste von Gleitzeit (dieselben
// Bilder, ebenso geladen) und Lücken dazwischen, die Einträge der Befehlstabelle, vier Menüs, einer
// blauen Fläche und der Statusleiste mit dem Übertrag, den man mit Tab erreicht,
// beide Leisten in der 10-Punkt-Schrift von Gleitzeit; der Knopf des Messmonats öffnet dessen Karte aus
// quarn.dat, gebaut aus der Vorlage der Stempelkarte (bench/leere_karte.h).
// Es bindet dieselben Qt-Module wie Gleitzeit.

#include "app/hauptwindow.h"
#include "bench/leere_karte.h"
#include "bench/messung.h"
#include "dialog/nachdemzeichnen.h"
#include "persistence/datendatei.h"
#include "resources/symbole.h"
#include "store/gleitzeitdaten.h"

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QDialog>
#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPrintDialog>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

namespace
{

// Die Karte des Monats, wie Gleitzeit sie öffnet: aus quarn.dat im aktuellen Verzeichnis, wenn es
// sie gibt, sonst aus den Vorgaben; ist sie gezeichnet, steht der gewählte Monat in der Datei.
void KarteZeigen(QWidget *parent, TGleitzeitDaten &daten, int monat)
{
    daten.KarteVorbereiten(static_cast<std::int16_t>(monat));
    const QDate heute = QDate::currentDate();
    TLeereKarte karte(parent, daten.AktuelleKarte(), heute.month() == monat + 1 ? heute.day() - 1 : -1);
    new TNachDemErstenZeichnen(&karte, [&daten] {
        (void)DatenSpeichern(daten);
    });
    karte.exec();
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication anwendung(argc, argv);
    anwendung.setWindowIcon(ProgrammSymbol());
    AntwortMessungEinrichten(anwendung);
    // Ein Verweis hält Qt PrintSupport in den Abhängigkeiten (der Linker ließe eine ungenutzte
    // Bibliothek weg); Gleitzeit lädt es ebenso beim Start und druckt erst auf Befehl.
    [[maybe_unused]] const void *volatile druckteil = &QPrintDialog::staticMetaObject;
    {
        QDialog info;
        info.setWindowTitle(QStringLiteral("Leer"));
        auto *spalte = new QVBoxLayout(&info);
        spalte->addWidget(new QLabel(QStringLiteral("Leer  Version 1"), &info));
        auto *ok = new QPushButton(QStringLiteral("OK"), &info);
        ok->setDefault(true);
        QObject::connect(ok, &QPushButton::clicked, &info, &QDialog::accept);
        spalte->addWidget(ok);
        info.exec();
    }
    TGleitzeitDaten daten {};
    if (DatenLaden(daten) != TLadeErgebnis::Gelesen)
        daten.Vorbelegen();
    const int monat = MessMonat();
    QMainWindow fenster;
    QToolBar *leiste = fenster.addToolBar(QStringLiteral("Leiste"));
    // Werkzeug- und Statusleiste in 10 Punkt, wie bei Gleitzeit.
    QFont zehnPunkt = leiste->font();
    zehnPunkt.setPointSize(10);
    leiste->setFont(zehnPunkt);
    leiste->setIconSize(QSize(20, 20));
    // Vier Menüs wie bei Gleitzeit, die Einträge reihum.
    QMenu *menues[4] = { fenster.menuBar()->addMenu(QStringLiteral("&Datei")),
        fenster.menuBar()->addMenu(QStringLiteral("&Stempelkarte")),
        fenster.menuBar()->addMenu(QStringLiteral("&Allg.")),
        fenster.menuBar()->addMenu(QStringLiteral("&Hilfe")) };
    // Die Knöpfe der Leiste, wie sie die Befehlstabelle von Gleitzeit beschreibt, mit denselben
    // Bildern, ebenso geladen.
    std::vector<const THauptWindow::TBefehl *> knoepfe;
    for (const THauptWindow::TBefehl &befehl : THauptWindow::Befehle()) {
        if (befehl.LeistenPlatz > 0)
            knoepfe.push_back(&befehl);
    }
    std::ranges::sort(knoepfe, {}, &THauptWindow::TBefehl::LeistenPlatz);
    for (std::size_t i = 0; i < knoepfe.size(); ++i) {
        if (knoepfe[i]->LueckeDavor)
            leiste->addSeparator();
        auto *aktion = new QAction(LeistenBild(knoepfe[i]->Name), knoepfe[i]->Text, &fenster);
        leiste->addAction(aktion);
        menues[i % 4]->addAction(aktion);
        if (knoepfe[i]->Nummer == MonatsBefehl(monat))
            QObject::connect(aktion, &QAction::triggered, &fenster, [&fenster, &daten, monat] {
                // Wie Gleitzeit: der gewählte Monat steht im Titel, dann öffnet seine Karte.
                fenster.setWindowTitle(QStringLiteral("Leer - ") + QString::fromLatin1(MonatsNamen[monat]));
                KarteZeigen(&fenster, daten, monat);
            });
    }
    // Die Fläche wie bei Gleitzeit: blau mit schwarzem Rand. Gleitzeits Fläche hat den Fokus, zeichnet
    // sich aber bei seinem Wechsel nicht neu; ein QFrame mit Fokus täte es bei jeder Karte, also
    // nimmt diese keinen.
    auto *flaeche = new QFrame(&fenster);
    flaeche->setFrameShape(QFrame::Box);
    QPalette blau = flaeche->palette();
    blau.setColor(QPalette::Window, QColor(0, 0, 255));
    blau.setColor(QPalette::WindowText, Qt::black);
    flaeche->setPalette(blau);
    flaeche->setAutoFillBackground(true);
    flaeche->setAccessibleName(QStringLiteral("Monatskarten"));
    fenster.setCentralWidget(flaeche);
    fenster.statusBar()->setFont(zehnPunkt);
    fenster.statusBar()->addWidget(new QLabel(&fenster), 1);
    // Der Übertrag nimmt wie bei Gleitzeit den Fokus, bevor er seinen Text bekommt.
    auto *uebertrag = new QLabel(&fenster);
    uebertrag->setTextFormat(Qt::PlainText);
    uebertrag->setFocusPolicy(Qt::TabFocus);
    fenster.statusBar()->addWidget(uebertrag);
    uebertrag->setText(QStringLiteral("Übertrag: noch kein Monat berechnet"));
    uebertrag->setAccessibleName(uebertrag->text());
    for (const char *anzeige : { "CAPS", "NUM", "SCRL", "OVR" })
        fenster.statusBar()->addPermanentWidget(new QLabel(QString::fromLatin1(anzeige), &fenster));
    // Wie Gleitzeit: ohne Fenstermanager, der maximiert, füllt das Fenster so den Schirm.
    if (QScreen *schirm = fenster.screen())
        fenster.setGeometry(schirm->availableGeometry());
    fenster.showMaximized();
    return anwendung.exec();
}
