// Vergleich für die Startzeit: ein nacktes Qt-Programm derselben Art wie Gleitzeit (ein modales
// Fenster vor dem Hauptfenster; Hauptfenster mit 20 Einträgen in der Werkzeugleiste, Statusleiste
// und Menüs), ohne Daten, Übersetzung und Bilder.

#include "bench/messung.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

int main(int argc, char *argv[])
{
    QApplication anwendung(argc, argv);
    StartMessungEinrichten(anwendung);
    {
        QDialog info;
        info.setWindowTitle(QStringLiteral("Leer"));
        auto *spalte = new QVBoxLayout(&info);
        spalte->addWidget(new QLabel(QStringLiteral("Leer  Version 1"), &info));
        auto *ok = new QPushButton(QStringLiteral("OK"), &info);
        QObject::connect(ok, &QPushButton::clicked, &info, &QDialog::accept);
        spalte->addWidget(ok);
        info.exec();
    }
    QMainWindow fenster;
    QToolBar *leiste = fenster.addToolBar(QStringLiteral("Leiste"));
    QMenu *menue = fenster.menuBar()->addMenu(QStringLiteral("&Datei"));
    for (int i = 0; i < 20; ++i) {
        auto *aktion = new QAction(QString::number(i), &fenster);
        leiste->addAction(aktion);
        menue->addAction(aktion);
    }
    fenster.statusBar()->addPermanentWidget(new QLabel(QStringLiteral("CAPS"), &fenster));
    fenster.showMaximized();
    return anwendung.exec();
}
