// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

// Die Stempelkarte und die Karte des Vergleichsprogramms (bench/leere_karte.h) beim Maßstab aus
// QT_SCALE_FACTOR (ctest läuft einmal je Maßstab), in Qts Standardschrift und in einer größeren:
// beide gleich groß, und jedes Steuerelement der einen liegt mit derselben Art und demselben Text
// an demselben Platz wie eines der anderen.

#include "bench/leere_karte.h"
#include "store/gleitzeitdaten.h"
#include "timecard/stempelkarte.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <cstring>

namespace
{

// Art, Platz im Fenster und Text jedes Steuerelements, geordnet.
QStringList Steuerelemente(QWidget *karte)
{
    QStringList liste;
    // The search goes through all levels, so a control counts even when it sits inside a
    // container.
    for (QWidget *steuerelement : karte->findChildren<QWidget *>()) {
        QString art;
        QString text = steuerelement->accessibleName();
        if (auto *edit = qobject_cast<QLineEdit *>(steuerelement)) {
            art = QStringLiteral("Edit");
            text += QLatin1Char('=') + edit->text();
        } else if (auto *beschriftung = qobject_cast<QLabel *>(steuerelement)) {
            art = QStringLiteral("Text %1 %2").arg(beschriftung->frameShape()).arg(beschriftung->alignment());
            text += QLatin1Char('=') + beschriftung->text();
        } else if (auto *knopf = qobject_cast<QPushButton *>(steuerelement)) {
            art = QStringLiteral("Knopf");
            text = knopf->text();
        } else if (auto *rahmen = qobject_cast<QFrame *>(steuerelement)) {
            art = QStringLiteral("Rahmen %1").arg(rahmen->frameShape());
        } else {
            // Other widgets, such as plain containers, are left out, so the two cards may be
            // nested differently.
            continue;
        }
        // Positions are taken relative to the card, not to the direct parent, which makes them
        // comparable across different nesting.
        const QRect platz(steuerelement->mapTo(karte, QPoint(0, 0)), steuerelement->size());
        liste << QStringLiteral("%1 \"%2\" bei %3,%4 %5×%6")
                     .arg(art, text)
                     .arg(platz.x())
                     .arg(platz.y())
                     .arg(platz.width())
                     .arg(platz.height());
    }
    // Sorting removes the order of creation from the comparison.
    liste.sort();
    return liste;
}

} // namespace

class TstZweiKarten : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs gleicheGeometrie once for each row; 0 leaves the font as it is.
    void gleicheGeometrie_data()
    {
        QTest::addColumn<int>("punkte");
        QTest::newRow("Standardschrift") << 0;
        QTest::newRow("14 Punkt") << 14;
    }

    void gleicheGeometrie()
    {
        QFETCH(int, punkte);
        const QFont vorher = QApplication::font();
        // The font has to be set before the cards are constructed, so that both are built with it.
        if (punkte > 0) {
            QFont gross = vorher;
            gross.setPointSize(punkte);
            QApplication::setFont(gross);
        }
        // Eine gefüllte Karte mit den breitesten Werten.
        TGleitzeitDaten daten {};
        daten.Vorbelegen();
        std::strcpy(daten.Person.Name, "Erika Mustermann");
        std::strcpy(daten.Person.PersNr, "123456789");
        // Comes after the person's data, because it copies them into the card; 9 is October,
        // counted from 0.
        daten.KarteVorbereiten(9);
        TMonatsKarte &karte = daten.Karte[9];
        for (int tag = 0; tag < 31; ++tag) {
            std::strcpy(karte.Beginn[tag], "07:30");
            std::strcpy(karte.Ende[tag], "16:45");
            std::strcpy(karte.Stunden[tag], "-10.25");
        }
        // Six characters and the NUL fill the seven bytes of GazFolgemonat.
        std::strcpy(karte.GazFolgemonat, "-188.5");
        // A fixed clock keeps the result independent of the day of the run. It is in place only
        // while the two cards are constructed.
        UhrNahtSetzen([] {
            return QDateTime(QDate(2026, 10, 7), QTime(9, 0));
        });
        TStempelkarte stempelkarte(nullptr, daten);
        TLeereKarte leer(nullptr, karte, 6);
        UhrNahtSetzen({});
        stempelkarte.show();
        leer.show();
        QVERIFY(QTest::qWaitForWindowExposed(&stempelkarte));
        QVERIFY(QTest::qWaitForWindowExposed(&leer));
        // Makes sure the requested scale is really in effect.
        QCOMPARE(leer.devicePixelRatioF(), qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1")).toDouble());

        QCOMPARE(leer.size(), stempelkarte.size());
        const QStringList gleitzeit = Steuerelemente(&stempelkarte);
        const QStringList nackt = Steuerelemente(&leer);
        // Two empty lists would also be equal, so a minimum size guards against a search that
        // finds nothing.
        QVERIFY(gleitzeit.size() > 150);
        // Comparing entries before the counts makes a failure name the first differing control;
        // the smaller size keeps both indexes in range.
        for (qsizetype i = 0; i < std::min(gleitzeit.size(), nackt.size()); ++i)
            QCOMPARE(nackt.at(i), gleitzeit.at(i));
        QCOMPARE(nackt.size(), gleitzeit.size());
        QApplication::setFont(vorher);
    }
};

// Supplies main() with the QApplication that fonts and widgets need. The moc file is included
// below because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TstZweiKarten)
#include "tst_zwei_karten.moc"
