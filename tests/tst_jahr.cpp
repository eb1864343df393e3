// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

// Das Jahr der Karten am echten Hauptfenster, mit einer Uhr, die der Test stellt: das Jahr einer
// neuen Datei, "Neues Jahr …" mit seiner Kopie und dem Übertrag, die Jahresübersicht mit der
// Kette der Überträge, der Übertrag in der Statusleiste, Kommen und Gehen.

#include "app/hauptwindow.h"
#include "dialog/meldung.h"
#include "persistence/datendatei.h"
#include "settings/info.h"
#include "store/feldtext.h"
#include "timecard/berechnung.h"
#include "timecard/jahresuebersicht.h"
#include "timecard/stempelkarte.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstring>
#include <functional>
#include <memory>

using N = TBefehlsNummer;

namespace
{

// Handelt am nächsten modalen Dialog, der pruefen erfüllt, sobald er läuft.
void AmDialog(std::function<bool(QWidget *)> handeln)
{
    // A command that opens a modal dialog blocks in that dialog's own event loop, so the handler
    // has to be registered before the command is triggered. The timer keeps firing inside the
    // nested loop and reaches the dialog from there.
    auto *warten = new QTimer(qApp);
    warten->setInterval(10);
    QObject::connect(warten, &QTimer::timeout, qApp, [warten, handeln] {
        // A handler that returns false leaves the timer running, so it can let other dialogs pass
        // and wait for its own. After true the timer stops; deleteLater is used because the timer
        // is still delivering its timeout signal at this point.
        if (QWidget *dialog = QApplication::activeModalWidget(); dialog && handeln(dialog)) {
            warten->stop();
            warten->deleteLater();
        }
    });
    warten->start();
}

// The array size is deduced from the field itself, so the span covers the whole field and no
// length has to be passed. Inside this template N is that size and hides the file's alias N.
template <std::size_t N> void Setzen(char (&feld)[N], const char *text)
{
    FeldBytesSchreiben(std::span<char>(feld, N), text);
}

// Eine Karte mit einem Stempeltag, berechnet: GAZ Folgemonat steht dann da.
void Berechnen(TGleitzeitDaten &daten, int monat, const char *vormonat)
{
    // Months and days are counted from zero: monat 0 is January, and index 2 is the third of the
    // month. GazVormonat must be filled before KarteBerechnen, because the result carries it on:
    // 7:00 to 16:00 with "-5.43" in January gives −4.38. The empty callback drops whatever the
    // calculation reports.
    TMonatsKarte &karte = daten.Karte[monat];
    Setzen(karte.Beginn[2], "7:00");
    Setzen(karte.Ende[2], "16:00");
    Setzen(karte.GazVormonat, vormonat);
    KarteBerechnen(karte, daten.Arbeitszeit, [](int, const std::string &) {});
}

// A file that cannot be opened yields a marker text instead of empty bytes, so a failed comparison
// tells a missing file from an empty one.
QByteArray Lesen(const QString &name)
{
    QFile datei(name);
    return datei.open(QIODevice::ReadOnly) ? datei.readAll() : QByteArray("(fehlt)");
}

} // namespace

// Qt Test runs the private slots as test functions, calls init and cleanup around each one and
// again for each data row, and takes the rows from the slot of the same name ending in _data. No
// state in the members or on disk therefore carries over from one row to the next.
class TstJahr : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // The data file and its copies are addressed by bare names such as quarn.dat, so the
        // current directory decides where they land. A fresh temporary directory gives each run an
        // empty start and keeps real data out of reach.
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_vorher = QDir::currentPath();
        QVERIFY(QDir::setCurrent(m_dir->path()));
        m_meldungen.clear();
        InfoNahtSetzen([](QWidget *) {});
        // Message texts are collected and answered with Ok at once, so no message box waits for a
        // click and a test can check afterwards what was said.
        MeldungsNahtSetzen([this](QWidget *, const TMeldung &meldung) {
            m_meldungen << meldung.Text;
            return QMessageBox::Ok;
        });
        m_jetzt = QDateTime(QDate(2027, 1, 4), QTime(7, 58));
    }
    void cleanup()
    {
        // The message hook holds a pointer to this object, so both hooks are cleared here. The old
        // current directory is restored before the temporary one is deleted, since some platforms
        // refuse to remove a directory that is in use.
        InfoNahtSetzen({});
        MeldungsNahtSetzen({});
        QDir::setCurrent(m_vorher);
        m_dir.reset();
    }

    void neueDateiHatDasJahrDerUhrVorhandeneIhres()
    {
        {
            // The inner block destroys the first window before the file is read and overwritten,
            // so the year found there is what the window left behind, and the second window starts
            // from the 2020 file alone.
            auto fenster = Fenster();
            QCOMPARE(fenster->Daten().Jahr, 2027);
            QVERIFY(fenster->close());
        }
        QCOMPARE(Jahr(), 2027);
        Schreiben(2020);
        m_jetzt = QDateTime(QDate(2031, 6, 1), QTime(9, 0));
        auto fenster = Fenster();
        QCOMPARE(fenster->Daten().Jahr, 2020);
        // Karten eines vergangenen Jahres: die Statusleiste sagt es und nennt den Befehl.
        QVERIFY2(Uebertrag(*fenster).startsWith(
                     QStringLiteral("Die Karten sind von 2020. „Neues Jahr …“ im Menü Datei beginnt 2031.")),
            qPrintable(Uebertrag(*fenster)));
    }

    // Die Kopie ist die Datei von vorher, Byte für Byte; danach sind die Karten leer, Person und
    // Arbeitszeit bleiben, und Januar übernimmt den Übertrag eines berechneten Dezembers.
    void neuesJahrMitKopieUndUebertrag_data()
    {
        QTest::addColumn<bool>("veraltet");
        QTest::newRow("Dezember berechnet") << false;
        QTest::newRow("Dezember veraltet") << true;
    }
    void neuesJahrMitKopieUndUebertrag()
    {
        QFETCH(bool, veraltet);
        // The cards are one year older than the clock set in init, which is what makes 2027 the
        // year to offer.
        TGleitzeitDaten daten = Vorgaben(2026);
        Setzen(daten.Person.Name, "Erika Muster");
        Berechnen(daten, 11, "1.5");
        // Changing an end time after the calculation leaves the stored GazFolgemonat in place, but
        // it no longer fits the entries. That is the stale state; the same change before Berechnen
        // would simply be calculated in.
        if (veraltet)
            Setzen(daten.Karte[11].Ende[2], "17:00");
        // An entry in May serves as a probe: it must be in the copy and gone from the new cards.
        Setzen(daten.Karte[4].Beginn[0], "U");
        QVERIFY(DatenSpeichern(daten).Ok);
        // The bytes are taken before the window exists, so the later comparison with the copy
        // covers everything the program does from its start on.
        const QByteArray vorher = Lesen(QStringLiteral("quarn.dat"));
        auto fenster = Fenster();
        QString erklaerung;
        int angeboten = 0;
        AmDialog([&](QWidget *dialog) {
            if (dialog->objectName() != QStringLiteral("neuesJahrDialog"))
                return false;
            // Both values are read before the click, because the OK button ends the dialog.
            angeboten = dialog->findChild<QSpinBox *>(QStringLiteral("neuesJahr"))->value();
            erklaerung = dialog->findChild<QLabel *>(QStringLiteral("neuesJahrErklaerung"))->text();
            QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("okButton")), Qt::LeftButton);
            return true;
        });
        fenster->Befehl(N::NeuesJahr)->trigger();
        QCOMPARE(angeboten, 2027); // die Karten sind älter: das laufende Jahr
        QVERIFY2(erklaerung.contains(QStringLiteral("als quarn-2026.dat daneben erhalten")), qPrintable(erklaerung));
        QCOMPARE(Lesen(QStringLiteral("quarn-2026.dat")), vorher);
        // The result is loaded from disk rather than taken from the window, which proves that the
        // new year was also saved.
        TGleitzeitDaten neu {};
        QCOMPARE(DatenLaden(neu), TLadeErgebnis::Gelesen);
        QCOMPARE(neu.Jahr, 2027);
        QCOMPARE(QByteArray(neu.Person.Name), QByteArray("Erika Muster"));
        QCOMPARE(QByteArray(neu.Karte[4].Beginn[0]), QByteArray());
        QCOMPARE(QByteArray(neu.Karte[11].GazFolgemonat), QByteArray());
        QCOMPARE(std::memcmp(&neu.Arbeitszeit, &daten.Arbeitszeit, sizeof daten.Arbeitszeit), 0);
        // A stale December is not carried over: January stays empty and exactly one message says
        // so. With a calculated December the value moves across without any message.
        if (veraltet) {
            QCOMPARE(QByteArray(neu.Karte[0].GazVormonat), QByteArray());
            QCOMPARE(m_meldungen.size(), 1);
            QVERIFY(m_meldungen.front().contains(QStringLiteral("bleibt leer")));
        } else {
            QCOMPARE(QByteArray(neu.Karte[0].GazVormonat), QByteArray(daten.Karte[11].GazFolgemonat));
            // Two empty fields would also compare equal, so the carried value must be shown to
            // exist.
            QVERIFY(!QByteArray(neu.Karte[0].GazVormonat).isEmpty());
            QCOMPARE(m_meldungen, QStringList());
        }
        QCOMPARE(StatusText(*fenster),
            QStringLiteral("Neues Jahr 2027 begonnen; die Karten von 2026 liegen in quarn-2026.dat."));
        QVERIFY(!Uebertrag(*fenster).contains(QStringLiteral("Die Karten sind von")));
    }

    // Steht unter dem Namen schon etwas, bleibt es unberührt: ein anderer Name wird erfragt;
    // ohne ihn ändert sich nichts.
    void vorhandeneKopieWirdNieErsetzt_data()
    {
        QTest::addColumn<bool>("andererName");
        QTest::newRow("anderer Name") << true;
        QTest::newRow("abgebrochen") << false;
    }
    void vorhandeneKopieWirdNieErsetzt()
    {
        QFETCH(bool, andererName);
        Schreiben(2026);
        const QByteArray vorher = Lesen(QStringLiteral("quarn.dat"));
        {
            // Leaving the block closes the file, so its content is on disk before the window looks
            // for a free name.
            QFile alt(QStringLiteral("quarn-2026.dat"));
            QVERIFY(alt.open(QIODevice::WriteOnly));
            alt.write("das alte Archiv");
        }
        auto fenster = Fenster();
        QString vorschlag;
        // Two handlers wait side by side, one recognising its dialog by object name, the other by
        // type. The year dialog is confirmed first; the question for another name follows because
        // quarn-2026.dat is taken.
        AmDialog([](QWidget *dialog) {
            if (dialog->objectName() != QStringLiteral("neuesJahrDialog"))
                return false;
            QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("okButton")), Qt::LeftButton);
            return true;
        });
        AmDialog([&](QWidget *dialog) {
            auto *frage = qobject_cast<QInputDialog *>(dialog);
            if (!frage)
                return false;
            vorschlag = frage->textValue();
            // Accepting leaves the suggested name as it is, so the copy is expected under
            // quarn-2026-2.dat.
            if (andererName)
                frage->accept();
            else
                frage->reject();
            return true;
        });
        fenster->Befehl(N::NeuesJahr)->trigger();
        QCOMPARE(vorschlag, QStringLiteral("quarn-2026-2.dat"));
        QCOMPARE(Lesen(QStringLiteral("quarn-2026.dat")), QByteArray("das alte Archiv"));
        if (andererName) {
            QCOMPARE(Lesen(QStringLiteral("quarn-2026-2.dat")), vorher);
            QCOMPARE(Jahr(), 2027);
        } else {
            // Cancelling must leave three things alone: no second copy appears, the data file
            // keeps its bytes, and the open window still holds 2026.
            QVERIFY(!QFile::exists(QStringLiteral("quarn-2026-2.dat")));
            QCOMPARE(Lesen(QStringLiteral("quarn.dat")), vorher);
            QCOMPARE(fenster->Daten().Jahr, 2026);
        }
    }

    // Die Übersicht zeigt den Stand jedes Monats und markiert, wo ein GAZ Vormonat nicht der GAZ
    // Folgemonat des Vormonats ist (auch Dezember vor Januar); Eingabe öffnet die Karte der Zeile.
    void uebersichtMarkiertDieKette()
    {
        TGleitzeitDaten daten = Vorgaben(2027);
        // The order matters: March takes February's result, so February must be calculated first.
        // January starts from 0 and yields 9 − 0.75 − 7.2 = 1.05, so the 2 entered for February
        // breaks the chain, while March continues it.
        Berechnen(daten, 0, "0");
        Berechnen(daten, 1, "2"); // nicht der Übertrag des Januars
        Berechnen(daten, 2, daten.Karte[1].GazFolgemonat);
        Berechnen(daten, 11, "0"); // der Januar nahm nicht den Übertrag des Dezembers
        Setzen(daten.Karte[2].Ende[2], "18:00"); // März veraltet
        Setzen(daten.Karte[3].Beginn[1], "U"); // April nicht berechnet
        QVERIFY(DatenSpeichern(daten).Ok);
        auto fenster = Fenster();
        QStringList zeilen;
        QStringList kopf;
        QString vorleser;
        std::int16_t gewaehlt = -1;
        AmDialog([&](QWidget *dialog) {
            auto *uebersicht = qobject_cast<TJahresuebersicht *>(dialog);
            if (!uebersicht)
                return false;
            QTableWidget *tabelle = uebersicht->Tabelle();
            for (int spalte = 0; spalte < tabelle->columnCount(); ++spalte)
                kopf << tabelle->horizontalHeaderItem(spalte)->text();
            // The first five rows cover the states one by one: January and February with a broken
            // chain, March stale, April not calculated, May empty. Columns 3 to 6 are GAZ
            // Vormonat, GAZ Folgemonat, Stand and Übertrag, joined behind the month's name.
            for (int zeile = 0; zeile < 5; ++zeile) {
                QStringList zellen { tabelle->verticalHeaderItem(zeile)->text() };
                for (int spalte : { 3, 4, 5, 6 })
                    zellen << tabelle->item(zeile, spalte)->text();
                zeilen << zellen.join(QLatin1Char('|'));
            }
            // Ein Vorleser liest die Zelle mit ihrer Spaltenüberschrift.
            QAccessibleInterface *zugang = QAccessible::queryAccessibleInterface(tabelle);
            if (QAccessibleTableInterface *tab = zugang ? zugang->tableInterface() : nullptr) {
                // Row 1, column 6 is February's Übertrag cell, one that carries a warning, so the
                // spoken text must contain both the heading and the warning.
                if (QAccessibleInterface *zelle = tab->cellAt(1, 6)) {
                    const QList<QAccessibleInterface *> koepfe = zelle->tableCellInterface()->columnHeaderCells();
                    // Qt legt die Kopfzellen neu an, ohne sie zu behalten: in den Zwischenspeicher
                    // damit, der sie mit dem Programm abbaut.
                    for (QAccessibleInterface *kopfzelle : koepfe)
                        QAccessible::uniqueId(kopfzelle);
                    vorleser = (koepfe.isEmpty() ? QString() : koepfe.front()->text(QAccessible::Name))
                        + QStringLiteral(": ") + zelle->text(QAccessible::Name);
                }
            }
            connect(uebersicht, &TJahresuebersicht::Gewaehlt, [&](std::int16_t monat) {
                gewaehlt = monat;
            });
            // Row 2 is March. The handler for the card is registered before Return is pressed,
            // because the card is modal too and would otherwise wait for input; rejecting it lets
            // the command come to its end.
            tabelle->setCurrentCell(2, 0);
            AmDialog([](QWidget *karte) {
                if (!qobject_cast<TStempelkarte *>(karte))
                    return false;
                qobject_cast<QDialog *>(karte)->reject();
                return true;
            });
            QTest::keyClick(tabelle, Qt::Key_Return);
            return true;
        });
        fenster->Befehl(N::Jahresuebersicht)->trigger();
        QCOMPARE(kopf.join(QLatin1Char('|')),
            QStringLiteral("Arbeitsstd.|Sollstunden|bez. Fehlzeit|GAZ Vormonat|GAZ Folgemonat|Stand|Übertrag"));
        // The stored value has a decimal point while the table shows a comma, so the expected text
        // is converted before comparing.
        const QString feb =
            QString::fromLatin1(daten.Karte[1].GazFolgemonat).replace(QLatin1Char('.'), QLatin1Char(','));
        // value() returns an empty string for a missing row, so if the overview never appeared the
        // checks fail with a message instead of reading past the list.
        QCOMPARE(zeilen.value(0).section(QLatin1Char('|'), 0, 0), QStringLiteral("Januar"));
        QVERIFY2(zeilen.value(0).contains(QStringLiteral("⚠ nicht wie Dezember")), qPrintable(zeilen.value(0)));
        QVERIFY2(zeilen.value(1).contains(QStringLiteral("|⚠ 2|"))
                && zeilen.value(1).contains(QStringLiteral("⚠ nicht wie Januar")),
            qPrintable(zeilen.value(1)));
        QVERIFY2(
            zeilen.value(2).endsWith(QStringLiteral("|nicht neu berechnet|wie Februar")), qPrintable(zeilen.value(2)));
        QVERIFY2(
            zeilen.value(2).contains(QStringLiteral("|") + feb + QStringLiteral("|")), qPrintable(zeilen.value(2)));
        QVERIFY2(zeilen.value(3).contains(QStringLiteral("|nicht berechnet|")), qPrintable(zeilen.value(3)));
        // The closing bar shows that the last cell is empty: a month without entries gets no
        // remark about the chain.
        QVERIFY2(zeilen.value(4).endsWith(QStringLiteral("|leer|")), qPrintable(zeilen.value(4)));
        QVERIFY2(vorleser.startsWith(QStringLiteral("Übertrag: ⚠ nicht wie Januar")), qPrintable(vorleser));
        QCOMPARE(gewaehlt, std::int16_t(2));
        QCOMPARE(fenster->Daten().AktMonat, 2); // über den einen Weg der Monatswahl
        QCOMPARE(fenster->windowTitle(), QStringLiteral("Gleitzeit - März"));
    }

    // Rechts in der Statusleiste der Übertrag des spätesten berechneten Monats.
    void statusleisteZeigtDenUebertrag()
    {
        TGleitzeitDaten daten = Vorgaben(2027);
        Berechnen(daten, 0, "-5.43"); // 9 − 0,75 Pause − 7,2 + (−5,43) = −4,38
        QVERIFY(DatenSpeichern(daten).Ok);
        auto fenster = Fenster();
        QCOMPARE(Uebertrag(*fenster), QStringLiteral("Übertrag Januar: −4,38"));
        // The entry is changed directly in the window's data, and AenderungSichern then brings the
        // status bar up to date. The figure stays at −4,38 because nothing is recalculated; only
        // the note is added.
        Setzen(fenster->Daten().Karte[0].Ende[2], "17:00");
        fenster->AenderungSichern();
        QCOMPARE(Uebertrag(*fenster), QStringLiteral("Übertrag Januar: −4,38, nicht neu berechnet"));
        // Once February is calculated it replaces January in the display, as the later month, and
        // January's stale state no longer shows.
        Berechnen(fenster->Daten(), 1, "1");
        fenster->AenderungSichern();
        QVERIFY2(Uebertrag(*fenster).startsWith(QStringLiteral("Übertrag Februar: ")), qPrintable(Uebertrag(*fenster)));
    }

    // Kommen und Gehen schreiben in die Zeile von heute im Monat von heute, welcher Monat auch
    // gewählt ist; nie über einen Eintrag und nie in die Karten eines anderen Jahres.
    void kommenUndGehen()
    {
        Schreiben(2027);
        auto fenster = Fenster();
        // June is selected while the clock stands in January, so an entry made in the selected
        // month would be noticed.
        fenster->Daten().AktMonat = 5;
        fenster->Befehl(N::Kommen)->trigger();
        QCOMPARE(StatusText(*fenster), QStringLiteral("Kommen 7:58 eingetragen"));
        // 7:58 plus 9 hours and 2 minutes is 17:00. The open window sees the new time because its
        // clock reads m_jetzt on each call.
        m_jetzt = m_jetzt.addSecs(9 * 3600 + 2 * 60);
        fenster->Befehl(N::Gehen)->trigger();
        QCOMPARE(StatusText(*fenster), QStringLiteral("Gehen 17:00 eingetragen"));
        TGleitzeitDaten gespeichert {};
        QCOMPARE(DatenLaden(gespeichert), TLadeErgebnis::Gelesen);
        // Index 3 is the fourth of January. Reading it back from the file shows that both commands
        // saved by themselves, and AktMonat shows that the selection stayed on June.
        QCOMPARE(QByteArray(gespeichert.Karte[0].Beginn[3]), QByteArray("7:58"));
        QCOMPARE(QByteArray(gespeichert.Karte[0].Ende[3]), QByteArray("17:00"));
        QCOMPARE(gespeichert.AktMonat, 5);

        const QByteArray vorher = Lesen(QStringLiteral("quarn.dat"));
        fenster->Befehl(N::Kommen)->trigger();
        QCOMPARE(StatusText(*fenster),
            QStringLiteral("Kommen: nichts eingetragen, Beginn am 4. Januar ist schon ausgefüllt (7:58)."));
        QCOMPARE(Lesen(QStringLiteral("quarn.dat")), vorher);

        // The row for 5 January is still empty, so only the differing year can be the reason for
        // the refusal here.
        m_jetzt = QDateTime(QDate(2028, 1, 5), QTime(8, 0));
        fenster->Befehl(N::Kommen)->trigger();
        QVERIFY2(StatusText(*fenster).startsWith(
                     QStringLiteral("Kommen: nichts eingetragen, die Karten sind von 2027, nicht von 2028.")),
            qPrintable(StatusText(*fenster)));
        QCOMPARE(Lesen(QStringLiteral("quarn.dat")), vorher);
    }

private:
    // The window receives a function instead of a fixed time, so a test can move m_jetzt while it
    // is open. The function refers to this object, so the window must not outlive it.
    std::unique_ptr<THauptWindow> Fenster()
    {
        auto fenster = std::make_unique<THauptWindow>(QStringLiteral("Gleitzeit"), nullptr, [this] {
            return m_jetzt;
        });
        fenster->Aufbauen();
        return fenster;
    }
    static TGleitzeitDaten Vorgaben(int jahr)
    {
        TGleitzeitDaten daten {};
        daten.Vorbelegen();
        // The year is set after Vorbelegen, so the requested one has the last word over any
        // default.
        daten.Jahr = static_cast<std::int16_t>(jahr);
        return daten;
    }
    static void Schreiben(int jahr)
    {
        // On failure QVERIFY leaves the surrounding function with a plain return, which is why
        // this helper returns nothing.
        QVERIFY(DatenSpeichern(Vorgaben(jahr)).Ok);
    }
    static int Jahr()
    {
        TGleitzeitDaten daten {};
        // Any load result other than Gelesen becomes −1, which matches no year used here and so
        // makes the comparison fail visibly.
        return DatenLaden(daten) == TLadeErgebnis::Gelesen ? daten.Jahr : -1;
    }
    static QString StatusText(THauptWindow &fenster)
    {
        // The label is found by its object name, so renaming it in the window breaks the tests at
        // run time, not when compiling; the same goes for statusUebertrag below.
        return fenster.findChild<QLabel *>(QStringLiteral("statusText"))->text();
    }
    static QString Uebertrag(THauptWindow &fenster)
    {
        return fenster.findChild<QLabel *>(QStringLiteral("statusUebertrag"))->text();
    }

    // Held by pointer so that init can create a new directory for each run and cleanup can delete
    // it at a chosen moment, after the current directory has been changed back.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_vorher;
    QStringList m_meldungen;
    QDateTime m_jetzt;
};

// Supplies main with the application object the widgets need. The moc file is included below
// because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TstJahr)
#include "tst_jahr.moc"
