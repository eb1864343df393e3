// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

// Das Hauptfenster wie beim Start: Laden, Info-Fenster zuerst, Titel, Leisten und Menü,
// die Monatsknöpfe, Speichern bei jedem Schließen und die Frage nach einem gescheiterten Speichern.

#include "app/anwendung.h"
#include "app/hauptwindow.h"
#include "app/statusanzeige.h"
#include "dialog/hilfe.h"
#include "dialog/meldung.h"
#include "persistence/datendatei.h"
#include "persistence/sperre.h"
#include "printing/drucken.h"
#include "printing/druckwerk.h"
#include "printing/preview.h"
#include "settings/arbeitszeit.h"
#include "settings/bundesland.h"
#include "settings/einstellungen.h"
#include "settings/info.h"
#include "settings/person.h"
#include "timecard/monat.h"
#include "timecard/stempelkarte.h"

#include <QAccessible>
#include <QAction>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QLockFile>
#include <QMenuBar>
#include <QPointer>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSessionManager>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QWidgetAction>
#include <QWindow>

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <utility>
#include <vector>

using N = TBefehlsNummer;

// Was ein Testfall mit dem Hauptfenster tut.
using TFensterAktion = void (*)(THauptWindow &fenster);
// The declaration lets the function pointer travel through QVariant, which addColumn() and QFETCH
// need to carry it from a test table row into the test.
Q_DECLARE_METATYPE(TFensterAktion)
// Was ein Testfall im ersten Dialog eines Befehls eingibt.
using TEingabe = void (*)(QWidget *dialog);
Q_DECLARE_METATYPE(TEingabe)

namespace
{

// Handelt am nächsten modalen Dialog des Typs T, sobald er läuft.
template <typename T> void AmDialog(std::function<void(T *)> handeln)
{
    // Polls every 10 ms, because a modal dialog blocks the code that opens it and can be reached
    // just from inside its own event loop. So AmDialog() has to be called before the command that
    // opens the dialog. The timer belongs to qApp and keeps ticking until a dialog of type T turns
    // up, even past the end of a test.
    auto *warten = new QTimer(qApp);
    warten->setInterval(10);
    QObject::connect(warten, &QTimer::timeout, qApp, [warten, handeln] {
        // An active dialog of another type is passed over. That allows nesting: a wait for
        // TStempelkarte may be armed while TMonat is still the active modal widget.
        if (auto *dialog = qobject_cast<T *>(QApplication::activeModalWidget())) {
            // Stopped before handeln() runs, because handeln() may spin the event loop itself
            // (qWaitFor, QTRY_...) and the timer would then fire into the same dialog a second
            // time. deleteLater() is used because this lambda is still running on the timer's own
            // signal.
            warten->stop();
            warten->deleteLater();
            handeln(dialog);
        }
    });
    warten->start();
}

// Ob beim Erscheinen einer Karte eine Monatsauswahl noch am Schirm ist.
class TZeigenMerken : public QObject
{
public:
    // Gets one entry per Show event of a card, so the length of the list also tells how often a
    // card was shown.
    QList<bool> AuswahlSichtbar;

    bool eventFilter(QObject *objekt, QEvent *event) override
    {
        // Installed on qApp, the filter sees an event before the receiving widget does. The
        // visibility of the selection is therefore sampled at the moment the card is about to
        // appear, not afterwards.
        if (event->type() == QEvent::Show && qobject_cast<TStempelkarte *>(objekt)) {
            const QWidgetList fenster = QApplication::topLevelWidgets();
            AuswahlSichtbar << std::any_of(fenster.begin(), fenster.end(), [](QWidget *widget) {
                return qobject_cast<TMonat *>(widget) && widget->isVisible();
            });
        }
        return false;
    }
};

// Was beim ersten Zeichnen einer Karte in quarn.dat steht, bevor sie gezeichnet ist.
class TErstesZeichnenMerken : public QObject
{
public:
    // Without a value no card has been painted yet. An empty byte array means that one was painted
    // while quarn.dat did not exist or could not be opened.
    std::optional<QByteArray> DateiDabei;

    bool eventFilter(QObject *objekt, QEvent *event) override
    {
        // The check for !DateiDabei keeps the state at the first Paint event; later repaints must
        // not overwrite it, since by then the file may have been saved. Returning false below lets
        // the card paint as usual.
        if (event->type() == QEvent::Paint && !DateiDabei && qobject_cast<TStempelkarte *>(objekt)) {
            QFile datei(QStringLiteral("quarn.dat"));
            DateiDabei = datei.open(QIODevice::ReadOnly) ? datei.readAll() : QByteArray();
        }
        return false;
    }
};

} // namespace

// Each test runs between init() and cleanup() in a fresh temporary working directory, so the
// relative name quarn.dat means a new file each time. Info window, help and message boxes are
// replaced by functions that just record, which keeps them from blocking; real modal dialogs are
// handled by AmDialog(), armed before the command is triggered. The tests then compare the
// recorded events and messages and read the bytes of quarn.dat at fixed offsets.
class TstHauptfenster : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // The directory must be current before a window is built, because the data file and its
        // lock are addressed by relative names. The old path is kept so that cleanup() can go
        // back.
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_vorher = QDir::currentPath();
        QVERIFY(QDir::setCurrent(m_dir->path()));
        m_ereignisse.clear();
        m_meldungen.clear();
        m_antwort = QMessageBox::Yes;
        // A null parent stands for the call during start, a parent for the menu command. The two
        // get different event names so that a test can tell which way the info window was reached.
        InfoNahtSetzen([this](QWidget *parent) {
            // Beim Start darf noch kein Fenster sichtbar sein; "&Info" kommt über dem Hauptfenster.
            for (QWidget *fenster : QApplication::topLevelWidgets())
                QVERIFY(parent || !fenster->isVisible());
            m_ereignisse << (parent ? QStringLiteral("info-ueber-fenster") : QStringLiteral("info-allein"));
        });
        HilfeNahtSetzen([this](QWidget *, const QString &, int thema) {
            m_ereignisse << QStringLiteral("hilfe %1").arg(thema);
        });
        // A message offering a Yes button counts as a question and gets m_antwort; anything else
        // is answered with Ok. Title and text are stored as one string joined by "|", which is the
        // form the tests compare.
        MeldungsNahtSetzen([this](QWidget *, const TMeldung &meldung) {
            m_meldungen << meldung.Titel + QStringLiteral("|") + meldung.Text;
            return meldung.Knoepfe.testFlag(QMessageBox::Yes) ? m_antwort : QMessageBox::Ok;
        });
    }
    void cleanup()
    {
        // Das Hauptfenster der Anwendung bleibt über den Test hinaus; sichtbar störte es die nächsten.
        if (THauptWindow *haupt = static_cast<TAnwendung *>(qApp)->Hauptfenster())
            haupt->hide();
        // The replacements capture this or locals of a test, so they are taken out before the next
        // test sets its own.
        InfoNahtSetzen({});
        HilfeNahtSetzen({});
        MeldungsNahtSetzen({});
        DruckDialogNahtSetzen({});
        // The process leaves the temporary directory before reset() deletes it; otherwise its
        // current directory would no longer exist.
        QDir::setCurrent(m_vorher);
        m_dir.reset();
    }

    void startOhneDateiZeigtErstInfoDannJanuar()
    {
        auto *anwendung = static_cast<TAnwendung *>(qApp);
        anwendung->InitMainWindow();
        THauptWindow *fenster = anwendung->Hauptfenster();
        // Comparing the whole list proves that the info window came exactly once, without a
        // parent, and that nothing else was recorded during the start.
        QCOMPARE(m_ereignisse, QStringList { QStringLiteral("info-allein") });
        QCOMPARE(fenster->windowTitle(), QStringLiteral("Gleitzeit - Januar"));
        // Gebaut, ohne dass es schon ein Fenster des Systems gäbe; das entsteht erst beim Zeigen.
        QVERIFY(!fenster->testAttribute(Qt::WA_WState_Created));
        anwendung->HauptfensterZeigen();
        QVERIFY(fenster->isVisible());
        QVERIFY(fenster->windowState() & Qt::WindowMaximized);
        QVERIFY(QTest::qWaitForWindowExposed(fenster));
        // Jedes Fenster trägt das Symbol des Programms, schon das Info-Fenster.
        QVERIFY(!QApplication::windowIcon().isNull());
        // Equal cache keys mean that the window shares the very icon of the application and not
        // merely one that looks alike.
        QCOMPARE(fenster->windowIcon().cacheKey(), QApplication::windowIcon().cacheKey());
        QCOMPARE(fenster->Daten().Jahr, QDate::currentDate().year()); // eine neue Datei: dieses Jahr
        // Etwas im Fenster hat den Fokus, mit Namen für den Vorleser; F10 öffnet das erste Menü.
        QTRY_VERIFY(QApplication::focusWidget());
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("klientFlaeche"));
        QCOMPARE(QApplication::focusWidget()->accessibleName(), QStringLiteral("Monatskarten"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10);
        QTRY_VERIFY(fenster->menuBar()->activeAction() == fenster->menuBar()->actions().constFirst());
        // An open menu would grab the keyboard and mouse input that follows, so the test closes it
        // and waits until no popup is left.
        fenster->menuBar()->actions().constFirst()->menu()->close();
        QTRY_VERIFY(!QApplication::activePopupWidget());

        // 23 Einträge der Leiste in ihrer Reihenfolge, jeder Knopf mit Bild und immer aktiv.
        auto *leiste = fenster->findChild<QToolBar *>(QStringLiteral("werkzeugleiste"));
        QStringList folge;
        for (QAction *aktion : leiste->actions()) {
            // Entries without command data and embedded widgets are written as "-". The expected
            // string thus holds 19 commands and four separators, which fixes the grouping as well
            // as the order.
            if (qobject_cast<QWidgetAction *>(aktion) || aktion->data().isNull()) {
                folge << QStringLiteral("-");
                continue;
            }
            folge << aktion->objectName();
            QVERIFY(aktion->isEnabled());
            QVERIFY2(!aktion->icon().pixmap(20, 20).isNull(), qPrintable(aktion->objectName()));
        }
        QCOMPARE(folge.join(QLatin1Char(' ')),
            QStringLiteral("januar februar maerz april mai juni juli august september oktober november dezember - "
                           "kommen gehen - person arbeitszeit - seitenansicht drucken - hilfe"));
        QCOMPARE(leiste->actions().at(2)->text(), QStringLiteral("Mär"));
        // Die Bilder in der Größe, für die sie gezeichnet sind; im Menü keine Bilder.
        QCOMPARE(leiste->iconSize(), QSize(20, 20));
        for (QAction *aktion : leiste->actions())
            QVERIFY2(aktion->icon().isNull() || !aktion->isIconVisibleInMenu(), qPrintable(aktion->objectName()));
        // Jedes Fenster des Programms trägt sein Symbol.
        QVERIFY(QApplication::windowIcon().availableSizes().contains(QSize(32, 32)));

        // The menu tree is flattened into one string: top entries stand as they are, their entries
        // get two leading spaces and separators become "-". The beginning reads "&Datei|
        // &Drucken", so a moved, renamed or additional entry shows up in a single comparison.
        QStringList menue;
        for (QAction *oben : fenster->menuBar()->actions()) {
            menue << oben->text();
            if (oben->menu()) {
                for (QAction *eintrag : oben->menu()->actions())
                    menue << QStringLiteral("  ") + (eintrag->isSeparator() ? QStringLiteral("-") : eintrag->text());
            }
        }
        QCOMPARE(menue.join(QLatin1Char('|')),
            QStringLiteral("&Datei|  &Drucken|  Drucker&einrichtung|  &Seitenansicht|  -|  &Neues Jahr …|  &Ende|  -|"
                           "  &Info|&Stempelkarte|  &Bearbeiten|  &Jahresübersicht|  -|  &Kommen|  &Gehen|"
                           "&Allg. Angaben|  &Person|  &Arbeitszeit|  &Bundesland …|&Hilfe"));
        QCOMPARE(fenster->findChild<QLabel *>(QStringLiteral("statusText"))->text(), QString());
        // Qts eigene Knöpfe sind deutsch.
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "&Yes"), QStringLiteral("&Ja"));
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Abbrechen"));
        fenster->close();
    }

    void startMitDateiNimmtDenMonat()
    {
        TGleitzeitDaten daten;
        daten.Vorbelegen();
        // AktMonat counts from zero, so 6 is July. The value differs from the January of a start
        // without a file, so the title proves that the file was read.
        daten.AktMonat = 6;
        QVERIFY(DatenSpeichern(daten).Ok);
        THauptWindow fenster(QStringLiteral("Gleitzeit"));
        fenster.TitelSetzen();
        QCOMPARE(fenster.windowTitle(), QStringLiteral("Gleitzeit - Juli"));
    }

    // Eine Datei, die es gibt, die sich aber nicht lesen lässt: eine Meldung mit dem Grund, kein
    // Info-Fenster, und kein Weg, auf dem etwas über sie gespeichert würde.
    void unlesbareDateiWirdGemeldetUndNieUeberschrieben()
    {
        // A directory under the name of the data file cannot be read as a file whatever rights the
        // user has, so the case also works for root.
        QVERIFY(QDir().mkdir(QStringLiteral("quarn.dat")));
        auto fenster = Fenster();
        QVERIFY(fenster->DateiUnlesbar());
        QCOMPARE(m_meldungen.size(), 1);
        // value(0) yields an empty string for an empty list, so a missing message fails the check
        // instead of crashing the test. Just the beginning is compared; the message may go on
        // after the reason.
        QVERIFY2(m_meldungen.value(0).startsWith(
                     QStringLiteral("Gleitzeit|Gleitzeit kann seine Datendatei quarn.dat nicht lesen (Keine normale "
                                    "Datei, sondern ein Verzeichnis).")),
            qPrintable(m_meldungen.value(0)));
        QVERIFY(m_ereignisse.isEmpty());
        // With the directory gone the name is free and a save could succeed. If
        // SofortSichernUndSchliessen() still refuses and no file appears, the refusal comes from
        // the window remembering the failed load, not from a failing write.
        QVERIFY(QDir().rmdir(QStringLiteral("quarn.dat")));
        std::strcpy(fenster->Daten().Person.Name, "Erika");
        QVERIFY(!fenster->SofortSichernUndSchliessen());
        QVERIFY(!QFile::exists(QStringLiteral("quarn.dat")));
        m_meldungen.clear();
    }

    void monatsknopfMachtDenMonatAktuell()
    {
        auto fenster = Fenster();
        // Name and number are set on the person alone; the checks at the end expect to find them
        // in the card of the chosen month, so opening the card has to copy them there.
        std::strcpy(fenster->Daten().Person.Name, "Erika Muster");
        std::strcpy(fenster->Daten().Person.PersNr, "4711");
        QString titelImDialog;
        QByteArray monatImDialog;
        AmDialog<TStempelkarte>([&](TStempelkarte *karte) {
            // The values are collected here and compared once the dialog is gone. A failing
            // QCOMPARE in this lambda would return before reject() and leave the modal card open.
            titelImDialog = fenster->windowTitle();
            monatImDialog = QByteArray(fenster->Daten().Karte[9].Monat);
            karte->reject();
        });
        QVERIFY(Ausloesen(*fenster, MonatsBefehl(9)));
        QCOMPARE(titelImDialog, QStringLiteral("Gleitzeit - Oktober"));
        // Index 9 is October: AktMonat and the array Karte count from zero, the text in the card
        // counts from one, hence "10".
        QCOMPARE(monatImDialog, QByteArray("10"));
        QCOMPARE(fenster->Daten().AktMonat, 9); // auch nach Abbruch
        QCOMPARE(QByteArray(fenster->Daten().Karte[9].Name), QByteArray("Erika Muster"));
        QCOMPARE(QByteArray(fenster->Daten().Karte[9].PersNr), QByteArray("4711"));
        QCOMPARE(QByteArray(fenster->Daten().Karte[9].Jahr), QByteArray::number(QDate::currentDate().year()));
    }

    // Der Monat eines Monatsknopfs steht in der Datei, sobald die Karte gezeichnet ist, während sie
    // noch offen ist; nicht schon vorher, damit die Karte nicht auf das Speichern wartet.
    void monatsknopfSichertNachDemErstenZeichnen()
    {
        auto fenster = Fenster();
        fenster->show();
        TErstesZeichnenMerken merken;
        qApp->installEventFilter(&merken);
        QByteArray waehrendDerKarte;
        bool gesichert = false;
        AmDialog<TStempelkarte>([&](TStempelkarte *karte) {
            // qWaitFor() runs the event loop while the card is open, which gives the card the
            // chance to paint and the delayed save the chance to run. Bytes 7 and 8 hold AktMonat
            // with the low byte first, so month 2 reads 02 00; as long as there is no file, mid()
            // yields nothing and the wait goes on.
            gesichert = QTest::qWaitFor([] {
                return TstHauptfenster::DateiInhalt().mid(7, 2) == QByteArray("\x02\x00", 2);
            });
            waehrendDerKarte = DateiInhalt();
            karte->reject();
        });
        QVERIFY(Ausloesen(*fenster, MonatsBefehl(2)));
        qApp->removeEventFilter(&merken);
        // Checked after the card has closed, so that a save that never came ends in a failed test
        // and not in a dialog left open.
        QVERIFY2(gesichert, "der Monat kam nicht in die Datei, solange die Karte offen war");
        QVERIFY(merken.DateiDabei.has_value());
        QCOMPARE(*merken.DateiDabei, QByteArray()); // beim Zeichnen noch keine Datei
        QCOMPARE(waehrendDerKarte.mid(7, 2), QByteArray("\x02\x00", 2));
        // Closing the card afterwards must leave the file as it was saved while the card was open.
        QCOMPARE(DateiInhalt(), waehrendDerKarte);
        QVERIFY(m_meldungen.isEmpty());
    }

    void monatsauswahlAbbrechenUndBestaetigen()
    {
        auto fenster = Fenster();
        fenster->Daten().AktMonat = 4;
        fenster->TitelSetzen();
        // The raw bytes of the whole structure are copied, so the comparison after Escape catches
        // a change in any field, not just in the month. The copy is taken after AktMonat is set to
        // 4.
        const QByteArray vorher(reinterpret_cast<const char *>(&fenster->Daten()), sizeof(TGleitzeitDaten));
        bool karteGeoeffnet = false;
        AmDialog<TMonat>([&](TMonat *auswahl) {
            auto *liste = auswahl->findChild<QListWidget *>(QStringLiteral("monatListe"));
            QCOMPARE(liste->currentItem()->text(), QStringLiteral("Mai"));
            // The row is moved to September before Escape is pressed; without that, a dialog that
            // applied its selection on cancel would go unnoticed.
            liste->setCurrentRow(8);
            QTest::keyClick(auswahl, Qt::Key_Escape);
        });
        QVERIFY(Ausloesen(*fenster, N::Stempelkarte));
        QCOMPARE(fenster->windowTitle(), QStringLiteral("Gleitzeit - Mai"));
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(&fenster->Daten()), sizeof(TGleitzeitDaten)), vorher);

        AmDialog<TMonat>([&](TMonat *auswahl) {
            auswahl->findChild<QListWidget *>(QStringLiteral("monatListe"))->setCurrentRow(8);
            // The wait for the card is armed before the click that confirms the selection, because
            // after that click the card may already be running its own loop. Row 8 is September,
            // shown as "9" in the card.
            AmDialog<TStempelkarte>([&](TStempelkarte *karte) {
                karteGeoeffnet = true;
                QCOMPARE(fenster->windowTitle(), QStringLiteral("Gleitzeit - September"));
                QCOMPARE(karte->findChild<QLabel *>(QStringLiteral("monatLabel"))->text(), QStringLiteral("9"));
                karte->reject();
            });
            QTest::mouseClick(auswahl->findChild<QPushButton *>(QStringLiteral("schalterButton")), Qt::LeftButton);
        });
        QVERIFY(Ausloesen(*fenster, N::Stempelkarte));
        // The checks inside the inner lambda count for nothing if no card appears, so the flag
        // makes sure that it ran.
        QVERIFY(karteGeoeffnet);
        QCOMPARE(fenster->windowTitle(), QStringLiteral("Gleitzeit - September"));
        QCOMPARE(fenster->Daten().AktMonat, 8);
    }

    void vonDerAuswahlDirektZurKarte()
    {
        // Die Karte erscheint über der noch stehenden Auswahl, und das Hauptfenster wird
        // dazwischen nicht aktiv: ein Vorleser, der das kurze Aktivsein sah, verschwieg danach
        // mitunter die Karte. Mit Fenstermanager zeigt sich das auch im Wechsel des Fokus.
        auto fenster = Fenster();
        fenster->show();
        QTRY_COMPARE(QGuiApplication::focusWindow(), fenster->windowHandle());
        QStringList aktiv;
        const QMetaObject::Connection merken =
            connect(qApp, &QGuiApplication::focusWindowChanged, this, [&aktiv](QWindow *neu) {
                // The signal delivers a QWindow, but the test needs to know which widget it
                // belongs to. Its class name is looked up through the top-level widgets; a null
                // window, meaning that nothing has the focus, adds no entry.
                for (QWidget *widget : QApplication::topLevelWidgets()) {
                    if (neu && widget->windowHandle() == neu)
                        aktiv << QString::fromLatin1(widget->metaObject()->className());
                }
            });
        TZeigenMerken zeigen;
        qApp->installEventFilter(&zeigen);
        bool auswahlGing = false;
        AmDialog<TMonat>([&](TMonat *auswahl) {
            // The selection may be destroyed while the card is still open, so it is held in a
            // QPointer. The check below accepts both outcomes, destroyed or hidden.
            AmDialog<TStempelkarte>([&auswahlGing, auswahl = QPointer<TMonat>(auswahl)](TStempelkarte *karte) {
                QTRY_COMPARE(QGuiApplication::focusWindow(), karte->windowHandle());
                QTRY_VERIFY(!auswahl || !auswahl->isVisible());
                auswahlGing = true;
                karte->reject();
            });
            QTRY_COMPARE(QGuiApplication::focusWindow(), auswahl->windowHandle());
            QTest::keyClick(auswahl->findChild<QListWidget *>(QStringLiteral("monatListe")), Qt::Key_Return);
        });
        QVERIFY(Ausloesen(*fenster, N::Stempelkarte));
        qApp->removeEventFilter(&zeigen);
        // The connection writes into the local list aktiv and its context is the test object,
        // which outlives this function, so it has to be cut here.
        disconnect(merken);
        QVERIFY(auswahlGing);
        // One single entry with true: the card was shown exactly once, and the selection was still
        // visible at that moment.
        QCOMPARE(zeigen.AuswahlSichtbar, (QList<bool> { true }));
        // Only the first two changes of focus count. If the main window had become active in
        // between, its class name would stand in second place; what follows after the card closes
        // does not matter here.
        QVERIFY2(aktiv.mid(0, 2) == (QStringList { QStringLiteral("TMonat"), QStringLiteral("TStempelkarte") }),
            qPrintable(aktiv.join(QLatin1Char(' '))));
    }

    void schliessenSpeichertJedesMal_data()
    {
        QTest::addColumn<TFensterAktion>("schliessen");
        // The explicit cast is needed because the table checks the type of a value against its
        // column, and a lambda has a type of its own. The conversion works since the lambda
        // captures nothing.
        QTest::newRow("menue-ende") << TFensterAktion([](THauptWindow &fenster) {
            QVERIFY(Ausloesen(fenster, N::Ende));
        });
        QTest::newRow("fenster-schliessen") << TFensterAktion([](THauptWindow &fenster) {
            fenster.close();
        });
    }
    void schliessenSpeichertJedesMal()
    {
        QFETCH(TFensterAktion, schliessen);
        QByteArray bytes; // vor dem Fenster angelegt, damit es jedes Signal des Fensters überlebt
        auto fenster = Fenster();
        fenster->show();
        fenster->Daten().AktMonat = 2;
        std::strcpy(fenster->Daten().Karte[2].Beginn[0], "7:30");
        // Die Datei, wie sie steht, wenn das Fenster verschwindet: das Sichern nach dem Befehl
        // "&Ende" käme erst danach.
        connect(fenster->windowHandle(), &QWindow::visibleChanged, this, [&bytes](bool sichtbar) {
            if (!sichtbar)
                bytes = DateiInhalt();
        });
        schliessen(*fenster);
        QTRY_VERIFY(!fenster->isVisible());
        // The full length of the file: 49 bytes before the cards, twelve cards of 700 bytes up to
        // 8449, and 14 bytes behind them.
        QCOMPARE(bytes.size(), 8463);
        QCOMPARE(bytes.mid(7, 2), QByteArray("\x02\x00", 2));
        // The third card starts at 49 + 700 * 2 = 1449 and its first Beginn field lies 55 bytes
        // in, at 1504. The explicit length 5 brings the terminating zero into the comparison.
        QCOMPARE(bytes.mid(49 + 700 * 2 + 55, 5), QByteArray("7:30\0", 5));
        QVERIFY(m_meldungen.isEmpty());
    }

    void gescheitertesSpeichernFragtVorDemBeenden()
    {
        // The file has to exist first: Schuetzen() changes the permissions of an existing file,
        // and the window should load it normally before saving becomes impossible.
        DateiAnlegen();
        auto fenster = Fenster();
        Schuetzen(true); // nach dem Laden schreibgeschützt: Speichern muss scheitern, auch für root
        fenster->show();
        const QString fehler = QStringLiteral("Disk error|Fehler beim Speichern der eingegebenen Daten");
        const QString frage =
            QStringLiteral("Gleitzeit|Programm trotzdem beenden? Die nicht gespeicherten Eingaben gehen verloren.");

        m_antwort = QMessageBox::No;
        fenster->close();
        // The order matters: first the error, then the question whether to quit all the same.
        // After the answer No the window has to stay open.
        QCOMPARE(m_meldungen, (QStringList { fehler, frage }));
        QVERIFY(fenster->isVisible());

        // Der nächste Versuch speichert wieder, jetzt mit Platz.
        Schuetzen(false);
        m_meldungen.clear();
        fenster->close();
        QVERIFY(m_meldungen.isEmpty());
        QVERIFY(!fenster->isVisible());
        QVERIFY(QFile::exists(QStringLiteral("quarn.dat")));

        // Ja beendet trotzdem; am Sitzungsende wird ohne Rückfrage beendet.
        auto zweites = Fenster();
        auto drittes = Fenster();
        Schuetzen(true);
        zweites->show();
        m_antwort = QMessageBox::Yes;
        zweites->close();
        QCOMPARE(m_meldungen, (QStringList { fehler, frage }));
        QVERIFY(!zweites->isVisible());

        drittes->show();
        m_meldungen.clear();
        // At the end of a session the error alone is reported, without the question, and
        // SitzungSichern() does not close the window itself.
        drittes->SitzungSichern(true);
        QCOMPARE(m_meldungen, QStringList { fehler });
        QVERIFY(drittes->isVisible());
    }

    void sitzungssicherungSpeichertUndLaesstOffen()
    {
        // Das Hauptfenster, wie das Programm es baut, und die Bitte der Sitzung, wie Qt sie schickt.
        auto *anwendung = static_cast<TAnwendung *>(qApp);
        anwendung->InitMainWindow();
        THauptWindow *fenster = anwendung->Hauptfenster();
        fenster->show();
        // Qt keeps its session manager as a child of the application object, so the signal can be
        // sent with the real object and not with a mock.
        auto *sitzung = qApp->findChild<QSessionManager *>();
        QVERIFY(sitzung);
        std::strcpy(fenster->Daten().Person.Name, "Sitzung");
        emit qApp->commitDataRequest(*sitzung);
        QVERIFY(fenster->isVisible());
        QVERIFY(m_meldungen.isEmpty());
        QCOMPARE(DateiInhalt().mid(9, 8), QByteArray("Sitzung\0", 8));

        // Ohne Rückfragen der Sitzung wird ein Scheitern nicht gemeldet.
        QVERIFY(!sitzung->allowsInteraction());
        QVERIFY(QFile::remove(QStringLiteral("quarn.dat")));
        // A directory in place of the file makes the save fail without depending on the rights of
        // the user.
        QVERIFY(QDir().mkdir(QStringLiteral("quarn.dat")));
        emit qApp->commitDataRequest(*sitzung);
        QVERIFY(m_meldungen.isEmpty());
        QVERIFY(fenster->isVisible());
        QVERIFY(QDir().rmdir(QStringLiteral("quarn.dat")));
    }

    void jedeAenderungWirdGleichGespeichert()
    {
        auto fenster = Fenster();
        fenster->show();
        QVERIFY(!QFile::exists(QStringLiteral("quarn.dat")));

        // Ein Befehl, der nichts ändert, schreibt nichts.
        QVERIFY(Ausloesen(*fenster, N::Hilfe));
        QVERIFY(!QFile::exists(QStringLiteral("quarn.dat")));

        // Person mit "Schalter": sofort in der Datei, nicht erst beim Schließen.
        AmDialog<TPerson>([](TPerson *person) {
            QTest::keyClicks(person->findChild<QLineEdit *>(QStringLiteral("nameEdit")), QStringLiteral("Erika"));
            QTest::keyClick(person->focusWidget(), Qt::Key_Return);
        });
        QVERIFY(Ausloesen(*fenster, N::Person));
        QCOMPARE(DateiInhalt().mid(9, 6), QByteArray("Erika\0", 6));
        // The inode serves as a mark for "not written since": after the cancelled dialog it must
        // still be the same.
        const ino_t nachPerson = Inode();
        QVERIFY2(Gespeichert().match(StatusText(*fenster)).hasMatch(), qPrintable(StatusText(*fenster)));

        // Abbruch ändert nichts und schreibt nichts.
        AmDialog<TArbeitszeit>([](TArbeitszeit *arbeitszeit) {
            QTest::keyClicks(
                arbeitszeit->findChild<QLineEdit *>(QStringLiteral("vesperpauseEdit")), QStringLiteral("9"));
            QTest::keyClick(arbeitszeit, Qt::Key_Escape);
        });
        QVERIFY(Ausloesen(*fenster, N::Arbeitszeit));
        QCOMPARE(Inode(), nachPerson);

        // "Berechn." steht in der Datei, während die Karte noch offen ist; der Monat auch. Gesichert
        // wird erst, wenn die Ergebnisse gezeichnet sind, also nicht schon im Klick.
        constexpr int mai = 49 + 700 * 4;
        QByteArray imKlick;
        QByteArray waehrendDerKarte;
        AmDialog<TStempelkarte>([&](TStempelkarte *karte) {
            QTest::keyClicks(karte->findChild<QLineEdit *>(QStringLiteral("beginnEdit_01")), QStringLiteral("U"));
            QTest::mouseClick(karte->findChild<QPushButton *>(QStringLiteral("berechnenButton")), Qt::LeftButton);
            // mouseClick() is handled synchronously and no event loop has run since, so this is
            // the state of the file directly after the click. The field must still be empty there;
            // QTRY_COMPARE then lets events run until the save has happened.
            imKlick = DateiInhalt();
            QTRY_COMPARE(DateiInhalt().mid(mai + 55, 2), QByteArray("U\0", 2));
            waehrendDerKarte = DateiInhalt();
            karte->reject();
        });
        QVERIFY(Ausloesen(*fenster, MonatsBefehl(4)));
        QCOMPARE(imKlick.mid(mai + 55, 2), QByteArray("\0\0", 2));
        QCOMPARE(waehrendDerKarte.mid(7, 2), QByteArray("\x04\x00", 2));
        QCOMPARE(waehrendDerKarte.mid(mai + 5, 2), QByteArray("5\0", 2)); // der Monat der Karte
        QCOMPARE(DateiInhalt(), waehrendDerKarte);

        // Endet die Karte gleich nach "Berechn.", vor dem Sichern, sichert das Ende des Befehls.
        AmDialog<TStempelkarte>([&](TStempelkarte *karte) {
            QTest::keyClicks(karte->findChild<QLineEdit *>(QStringLiteral("beginnEdit_02")), QStringLiteral("K"));
            QTest::mouseClick(karte->findChild<QPushButton *>(QStringLiteral("berechnenButton")), Qt::LeftButton);
            // Rejecting in the same breath as the click leaves the delayed save no turn of the
            // event loop while the card is open. The entry must reach the file through the save at
            // the end of the command.
            karte->reject();
        });
        QVERIFY(Ausloesen(*fenster, MonatsBefehl(4)));
        QCOMPARE(DateiInhalt().mid(mai + 61, 2), QByteArray("K\0", 2));
        QVERIFY(m_meldungen.isEmpty());
    }

    void jederBestaetigteBefehlSichertGleich_data()
    {
        // A row names the command, the input for its first dialog, the offset in quarn.dat and the
        // bytes expected there. The expected bytes include the terminating zero, so a longer
        // leftover text would fail.
        QTest::addColumn<TBefehlsNummer>("befehl");
        QTest::addColumn<TEingabe>("eingeben");
        QTest::addColumn<int>("versatz");
        QTest::addColumn<QByteArray>("erwartet");
        QTest::newRow("person mit Schalter") << N::Person << TEingabe([](QWidget *dialog) {
            QTest::keyClicks(dialog->findChild<QLineEdit *>(QStringLiteral("nameEdit")), QStringLiteral("Erika"));
            QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("schalterButton")), Qt::LeftButton);
        }) << 9 << QByteArray("Erika\0", 6);
        QTest::newRow("arbeitszeit mit Return") << N::Arbeitszeit << TEingabe([](QWidget *dialog) {
            auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("vesperpauseEdit"));
            // The field already holds a default, which has to be selected so that the typing
            // replaces it instead of adding to it. The offset 8456 lies behind the twelve cards:
            // 49 + 700 * 12 = 8449, plus 7.
            edit->selectAll();
            QTest::keyClicks(edit, QStringLiteral("20"));
            QTest::keyClick(edit, Qt::Key_Return);
        }) << 8456 << QByteArray("20\0", 3);
        QTest::newRow("monatsknopf, karte mit Schalter") << MonatsBefehl(4) << TEingabe([](QWidget *karte) {
            QTest::keyClicks(karte->findChild<QLineEdit *>(QStringLiteral("beginnEdit_01")), QStringLiteral("U"));
            QTest::mouseClick(karte->findChild<QPushButton *>(QStringLiteral("schalterButton")), Qt::LeftButton);
        }) << 49 + 700 * 4 + 55 << QByteArray("U\0", 2);
        QTest::newRow("monatsauswahl, karte mit Return") << N::Stempelkarte << TEingabe([](QWidget *auswahl) {
            auswahl->findChild<QListWidget *>(QStringLiteral("monatListe"))->setCurrentRow(8);
            // This row goes through two dialogs: the input for the selection arms the wait for the
            // card before Return confirms the selection. The offset is 49 + 700 * 8 + 61 = 5710,
            // the second day of September.
            AmDialog<TStempelkarte>([](TStempelkarte *karte) {
                auto *edit = karte->findChild<QLineEdit *>(QStringLiteral("beginnEdit_02"));
                QTest::keyClicks(edit, QStringLiteral("K"));
                QTest::keyClick(edit, Qt::Key_Return);
            });
            QTest::keyClick(auswahl->focusWidget(), Qt::Key_Return);
        }) << 49 + 700 * 8 + 61 << QByteArray("K\0", 2);
    }
    void jederBestaetigteBefehlSichertGleich()
    {
        QFETCH(TBefehlsNummer, befehl);
        QFETCH(TEingabe, eingeben);
        QFETCH(int, versatz);
        QFETCH(QByteArray, erwartet);
        auto fenster = Fenster();
        fenster->show();
        // QDialog matches whichever dialog comes first, so one call serves all rows. Ausloesen()
        // returns after the dialogs have closed, so the file is read straight afterwards, without
        // waiting.
        AmDialog<QDialog>([eingeben](QDialog *dialog) {
            eingeben(dialog);
        });
        QVERIFY(Ausloesen(*fenster, befehl));
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(DateiInhalt().mid(versatz, erwartet.size()), erwartet);
        QVERIFY(m_meldungen.isEmpty());
    }

    // Jeder Befehl der Tabelle, ausgelöst wie aus Menü oder Leiste, tut das Seine: was er öffnet
    // oder ruft, gehört zu ihm und zu keinem anderen.
    void jederBefehlErreichtSeinenHandler()
    {
        // The map sorts by command number. Its keys are compared with the sorted numbers of the
        // command table, so a command that is new, missing or entered twice fails before a single
        // one is triggered.
        std::map<TBefehlsNummer, QString> erwartet;
        for (int monat = 0; monat < 12; ++monat)
            erwartet[MonatsBefehl(monat)] = QStringLiteral("TStempelkarte %1").arg(monat + 1);
        erwartet[N::Stempelkarte] = QStringLiteral("TMonat");
        erwartet[N::Person] = QStringLiteral("TPerson");
        erwartet[N::Arbeitszeit] = QStringLiteral("TArbeitszeit");
        erwartet[N::Bundesland] = QStringLiteral("TBundeslandDialog");
        erwartet[N::Drucken] = QStringLiteral("druckdialog");
        erwartet[N::Druckereinrichtung] = QStringLiteral("TDruckereinrichtung");
        erwartet[N::Seitenansicht] = QStringLiteral("TPreview");
        erwartet[N::Ende] = QStringLiteral("geschlossen");
        erwartet[N::Info] = QStringLiteral("info-ueber-fenster");
        erwartet[N::Hilfe] = QStringLiteral("hilfe 1");
        erwartet[N::NeuesJahr] = QStringLiteral("QDialog");
        erwartet[N::Jahresuebersicht] = QStringLiteral("TJahresuebersicht");
        // An empty string means that the command opens no dialog, calls none of the replaced
        // functions and leaves the window open.
        erwartet[N::Kommen] = QString(); // ohne Dialog
        erwartet[N::Gehen] = QString();
        std::vector<TBefehlsNummer> nummern;
        for (const THauptWindow::TBefehl &befehl : THauptWindow::Befehle())
            nummern.push_back(befehl.Nummer);
        std::sort(nummern.begin(), nummern.end());
        std::vector<TBefehlsNummer> erwarteteNummern;
        for (const auto &[nummer, was] : erwartet)
            erwarteteNummern.push_back(nummer);
        QVERIFY(nummern == erwarteteNummern); // jeder Befehl der Tabelle, jeder genau einmal

        // Returning false acts like cancelling the print dialog, so nothing is printed while the
        // event is still recorded.
        DruckDialogNahtSetzen([this](QWidget *, QPrinter &) {
            m_ereignisse << QStringLiteral("druckdialog");
            return false;
        });
        // Jeder Dialog sagt, wer er ist (die Karte auch ihren Monat), und wird abgebrochen.
        QTimer abbrechen;
        // Unlike AmDialog(), this timer keeps running and deals with the dialogs of the whole
        // loop. It does not need to know their type in advance, which is what makes a wrong dialog
        // visible.
        abbrechen.setInterval(10);
        connect(&abbrechen, &QTimer::timeout, this, [this] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            QString wer = QString::fromLatin1(dialog->metaObject()->className());
            if (auto *monat = dialog->findChild<QLabel *>(QStringLiteral("monatLabel")))
                wer += QLatin1Char(' ') + monat->text();
            m_ereignisse << wer;
            dialog->reject();
        });
        abbrechen.start();
        for (const TBefehlsNummer nummer : nummern) {
            // A new window per command, because N::Ende closes it and changes made by one command
            // should not carry over in memory. The events are cleared after building, since a
            // start without a file records the info window.
            auto fenster = Fenster();
            fenster->show();
            m_ereignisse.clear();
            QVERIFY(Ausloesen(*fenster, nummer));
            if (!fenster->isVisible())
                m_ereignisse << QStringLiteral("geschlossen");
            const int zahl = static_cast<int>(nummer);
            // The number of the command stands on both sides, so that a failure says which command
            // went wrong.
            QCOMPARE(QStringLiteral("%1: %2").arg(zahl).arg(m_ereignisse.join(QStringLiteral(", "))),
                QStringLiteral("%1: %2").arg(zahl).arg(erwartet[nummer]));
        }
    }

    void gescheitertesSichernMeldetJedeAenderungEinmal()
    {
        QStringList details;
        // Replaces the function set in init() in order to record the details too, which name the
        // step that failed. The answer is Ok throughout, as no question is expected here.
        MeldungsNahtSetzen([&](QWidget *, const TMeldung &meldung) {
            m_meldungen << meldung.Titel + QStringLiteral("|") + meldung.Text;
            details << meldung.Details;
            return QMessageBox::Ok;
        });
        DateiAnlegen();
        auto fenster = Fenster();
        Schuetzen(true); // nach dem Laden: Speichern scheitert
        fenster->show();
        auto personAendern = [&](const QString &name) {
            AmDialog<TPerson>([name](TPerson *person) {
                auto *edit = person->findChild<QLineEdit *>(QStringLiteral("nameEdit"));
                edit->selectAll();
                QTest::keyClicks(edit, name);
                QTest::keyClick(edit, Qt::Key_Return);
            });
            QVERIFY(Ausloesen(*fenster, N::Person));
        };
        const QString fehler = QStringLiteral("Disk error|Fehler beim Speichern der eingegebenen Daten");
        personAendern(QStringLiteral("Eins"));
        QCOMPARE(m_meldungen, QStringList { fehler });
        QVERIFY2(details.value(0).contains(QStringLiteral("Alte Datei schreiben")), qPrintable(details.value(0)));
        // Die Statusleiste sagt es kurz, neben dem Meldungsfenster.
        QVERIFY2(StatusText(*fenster).startsWith(QStringLiteral("Nicht gespeichert: "))
                && StatusText(*fenster).contains(QStringLiteral("Alte Datei schreiben")),
            qPrintable(StatusText(*fenster)));
        // Help changes no data, so the save that failed before must not be tried again and the
        // message must not come twice. The next change to the person does bring a new attempt.
        QVERIFY(Ausloesen(*fenster, N::Hilfe)); // keine neue Änderung: keine neue Meldung
        QCOMPARE(m_meldungen.size(), 1);
        personAendern(QStringLiteral("Zwei")); // eine neue Änderung: neuer Versuch, neue Meldung
        QCOMPARE(m_meldungen.size(), 2);

        // Ist der Weg wieder frei, sichert die nächste Änderung alles, auch das Frühere.
        Schuetzen(false);
        // The three names are typed over one another, so the file ends up with "Drei" and the
        // status line turns from the error back to the time of saving.
        personAendern(QStringLiteral("Drei"));
        QCOMPARE(m_meldungen.size(), 2);
        QCOMPARE(DateiInhalt().mid(9, 5), QByteArray("Drei\0", 5));
        QVERIFY2(Gespeichert().match(StatusText(*fenster)).hasMatch(), qPrintable(StatusText(*fenster)));
    }

    // Das erste Programm sperrt mit TSperre oder mit QLockFile; beide halten die Sperre mit flock
    // und schreiben ihre Prozessnummer hinein.
    void zweitesProgrammImVerzeichnisEndetMitMeldung_data()
    {
        QTest::addColumn<bool>("aelteres");
        QTest::newRow("gleitzeit") << false;
        QTest::newRow("aelteres gleitzeit mit QLockFile") << true;
    }
    void zweitesProgrammImVerzeichnisEndetMitMeldung()
    {
        QFETCH(bool, aelteres);
        auto alt = std::make_unique<QLockFile>(QStringLiteral("quarn.dat.lock"));
        auto neu = std::make_unique<TDateiSperre>();
        // Just one of the two locks is taken. flock belongs to the opened file and not to the
        // process, so the test can play both programs, and the process number in the message is
        // its own. tryLock(0) does not wait.
        if (aelteres)
            QVERIFY(alt->tryLock(0));
        else
            QCOMPARE(neu->Nehmen().Zustand, TSperrZustand::Gehalten);
        auto *anwendung = static_cast<TAnwendung *>(qApp);
        QVERIFY(!anwendung->SperreNehmen());
        QCOMPARE(m_meldungen,
            QStringList { QStringLiteral("Gleitzeit|Gleitzeit läuft bereits in diesem Verzeichnis (Prozess %1). Ein "
                                         "zweites Fenster würde die Eingaben des ersten überschreiben.")
                              .arg(QCoreApplication::applicationPid()) });
        QVERIFY(!QFile::exists(QStringLiteral("quarn.dat")));
        // Releasing the lock has to be enough: the same application object, refused before, must
        // now get it without a message.
        alt.reset();
        neu.reset();
        m_meldungen.clear();
        QVERIFY(anwendung->SperreNehmen());
        QVERIFY(m_meldungen.isEmpty());
    }

    void befehleOhneDialog()
    {
        auto fenster = Fenster();
        QVERIFY(Ausloesen(*fenster, N::Hilfe));
        fenster->findChild<QAction *>(QStringLiteral("hilfeMenue"))->trigger();
        QVERIFY(Ausloesen(*fenster, N::Info));
        // The first event is skipped: it is the info window of the start, since Fenster() found no
        // data file.
        QCOMPARE(m_ereignisse.mid(1),
            (QStringList {
                QStringLiteral("hilfe 1"), QStringLiteral("hilfe 1"), QStringLiteral("info-ueber-fenster") }));
    }

    void klientFlaecheIstBlauMitSchwarzemRand()
    {
        auto fenster = Fenster();
        fenster->resize(500, 400);
        fenster->show();
        QVERIFY(QTest::qWaitForWindowExposed(fenster.get()));
        QWidget *flaeche = fenster->centralWidget();
        const QImage bild = flaeche->grab().toImage();
        QCOMPARE(bild.pixelColor(bild.width() / 2, bild.height() / 2), QColor(0, 0, 255));
        QCOMPARE(bild.pixelColor(0, bild.height() / 2), QColor(Qt::black));
        fenster->resize(700, 600);
        // The point (650, 500) lies outside the earlier window of 500 by 400, so it can be blue
        // only once the area has grown and been painted at its new size. QTRY gives the resize
        // time to arrive.
        QTRY_COMPARE(flaeche->grab().toImage().pixelColor(650, 500), QColor(0, 0, 255));
    }

    void statusanzeigenFolgenDenTasten()
    {
        auto fenster = Fenster();
        fenster->show();
        QVERIFY(QTest::qWaitForWindowExposed(fenster.get()));
        auto *caps = fenster->findChild<QLabel *>(QStringLiteral("capsLabel"));
        auto *ovr = fenster->findChild<QLabel *>(QStringLiteral("ovrLabel"));
        QCOMPARE(caps->text(), QStringLiteral("CAPS"));
        // The state of Caps Lock at the start depends on the machine, so the test checks that the
        // key reverses it and not a fixed value.
        const bool capsVorher = caps->isEnabled();
        QTest::keyClick(fenster->windowHandle(), Qt::Key_CapsLock);
        QCOMPARE(caps->isEnabled(), !capsVorher);
        QVERIFY(!ovr->isEnabled());
        QTest::keyClick(fenster->windowHandle(), Qt::Key_Insert);
        QVERIFY(ovr->isEnabled());
        QTest::keyClick(fenster->windowHandle(), Qt::Key_Insert);
        QVERIFY(!ovr->isEnabled());
        // OVR gilt für die Felder der Dialoge des Fensters, und Einfg im Dialog schaltet zurück.
        QTest::keyClick(fenster->windowHandle(), Qt::Key_Insert);
        QStringList namen;
        AmDialog<TPerson>([&namen](TPerson *person) {
            auto *name = person->findChild<QLineEdit *>(QStringLiteral("nameEdit"));
            name->setFocus();
            name->setText(QStringLiteral("Abc"));
            name->setCursorPosition(0);
            // With overwriting on and the cursor at 0, X replaces the A of "Abc": "Xbc". Insert
            // then switches overwriting off, and Y is inserted at position 1: "XYbc".
            QTest::keyClicks(name, QStringLiteral("X"));
            namen << name->text();
            QTest::keyClick(person->windowHandle(), Qt::Key_Insert);
            QTest::keyClicks(name, QStringLiteral("Y"));
            namen << name->text();
            person->reject();
        });
        fenster->CmPerson();
        QCOMPARE(namen, (QStringList { QStringLiteral("Xbc"), QStringLiteral("XYbc") }));
        // Insert was pressed in the dialog, yet the display of the main window must have gone off:
        // both share one state.
        QVERIFY(!ovr->isEnabled());

        // Eine echte Taste (mit Scancode) bringt den Zustand mit, wie unter Wayland ohne XKB-Anfrage.
        auto *num = fenster->findChild<QLabel *>(QStringLiteral("numLabel"));
        for (const quint32 native : { 0x02u | 0x10u, 0x00u }) {
            // The event is built by hand because it has to carry native modifier bits. With the
            // bits set both displays must be on, with zero both must be off, whatever the key
            // clicks before have left behind.
            QKeyEvent taste(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, 38, 0, native, QStringLiteral("a"));
            QCoreApplication::sendEvent(fenster->windowHandle(), &taste);
            QCOMPARE(caps->isEnabled(), native != 0);
            QCOMPARE(num->isEnabled(), native != 0);
        }
    }

    void druckenUndVorschauZeigenDenAktuellenMonat()
    {
        TGleitzeitDaten daten;
        daten.Vorbelegen();
        daten.AktMonat = 6;
        std::strcpy(daten.Karte[6].Beginn[0], "U");
        // The data file stores single-byte text, so the umlauts are given as bytes. The title of
        // the PDF further down must show them as "Jörg Müller", which checks the conversion as
        // well.
        std::strcpy(daten.Person.Name, "J\xF6rg M\xFCller");
        QVERIFY(DatenSpeichern(daten).Ok);
        auto fenster = Fenster();
        fenster->show();
        QVERIFY(QTest::qWaitForWindowExposed(fenster.get()));
        fenster->activateWindow();
        // The shortcut Ctrl+P reaches the action only when the window is active, so the test waits
        // for that before trying the three ways.
        QVERIFY(QTest::qWaitForWindowActive(fenster.get()));
        // Menü, Strg+P und der Knopf der Werkzeugleiste: jeder Weg gibt dieselbe Seite mit deutschem Titel.
        QAction *drucken = fenster->Befehl(N::Drucken);
        QWidget *knopf = fenster->findChild<QToolBar *>()->widgetForAction(drucken);
        QVERIFY(knopf);
        const std::vector<std::pair<const char *, std::function<void()>>> wege {
            { "menue",
                [&] {
                    drucken->trigger();
                } },
            { "strg-p",
                [&] {
                    QTest::keyClick(fenster.get(), Qt::Key_P, Qt::ControlModifier);
                } },
            { "knopf",
                [&] {
                    QTest::mouseClick(knopf, Qt::LeftButton);
                } },
        };
        for (const auto &[weg, ausloesen] : wege) {
            const QString pdf = m_dir->filePath(QStringLiteral("juli-%1.pdf").arg(QLatin1String(weg)));
            // Stays null if a way never reaches the print dialog, and the comparison below then
            // fails with the name of that way.
            QPrinter *benutzt = nullptr;
            DruckDialogNahtSetzen([&](QWidget *, QPrinter &drucker) {
                benutzt = &drucker;
                drucker.setOutputFormat(QPrinter::PdfFormat);
                drucker.setOutputFileName(pdf);
                return true;
            });
            ausloesen();
            // Taken out within the same pass, since the function refers to variables that end with
            // it.
            DruckDialogNahtSetzen({});
            // derselbe Drucker für Druck, Einrichtung und Vorschau
            QVERIFY2(benutzt == &fenster->Druckwerk().Drucker(), weg);
            QProcess info;
            // The test needs the command line tools pdfinfo and pdftotext; if one is not
            // installed, waitForFinished() returns false and the test fails.
            info.start(QStringLiteral("pdfinfo"), { pdf });
            QVERIFY(info.waitForFinished(30000));
            const QString angaben = QString::fromUtf8(info.readAllStandardOutput());
            QVERIFY2(angaben.contains(QRegularExpression(
                         QStringLiteral("^Title: +Stempelkarte Juli %1 – Jörg Müller$").arg(daten.Jahr),
                         QRegularExpression::MultilineOption)),
                qPrintable(angaben));
            QVERIFY2(angaben.contains(QRegularExpression(QStringLiteral("^Creator: +Gleitzeit " GLEITZEIT_VERSION "$"),
                         QRegularExpression::MultilineOption)),
                qPrintable(angaben));
            QProcess text;
            text.start(QStringLiteral("pdftotext"), { QStringLiteral("-layout"), pdf, QStringLiteral("-") });
            QVERIFY(text.waitForFinished(30000));
            // simplified() folds runs of spaces and line breaks into one space, so "Monat: 7" and
            // "1 U" are found whatever the layout. AktMonat 6 is printed as 7.
            const QString gedruckt = QString::fromUtf8(text.readAllStandardOutput()).simplified();
            QVERIFY2(gedruckt.contains(QStringLiteral("Monat: 7")), qPrintable(gedruckt));
            QVERIFY(gedruckt.contains(QStringLiteral("1 U")));
        }

        bool gesehen = false;
        AmDialog<TPreview>([&](TPreview *vorschau) {
            gesehen = vorschau->windowTitle() == QStringLiteral("Ansicht") && vorschau->Ausschnitt()->HatDrucker();
            vorschau->reject();
        });
        QVERIFY(Ausloesen(*fenster, N::Seitenansicht));
        QVERIFY(gesehen);
    }

    // Das Bundesland, mit der Tastatur gewählt, liegt in den Einstellungen des Benutzers, nicht in
    // quarn.dat, gilt für die nächste Karte und für den nächsten Lauf.
    void bundeslandInDenEinstellungen()
    {
        const QString datei = qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/gleitzeit/gleitzeit.conf");
        // Removed first, so that a choice left by an earlier test cannot decide the result.
        // XDG_CONFIG_HOME points to the temporary directory created in main().
        QFile::remove(datei);
        QCOMPARE(TEinstellungen().Land(), TBundesland::Keins);
        auto fenster = Fenster();
        fenster->show();
        // Opens the January card and returns the accessible name of the start field of the sixth
        // day, where a holiday would be named. A QVERIFY would not work here, because it returns
        // without a value; the text "kein Januar" makes the comparison fail instead.
        const auto januarSechster = [&] {
            QString name;
            AmDialog<TStempelkarte>([&name](TStempelkarte *karte) {
                name = karte->findChild<QLineEdit *>(QStringLiteral("beginnEdit_06"))->accessibleName();
                karte->reject();
            });
            if (!Ausloesen(*fenster, MonatsBefehl(0)))
                return QStringLiteral("kein Januar");
            return name;
        };
        QCOMPARE(januarSechster(), QStringLiteral("Tag 6 Beginn")); // 1995: ein Freitag
        const QByteArray vorher = DateiInhalt();
        QString fokus;
        QString name;
        AmDialog<TBundeslandDialog>([&fokus, &name](TBundeslandDialog *dialog) {
            auto *auswahl = dialog->findChild<QComboBox *>(QStringLiteral("bundeslandAuswahl"));
            fokus = QApplication::focusWidget()->objectName();
            name = QAccessible::queryAccessibleInterface(auswahl)->text(QAccessible::Name);
            // Steps down as a user would until Bayern is selected. The bound on the index ends the
            // loop if the list has no such entry.
            while (auswahl->currentText() != QStringLiteral("Bayern") && auswahl->currentIndex() < auswahl->count() - 1)
                QTest::keyClick(auswahl, Qt::Key_Down);
            QTest::keyClick(auswahl, Qt::Key_Return);
        });
        QVERIFY(Ausloesen(*fenster, N::Bundesland));
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(fokus, QStringLiteral("bundeslandAuswahl"));
        QCOMPARE(name, QStringLiteral("Bundesland: kein Land (nur bundesweite Feiertage)"));
        QFile einstellungen(datei);
        QVERIFY(einstellungen.open(QIODevice::ReadOnly));
        QVERIFY(einstellungen.readAll().contains("Bundesland=BY"));
        // The file was copied after the January card had been opened once, so the switch of
        // AktMonat is already contained and an unchanged file means that the choice left no trace
        // in it.
        QCOMPARE(DateiInhalt(), vorher); // quarn.dat kennt kein Land
        // A newly created TEinstellungen stands for the next run of the program: it has to find
        // the choice without the window that made it.
        QCOMPARE(TEinstellungen().Land(), TBundesland::BY);
        QCOMPARE(januarSechster(), QStringLiteral("Tag 6 Feiertag: Heilige Drei Könige Beginn"));
        // Abbruch lässt die Wahl.
        AmDialog<TBundeslandDialog>([](TBundeslandDialog *) {
            // The selection is moved before Escape, so that a dialog that saved on cancel would be
            // noticed.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        });
        QVERIFY(Ausloesen(*fenster, N::Bundesland));
        QCOMPARE(TEinstellungen().Land(), TBundesland::BY);
        QFile::remove(datei);
    }

private:
    // Ein Hauptfenster wie beim Start, ohne es zu zeigen.
    // Eine Datendatei mit den Vorgaben, die das nächste Fenster lädt.
    static void DateiAnlegen()
    {
        TGleitzeitDaten daten;
        daten.Vorbelegen();
        QVERIFY(DatenSpeichern(daten).Ok);
    }
    // Ohne Schreibrecht für irgendwen ersetzt das Speichern quarn.dat nicht, auch als root nicht.
    static void Schuetzen(bool an)
    {
        const QFile::Permissions lesen = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
        // Lifting the protection gives write permission back to the owner alone. The file has to
        // exist, otherwise setPermissions() fails and with it the check.
        QVERIFY(QFile::setPermissions(QStringLiteral("quarn.dat"), an ? lesen : lesen | QFile::WriteOwner));
    }

    std::unique_ptr<THauptWindow> Fenster()
    {
        // The window works with quarn.dat as it stands at this moment, so a test has to create the
        // file beforehand and may protect it only afterwards. Without a file the start records
        // "info-allein" as an event. The caller owns the window, which goes at the end of its
        // scope.
        auto fenster = std::make_unique<THauptWindow>(QStringLiteral("Gleitzeit"));
        fenster->Aufbauen();
        return fenster;
    }

    static QString StatusText(THauptWindow &fenster)
    {
        return fenster.findChild<QLabel *>(QStringLiteral("statusText"))->text();
    }
    static QRegularExpression Gespeichert()
    {
        // The time is not fixed in the test, so only its form is checked, as in "Gespeichert
        // 14:05".
        return QRegularExpression(QStringLiteral("^Gespeichert [0-2][0-9]:[0-5][0-9]$"));
    }

    static QByteArray DateiInhalt()
    {
        QFile datei(QStringLiteral("quarn.dat"));
        // A missing file and an empty one both yield an empty array. Where the difference matters,
        // the tests ask QFile::exists().
        return datei.open(QIODevice::ReadOnly) ? datei.readAll() : QByteArray();
    }
    // Jedes Speichern ersetzt die Datei: eine neue Inode heißt, es wurde geschrieben.
    static ino_t Inode()
    {
        struct stat info {
        };
        // Yields 0 when there is no file, so a comparison with an earlier inode also notices that
        // the file has vanished.
        return ::stat("quarn.dat", &info) == 0 ? info.st_ino : 0;
    }

    // Löst einen Befehl aus wie Menü oder Leiste; ein fehlender oder gesperrter Befehl lässt den
    // Test scheitern, statt ihn abstürzen zu lassen.
    [[nodiscard]] static bool Ausloesen(THauptWindow &fenster, TBefehlsNummer nummer)
    {
        QAction *aktion = fenster.Befehl(nummer);
        if (!aktion) {
            qWarning("Befehl %d gibt es nicht", static_cast<int>(nummer));
            return false;
        }
        // trigger() on a disabled action does nothing and says nothing, so without this check the
        // test would go on as if the command had run.
        if (!aktion->isEnabled()) {
            qWarning("Befehl %d ist gesperrt", static_cast<int>(nummer));
            return false;
        }
        // Returns only when the handler has finished. If the command opens a modal dialog, that
        // means after it has closed, so whatever should close it must be arranged beforehand.
        aktion->trigger();
        return true;
    }

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_vorher;
    // Calls of the info window and the help in the order they came; some tests add dialogs and the
    // closing of the window.
    QStringList m_ereignisse;
    QStringList m_meldungen;
    // The answer to the next question with a Yes button. init() sets it back to Yes, so a No holds
    // for one test at most.
    QMessageBox::StandardButton m_antwort = QMessageBox::Yes;
};

int main(int argc, char *argv[])
{
    // Die Einstellungen in einem eigenen, leeren Verzeichnis, bevor Qt den Ort zum ersten Mal liest.
    const QTemporaryDir konfiguration;
    // The directory is declared before the application object and therefore outlives it, so
    // settings can still be written while the application is being taken down.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(konfiguration.path()));
    // The tests cast qApp to TAnwendung without checking, so the application must be of this class
    // and not a plain QApplication.
    TAnwendung anwendung(argc, argv);
    TstHauptfenster test;
    // The exit code reports the failures: zero means that all tests passed.
    return QTest::qExec(&test, argc, argv);
}
#include "tst_hauptfenster.moc"
