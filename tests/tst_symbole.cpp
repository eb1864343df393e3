// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

// Die Bilder der Werkzeugleiste und das Programmsymbol beim Maßstab aus QT_SCALE_FACTOR (ctest
// läuft einmal je Maßstab): jedes Bild kommt in der vollen Zahl an Bildpunkten, auf feinem Schirm
// aus dem doppelt feinen Bild, nie hochgerechnet.

#include "app/hauptwindow.h"
#include "resources/symbole.h"

#include <QGuiApplication>
#include <QIcon>
#include <QTest>

#include <cmath>

class TstSymbole : public QObject
{
    Q_OBJECT

private slots:
    void leistenbilderScharf()
    {
        const double massstab = qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1")).toDouble();
        QCOMPARE(qGuiApp->devicePixelRatio(), massstab);
        const int bildpunkte = static_cast<int>(std::lround(20 * massstab));
        int geprueft = 0;
        for (const THauptWindow::TBefehl &befehl : THauptWindow::Befehle()) {
            if (befehl.LeistenPlatz <= 0)
                continue;
            const QIcon bild = LeistenBild(befehl.Name);
            for (const QIcon::Mode art : { QIcon::Normal, QIcon::Disabled }) {
                const QPixmap pixmap = bild.pixmap(QSize(20, 20), massstab, art);
                QVERIFY2(pixmap.size() == QSize(bildpunkte, bildpunkte),
                    qPrintable(QStringLiteral("%1: %2×%3").arg(befehl.Name).arg(pixmap.width()).arg(pixmap.height())));
                // Gezeichnet, nicht leer: die Mitte jedes Bildes ist nicht durchsichtig.
                QVERIFY2(pixmap.toImage().pixelColor(bildpunkte / 2, bildpunkte / 2).alpha() > 0
                        || pixmap.toImage().pixelColor(bildpunkte / 3, bildpunkte / 3).alpha() > 0,
                    qPrintable(befehl.Name));
            }
            ++geprueft;
        }
        QCOMPARE(geprueft, 19);
    }

    void programmsymbolInDenFenstergroessen()
    {
        const QIcon symbol = ProgrammSymbol();
        QCOMPARE(symbol.availableSizes(), (QList<QSize> { { 16, 16 }, { 32, 32 }, { 48, 48 }, { 64, 64 } }));
        for (const QSize &groesse : symbol.availableSizes())
            QCOMPARE(symbol.pixmap(groesse, 1.0).size(), groesse);
    }
};

QTEST_MAIN(TstSymbole)
#include "tst_symbole.moc"
