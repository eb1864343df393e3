// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

#include "zugang/lesetext.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

#include <algorithm>

// Gives assistive technology read-only access to a widget's text and turns a rich document into
// plain text with the same offsets. Value, ranges and length all come from Inhalt(), which a
// subclass supplies and which is fetched anew on each call, so offsets hold only while the content
// is unchanged. ZeilenAnfang steps through the '\n' separated lines that DokumentLeseText
// produces.
TLeseTextZugang::TLeseTextZugang(QWidget *widget, QAccessible::Role rolle)
    : QAccessibleWidget(widget, rolle)
{
}

void *TLeseTextZugang::interface_cast(QAccessible::InterfaceType art)
{
    // The cast must come before the conversion to void *: with two base classes, the text
    // interface need not start at the address of this.
    if (art == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface *>(this);
    return QAccessibleWidget::interface_cast(art);
}

QString TLeseTextZugang::text(QAccessible::Text art) const
{
    if (art == QAccessible::Value)
        return Inhalt();
    return QAccessibleWidget::text(art);
}

QString TLeseTextZugang::text(int von, int bis) const
{
    const QString inhalt = Inhalt();
    const int laenge = static_cast<int>(inhalt.size());
    // Clamping von first keeps the bounds of the second clamp in order. With length 5, (3, -1)
    // yields the last two characters and (3, 1) an empty string.
    von = std::clamp(von, 0, laenge);
    bis = std::clamp(bis < 0 ? laenge : bis, von, laenge);
    return inhalt.mid(von, bis - von);
}

int TLeseTextZugang::characterCount() const
{
    return static_cast<int>(Inhalt().size());
}

QString TLeseTextZugang::attributes(int, int *von, int *bis) const
{
    *von = 0;
    *bis = characterCount();
    return QString();
}

int TLeseTextZugang::offsetAtPoint(const QPoint &punkt) const
{
    const int anzahl = characterCount();
    for (int stelle = 0; stelle < anzahl; ++stelle) {
        if (characterRect(stelle).contains(punkt))
            return stelle;
    }
    return -1;
}

void TLeseTextZugang::scrollToSubstring(int, int)
{
}

void TLeseTextZugang::selection(int, int *von, int *bis) const
{
    *von = 0;
    *bis = 0;
}

int TLeseTextZugang::selectionCount() const
{
    return 0;
}

void TLeseTextZugang::addSelection(int, int)
{
}

void TLeseTextZugang::removeSelection(int)
{
}

void TLeseTextZugang::setSelection(int, int, int)
{
}

int TLeseTextZugang::cursorPosition() const
{
    return 0;
}

void TLeseTextZugang::setCursorPosition(int)
{
}

TLeseDokumentZugang::TLeseDokumentZugang(QWidget *widget)
    : TLeseTextZugang(widget, QAccessible::EditableText)
{
}

QAccessible::State TLeseDokumentZugang::state() const
{
    QAccessible::State zustand = TLeseTextZugang::state();
    zustand.readOnly = true;
    zustand.multiLine = true;
    return zustand;
}

QString DokumentLeseText(const QTextDocument &dokument)
{
    // Every replacement here and below swaps one character for one, so document positions stay
    // valid as indexes into text.
    QString text = dokument.toPlainText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    for (QTextBlock block = dokument.begin(); block.isValid(); block = block.next()) {
        QTextTable *tabelle = QTextCursor(block).currentTable();
        if (!tabelle)
            continue;
        const QTextTableCell zelle = tabelle->cellAt(block.position());
        // Das Ende des letzten Absatzes einer Zelle, die nicht die letzte ihrer Zeile ist.
        const int ende = block.position() + block.length() - 1;
        // The last cell of a row keeps its '\n', which ends the row's line. Spans count: in three
        // columns, a cell at column 1 spanning 2 reaches the edge.
        if (!zelle.isValid() || zelle.column() + zelle.columnSpan() >= tabelle->columns()
            || ende != zelle.lastPosition())
            continue;
        if (ende >= 0 && ende < text.size() && text.at(ende) == QLatin1Char('\n'))
            text[ende] = QLatin1Char('\t');
    }
    return text;
}

int ZeilenAnfang(const QString &text, int stelle, int schritt)
{
    // Searching from bei - 1 assigns a '\n' to the line it ends. The test for 0 is needed because
    // lastIndexOf takes -1 as the last character.
    const auto anfangVon = [&](int bei) {
        return bei <= 0 ? 0 : static_cast<int>(text.lastIndexOf(QLatin1Char('\n'), bei - 1)) + 1;
    };
    // In "ab\ncd\nef", stelle 4 gives 3; schritt 1 then leads to 6, schritt -1 to 0.
    int anfang = anfangVon(std::clamp(stelle, 0, static_cast<int>(text.size())));
    for (; schritt > 0; --schritt) {
        const auto ende = text.indexOf(QLatin1Char('\n'), anfang);
        if (ende < 0)
            break;
        anfang = static_cast<int>(ende) + 1;
    }
    for (; schritt < 0 && anfang > 0; ++schritt)
        anfang = anfangVon(anfang - 1);
    return anfang;
}
