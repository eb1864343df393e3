// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

// Die Dialoge "Person" und "Arbeitszeit", die Übertragungsschicht darunter, das Info-Fenster
// und der echte Hilfebetrachter.

#include "dialog/erklaerung.h"
#include "dialog/feldedit.h"
#include "dialog/hilfe.h"
#include "settings/arbeitszeit.h"
#include "settings/info.h"
#include "settings/person.h"
#include "store/gleitzeitdaten.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QLabel>
#include <QLocalSocket>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstring>
#include <vector>

// Wie ein Testfall einen offenen Dialog schließt.
using TDialogAktion = void (*)(TTransferDialog *dialog);
// Makes the function pointer type known to Qt's meta-type system, which addColumn and QFETCH use
// to store and fetch the "aktion" column. The macro has to stand outside any namespace, so it
// comes before the unnamed one below.
Q_DECLARE_METATYPE(TDialogAktion)

namespace
{

// Takes a snapshot of the raw memory of a plain struct, bytes behind a NUL included. The tests
// compare such snapshots from before and after a dialog, which also reveals changes that a
// comparison of strings would miss.
template <typename T> QByteArray Bytes(const T &block)
{
    // The constructor with a length copies the bytes. The snapshot therefore keeps embedded NULs
    // and does not change when the struct is written later.
    return QByteArray(reinterpret_cast<const char *>(&block), sizeof block);
}

// Ein Zeichen, das keyClicks nicht kann (alles außer ASCII).
void Tippen(QWidget *ziel, const QString &text)
{
    // Walks over UTF-16 units and sends one key event for each. A decomposed "ö" ("o" and U+0308)
    // therefore arrives as two separate keystrokes, which windows1252InBeideRichtungen relies on.
    for (QChar zeichen : text)
        QTest::sendKeyEvent(QTest::Click, ziel, Qt::Key_unknown, QString(zeichen), Qt::NoModifier);
}

// Vorlagen mit Fehlern in der Bindung; jede muss den Dialog laut abbrechen lassen.
class TKaputteVorlage : public TTransferDialog
{
public:
    // Hands the base class a view of the caller's struct as pointer and length, then binds fields
    // in an order chosen by fall. The struct has to outlive the dialog. The value "luecke" or
    // "offen" picks its own fault; any other text ends in the last branch.
    TKaputteVorlage(TArbeitszeitDaten &regeln, const QByteArray &fall)
        : TTransferDialog(nullptr, { reinterpret_cast<char *>(&regeln), sizeof regeln })
    {
        // Has to come before the first Edit, because a binding error ends the process and its
        // message must already contain " (kaputt): ".
        setObjectName(QStringLiteral("kaputt"));
        Edit(regeln.Rundung, 0, 0, 10, 10, QStringLiteral("a"));
        // Rundung takes two bytes and TaeglArbeitszeit the next five. Binding Vesperpause straight
        // after Rundung leaves those five bytes out, which is the gap to be reported.
        if (fall == "luecke") {
            Edit(regeln.Vesperpause, 0, 10, 10, 10, QStringLiteral("b"));
        } else if (fall == "offen") {
            // Two neighbouring fields without a gap, but they cover just 2 + 5 = 7 of the 14 bytes
            // in the struct. The fault shows when the binding is closed.
            Edit(regeln.TaeglArbeitszeit, 0, 10, 10, 10, QStringLiteral("b"));
            BindungAbschliessen();
        } else { // alle Felder, aber nie abgeschlossen: fällt beim Öffnen auf
            // Together with Rundung these three cover 2 + 5 + 3 + 4 = 14 bytes in memory order, so
            // the missing BindungAbschliessen is the one fault left for show() in main to meet.
            Edit(regeln.TaeglArbeitszeit, 0, 10, 10, 10, QStringLiteral("b"));
            Edit(regeln.Vesperpause, 0, 20, 10, 10, QStringLiteral("c"));
            Edit(regeln.Mittagspause, 0, 30, 10, 10, QStringLiteral("d"));
        }
    }
};

} // namespace

// Qt Test calls the private slots itself: init and cleanup around each test function and each data
// row, and a slot ending in _data first, to fill the table of the slot with the same name. The
// tests share nothing but m_hilfe, which init empties, so their order does not matter.
class TstEinstellungen : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_hilfe.clear();
        // Help requests land in this lambda while a test runs, and the topic number is noted in
        // m_hilfe. QCOMPARE and QVERIFY leave the lambda on failure, so a request with a wrong
        // file name or without an owner adds no entry.
        HilfeNahtSetzen([this](QWidget *besitzer, const QString &datei, int thema) {
            QCOMPARE(datei, QStringLiteral("QUARN.HLP"));
            QVERIFY(besitzer != nullptr);
            m_hilfe.push_back(thema);
        });
    }
    void cleanup()
    {
        // The lambda from init holds a pointer to this object. An empty function takes it out
        // again before the next test installs its own.
        HilfeNahtSetzen({});
    }

    void personNimmtNeunzehnZeichenUndLaesstDenRestStehen()
    {
        TPersonDaten person {};
        // Fills the whole struct with 'r', so that a byte the dialog did not write can be told
        // from one it set to zero. The three memcpy calls then place short texts, each with its
        // NUL.
        std::memset(&person, 'r', sizeof person);
        std::memcpy(person.Name, "Alt", 4);
        std::memcpy(person.AbtNr, "12", 3);
        std::memcpy(person.PersNr, "34", 3);
        TPerson dialog(nullptr, person);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));

        auto *name = dialog.findChild<QLineEdit *>(QStringLiteral("nameEdit"));
        QCOMPARE(QApplication::focusWidget(), name);
        QCOMPARE(name->text(), QStringLiteral("Alt"));
        name->clear();
        // Name has 20 bytes, so 19 characters and the NUL fit. Of the letters A to Y the field
        // keeps those up to S, the nineteenth, and drops the other six.
        QTest::keyClicks(name, QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXY")); // 25 Zeichen
        QCOMPARE(name->text(), QStringLiteral("ABCDEFGHIJKLMNOPQRS"));
        // Die zweite Zeile am Schirm ist die Personalnummer, im Speicher das dritte Feld.
        QTest::keyClick(name, Qt::Key_Tab);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("P77"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // Tab order follows the screen, not memory: Name, PersNr, AbtNr. A binding that mixed up
        // the two would put "P77" into the wrong field, which the byte comparisons below would
        // show.
        QCOMPARE(QApplication::focusWidget(), dialog.findChild<QLineEdit *>(QStringLiteral("abtNrEdit")));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("9")); // Tab markiert alles: ersetzt "12"
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);

        QCOMPARE(dialog.result(), int(TTransferDialog::Ok));
        QCOMPARE(QByteArray(person.Name, 20), QByteArray("ABCDEFGHIJKLMNOPQRS\0", 20));
        // "12" and its NUL stood in front of the filling. Writing "9" and a NUL changes two bytes;
        // the third is still the old NUL, and seven 'r' remain. In PersNr "P77" and its NUL take
        // four bytes, so six 'r' remain.
        QCOMPARE(QByteArray(person.AbtNr, 10), QByteArray("9\0\0rrrrrrr", 10));
        QCOMPARE(QByteArray(person.PersNr, 10), QByteArray("P77\0rrrrrr", 10));
    }

    void schliessenUebernimmtNurBeiOk_data()
    {
        QTest::addColumn<TDialogAktion>("aktion");
        QTest::addColumn<int>("ergebnis");
        // The lambdas capture nothing, since only such a lambda converts to the plain function
        // pointer TDialogAktion. Whatever an action needs, it looks up in the dialog it is given.
        const TDialogAktion schalter = [](TTransferDialog *dialog) {
            QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("schalterButton")), Qt::LeftButton);
        };
        // Sends Enter to the widget that has the focus inside the dialog. The test sets the focus
        // to a line edit beforehand; without that, Enter in the Arbeitszeit dialog would press the
        // button that has the focus at the start.
        const TDialogAktion enter = [](TTransferDialog *dialog) {
            QTest::keyClick(dialog->focusWidget(), Qt::Key_Return);
        };
        const TDialogAktion abbruchKnopf = [](TTransferDialog *dialog) {
            QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("abbruchButton")), Qt::LeftButton);
        };
        const TDialogAktion escape = [](TTransferDialog *dialog) {
            QTest::keyClick(dialog, Qt::Key_Escape);
        };
        const TDialogAktion schliessen = [](TTransferDialog *dialog) {
            dialog->close();
        };
        QTest::newRow("schalter") << schalter << int(TTransferDialog::Ok);
        QTest::newRow("enter-im-edit") << enter << int(TTransferDialog::Ok);
        QTest::newRow("abbruch-knopf") << abbruchKnopf << int(TTransferDialog::Abbruch);
        QTest::newRow("escape") << escape << int(TTransferDialog::Abbruch);
        QTest::newRow("schliessen") << schliessen << int(TTransferDialog::Abbruch);
    }
    void schliessenUebernimmtNurBeiOk()
    {
        QFETCH(TDialogAktion, aktion);
        QFETCH(int, ergebnis);
        TGleitzeitDaten daten;
        daten.Vorbelegen();
        // Copies seven bytes, so "xy" stands behind the NUL of "Hans". These two bytes show later
        // whether OK writes just the text and its NUL or the whole field.
        std::memcpy(daten.Person.Name, "Hans\0xy", 7);
        // Both snapshots have to be taken before the dialogs exist, because they are the reference
        // for the cancelled runs.
        const QByteArray person = Bytes(daten.Person);
        const QByteArray regeln = Bytes(daten.Arbeitszeit);

        TPerson personDialog(nullptr, daten.Person);
        TArbeitszeit arbeitszeitDialog(nullptr, daten.Arbeitszeit);
        for (TTransferDialog *dialog : std::vector<TTransferDialog *> { &personDialog, &arbeitszeitDialog }) {
            dialog->show();
            QVERIFY(QTest::qWaitForWindowExposed(dialog));
            // Every line edit gets a new text in the cancelled runs too. Otherwise an unchanged
            // struct would prove nothing there, as there would have been nothing to take over.
            for (QLineEdit *edit : dialog->findChildren<QLineEdit *>()) {
                edit->selectAll();
                QTest::keyClicks(edit, QStringLiteral("9"));
            }
            dialog->findChildren<QLineEdit *>().front()->setFocus();
            aktion(dialog);
            QCOMPARE(dialog->result(), ergebnis);
        }
        // Cancelling must leave both structs alike byte for byte, not just as strings. After OK a
        // few fields are picked out instead, among them the last one of Arbeitszeit.
        if (ergebnis == TTransferDialog::Abbruch) {
            QCOMPARE(Bytes(daten.Person), person);
            QCOMPARE(Bytes(daten.Arbeitszeit), regeln);
        } else {
            // Jedes Feld hält "9", die Bytes hinter dem NUL bleiben ("Hans\0xy" wird "9\0ns\0xy").
            QCOMPARE(QByteArray(daten.Person.Name, 7), QByteArray("9\0ns\0xy", 7));
            QCOMPARE(QByteArray(daten.Person.PersNr), QByteArray("9"));
            QCOMPARE(QByteArray(daten.Arbeitszeit.Mittagspause), QByteArray("9"));
        }
    }

    void fehlerhafteBindungBrichtLautAb_data()
    {
        QTest::addColumn<QByteArray>("fall");
        QTest::addColumn<QString>("meldung");
        QTest::newRow("luecke") << QByteArray("luecke")
                                << QStringLiteral("Feld liegt nicht unmittelbar hinter dem vorigen");
        QTest::newRow("puffer-nicht-gedeckt")
            << QByteArray("offen") << QStringLiteral("decken den Übertragungspuffer nicht ganz ab");
        QTest::newRow("nicht-abgeschlossen")
            << QByteArray("nie-abgeschlossen") << QStringLiteral("BindungAbschliessen fehlt");
    }
    // A binding error ends the whole process, so it cannot happen in the test itself. The test
    // starts its own executable again with GLEITZEIT_TEST_VORLAGE set; main then builds the faulty
    // dialog instead of running tests, and the message is read from the child's standard error.
    void fehlerhafteBindungBrichtLautAb()
    {
        QFETCH(QByteArray, fall);
        QFETCH(QString, meldung);
        QProcess kind;
        // Starts from the inherited environment and adds one variable, so that the child runs with
        // the same Qt platform and library settings as the test.
        QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
        umgebung.insert(QStringLiteral("GLEITZEIT_TEST_VORLAGE"), QString::fromLatin1(fall));
        kind.setProcessEnvironment(umgebung);
        kind.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(kind.waitForFinished(30000));
        const QString fehler = QString::fromUtf8(kind.readAllStandardError());
        // An abort counts as CrashExit. If the fault went unnoticed, main would return 0 in the
        // child and the status would be NormalExit, so a missing check in the dialog fails here.
        QCOMPARE(kind.exitStatus(), QProcess::CrashExit);
        QVERIFY2(fehler.contains(QStringLiteral(" (kaputt): ")), qPrintable(fehler)); // nennt den Dialog
        QVERIFY2(fehler.contains(meldung), qPrintable(fehler));
    }

    void arbeitszeitGrenzenUndBytes()
    {
        TGleitzeitDaten daten;
        daten.Vorbelegen();
        TArbeitszeit dialog(nullptr, daten.Arbeitszeit);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto edit = [&](const char *name) {
            return dialog.findChild<QLineEdit *>(QString::fromLatin1(name));
        };
        QCOMPARE(edit("rundungEdit")->text(), QStringLiteral("3"));
        QCOMPARE(edit("taeglArbeitszeitEdit")->text(), QStringLiteral("7.2"));
        QCOMPARE(edit("vesperpauseEdit")->text(), QStringLiteral("15"));
        QCOMPARE(edit("mittagspauseEdit")->text(), QStringLiteral("30"));

        struct Fall {
            const char *name;
            const char *getippt;
            const char *bleibt;
        };
        // Each field takes one character less than its bytes: 2, 5, 3 and 4 bytes give 1, 4, 2 and
        // 3 characters. "15" therefore stays at "1" and "7.251" at "7.25", while "120" fits into
        // Mittagspause but not into Vesperpause.
        for (const Fall &fall : { Fall { "rundungEdit", "15", "1" },
                 Fall { "taeglArbeitszeitEdit", "7.251", "7.25" },
                 Fall { "vesperpauseEdit", "120", "12" },
                 Fall { "mittagspauseEdit", "120", "120" } }) {
            edit(fall.name)->clear();
            QTest::keyClicks(edit(fall.name), QString::fromLatin1(fall.getippt));
            QCOMPARE(edit(fall.name)->text(), QString::fromLatin1(fall.bleibt));
        }
        QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("schalterButton")), Qt::LeftButton);
        QCOMPARE(dialog.result(), int(TTransferDialog::Ok));
        // The four texts fill their fields exactly, NUL included: 2 + 5 + 3 + 4 = 14 bytes. The
        // length is given because the literal contains NULs, at which a plain string would end.
        QCOMPARE(Bytes(daten.Arbeitszeit),
            QByteArray("1\0"
                       "7.25\0"
                       "12\0"
                       "120\0",
                14));
    }

    void arbeitszeitMarktWasBerechnenAndersLiest()
    {
        TGleitzeitDaten daten;
        daten.Vorbelegen();
        // "3,5" and its NUL fill the four bytes of Mittagspause completely; a longer text would
        // run past the end of the field.
        std::strcpy(daten.Arbeitszeit.Mittagspause, "3,5"); // schon so gespeichert: gleich beim Öffnen
        TArbeitszeit dialog(nullptr, daten.Arbeitszeit);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto edit = [&](const char *name) {
            return dialog.findChild<QLineEdit *>(QString::fromLatin1(name));
        };
        QVERIFY(LeseMarke(edit("mittagspauseEdit")));
        // Eine Pause in Minuten, wie in der Vesperpause unten.
        // Der Vorleser hört Einheit und Zustand, der Tooltip den ganzen Hinweis.
        QCOMPARE(QAccessible::queryAccessibleInterface(edit("mittagspauseEdit"))->text(QAccessible::Description),
            QStringLiteral("Minuten, anders gelesen."));
        const QString mittag = edit("mittagspauseEdit")->toolTip();
        QVERIFY2(mittag.contains(QStringLiteral("„3,5“ wird als 3 Minuten gelesen – für 3,5 Minuten „3.5“ schreiben.")),
            qPrintable(mittag));
        QVERIFY(!LeseMarke(edit("taeglArbeitszeitEdit")));
        struct Fall {
            const char *name;
            const char *getippt;
            const char *hinweis; // leer: keine Marke
        };
        // The comma is what matters: "7,2" is read up to the comma, so 7.00, and ",5" has no
        // number in front of it, so 0. The last row replaces the marked "3,5" by "45" and shows
        // that a mark goes away again.
        for (const Fall &fall : { Fall { "taeglArbeitszeitEdit",
                                      "7,2",
                                      "„7,2“ wird als 7.00 Stunden gelesen – für 7,2 Stunden „7.2“ schreiben." },
                 Fall { "vesperpauseEdit", ",5", "„,5“ ist keine Zahl und wird als 0 Minuten gelesen." },
                 Fall { "rundungEdit", ",", "" }, // rechnet nicht mit: nie markiert
                 Fall { "mittagspauseEdit", "45", "" } }) {
            QLineEdit *feld = edit(fall.name);
            feld->setFocus();
            feld->selectAll();
            QTest::keyClicks(feld, QString::fromLatin1(fall.getippt));
            // Tab leaves the field before the mark is looked at, as a user would on the way to the
            // next field.
            QTest::keyClick(feld, Qt::Key_Tab);
            const QString hinweis = QString::fromUtf8(fall.hinweis);
            QCOMPARE(LeseMarke(feld) != nullptr, !hinweis.isEmpty());
            // Compares just the beginning, so the hint may go on after the expected text. Where no
            // hint is expected, left(0) gives an empty string; the checks of the mark and of
            // "anders gelesen" decide those rows.
            QCOMPARE(Lesehinweis(feld).left(hinweis.size()), hinweis);
            const QString beschreibung = feld->accessibleDescription();
            QCOMPARE(beschreibung.contains(QStringLiteral("anders gelesen")), !hinweis.isEmpty());
            QVERIFY(feld->toolTip().contains(hinweis));
            QVERIFY(!beschreibung.isEmpty()); // was das Feld ist, steht immer da
        }
        QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("schalterButton")), Qt::LeftButton);
        // What was typed is stored as typed, commas included: the marks warn but do not correct.
        // The literal spells out 13 bytes and its own closing NUL is the fourteenth, the one
        // behind "45" in the four bytes of Mittagspause.
        QCOMPARE(Bytes(daten.Arbeitszeit),
            QByteArray(",\0"
                       "7,2\0\0"
                       ",5\0"
                       "45\0",
                14));
    }

    void erklaerungInTeilenUndAlsText()
    {
        // Die Teile stehen in fester Folge (Lesart, veraltet, was es ist), jeder für sich gesetzt;
        // im Tooltip ist Text, der wie HTML aussieht, maskiert, in der Beschreibung steht er roh.
        QWidget steuerelement;
        // The parts are set in a different order from the one in which they must appear: what the
        // control is first, then the outdated note, then the reading hint. The expected texts
        // below thus show that the order does not depend on the calls.
        ErklaerungSetzen(&steuerelement, QStringLiteral("Stunden <b> & \"Pausen\""));
        VeraltetSetzen(&steuerelement, QStringLiteral("veraltet"));
        QVERIFY(!LesehinweisSetzen(&steuerelement, QString())); // keiner da: nichts geändert
        // The return value is true here, where a hint is set, and false both when there was none
        // to remove and when this one is removed further down.
        QVERIFY(LesehinweisSetzen(&steuerelement, QStringLiteral("„7,2“ wird als 7.00 gelesen")));
        QCOMPARE(Lesehinweis(&steuerelement), QStringLiteral("„7,2“ wird als 7.00 gelesen"));
        QCOMPARE(steuerelement.accessibleDescription(),
            QStringLiteral("„7,2“ wird als 7.00 gelesen veraltet Stunden <b> & \"Pausen\""));
        QCOMPARE(steuerelement.toolTip(),
            QStringLiteral("<p>„7,2“ wird als 7.00 gelesen</p><p>veraltet</p>"
                           "<p>Stunden &lt;b&gt; &amp; &quot;Pausen&quot;</p>"));
        VeraltetSetzen(&steuerelement, QString());
        QVERIFY(!LesehinweisSetzen(&steuerelement, QString()));
        QCOMPARE(steuerelement.accessibleDescription(), QStringLiteral("Stunden <b> & \"Pausen\""));
        QVERIFY(!LeseMarke(&steuerelement));
    }

    void tabFolgeUndAnfangsfokus()
    {
        TGleitzeitDaten daten;
        daten.Vorbelegen();
        // Notes the name of the focused widget and presses Tab, once for each expected name. After
        // the last one the focus has to be back on the first, so a widget too many in the tab
        // order is found as well as one missing.
        auto gehen = [](QWidget *dialog, const char *folge) {
            const QStringList erwartet = QString::fromLatin1(folge).split(QLatin1Char(' '));
            dialog->show();
            QVERIFY(QTest::qWaitForWindowExposed(dialog));
            QStringList gesehen;
            for (int i = 0; i < erwartet.size(); ++i) {
                gesehen << QApplication::focusWidget()->objectName();
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            }
            QCOMPARE(gesehen, erwartet);
            QCOMPARE(QApplication::focusWidget()->objectName(), erwartet.front()); // ringsum
        };
        TPerson person(nullptr, daten.Person);
        gehen(&person, "nameEdit persNrEdit abtNrEdit schalterButton abbruchButton hilfeButton");
        TArbeitszeit arbeitszeit(nullptr, daten.Arbeitszeit);
        // Here the buttons come first and the fields after them, unlike in the Person dialog. The
        // walk ends where it began, on "schalterButton", and the Return below depends on that.
        gehen(&arbeitszeit,
            "schalterButton abbruchButton hilfeButton rundungEdit taeglArbeitszeitEdit vesperpauseEdit "
            "mittagspauseEdit");
        // Enter auf dem Knopf mit dem Fokus drückt ihn: hier "Schalter".
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(arbeitszeit.result(), int(TTransferDialog::Ok));
    }

    void hilfeFragtNachDemThemaUndLaesstDenDialogOffen()
    {
        TGleitzeitDaten daten;
        daten.Vorbelegen();
        // Covers the whole data block, not just the two structs bound to the dialogs, so that a
        // stray write next to them would be seen too.
        const QByteArray vorher = Bytes(daten);
        TPerson person(nullptr, daten.Person);
        TArbeitszeit arbeitszeit(nullptr, daten.Arbeitszeit);
        for (TTransferDialog *dialog : std::vector<TTransferDialog *> { &person, &arbeitszeit }) {
            dialog->show();
            QVERIFY(QTest::qWaitForWindowExposed(dialog));
            QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("hilfeButton")), Qt::LeftButton);
            QVERIFY(dialog->isVisible());
        }
        // The numbers stand in the order of the clicks: Person asks for topic 7 and Arbeitszeit
        // for topic 6. The list also shows that each click led to a single request.
        QCOMPARE(m_hilfe, (std::vector<int> { 7, 6 }));
        QCOMPARE(Bytes(daten), vorher);
    }

    void windows1252InBeideRichtungen()
    {
        TPersonDaten person {};
        // Ten bytes without a NUL; the end of the text comes from the zeroed struct. In
        // Windows-1252 the byte 0x80 is the euro sign and 0x9F is Ÿ, so both lie outside the range
        // that Latin-1 would translate correctly.
        std::memcpy(person.Name,
            "\x80 M\xFC"
            "ller \x9F",
            10); // "€ Müller Ÿ"
        TPerson dialog(nullptr, person);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto *name = dialog.findChild<QLineEdit *>(QStringLiteral("nameEdit"));
        QCOMPARE(name->text(), QStringLiteral("€ Müller Ÿ"));

        // Moves the cursor to the end without selecting anything. The typed characters are then
        // added to the text instead of replacing it.
        name->end(false);
        Tippen(name, QStringLiteral("äß"));
        Tippen(name, QStringLiteral("Łж")); // nicht in Windows-1252: abgewiesen
        QCOMPARE(name->text(), QStringLiteral("€ Müller Ÿäß"));
        // Zerlegt eingegeben, zusammengesetzt gespeichert: ein Zeichen ist ein Byte.
        Tippen(name, QStringLiteral("o\u0308"));
        QCOMPARE(name->text(), QStringLiteral("€ Müller Ÿäßö"));
        // Einfügen mit Tabulator oder Zeilenumbruch wird abgewiesen.
        QApplication::clipboard()->setText(QStringLiteral("a\tb"));
        name->paste();
        QApplication::clipboard()->setText(QStringLiteral("x\ny"));
        name->paste();
        QCOMPARE(name->text(), QStringLiteral("€ Müller Ÿäßö"));

        dialog.accept();
        // Ten bytes from before, then ä, ß and ö as E4, DF and F6, then the NUL: 14. The "o" and
        // the combining mark have become a single byte.
        QCOMPARE(QByteArray(person.Name, 14), QByteArray("\x80 M\xFCller \x9F\xE4\xDF\xF6\0", 14));
    }

    void infoFenster()
    {
        for (const auto taste : { Qt::Key_Return, Qt::Key_Escape }) {
            bool gesehen = false;
            // InfoZeigen blocks, so the check is queued beforehand and runs inside the event loop
            // of the modal window. Capturing the locals by reference works because InfoZeigen
            // returns only after the key at the end of the lambda has closed the window.
            QTimer::singleShot(0, this, [&] {
                QWidget *info = QApplication::activeModalWidget();
                QVERIFY(info);
                QCOMPARE(info->windowTitle(), QStringLiteral("Gleitzeit"));
                QCOMPARE(info->findChild<QLabel *>(QStringLiteral("versionLabel"))->text(),
                    QStringLiteral("Gleitzeit  Version " GLEITZEIT_VERSION));
                QVERIFY(!(info->windowFlags() & Qt::WindowSystemMenuHint));
                gesehen = true;
                QTest::keyClick(info, taste);
            });
            InfoZeigen(nullptr); // kehrt erst zurück, wenn das Fenster zu ist
            QVERIFY(gesehen);
        }
    }

    void echterHilfebetrachter()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QVERIFY(QFile::copy(QFINDTESTDATA("../resources/QUARN.HLP"), dir.filePath(QStringLiteral("QUARN.HLP"))));
        const QString kanal = dir.filePath(QStringLiteral("kanal")); // ein ganzer Pfad, in einem Ordner mit 0700
        QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
        umgebung.insert(QStringLiteral("GLEITZEIT_HILFE_KANAL"), kanal);
        umgebung.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        const QString programm = QStringLiteral(GLEITZEIT_BIN_DIR "/gleitzeit-hilfe");

        // The viewer starts in the temporary directory, so the bare name QUARN.HLP refers to the
        // copy placed there. The process comes back in a unique_ptr because a QProcess can be
        // neither copied nor moved.
        auto starten = [&](const QStringList &argumente) {
            auto prozess = std::make_unique<QProcess>();
            prozess->setProcessEnvironment(umgebung);
            prozess->setWorkingDirectory(dir.path());
            prozess->start(programm, argumente);
            return prozess;
        };
        // Asks the viewer for its state over the channel: the line "stand" goes out, and one line
        // with fields separated by tabs comes back. A freshly started viewer may not be listening
        // yet, hence up to 100 attempts with a pause in between. Without a connection a readable
        // text is returned, which then appears in the failed comparison.
        auto stand = [&]() -> QString {
            QLocalSocket frage;
            for (int versuch = 0; versuch < 100; ++versuch) {
                frage.connectToServer(kanal);
                if (frage.waitForConnected(100))
                    break;
                QTest::qWait(50);
            }
            if (frage.state() != QLocalSocket::ConnectedState)
                return QStringLiteral("keine Verbindung");
            frage.write("stand\n");
            frage.waitForBytesWritten(1000);
            // The answer may arrive in pieces. The loop goes on until a whole line is there or
            // nothing more has come for two seconds.
            while (!frage.canReadLine() && frage.waitForReadyRead(2000)) { }
            return QString::fromUtf8(frage.readLine()).trimmed();
        };

        auto erster = starten({ QStringLiteral("QUARN.HLP"), QStringLiteral("5") });
        QVERIFY(erster->waitForStarted());
        const QString hilfe = QDir(dir.path()).filePath(QStringLiteral("QUARN.HLP"));
        // Zuletzt die oberste sichtbare Zeile: die Überschrift des Themas, auch am Ende der Seite.
        QCOMPARE(stand(), QStringLiteral("QUARN.HLP\t5\tok\t%1\tStempelkarte").arg(hilfe));

        // Eine zweite Anfrage geht an den laufenden Betrachter, der neue Aufruf endet gleich.
        for (const auto &[thema, erwartet] :
            { std::pair { QStringLiteral("99"),
                  QStringLiteral("QUARN.HLP\t99\tthema-fehlt\t%1\tDas Hilfethema 99 gibt es in der Hilfedatei nicht. "
                                 "Hier ist der ganze Inhalt.")
                      .arg(hilfe) },
                std::pair {
                    QStringLiteral("3"), QStringLiteral("QUARN.HLP\t3\tok\t%1\tAuswahl Stempelkarte").arg(hilfe) },
                std::pair { QStringLiteral("6"), QStringLiteral("QUARN.HLP\t6\tok\t%1\tArbeitszeit").arg(hilfe) },
                std::pair { QStringLiteral("7"), QStringLiteral("QUARN.HLP\t7\tok\t%1\tPerson").arg(hilfe) } }) {
            auto zweiter = starten({ QStringLiteral("QUARN.HLP"), thema });
            QVERIFY(zweiter->waitForFinished(10000));
            QCOMPARE(zweiter->exitCode(), 0);
            // The second process may already have ended while the running viewer is still
            // switching topics. QTRY_COMPARE therefore asks again until the answer fits or its
            // time runs out.
            QTRY_COMPARE(stand(), erwartet);
        }
        auto dritter = starten({ QStringLiteral("FEHLT.HLP"), QStringLiteral("1") });
        QVERIFY(dritter->waitForFinished(10000));
        // For a missing file the field for the path is empty, which gives the two tabs in a row.
        // The viewer must survive this request, as the state of the first process shows next.
        QTRY_VERIFY(stand().startsWith(QStringLiteral("FEHLT.HLP\t1\tdatei-fehlt\t\tDie Hilfedatei")));
        QCOMPARE(erster->state(), QProcess::Running);
        erster->kill();
        erster->waitForFinished();
    }

    void hilfebetrachterJeGrafischerSitzung()
    {
        // Ohne vorgegebenen Kanal: ein Betrachter je Anzeige. Die Anfrage von der zweiten Anzeige
        // darf nicht im Betrachter der ersten landen.
        QTemporaryDir dir;
        QVERIFY(QFile::copy(QFINDTESTDATA("../resources/QUARN.HLP"), dir.filePath(QStringLiteral("QUARN.HLP"))));
        std::vector<std::unique_ptr<QProcess>> betrachter;
        for (const QString &anzeige : { QStringLiteral(":71.0"), QStringLiteral(":72.0") }) {
            QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
            umgebung.remove(QStringLiteral("GLEITZEIT_HILFE_KANAL"));
            umgebung.remove(QStringLiteral("WAYLAND_DISPLAY"));
            // Appending the process number gives each test run display names of its own, such as
            // ":71.01234". Viewers from a run at the same time then do not share a channel with
            // these.
            umgebung.insert(QStringLiteral("DISPLAY"), anzeige + QString::number(QCoreApplication::applicationPid()));
            umgebung.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
            auto prozess = std::make_unique<QProcess>();
            prozess->setProcessEnvironment(umgebung);
            prozess->setWorkingDirectory(dir.path());
            prozess->start(QStringLiteral(GLEITZEIT_BIN_DIR "/gleitzeit-hilfe"),
                { QStringLiteral("QUARN.HLP"), QStringLiteral("1") });
            QVERIFY(prozess->waitForStarted());
            // Gives a viewer that finds a running one the time to pass on its request and end, as
            // the second calls in echterHilfebetrachter do. Only after this pause does the state
            // Running mean that it has stayed on its own.
            QTest::qWait(300);
            betrachter.push_back(std::move(prozess));
        }
        for (auto &prozess : betrachter)
            QCOMPARE(prozess->state(), QProcess::Running);
        for (auto &prozess : betrachter) {
            prozess->kill();
            prozess->waitForFinished();
        }
    }

private:
    // The topic numbers asked for in the current test, in the order of the requests.
    std::vector<int> m_hilfe;
};

// Has two jobs: normally it runs the test class, but with GLEITZEIT_TEST_VORLAGE set it shows one
// faulty dialog. The QApplication comes first in both cases, as widgets need it. Returning 0 after
// show() is what tells the parent that no fault was reported.
int main(int argc, char *argv[])
{
    QApplication anwendung(argc, argv);
    // Der Kindprozess von fehlerhafteBindungBrichtLautAb: hierher kommt er nicht zurück.
    if (const QByteArray fall = qgetenv("GLEITZEIT_TEST_VORLAGE"); !fall.isEmpty()) {
        TArbeitszeitDaten regeln {};
        TKaputteVorlage dialog(regeln, fall);
        dialog.show();
        return 0;
    }
    TstEinstellungen test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_einstellungen.moc"
