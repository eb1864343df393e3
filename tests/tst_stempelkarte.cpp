// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

// Die Stempelkarte und die Monatsauswahl, mit der Tastatur bedient wie von einem Menschen.

#include "dialog/feldedit.h"
#include "dialog/hilfe.h"
#include "dialog/meldung.h"
#include "persistence/datendatei.h"
#include "store/gleitzeitdaten.h"
#include "timecard/monat.h"
#include "timecard/stempelkarte.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstring>

// Was ein Testfall der Monatsauswahl mit dem offenen Dialog tut.
using TAuswahlAktion = void (*)(TMonat &auswahl, QListWidget *liste);
Q_DECLARE_METATYPE(TAuswahlAktion)

namespace
{

QString Text(QWidget *dialog, const QString &name)
{
    QObject *steuerelement = dialog->findChild<QObject *>(name);
    if (auto *edit = qobject_cast<QLineEdit *>(steuerelement))
        return edit->text();
    if (auto *statisch = qobject_cast<QLabel *>(steuerelement))
        return statisch->text();
    return QStringLiteral("<fehlt %1>").arg(name);
}

QString Tag(const char *spalte, int tag)
{
    return QStringLiteral("%1Edit_%2").arg(QString::fromLatin1(spalte)).arg(tag, 2, 10, QLatin1Char('0'));
}

// Tippt in das Feld mit dem Fokus und geht mit Tab weiter.
void Eintragen(const QString &text)
{
    QWidget *feld = QApplication::focusWidget();
    QVERIFY(qobject_cast<QLineEdit *>(feld));
    if (!text.isEmpty())
        QTest::keyClicks(feld, text);
    QTest::keyClick(feld, Qt::Key_Tab);
}

// Zeigt den Dialog mit dem Tastaturfokus, auch auf einem X-Server ohne Fenstermanager.
bool Aktiv(QWidget &dialog)
{
    dialog.show();
    dialog.activateWindow();
    return QTest::qWaitForWindowActive(&dialog);
}

// 9. März 2026, 7:05:59 Uhr Ortszeit.
QDateTime Maerz9()
{
    return QDateTime(QDate(2026, 3, 9), QTime(7, 5, 59));
}

} // namespace

class TstStempelkarte : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_daten.Vorbelegen();
        m_meldungen.clear();
        m_hilfe.clear();
        MeldungsNahtSetzen([this](QWidget *, const TMeldung &meldung) {
            m_meldungen << meldung;
            return QMessageBox::Ok;
        });
        HilfeNahtSetzen([this](QWidget *, const QString &, int thema) {
            m_hilfe << thema;
        });
    }
    void cleanup()
    {
        MeldungsNahtSetzen({});
        HilfeNahtSetzen({});
        UhrNahtSetzen({});
    }

    void jetztInBeginnUndEnde()
    {
        QDateTime uhr = Maerz9();
        UhrNahtSetzen([&uhr] {
            return uhr;
        });
        m_daten.KarteVorbereiten(2);
        std::strcpy(m_daten.Karte[2].Beginn[2], "8:00");
        std::strcpy(m_daten.Karte[2].Summe, "8.00");
        TStempelkarte karte(nullptr, m_daten);
        QVERIFY(Aktiv(karte));

        auto *beginn = karte.findChild<QLineEdit *>(Tag("beginn", 3));
        beginn->setFocus();
        QTest::keyClick(beginn, Qt::Key_J, Qt::ControlModifier); // ersetzt, was dastand
        QCOMPARE(beginn->text(), QStringLiteral("7:05"));
        QCOMPARE(beginn->selectedText(), QStringLiteral("7:05")); // markiert: ein Vorleser spricht es
        QCOMPARE(karte.findChild<QLabel *>(QStringLiteral("summeLabel"))->property("veraltet").toBool(), true);
        uhr = QDateTime(QDate(2026, 3, 9), QTime(16, 45));
        QTest::keyClick(beginn, Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_J, Qt::ControlModifier);
        QCOMPARE(Text(&karte, Tag("ende", 3)), QStringLiteral("16:45"));
        // Eingefügt wie getippt, nicht gesetzt: Rückgängig nimmt es wieder heraus.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(Text(&karte, Tag("ende", 3)), QString());

        // In Stunden und auf den Knöpfen nur ein Hinweis.
        auto *stunden = karte.findChild<QLineEdit *>(Tag("stunden", 3));
        stunden->setFocus();
        QTest::keyClick(stunden, Qt::Key_J, Qt::ControlModifier);
        QCOMPARE(stunden->text(), QString());
        QVERIFY(stunden->property("gleitzeitHinweis").toString().startsWith(QStringLiteral("Strg+J trägt")));
        QCOMPARE(QApplication::focusWidget(), stunden);
    }

    void uebertragAusDemVormonat_data()
    {
        QTest::addColumn<int>("monat");
        QTest::addColumn<int>("vormonat");
        QTest::addColumn<QByteArray>("folgemonat"); // GAZ Folgemonat des Vormonats
        QTest::addColumn<QString>("danach");
        QTest::newRow("april-nimmt-maerz") << 3 << 2 << QByteArray("-9.75") << QStringLiteral("-9.75");
        QTest::newRow("januar-nimmt-dezember") << 0 << 11 << QByteArray("123.50") << QStringLiteral("123.50");
        QTest::newRow("nichts-berechnet") << 5 << 4 << QByteArray() << QStringLiteral("0");
    }
    void uebertragAusDemVormonat()
    {
        QFETCH(int, monat);
        QFETCH(int, vormonat);
        QFETCH(QByteArray, folgemonat);
        QFETCH(QString, danach);
        std::strcpy(m_daten.Karte[vormonat].GazFolgemonat, folgemonat.constData());
        std::strcpy(m_daten.Karte[(monat + 1) % 12].GazFolgemonat, "77.77"); // der Folgemonat zählt nicht
        m_daten.KarteVorbereiten(static_cast<std::int16_t>(monat));
        TStempelkarte karte(nullptr, m_daten);
        QVERIFY(Aktiv(karte));
        auto *edit = karte.findChild<QLineEdit *>(QStringLiteral("gazVormonatEdit"));
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_J, Qt::ControlModifier);
        QCOMPARE(edit->text(), danach);
        const bool gesetzt = !folgemonat.isEmpty();
        QCOMPARE(karte.findChild<QLabel *>(QStringLiteral("summeLabel"))->property("veraltet").toBool(), gesetzt);
        QCOMPARE(edit->property("gleitzeitHinweis").toString(),
            gesetzt ? QString() : QStringLiteral("Im Vormonat ist noch kein Übertrag berechnet."));
    }

    void heuteMarkiertUndErreichbar_data()
    {
        QTest::addColumn<int>("monat");
        QTest::addColumn<int>("heute"); // 0: keiner
        QTest::newRow("maerz-ist-laufend") << 2 << 9;
        QTest::newRow("april-nicht") << 3 << 0;
    }
    void heuteMarkiertUndErreichbar()
    {
        QFETCH(int, monat);
        QFETCH(int, heute);
        UhrNahtSetzen(Maerz9);
        m_daten.Jahr = 1995; // die Karten gelten jedes Jahr
        m_daten.KarteVorbereiten(static_cast<std::int16_t>(monat));
        TStempelkarte karte(nullptr, m_daten);
        QVERIFY(Aktiv(karte));
        QCOMPARE(QApplication::focusWidget()->objectName(), Tag("beginn", 1));
        for (int tag = 1; tag <= 31; ++tag) {
            auto *nummer = karte.findChild<QLabel *>(QStringLiteral("tagLabel_%1").arg(tag, 2, 10, QLatin1Char('0')));
            QVERIFY(nummer);
            QCOMPARE(nummer->font().bold(), tag == heute);
            QCOMPARE(nummer->accessibleDescription(), tag == heute ? QStringLiteral("heute") : QString());
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_L, Qt::ControlModifier);
        QCOMPARE(QApplication::focusWidget()->objectName(), Tag("beginn", heute ? heute : 1));
        QCOMPARE(QApplication::focusWidget()->accessibleDescription(), heute ? QStringLiteral("heute") : QString());
    }

    void jetztGespeichertWieGetippt()
    {
        UhrNahtSetzen([] {
            return QDateTime(QDate(2026, 5, 2), QTime(16, 45, 3));
        });
        QTemporaryDir ordner;
        QByteArray dateien[2];
        for (int stempeln = 0; stempeln < 2; ++stempeln) {
            m_daten.Vorbelegen();
            std::strcpy(m_daten.Karte[3].GazFolgemonat, "-1.25");
            std::strcpy(m_daten.Karte[4].Ende[0], "12:00x"); // Reste hinter dem NUL bleiben gleich
            m_daten.Karte[4].Ende[0][4] = '\0';
            m_daten.KarteVorbereiten(4);
            TStempelkarte karte(nullptr, m_daten);
            QVERIFY(Aktiv(karte));
            auto *ende = karte.findChild<QLineEdit *>(Tag("ende", 1));
            auto *vormonat = karte.findChild<QLineEdit *>(QStringLiteral("gazVormonatEdit"));
            for (QLineEdit *edit : { ende, vormonat }) {
                edit->setFocus();
                if (stempeln) {
                    QTest::keyClick(edit, Qt::Key_J, Qt::ControlModifier);
                } else {
                    edit->selectAll();
                    QTest::keyClicks(edit, edit == ende ? QStringLiteral("16:45") : QStringLiteral("-1.25"));
                }
            }
            QTest::keyClick(vormonat, Qt::Key_Return);
            QCOMPARE(karte.result(), int(TTransferDialog::Ok));
            const QString pfad = ordner.filePath(QString::number(stempeln));
            QVERIFY(DatenSpeichern(m_daten, pfad.toStdString()).Ok);
            QFile datei(pfad);
            QVERIFY(datei.open(QIODevice::ReadOnly));
            dateien[stempeln] = datei.readAll();
        }
        QCOMPARE(dateien[0].size(), qsizetype(DateiGroesse));
        QCOMPARE(dateien[1], dateien[0]);
        QCOMPARE(QByteArray(m_daten.Karte[4].Ende[0], 6), QByteArray("16:45\0", 6));
    }

    void beispielMonatMitDerTastatur()
    {
        m_daten.KarteVorbereiten(2);
        TStempelkarte karte(nullptr, m_daten);
        karte.show();
        QVERIFY(QTest::qWaitForWindowExposed(&karte));
        QCOMPARE(Text(&karte, QStringLiteral("monatLabel")), QStringLiteral("3"));
        QCOMPARE(Text(&karte, QStringLiteral("jahrLabel")), QStringLiteral("1995"));
        QCOMPARE(Text(&karte, QStringLiteral("gazVormonatEdit")), QStringLiteral("0"));
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("beginnEdit_01"));

        const char *tage[10][3] = { { "7:30", "16:15", "" },
            { "8:00", "17:00", "" },
            { "S", "", "" },
            { "u", "", "" },
            { "K", "", "" },
            { "e", "", "" },
            { "F", "", "" },
            { "H", "", "4.5" },
            { "O", "", "" },
            { "X", "", "" } };
        for (const auto &tag : tage) {
            for (const char *eintrag : tag)
                Eintragen(QString::fromLatin1(eintrag));
        }
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("beginnEdit_11"));
        QTest::mouseClick(karte.findChild<QPushButton *>(QStringLiteral("berechnenButton")), Qt::LeftButton);

        QCOMPARE(m_meldungen.size(), 1);
        QCOMPARE(m_meldungen[0].Titel, QString());
        QCOMPARE(m_meldungen[0].Symbol, QMessageBox::Critical);
        QCOMPARE(m_meldungen[0].Knoepfe, QMessageBox::StandardButtons(QMessageBox::Ok));
        QVERIFY(
            m_meldungen[0].Text.startsWith(QStringLiteral("Fehlerhafter Eintrag am 10ten! \n (nur S=Sonn/Samstag")));

        const TMonatsKarte &ergebnis = m_daten.Karte[2];
        struct Feld {
            const char *name;
            const char *erwartet;
            const char *imSpeicher;
        };
        for (const Feld &feld : { Feld { "stundenEdit_01", "8.00", ergebnis.Stunden[0] },
                 Feld { "stundenEdit_02", "8.25", ergebnis.Stunden[1] },
                 Feld { "stundenEdit_06", "7.20", ergebnis.Stunden[5] },
                 Feld { "beginnEdit_04", "U", ergebnis.Beginn[3] },
                 Feld { "beginnEdit_06", "E", ergebnis.Beginn[5] },
                 Feld { "summeLabel", "27.95", ergebnis.Summe },
                 Feld { "sollstundenLabel", "57.60", ergebnis.Sollstunden },
                 Feld { "persSollstundenLabel", "57.60", ergebnis.PersSollstunden },
                 Feld { "arbeitsstundenLabel", "27.95", ergebnis.Arbeitsstunden },
                 Feld { "bezFehlzeitLabel", "14.40", ergebnis.BezFehlzeit },
                 Feld { "gesBezStundenLabel", "42.35", ergebnis.GesBezStunden },
                 Feld { "gazFolgemonatLabel", "-15.25", ergebnis.GazFolgemonat } }) {
            QCOMPARE(Text(&karte, QString::fromLatin1(feld.name)), QString::fromLatin1(feld.erwartet));
            QCOMPARE(QByteArray(feld.imSpeicher), QByteArray(feld.erwartet));
        }

        // Mit Übertrag aus dem Vormonat, über Tab am Ende der Reihe erreicht.
        auto *vormonat = karte.findChild<QLineEdit *>(QStringLiteral("gazVormonatEdit"));
        vormonat->setFocus();
        vormonat->selectAll();
        QTest::keyClicks(vormonat, QStringLiteral("5.5"));
        QTest::mouseClick(karte.findChild<QPushButton *>(QStringLiteral("berechnenButton")), Qt::LeftButton);
        QCOMPARE(Text(&karte, QStringLiteral("persSollstundenLabel")), QStringLiteral("52.10"));
        QCOMPARE(Text(&karte, QStringLiteral("gazFolgemonatLabel")), QStringLiteral("-9.75"));
        QCOMPARE(m_meldungen.size(), 2);
    }

    void echteMeldungMitLeeremTitelUndStoppzeichen()
    {
        MeldungsNahtSetzen({});
        std::strcpy(m_daten.Karte[0].Beginn[1], "Q");
        TStempelkarte karte(nullptr, m_daten);
        karte.show();
        QString titel = QStringLiteral("nicht gesehen");
        QString text;
        QMessageBox::Icon symbol = QMessageBox::NoIcon;
        int knoepfe = 0;
        QTimer::singleShot(0, this, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QVERIFY(box);
            titel = box->windowTitle();
            text = box->text();
            symbol = box->icon();
            knoepfe = static_cast<int>(box->buttons().size());
            QTest::keyClick(box, Qt::Key_Return);
        });
        QTest::mouseClick(karte.findChild<QPushButton *>(QStringLiteral("berechnenButton")), Qt::LeftButton);
        QCOMPARE(titel, QString());
        QCOMPARE(symbol, QMessageBox::Critical);
        QCOMPARE(knoepfe, 1);
        QCOMPARE(text,
            QStringLiteral("Fehlerhafter Eintrag am 2ten! \n (nur S=Sonn/Samstag, F=Freischicht,\n O=unbez. Urlaub, "
                           "H=Handeintrag, U=Urlaub, K=Krank, E=Feiertag)"));
        QCOMPARE(Text(&karte, QStringLiteral("sollstundenLabel")), QStringLiteral("0.00")); // danach die Ergebnisse
    }

    void grenzenDerFelder()
    {
        TStempelkarte karte(nullptr, m_daten);
        karte.show();
        struct Fall {
            QString name;
            const char *getippt;
            const char *bleibt;
        };
        for (const Fall &fall : { Fall { Tag("beginn", 1), "07:301", "07:30" },
                 Fall { Tag("ende", 31), "16:459", "16:45" },
                 Fall { Tag("stunden", 17), "-12.345", "-12.34" },
                 Fall { QStringLiteral("gazVormonatEdit"), "1234567", "123456" } }) {
            auto *edit = karte.findChild<QLineEdit *>(fall.name);
            edit->clear();
            QTest::keyClicks(edit, QString::fromLatin1(fall.getippt));
            QCOMPARE(edit->text(), QString::fromLatin1(fall.bleibt));
        }
        karte.accept();
        QCOMPARE(QByteArray(m_daten.Karte[0].Beginn[0], 6), QByteArray("07:30\0", 6));
        QCOMPARE(QByteArray(m_daten.Karte[0].Stunden[16], 7), QByteArray("-12.34\0", 7));
        QCOMPARE(QByteArray(m_daten.Karte[0].GazVormonat, 7), QByteArray("123456\0", 7));
    }

    void abbruchNachBerechnenBehaeltDasBerechnete()
    {
        TStempelkarte karte(nullptr, m_daten);
        karte.show();
        auto *beginn = karte.findChild<QLineEdit *>(Tag("beginn", 1));
        auto *ende = karte.findChild<QLineEdit *>(Tag("ende", 1));
        QTest::keyClicks(beginn, QStringLiteral("8:00"));
        QTest::keyClicks(ende, QStringLiteral("9:00"));
        QTest::mouseClick(karte.findChild<QPushButton *>(QStringLiteral("berechnenButton")), Qt::LeftButton);
        QTest::keyClicks(ende, QStringLiteral("0"));
        QTest::keyClick(&karte, Qt::Key_Escape);
        QCOMPARE(karte.result(), int(TTransferDialog::Abbruch));
        QCOMPARE(QByteArray(m_daten.Karte[0].Ende[0]), QByteArray("9:00"));
        QCOMPARE(QByteArray(m_daten.Karte[0].Stunden[0]), QByteArray("0.25"));
        QCOMPARE(QByteArray(m_daten.Karte[0].Summe), QByteArray("0.25"));
    }

    void okOhneBerechnenLaesstDieErgebnisse()
    {
        std::strcpy(m_daten.Karte[0].Summe, "99.00");
        std::strcpy(m_daten.Karte[0].Stunden[0], "1.00");
        TStempelkarte karte(nullptr, m_daten);
        karte.show();
        QCOMPARE(Text(&karte, QStringLiteral("summeLabel")), QStringLiteral("99.00"));
        auto *beginn = karte.findChild<QLineEdit *>(Tag("beginn", 1));
        QTest::keyClicks(beginn, QStringLiteral("u"));
        QTest::keyClick(beginn, Qt::Key_Return); // Enter in einem Tagesfeld ist OK
        QCOMPARE(karte.result(), int(TTransferDialog::Ok));
        QCOMPARE(QByteArray(m_daten.Karte[0].Beginn[0]), QByteArray("u"));
        QCOMPARE(QByteArray(m_daten.Karte[0].Stunden[0]), QByteArray("1.00"));
        QCOMPARE(QByteArray(m_daten.Karte[0].Summe), QByteArray("99.00"));
        QVERIFY(m_meldungen.isEmpty());
    }

    void tabFolgeUndHilfe()
    {
        TStempelkarte karte(nullptr, m_daten);
        karte.show();
        QVERIFY(QTest::qWaitForWindowExposed(&karte));
        QStringList gesehen;
        for (int i = 0; i < 31 * 3 + 5; ++i) {
            gesehen << QApplication::focusWidget()->objectName();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QStringList erwartet;
        for (int tag = 1; tag <= 31; ++tag)
            erwartet << Tag("beginn", tag) << Tag("ende", tag) << Tag("stunden", tag);
        erwartet << QStringLiteral("berechnenButton") << QStringLiteral("schalterButton")
                 << QStringLiteral("abbruchButton") << QStringLiteral("hilfeButton")
                 << QStringLiteral("gazVormonatEdit");
        QCOMPARE(gesehen, erwartet);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("beginnEdit_01"));

        QTest::mouseClick(karte.findChild<QPushButton *>(QStringLiteral("hilfeButton")), Qt::LeftButton);
        QCOMPARE(m_hilfe, QList<int> { 5 });
        QVERIFY(karte.isVisible());
    }

    void gespeicherterTextIstNieMarkup()
    {
        std::strcpy(m_daten.Person.Name, "<b>x</b><img src=x>");
        m_daten.KarteVorbereiten(0);
        TStempelkarte karte(nullptr, m_daten);
        karte.show();
        auto *name = karte.findChild<QLabel *>(QStringLiteral("nameLabel"));
        QCOMPARE(name->textFormat(), Qt::PlainText);
        QCOMPARE(name->text(), QStringLiteral("<b>x</b><img src=x>")); // 19 Zeichen, als Zeichen gezeigt
        karte.accept(); // die statischen Texte gehen unverändert zurück
        QCOMPARE(QByteArray(m_daten.Karte[0].Name), QByteArray("<b>x</b><img src=x>"));
    }

    void monatsauswahl_data()
    {
        QTest::addColumn<TAuswahlAktion>("aktion");
        QTest::addColumn<int>("ergebnis");
        QTest::addColumn<int>("monat"); // der gewählte Monat; vorher ist Mai (4) aktuell
        const TAuswahlAktion doppelklickFebruar = [](TMonat &, QListWidget *liste) {
            const QRect zeile = liste->visualItemRect(liste->item(1));
            QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, zeile.center());
            QTest::mouseDClick(liste->viewport(), Qt::LeftButton, {}, zeile.center());
        };
        const TAuswahlAktion schalter = [](TMonat &auswahl, QListWidget *) {
            QTest::mouseClick(auswahl.findChild<QPushButton *>(QStringLiteral("schalterButton")), Qt::LeftButton);
        };
        const TAuswahlAktion enterInDerListe = [](TMonat &, QListWidget *liste) {
            liste->setFocus();
            QTest::keyClick(liste, Qt::Key_Down);
            QTest::keyClick(liste, Qt::Key_Return);
        };
        const TAuswahlAktion septemberAbbrechen = [](TMonat &auswahl, QListWidget *liste) {
            liste->setCurrentRow(8);
            QTest::mouseClick(auswahl.findChild<QPushButton *>(QStringLiteral("abbruchButton")), Qt::LeftButton);
        };
        const TAuswahlAktion septemberEscape = [](TMonat &auswahl, QListWidget *liste) {
            liste->setCurrentRow(8);
            QTest::keyClick(&auswahl, Qt::Key_Escape);
        };
        QTest::newRow("doppelklick-februar") << doppelklickFebruar << int(TTransferDialog::Ok) << 1;
        QTest::newRow("schalter-ohne-aenderung") << schalter << int(TTransferDialog::Ok) << 4;
        QTest::newRow("enter-in-der-liste") << enterInDerListe << int(TTransferDialog::Ok) << 5;
        QTest::newRow("abbruch") << septemberAbbrechen << int(TTransferDialog::Abbruch) << 4;
        QTest::newRow("escape") << septemberEscape << int(TTransferDialog::Abbruch) << 4;
    }
    void monatsauswahl()
    {
        QFETCH(TAuswahlAktion, aktion);
        QFETCH(int, ergebnis);
        QFETCH(int, monat);
        m_daten.AktMonat = 4;
        QWidget haupt;
        haupt.setWindowTitle(QStringLiteral("Gleitzeit - Mai"));
        TMonat auswahl(&haupt, m_daten);
        auswahl.show();
        QVERIFY(QTest::qWaitForWindowExposed(&auswahl));
        auto *liste = auswahl.findChild<QListWidget *>(QStringLiteral("monatListe"));
        QCOMPARE(liste->count(), 12);
        QCOMPARE(liste->item(0)->text(), QStringLiteral("Januar"));
        QCOMPARE(liste->item(2)->text(), QStringLiteral("März"));
        QCOMPARE(liste->currentItem()->text(), QStringLiteral("Mai"));
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("schalterButton"));

        aktion(auswahl, liste);
        QCOMPARE(auswahl.result(), ergebnis);
        QCOMPARE(auswahl.GewaehlterMonat(), ergebnis == TTransferDialog::Ok ? monat : -1);
        // Aktuell macht den Monat erst das Hauptfenster, mit dem Titel.
        QCOMPARE(m_daten.AktMonat, 4);
        QCOMPARE(haupt.windowTitle(), QStringLiteral("Gleitzeit - Mai"));
    }

    void monatsauswahlOhneAuswahlBleibtOffen()
    {
        m_daten.AktMonat = 4;
        TMonat auswahl(nullptr, m_daten);
        auswahl.show();
        auto *liste = auswahl.findChild<QListWidget *>(QStringLiteral("monatListe"));
        liste->clearSelection();
        QSignalSpy fertig(&auswahl, &QDialog::finished);
        QTest::mouseClick(auswahl.findChild<QPushButton *>(QStringLiteral("schalterButton")), Qt::LeftButton);
        QVERIFY(auswahl.isVisible());
        QCOMPARE(fertig.count(), 0);
        QCOMPARE(m_daten.AktMonat, 4);
        QTest::mouseClick(auswahl.findChild<QPushButton *>(QStringLiteral("hilfeButton")), Qt::LeftButton);
        QCOMPARE(m_hilfe, QList<int> { 3 });
    }

private:
    TGleitzeitDaten m_daten {};
    QList<TMeldung> m_meldungen;
    QList<int> m_hilfe;
};

QTEST_MAIN(TstStempelkarte)
#include "tst_stempelkarte.moc"
