// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

// Das Vergleichsprogramm für bench/antwortzeit.sh: nacktes Qt, das dieselben Fenster baut wie
// Gleitzeit, ohne Daten, Übersetzung, Bilder und Statusanzeige. Ein modales Info-Fenster vor dem
// Hauptfenster; das Hauptfenster mit 20 Einträgen in der Werkzeugleiste, vier Menüs und
// Statusleiste, beide Leisten in der 10-Punkt-Schrift von Gleitzeit;
// der zehnte Knopf öffnet einen Dialog mit so vielen Edits, Texten und Knöpfen wie die Stempelkarte,
// dessen "Berechn." alle Einträge liest und Stunden und Ergebnisse schreibt. Es bindet dieselben
// Qt-Module wie Gleitzeit.

#include "bench/messung.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPrintDialog>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

namespace
{

void KarteZeigen(QWidget *parent)
{
    QDialog karte(parent);
    karte.setWindowTitle(QStringLiteral("Karte"));
    karte.setFixedSize(620, 480);
    for (const QRect &rahmen : { QRect(6, 26, 360, 440), QRect(372, 26, 228, 310), QRect(372, 362, 228, 104) }) {
        auto *frame = new QFrame(&karte);
        frame->setFrameShape(QFrame::StyledPanel);
        frame->setGeometry(rahmen);
    }
    for (int i = 0; i < 10; ++i)
        (new QLabel(QStringLiteral("Kopf"), &karte))->setGeometry(60 * i, 0, 58, 24);
    QLineEdit *tage[31][3] = {};
    for (int tag = 0; tag < 31; ++tag) {
        const int x = tag < 16 ? 32 : 206;
        const int y = 44 + 26 * (tag < 16 ? tag : tag - 16);
        (new QLabel(QString::number(tag + 1), &karte))->setGeometry(x - 24, y, 22, 22);
        for (int spalte = 0; spalte < 3; ++spalte) {
            auto *edit = new QLineEdit(&karte);
            edit->setMaxLength(spalte == 2 ? 6 : 5);
            edit->setGeometry(x + 48 * spalte, y, 48, 24);
            tage[tag][spalte] = edit;
        }
    }
    QLabel *werte[9] = {};
    for (int i = 0; i < 9; ++i) {
        (new QLabel(QStringLiteral("Ergebnis"), &karte))->setGeometry(384, 48 + 30 * i, 110, 24);
        werte[i] = new QLabel(&karte);
        werte[i]->setFrameShape(QFrame::Panel);
        werte[i]->setGeometry(504, 48 + 30 * i, 60, 24);
    }
    werte[8]->setObjectName(QStringLiteral("gazFolgemonatLabel"));
    (new QLineEdit(&karte))->setGeometry(504, 78, 60, 24);
    const char *knoepfe[4] = { "Berechn.", "Schalter", "Abbruch", "Hilfe" };
    QPushButton *berechnen = nullptr;
    for (int i = 0; i < 4; ++i) {
        auto *knopf = new QPushButton(QString::fromLatin1(knoepfe[i]), &karte);
        knopf->setGeometry(408 + 96 * (i % 2), 370 + 46 * (i / 2), 80, 40);
        if (i == 0)
            berechnen = knopf;
    }
    berechnen->setObjectName(QStringLiteral("berechnenButton"));
    // Wie "Berechn.": alle Einträge lesen, je Tag die Stunden und die Ergebnisse schreiben.
    QObject::connect(berechnen, &QPushButton::clicked, &karte, [&tage, &werte] {
        double summe = 0;
        for (auto &tag : tage) {
            const double stunden = tag[1]->text().toDouble() - tag[0]->text().toDouble();
            tag[2]->setText(QString::number(stunden, 'f', 2));
            summe += stunden;
        }
        for (int i = 0; i < 9; ++i)
            werte[i]->setText(QString::number(summe + i, 'f', 2));
    });
    tage[0][0]->setFocus();
    karte.exec();
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication anwendung(argc, argv);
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
    QMainWindow fenster;
    QToolBar *leiste = fenster.addToolBar(QStringLiteral("Leiste"));
    // Werkzeug- und Statusleiste in 10 Punkt, wie bei Gleitzeit.
    QFont zehnPunkt = leiste->font();
    zehnPunkt.setPointSize(10);
    leiste->setFont(zehnPunkt);
    // Vier Menüs wie bei Gleitzeit, die Einträge reihum.
    QMenu *menues[4] = { fenster.menuBar()->addMenu(QStringLiteral("&Datei")),
        fenster.menuBar()->addMenu(QStringLiteral("&Stempelkarte")),
        fenster.menuBar()->addMenu(QStringLiteral("&Allg.")),
        fenster.menuBar()->addMenu(QStringLiteral("&Hilfe")) };
    for (int i = 0; i < 17; ++i) {
        auto *aktion = new QAction(QString::number(i), &fenster);
        leiste->addAction(aktion);
        menues[i % 4]->addAction(aktion);
        if (i == 9)
            QObject::connect(aktion, &QAction::triggered, &fenster, [&fenster] {
                KarteZeigen(&fenster);
            });
        if (i == 11 || i == 13 || i == 15)
            leiste->addSeparator();
    }
    fenster.statusBar()->setFont(zehnPunkt);
    fenster.statusBar()->addWidget(new QLabel(&fenster), 1);
    for (const char *anzeige : { "CAPS", "NUM", "SCRL", "OVR" })
        fenster.statusBar()->addPermanentWidget(new QLabel(QString::fromLatin1(anzeige), &fenster));
    // Wie Gleitzeit: ohne Fenstermanager, der maximiert, füllt das Fenster so den Schirm.
    if (QScreen *schirm = fenster.screen())
        fenster.setGeometry(schirm->availableGeometry());
    fenster.showMaximized();
    return anwendung.exec();
}
