// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

// Bedienen ohne Maus und mit einem Vorleser: jedes Steuerelement jedes Fensters hat über die
// echte Schnittstelle der Barrierefreiheit einen Namen, die Tasten tun, was die Hilfe sagt, und
// die Felder sagen, was sie nicht annehmen.

#include "app/hauptwindow.h"
#include "dialog/ansage.h"
#include "dialog/erklaerung.h"
#include "dialog/feldedit.h"
#include "dialog/hilfe.h"
#include "dialog/kontrast.h"
#include "dialog/meldung.h"
#include "persistence/datendatei.h"
#include "printing/drucken.h"
#include "printing/druckereinrichtung.h"
#include "printing/preview.h"
#include "settings/arbeitszeit.h"
#include "settings/info.h"
#include "settings/person.h"
#include "store/gleitzeitdaten.h"
#include "timecard/berechnung.h"
#include "timecard/monat.h"
#include "timecard/stempelkarte.h"
#include "zugang/lesetext.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>

#include <cstring>
#include <functional>
#include <memory>
#include <tuple>
#include <vector>

namespace
{

using TFensterBauer = std::function<std::unique_ptr<QWidget>(TGleitzeitDaten &, QPrinter &)>;

// Die Rollen, mit denen ein Benutzer etwas tut.
bool Bedienbar(QAccessible::Role rolle)
{
    // Window, label and table roles fall to default. They add no entry, but Sammeln still descends
    // through them, so a field inside a table of days is found as well.
    switch (rolle) {
    case QAccessible::EditableText:
    case QAccessible::PushButton:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::List:
    case QAccessible::ListItem:
    case QAccessible::MenuItem:
    case QAccessible::SpinBox:
    case QAccessible::Slider:
    case QAccessible::PageTab:
        return true;
    default:
        return false;
    }
}

// Sammelt "Rolle Name" aller sichtbaren bedienbaren Elemente; ohne Namen steht "(ohne Namen)" da.
void Sammeln(QAccessibleInterface *element, QStringList &namen)
{
    // Stopping here drops the whole subtree: the children of an invisible element are not visited
    // either. The null check comes first because child() may return null for an index.
    if (!element || element->state().invisible)
        return;
    if (Bedienbar(element->role())) {
        // Trimming makes a name of blanks count as missing. The placeholder carries the role as a
        // number and starts with the text that jedesSteuerelementHatEinenEigenenNamen looks for
        // with startsWith, so both places have to change together.
        const QString name = element->text(QAccessible::Name).trimmed();
        namen << (name.isEmpty() ? QStringLiteral("(ohne Namen: %1)").arg(element->role()) : name);
    }
    // Runs for elements of other roles too, since containers hold the fields and buttons. The
    // result is in depth-first order, with a parent before its children.
    for (int i = 0; i < element->childCount(); ++i)
        Sammeln(element->child(i), namen);
}

// Finds the widget by its object name, not by its accessible name. Qt's accessibility cache owns
// the interface, so callers use the pointer without deleting it.
QAccessibleInterface *Zugang(QWidget *fenster, const char *objekt)
{
    return QAccessible::queryAccessibleInterface(fenster->findChild<QWidget *>(QString::fromLatin1(objekt)));
}

// Was die Ansage des Fensters zuletzt sagte (ihr Name; ohne Vorleser bleibt es dabei).
QString Angesagt(QWidget *fenster)
{
    // The search starts at window(), so a widget inside the dialog works as an argument as well as
    // the dialog itself. Without an "ansage" widget the result is an empty string, and a
    // comparison with an expected sentence then fails normally.
    auto *ansage = fenster->window()->findChild<QWidget *>(QStringLiteral("ansage"));
    return ansage ? ansage->accessibleName() : QString();
}

// Was die Barrierefreiheit an Cursor und Auswahl hinausschickt, mit dem Fokus im Augenblick.
struct TCursorMeldung {
    QString Name;
    // Read while the event is being delivered. Asking afterwards would give the wrong answer,
    // because the focus moves on during the test.
    bool HatteFokus;
};
// Global because an accessibility update handler is a plain function pointer with no place for a
// context. The handler stays installed from initTestCase on, so a test that evaluates the list has
// to clear it first.
std::vector<TCursorMeldung> CursorMeldungen;

// Counts TextInserted alone. It lets cursorMeldungenErstNachDemFokus show that inserted text gets
// through even where caret and selection are held back.
int TextMeldungen = 0;

void CursorMeldungMerken(QAccessibleEvent *event)
{
    // Caret and selection events go on to be recorded. Of the remaining types TextInserted is
    // counted, and the others, focus included, are dropped here.
    if (event->type() != QAccessible::TextCaretMoved && event->type() != QAccessible::TextSelectionChanged) {
        if (event->type() == QAccessible::TextInserted)
            ++TextMeldungen;
        return;
    }
    // An accessibility event can belong to an object that is not a widget. Such an event has no
    // accessibleName() or hasFocus() to record and is skipped.
    auto *widget = qobject_cast<QWidget *>(event->object());
    if (widget)
        CursorMeldungen.push_back({ widget->accessibleName(), widget->hasFocus() });
}

// Tut etwas im FocusIn eines Widgets, also bevor Qt dessen Fokus meldet.
class TImFokusIn : public QObject
{
public:
    // The caller installs the object with installEventFilter on the widget it wants to watch. The
    // function usually captures local variables by reference, so the filter has to be removed
    // before those go away.
    explicit TImFokusIn(std::function<void()> tun)
        : m_tun(std::move(tun))
    {
    }

protected:
    bool eventFilter(QObject *objekt, QEvent *event) override
    {
        // An event filter sees the event before the watched widget's own handler does, which puts
        // m_tun ahead of whatever the widget does on focus. The base class then returns false, so
        // the FocusIn still reaches the widget.
        if (event->type() == QEvent::FocusIn)
            m_tun();
        return QObject::eventFilter(objekt, event);
    }

private:
    std::function<void()> m_tun;
};

} // namespace

// Lets Qt Test carry the std::function as a data column, for addColumn and QFETCH. The macro
// specialises a Qt template and therefore has to stand at global scope, after the unnamed
// namespace is closed.
Q_DECLARE_METATYPE(TFensterBauer)

class TstBedienung : public QObject
{
    Q_OBJECT

private slots:
    void hilfeZeileFuerZeile()
    {
        // Die Hilfe, wie ein Vorleser sie Zeile für Zeile liest: eine Zeile der Tabelle der
        // Tagescodes ist eine Zeile, ein umbrochener Absatz auch; gezählt wird wie im Dokument.
        QFile datei(QStringLiteral(QT_TESTCASE_SOURCEDIR "/../resources/QUARN.HLP"));
        // init() has already moved the current directory into an empty temporary folder, so the
        // help file is addressed through the source directory of the test.
        QVERIFY(datei.open(QIODevice::ReadOnly));
        QTextDocument dokument;
        dokument.setHtml(QString::fromUtf8(datei.readAll()));
        const QString text = DokumentLeseText(dokument);
        // A QTextDocument counts its closing paragraph separator as a character, hence the minus
        // one. With equal lengths a position in the read text can serve as a position in the
        // document.
        QCOMPARE(text.size(), dokument.characterCount() - 1);
        const QStringList zeilen = text.split(QLatin1Char('\n'));
        QVERIFY(zeilen.contains(QStringLiteral("S\tSonn-/Samstag\tzählt nicht")));
        QVERIFY(zeilen.contains(QStringLiteral("E\tFeiertag\tzählt als gearbeitet mit der täglichen Arbeitszeit")));
        // Ab von der Zeile S geht zur Zeile F, Auf zurück; am Ende bleibt es an der letzten Zeile.
        const int s = static_cast<int>(text.indexOf(QStringLiteral("S\tSonn")));
        // s + 3 lies in the middle of the line, behind "S", the tab and one more letter.
        // ZeilenAnfang has to accept such a position and still return the start of the following
        // line, not a position three characters into it.
        const int f = ZeilenAnfang(text, s + 3, 1);
        QVERIFY(QStringView(text).mid(f).startsWith(QStringLiteral("F\tFreischicht\t")));
        // The third argument is the number of lines to move: -1 from the start of line F gives the
        // start of line S again. On the first line -1 has nowhere to go and stays at 0.
        QCOMPARE(ZeilenAnfang(text, f, -1), s);
        QCOMPARE(ZeilenAnfang(text, 0, -1), 0);
        // A step of 0 yields the start of the line that holds the position. text.size() is one
        // past the last character and has to be accepted too, because a caret can stand there.
        const int letzte = ZeilenAnfang(text, static_cast<int>(text.size()), 0);
        QCOMPARE(ZeilenAnfang(text, letzte, 1), letzte);
    }

    // Qt Test calls this function by its name, once before the first test, wherever it stands in
    // the class. init() and cleanup() run around each test function, and around each row of one
    // with data.
    void initTestCase()
    {
        // Vor dem ersten Dialog: die Felder reichen ihre Meldungen an diesen Empfänger weiter.
        QAccessible::installUpdateHandler(CursorMeldungMerken);
    }
    // The tests share one object, so what an earlier test wrote must not carry over. The folder is
    // new each time, and a file stored under a relative path lands in it instead of beside the
    // program.
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(QDir::setCurrent(m_dir->path()));
        // Tests write straight into m_daten, for example AktMonat or times in Karte[0]. Refilling
        // it here makes the order of the tests irrelevant.
        m_daten.Vorbelegen();
        m_hilfe.clear();
        InfoNahtSetzen([](QWidget *) {});
        // Records the topic number instead of showing help. The tests that press F1 compare this
        // list, so the order of the calls matters as well as the numbers.
        HilfeNahtSetzen([this](QWidget *, const QString &, int thema) {
            m_hilfe << thema;
        });
        // Answers at once with Ok, so a message in the middle of a test does not wait for a click.
        MeldungsNahtSetzen([](QWidget *, const TMeldung &) {
            return QMessageBox::Ok;
        });
    }
    void cleanup()
    {
        // Empty functions take the replacements out again. The one for help captures this test
        // object, so it must not stay behind after the tests.
        InfoNahtSetzen({});
        HilfeNahtSetzen({});
        MeldungsNahtSetzen({});
        // Only strgPDrucktAusDemHauptfenster sets this one, with a reference to a local counter.
        // Resetting it here also covers a failed check, since QCOMPARE leaves the test function
        // early while cleanup() still runs.
        DruckDialogNahtSetzen({});
        // Leave the folder before m_dir deletes it: some systems refuse to remove a directory that
        // is the current one of a process.
        QDir::setCurrent(QDir::tempPath());
        m_dir.reset();
    }

    void jedesSteuerelementHatEinenEigenenNamen_data()
    {
        // The column names are the link to QFETCH, which uses the variable name as the key.
        // Renaming "bauen" or "mindestens" here means renaming the variables in the test below.
        QTest::addColumn<TFensterBauer>("bauen");
        QTest::addColumn<int>("mindestens"); // so viele bedienbare Elemente hat das Fenster
        // The main window needs Aufbauen() after its constructor, while the dialogs in the other
        // rows are complete once constructed. The return type is spelled out because the lambda
        // returns a pointer to the derived class.
        QTest::newRow("hauptfenster") << TFensterBauer([](TGleitzeitDaten &, QPrinter &) -> std::unique_ptr<QWidget> {
            auto fenster = std::make_unique<THauptWindow>(QStringLiteral("Gleitzeit"));
            fenster->Aufbauen();
            return fenster;
        }) << 21;
        QTest::newRow("stempelkarte") << TFensterBauer([](TGleitzeitDaten &daten, QPrinter &) {
            return std::unique_ptr<QWidget>(new TStempelkarte(nullptr, daten));
        }) << 98;
        QTest::newRow("monatsauswahl") << TFensterBauer([](TGleitzeitDaten &daten, QPrinter &) {
            return std::unique_ptr<QWidget>(new TMonat(nullptr, daten));
        }) << 16;
        QTest::newRow("person") << TFensterBauer([](TGleitzeitDaten &daten, QPrinter &) {
            return std::unique_ptr<QWidget>(new TPerson(nullptr, daten.Person));
        }) << 6;
        QTest::newRow("arbeitszeit") << TFensterBauer([](TGleitzeitDaten &daten, QPrinter &) {
            return std::unique_ptr<QWidget>(new TArbeitszeit(nullptr, daten.Arbeitszeit));
        }) << 7;
        QTest::newRow("seitenansicht") << TFensterBauer([](TGleitzeitDaten &daten, QPrinter &drucker) {
            return std::unique_ptr<QWidget>(new TPreview(nullptr, drucker, daten, true));
        }) << 1;
        QTest::newRow("druckereinrichtung") << TFensterBauer([](TGleitzeitDaten &, QPrinter &drucker) {
            return std::unique_ptr<QWidget>(new TDruckereinrichtung(nullptr, drucker));
        }) << 6;
    }
    void jedesSteuerelementHatEinenEigenenNamen()
    {
        QFETCH(TFensterBauer, bauen);
        QFETCH(int, mindestens);
        // Declared before the window, so it is destroyed after it. The preview and the printer
        // setup receive it by reference.
        QPrinter drucker;
        // PDF output makes the test independent of a printer being installed on the machine.
        drucker.setOutputFormat(QPrinter::PdfFormat);
        std::unique_ptr<QWidget> fenster = bauen(m_daten, drucker);
        // Buttons that do not fit into a toolbar are hidden, Sammeln skips hidden elements, and
        // the count would then fall below the expected minimum. The dialogs keep the size they
        // give themselves.
        if (fenster->isWindow() && qobject_cast<QMainWindow *>(fenster.get()))
            fenster->resize(1000, 600); // die ganze Werkzeugleiste sichtbar
        fenster->show();
        QVERIFY(QTest::qWaitForWindowExposed(fenster.get()));
        QStringList namen;
        Sammeln(QAccessible::queryAccessibleInterface(fenster.get()), namen);
        // A lower bound: a new control does not break the row, but a lost one can. It also keeps
        // the loop below from passing on an empty list. On failure the message shows the names
        // that were found.
        QVERIFY2(namen.size() >= mindestens, qPrintable(namen.join(QLatin1Char('|'))));
        for (const QString &name : namen)
            QVERIFY2(!name.startsWith(QLatin1String("(ohne Namen")), qPrintable(namen.join(QLatin1Char('|'))));
        // Names have to be unique within one window. If "Name" occurred twice among three entries,
        // two would remain after removeDuplicates, and 2 against 3 fails.
        QStringList doppelt = namen;
        doppelt.removeDuplicates();
        QCOMPARE(doppelt.size(), namen.size());
    }

    void jedeBeschriftungUndJedesFeldErklaertSich()
    {
        // Karte, Person und Arbeitszeit: jede Beschriftung, jedes Feld und jeder Knopf hat einen
        // Tooltip und dieselbe Auskunft als Beschreibung; keine Aufschrift hat sich dafür geändert.
        std::vector<std::unique_ptr<QDialog>> dialoge;
        dialoge.emplace_back(new TStempelkarte(nullptr, m_daten));
        dialoge.emplace_back(new TPerson(nullptr, m_daten.Person));
        dialoge.emplace_back(new TArbeitszeit(nullptr, m_daten.Arbeitszeit));
        for (const auto &dialog : dialoge) {
            dialog->show();
            QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
            int gesehen = 0;
            // findChildren goes through all levels, so fields inside nested containers are checked
            // too. The two conditions below leave visible labels, line edits and buttons.
            for (QWidget *steuerelement : dialog->findChildren<QWidget *>()) {
                if (!qobject_cast<QLabel *>(steuerelement) && !qobject_cast<QLineEdit *>(steuerelement)
                    && !qobject_cast<QPushButton *>(steuerelement))
                    continue;
                if (!steuerelement->isVisible())
                    continue;
                ++gesehen;
                // Serves the failure message alone: dialog, object name and accessible name
                // together tell which control lacks its explanation, also where one of the parts
                // is empty.
                const QString name = dialog->objectName() + QLatin1Char('/') + steuerelement->objectName()
                    + QLatin1Char('/') + steuerelement->accessibleName();
                QVERIFY2(!steuerelement->toolTip().isEmpty(), qPrintable(name));
                QVERIFY2(
                    !QAccessible::queryAccessibleInterface(steuerelement)->text(QAccessible::Description).isEmpty(),
                    qPrintable(name));
            }
            // Guards against a loop that checked nothing, for instance because the controls were
            // not yet visible. The dialog itself needs a tooltip as well.
            QVERIFY2(gesehen >= 9, qPrintable(dialog->objectName()));
            QVERIFY(!dialog->toolTip().isEmpty());
        }
        // The ampersand marks the access key and is not part of what the user reads, so it is
        // removed before the comparison.
        QCOMPARE(
            dialoge[0]->findChild<QPushButton *>(QStringLiteral("berechnenButton"))->text().remove(QLatin1Char('&')),
            QStringLiteral("Berechn."));
    }

    void namenUndBeschreibungenSagenWasEsIst()
    {
        TStempelkarte karte(nullptr, m_daten);
        karte.show();
        QVERIFY(QTest::qWaitForWindowExposed(&karte));
        // Asks the accessibility interface, not the widget's own properties, and so gets the
        // answer a screen reader would get.
        auto text = [&](const char *objekt, QAccessible::Text art) {
            QWidget *widget = karte.findChild<QWidget *>(QString::fromLatin1(objekt));
            return QAccessible::queryAccessibleInterface(widget)->text(art);
        };
        // The object name has a two-digit day, the spoken name has none: beginnEdit_05 becomes
        // "Tag 5 Beginn". Days 5, 17 and 31 carry just number and column, whereas day 1 of the
        // same card also names the Sunday and the holiday, as the test of the values shows.
        QCOMPARE(text("beginnEdit_05", QAccessible::Name), QStringLiteral("Tag 5 Beginn"));
        QCOMPARE(text("endeEdit_17", QAccessible::Name), QStringLiteral("Tag 17 Ende"));
        QCOMPARE(text("stundenEdit_31", QAccessible::Name), QStringLiteral("Tag 31 Stunden"));
        QCOMPARE(text("gazVormonatEdit", QAccessible::Name), QStringLiteral("GAZ Vormonat"));
        QCOMPARE(text("gazFolgemonatLabel", QAccessible::Name), QStringLiteral("GAZ Folgemonat"));
        QCOMPARE(text("schalterButton", QAccessible::Name), QStringLiteral("Schalter"));
        // Was die Tasten tun, steht an den Knöpfen und an der Karte.
        QVERIFY(text("schalterButton", QAccessible::Description).contains(QStringLiteral("Eingabetaste")));
        QVERIFY(text("abbruchButton", QAccessible::Description).contains(QStringLiteral("Escape")));
        QVERIFY(karte.findChild<QWidget *>(QStringLiteral("berechnenButton"))
                    ->toolTip()
                    .contains(QStringLiteral("Eingabetaste")));
        // Die Erklärungen im Tooltip; ein Vorleser hört beim Öffnen einen kurzen Satz, an jedem
        // Feld wenige Wörter.
        for (const char *taste : { "Tab", "Eingabetaste", "Escape" })
            QVERIFY2(karte.toolTip().contains(QString::fromLatin1(taste)), taste);
        // Splitting at blanks counts the words: ten at most, and exactly one full stop, so it
        // stays a single sentence. The long explanation belongs in the tooltip checked above.
        const QString ganzeKarte = QAccessible::queryAccessibleInterface(&karte)->text(QAccessible::Description);
        QVERIFY2(ganzeKarte.split(QLatin1Char(' ')).size() <= 10 && ganzeKarte.count(QLatin1Char('.')) == 1,
            qPrintable(ganzeKarte));
        QVERIFY(karte.findChild<QWidget *>(QStringLiteral("beginnEdit_05"))
                    ->toolTip()
                    .contains(QStringLiteral("S Sonn-/Samstag, F Freischicht, O unbezahlter Urlaub, H Handeintrag, "
                                             "U Urlaub, K Krank, E Feiertag")));
        QCOMPARE(text("beginnEdit_05", QAccessible::Description), QStringLiteral("Uhrzeit oder Tagescode."));
        QVERIFY(text("stundenEdit_31", QAccessible::Description).contains(QStringLiteral("Dezimalstunden")));

        TArbeitszeit arbeitszeit(nullptr, m_daten.Arbeitszeit);
        auto *vesper = arbeitszeit.findChild<QWidget *>(QStringLiteral("vesperpauseEdit"));
        QCOMPARE(QAccessible::queryAccessibleInterface(vesper)->text(QAccessible::Name), QStringLiteral("Vesperpause"));
        // Kurz die Einheit für den Vorleser, ausführlich im Tooltip.
        QCOMPARE(
            QAccessible::queryAccessibleInterface(vesper)->text(QAccessible::Description), QStringLiteral("Minuten."));
        QVERIFY(vesper->toolTip().contains(QStringLiteral("in Minuten")));
        auto *rundung = arbeitszeit.findChild<QWidget *>(QStringLiteral("rundungEdit"));
        QVERIFY(rundung->toolTip().contains(QStringLiteral("rechnet nicht damit")));

        // Months are counted from 0, so 9 is the October expected in the description below, and it
        // is also the index of the card to calculate.
        m_daten.AktMonat = 9;
        KarteBerechnen(m_daten.Karte[9], m_daten.Arbeitszeit, {}); // gerechnet: nichts zu sagen als die Seite
        QPrinter drucker;
        TPreview vorschau(nullptr, drucker, m_daten, true);
        QAccessibleInterface *seite = QAccessible::queryAccessibleInterface(vorschau.Ausschnitt());
        QCOMPARE(seite->text(QAccessible::Name), QStringLiteral("Seite"));
        QCOMPARE(seite->text(QAccessible::Description), QStringLiteral("Seite der Stempelkarte Oktober"));
        // Die Seite liest sich wie ein schreibgeschütztes Dokument: Ab geht Zeile für Zeile, Strg+Rechts
        // Wort für Wort, und der Vorleser liest die Zeile an der Schreibmarke.
        QAccessibleTextInterface *lesen = seite->textInterface();
        // The position checks below depend on the text interface and would dereference null
        // without it.
        QVERIFY(lesen);
        const QStringList zeilen = seite->text(QAccessible::Value).split(QLatin1Char('\n'));
        QVERIFY(zeilen.size() > 20);
        vorschau.show();
        QVERIFY(QTest::qWaitForWindowExposed(&vorschau));
        QCOMPARE(lesen->cursorPosition(), 0);
        int anfang = 0;
        for (int zeile = 1; zeile < 4; ++zeile) {
            QTest::keyClick(vorschau.Ausschnitt(), Qt::Key_Down);
            anfang += static_cast<int>(zeilen[zeile - 1].size()) + 1;
            QCOMPARE(lesen->cursorPosition(), anfang);
            int von = 0, bis = 0;
            // Both sides are trimmed because text at a line boundary may include the line break,
            // and the lines of the page may have blanks at their edges.
            QCOMPARE(lesen->textAtOffset(lesen->cursorPosition(), QAccessible::LineBoundary, &von, &bis).trimmed(),
                zeilen[zeile].trimmed());
        }
        QTest::keyClick(vorschau.Ausschnitt(), Qt::Key_Up);
        QTest::keyClick(vorschau.Ausschnitt(), Qt::Key_Home, Qt::ControlModifier);
        QCOMPARE(lesen->cursorPosition(), 0);
        // Expects the first line to begin with blanks, so that the next word from position 0 is
        // the first word of the line. With "   AB CD" the caret would go to 3, and the rest from
        // there starts with "AB".
        QTest::keyClick(vorschau.Ausschnitt(), Qt::Key_Right, Qt::ControlModifier);
        const int wort = lesen->cursorPosition();
        QVERIFY(wort > 0 && zeilen[0].mid(wort).startsWith(zeilen[0].trimmed().section(QLatin1Char(' '), 0, 0)));
        QTest::keyClick(vorschau.Ausschnitt(), Qt::Key_End);
        // The first line starts at position 0, so its length is also the position of its end, in
        // front of the line break. Left then goes back by one character.
        QCOMPARE(lesen->cursorPosition(), zeilen[0].size());
        QTest::keyClick(vorschau.Ausschnitt(), Qt::Key_Left);
        QCOMPARE(lesen->cursorPosition(), zeilen[0].size() - 1);
    }

    void aufUndAbWechselnDenTagInDerSpalte()
    {
        TStempelkarte karte(nullptr, m_daten);
        karte.show();
        QVERIFY(QTest::qWaitForWindowExposed(&karte));
        // Looks the focus up anew on every call, because each key press may have moved it to
        // another field.
        auto fokus = [] {
            return QApplication::focusWidget()->objectName();
        };
        QCOMPARE(fokus(), QStringLiteral("beginnEdit_01"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up); // über Tag 1 hinaus: bleibt
        QCOMPARE(fokus(), QStringLiteral("beginnEdit_01"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(fokus(), QStringLiteral("endeEdit_01")); // Tab in der Tab-Folge der Karte
        // Fifteen steps from day 1 lead to day 16, the last one in the left half. The column stays
        // the same: the walk began in endeEdit and has to end there.
        for (int i = 0; i < 15; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QCOMPARE(fokus(), QStringLiteral("endeEdit_16"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down); // in die rechte Hälfte
        QCOMPARE(fokus(), QStringLiteral("endeEdit_17"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
        QCOMPARE(fokus(), QStringLiteral("endeEdit_16"));
    }

    void f1ZeigtDasThemaDesFensters()
    {
        auto fenster = std::make_unique<THauptWindow>(QStringLiteral("Gleitzeit"));
        fenster->Aufbauen();
        fenster->show();
        QVERIFY(QTest::qWaitForWindowExposed(fenster.get()));
        QTest::keyClick(fenster.get(), Qt::Key_F1);
        // The dialogs have the main window as parent but belong to this vector. It is declared
        // after the window and so is destroyed first. Each dialog then removes itself from its
        // parent, and nothing is deleted twice.
        std::vector<std::unique_ptr<TTransferDialog>> dialoge;
        dialoge.emplace_back(new TMonat(fenster.get(), m_daten));
        dialoge.emplace_back(new TStempelkarte(fenster.get(), m_daten));
        dialoge.emplace_back(new TArbeitszeit(fenster.get(), m_daten.Arbeitszeit));
        dialoge.emplace_back(new TPerson(fenster.get(), m_daten.Person));
        for (auto &dialog : dialoge) {
            dialog->show();
            QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
            // The key goes to the field that has the focus, as it would for a user, so F1 has to
            // get from there to the help of the dialog. The dialog must stay open meanwhile.
            QTest::keyClick(dialog->focusWidget(), Qt::Key_F1);
            QVERIFY(dialog->isVisible());
        }
        // The main window gave 1, then the dialogs in the order of the vector: month selection 3,
        // card 5, working time 6, person 7. The outer parentheses keep the commas of the list from
        // splitting the macro's arguments.
        QCOMPARE(m_hilfe, (QList<int> { 1, 3, 5, 6, 7 }));
    }

    void strgPDrucktAusDemHauptfenster()
    {
        auto fenster = std::make_unique<THauptWindow>(QStringLiteral("Gleitzeit"));
        fenster->Aufbauen();
        fenster->show();
        QVERIFY(QTest::qWaitForWindowExposed(fenster.get()));
        int druckdialoge = 0;
        // Counts the calls and returns at once. Exactly one call is expected, so a shortcut that
        // triggered printing twice would be noticed too.
        DruckDialogNahtSetzen([&](QWidget *, QPrinter &) {
            ++druckdialoge;
            return false;
        });
        QTest::keyClick(fenster.get(), Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(druckdialoge, 1);
    }

    void strgQBeendetUndSichert()
    {
        auto fenster = std::make_unique<THauptWindow>(QStringLiteral("Gleitzeit"));
        fenster->Aufbauen();
        fenster->show();
        QVERIFY(QTest::qWaitForWindowExposed(fenster.get()));
        // Written directly into the window's own data, past the person dialog. Daten() therefore
        // has to return a reference, otherwise the name would go into a copy and not be saved.
        std::strcpy(fenster->Daten().Person.Name, "Strg Q");
        QTest::keyClick(fenster.get(), Qt::Key_Q, Qt::ControlModifier);
        QVERIFY(!fenster->isVisible());
        // A fresh object filled from storage shows that the name was really written when the
        // window closed. Looking at the window's data would only confirm the strcpy.
        TGleitzeitDaten gelesen;
        DatenLaden(gelesen);
        QCOMPARE(QByteArray(gelesen.Person.Name), QByteArray("Strg Q"));
    }

    void monatsauswahlPfeileWaehlenInDerListe()
    {
        m_daten.AktMonat = 4;
        TMonat auswahl(nullptr, m_daten);
        auswahl.show();
        QVERIFY(QTest::qWaitForWindowExposed(&auswahl));
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("schalterButton"));
        // Starting from row 4, the keys lead to 5, 6, 0, 11 and 10. The focus stays on the button
        // throughout while the selection moves in the list, so Return can confirm straight away.
        for (const auto &[taste, monat] : { std::pair { Qt::Key_Down, 5 },
                 std::pair { Qt::Key_Down, 6 },
                 std::pair { Qt::Key_Home, 0 },
                 std::pair { Qt::Key_End, 11 },
                 std::pair { Qt::Key_Up, 10 } }) {
            QTest::keyClick(QApplication::focusWidget(), taste);
            QCOMPARE(auswahl.findChild<QListWidget *>()->currentRow(), monat);
            QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("schalterButton"));
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(auswahl.result(), int(TTransferDialog::Ok));
        // Counted from 0 like AktMonat: the last key, Up, went from 11 to 10, and the dialog has
        // to hand over exactly this row.
        QCOMPARE(auswahl.GewaehlterMonat(), 10);
    }

    void derKnopfFuerEnterIstAlsVorgabeMarkiert()
    {
        std::vector<std::unique_ptr<TTransferDialog>> dialoge;
        dialoge.emplace_back(new TMonat(nullptr, m_daten));
        dialoge.emplace_back(new TStempelkarte(nullptr, m_daten));
        dialoge.emplace_back(new TArbeitszeit(nullptr, m_daten.Arbeitszeit));
        dialoge.emplace_back(new TPerson(nullptr, m_daten.Person));
        for (auto &dialog : dialoge) {
            // The button is checked after showing, since QDialog can choose a default button by
            // itself while it is being shown.
            dialog->show();
            QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
            QVERIFY2(dialog->findChild<QPushButton *>(QStringLiteral("schalterButton"))->isDefault(),
                qPrintable(dialog->objectName()));
        }
    }

    void ergebnisseNachEinerEingabeSindVeraltet()
    {
        // Array indices start at 0 and object names at 1: Beginn[0] is shown in beginnEdit_01, and
        // the hand entry in index 1 appears in stundenEdit_02.
        std::strcpy(m_daten.Karte[0].Beginn[0], "7:00"); // ein Tag mit Uhrzeiten, zuletzt gerechnet
        std::strcpy(m_daten.Karte[0].Ende[0], "15:00");
        std::strcpy(m_daten.Karte[0].Stunden[0], "7.55");
        std::strcpy(m_daten.Karte[0].Stunden[1], "4");
        std::strcpy(m_daten.Karte[0].Beginn[1], "H");
        KarteBerechnen(m_daten.Karte[0], m_daten.Arbeitszeit, {}); // gerechnet: die Ergebnisse gelten
        std::strcpy(m_daten.Karte[0].Beginn[1], "h"); // klein, wie getippt und ohne Berechn. bestätigt
        TStempelkarte karte(nullptr, m_daten);
        karte.show();
        QVERIFY(QTest::qWaitForWindowExposed(&karte));
        // Veraltet returns a text for the widget, and an empty one means that the value still
        // holds.
        auto veraltet = [&](const char *objekt) {
            return !Veraltet(karte.findChild<QWidget *>(QString::fromLatin1(objekt))).isEmpty();
        };
        QVERIFY(!veraltet("gazFolgemonatLabel")); // beim Öffnen gilt, was gespeichert ist
        // Das Anzeigen ändert die Karte nicht, nicht einmal die Großschreibung des Handeintrags.
        const QByteArray vorher(reinterpret_cast<const char *>(&m_daten.Karte[0]), sizeof(TMonatsKarte));
        // The 7 goes into day 3, which was empty, and still the calculated hours of day 1 become
        // outdated. One entry affects every result on the card, not just its own row.
        QTest::keyClicks(karte.findChild<QLineEdit *>(QStringLiteral("beginnEdit_03")), QStringLiteral("7"));
        for (const char *objekt : { "summeLabel", "sollstundenLabel", "gazFolgemonatLabel", "stundenEdit_01" })
            QVERIFY2(veraltet(objekt), objekt);
        // Day 2 has the code for a hand entry, and its 4 hours are an input. Recalculating would
        // not replace them, so they cannot become outdated.
        QVERIFY(!veraltet("stundenEdit_02")); // von Hand eingetragen: rechnet niemand
        const auto beschreibung = [&](const char *objekt) {
            return karte.findChild<QWidget *>(QString::fromLatin1(objekt))->accessibleDescription();
        };
        QCOMPARE(beschreibung("summeLabel"), QStringLiteral("Dezimalstunden, nicht neu berechnet."));
        QVERIFY(karte.findChild<QWidget *>(QStringLiteral("summeLabel"))
                    ->toolTip()
                    .contains(QStringLiteral("nicht neu berechnet")));
        // Compares the whole structure byte by byte with the state before typing. Neither the 7
        // nor a capital H may have reached it: up to this point the entry lives in the fields
        // alone.
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(&m_daten.Karte[0]), sizeof(TMonatsKarte)), vorher);

        QTest::mouseClick(karte.findChild<QPushButton *>(QStringLiteral("berechnenButton")), Qt::LeftButton);
        QVERIFY(!veraltet("summeLabel"));
        QVERIFY(!veraltet("stundenEdit_01"));
        // The addition about the missing calculation has gone again, while the part that says what
        // the value is remains, as the next check shows.
        QVERIFY(!beschreibung("summeLabel").contains(QStringLiteral("berechnet")));
        QVERIFY(!beschreibung("summeLabel").isEmpty()); // was der Wert ist, bleibt
    }

    void felderSagenWasSieNichtAnnehmen()
    {
        TPerson dialog(nullptr, m_daten.Person);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto *name = dialog.findChild<QLineEdit *>(QStringLiteral("nameEdit"));
        auto hinweis = [](QLineEdit *edit) {
            return LetzterHinweis(edit);
        };
        QApplication::clipboard()->setText(QStringLiteral("Łukasz"));
        // One character that cannot be stored rejects the whole paste. The field stays empty
        // instead of taking the rest of the word, which would be a mutilated name.
        name->paste();
        QCOMPARE(name->text(), QString());
        QCOMPARE(hinweis(name), QStringLiteral("„Ł“ lässt sich in der Datei nicht speichern."));
        // Ein Zeichen jenseits der BMP ist in UTF-16 ein Paar: genannt wird das ganze Zeichen.
        QApplication::clipboard()->setText(QStringLiteral("ab\U0001F600"));
        name->paste();
        QCOMPARE(name->text(), QString());
        QCOMPARE(hinweis(name), QStringLiteral("„\U0001F600“ lässt sich in der Datei nicht speichern."));
        QApplication::clipboard()->setText(QStringLiteral("a\tb"));
        name->paste();
        QVERIFY2(hinweis(name).startsWith(QStringLiteral("Steuerzeichen")), qPrintable(hinweis(name)));

        // Zu lang eingefügt: gekürzt, und das Feld sagt es.
        QApplication::clipboard()->setText(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
        name->paste();
        // The field is still empty because the three pastes before were rejected. Of the 26
        // letters the first 19 fit, A to S.
        QCOMPARE(name->text(), QStringLiteral("ABCDEFGHIJKLMNOPQRS"));
        QCOMPARE(hinweis(name), QStringLiteral("Das Feld fasst höchstens 19 Zeichen. Der Rest wurde abgeschnitten."));

        // Erst zusammensetzen, dann kürzen: ein zerlegtes "René" passt in vier Zeichen.
        TArbeitszeit arbeitszeit(nullptr, m_daten.Arbeitszeit);
        arbeitszeit.show();
        QVERIFY(QTest::qWaitForWindowExposed(&arbeitszeit));
        auto *taeglich = arbeitszeit.findChild<QLineEdit *>(QStringLiteral("taeglArbeitszeitEdit"));
        // Makes room, so that the limit of 4 applies to the pasted text alone. "Rene" with a
        // separate accent has 5 UTF-16 units, composed it has 4. Cutting first would lose the
        // accent and leave "Rene".
        taeglich->clear();
        QApplication::clipboard()->setText(QStringLiteral("Rene\u0301"));
        taeglich->paste();
        QCOMPARE(taeglich->text(), QStringLiteral("René"));
        QTest::keyClicks(taeglich, QStringLiteral("x")); // ein fünftes Zeichen nimmt es nicht
        QCOMPARE(taeglich->text(), QStringLiteral("René"));
        // This hint lacks the sentence about the rest being cut off: a typed character too many is
        // refused, and nothing was shortened.
        QCOMPARE(hinweis(taeglich), QStringLiteral("Das Feld fasst höchstens 4 Zeichen."));
    }

    void werteNennenBeschriftungUndWertJedesZeichenEinmal()
    {
        std::strcpy(m_daten.Karte[0].GazFolgemonat, "1.85");
        std::strcpy(m_daten.Karte[0].Beginn[0], "16:15");
        std::strcpy(m_daten.Karte[0].Name, "Erika Muster");
        TStempelkarte karte(nullptr, m_daten);
        karte.show();
        QVERIFY(QTest::qWaitForWindowExposed(&karte));
        // Name and value are kept apart on purpose. A value repeated in the name would be read out
        // twice, and one missing from the text interface could not be explored character by
        // character.
        for (const auto &[objekt, name, wert] : { std::tuple { "gazFolgemonatLabel", "GAZ Folgemonat", "1.85" },
                 std::tuple { "nameLabel", "Name", "Erika Muster" },
                 std::tuple { "monatLabel", "Monat", "1" },
                 std::tuple { "beginnEdit_01", "Tag 1 Sonntag, Feiertag: Neujahr Beginn", "16:15" } }) {
            QAccessibleInterface *zugang = Zugang(&karte, objekt);
            QCOMPARE(zugang->text(QAccessible::Name), QString::fromUtf8(name));
            QAccessibleTextInterface *text = zugang->textInterface();
            QVERIFY2(text, objekt);
            QCOMPARE(text->text(0, text->characterCount()), QString::fromUtf8(wert));
            // Jeder Lauf deckt jedes Zeichen: wer die Läufe aneinanderfügt, verliert keines.
            for (int stelle = 0; stelle < text->characterCount(); ++stelle) {
                // Preset to -1 so that a call that leaves them untouched fails the check below.
                // For "16:15" a single run from 0 to 5 is enough: at position 4 it gives 0 <= 4
                // and 5 > 4. The end is exclusive.
                int von = -1;
                int bis = -1;
                text->attributes(stelle, &von, &bis);
                QVERIFY2(von <= stelle && bis > stelle, objekt);
            }
        }
        // Der eigene Name gilt vor der Tagesnummer daneben; ein Wert gehört zu seiner Beschriftung.
        for (const auto &[partner, art] : Zugang(&karte, "beginnEdit_01")->relations())
            QVERIFY2(!(art & QAccessible::Label), qPrintable(partner->text(QAccessible::Name)));
        // Collected over all label partners, since one that carries the right name is sufficient.
        bool beschriftet = false;
        for (const auto &[partner, art] : Zugang(&karte, "gazFolgemonatLabel")->relations(QAccessible::Label))
            beschriftet |= partner->text(QAccessible::Name) == QStringLiteral("GAZ Folgemonat");
        QVERIFY(beschriftet);
        // Die Tage liegen in einer Tabelle; die Ergebnisse nicht.
        QCOMPARE(Zugang(&karte, "beginnEdit_01")->parent()->role(), QAccessible::Table);
        QCOMPARE(Zugang(&karte, "beginnEdit_01")->parent()->text(QAccessible::Name), QStringLiteral("Tage"));
        // The result label hangs directly below the dialog, while the parent of a day field is the
        // table named "Tage".
        QCOMPARE(Zugang(&karte, "gazFolgemonatLabel")->parent()->object(), &karte);

        // "Berechn." sagt jedes Ergebnis mit seiner Beschriftung an.
        QTest::keyClick(karte.findChild<QLineEdit *>(QStringLiteral("endeEdit_01")), Qt::Key_B, Qt::AltModifier);
        QTRY_VERIFY(Angesagt(&karte).startsWith(QStringLiteral("Berechnet: "))); // der Knopf drückt sich verzögert
        // Copied once the wait has succeeded, so that the checks below refer to one and the same
        // announcement.
        const QString ansage = Angesagt(&karte);
        for (const char *ergebnis : { "Summe",
                 "Sollstunden",
                 "pers. Sollstd.",
                 "Arbeitsstd.",
                 "bez. Fehlzeit",
                 "ges. bez. Std.",
                 "GAZ Folgemonat" }) {
            // The blank after the label belongs to the search text: a value has to follow. For the
            // last result the value itself is also compared with what the label shows.
            QVERIFY2(ansage.contains(QStringLiteral("%1 ").arg(QString::fromUtf8(ergebnis))), qPrintable(ansage));
        }
        QVERIFY2(ansage.contains(QStringLiteral("GAZ Folgemonat ")
                     + karte.findChild<QLabel *>(QStringLiteral("gazFolgemonatLabel"))->text()),
            qPrintable(ansage));
    }

    void zugriffstastenSindEindeutigUndTippenNie()
    {
        std::vector<std::unique_ptr<QWidget>> fenster;
        fenster.emplace_back(new TMonat(nullptr, m_daten));
        fenster.emplace_back(new TStempelkarte(nullptr, m_daten));
        fenster.emplace_back(new TArbeitszeit(nullptr, m_daten.Arbeitszeit));
        fenster.emplace_back(new TPerson(nullptr, m_daten.Person));
        QPrinter drucker;
        fenster.emplace_back(new TDruckereinrichtung(nullptr, drucker));
        for (auto &dialog : fenster) {
            QStringList tasten;
            for (QAbstractButton *knopf : dialog->findChildren<QAbstractButton *>()) {
                // Each button of these dialogs must have an access key, so a text without an
                // ampersand fails at once. The letter after it counts, in lower case, because Alt
                // with a letter does not distinguish case.
                const qsizetype stelle = knopf->text().indexOf(QLatin1Char('&'));
                QVERIFY2(stelle >= 0, qPrintable(knopf->text()));
                tasten << knopf->text().mid(stelle + 1, 1).toLower();
            }
            for (QLabel *beschriftung : dialog->findChildren<QLabel *>()) {
                const qsizetype stelle = beschriftung->text().indexOf(QLatin1Char('&'));
                // QLabel treats the ampersand as an access key only if the label has a buddy.
                // Without one it is ordinary text and cannot collide with a button.
                if (stelle >= 0 && beschriftung->buddy())
                    tasten << beschriftung->text().mid(stelle + 1, 1).toLower();
            }
            QStringList einmal = tasten;
            einmal.removeDuplicates();
            QVERIFY2(einmal.size() == tasten.size(), qPrintable(dialog->objectName() + tasten.join(QLatin1Char(' '))));
        }

        // Alt+B rechnet aus dem Feld heraus; Alt mit einem Buchstaben ohne Knopf tippt nichts.
        std::strcpy(m_daten.Karte[0].Beginn[0], "7:00");
        std::strcpy(m_daten.Karte[0].Ende[0], "15:00");
        TStempelkarte karte(nullptr, m_daten);
        karte.show();
        QVERIFY(QTest::qWaitForWindowExposed(&karte));
        // An empty field of another day, so a letter typed by mistake would show up at once. The
        // times needed for the calculation are in day 1.
        auto *beginn = karte.findChild<QLineEdit *>(QStringLiteral("beginnEdit_02"));
        beginn->setFocus();
        QTest::keyClick(beginn, Qt::Key_X, Qt::AltModifier);
        QTest::keyClick(beginn, Qt::Key_B, Qt::AltModifier);
        QCOMPARE(beginn->text(), QString());
        // Waits because the button acts with a short delay after the key. A filled sum shows that
        // Alt+B reached the calculation from inside the field.
        QTRY_VERIFY(!karte.findChild<QLabel *>(QStringLiteral("summeLabel"))->text().isEmpty());
        // Auch aus einem Wert, den man mit Tab erreicht hat: er bleibt erreichbar, behält den Fokus
        // und zeigt das neue Ergebnis.
        QVERIFY(QTest::qWaitForWindowActive(&karte));
        auto *summe = karte.findChild<QLabel *>(QStringLiteral("summeLabel"));
        QTRY_COMPARE(summe->focusPolicy(), Qt::StrongFocus);
        summe->setFocus();
        QVERIFY(summe->hasFocus());
        // Remembered before the end of day 1 changes from 15:00 to 16:00. One more hour has to
        // give a different sum, so the wait below cannot succeed on the old result.
        const QString vorher = summe->text();
        karte.findChild<QLineEdit *>(QStringLiteral("endeEdit_01"))->setText(QStringLiteral("16:00"));
        QTest::keyClick(summe, Qt::Key_B, Qt::AltModifier);
        QTRY_VERIFY(summe->text() != vorher);
        QVERIFY(summe->hasFocus());
        QCOMPARE(summe->focusPolicy(), Qt::StrongFocus);
        // Paints the label once while it has the focus and so runs its drawing code for that
        // state.
        QVERIFY(!summe->grab().isNull());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::AltModifier);
        QTRY_COMPARE(karte.result(), int(TTransferDialog::Ok));
    }

    // Unlike strgQBeendetUndSichert, this leaves the data as it is: closing must not depend on
    // something having been changed.
    void strgQBeendetAusDemHauptfenster()
    {
        auto fenster = std::make_unique<THauptWindow>(QStringLiteral("Gleitzeit"));
        fenster->Aufbauen();
        fenster->show();
        QVERIFY(QTest::qWaitForWindowExposed(fenster.get()));
        QTest::keyClick(fenster.get(), Qt::Key_Q, Qt::ControlModifier);
        QVERIFY(!fenster->isVisible());
    }

    void abweisungenWerdenAngesagt()
    {
        TStempelkarte karte(nullptr, m_daten);
        karte.show();
        QVERIFY(QTest::qWaitForWindowExposed(&karte));
        auto *beginn = karte.findChild<QLineEdit *>(QStringLiteral("beginnEdit_01"));
        QApplication::clipboard()->setText(QStringLiteral("9:00→"));
        beginn->paste();
        // The time in front of the arrow would fit on its own, but the paste is rejected as a
        // whole, and the announcement has to be there immediately, without waiting for the event
        // loop.
        QCOMPARE(beginn->text(), QString());
        QCOMPARE(Angesagt(&karte), QStringLiteral("„→“ lässt sich in der Datei nicht speichern."));
        QApplication::clipboard()->setText(QStringLiteral("12:30:45"));
        beginn->paste();
        // The field holds 5 characters, so "12:30:45" becomes "12:30". This time something was
        // taken over, and the announcement says that the rest was cut.
        QCOMPARE(beginn->text(), QStringLiteral("12:30"));
        QCOMPARE(Angesagt(&karte), QStringLiteral("Das Feld fasst höchstens 5 Zeichen. Der Rest wurde abgeschnitten."));
        // Die Ansage ist eine Benachrichtigung, die am Schirm nichts verdeckt und keinen Fokus nimmt.
        auto *ansage = karte.findChild<QWidget *>(QStringLiteral("ansage"));
        QCOMPARE(QAccessible::queryAccessibleInterface(ansage)->role(), QAccessible::Notification);
        QVERIFY(!ansage->isVisible());
        QCOMPARE(ansage->focusPolicy(), Qt::NoFocus);
    }

    void einfgSchaltetAufUeberschreiben()
    {
        // The dialog does not copy the mode: changes made to this object later take effect while
        // typing. It therefore has to live longer than the card and is declared first.
        TEingabeModus modus;
        TStempelkarte karte(nullptr, m_daten);
        karte.EingabeModusSetzen(modus);
        karte.show();
        QVERIFY(QTest::qWaitForWindowExposed(&karte));
        auto *ende = karte.findChild<QLineEdit *>(QStringLiteral("endeEdit_01"));
        ende->setFocus();
        QTest::keyClicks(ende, QStringLiteral("16:15"));
        modus.Ueberschreiben = true;
        ende->setCursorPosition(0);
        // The field already holds its maximum of 5 characters. Replacing keeps the length, so "07"
        // over "16" turns "16:15" into "07:15", where inserting would be refused.
        QTest::keyClicks(ende, QStringLiteral("07"));
        QCOMPARE(ende->text(), QStringLiteral("07:15"));
        // Built by hand because the arrow character has no key code of its own; the text in the
        // event is what the field has to judge. The caret must stay at 2, behind the "07".
        QKeyEvent pfeil(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("→"));
        QApplication::sendEvent(ende, &pfeil); // abgewiesen: nichts ersetzt, der Cursor bleibt
        QCOMPARE(ende->text(), QStringLiteral("07:15"));
        QCOMPARE(ende->cursorPosition(), 2);
        ende->end(false);
        QTest::keyClicks(ende, QStringLiteral("x")); // am Ende: wie Einfügen, und das Feld ist voll
        QCOMPARE(ende->text(), QStringLiteral("07:15"));
        modus.Ueberschreiben = false;
        ende->setCursorPosition(0);
        // Back in insert mode, Delete first removes the 0 and leaves "7:15", four characters. That
        // makes room for the 1 at the front, giving "17:15".
        QTest::keyClick(ende, Qt::Key_Delete);
        QTest::keyClicks(ende, QStringLiteral("1"));
        QCOMPARE(ende->text(), QStringLiteral("17:15"));
    }

    void veraltetBleibtLesbarUndDerFokusSichtbar_data()
    {
        QTest::addColumn<bool>("dunkel");
        QTest::newRow("hell") << false;
        QTest::newRow("dunkel") << true;
    }
    void veraltetBleibtLesbarUndDerFokusSichtbar()
    {
        QFETCH(bool, dunkel);
        // The palette belongs to the whole application, so a dark one would still apply in later
        // tests. It is put back at the end.
        const QPalette vorher = QApplication::palette();
        if (dunkel) {
            // Eine dunkle Palette wie die dunkler Arbeitsumgebungen: der Fokus in Mittelblau.
            QPalette nacht;
            nacht.setColor(QPalette::Window, QColor(0x35, 0x35, 0x35));
            nacht.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xee));
            nacht.setColor(QPalette::Base, QColor(0x23, 0x23, 0x23));
            nacht.setColor(QPalette::Text, QColor(0xee, 0xee, 0xee));
            nacht.setColor(QPalette::Button, QColor(0x35, 0x35, 0x35));
            nacht.setColor(QPalette::ButtonText, QColor(0xee, 0xee, 0xee));
            // A deliberately hard case: by the WCAG formula this blue reaches roughly 1.6:1
            // against the window colour and 2.0:1 against the field. A focus frame in the plain
            // highlight colour would miss the 3:1 required below.
            nacht.setColor(QPalette::Highlight, QColor(0x2a, 0x52, 0x8a));
            // Has to come after the general colours, because setColor without a group writes to
            // all groups and would overwrite it. By the WCAG formula this grey gives about 1.5:1
            // on the window and 1.9:1 in the field, so showing outdated values in the disabled
            // colour would fail below.
            nacht.setColor(QPalette::Disabled, QPalette::Text, QColor(0x50, 0x50, 0x50));
            nacht.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x50, 0x50, 0x50));
            QApplication::setPalette(nacht);
        }
        std::strcpy(m_daten.Karte[0].Beginn[0], "7:00");
        std::strcpy(m_daten.Karte[0].Ende[0], "15:00");
        KarteBerechnen(m_daten.Karte[0], m_daten.Arbeitszeit, {}); // gerechnet: frisch beim Öffnen
        TStempelkarte karte(nullptr, m_daten);
        karte.show();
        QVERIFY(QTest::qWaitForWindowExposed(&karte));
        auto *summe = karte.findChild<QLabel *>(QStringLiteral("summeLabel"));
        auto *stunden = karte.findChild<QLineEdit *>(QStringLiteral("stundenEdit_01"));
        QVERIFY(!summe->font().italic());
        QTest::keyClicks(karte.findChild<QLineEdit *>(QStringLiteral("beginnEdit_02")), QStringLiteral("8"));
        // Veraltet: schräg, und gegen den Grund mindestens 4,5:1.
        QVERIFY(summe->font().italic());
        QVERIFY(stunden->font().italic());
        // Label and field are measured with their own colour roles, WindowText on Window and Text
        // on Base, since they stand on different backgrounds.
        const double aufFenster =
            Kontrast(summe->palette().color(QPalette::WindowText), summe->palette().color(QPalette::Window));
        const double imFeld =
            Kontrast(stunden->palette().color(QPalette::Text), stunden->palette().color(QPalette::Base));
        QVERIFY2(aufFenster >= 4.5, qPrintable(QString::number(aufFenster)));
        QVERIFY2(imFeld >= 4.5, qPrintable(QString::number(imFeld)));
        // Slant alone is not enough: the colour also has to differ from that of normal text,
        // within the contrast limit just checked.
        QVERIFY(summe->palette().color(QPalette::WindowText) != karte.palette().color(QPalette::WindowText));

        // Der Fokusrahmen am Rand des Feldes hebt sich gegen Feld und Fenster ab (3:1).
        auto *beginn = karte.findChild<QLineEdit *>(QStringLiteral("beginnEdit_03"));
        beginn->setFocus();
        QVERIFY(beginn->hasFocus());
        const QImage bild = beginn->grab().toImage();
        // Takes a point in the middle of the upper edge, one logical pixel down. The image is in
        // device pixels, so the row is 1 at a scale of 1 and 2 at a scale of 2.
        const QColor rand = bild.pixelColor(bild.width() / 2, static_cast<int>(bild.devicePixelRatio()));
        QVERIFY2(Kontrast(rand, beginn->palette().color(QPalette::Base)) >= 3.0, qPrintable(rand.name()));
        QVERIFY2(Kontrast(rand, karte.palette().color(QPalette::Window)) >= 3.0, qPrintable(rand.name()));
        QApplication::setPalette(vorher);
    }

    void cursorMeldungenErstNachDemFokus()
    {
        // Ein Feld wählt im FocusIn seinen Text aus, bevor Qt seinen Fokus meldet; beim Zeigen
        // eines Dialogs bekommt das erste Feld ein FocusIn, bevor das Fenster aktiv ist. Cursor
        // und Auswahl davor darf Orca nicht hören: es nähme sie als stillen Fokuswechsel und
        // sagte das Feld nicht an. Ob Qt den Empfänger ohne Vorleser ruft, hängt von der Version
        // ab; der Test schickt ihm Cursor, Auswahl und Fokus deshalb selbst, an den Stellen, an
        // denen Qt sie mit einem Vorleser schickt.
        TStempelkarte karte(nullptr, m_daten);
        karte.show();
        QVERIFY(QTest::qWaitForWindowActive(&karte));
        auto *beginn = karte.findChild<TFeldEdit *>(QStringLiteral("beginnEdit_01"));
        auto *ende = karte.findChild<TFeldEdit *>(QStringLiteral("endeEdit_01"));
        QTRY_COMPARE(QApplication::focusWidget(), beginn);
        // installUpdateHandler returns the handler it replaces. Installing null and putting the
        // old one back is thus a way to read the current one. The events below go through it and
        // not straight to CursorMeldungMerken, which does no filtering.
        const QAccessible::UpdateHandler melden = QAccessible::installUpdateHandler(nullptr);
        QAccessible::installUpdateHandler(melden);
        QVERIFY(melden);
        // Sends one caret, one selection and one insertion event. Where the first two are let
        // through, the field appears twice in the list; the insertion raises the counter in either
        // case.
        const auto cursorUndText = [melden](TFeldEdit *feld) {
            QAccessibleTextCursorEvent cursor(feld, 0);
            melden(&cursor);
            QAccessibleTextSelectionEvent auswahl(feld, 0, 0);
            melden(&auswahl);
            QAccessibleTextInsertEvent eingefuegt(feld, 0, QStringLiteral("7"));
            melden(&eingefuegt);
        };
        const auto fokusMelden = [melden](TFeldEdit *feld) {
            QAccessibleEvent fokus(feld, QAccessible::Focus);
            melden(&fokus);
        };
        TImFokusIn imFokusIn([&] {
            cursorUndText(ende);
        });
        // From here on, a FocusIn on this field sends its events before the focus has been
        // reported, just where the field itself selects its text.
        ende->installEventFilter(&imFokusIn);
        CursorMeldungen.clear();
        TextMeldungen = 0;
        // The focus is really in the first field. This report must not open the way for the events
        // of the other one that follow in the next line.
        fokusMelden(ende); // gemeldet, aber ohne Fokus
        cursorUndText(beginn); // Fokus, aber noch nicht gemeldet
        fokusMelden(beginn);
        cursorUndText(beginn);
        cursorUndText(ende); // ohne Fokus
        // Triggers the filter: the field is getting the focus, but the report follows two lines
        // later, so these caret and selection events have to be held back.
        ende->setFocus(Qt::TabFocusReason); // im FocusIn, vor der Meldung
        ende->removeEventFilter(&imFokusIn);
        fokusMelden(ende);
        cursorUndText(ende);
        cursorUndText(beginn);
        QStringList gehoert;
        for (const TCursorMeldung &meldung : CursorMeldungen) {
            QVERIFY(meldung.HatteFokus);
            gehoert << meldung.Name;
        }
        // Two of the six calls get through, the one right after the report for the first field and
        // the one right after the report for the second. Each contributes caret and selection,
        // which makes four entries.
        QCOMPARE(gehoert,
            (QStringList { QStringLiteral("Tag 1 Sonntag, Feiertag: Neujahr Beginn"),
                QStringLiteral("Tag 1 Sonntag, Feiertag: Neujahr Beginn"),
                QStringLiteral("Tag 1 Sonntag, Feiertag: Neujahr Ende"),
                QStringLiteral("Tag 1 Sonntag, Feiertag: Neujahr Ende") }));
        // cursorUndText ran six times, five times directly and once through the filter. Inserted
        // text is not held back, whether or not the field has the focus.
        QCOMPARE(TextMeldungen, 6); // jeder eingefügte Text
    }

    void seitenansichtUndDruckereinrichtungSprechen()
    {
        // Counted from 0, so the page has to show month 2.
        m_daten.AktMonat = 1;
        QPrinter drucker;
        drucker.setOutputFormat(QPrinter::PdfFormat);
        TPreview vorschau(nullptr, drucker, m_daten, true);
        vorschau.show();
        QVERIFY(QTest::qWaitForWindowExposed(&vorschau));
        QAccessibleInterface *seite = QAccessible::queryAccessibleInterface(vorschau.Ausschnitt());
        QVERIFY(seite->textInterface());
        QVERIFY(seite->state().readOnly);
        const QString zeilen = seite->textInterface()->text(0, seite->textInterface()->characterCount());
        QCOMPARE(zeilen.count(QLatin1Char('\n')), 42); // 43 Zeilen
        QVERIFY2(zeilen.contains(QStringLiteral("Stempelkarte")) && zeilen.contains(QStringLiteral("Monat:     2")),
            qPrintable(zeilen));
        QCOMPARE(QApplication::focusWidget(), vorschau.Ausschnitt());
        QTest::keyClick(vorschau.Ausschnitt(), Qt::Key_F1);
        QTest::keyClick(vorschau.Ausschnitt(), Qt::Key_D, Qt::AltModifier);
        // Alt+D has to reach the menu bar although the focus is on the page. The menu may react
        // late, hence the wait before its text is compared.
        QTRY_VERIFY(vorschau.findChild<QMenuBar *>()->activeAction());
        QCOMPARE(vorschau.findChild<QMenuBar *>()->activeAction()->text(), QStringLiteral("&Datei"));

        TDruckereinrichtung einrichtung(nullptr, drucker);
        einrichtung.show();
        QVERIFY(QTest::qWaitForWindowExposed(&einrichtung));
        auto *papier = einrichtung.findChild<QComboBox *>(QStringLiteral("papierCombo"));
        // The name consists of label and current choice, so both are heard on reaching the box. It
        // is asked for again after the key press below, because it has to follow the new choice.
        QCOMPARE(QAccessible::queryAccessibleInterface(papier)->text(QAccessible::Name),
            QStringLiteral("Papier: ") + papier->currentText());
        papier->setFocus();
        QTest::keyClick(papier, Qt::Key_Down);
        // The announcement contains the new choice without the label, since the user is already in
        // the box and has heard it.
        QCOMPARE(Angesagt(&einrichtung), papier->currentText());
        QCOMPARE(QAccessible::queryAccessibleInterface(papier)->text(QAccessible::Name),
            QStringLiteral("Papier: ") + papier->currentText());
        QTest::keyClick(papier, Qt::Key_F1);
        // One entry from the preview and one from the printer setup: both windows show the topic
        // of the main window.
        QCOMPARE(m_hilfe, (QList<int> { HilfeHauptfenster, HilfeHauptfenster }));
    }

private:
    // A pointer, so that cleanup() can delete the folder and init() can create a new one for the
    // next test.
    std::unique_ptr<QTemporaryDir> m_dir;
    // The dialogs are constructed with this object or parts of it, so tests enter their values
    // before they create the dialog.
    TGleitzeitDaten m_daten {};
    QList<int> m_hilfe;
};

// Creates the QApplication that widgets need and runs the test class. Because a class with
// Q_OBJECT is defined in this source file, its moc output has to be included afterwards.
QTEST_MAIN(TstBedienung)
#include "tst_bedienung.moc"
