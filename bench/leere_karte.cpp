// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

#include "bench/leere_karte.h"

#include <QEvent>
#include <QFocusFrame>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cstdlib>
#include <cstring>
#include <string>

namespace
{

// Die Marke eines Eintrags, der anders gelesen wird, als er dasteht: in schlichtem Qt ein roter
// Rahmen über dem Feld.
QFrame *Markieren(QWidget *feld)
{
    // The frame is a child of the field, so it goes away with it and needs no owner here. Its
    // object name is more than decoration: Berechnen looks for a child called "marke" before it
    // marks a field again.
    auto *marke = new QFrame(feld);
    marke->setObjectName(QStringLiteral("marke"));
    marke->setFrameStyle(QFrame::Box | QFrame::Plain);
    marke->setLineWidth(2);
    // A Plain frame is drawn in the WindowText colour, so changing that one role is enough to turn
    // it red.
    QPalette rot = marke->palette();
    rot.setColor(QPalette::WindowText, QColor::fromHslF(0.0, 0.9, 0.42));
    marke->setPalette(rot);
    // The frame covers the whole field; without this attribute it would catch the clicks meant for
    // the input below.
    marke->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The size is taken once and does not follow the field. That holds because setVisible gives
    // the card a fixed size before anyone can press a button.
    marke->setGeometry(feld->rect());
    // A child added to a parent that is already visible stays hidden until it is shown explicitly.
    marke->show();
    return marke;
}

// Eine Ansage für den Vorleser: ein unsichtbares Kind des Fensters, das den Text als Namen trägt.
void Ansagen(QDialog *karte, const QString &text)
{
    // The previous announcement goes first, so the window carries at most one. On the first call
    // findChild returns null, and deleting null does nothing.
    delete karte->findChild<QWidget *>(QStringLiteral("ansage"), Qt::FindDirectChildrenOnly);
    auto *ansage = new QWidget(karte);
    ansage->setObjectName(QStringLiteral("ansage"));
    ansage->setFocusPolicy(Qt::NoFocus);
    ansage->setGeometry(0, 0, 0, 0);
    // Hidden explicitly, because a child created before the window opens would otherwise appear
    // along with it.
    ansage->hide();
    ansage->setAccessibleName(text);
}

// Was ein Steuerelement über sich sagt, wie bei Gleitzeit im Tooltip und für den Vorleser.
void Erklaeren(QWidget *steuerelement, const QString &text, const QString &kurz)
{
    // The paragraph tag makes Qt treat the tooltip as rich text and wrap long lines. The text is
    // therefore read as markup, and a literal < or & in it would have to be escaped.
    steuerelement->setToolTip(QStringLiteral("<p>") + text + QStringLiteral("</p>"));
    steuerelement->setAccessibleDescription(kurz);
}

// Der Text eines Feldes der Karte bis zu seinem NUL (die Vorgaben sind ASCII).
QString FeldText(const TMonatsKarte &karte, const TKartenTeil &teil)
{
    // Versatz counts bytes from the start of the card. strnlen stops at Breite, so a field filled
    // to its last byte without a NUL is not read beyond its end.
    const char *feld = reinterpret_cast<const char *>(&karte) + teil.Versatz;
    return QString::fromLatin1(feld, static_cast<qsizetype>(strnlen(feld, static_cast<std::size_t>(teil.Breite))));
}

const QString VeraltetText = QStringLiteral(", noch nicht berechnet");

// Eine Zahl aus einem Feld der Karte, wie es "%d" schrieb.
int FeldZahl(const char *feld, std::size_t breite)
{
    // atoi needs a terminating NUL that a full field may lack, hence the bounded copy. An empty
    // field or one without leading digits gives 0.
    return std::atoi(std::string(feld, strnlen(feld, breite)).c_str());
}

} // namespace

TLeereKarte::TLeereKarte(QWidget *parent, const TMonatsKarte &karte, int heute, TBundesland land)
    : QDialog(parent)
    , m_einheiten(font())
    , m_kalender(KartenMonat(FeldZahl(karte.Jahr, sizeof karte.Jahr), FeldZahl(karte.Monat, sizeof karte.Monat), land))
{
    // Has to be filled before the parts are built: TeilBauen takes weekday text, locked state and
    // name suffix from m_anzeige.
    for (int tag = 0; tag < 31; ++tag)
        m_anzeige[tag] = KartenTagesAnzeige(m_kalender, tag, KartenZeileHaeltText(karte, tag));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    // Wie bei Gleitzeit: Monat, Jahr und Zustand im Titel.
    setWindowTitle(
        QStringLiteral("%1 %2 %3")
            .arg(QString::fromUtf8(KartenTitel),
                QString::fromLatin1(karte.Monat, static_cast<qsizetype>(strnlen(karte.Monat, sizeof karte.Monat))),
                QString::fromLatin1(karte.Jahr, static_cast<qsizetype>(strnlen(karte.Jahr, sizeof karte.Jahr)))));
    // m_teile runs parallel to KartenTeile: the same index means the same part, and all later
    // loops rely on it.
    for (int zeile = 0; zeile < KartenTeilAnzahl; ++zeile)
        m_teile[zeile] = TeilBauen(KartenTeile[zeile], karte);

    // The day cells move into a container of their own so that a screen reader meets them as one
    // group. Qt appends each reparented child at the end, so the order of these calls becomes the
    // order of the children.
    auto *tabelle = new QWidget(this);
    tabelle->setAccessibleName(QStringLiteral("Tage"));
    for (int zeile : KartenFolge(&TKartenTeil::Zelle))
        m_teile[zeile]->setParent(tabelle);
    // The container will lie over a large part of the card; at the bottom of the stack it does not
    // cover its siblings or take their clicks.
    tabelle->lower();
    // Qt leaves a QFocusFrame out of the accessible children, so decoration placed under it is not
    // presented as a cell.
    auto *zierde = new QFocusFrame(tabelle);
    for (int zeile : KartenFolge(&TKartenTeil::Zelle)) {
        if (KartenZierde(KartenTeile[zeile]))
            m_teile[zeile]->setParent(zierde);
    }
    zierde->lower();
    QWidget *vorher = nullptr;
    // Links neighbours pairwise: for rows a, b, c the calls are (a, b) and (b, c). The first row
    // has no predecessor and only starts the chain.
    for (int zeile : KartenFolge(&TKartenTeil::Tab)) {
        if (vorher)
            setTabOrder(vorher, m_teile[zeile]);
        vorher = m_teile[zeile];
    }
    for (int zeile = 0; zeile < KartenTeilAnzahl; ++zeile) {
        const TKartenTeil &teil = KartenTeile[zeile];
        if (const auto erklaerung = KartenErklaerungFuer(teil, m_anzeige, heute))
            Erklaeren(
                m_teile[zeile], erklaerung->Text, erklaerung->Kurz.isEmpty() ? erklaerung->Text : erklaerung->Kurz);
        if (KartenHeuteFett(teil, heute)) {
            QFont fett = m_teile[zeile]->font();
            fett.setBold(true);
            m_teile[zeile]->setFont(fett);
        }
    }
    Erklaeren(this, QString::fromUtf8(KartenErklaerung), QString::fromUtf8(KartenKurz));
    // The window is not visible yet; Qt remembers the request and gives this field the focus once
    // the card becomes active.
    m_teile[KartenZeile("beginnEdit_%1")]->setFocus();
    m_tabelle = tabelle;
    // Eine Karte ohne Ergebnisse ist noch nicht berechnet.
    m_oeffnenVeraltet = karte.Summe[0] == '\0';
}

// Builds the control for one row of the table and registers its place with m_einheiten. The dialog
// is the first parent, so Qt deletes the control; the constructor stores the pointer and may move
// it to another parent. A new Art needs its own case, because the lines after the switch use the
// control without checking it.
QWidget *TLeereKarte::TeilBauen(const TKartenTeil &teil, const TMonatsKarte &karte)
{
    QWidget *steuerelement = nullptr;
    switch (teil.Art) {
    case TKartenArt::Rahmen:
    case TKartenArt::Linie: {
        auto *rahmen = new QFrame(this);
        rahmen->setFrameShape(teil.Art == TKartenArt::Rahmen ? QFrame::StyledPanel : QFrame::HLine);
        rahmen->setFrameShadow(QFrame::Sunken);
        if (teil.Art == TKartenArt::Rahmen)
            rahmen->lower();
        steuerelement = rahmen;
        break;
    }
    case TKartenArt::Knopf: {
        auto *knopf = new QPushButton(QString::fromUtf8(teil.Text), this);
        knopf->setAutoDefault(true);
        // Buttons get their action by name; one with any other name is built but does nothing when
        // clicked.
        if (std::strcmp(teil.Name, "berechnenButton") == 0)
            connect(knopf, &QPushButton::clicked, this, &TLeereKarte::Berechnen);
        if (std::strcmp(teil.Name, "freieTageButton") == 0)
            connect(knopf, &QPushButton::clicked, this, &TLeereKarte::FreieTageEintragen);
        if (std::strcmp(teil.Name, "schalterButton") == 0) {
            knopf->setDefault(true);
            connect(knopf, &QPushButton::clicked, this, &QDialog::accept);
        }
        if (std::strcmp(teil.Name, "abbruchButton") == 0)
            connect(knopf, &QPushButton::clicked, this, &QDialog::reject);
        steuerelement = knopf;
        break;
    }
    case TKartenArt::Wochentag: {
        const TTagesAnzeige &anzeige = m_anzeige[teil.Tag];
        auto *text = new QLabel(anzeige.Text, this);
        text->setTextFormat(Qt::PlainText);
        text->setAccessibleName(anzeige.Name);
        if (anzeige.Unterstrichen) {
            QFont schrift = text->font();
            schrift.setUnderline(true);
            text->setFont(schrift);
        }
        text->setEnabled(!anzeige.Gesperrt);
        steuerelement = text;
        break;
    }
    case TKartenArt::Beschriftung:
    case TKartenArt::Wert: {
        auto *text = new QLabel(this);
        text->setTextFormat(Qt::PlainText);
        if (teil.Art == TKartenArt::Beschriftung) {
            text->setText(KartenText(teil.Text, teil));
            // The buddy must already exist, so Bezug has to point to a row further up in
            // KartenTeile.
            text->setBuddy(m_teile[teil.Bezug]);
            if (teil.Tag >= 0)
                text->setEnabled(!m_anzeige[teil.Tag].Gesperrt);
        } else {
            text->setText(FeldText(karte, teil));
            text->setAccessibleName(KartenText(teil.Zugang, teil));
            text->setFocusPolicy(Qt::StrongFocus);
        }
        if (teil.Umrandet) {
            text->setFrameShape(QFrame::Panel);
            text->setFrameShadow(QFrame::Sunken);
        }
        if (teil.Rechts)
            text->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        steuerelement = text;
        break;
    }
    case TKartenArt::Edit: {
        auto *edit = new QLineEdit(FeldText(karte, teil), this);
        // One byte of the field belongs to the NUL: a Breite of 6 allows 5 characters.
        edit->setMaxLength(teil.Breite - 1);
        if (teil.Tag >= 0) {
            edit->setAccessibleName(KartenTagName(teil.Zugang, teil, m_anzeige[teil.Tag].Zusatz));
            edit->setEnabled(!m_anzeige[teil.Tag].Gesperrt);
        } else {
            edit->setAccessibleName(KartenText(teil.Zugang, teil));
        }
        // textEdited fires only when the user types, not on setText. Berechnen can therefore write
        // the hours without making the card stale again, while FreieTageEintragen has to call
        // Veraltet itself.
        connect(edit, &QLineEdit::textEdited, this, [this] {
            Veraltet(true);
        });
        steuerelement = edit;
        break;
    }
    }
    steuerelement->setObjectName(KartenText(teil.Name, teil, true));
    m_einheiten.Platzieren(
        steuerelement, teil.X, teil.Y, teil.B, teil.H, teil.Art == TKartenArt::Edit ? teil.Breite - 1 : 0);
    return steuerelement;
}

void TLeereKarte::setVisible(bool sichtbar)
{
    // Runs on the first showing only, and before the base class shows the window, so the card
    // appears at its final size.
    if (sichtbar && !m_angeordnet) {
        m_angeordnet = true;
        m_einheiten.Anordnen(devicePixelRatioF());
        setFixedSize(m_einheiten.Einheiten(0, 0, KartenBreite, KartenHoehe).size());
        const QRect belegt = m_tabelle->childrenRect();
        // The container starts at the card's origin, which keeps the cells' coordinates valid, and
        // reaches to their far edge: cells from x = 10 with a width of 300 give a width of 310.
        m_tabelle->setGeometry(0, 0, belegt.x() + belegt.width(), belegt.y() + belegt.height());
        // Wie bei Gleitzeit erst nach dem Anordnen: gemessen wird in der aufrechten Schrift.
        if (m_oeffnenVeraltet) {
            Veraltet(true);
            setWindowTitle(windowTitle() + QStringLiteral(" – noch nicht berechnet"));
        }
    }
    QDialog::setVisible(sichtbar);
}

// Veraltet sind die Ergebnisse und die Stunden der Tage mit Uhrzeiten: gedämpft und schräg, in den
// Farben, die Gleitzeit bei Qts Standardpalette dafür wählt.
void TLeereKarte::Veraltet(bool veraltet)
{
    // While typing, only the first change walks through all the parts; further keystrokes end
    // here.
    if (m_veraltet == veraltet)
        return;
    m_veraltet = veraltet;
    // Left empty, palette and font set nothing of their own, so assigning them returns a control
    // to what it inherits.
    QPalette grau;
    QFont schraeg;
    if (veraltet) {
        grau = palette();
        grau.setColor(QPalette::Text, QColor(0x72, 0x72, 0x72));
        grau.setColor(QPalette::WindowText, QColor(0x69, 0x69, 0x69));
        schraeg = font();
        schraeg.setItalic(true);
    }
    for (int zeile = 0; zeile < KartenTeilAnzahl; ++zeile) {
        const TKartenTeil &teil = KartenTeile[zeile];
        bool betroffen = teil.Berechnet;
        // Start, end and hours lie in KartenTeile as three successive blocks of 31 rows. If the
        // starts began at row 100, the hours of day index 4 would be row 166, its end 135 and its
        // start 104. Reordering the table breaks this arithmetic and the casts, here and in
        // Berechnen.
        if (teil.Spalte == 2) {
            const QString beginn = static_cast<QLineEdit *>(m_teile[zeile - 2 * 31])->text();
            // Only a start with a leading digit counts as a time: "7:30" dims the hours, "S" or an
            // empty field does not.
            betroffen = !beginn.isEmpty() && beginn.front().isDigit();
        }
        if (!betroffen)
            continue;
        m_teile[zeile]->setPalette(grau);
        m_teile[zeile]->setFont(schraeg);
        Erklaeren(
            m_teile[zeile], KartenErklaerungVon(teil), KartenKurzVon(teil) + (veraltet ? VeraltetText : QString()));
    }
}

// Wie "Berechn.": alle Einträge lesen, die Stunden der gestempelten Tage und die Ergebnisse
// schreiben; ein Feld, das schon stimmt, bleibt, wie es ist. Ein fehlendes Ende nach einer
// Uhrzeit bekommt eine Marke und eine Erklärung, und eine Ansage nennt es.
bool TLeereKarte::event(QEvent *event)
{
    // Wie bei Gleitzeit: ist die Karte aktiv, nehmen ihre Werte den Fokus.
    if (event->type() == QEvent::WindowActivate && !m_werteErreichbar) {
        // Activation comes again with every return to the window; the flag limits the loop to the
        // first one.
        m_werteErreichbar = true;
        for (int zeile = 0; zeile < KartenTeilAnzahl; ++zeile) {
            if (KartenTeile[zeile].Art == TKartenArt::Wert)
                m_teile[zeile]->setFocusPolicy(Qt::StrongFocus);
        }
    }
    return QDialog::event(event);
}

// Walks over the hours fields, finds start and end of the same day through the row distance,
// writes the difference and adds it up. After that the stale look and the title suffix go, and the
// result fields are filled.
void TLeereKarte::Berechnen()
{
    double summe = 0;
    for (int zeile = 0; zeile < KartenTeilAnzahl; ++zeile) {
        const TKartenTeil &teil = KartenTeile[zeile];
        if (teil.Spalte != 2)
            continue;
        auto *beginn = static_cast<QLineEdit *>(m_teile[zeile - 2 * 31]);
        auto *ende = static_cast<QLineEdit *>(m_teile[zeile - 31]);
        auto *stunden = static_cast<QLineEdit *>(m_teile[zeile]);
        if (beginn->text().isEmpty() && ende->text().isEmpty())
            continue;
        const bool uhrzeit = !beginn->text().isEmpty() && beginn->text().front().isDigit();
        // A field that already has its mark is skipped, so calculating again neither stacks frames
        // nor repeats the announcement.
        if (uhrzeit && ende->text().isEmpty() && !ende->findChild<QFrame *>(QStringLiteral("marke"))) {
            Erklaeren(ende,
                QStringLiteral("Ohne Ende zählt der Tag nicht. ") + KartenErklaerungVon(KartenTeile[zeile - 31]),
                KartenKurzVon(KartenTeile[zeile - 31]) + QStringLiteral(", anders gelesen"));
            Markieren(ende);
            Ansagen(this,
                QStringLiteral("Ein Eintrag wird anders gelesen, als er dasteht: %1.").arg(ende->accessibleName()));
        }
        const double wert = ende->text().toDouble() - beginn->text().toDouble();
        const QString text = QString::number(wert, 'f', 2);
        if (stunden->text() != text)
            stunden->setText(text);
        summe += wert;
    }
    Veraltet(false);
    // Wie bei Gleitzeit: berechnet trägt der Titel keinen Zustand mehr.
    const QString titel = windowTitle().section(QStringLiteral(" – "), 0, 0);
    // Cuts off what setVisible appended after the dash. KartenTitel itself must not contain " – ",
    // or the cut would fall there.
    if (titel != windowTitle())
        setWindowTitle(titel);
    for (int zeile = 0; zeile < KartenTeilAnzahl; ++zeile) {
        // The row number is added to the total, so each result gets its own value: a total of 8.5
        // in row 200 shows "208.50". Berechnet may be set only on parts built as QLabel, because
        // of the cast.
        if (KartenTeile[zeile].Berechnet)
            static_cast<QLabel *>(m_teile[zeile])->setText(QString::number(summe + zeile, 'f', 2));
    }
}

// S in jeden leeren Beginn eines Wochenendtags, E in den eines Feiertags, und eine Ansage.
void TLeereKarte::FreieTageEintragen()
{
    int wochenende = 0;
    int feiertage = 0;
    for (int zeile = 0; zeile < KartenTeilAnzahl; ++zeile) {
        const TKartenTeil &teil = KartenTeile[zeile];
        // Without a known calendar no field is filled; the announcement then reports 0 and 0.
        if (teil.Spalte != 0 || !m_kalender.Bekannt)
            continue;
        const TKartenTag &tag = m_kalender.Tage[static_cast<std::size_t>(teil.Tag)];
        auto *beginn = static_cast<QLineEdit *>(m_teile[zeile]);
        // Days the month does not have are left out, and an existing entry is not overwritten.
        if (tag.Fehlt || !beginn->text().isEmpty() || (!tag.Wochenende && tag.Feiertag.empty()))
            continue;
        // The weekend takes precedence: a holiday on a Saturday gets S and is counted as a weekend
        // day only.
        beginn->setText(tag.Wochenende ? QStringLiteral("S") : QStringLiteral("E"));
        ++(tag.Wochenende ? wochenende : feiertage);
    }
    Veraltet(true);
    Ansagen(this, QStringLiteral("%1 Wochenendtage und %2 Feiertage eingetragen").arg(wochenende).arg(feiertage));
}
