// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

// Die Druckseite: ihre Zeilen, eine aufzeichnende Fläche, der echte Druck in ein PDF und die
// Vorschau mit ihrem festen, gelben Seitenfenster.

#include "dialog/ergebnis.h"
#include "dialog/meldung.h"
#include "printing/drucken.h"
#include "printing/druckereinrichtung.h"
#include "printing/malerflaeche.h"
#include "printing/preview.h"
#include "printing/seite.h"
#include "store/feldtext.h"
#include "store/gleitzeitdaten.h"
#include "timecard/berechnung.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstring>

namespace
{

// N is deduced from the array, so the size of the field travels with it into the span; a plain
// pointer would not compile here.
template <std::size_t N> void Setzen(char (&feld)[N], const char *text)
{
    FeldBytesSchreiben(std::span<char>(feld, N), text);
}

// Ein März mit einem 19 Zeichen langen Namen, einem sechsstelligen Wert und einem Umlaut.
TGleitzeitDaten Gefuellt()
{
    // Index 2 is March: month indices start at 0, and the page prints the index plus one, here 3.
    TGleitzeitDaten daten;
    daten.Vorbelegen();
    // \xF6 is one byte, the ö of Latin-1. The escape ends there because p is not a hex digit; a
    // letter from a to f right after it would be swallowed into the number.
    Setzen(daten.Person.Name, "Abcdefghij Klmn\xF6pqr");
    Setzen(daten.Person.AbtNr, "D-17");
    Setzen(daten.Person.PersNr, "123456789");
    daten.KarteVorbereiten(2);
    TMonatsKarte &karte = daten.Karte[2];
    // Differs from Person.Name so that the tests can tell which of the two names ends up on the
    // page.
    Setzen(karte.Name, "alter Name");
    Setzen(karte.Beginn[0], "7:30");
    Setzen(karte.Ende[0], "16:15");
    Setzen(karte.Stunden[0], "8.00");
    // Day 2 has a letter and no hours, day 3 a letter together with hours, so both kinds of line
    // get formatted.
    Setzen(karte.Beginn[1], "U");
    Setzen(karte.Beginn[2], "H");
    Setzen(karte.Stunden[2], "-10.25");
    Setzen(karte.GazVormonat, "5.5");
    Setzen(karte.Arbeitsstunden, "123.45");
    Setzen(karte.GazFolgemonat, "-9.75");
    Setzen(karte.BezFehlzeit, "14.40");
    Setzen(karte.GesBezStunden, "42.35");
    // A marker: the page must not show this field, and the line test searches all lines for this
    // word.
    Setzen(karte.Summe, "nie");
    return daten;
}

// Owns its text, because the view handed to Text() is only guaranteed to be valid during that
// call.
struct TAufruf {
    int x;
    int y;
    std::string text;
};

// Stands in for a painting surface: it answers resolution and metrics with fixed numbers and
// records what it is asked to draw, so positions can be checked without fonts or a printer.
class TAufzeichnung : public TZeichenflaeche
{
public:
    // 12 point at 300 dots per inch is 300 * 12 / 72 = 50 pixels, which is the font height the
    // test expects.
    int Aufloesung = 300;
    TSchriftWunsch Wunsch;
    std::vector<TAufruf> Aufrufe;

    [[nodiscard]] int VertikaleAufloesung() const override
    {
        return Aufloesung;
    }
    void SchriftWaehlen(const TSchriftWunsch &wunsch) override
    {
        Wunsch = wunsch;
    }
    [[nodiscard]] TTextMetrik Metrik() const override
    {
        // Height 59 and leading 3 give a line spacing of 62, the factor in the expected y values.
        return { 59, 3 };
    }
    void Text(int x, int y, std::string_view zeile) override
    {
        Aufrufe.push_back({ x, y, std::string(zeile) });
    }
};

// Runs a program to its end and returns its standard output read as UTF-8. If it does not start or
// takes longer than 30 seconds, a marker text comes back instead, which then shows up in the
// message of the failing check.
QString Ausfuehren(const QString &programm, const QStringList &argumente)
{
    QProcess prozess;
    prozess.start(programm, argumente);
    if (!prozess.waitForFinished(30000))
        return QStringLiteral("<%1 lief nicht>").arg(programm);
    return QString::fromUtf8(prozess.readAllStandardOutput());
}

// Der Text der ersten Seite einer PDF-Datei, wie pdftotext ihn mit art (-layout, -bbox) gibt.
QString ErsteSeite(const QString &pdf, const QString &art)
{
    // The range 1 to 1 keeps further copies out of the text, and the final dash sends the result
    // to standard output instead of a file.
    return Ausfuehren(QStringLiteral("pdftotext"),
        { art,
            QStringLiteral("-f"),
            QStringLiteral("1"),
            QStringLiteral("-l"),
            QStringLiteral("1"),
            pdf,
            QStringLiteral("-") });
}

} // namespace

// Qt Test runs the private slots as test cases; a slot ending in _data supplies the rows for the
// slot of the same name, and cleanup() runs after each case and each row.
class TstDrucken : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        // The seams are global and several tests install lambdas that capture their locals by
        // reference. Without this reset a later test could call into variables that are gone. It
        // also runs when a check has failed and left the test early.
        DruckDialogNahtSetzen({});
        MeldungsNahtSetzen({});
    }

    void dieDreiundvierzigZeilen()
    {
        const std::vector<std::string> zeilen = SeitenZeilen(Gefuellt());
        // 5 header lines, 2 empty ones, 31 days, 2 empty ones and 3 summary lines make 43. Day d
        // stands at index d + 6, so day 31 is at 37.
        QCOMPARE(zeilen.size(), std::size_t(43));
        QCOMPARE(zeilen[0], std::string("                          Stempelkarte"));
        QCOMPARE(zeilen[1], std::string("Name:      Abcdefghij Klmn\xF6pqr")); // aus Person, nicht aus der Karte
        QCOMPARE(zeilen[2], std::string("Abt. Nr:   D-17"));
        QCOMPARE(zeilen[3], std::string("Pers. Nr:  123456789"));
        QCOMPARE(zeilen[4], std::string("Monat:     3"));
        QCOMPARE(zeilen[5], std::string());
        QCOMPARE(zeilen[6], std::string());
        // Two characters for the day and three columns of eight make 26 characters; days without
        // entries are padded to the same length. Day 3 below comes to 27.
        QCOMPARE(zeilen[7], std::string(" 1    7:30   16:15    8.00"));
        QCOMPARE(zeilen[8], std::string(" 2       U                "));
        QCOMPARE(zeilen[9], std::string(" 3       H           -10.25")); // sechs Zeichen schieben die Zeile
        QCOMPARE(zeilen[37], std::string("31                        "));
        QCOMPARE(zeilen[38], std::string());
        QCOMPARE(zeilen[40], std::string("Gleitzeit Vormonat:   5.5         ges. Arbeitsstunden: 123.45"));
        QCOMPARE(zeilen[41], std::string("        Folgemonat: -9.75         bez. Fehlzeit:       14.40"));
        QCOMPARE(zeilen[42], std::string("                                ges. bez. Stunden:     42.35"));
        // Neither the year nor the marker from the Summe field may turn up on the page.
        for (const std::string &zeile : zeilen)
            QVERIFY(zeile.find("1995") == std::string::npos && zeile.find("nie") == std::string::npos);
    }

    void aufzeichnendeFlaeche()
    {
        TAufzeichnung flaeche;
        ZeichneStempelkarte(Gefuellt(), flaeche);
        // 300 / 6 = 50, passed on with a negative sign.
        QCOMPARE(flaeche.Wunsch.Hoehe, -50);
        QCOMPARE(flaeche.Wunsch.Gewicht, 400);
        QCOMPARE(flaeche.Aufrufe.size(), std::size_t(43 - 4)); // leere Zeilen werden nicht gezeichnet
        QCOMPARE(flaeche.Aufrufe[0].y, 10);
        QCOMPARE(flaeche.Aufrufe[5].y, 10 + 7 * 62); // Tag 1 in Zeile 7, Abstand 59 + 3
        QCOMPARE(flaeche.Aufrufe.back().y, 10 + 42 * 62);
        for (const TAufruf &aufruf : flaeche.Aufrufe)
            QCOMPARE(aufruf.x, 10);
        // The height is the resolution divided by 6, rounded and negated: 96 / 6 = 16 and 600 / 6
        // = 100.
        QCOMPARE(SchriftHoehe(96), -16);
        QCOMPARE(SchriftHoehe(600), -100);
        QCOMPARE(SchriftHoehe(100), -17); // 16,67 aufgerundet
        QCOMPARE(SchriftHoehe(3), -1); // 0,5 geht aufwärts
    }

    void druckInsPdf_data()
    {
        QTest::addColumn<int>("exemplare");
        QTest::addColumn<double>("druckerRand"); // die Ränder, die der Drucker schon hat, in mm
        // The expected value is the larger of the printer's own margin and MindestRandMm: 4 mm is
        // not enough and the minimum applies, while 25 mm stays 25 mm.
        QTest::addColumn<double>("seitenRand"); // wo die Seite mindestens beginnt, in mm
        QTest::addColumn<int>("papier");
        QTest::newRow("ein-exemplar") << 1 << 0.0 << MindestRandMm << int(QPageSize::A4);
        QTest::newRow("drei-exemplare") << 3 << 4.0 << MindestRandMm << int(QPageSize::A4);
        QTest::newRow("breite-druckerraender") << 1 << 25.0 << 25.0 << int(QPageSize::A4);
        // 12 Punkt passen nicht auf A5 hoch: die Seite wird kleiner, aber ganz gedruckt.
        QTest::newRow("a5-hoch") << 1 << 0.0 << MindestRandMm << int(QPageSize::A5);
    }
    void druckInsPdf()
    {
        QFETCH(int, exemplare);
        QFETCH(double, druckerRand);
        QFETCH(double, seitenRand);
        QFETCH(int, papier);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("karte.pdf"));
        const TGleitzeitDaten daten = Gefuellt();
        QPrinter drucker(QPrinter::HighResolution);
        // Starts as true and is cleared only inside the seam, so the check after printing proves
        // that KarteDrucken went through the seam.
        bool seitenbereichAngeboten = true;
        // Plays the user in the print dialog: it sets format, file, copies, paper and margins on
        // the printer it is given. Returning true stands for accepting the dialog.
        DruckDialogNahtSetzen([&](QWidget *, QPrinter &p) {
            seitenbereichAngeboten = false;
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(pdf);
            p.setCopyCount(exemplare);
            p.setPageSize(QPageSize(static_cast<QPageSize::PageSizeId>(papier)));
            // Comes after the page size, so the margins apply to the paper of this row.
            p.setPageMargins(QMarginsF(druckerRand, druckerRand, druckerRand, druckerRand), QPageLayout::Millimeter);
            return true;
        });
        KarteDrucken(nullptr, drucker, daten);
        QVERIFY(!seitenbereichAngeboten);
        QCOMPARE(drucker.docName(), QStringLiteral("Stempelkarte März 1995 – Abcdefghij Klmnöpqr"));

        const QString info = Ausfuehren(QStringLiteral("pdfinfo"), { pdf });
        // Each copy is a page of its own in the PDF, so three copies give three pages. The line
        // break after the number keeps 1 from matching 10 or 12.
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages: +%1\n").arg(exemplare))), qPrintable(info));
        for (const QString &angabe : { QStringLiteral("Title: +Stempelkarte März 1995 – Abcdefghij Klmnöpqr"),
                 QStringLiteral("Creator: +Gleitzeit " GLEITZEIT_VERSION) }) {
            // With MultilineOption ^ and $ match at each line, so the whole line has to agree and
            // extra text after the title would fail.
            QVERIFY2(info.contains(QRegularExpression(
                         QStringLiteral("^") + angabe + QStringLiteral("$"), QRegularExpression::MultilineOption)),
                qPrintable(info));
        }

        // Kein Wort näher am Papierrand als die Seite beginnt, und keines abgeschnitten.
        const QString kaesten = ErsteSeite(pdf, QStringLiteral("-bbox"));
        // With -bbox pdftotext writes one element per word, with its edges in points measured from
        // the top left corner of the sheet.
        const QRegularExpression wort(
            QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">"));
        // Millimetres to points: 25 mm / 25.4 * 72 is about 70.9. The checks below allow half a
        // point for rounding.
        const double punkte = seitenRand / 25.4 * 72.0;
        // The full sheet, not the printable area, because the word boxes are measured from the
        // edge of the paper.
        const QSizeF blatt = drucker.pageLayout().fullRect(QPageLayout::Point).size();
        int woerter = 0;
        for (auto treffer = wort.globalMatch(kaesten); treffer.hasNext(); ++woerter) {
            const QRegularExpressionMatch m = treffer.next();
            const QString was = m.captured(0);
            QVERIFY2(m.captured(1).toDouble() >= punkte - 0.5, qPrintable(was));
            QVERIFY2(m.captured(2).toDouble() >= punkte - 0.5, qPrintable(was));
            QVERIFY2(m.captured(3).toDouble() <= blatt.width() - punkte + 0.5, qPrintable(was));
            QVERIFY2(m.captured(4).toDouble() <= blatt.height() - punkte + 0.5, qPrintable(was));
        }
        // Keeps the loop from passing on nothing: if pdftotext did not run, the output holds no
        // word boxes and no edge would have been checked.
        QVERIFY2(woerter > 40, qPrintable(kaesten));
        const QString text = ErsteSeite(pdf, QStringLiteral("-layout"));
        QStringList gedruckt;
        for (const QString &zeile : text.split(QLatin1Char('\n')))
            gedruckt << zeile.simplified(); // pdftotext setzt Abstände nach eigenem Raster
        for (const std::string &zeile : SeitenZeilen(daten)) {
            // The page lines are field bytes, so they are decoded first and then get the same
            // whitespace treatment as the extracted text; otherwise the umlaut and the column
            // padding would break the comparison.
            const QString erwartet = QString::fromStdU16String(FeldLesen({ zeile.data(), zeile.size() })).simplified();
            if (!erwartet.isEmpty())
                QVERIFY2(gedruckt.contains(erwartet),
                    qPrintable(QStringLiteral("fehlt: ") + erwartet + QStringLiteral("\n") + text));
        }
    }

    void abbrechenDrucktNichts()
    {
        QTemporaryDir dir;
        QPrinter drucker;
        // The suffix .pdf makes QPrinter write a PDF, so a print that went ahead would leave this
        // file behind.
        drucker.setOutputFileName(dir.filePath(QStringLiteral("nie.pdf")));
        // Returning false stands for a cancelled dialog.
        DruckDialogNahtSetzen([](QWidget *, QPrinter &) {
            return false;
        });
        KarteDrucken(nullptr, drucker, Gefuellt());
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("nie.pdf"))));
    }

    void ausrichtungMitAltIstGewaehltWennSieDenFokusBekommt()
    {
        // Ein Vorleser nennt mit dem Fokus den Zustand: er ist schon der neue.
        QPrinter drucker;
        // Starting in portrait leaves the landscape button unchecked; otherwise the check at focus
        // time would hold without the shortcut doing anything.
        drucker.setPageOrientation(QPageLayout::Portrait);
        TDruckereinrichtung dialog(nullptr, drucker);
        dialog.show();
        // Focus events and shortcuts need an active window, so the key press has to wait for it.
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        auto *quer = dialog.findChild<QRadioButton *>(QStringLiteral("querRadio"));
        bool beimFokus = false;
        // An event filter runs before the button handles the event itself, so it reads the checked
        // state at the very moment the focus arrives. Reading it after the key press would not
        // show which of the two came first.
        struct TFokusZeuge : QObject {
            bool *gesehen;
            QRadioButton *knopf;
            bool eventFilter(QObject *, QEvent *event) override
            {
                if (event->type() == QEvent::FocusIn)
                    *gesehen = knopf->isChecked();
                // False lets the event travel on, so the button still receives its focus.
                return false;
            }
        } zeuge;
        zeuge.gesehen = &beimFokus;
        zeuge.knopf = quer;
        quer->installEventFilter(&zeuge);
        QTest::keyClick(&dialog, Qt::Key_Q, Qt::AltModifier);
        QVERIFY(quer->hasFocus());
        QVERIFY(beimFokus);
        quer->removeEventFilter(&zeuge);
        // This description can be checked only on a machine without printers; elsewhere the test
        // ends with the focus checks.
        if (QPrinterInfo::availablePrinterNames().isEmpty())
            QVERIFY(dialog.accessibleDescription().startsWith(QStringLiteral("Kein Drucker eingerichtet")));
    }

    void druckereinrichtungGiltNurBestaetigt()
    {
        QPrinter drucker;
        drucker.setPageSize(QPageSize(QPageSize::A4));
        drucker.setPageOrientation(QPageLayout::Portrait);
        // Makes the same choice in each dialog: A5 and landscape. The check at its start shows
        // that a newly opened dialog begins with the printer's A4, including after an earlier one
        // was discarded. The paper is found by its id, not by its position in the list.
        auto waehlen = [](TDruckereinrichtung &dialog) {
            auto *papier = dialog.findChild<QComboBox *>(QStringLiteral("papierCombo"));
            QCOMPARE(papier->currentText(), QPageSize(QPageSize::A4).name());
            papier->setCurrentIndex(papier->findData(int(QPageSize::A5)));
            dialog.findChild<QRadioButton *>(QStringLiteral("querRadio"))->setChecked(true);
        };
        // Escape verwirft im Dialog selbst, am Knopf "Abbrechen" vorbei; beide Wege verwerfen.
        for (const bool mitKnopf : { false, true }) {
            TDruckereinrichtung dialog(nullptr, drucker);
            dialog.show();
            waehlen(dialog);
            if (mitKnopf)
                QTest::mouseClick(
                    dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Cancel), Qt::LeftButton);
            else
                QTest::keyClick(&dialog, Qt::Key_Escape);
            QVERIFY2(!dialog.isVisible(), mitKnopf ? "Abbrechen" : "Escape");
            QCOMPARE(dialog.result(), int(QDialog::Rejected));
        }
        // Read after both rejected rounds: a value that had slipped through in either of them
        // would show here.
        QCOMPARE(drucker.pageLayout().pageSize().id(), QPageSize::A4);
        QCOMPARE(drucker.pageLayout().orientation(), QPageLayout::Portrait);
        {
            TDruckereinrichtung dialog(nullptr, drucker);
            dialog.show();
            waehlen(dialog);
            // Only this way out writes to the printer: A4 portrait becomes A5 landscape.
            QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("okButton")), Qt::LeftButton);
        }
        QCOMPARE(drucker.pageLayout().pageSize().id(), QPageSize::A5);
        QCOMPARE(drucker.pageLayout().orientation(), QPageLayout::Landscape);
    }

    void druckdialogBietetWederSeitenbereichNochAuswahl()
    {
        // Der echte Dialog, ohne Naht: gelesen wird, was er dem Benutzer anbietet.
        QPrinter drucker;
        QAbstractPrintDialog::PrintDialogOptions optionen;
        QString dateiVorschlag;
        bool gesehen = false;
        // Has to be queued before the call that opens the dialog, because that call blocks. The
        // timer then fires inside the dialog's own event loop, where the dialog is the active
        // modal widget.
        QTimer::singleShot(0, [&] {
            auto *dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget());
            if (!dialog) {
                // Any other modal window is closed, since the test would otherwise hang in its
                // event loop; gesehen stays false and the test fails with a clear cause.
                if (QWidget *anderes = QApplication::activeModalWidget())
                    anderes->close();
                return;
            }
            gesehen = true;
            optionen = dialog->options();
            // Without such an input field the suggestion stays empty and the comparison at the end
            // fails.
            if (auto *datei = dialog->findChild<QLineEdit *>(QStringLiteral("filename")))
                dateiVorschlag = datei->text();
            // Ends the modal loop; DruckDialogAusfuehren then returns false.
            dialog->reject();
        });
        TGleitzeitDaten daten = Gefuellt();
        // Counted from 0, 9 is October, the month expected in the file name.
        daten.AktMonat = 9;
        QVERIFY(!DruckDialogAusfuehren(nullptr, drucker, daten));
        QVERIFY(gesehen);
        QVERIFY(!optionen.testFlag(QAbstractPrintDialog::PrintPageRange));
        QVERIFY(!optionen.testFlag(QAbstractPrintDialog::PrintSelection));
        QVERIFY(!optionen.testFlag(QAbstractPrintDialog::PrintCurrentPage));
        QVERIFY(optionen.testFlag(QAbstractPrintDialog::PrintToFile));
        // Für eine PDF-Datei: der Monat im aktuellen Verzeichnis, nicht print.pdf daheim.
        QCOMPARE(dateiVorschlag, QDir::current().absoluteFilePath(QStringLiteral("Stempelkarte-Oktober.pdf")));
    }

    void nichtNeuBerechnetStehtNebenDerSeite()
    {
        // Gefuellt() ist nie gerechnet worden: seine Ergebnisse passen nicht zu den Einträgen.
        TGleitzeitDaten veraltet = Gefuellt();
        TGleitzeitDaten gerechnet = Gefuellt();
        // Calculating the one prepared card brings its results in line with its entries, so the
        // hint disappears for this copy.
        KarteBerechnen(gerechnet.Karte[2], gerechnet.Arbeitszeit, {});
        QVERIFY(VeraltetHinweis(veraltet).startsWith(QStringLiteral("Nicht neu berechnet")));
        QVERIFY(VeraltetHinweis(gerechnet).isEmpty());
        // Taken before any dialog or preview sees the data; compared with it byte for byte at the
        // end.
        const TGleitzeitDaten unveraendert = veraltet;

        // Der echte Druckdialog trägt die Zeile in seinem Fenster.
        for (const TGleitzeitDaten *daten : { &veraltet, &gerechnet }) {
            QPrinter drucker;
            // Not empty on purpose: an empty text is the correct result for the calculated data
            // and must stay distinguishable from a timer that never reached the dialog.
            QString zeile = QStringLiteral("nicht gesehen");
            QTimer::singleShot(0, [&] {
                auto *dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget());
                if (!dialog) {
                    if (QWidget *anderes = QApplication::activeModalWidget())
                        anderes->close();
                    return;
                }
                auto *hinweis = dialog->findChild<QLabel *>(QStringLiteral("veraltetHinweis"));
                // A missing label and a hidden one both count as no hint.
                zeile = hinweis && hinweis->isVisible() ? hinweis->text() : QString();
                dialog->reject();
            });
            QVERIFY(!DruckDialogAusfuehren(nullptr, drucker, *daten));
            QCOMPARE(zeile, VeraltetHinweis(*daten));
        }

        // Die Vorschau sagt es in ihrer Statuszeile, unter der Seite; die Seite zeigt, was gespeichert ist.
        QPrinter drucker(QPrinter::HighResolution);
        drucker.setOutputFormat(QPrinter::PdfFormat);
        TPreview vorschau(nullptr, drucker, veraltet, true);
        vorschau.show();
        QVERIFY(QTest::qWaitForWindowExposed(&vorschau));
        auto *status = vorschau.findChild<QLabel *>(QStringLiteral("veraltetHinweis"));
        QVERIFY(status && status->isVisible());
        QCOMPARE(status->text(), VeraltetHinweis(veraltet));
        // Both rectangles are converted to the coordinates of the preview window; they can be
        // compared only in a common system.
        const QRect seite(vorschau.Ausschnitt()->mapTo(&vorschau, QPoint(0, 0)), vorschau.Ausschnitt()->size());
        const QRect zeile(status->mapTo(&vorschau, QPoint(0, 0)), status->size());
        QVERIFY(!seite.intersects(zeile));
        QVERIFY(vorschau.rect().contains(zeile));
        QVERIFY(vorschau.rect().contains(seite));
        TPreview frisch(nullptr, drucker, gerechnet, true);
        // With up-to-date results the label is not created at all, not merely hidden.
        QVERIFY(!frisch.findChild<QLabel *>(QStringLiteral("veraltetHinweis")));
        // Comparing the raw bytes covers each field at once: showing the hint must not recalculate
        // or otherwise change the stored data.
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(&veraltet), sizeof veraltet),
            QByteArray(reinterpret_cast<const char *>(&unveraendert), sizeof unveraendert));
    }

    void vorschauBildetDieSeiteAufDasQuadratAb()
    {
        // Width and height are scaled separately, 398 / 4800 and 398 / 6600, so the upright page
        // is squeezed into a square. The centre lands at 1 + 199 = 200 in both directions.
        const QTransform abbildung = VorschauAbbildung(QSize(4800, 6600), QRect(1, 1, 398, 398));
        QCOMPARE(abbildung.map(QPointF(0, 0)), QPointF(1, 1));
        // The far corner is left plus width, 1 + 398 = 399, not QRect::right(), which would be
        // 398.
        QCOMPARE(abbildung.map(QPointF(4800, 6600)), QPointF(399, 399));
        QCOMPARE(abbildung.map(QPointF(2400, 3300)), QPointF(200, 200));

        const TGleitzeitDaten daten = Gefuellt();
        QPrinter drucker(QPrinter::HighResolution);
        drucker.setOutputFormat(QPrinter::PdfFormat);
        drucker.setPageSize(QPageSize(QPageSize::A4));
        QWidget haupt;
        TPreview vorschau(&haupt, drucker, daten, true);
        QCOMPARE(vorschau.windowTitle(), QStringLiteral("Ansicht"));
        vorschau.show();
        QVERIFY(QTest::qWaitForWindowExposed(&vorschau));
        TAusschnitt *ausschnitt = vorschau.Ausschnitt();
        QCOMPARE(ausschnitt->geometry(), QRect(50, 20, 400, 400));
        // A frame of one pixel on each side leaves 398 of the 400 pixels, the same rectangle as in
        // the mapping above.
        QCOMPARE(ausschnitt->contentsRect().size(), QSize(398, 398));
        QVERIFY(ausschnitt->HatDrucker());
        // The page is measured in printer pixels and covers only the printable area, so it follows
        // the paper and margins of the printer.
        QCOMPARE(ausschnitt->Seite(), drucker.pageLayout().paintRectPixels(drucker.resolution()).size());

        const QImage bild = ausschnitt->grab().toImage();
        QCOMPARE(bild.pixelColor(0, 0), QColor(Qt::black)); // Rand
        QCOMPARE(bild.pixelColor(390, 390), QColor(255, 255, 0));
        // Die letzte Zusammenfassungszeile liegt bei ihrem Anteil an der Seitenhöhe.
        QFont schrift(SchriftFuer({ SchriftHoehe(drucker.logicalDpiY()) }), &drucker);
        // The metrics are taken for the printer, not the screen, because the lines are spaced in
        // printer pixels.
        const QFontMetrics metrik(schrift, &drucker);
        // The lower edge of the 43rd line, 10 plus 43 line spacings, as a share of the page height
        // and then scaled to the 398 pixels of the square.
        const double unten = (10 + 43.0 * (metrik.height() + metrik.leading())) / ausschnitt->Seite().height() * 398;
        int dunkelsteZeile = -1;
        // Runs from 1 to 398 and so leaves out the black frame, which would otherwise count as
        // text. The last hit remains, that is the lowest row with dark pixels; -1 means that
        // nothing was drawn.
        for (int y = 1; y < 399; ++y) {
            for (int x = 1; x < 399; ++x) {
                // The yellow background has a qGray value of (255 * 11 + 255 * 16) / 32, about
                // 215, well above the limit of 100.
                if (qGray(bild.pixel(x, y)) < 100)
                    dunkelsteZeile = y;
            }
        }
        QVERIFY2(dunkelsteZeile > unten - 12 && dunkelsteZeile <= unten + 2,
            qPrintable(QStringLiteral("%1 statt um %2").arg(dunkelsteZeile).arg(unten)));

        // The page window keeps its place and size whether the preview grows or becomes smaller
        // than the page window itself.
        vorschau.resize(vorschau.width() + 200, vorschau.height() + 150);
        QCOMPARE(ausschnitt->geometry(), QRect(50, 20, 400, 400));
        vorschau.resize(300, 250);
        QCOMPARE(ausschnitt->geometry(), QRect(50, 20, 400, 400));

        // "Ende" schließt nur die Vorschau.
        vorschau.findChild<QAction *>(QStringLiteral("ende"))->trigger();
        QCOMPARE(vorschau.result(), int(Dialog::Abbruch));
        QVERIFY(!vorschau.isVisible());
    }

    void vorschauOhneDruckerBietetDenDruckdialogAn()
    {
        QPrinter drucker;
        int dialoge = 0;
        bool ohneBesitzer = true;
        DruckDialogNahtSetzen([&](QWidget *parent, QPrinter &) {
            // Remains true if the seam is never called, which is why the number of calls is
            // checked as well.
            ohneBesitzer = ohneBesitzer && parent == nullptr;
            ++dialoge;
            return false;
        });
        const TGleitzeitDaten daten = Gefuellt();
        // With false as the last argument the constructor itself asks for a printer: the count is
        // already 1 before show().
        TPreview vorschau(nullptr, drucker, daten, false);
        QCOMPARE(dialoge, 1);
        QVERIFY(ohneBesitzer);
        // The dialog was declined, so there is no printer, yet the page is still laid out and
        // drawn as the checks below show.
        QVERIFY(!vorschau.Ausschnitt()->HatDrucker());
        vorschau.show();
        const QSize seite = vorschau.Ausschnitt()->Seite();
        QVERIFY(seite.height() > seite.width()); // A4 hoch
        const QImage bild = vorschau.Ausschnitt()->grab().toImage();
        bool text = false;
        // Looks for a single dark pixel in the upper quarter, inside the frame; both loops stop at
        // the first hit.
        for (int y = 1; y < 100 && !text; ++y) {
            for (int x = 1; x < 399 && !text; ++x)
                text = qGray(bild.pixel(x, y)) < 100;
        }
        QVERIFY(text);
        // Escape leads to the same result as the "Ende" action.
        QTest::keyClick(&vorschau, Qt::Key_Escape);
        QCOMPARE(vorschau.result(), int(Dialog::Abbruch));
    }
};

// Supplies main() with an application object and runs the class. The moc file has to be included
// after it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TstDrucken)
#include "tst_drucken.moc"
