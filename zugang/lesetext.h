// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

#pragma once

// Ein Text, den ein Vorleser liest und über die Hilfstechnik nicht ändert: ganz, zeichenweise und
// als Läufe. Ein Lauf ohne besondere Merkmale deckt den ganzen Text ab; Qts eigene Antwort für
// Edits ist ein leerer Lauf, und ein Vorleser, der die Läufe aneinanderfügt, verliert dann ein
// Zeichen. Ohne eigene Angaben hat der Text weder Cursor noch Auswahl; ein Steuerelement mit
// beidem sagt es in seinem Untertyp.

#include <QAccessibleWidget>

class QTextDocument;

class TLeseTextZugang : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    TLeseTextZugang(QWidget *widget, QAccessible::Role rolle);

    void *interface_cast(QAccessible::InterfaceType art) override;
    // Der Wert ist der Text.
    QString text(QAccessible::Text art) const override;

    QString text(int von, int bis) const override;
    int characterCount() const override;
    QString attributes(int stelle, int *von, int *bis) const override;
    // Das Zeichen, dessen Rechteck den Punkt enthält.
    int offsetAtPoint(const QPoint &punkt) const override;
    void scrollToSubstring(int von, int bis) override;

    void selection(int nummer, int *von, int *bis) const override;
    int selectionCount() const override;
    void addSelection(int von, int bis) override;
    void removeSelection(int nummer) override;
    void setSelection(int nummer, int von, int bis) override;
    int cursorPosition() const override;
    void setCursorPosition(int stelle) override;

protected:
    // Der ganze Text, so gezählt, wie die Hilfstechnik Stellen zählt.
    [[nodiscard]] virtual QString Inhalt() const = 0;
};

// Ein schreibgeschütztes, mehrzeiliges Dokument, etwa ein Hilfetext oder die Zeilen einer
// gezeichneten Seite. Als Text mit der Rolle eines Eingabefelds, die ein Vorleser Zeile für Zeile
// liest; Qt stellte ein Textfeld zum Lesen als Beschriftung dar, bei der er nur den Namen nennt.
class TLeseDokumentZugang : public TLeseTextZugang
{
public:
    explicit TLeseDokumentZugang(QWidget *widget);

    QAccessible::State state() const override;
};

// Ein Dokument als Text für Vorleser, Stelle für Stelle wie das Dokument gezählt: jeder Absatz eine
// Zeile, und die Zellen einer Tabellenzeile stehen in einer Zeile, mit Tabulatoren getrennt. So liest
// ein Vorleser eine Zeile der Tabelle ("S Sonn-/Samstag zählt nicht") als eine.
[[nodiscard]] QString DokumentLeseText(const QTextDocument &dokument);
// Der Anfang der Zeile, die schritt Zeilen (Zeilen durch '\n' getrennt) von der an stelle entfernt ist,
// am Anfang oder Ende des Texts die erste oder letzte.
[[nodiscard]] int ZeilenAnfang(const QString &text, int stelle, int schritt);
