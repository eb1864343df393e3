// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

// Die Stempelkarte und die Monatsauswahl, mit der Tastatur bedient wie von einem Menschen.

#include "dialog/ansage.h"
#include "dialog/erklaerung.h"
#include "dialog/feldedit.h"
#include "dialog/hilfe.h"
#include "dialog/kontrast.h"
#include "dialog/meldung.h"
#include "persistence/datendatei.h"
#include "store/feldtext.h"
#include "store/gleitzeitdaten.h"
#include "timecard/berechnung.h"
#include "timecard/monat.h"
#include "timecard/stempelkarte.h"

#include <QAccessible>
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

#include <cmath>
#include <cstring>

// Drives the time card dialog TStempelkarte and the month chooser TMonat with simulated keys and
// clicks, then compares what they show and what they store. A test typically fills m_daten, opens
// a dialog on it, finds the controls by object name and finally reads the record's fixed char
// fields back, often including the terminating NUL. The dialog writes into m_daten when it
// calculates and when it is accepted, so the point at which a test looks at the record matters.
// Message boxes, help and the clock are replaced by functions that init and the tests install and
// cleanup takes out again.
Q_DECLARE_METATYPE(TBundesland)

// Was getippt wird: Objektname des Feldes und Text.
using TEingaben = QList<QPair<QString, QString>>;
// The alias is needed because the macro takes one argument: written out, the comma inside
// QPair<QString, QString> would split it into two. The declaration lets QTest::addColumn and
// QFETCH carry the list as a column.
Q_DECLARE_METATYPE(TEingaben)

// Was ein Testfall der Monatsauswahl mit dem offenen Dialog tut.
using TAuswahlAktion = void (*)(TMonat &auswahl, QListWidget *liste);
// A plain function pointer, so only lambdas without captures convert to it. The dialog and its
// list come in as parameters because neither exists yet when the data rows are built.
Q_DECLARE_METATYPE(TAuswahlAktion)

namespace
{

// Tries the control as an input field first and as a label second. A missing name, or a control of
// another class, yields a text such as "<fehlt summeLabel>" instead of a null access, so the
// failing comparison names what was not found.
QString Text(QWidget *dialog, const QString &name)
{
    QObject *steuerelement = dialog->findChild<QObject *>(name);
    if (auto *edit = qobject_cast<QLineEdit *>(steuerelement))
        return edit->text();
    if (auto *statisch = qobject_cast<QLabel *>(steuerelement))
        return statisch->text();
    return QStringLiteral("<fehlt %1>").arg(name);
}

// Builds the object name of a day field, padded to two digits: Tag("beginn", 3) gives
// "beginnEdit_03". The day counts from 1 here, while the arrays in the record count from 0, so
// this field belongs to Beginn[2].
QString Tag(const char *spalte, int tag)
{
    return QStringLiteral("%1Edit_%2").arg(QString::fromLatin1(spalte)).arg(tag, 2, 10, QLatin1Char('0'));
}

// Was ein Vorleser als Beschreibung eines Steuerelements bekommt.
QString Beschreibung(QWidget *steuerelement)
{
    // The result of the query is dereferenced at once, so the caller has to pass an existing
    // widget.
    return QAccessible::queryAccessibleInterface(steuerelement)->text(QAccessible::Description);
}

// Ob ein Wert als veraltet gezeigt wird: dann sagt es seine Beschreibung.
bool IstVeraltet(const QWidget *wert)
{
    // Veraltet returns the explanation as text; an empty one means the value counts as current.
    return !Veraltet(wert).isEmpty();
}

// Die Felder, die eine Marke tragen, nach Objektnamen.
QStringList Markiert(QWidget *dialog)
{
    QStringList namen;
    // The search covers the whole tree below the dialog, including disabled and hidden fields, so
    // a mark in an unexpected place shows up in the comparison as well.
    for (auto *feld : dialog->findChildren<TFeldEdit *>()) {
        if (LeseMarke(feld))
            namen << feld->objectName();
    }
    // findChildren returns the fields in tree order, which depends on how the dialog is built.
    // Sorting by name makes the list comparable; callers must sort their expectation too, giving
    // for example beginnEdit_02, endeEdit_12, gazVormonatEdit, stundenEdit_05.
    namen.sort();
    return namen;
}

// Schreibt Texte in die Felder einer Kopie der Karte, wie die Übertragung sie hineinschreibt.
void Eintragen(TMonatsKarte &karte, const QString &name, const QString &text)
{
    // "endeEdit_20" gives 20 and so index 19. For "gazVormonatEdit" the last two characters are no
    // number, toInt returns 0 and the index becomes -1; that is harmless only because the branch
    // for this field does not use it.
    const int tag = name.right(2).toInt() - 1;
    // The span carries the size of the chosen field along to TextInFeld. A name that starts with
    // none of the three prefixes ends up in GazVormonat, so a mistyped name would change that
    // field instead of failing here.
    std::span<char> feld = name.startsWith(QLatin1String("beginn")) ? std::span<char>(karte.Beginn[tag])
        : name.startsWith(QLatin1String("ende"))                    ? std::span<char>(karte.Ende[tag])
        : name.startsWith(QLatin1String("stunden"))                 ? std::span<char>(karte.Stunden[tag])
                                                                    : std::span<char>(karte.GazVormonat);
    TextInFeld(feld, text);
}

// Tippt in das Feld mit dem Fokus und geht mit Tab weiter.
void Eintragen(const QString &text)
{
    // Relies on the focus being right already, which makes the tab order part of what the calling
    // test checks. A failed QVERIFY leaves only this helper: the failure is recorded, but the
    // calling test runs on.
    QWidget *feld = QApplication::focusWidget();
    QVERIFY(qobject_cast<QLineEdit *>(feld));
    // An empty text sends only the Tab, so the field keeps what it holds. The tables of days use
    // this to pass over an end or hours that are not filled in.
    if (!text.isEmpty())
        QTest::keyClicks(feld, text);
    QTest::keyClick(feld, Qt::Key_Tab);
}

// Was ein Vorleser von fenster zuletzt als Ansage bekam: der Name seines Elements mit der Rolle
// Benachrichtigung (nur direkte Kinder, nicht die seiner Dialoge).
QString Ansage(QWidget *fenster)
{
    // Goes through the direct children and takes the first one with the notification role.
    // Children that are no widgets, such as layouts, get a null interface and are passed over.
    for (QObject *kind : fenster->children()) {
        auto *widget = qobject_cast<QWidget *>(kind);
        QAccessibleInterface *zugang = widget ? QAccessible::queryAccessibleInterface(widget) : nullptr;
        if (zugang && zugang->role() == QAccessible::Notification)
            return zugang->text(QAccessible::Name);
    }
    // Empty means that no notification element was found; one that exists but has an empty name
    // looks the same to the caller.
    return {};
}

// Zeigt den Dialog mit dem Tastaturfokus, auch auf einem X-Server ohne Fenstermanager.
bool Aktiv(QWidget &dialog)
{
    // Showing alone does not give a window the focus when no window manager assigns it, hence the
    // explicit activation. Until the window is active, QApplication::focusWidget() returns nothing
    // useful to the tests. The result is meant for a QVERIFY in the caller, which then ends the
    // test itself.
    dialog.show();
    dialog.activateWindow();
    return QTest::qWaitForWindowActive(&dialog);
}

// 9. März 2026, 7:05:59 Uhr Ortszeit.
QDateTime Maerz9()
{
    // The 59 seconds are there on purpose: the tests expect "7:05", so a time rounded to the
    // nearest minute would show up as 7:06. The hour without a leading zero is part of the
    // expectation as well.
    return QDateTime(QDate(2026, 3, 9), QTime(7, 5, 59));
}

} // namespace

// Qt Test calls the private slots as tests, in the order they are declared, with init before and
// cleanup after each data row. A slot whose name ends in _data only supplies the rows for the slot
// of the same name. The object lives through the whole run, so whatever a test leaves in the
// members has to be reset in init.
class TstStempelkarte : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Puts the defaults back into the record, which still holds what the previous test or row
        // stored. Tests that do not prepare a card rely on these defaults: they open January, and
        // the year is 1995.
        m_daten.Vorbelegen();
        m_meldungen.clear();
        m_hilfe.clear();
        // Records the message and answers Ok at once. A real message box would block inside its
        // own event loop, and the click on the button that caused it would not return.
        MeldungsNahtSetzen([this](QWidget *, const TMeldung &meldung) {
            m_meldungen << meldung;
            return QMessageBox::Ok;
        });
        // Keeps only the topic number, which is enough to tell the dialogs apart: the time card
        // asks for 5, the month chooser for 3.
        HilfeNahtSetzen([this](QWidget *, const QString &, int thema) {
            m_hilfe << thema;
        });
    }
    void cleanup()
    {
        // The functions installed by init capture this, and one clock captures a local variable of
        // its test by reference. cleanup also runs after a failed check, so none of them stays
        // installed beyond its test.
        MeldungsNahtSetzen({});
        HilfeNahtSetzen({});
        UhrNahtSetzen({});
    }

    void jetztInBeginnUndEnde()
    {
        // The clock function refers to this variable and does not copy it. Assigning a new time
        // further down therefore moves the clock for the dialog that is already open, from 7:05:59
        // to 16:45.
        QDateTime uhr = Maerz9();
        UhrNahtSetzen([&uhr] {
            return uhr;
        });
        m_daten.KarteVorbereiten(2);
        // Month and day are both array indexes here: Karte[2] is March and Beginn[2] its third
        // day, which the dialog shows in beginnEdit_03.
        std::strcpy(m_daten.Karte[2].Beginn[2], "8:00");
        std::strcpy(m_daten.Karte[2].Summe, "8.00");
        TStempelkarte karte(nullptr, m_daten);
        QVERIFY(Aktiv(karte));

        auto *beginn = karte.findChild<QLineEdit *>(Tag("beginn", 3));
        beginn->setFocus();
        QTest::keyClick(beginn, Qt::Key_J, Qt::ControlModifier); // ersetzt, was dastand
        QCOMPARE(beginn->text(), QStringLiteral("7:05"));
        QCOMPARE(beginn->selectedText(), QStringLiteral("7:05")); // markiert: ein Vorleser spricht es
        QCOMPARE(IstVeraltet(karte.findChild<QLabel *>(QStringLiteral("summeLabel"))), true);
        uhr = QDateTime(QDate(2026, 3, 9), QTime(16, 45));
        // Tab leads from the beginning to the end of the same day, so the next Ctrl+J must land in
        // endeEdit_03 and take the later time.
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
        QVERIFY(LetzterHinweis(stunden).startsWith(QStringLiteral("Strg+J trägt")));
        auto *ansage = karte.findChild<QWidget *>(QStringLiteral("ansage"));
        QVERIFY(ansage);
        QVERIFY(ansage->accessibleName().startsWith(QStringLiteral("Strg+J trägt")));
        QCOMPARE(QApplication::focusWidget(), stunden);
    }

    void uebertragAusDemVormonat_data()
    {
        // Both months are indexes from 0 to 11. The record has one card per month and no card of
        // another year, so January (0) takes its carry-over from December (11) of the same record.
        QTest::addColumn<int>("monat");
        QTest::addColumn<int>("vormonat");
        QTest::addColumn<QByteArray>("folgemonat"); // GAZ Folgemonat des Vormonats
        QTest::addColumn<QString>("danach");
        QTest::newRow("april-nimmt-maerz") << 3 << 2 << QByteArray("-9.75") << QStringLiteral("-9.75");
        QTest::newRow("januar-nimmt-dezember") << 0 << 11 << QByteArray("123.50") << QStringLiteral("123.50");
        // An empty string stands for a previous month that was never calculated: the field keeps
        // its default "0", and the dialog gives a hint instead of entering something.
        QTest::newRow("nichts-berechnet") << 5 << 4 << QByteArray() << QStringLiteral("0");
    }
    void uebertragAusDemVormonat()
    {
        QFETCH(int, monat);
        QFETCH(int, vormonat);
        QFETCH(QByteArray, folgemonat);
        QFETCH(QString, danach);
        std::strcpy(m_daten.Karte[vormonat].GazFolgemonat, folgemonat.constData());
        // A decoy in the following month: 77.77 in the result would mean the dialog looked in the
        // wrong direction. For the rows used here the index is 4, 1 or 6 and so never hits the
        // card that supplies the expected value.
        std::strcpy(m_daten.Karte[(monat + 1) % 12].GazFolgemonat, "77.77"); // der Folgemonat zählt nicht
        m_daten.KarteVorbereiten(static_cast<std::int16_t>(monat));
        KarteBerechnen(m_daten.Karte[monat], m_daten.Arbeitszeit, {}); // gerechnet: beim Öffnen gilt, was dasteht
        TStempelkarte karte(nullptr, m_daten);
        QVERIFY(Aktiv(karte));
        auto *edit = karte.findChild<QLineEdit *>(QStringLiteral("gazVormonatEdit"));
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_J, Qt::ControlModifier);
        QCOMPARE(edit->text(), danach);
        const bool gesetzt = !folgemonat.isEmpty();
        // A carry-over that was entered makes the results stale, because they depend on it.
        // Without one nothing has changed, and the card, calculated before opening, has to stay
        // current.
        QCOMPARE(IstVeraltet(karte.findChild<QLabel *>(QStringLiteral("summeLabel"))), gesetzt);
        QCOMPARE(LetzterHinweis(edit),
            gesetzt ? QString() : QStringLiteral("Im Vormonat ist noch kein Übertrag berechnet."));
    }

    void heuteMarkiertUndErreichbar_data()
    {
        QTest::addColumn<int>("monat");
        QTest::addColumn<int>("heute"); // 0: keiner
        // The clock stands at 9 March, so the card with index 2 has a current day. For April the 0
        // matches no day in the loop, which then requires that no day at all is highlighted.
        QTest::newRow("maerz-ist-laufend") << 2 << 9;
        QTest::newRow("april-nicht") << 3 << 0;
    }
    void heuteMarkiertUndErreichbar()
    {
        QFETCH(int, monat);
        QFETCH(int, heute);
        UhrNahtSetzen(Maerz9);
        // The clock says 2026 and the record 1995, yet the 9th is expected to be highlighted: the
        // month alone decides which card is the current one.
        m_daten.Jahr = 1995; // die Karten gelten jedes Jahr
        m_daten.KarteVorbereiten(static_cast<std::int16_t>(monat));
        TStempelkarte karte(nullptr, m_daten);
        QVERIFY(Aktiv(karte));
        QCOMPARE(QApplication::focusWidget()->objectName(), Tag("beginn", 1));
        // Goes over all 31 rows, not just the expected one, so a second highlighted day would be
        // noticed too. Bold type, description and tooltip have to agree in each row.
        for (int tag = 1; tag <= 31; ++tag) {
            auto *nummer = karte.findChild<QLabel *>(QStringLiteral("tagLabel_%1").arg(tag, 2, 10, QLatin1Char('0')));
            QVERIFY(nummer);
            QCOMPARE(nummer->font().bold(), tag == heute);
            // Kurz für den Vorleser, ausführlich im Tooltip.
            QCOMPARE(nummer->accessibleDescription().startsWith(QStringLiteral("heute")), tag == heute);
            QCOMPARE(nummer->toolTip().contains(QStringLiteral("Heutiger Tag")), tag == heute);
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_L, Qt::ControlModifier);
        // In March Ctrl+L goes to beginnEdit_09. In April there is no current day, and the focus
        // stays in beginnEdit_01, where it was on opening.
        QCOMPARE(QApplication::focusWidget()->objectName(), Tag("beginn", heute ? heute : 1));
        QCOMPARE(QApplication::focusWidget()->accessibleDescription().startsWith(QStringLiteral("heute")), heute != 0);
    }

    void jetztGespeichertWieGetippt()
    {
        // A fixed time at 16:45:03, so that Ctrl+J yields the same "16:45" that the other pass
        // types by hand.
        UhrNahtSetzen([] {
            return QDateTime(QDate(2026, 5, 2), QTime(16, 45, 3));
        });
        QTemporaryDir ordner;
        QByteArray dateien[2];
        // Pass 0 types the two values, pass 1 enters them with Ctrl+J. Both start from the same
        // defaults and save the whole record, so any difference between the two files comes from
        // the way of entering.
        for (int stempeln = 0; stempeln < 2; ++stempeln) {
            m_daten.Vorbelegen();
            // April's result is the carry-over that Ctrl+J fetches for the May card with index 4.
            // It has to equal the "-1.25" typed in the other pass, otherwise the files would
            // differ for the wrong reason.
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
                    // Selecting first lets the typed text replace the old content, as Ctrl+J does;
                    // otherwise it would be added to what the field already holds.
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
        // Checks the length first: two files that were both empty or cut short would also be equal
        // to each other.
        QCOMPARE(dateien[0].size(), qsizetype(DateiGroesse));
        QCOMPARE(dateien[1], dateien[0]);
        // Six bytes include the terminating NUL, so this also shows that nothing of the longer or
        // older content follows directly behind the time.
        QCOMPARE(QByteArray(m_daten.Karte[4].Ende[0], 6), QByteArray("16:45\0", 6));
    }

    void beispielMonatMitDerTastatur()
    {
        m_daten.KarteVorbereiten(2);
        TStempelkarte karte(nullptr, m_daten);
        karte.show();
        QVERIFY(QTest::qWaitForWindowExposed(&karte));
        // The label counts months from 1, while KarteVorbereiten was given the index 2.
        QCOMPARE(Text(&karte, QStringLiteral("monatLabel")), QStringLiteral("3"));
        QCOMPARE(Text(&karte, QStringLiteral("jahrLabel")), QStringLiteral("1995"));
        QCOMPARE(Text(&karte, QStringLiteral("gazVormonatEdit")), QStringLiteral("0"));
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("beginnEdit_01"));

        // One row per day with beginning, end and hours. The letters are typed partly in lower
        // case to see them capitalised by the calculation, and the "X" on the tenth day is the one
        // entry that must be rejected.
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
        // Ten days with three fields each make thirty Tabs, so the focus must now stand at the
        // beginning of day 11. If a field had been skipped, the entries would have landed in the
        // wrong columns and the results below would mean nothing.
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("beginnEdit_11"));
        QTest::mouseClick(karte.findChild<QPushButton *>(QStringLiteral("berechnenButton")), Qt::LeftButton);

        // Exactly one message: the "X" is reported, the letters S, u, K, e, F, H and O are
        // accepted in either case. The calculation still goes on to the end afterwards, as the
        // results show.
        QCOMPARE(m_meldungen.size(), 1);
        QCOMPARE(m_meldungen[0].Titel, QString());
        QCOMPARE(m_meldungen[0].Symbol, QMessageBox::Critical);
        QCOMPARE(m_meldungen[0].Knoepfe, QMessageBox::StandardButtons(QMessageBox::Ok));
        QVERIFY(
            m_meldungen[0].Text.startsWith(QStringLiteral("Fehlerhafter Eintrag am 10ten! \n (nur S=Sonn/Samstag")));

        // A reference into the record, not a copy. "Berechn." writes there while the dialog is
        // still open, so the same expected text can be compared with both the control and the
        // memory.
        const TMonatsKarte &ergebnis = m_daten.Karte[2];
        struct Feld {
            const char *name;
            const char *erwartet;
            const char *imSpeicher;
        };
        // The sum is 8.00 + 8.25 + 7.20 + 4.50 = 27.95, where 7:30 to 16:15 is 8.75 hours less
        // 0.75. The target 57.60 is eight times 7.20, and paid absence 14.40 is twice that.
        // Together 27.95 + 14.40 = 42.35 paid hours, and 42.35 - 57.60 = -15.25 goes to the next
        // month.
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
        // The carry-over lowers the personal target: 57.60 - 5.50 = 52.10. The balance follows
        // from it as 42.35 - 52.10 = -9.75.
        QCOMPARE(Text(&karte, QStringLiteral("persSollstundenLabel")), QStringLiteral("52.10"));
        QCOMPARE(Text(&karte, QStringLiteral("gazFolgemonatLabel")), QStringLiteral("-9.75"));
        // The "X" is still on the card, so the second calculation reports it again.
        QCOMPARE(m_meldungen.size(), 2);
    }

    void eintraegeMitMarke_data()
    {
        QTest::addColumn<TEingaben>("eingaben");
        QTest::addColumn<QString>("markiert");
        QTest::addColumn<QString>("hinweis"); // so beginnt der Hinweis
        // Object names are plain ASCII, but the hints contain German quotation marks and dashes
        // and must be decoded as UTF-8, or no comparison would match. The hint column holds only
        // the beginning of the text.
        auto fall = [](const char *name, TEingaben eingaben, const char *markiert, const char *hinweis) {
            QTest::newRow(name) << eingaben << QString::fromLatin1(markiert) << QString::fromUtf8(hinweis);
        };
        const auto tag = [](const char *spalte, int nummer, const char *text) {
            return qMakePair(Tag(spalte, nummer), QString::fromUtf8(text));
        };
        // Reading a time stops at the comma, so "7,45" counts as 7:00. The end at 16:00 is filled
        // in correctly to make sure that only the beginning is marked.
        fall("komma-beginn",
            { tag("beginn", 3, "7,45"), tag("ende", 3, "16:00") },
            "beginnEdit_03",
            "„7,45“ wird als 7:00 gelesen – für 7:45 Uhr „7:45“ oder „7.45“ schreiben.");
        fall("komma-ende",
            { tag("beginn", 3, "8:00"), tag("ende", 3, "16,30") },
            "endeEdit_03",
            "„16,30“ wird als 16:00");
        // The "H" keeps the hours as typed by hand, so here the comma sits in the hours field:
        // "7,8" counts as 7.00.
        fall("komma-stunden",
            { tag("beginn", 4, "H"), tag("stunden", 4, "7,8") },
            "stundenEdit_04",
            "„7,8“ wird als 7.00 Stunden gelesen – für 7,8 Stunden „7.8“ schreiben.");
        fall("komma-uebertrag",
            { qMakePair(QStringLiteral("gazVormonatEdit"), QStringLiteral("12,5")) },
            "gazVormonatEdit",
            "„12,5“ wird als 12.00 Stunden gelesen");
        // Without a colon the whole number is taken as hours, 1640 of them, which is far more than
        // a day.
        fall("ohne-doppelpunkt",
            { tag("beginn", 20, "8:00"), tag("ende", 20, "1640") },
            "endeEdit_20",
            "„1640“ wird als 1640:00 gelesen, also als 1640 Stunden – für 16:40 Uhr „16:40“ schreiben.");
        // Minutes above 59 are carried over: 16:00 plus 75 minutes is 17:15.
        fall("minuten-ueber-59",
            { tag("beginn", 5, "8:00"), tag("ende", 5, "16:75") },
            "endeEdit_05",
            "„16:75“ wird als 17:15 gelesen");
        fall("stunde-ueber-24",
            { tag("beginn", 5, "8:00"), tag("ende", 5, "25:00") },
            "endeEdit_05",
            "„25:00“ liegt nach dem Ende des Tages");
        // From 8:00 to 7:00 is -1 hour, and with the 0.75 taken off the day counts -1.75. The mark
        // is on the end, not on the beginning.
        fall("ende-vor-beginn",
            { tag("beginn", 9, "8:00"), tag("ende", 9, "7:00") },
            "endeEdit_09",
            "Das Ende 7:00 liegt vor dem Beginn 8:00; der Tag zählt dann -1.75 Stunden.");
        // Die Stunden eines Tages mit Uhrzeiten rechnet "Berechn.": markiert ist das Ende.
        fall("tag-unter-null",
            { tag("beginn", 31, "8:00"), tag("ende", 31, "8:30") },
            "endeEdit_31",
            "„Berechn.“ ergibt für diesen Tag -0.25 Stunden");
        // The lower-case "h" must already count as a manual entry while typing, before the
        // calculation capitalises it. 30 hours exceed the 24 of a day.
        fall("tag-ueber-24",
            { tag("beginn", 16, "h"), tag("stunden", 16, "30") },
            "stundenEdit_16",
            "„30“ Stunden liegen außerhalb eines Tages");
    }
    void eintraegeMitMarke()
    {
        QFETCH(TEingaben, eingaben);
        QFETCH(QString, markiert);
        QFETCH(QString, hinweis);
        // Runs each row twice, once storing only what was typed and once calculating first. Marks
        // must change the stored bytes in neither case.
        for (const bool berechnen : { false, true }) {
            // The reset inside the loop is needed because the first run stored its card, and init
            // does not run again between the two runs.
            m_daten.Vorbelegen();
            m_daten.KarteVorbereiten(0);
            TStempelkarte karte(nullptr, m_daten);
            karte.show();
            QVERIFY(QTest::qWaitForWindowExposed(&karte));
            // So schreibt das Programm ohne Marken die Karte: die Texte, wie getippt, und danach
            // die Berechnung auf denselben Bytes.
            TMonatsKarte erwartet = m_daten.Karte[0];
            for (const auto &[name, text] : eingaben) {
                auto *edit = karte.findChild<TFeldEdit *>(name);
                edit->setFocus();
                edit->selectAll();
                QTest::keyClicks(edit, text);
                QCOMPARE(edit->text(), text); // die Marke ändert nichts am Text
                // Leaving the field is what triggers the check, so without this Tab the last entry
                // typed would carry no mark yet.
                QTest::keyClick(edit, Qt::Key_Tab);
                // Writes the same text into the comparison copy by the plain route, without a
                // dialog. This is the overload with a card and a field name.
                Eintragen(erwartet, name, text);
            }
            // The names are joined into one string to fit the data column, which also catches a
            // mark too many.
            QCOMPARE(Markiert(&karte).join(QLatin1Char(',')), markiert);
            auto *erstes = karte.findChild<TFeldEdit *>(markiert.section(QLatin1Char(','), 0, 0));
            QVERIFY2(Lesehinweis(erstes).startsWith(hinweis), qPrintable(Lesehinweis(erstes)));
            // Ein Vorleser hört den Zustand in zwei Wörtern, den ganzen Hinweis im Tooltip und beim Verlassen.
            QVERIFY2(
                Beschreibung(erstes).endsWith(QStringLiteral(", anders gelesen.")), qPrintable(Beschreibung(erstes)));
            QVERIFY(erstes->toolTip().contains(hinweis));
            QVERIFY(LeseMarke(erstes)->isVisible());
            // Beim Verlassen angesagt: das Fenster trägt den Text für den Vorleser.
            auto *ansage = karte.findChild<QWidget *>(QStringLiteral("ansage"));
            QVERIFY(ansage);
            QVERIFY2(ansage->accessibleName().contains(hinweis), qPrintable(ansage->accessibleName()));

            if (berechnen) {
                QTest::mouseClick(karte.findChild<QPushButton *>(QStringLiteral("berechnenButton")), Qt::LeftButton);
                // The copy gets the same calculation, so it must end up equal to the card that the
                // dialog calculated and stored.
                KarteBerechnen(erwartet, m_daten.Arbeitszeit, {});
                QCOMPARE(Markiert(&karte).join(QLatin1Char(',')), markiert); // bleibt nach "Berechn."
            }
            QTest::mouseClick(karte.findChild<QPushButton *>(QStringLiteral("schalterButton")), Qt::LeftButton);
            QCOMPARE(karte.result(), int(TTransferDialog::Ok));
            // Compares the whole structure including the bytes behind each terminating NUL, which
            // a comparison of texts would miss.
            QCOMPARE(QByteArray(reinterpret_cast<const char *>(&m_daten.Karte[0]), sizeof(TMonatsKarte)),
                QByteArray(reinterpret_cast<const char *>(&erwartet), sizeof(TMonatsKarte)));
            // A mark is only a hint: neither entering nor calculating may open a message box for
            // these entries.
            QVERIFY(m_meldungen.isEmpty());
        }
    }

    void markeErscheintBeimVerlassenUndGehtBeimKorrigieren()
    {
        TStempelkarte karte(nullptr, m_daten);
        karte.show();
        QVERIFY(QTest::qWaitForWindowExposed(&karte));
        auto *beginn = karte.findChild<TFeldEdit *>(Tag("beginn", 1));
        auto *ende = karte.findChild<TFeldEdit *>(Tag("ende", 1));
        beginn->setFocus();
        QTest::keyClicks(beginn, QStringLiteral("8:00"));
        QTest::keyClick(beginn, Qt::Key_Tab);
        QVERIFY(Markiert(&karte).isEmpty()); // das Ende ist noch nicht getippt: nichts zu melden
        QTest::keyClicks(ende, QStringLiteral("1"));
        QVERIFY(Markiert(&karte).isEmpty()); // halb getippt: "1" läge vor dem Beginn
        // Together with the "1" typed before, the field now reads "1640". It will be marked, but
        // not before the focus leaves it.
        QTest::keyClicks(ende, QStringLiteral("640"));
        QVERIFY(Markiert(&karte).isEmpty());
        QTest::keyClick(ende, Qt::Key_Tab);
        QCOMPARE(Markiert(&karte), QStringList { Tag("ende", 1) });
        // Der Rahmen ist an allen vier Seiten da und hebt sich mit 3:1 von Feld und Fenster ab.
        const QImage bild = ende->grab().toImage();
        // The middle of the top edge supplies the reference colour for the other points. The point
        // (1, 1) lies one pixel inside both edges, so a frame just one pixel wide would not pass.
        const QColor rand = bild.pixelColor(bild.width() / 2, 0);
        for (const QPoint &punkt : { QPoint(0, bild.height() / 2),
                 QPoint(bild.width() - 1, bild.height() / 2),
                 QPoint(bild.width() / 2, bild.height() - 1),
                 QPoint(1, 1) })
            QCOMPARE(bild.pixelColor(punkt), rand);
        QVERIFY(Kontrast(rand, ende->palette().color(QPalette::Base)) >= 3.0);
        QVERIFY(Kontrast(rand, karte.palette().color(QPalette::Window)) >= 3.0);
        QCOMPARE(QAccessible::queryAccessibleInterface(ende)->childCount(), 0); // die Marke ist kein Element
        // Beim Korrigieren geht die Marke, sobald der Eintrag stimmt, noch im Feld.
        ende->setFocus();
        // Goes to the end and deletes two characters, so "1640" becomes "16" and then "16:40". The
        // mark must be gone while the focus is still in the field.
        QTest::keyClick(ende, Qt::Key_End);
        QTest::keyClick(ende, Qt::Key_Backspace);
        QTest::keyClick(ende, Qt::Key_Backspace);
        QTest::keyClicks(ende, QStringLiteral(":40"));
        QCOMPARE(ende->text(), QStringLiteral("16:40"));
        QVERIFY(Markiert(&karte).isEmpty());
        QVERIFY(!Beschreibung(ende).contains(QStringLiteral("gelesen")));

        // Ein Tag ohne Ende wird erst bei "Berechn." gemeldet.
        QTest::mouseClick(karte.findChild<QPushButton *>(QStringLiteral("berechnenButton")), Qt::LeftButton);
        QVERIFY(Markiert(&karte).isEmpty());
        auto *beginn2 = karte.findChild<TFeldEdit *>(Tag("beginn", 2));
        beginn2->setFocus();
        QTest::keyClicks(beginn2, QStringLiteral("7:30"));
        QTest::keyClick(beginn2, Qt::Key_Tab);
        // Passes the empty end of day 2. The day now has a beginning without an end, which is no
        // mistake yet as long as the card is being filled in.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(Markiert(&karte).isEmpty());
        QTest::mouseClick(karte.findChild<QPushButton *>(QStringLiteral("berechnenButton")), Qt::LeftButton);
        // The calculation treats the missing end as 0:00: from 7:30 back to 0:00 is -7.5 hours,
        // less 0.75 makes -8.25. The hint has to name the same number that appears in the hours
        // column.
        QCOMPARE(Markiert(&karte), QStringList { Tag("ende", 2) });
        QCOMPARE(Lesehinweis(karte.findChild<TFeldEdit *>(Tag("ende", 2))),
            QStringLiteral("Ohne Ende wird 0:00 gelesen; der Tag zählt dann -8.25 Stunden."));
        QCOMPARE(Text(&karte, Tag("stunden", 2)), QStringLiteral("-8.25")); // dieselbe Zahl wie gerechnet
        auto *ansage = karte.findChild<QWidget *>(QStringLiteral("ansage"));
        QVERIFY2(ansage->accessibleName().contains(QStringLiteral("Tag 2 Ende")), qPrintable(ansage->accessibleName()));
    }

    void januarMitVierTippfehlern()
    {
        // Zwei Feiertage, Wochenenden, ein Krankentag, ein halber Tag, ein langer Abend und vier
        // Tippfehler: "7,45" als Beginn, "7,8" Stunden, "12,5" Übertrag, "1640" ohne Doppelpunkt.
        const char *tage[31][3] = { { "E", "", "" },
            { "7,45", "16:30", "" },
            { "7:30", "16:15", "" },
            { "7:45", "16:30", "" },
            { "H", "", "7,8" },
            { "E", "", "" },
            { "S", "", "" },
            { "S", "", "" },
            { "7:30", "16:00", "" },
            { "K", "", "" },
            { "7:30", "16:15", "" },
            { "7:30", "1640", "" },
            { "7:30", "12:00", "" },
            { "S", "", "" },
            { "S", "", "" },
            { "8:00", "21:30", "" },
            { "7:30", "16:15", "" },
            { "7:30", "16:15", "" },
            { "7:30", "16:15", "" },
            { "7:30", "16:15", "" },
            { "S", "", "" },
            { "S", "", "" },
            { "7:30", "16:15", "" },
            { "7:30", "16:15", "" },
            { "7:30", "16:15", "" },
            { "7:30", "16:15", "" },
            { "7:30", "16:15", "" },
            { "S", "", "" },
            { "S", "", "" },
            { "7:30", "16:15", "" },
            { "7:30", "16:15", "" } };
        TStempelkarte karte(nullptr, m_daten);
        karte.show();
        QVERIFY(QTest::qWaitForWindowExposed(&karte));
        // 31 days with three entries each are typed purely by the tab order. January has all 31
        // days, so no row is skipped and the table stays in step with the fields.
        for (const auto &tag : tage) {
            for (const char *eintrag : tag)
                Eintragen(QString::fromLatin1(eintrag));
        }
        auto *vormonat = karte.findChild<QLineEdit *>(QStringLiteral("gazVormonatEdit"));
        vormonat->setFocus();
        vormonat->selectAll();
        QTest::keyClicks(vormonat, QStringLiteral("12,5"));
        QTest::keyClick(vormonat, Qt::Key_Tab);
        const QStringList vierFehler {
            Tag("beginn", 2), Tag("ende", 12), QStringLiteral("gazVormonatEdit"), Tag("stunden", 5)
        };
        QStringList sortiert = vierFehler;
        sortiert.sort();
        // The day with 12:00 as its end and the one ending at 21:30 are unusual but valid, so they
        // must not appear among the marks.
        QCOMPARE(Markiert(&karte), sortiert); // vor "Berechn.", und nur diese vier

        QTest::mouseClick(karte.findChild<QPushButton *>(QStringLiteral("berechnenButton")), Qt::LeftButton);
        QCOMPARE(Markiert(&karte), sortiert);
        QVERIFY(m_meldungen.isEmpty());
        // Gerechnet wird, was dasteht, wie zuvor: die Marken ändern keine Zahl.
        TMonatsKarte getippt = m_daten.Karte[0];
        // Calculates a copy of the stored card once more without the dialog. The bytes must stay
        // the same, which shows that the dialog stored exactly the result of this calculation.
        KarteBerechnen(getippt, m_daten.Arbeitszeit, {});
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(&getippt), sizeof getippt),
            QByteArray(reinterpret_cast<const char *>(&m_daten.Karte[0]), sizeof getippt));
        // Kept before the entries are corrected, because the label is overwritten by the next
        // calculation.
        const QString mitFehlern = Text(&karte, QStringLiteral("gazFolgemonatLabel"));

        // Richtig geschrieben: keine Marke mehr.
        for (const auto &[name, text] : { qMakePair(Tag("beginn", 2), QStringLiteral("7:45")),
                 qMakePair(Tag("ende", 12), QStringLiteral("16:40")),
                 qMakePair(Tag("stunden", 5), QStringLiteral("7.8")),
                 qMakePair(QStringLiteral("gazVormonatEdit"), QStringLiteral("12.5")) }) {
            auto *edit = karte.findChild<QLineEdit *>(name);
            edit->setFocus();
            edit->selectAll();
            QTest::keyClicks(edit, text);
            QTest::keyClick(edit, Qt::Key_Tab);
        }
        QVERIFY(Markiert(&karte).isEmpty());
        QTest::mouseClick(karte.findChild<QPushButton *>(QStringLiteral("berechnenButton")), Qt::LeftButton);
        // Prints both balances for the reader of the test log; they are not compared with expected
        // numbers here.
        qInfo("GAZ Folgemonat mit den Tippfehlern %s, richtig geschrieben %s",
            qPrintable(mitFehlern),
            qPrintable(Text(&karte, QStringLiteral("gazFolgemonatLabel"))));
        QVERIFY(Markiert(&karte).isEmpty());
    }

    void ohneBerechnenGespeichertOeffnetVeraltet()
    {
        {
            TStempelkarte karte(nullptr, m_daten);
            karte.show();
            QVERIFY(QTest::qWaitForWindowExposed(&karte));
            // The keys are sent straight to the widget, so the focus need not be moved there
            // first.
            QTest::keyClicks(karte.findChild<QLineEdit *>(Tag("beginn", 1)), QStringLiteral("7:30"));
            QTest::keyClicks(karte.findChild<QLineEdit *>(Tag("ende", 1)), QStringLiteral("16:15"));
            QTest::mouseClick(karte.findChild<QPushButton *>(QStringLiteral("berechnenButton")), Qt::LeftButton);
            // Day 2 is typed after the calculation. The stored card therefore holds entries for
            // two days but results for only one, and accept keeps it that way.
            QTest::keyClicks(karte.findChild<QLineEdit *>(Tag("beginn", 2)), QStringLiteral("8:00"));
            QTest::keyClicks(karte.findChild<QLineEdit *>(Tag("ende", 2)), QStringLiteral("17:00"));
            karte.accept(); // "Schalter" ohne neues "Berechn."
        }
        // Returns the names of those values that count as stale and also say so in their
        // description. A value that meets just one of the two conditions is missing from the list
        // and so spoils the expected count.
        const auto veraltet = [](QWidget &karte) {
            QStringList namen;
            for (const char *name : { "summeLabel",
                     "sollstundenLabel",
                     "persSollstundenLabel",
                     "arbeitsstundenLabel",
                     "bezFehlzeitLabel",
                     "gesBezStundenLabel",
                     "gazFolgemonatLabel",
                     "stundenEdit_01",
                     "stundenEdit_02" }) {
                QWidget *wert = karte.findChild<QWidget *>(QString::fromLatin1(name));
                if (IstVeraltet(wert) && Beschreibung(wert).endsWith(QStringLiteral(", nicht neu berechnet.")))
                    namen << QString::fromLatin1(name);
            }
            return namen;
        };
        const QByteArray gespeichert(reinterpret_cast<const char *>(&m_daten.Karte[0]), sizeof(TMonatsKarte));
        {
            TStempelkarte karte(nullptr, m_daten);
            karte.show();
            QVERIFY(QTest::qWaitForWindowExposed(&karte));
            // Nine are the seven results plus the hours of the two days with times, in other words
            // the whole list.
            QCOMPARE(veraltet(karte).size(), 9);
            QCOMPARE(Text(&karte, QStringLiteral("summeLabel")),
                QStringLiteral("8.00")); // gezeigt wird, was gespeichert ist
            // Gesagt wird es mit dem Namen der Karte, den ein Vorleser zuerst nennt.
            QCOMPARE(karte.windowTitle(), QStringLiteral("Stempelkarte Januar – nicht neu berechnet"));
            QCOMPARE(QAccessible::queryAccessibleInterface(&karte)->text(QAccessible::Name), karte.windowTitle());
            karte.reject();
        }
        // Das Öffnen rechnet nur in eine Kopie.
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(&m_daten.Karte[0]), sizeof(TMonatsKarte)), gespeichert);
        {
            TStempelkarte karte(nullptr, m_daten);
            karte.show();
            // Calculates without changing an entry, which alone must clear the stale state and the
            // remark in the title.
            QTest::mouseClick(karte.findChild<QPushButton *>(QStringLiteral("berechnenButton")), Qt::LeftButton);
            QVERIFY(veraltet(karte).isEmpty());
            QVERIFY2(!karte.windowTitle().contains(QStringLiteral("berechnet")), qPrintable(karte.windowTitle()));
            karte.accept();
        }
        {
            TStempelkarte karte(nullptr, m_daten);
            karte.show();
            QVERIFY(veraltet(karte).isEmpty()); // gerechnet und gespeichert: gilt
        }
        // The entries and results stay untouched, and only a rule of the calculation changes. The
        // stored results no longer match what the rules now give, so the card must open as stale
        // again.
        FeldBytesSchreiben(m_daten.Arbeitszeit.Vesperpause, "30"); // andere Regeln
        {
            TStempelkarte karte(nullptr, m_daten);
            karte.show();
            QCOMPARE(veraltet(karte).size(), 9);
        }
    }

    void ansagenAusDemFensterUnterDerKarte()
    {
        // Orca sagt vor einer Benachrichtigung in einem Dialog dessen Namen und Beschreibung: die
        // Ansagen der Karte trägt das Fenster darunter. Was beim Öffnen auffällt, sagt der Titel,
        // nicht eine Ansage, die der Vorleser erst nach dem ersten Feld spräche.
        std::strcpy(m_daten.Karte[0].Beginn[0], "7:30");
        std::strcpy(m_daten.Karte[0].Ende[0], "16:15"); // nicht berechnet
        // The card gets this window as its parent, so its announcements are expected there. Where
        // a test opens the card without a parent, they are found on the card itself.
        QWidget fenster;
        fenster.resize(900, 700);
        QVERIFY(Aktiv(fenster));
        TStempelkarte karte(&fenster, m_daten);
        karte.show();
        QVERIFY(Ansage(&fenster).isEmpty());
        QVERIFY(Ansage(&karte).isEmpty());
        QVERIFY(QTest::qWaitForWindowActive(&karte));
        QVERIFY2(
            karte.windowTitle().startsWith(QStringLiteral("Stempelkarte Januar ")), qPrintable(karte.windowTitle()));
        QVERIFY2(
            karte.windowTitle().endsWith(QStringLiteral(" – noch nicht berechnet")), qPrintable(karte.windowTitle()));
        // Lets events that are still waiting run first; an announcement sent with a delay would
        // otherwise appear only after the check.
        QCoreApplication::processEvents();
        QVERIFY2(Ansage(&fenster).isEmpty(), qPrintable(Ansage(&fenster)));
        QVERIFY2(Ansage(&karte).isEmpty(), qPrintable(Ansage(&karte)));

        auto *beginn = karte.findChild<TFeldEdit *>(Tag("beginn", 2));
        beginn->setFocus();
        QTest::keyClicks(beginn, QStringLiteral("8:00"));
        QTest::keyClick(beginn, Qt::Key_Tab);
        // 7:00 as the end of a day that began at 8:00 gives one mark. Leaving the field should
        // announce it on the parent window and count it in the title of the card.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("7:00"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY2(Ansage(&fenster).contains(QStringLiteral("liegt vor dem Beginn")), qPrintable(Ansage(&fenster)));
        QVERIFY2(Ansage(&karte).isEmpty(), qPrintable(Ansage(&karte)));
        QVERIFY2(karte.windowTitle().endsWith(QStringLiteral(" – noch nicht berechnet, 1 Eintrag anders gelesen")),
            qPrintable(karte.windowTitle()));
        karte.reject();
    }

    void abgewieseneTasteEinmalAngesagt()
    {
        // Jede abgewiesene Taste sagt ihren Grund; prüft Qt sie zweimal, bleibt es bei einer Ansage,
        // sonst nähme die zweite dem Vorleser die erste, bevor er sie liest.
        QWidget fenster;
        fenster.resize(400, 300);
        QVERIFY(Aktiv(fenster));
        auto *edit = new QLineEdit(&fenster);
        Ansagen(edit, QStringLiteral("Das Feld fasst höchstens 5 Zeichen."));
        QWidget *erste = fenster.findChild<QWidget *>(QStringLiteral("ansage"));
        QVERIFY(erste);
        Ansagen(edit, QStringLiteral("Das Feld fasst höchstens 5 Zeichen."));
        // Comparing with the pointer, not only the number, shows that the same element is still
        // there: a new element with the same text would be announced a second time.
        QCOMPARE(fenster.findChildren<QWidget *>(QStringLiteral("ansage")), QList<QWidget *> { erste });
        Ansagen(edit, QStringLiteral("Anderes."));
        QCOMPARE(Ansage(&fenster), QStringLiteral("Anderes."));
        // A different text must be announced, but it takes the place of the old one instead of
        // adding another element.
        QCOMPARE(fenster.findChildren<QWidget *>(QStringLiteral("ansage")).size(), 1);
    }

    void vormonatGeprueftBeimOeffnenUndBeiBerechnen()
    {
        // Nicht erst beim Verlassen des Feldes: schon gespeichert, ist der Übertrag beim Öffnen
        // markiert, und getippt, ohne das Feld zu verlassen, bei "Berechn.".
        std::strcpy(m_daten.Karte[0].GazVormonat, "12,5");
        {
            TStempelkarte karte(nullptr, m_daten);
            QVERIFY(Aktiv(karte));
            QCOMPARE(Markiert(&karte), QStringList { QStringLiteral("gazVormonatEdit") });
            karte.reject();
        }
        std::strcpy(m_daten.Karte[0].GazVormonat, "0");
        TStempelkarte karte(nullptr, m_daten);
        QVERIFY(Aktiv(karte));
        auto *vormonat = karte.findChild<TFeldEdit *>(QStringLiteral("gazVormonatEdit"));
        vormonat->setFocus();
        vormonat->selectAll();
        QTest::keyClicks(vormonat, QStringLiteral("12,5"));
        QVERIFY(Markiert(&karte).isEmpty()); // beim Tippen noch nicht
        // click() triggers the button without moving the focus, unlike a click with the mouse. The
        // field is never left, so the mark can come only from the calculation.
        karte.findChild<QPushButton *>(QStringLiteral("berechnenButton"))->click(); // der Fokus bleibt
        QCOMPARE(QApplication::focusWidget(), vormonat);
        QCOMPARE(Markiert(&karte), QStringList { QStringLiteral("gazVormonatEdit") });
        QVERIFY2(vormonat->toolTip().contains(QStringLiteral("„12,5“ wird als 12.00 Stunden gelesen")),
            qPrintable(vormonat->toolTip()));
        QVERIFY2(
            Beschreibung(vormonat).endsWith(QStringLiteral("anders gelesen.")), qPrintable(Beschreibung(vormonat)));
    }

    void echteMeldungMitLeeremTitelUndStoppzeichen()
    {
        // Takes out the function that init installed, so that the dialog opens a real QMessageBox.
        MeldungsNahtSetzen({});
        std::strcpy(m_daten.Karte[0].Beginn[1], "Q");
        TStempelkarte karte(nullptr, m_daten);
        karte.show();
        // The expected title is empty, so an empty start value would let the test pass without a
        // box ever having been seen.
        QString titel = QStringLiteral("nicht gesehen");
        QString text;
        QMessageBox::Icon symbol = QMessageBox::NoIcon;
        int knoepfe = 0;
        // Has to be queued before the click, because the click returns only after the box is
        // closed. The timer fires inside the event loop of the box, reads its properties and
        // closes it with Enter. A failed QVERIFY in the lambda leaves only the lambda; the start
        // values then make the comparisons below fail.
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
        // One character more than fits is typed in each case: times hold five characters, hours
        // and carry-over six. The seventh character of "-12.345" is dropped, and the sign counts
        // as a character.
        for (const Fall &fall : { Fall { Tag("beginn", 1), "07:301", "07:30" },
                 Fall { Tag("ende", 31), "16:459", "16:45" },
                 Fall { Tag("stunden", 17), "-12.345", "-12.34" },
                 Fall { QStringLiteral("gazVormonatEdit"), "1234567", "123456" } }) {
            auto *edit = karte.findChild<QLineEdit *>(fall.name);
            // Empties the field first, since the carry-over starts with "0", which would take up
            // one of the six places.
            edit->clear();
            QTest::keyClicks(edit, QString::fromLatin1(fall.getippt));
            QCOMPARE(edit->text(), QString::fromLatin1(fall.bleibt));
        }
        karte.accept();
        // The compared length is the longest text plus its NUL, so a full field must still be
        // terminated. Stunden[16] is day 17.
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
        // Makes "9:00" into "9:000" after the calculation. Only this last change may be lost on
        // Escape.
        QTest::keyClicks(ende, QStringLiteral("0"));
        QTest::keyClick(&karte, Qt::Key_Escape);
        QCOMPARE(karte.result(), int(TTransferDialog::Abbruch));
        // "Berechn." has already written entries and results into the record, and Escape does not
        // take that back: 8:00 to 9:00 less 0.75 leaves 0.25 hours.
        QCOMPARE(QByteArray(m_daten.Karte[0].Ende[0]), QByteArray("9:00"));
        QCOMPARE(QByteArray(m_daten.Karte[0].Stunden[0]), QByteArray("0.25"));
        QCOMPARE(QByteArray(m_daten.Karte[0].Summe), QByteArray("0.25"));
    }

    void okOhneBerechnenLaesstDieErgebnisse()
    {
        // These values fit no calculation of an empty card, so they survive only if neither
        // opening nor accepting recalculates.
        std::strcpy(m_daten.Karte[0].Summe, "99.00");
        std::strcpy(m_daten.Karte[0].Stunden[0], "1.00");
        TStempelkarte karte(nullptr, m_daten);
        karte.show();
        QCOMPARE(Text(&karte, QStringLiteral("summeLabel")), QStringLiteral("99.00"));
        auto *beginn = karte.findChild<QLineEdit *>(Tag("beginn", 1));
        QTest::keyClicks(beginn, QStringLiteral("u"));
        QTest::keyClick(beginn, Qt::Key_Return); // Enter in einem Tagesfeld ist OK
        QCOMPARE(karte.result(), int(TTransferDialog::Ok));
        // The letter stays in lower case, because capitalising is part of the calculation and not
        // of the storing.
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
        // 111 stops: 93 day fields, 8 results including the carry-over field, 5 values from the
        // head of the card and 5 buttons. The name is noted before each Tab, so after the last one
        // the focus must be back at the first field.
        for (int i = 0; i < 31 * 3 + 8 + 5 + 5; ++i) {
            gesehen << QApplication::focusWidget()->objectName();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QStringList erwartet;
        for (int tag = 1; tag <= 31; ++tag)
            erwartet << Tag("beginn", tag) << Tag("ende", tag) << Tag("stunden", tag);
        // Nach den Tagen die Ergebnisse und die Werte oben, jeder mit Namen und Wert.
        const QStringList werte { QStringLiteral("summeLabel"),
            QStringLiteral("sollstundenLabel"),
            QStringLiteral("gazVormonatEdit"),
            QStringLiteral("persSollstundenLabel"),
            QStringLiteral("arbeitsstundenLabel"),
            QStringLiteral("bezFehlzeitLabel"),
            QStringLiteral("gesBezStundenLabel"),
            QStringLiteral("gazFolgemonatLabel"),
            QStringLiteral("persNrLabel"),
            QStringLiteral("nameLabel"),
            QStringLiteral("abtNrLabel"),
            QStringLiteral("monatLabel"),
            QStringLiteral("jahrLabel") };
        erwartet << werte << QStringLiteral("berechnenButton") << QStringLiteral("schalterButton")
                 << QStringLiteral("abbruchButton") << QStringLiteral("hilfeButton")
                 << QStringLiteral("freieTageButton");
        for (const QString &name : werte) {
            QAccessibleInterface *wert = QAccessible::queryAccessibleInterface(karte.findChild<QWidget *>(name));
            // The labels have to present themselves to a screen reader as focusable text fields,
            // otherwise the value would not be read out when Tab reaches them.
            QVERIFY2(wert->state().focusable && wert->role() == QAccessible::EditableText, qPrintable(name));
            QVERIFY2(!wert->text(QAccessible::Name).isEmpty(), qPrintable(name));
            // Ein leerer Wert heißt "leer", nicht noch einmal wie seine Beschriftung.
            QVERIFY2(!wert->text(QAccessible::Value).isEmpty(), qPrintable(name));
        }
        QCOMPARE(QAccessible::queryAccessibleInterface(karte.findChild<QWidget *>(QStringLiteral("persNrLabel")))
                     ->text(QAccessible::Value),
            QStringLiteral("leer"));
        QCOMPARE(gesehen, erwartet);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("beginnEdit_01"));

        QTest::mouseClick(karte.findChild<QPushButton *>(QStringLiteral("hilfeButton")), Qt::LeftButton);
        // Help only reports its topic, and the card must stay open afterwards.
        QCOMPARE(m_hilfe, QList<int> { 5 });
        QVERIFY(karte.isVisible());
    }

    void gespeicherterTextIstNieMarkup()
    {
        // The name has to be in the record before the card is prepared, since it is the card of
        // the month that is checked at the end.
        std::strcpy(m_daten.Person.Name, "<b>x</b><img src=x>");
        m_daten.KarteVorbereiten(0);
        TStempelkarte karte(nullptr, m_daten);
        karte.show();
        auto *name = karte.findChild<QLabel *>(QStringLiteral("nameLabel"));
        // By default a QLabel guesses whether its text is rich text, and this one would be taken
        // for it: the tags would vanish and the image would be looked up.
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
        // Mouse events for a list go to its viewport, where the rectangle of the row is valid too.
        // The single click comes first, as with a real mouse, and row 1 is February.
        const TAuswahlAktion doppelklickFebruar = [](TMonat &, QListWidget *liste) {
            const QRect zeile = liste->visualItemRect(liste->item(1));
            QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, zeile.center());
            QTest::mouseDClick(liste->viewport(), Qt::LeftButton, {}, zeile.center());
        };
        const TAuswahlAktion schalter = [](TMonat &auswahl, QListWidget *) {
            QTest::mouseClick(auswahl.findChild<QPushButton *>(QStringLiteral("schalterButton")), Qt::LeftButton);
        };
        // Starts from May, the current month, so one step down gives June, index 5, and Enter
        // accepts it.
        const TAuswahlAktion enterInDerListe = [](TMonat &, QListWidget *liste) {
            liste->setFocus();
            QTest::keyClick(liste, Qt::Key_Down);
            QTest::keyClick(liste, Qt::Key_Return);
        };
        // Moves to September first, so that the test can tell whether a choice that was cancelled
        // has any effect.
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
        // Der gewählte Monat, beim Öffnen mit dem Dialog und in der Liste genannt.
        QCOMPARE(QAccessible::queryAccessibleInterface(&auswahl)->text(QAccessible::Description),
            QStringLiteral("Gewählt: Mai."));
        QCOMPARE(QAccessible::queryAccessibleInterface(liste)->text(QAccessible::Name), QStringLiteral("Monat: Mai"));

        aktion(auswahl, liste);
        // The name of the list follows the current row, also after a cancelled choice: there it
        // reads "Monat: September" although nothing is taken over.
        QCOMPARE(QAccessible::queryAccessibleInterface(liste)->text(QAccessible::Name),
            QStringLiteral("Monat: ") + liste->currentItem()->text());
        QCOMPARE(auswahl.result(), ergebnis);
        // Without Ok the chosen month is -1, whatever row was current; the month column of the
        // rows does not matter then.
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
        // In Qt this removes the selection but leaves the current item where it is. The dialog
        // must therefore go by the selection, or it would accept May here.
        liste->clearSelection();
        QSignalSpy fertig(&auswahl, &QDialog::finished);
        QTest::mouseClick(auswahl.findChild<QPushButton *>(QStringLiteral("schalterButton")), Qt::LeftButton);
        QVERIFY(auswahl.isVisible());
        // A visible window alone would not be enough: the signal shows that the dialog did not
        // finish in between either.
        QCOMPARE(fertig.count(), 0);
        QCOMPARE(m_daten.AktMonat, 4);
        QTest::mouseClick(auswahl.findChild<QPushButton *>(QStringLiteral("hilfeButton")), Qt::LeftButton);
        QCOMPARE(m_hilfe, QList<int> { 3 });
    }

    // Wochentag, Wochenende, Feiertag und fehlender Tag, Zeile für Zeile aus Jahr, Monat und Land;
    // Daten nach dem Kalender (Ostern 2027: 28. März).
    void kalenderZeilen_data()
    {
        // The year is an int here and is narrowed to 16 bits by the test; 30000 and -5 both fit,
        // so the dialog really gets these values.
        QTest::addColumn<int>("jahr");
        QTest::addColumn<int>("monat"); // 0..11
        QTest::addColumn<TBundesland>("land");
        QTest::addColumn<int>("tag"); // 1..31
        QTest::addColumn<QString>("wochentag"); // Text der Spalte
        QTest::addColumn<QString>("name"); // Name von Beginn für Vorleser
        QTest::addColumn<bool>("gesperrt");
        using enum TBundesland;
        QTest::newRow("neujahr") << 2027 << 0 << Keins << 1 << "Fr*"
                                 << "Tag 1 Feiertag: Neujahr Beginn" << false;
        QTest::newRow("samstag") << 2027 << 0 << Keins << 2 << "Sa"
                                 << "Tag 2 Samstag Beginn" << false;
        QTest::newRow("sonntag") << 2027 << 0 << Keins << 31 << "So"
                                 << "Tag 31 Sonntag Beginn" << false;
        QTest::newRow("werktag") << 2027 << 0 << Keins << 4 << "Mo"
                                 << "Tag 4 Beginn" << false;
        // The same day without a state and with Bavaria: only the second row has the star, so the
        // state must reach the calendar.
        QTest::newRow("drei-koenige-ohne-land") << 2027 << 0 << Keins << 6 << "Mi"
                                                << "Tag 6 Beginn" << false;
        QTest::newRow("drei-koenige-bayern") << 2027 << 0 << BY << 6 << "Mi*"
                                             << "Tag 6 Feiertag: Heilige Drei Könige Beginn" << false;
        // A day can be both: the text starts with "S" for the weekend and ends with a star for the
        // holiday, and the name mentions both.
        QTest::newRow("neujahr-am-sonntag") << 1995 << 0 << Keins << 1 << "So*"
                                            << "Tag 1 Sonntag, Feiertag: Neujahr Beginn" << false;
        // With Easter on 28 March 2027, Good Friday falls two days before it on the 26th and
        // Easter Monday on the 29th.
        QTest::newRow("karfreitag") << 2027 << 2 << Keins << 26 << "Fr*"
                                    << "Tag 26 Feiertag: Karfreitag Beginn" << false;
        QTest::newRow("ostermontag") << 2027 << 2 << Keins << 29 << "Mo*"
                                     << "Tag 29 Feiertag: Ostermontag Beginn" << false;
        // 2024 is a leap year, so the 29th is an ordinary day and locking starts with the 30th. In
        // 2027 the 29th is already missing.
        QTest::newRow("schalttag") << 2024 << 1 << Keins << 29 << "Do"
                                   << "Tag 29 Beginn" << false;
        QTest::newRow("30-februar-schaltjahr") << 2024 << 1 << Keins << 30 << "–"
                                               << "Tag 30 nicht im Februar Beginn" << true;
        QTest::newRow("29-februar") << 2027 << 1 << Keins << 29 << "–"
                                    << "Tag 29 nicht im Februar Beginn" << true;
        QTest::newRow("30-april") << 2027 << 3 << Keins << 30 << "Fr"
                                  << "Tag 30 Beginn" << false;
        QTest::newRow("31-april") << 2027 << 3 << Keins << 31 << "–"
                                  << "Tag 31 nicht im April Beginn" << true;
        QTest::newRow("reformationstag-sachsen") << 2027 << 9 << SN << 31 << "So*"
                                                 << "Tag 31 Sonntag, Feiertag: Reformationstag Beginn" << false;
        // Ein Jahr aus einer beschädigten Datei: keine Wochentage, kein Tag gesperrt.
        QTest::newRow("jahr-beschaedigt") << 30000 << 1 << Keins << 31 << ""
                                          << "Tag 31 Beginn" << false;
        QTest::newRow("jahr-negativ") << -5 << 1 << Keins << 30 << ""
                                      << "Tag 30 Beginn" << false;
    }
    void kalenderZeilen()
    {
        QFETCH(int, jahr);
        QFETCH(int, monat);
        QFETCH(TBundesland, land);
        QFETCH(int, tag);
        QFETCH(QString, wochentag);
        QFETCH(QString, name);
        QFETCH(bool, gesperrt);
        m_daten.Jahr = static_cast<std::int16_t>(jahr);
        m_daten.KarteVorbereiten(static_cast<std::int16_t>(monat));
        TStempelkarte karte(nullptr, m_daten, land);
        const TMonatsKarte vorher = m_daten.Karte[monat]; // mit dem Monat, den die Karte schrieb
        QVERIFY(Aktiv(karte));
        const QString nummer = QStringLiteral("%1").arg(tag, 2, 10, QLatin1Char('0'));
        auto *spalte = karte.findChild<QLabel *>(QStringLiteral("wochentagLabel_") + nummer);
        QVERIFY(spalte);
        QCOMPARE(spalte->text(), wochentag);
        // Mehr als Farbe: Wochenende und Feiertag unterstrichen, ein Feiertag dazu mit Stern.
        const bool frei = wochentag.startsWith(QLatin1Char('S')) || wochentag.endsWith(QLatin1Char('*'));
        // "Sa", "So" and a star at the end give an underline. A dash for a missing day and the
        // empty text for an unusable year do not.
        QCOMPARE(spalte->font().underline(), frei);
        if (name.contains(QLatin1String("Feiertag: "))) {
            // Cuts the holiday out of the expected name: from "Tag 1 Feiertag: Neujahr Beginn" the
            // part "Neujahr Beginn" is left, and dropping the seven characters of " Beginn" gives
            // "Neujahr".
            const QString feiertag = name.section(QStringLiteral("Feiertag: "), 1).chopped(7);
            QVERIFY2(spalte->toolTip().contains(feiertag), qPrintable(spalte->toolTip()));
            QVERIFY(QAccessible::queryAccessibleInterface(spalte)->text(QAccessible::Name).contains(feiertag));
        }
        auto *beginn = karte.findChild<TFeldEdit *>(QStringLiteral("beginnEdit_") + nummer);
        QCOMPARE(QAccessible::queryAccessibleInterface(beginn)->text(QAccessible::Name), name);
        const QString ende = karte.findChild<TFeldEdit *>(QStringLiteral("endeEdit_") + nummer)->accessibleName();
        // Six characters are removed here, not seven, so the space stays and "Ende" can follow it
        // directly.
        QCOMPARE(ende, name.chopped(6) + QStringLiteral("Ende"));
        for (const char *feld : { "beginnEdit_", "endeEdit_", "stundenEdit_", "tagLabel_" })
            QCOMPARE(!karte.findChild<QWidget *>(QString::fromLatin1(feld) + nummer)->isEnabled(), gesperrt);
        // Der Speicher bleibt, wie er war.
        QTest::mouseClick(karte.findChild<QPushButton *>(QStringLiteral("schalterButton")), Qt::LeftButton);
        QCOMPARE(karte.result(), int(TTransferDialog::Ok));
        // Opening and accepting without an entry must leave the card unchanged byte for byte, also
        // for locked days and for an unusable year.
        QVERIFY(std::memcmp(&vorher, &m_daten.Karte[monat], sizeof vorher) == 0);
    }

    // Ein Tag, den der Monat nicht hat, ist für Tab, Auf und Ab nicht da; hält er Text aus einer
    // älteren Karte, bleibt er erreichbar und sagt es.
    void fehlendeTageUebersprungen()
    {
        // February 2027 has 28 days, so the rows 29, 30 and 31 are missing. Text is put only into
        // row 30, which lets the test compare an empty missing day on either side of a filled one.
        m_daten.Jahr = 2027;
        m_daten.KarteVorbereiten(1);
        std::strcpy(m_daten.Karte[1].Beginn[29], "7:30"); // der 30. Februar
        TStempelkarte karte(nullptr, m_daten);
        QVERIFY(Aktiv(karte));
        const auto feld = [&karte](const char *spalte, int tag) {
            return karte.findChild<TFeldEdit *>(Tag(spalte, tag));
        };
        const auto fokus = [] {
            return QApplication::focusWidget()->objectName();
        };
        QVERIFY(!feld("beginn", 29)->isEnabled());
        // One entry opens the whole row: the end of the 30th is empty, but it has to be reachable
        // so the old entry can be completed.
        QVERIFY(feld("beginn", 30)->isEnabled() && feld("ende", 30)->isEnabled());
        QVERIFY(!feld("beginn", 31)->isEnabled());
        QCOMPARE(Text(&karte, QStringLiteral("wochentagLabel_29")), QStringLiteral("–"));
        // The exclamation mark sets a missing day with old text apart from an empty missing day,
        // which shows only the dash.
        QCOMPARE(Text(&karte, QStringLiteral("wochentagLabel_30")), QStringLiteral("–!"));
        QCOMPARE(feld("beginn", 30)->accessibleName(), QStringLiteral("Tag 30 nicht im Februar Beginn"));
        // Der Name sagt es dem Vorleser, der Tooltip erklärt es.
        QVERIFY2(feld("beginn", 30)->toolTip().contains(QStringLiteral("Den 30. Februar 2027 gibt es nicht")),
            qPrintable(feld("beginn", 30)->toolTip()));
        QVERIFY(karte.findChild<QLabel *>(QStringLiteral("wochentagLabel_30"))
                    ->toolTip()
                    .contains(QStringLiteral("älteren Karte")));

        feld("stunden", 28)->setFocus(Qt::TabFocusReason);
        // Day 29 is disabled, so Tab goes from the last field of day 28 to the first of day 30,
        // and Backtab has to take the same way back.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(fokus(), Tag("beginn", 30));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(fokus(), Tag("stunden", 28));
        feld("ende", 28)->setFocus(Qt::TabFocusReason);
        // Up and Down stay in their column and jump over day 29 as well. Below the 30th there is
        // no enabled row, so the focus does not move and does not wrap around.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QCOMPARE(fokus(), Tag("ende", 30));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down); // kein 31.: bleibt
        QCOMPARE(fokus(), Tag("ende", 30));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
        QCOMPARE(fokus(), Tag("ende", 28));
        feld("stunden", 30)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(fokus(), QStringLiteral("summeLabel")); // nach den Tagen die Ergebnisse

        // Der alte Eintrag ist zu ändern und bleibt im Speicher, wie jeder andere.
        feld("ende", 30)->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(feld("ende", 30), QStringLiteral("9:00"));
        QTest::keyClick(feld("ende", 30), Qt::Key_Return);
        QCOMPARE(karte.result(), int(TTransferDialog::Ok));
        QCOMPARE(QByteArray(m_daten.Karte[1].Beginn[29]), QByteArray("7:30"));
        QCOMPARE(QByteArray(m_daten.Karte[1].Ende[29]), QByteArray("9:00"));
        // The skipped day 29 must still be empty: the typed "9:00" belongs to index 29, not 28.
        QCOMPARE(QByteArray(m_daten.Karte[1].Beginn[28]), QByteArray());
    }

    // "S und E eintragen" (Alt+T) füllt nur leere Beginne, sagt, was es tat, und die Ergebnisse
    // gelten danach als nicht berechnet.
    void freieTageEintragenUeberschreibtNichts()
    {
        m_daten.Jahr = 2027;
        m_daten.KarteVorbereiten(0);
        TMonatsKarte &januar = m_daten.Karte[0];
        // One weekend day and one working day are filled beforehand. The first must not be
        // overwritten with "S", the second must not be touched at all.
        std::strcpy(januar.Beginn[1], "U"); // Samstag, der 2.
        std::strcpy(januar.Beginn[4], "7:30"); // Dienstag, der 5.
        std::strcpy(januar.Ende[4], "16:00");
        TStempelkarte karte(nullptr, m_daten, TBundesland::BY);
        QVERIFY(Aktiv(karte));
        // Makes the results current first, otherwise the stale state after the command would prove
        // nothing.
        karte.CmBerechnen();
        auto *summe = karte.findChild<QLabel *>(QStringLiteral("summeLabel"));
        QVERIFY(!IstVeraltet(summe));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_T, Qt::AltModifier);
        auto *knopf = karte.findChild<QPushButton *>(QStringLiteral("freieTageButton"));
        // Der Knopf drückt sich verzögert.
        QTRY_COMPARE(LetzterHinweis(knopf), QStringLiteral("9 Wochenendtage und 2 Feiertage eingetragen"));
        // The card has no parent here, so the announcement is looked for on the card itself.
        QCOMPARE(Ansage(&karte), QStringLiteral("9 Wochenendtage und 2 Feiertage eingetragen"));
        QVERIFY(IstVeraltet(summe));
        QStringList beginne;
        for (int tag = 1; tag <= 10; ++tag)
            beginne << Text(&karte, Tag("beginn", tag));
        // January 2027 has ten Saturdays and Sundays; the 2nd already holds "U", which leaves
        // nine. The holidays are the 1st and, in Bavaria, the 6th. The empty places are the
        // working days 4, 7 and 8.
        QCOMPARE(beginne.join(QLatin1Char(',')), QStringLiteral("E,U,S,,7:30,E,,,S,S"));
        // Noch einmal: nichts mehr leer.
        knopf->click();
        QVERIFY(LetzterHinweis(knopf).startsWith(QStringLiteral("Nichts eingetragen")));
        QCOMPARE(Text(&karte, Tag("beginn", 2)), QStringLiteral("U"));
        // Die Einträge kommen wie getippte in den Speicher; Rückgängig nimmt einen wieder heraus.
        QTest::keyClick(karte.findChild<TFeldEdit *>(Tag("beginn", 3)), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(Text(&karte, Tag("beginn", 3)), QString());
        QTest::mouseClick(karte.findChild<QPushButton *>(QStringLiteral("schalterButton")), Qt::LeftButton);
        // januar refers to the card in the record. The entries of the command arrive there with
        // "Schalter", while day 3, taken back before, stays empty.
        QCOMPARE(QByteArray(januar.Beginn[0]), QByteArray("E"));
        QCOMPARE(QByteArray(januar.Beginn[2]), QByteArray());
        QCOMPARE(QByteArray(januar.Beginn[9]), QByteArray("S"));
        QCOMPARE(QByteArray(januar.Beginn[5]), QByteArray("E"));
    }

    // Ohne gültiges Jahr trägt der Befehl nichts ein und sagt, warum.
    void freieTageOhneKalender()
    {
        m_daten.Jahr = 30000;
        m_daten.KarteVorbereiten(0);
        TStempelkarte karte(nullptr, m_daten);
        QVERIFY(Aktiv(karte));
        auto *knopf = karte.findChild<QPushButton *>(QStringLiteral("freieTageButton"));
        // click() acts at once, so the hint can be read without waiting, unlike with the keyboard
        // shortcut.
        knopf->click();
        QVERIFY(LetzterHinweis(knopf).contains(QStringLiteral("keine Wochentage")));
        for (int tag = 1; tag <= 31; ++tag)
            QCOMPARE(Text(&karte, Tag("beginn", tag)), QString());
    }

    // In einer dunklen Palette heben sich die Rahmen der Tagesfelder mit 3:1 von Feld und Fenster ab
    // (in einer hellen ebenso); ein gesperrter Tag bleibt blass.
    void rahmenMitKontrast_data()
    {
        QTest::addColumn<bool>("dunkel");
        QTest::newRow("dunkel") << true;
        QTest::newRow("hell") << false;
    }
    void rahmenMitKontrast()
    {
        QFETCH(bool, dunkel);
        m_daten.Jahr = 2027;
        // February 2027 supplies both kinds of field in one picture: day 5 can be edited, day 30
        // is locked.
        m_daten.KarteVorbereiten(1);
        TStempelkarte karte(nullptr, m_daten);
        QPalette farben = karte.palette();
        if (dunkel) {
            // Window and Base are both dark but different, so the frame has to stand out against
            // two backgrounds. Mid and Dark are darker still and would hardly be visible as a
            // frame colour.
            farben.setColor(QPalette::Window, QColor(0x35, 0x35, 0x35));
            farben.setColor(QPalette::Base, QColor(0x2a, 0x2a, 0x2a));
            farben.setColor(QPalette::Text, Qt::white);
            farben.setColor(QPalette::WindowText, Qt::white);
            farben.setColor(QPalette::Button, QColor(0x35, 0x35, 0x35));
            farben.setColor(QPalette::Mid, QColor(0x25, 0x25, 0x25));
            farben.setColor(QPalette::Dark, QColor(0x23, 0x23, 0x23));
        }
        // The palette is replaced before the card is shown and grabbed, so the frames have to take
        // their colours from it and not from the one the dialog was built with.
        karte.setPalette(farben);
        QVERIFY(Aktiv(karte));
        const QImage bild = karte.grab().toImage();
        // The picture is measured in device pixels and widget positions in logical ones. Without
        // the factor the sample would miss the frame on a scaled display.
        const qreal massstab = bild.devicePixelRatio();
        const auto kante = [&](const char *name) {
            auto *feld = karte.findChild<QWidget *>(QString::fromLatin1(name));
            // Takes the left edge at half height, where a rounded corner cannot influence the
            // colour.
            const QPoint links = feld->mapTo(&karte, QPoint(0, feld->height() / 2));
            return bild.pixelColor(qRound(links.x() * massstab), qRound(links.y() * massstab));
        };
        const QColor rand = kante("endeEdit_05"); // ohne Fokus
        QVERIFY2(Kontrast(rand, farben.color(QPalette::Window)) >= 3.0, qPrintable(rand.name()));
        QVERIFY2(Kontrast(rand, farben.color(QPalette::Base)) >= 3.0, qPrintable(rand.name()));
        // The opposite condition for a locked day: its frame must stay below 3:1, so that it does
        // not look like a field to fill in.
        QVERIFY(Kontrast(kante("endeEdit_30"), farben.color(QPalette::Window)) < 3.0); // der 30. Februar
    }

private:
    // The dialogs work directly on this record, so it must outlive them. As a member it does,
    // while the dialogs are local to their tests.
    TGleitzeitDaten m_daten {};
    QList<TMeldung> m_meldungen;
    QList<int> m_hilfe;
};

// Creates the QApplication that widgets need and runs the slots. Since the class with Q_OBJECT is
// defined in a source file and not in a header, the generated moc code has to be included below
// it.
QTEST_MAIN(TstStempelkarte)
#include "tst_stempelkarte.moc"
