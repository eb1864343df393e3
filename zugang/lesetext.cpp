// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

#include "zugang/lesetext.h"

#include <algorithm>

TLeseTextZugang::TLeseTextZugang(QWidget *widget, QAccessible::Role rolle)
    : QAccessibleWidget(widget, rolle)
{
}

void *TLeseTextZugang::interface_cast(QAccessible::InterfaceType art)
{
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
