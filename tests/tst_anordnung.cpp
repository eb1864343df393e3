// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

// Die Stempelkarte beim Maßstab aus QT_SCALE_FACTOR (ctest läuft einmal je Maßstab): jedes
// Steuerelement liegt auf ganzen Bildpunkten, die Tageszeilen sind gleich hoch und gleich weit
// voneinander, und jeder Text passt in sein Steuerelement.

#include "dialog/feldedit.h"
#include "store/gleitzeitdaten.h"
#include "timecard/stempelkarte.h"

#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTest>

#include <cmath>
#include <cstring>

namespace
{

// Tests position and size separately; if both are whole, the right and bottom edges are whole too.
// At a scale of 1.25 a value of 12 gives 15 and passes, 10 gives 12.5 and fails. The tolerance of
// 0.01 only absorbs floating-point error.
bool GanzeBildpunkte(const QRect &r, double massstab)
{
    for (const int wert : { r.x(), r.y(), r.width(), r.height() }) {
        const double bildpunkte = wert * massstab;
        if (std::abs(bildpunkte - std::round(bildpunkte)) > 0.01)
            return false;
    }
    return true;
}

// Names the control in failure messages; one without an object name is identified by its
// accessible name.
QString Beschreibung(const QWidget *steuerelement)
{
    const QRect r = steuerelement->geometry();
    return QStringLiteral("%1 \"%2\" bei %3,%4 %5×%6")
        .arg(QString::fromLatin1(steuerelement->metaObject()->className()),
            steuerelement->objectName().isEmpty() ? steuerelement->accessibleName() : steuerelement->objectName())
        .arg(r.x())
        .arg(r.y())
        .arg(r.width())
        .arg(r.height());
}

// Die Textfläche eines Edits: ohne Rahmen, ohne seine Textränder und ohne Qts inneren Rand von
// zwei Pixeln je Seite.
QRect TextFlaeche(QLineEdit *edit)
{
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.rect = edit->rect();
    // An edit without a frame reports a line width of 0, so that the style does not deduct a frame
    // that is not drawn.
    option.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
    const QRect innen = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
    const QMargins rand = edit->textMargins(); // ein Feld, das seinen Rahmen selbst zeichnet
    return innen.adjusted(2 + rand.left(), rand.top(), -2 - rand.right(), -rand.bottom());
}

} // namespace

// Every test opens its own card on the shared m_daten and waits until the window is exposed before
// it measures. Qt Test calls init before each test function, so each starts from the same filled
// data.
class TstAnordnung : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Eine gefüllte Karte, wie sie nach einem Monat aussieht, mit den breitesten Werten.
        m_daten.Vorbelegen();
        // The personal data must be in place before KarteVorbereiten, which copies them into the
        // card. The nine digits of PersNr plus the NUL fill its 10 bytes exactly.
        std::strcpy(m_daten.Person.Name, "Erika Mustermann");
        std::strcpy(m_daten.Person.PersNr, "123456789");
        std::strcpy(m_daten.Person.AbtNr, "4711");
        // Months count from 0, so 9 is October, a month with 31 days to match the 31 rows filled
        // below.
        m_daten.KarteVorbereiten(9);
        TMonatsKarte &karte = m_daten.Karte[9];
        for (int tag = 0; tag < 31; ++tag) {
            std::strcpy(karte.Beginn[tag], "07:30");
            std::strcpy(karte.Ende[tag], "16:45");
            // Six characters and the NUL use up the 7 bytes of the field; a longer sample would
            // run into the next day.
            std::strcpy(karte.Stunden[tag], "-10.25");
        }
        for (char *wert : { karte.Summe,
                 karte.Sollstunden,
                 karte.GazVormonat,
                 karte.PersSollstunden,
                 karte.Arbeitsstunden,
                 karte.BezFehlzeit,
                 karte.GesBezStunden,
                 karte.GazFolgemonat })
            std::strcpy(wert, "-188.5");
    }

    void massstabIstDerDesLaufs()
    {
        TStempelkarte karte(nullptr, m_daten);
        karte.show();
        QVERIFY(QTest::qWaitForWindowExposed(&karte));
        // The other tests calculate with the ratio the window reports. This comparison makes sure
        // that it really is the requested one, with 1 assumed when the variable is not set.
        QCOMPARE(karte.devicePixelRatioF(), qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1")).toDouble());
    }

    void jedesSteuerelementAufGanzenBildpunkten()
    {
        TStempelkarte karte(nullptr, m_daten);
        karte.show();
        QVERIFY(QTest::qWaitForWindowExposed(&karte));
        const double massstab = karte.devicePixelRatioF();
        // Auch in der Tabelle der Tage: sie beginnt in der Ecke des Dialogs, ihre Kinder haben seine
        // Koordinaten.
        const QList<QWidget *> steuerelemente = karte.findChildren<QWidget *>();
        // Without a lower bound, a card that had lost its controls would pass the loop below
        // unchecked.
        QVERIFY(steuerelemente.size() > 150);
        for (QWidget *steuerelement : steuerelemente)
            QVERIFY2(GanzeBildpunkte(steuerelement->geometry(), massstab), qPrintable(Beschreibung(steuerelement)));
    }

    void tageszeilenSindGleichHochUndGleichWeit()
    {
        TStempelkarte karte(nullptr, m_daten);
        karte.show();
        QVERIFY(QTest::qWaitForWindowExposed(&karte));
        const char *spalten[3] = { "beginnEdit_%1", "endeEdit_%1", "stundenEdit_%1" };
        // Builds the object name from a zero-based day: column 0, day 0 looks for "beginnEdit_01".
        auto feld = [&](int spalte, int tag) {
            return karte.findChild<QWidget *>(
                QString::fromLatin1(spalten[spalte]).arg(tag + 1, 2, 10, QLatin1Char('0')));
        };
        // The first two Beginn fields supply height and row distance, and all three columns are
        // measured against them.
        const QRect erstes = feld(0, 0)->geometry();
        const int abstand = feld(0, 1)->y() - erstes.y();
        for (int spalte = 0; spalte < 3; ++spalte) {
            for (int tag = 0; tag < 31; ++tag) {
                QWidget *edit = feld(spalte, tag);
                QVERIFY(edit);
                QVERIFY2(edit->height() == erstes.height(), qPrintable(Beschreibung(edit)));
                // The days stand in two blocks, 1 to 16 and 17 to 31, which both start at the same
                // height. Index 16, the 17th, is therefore row 0 again, and index 20 is row 4.
                const int zeile = tag < 16 ? tag : tag - 16;
                QVERIFY2(edit->y() == erstes.y() + zeile * abstand, qPrintable(Beschreibung(edit)));
            }
        }
        // Die Zeilen berühren sich, ohne sich zu überdecken.
        QCOMPARE(abstand, erstes.height());
    }

    void jederTextPasst()
    {
        TStempelkarte karte(nullptr, m_daten);
        karte.show();
        QVERIFY(QTest::qWaitForWindowExposed(&karte));
        int geprueft = 0;
        for (QWidget *steuerelement : karte.findChildren<QWidget *>()) {
            const QFontMetrics metrik = steuerelement->fontMetrics();
            QSize text;
            QSize platz;
            if (auto *edit = qobject_cast<TFeldEdit *>(steuerelement)) {
                // Der Inhalt, der am meisten braucht: so viele Ziffern, wie das Feld hält.
                const QString breitester(edit->Zeichen(), QLatin1Char('0'));
                // The actual text is measured as well, because letters can be wider than the same
                // number of zeros.
                text = { std::max(metrik.horizontalAdvance(breitester), metrik.horizontalAdvance(edit->text())),
                    metrik.height() };
                platz = TextFlaeche(edit).size();
            } else if (auto *beschriftung = qobject_cast<QLabel *>(steuerelement)) {
                // Empty labels need no room and are not counted in geprueft.
                if (beschriftung->text().isEmpty())
                    continue;
                text = { metrik.horizontalAdvance(beschriftung->text()), metrik.height() };
                platz = beschriftung->contentsRect().size();
            } else if (auto *knopf = qobject_cast<QPushButton *>(steuerelement)) {
                // The room for a button is its whole rectangle, including the border.
                text = { metrik.size(Qt::TextShowMnemonic, knopf->text()).width(), metrik.height() }; // ohne das &
                platz = knopf->rect().size();
            } else {
                // Other widgets, such as containers, carry no text that this test knows how to
                // measure.
                continue;
            }
            ++geprueft;
            // Width and height must both fit; the height is that of a single line in the control's
            // own font.
            QVERIFY2(text.width() <= platz.width() && text.height() <= platz.height(),
                qPrintable(QStringLiteral("%1: Text %2×%3, Platz %4×%5")
                               .arg(Beschreibung(steuerelement))
                               .arg(text.width())
                               .arg(text.height())
                               .arg(platz.width())
                               .arg(platz.height())));
        }
        // Guards against a loop that skips nearly everything, for instance if the casts no longer
        // matched.
        QVERIFY(geprueft > 140);
    }

private:
    TGleitzeitDaten m_daten {};
};

// Qt reads QT_SCALE_FACTOR when the application object is created, so one process can measure only
// one scale.
QTEST_MAIN(TstAnordnung)
#include "tst_anordnung.moc"
