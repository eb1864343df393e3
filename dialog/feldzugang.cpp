// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

#include "dialog/feldzugang.h"

#include "dialog/feldedit.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QWindow>

namespace
{

// Text, Cursor und Auswahl eines einzeiligen Textes; die Untertypen sagen, woher er kommt.
class TTextZugang : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    TTextZugang(QWidget *widget, QAccessible::Role rolle)
        : QAccessibleWidget(widget, rolle)
    {
    }

    void *interface_cast(QAccessible::InterfaceType art) override
    {
        if (art == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        return QAccessibleWidget::interface_cast(art);
    }

    QString text(QAccessible::Text art) const override
    {
        if (art == QAccessible::Value)
            return Inhalt();
        return QAccessibleWidget::text(art);
    }

    QString text(int von, int bis) const override
    {
        const QString inhalt = Inhalt();
        von = std::clamp(von, 0, static_cast<int>(inhalt.size()));
        bis = std::clamp(bis < 0 ? static_cast<int>(inhalt.size()) : bis, von, static_cast<int>(inhalt.size()));
        return inhalt.mid(von, bis - von);
    }

    int characterCount() const override
    {
        return static_cast<int>(Inhalt().size());
    }

    // Ein Lauf ohne besondere Merkmale über den ganzen Text: er deckt jedes Zeichen ab.
    QString attributes(int, int *von, int *bis) const override
    {
        *von = 0;
        *bis = characterCount();
        return QString();
    }

    QRect characterRect(int stelle) const override
    {
        const QString inhalt = Inhalt();
        if (stelle < 0 || stelle >= inhalt.size())
            return {};
        const QFontMetrics metrik = widget()->fontMetrics();
        const QRect flaeche = TextFlaeche();
        const int links = flaeche.left() + metrik.horizontalAdvance(inhalt.left(stelle));
        const QRect zeichen(links,
            flaeche.top() + (flaeche.height() - metrik.height()) / 2,
            metrik.horizontalAdvance(inhalt.at(stelle)),
            metrik.height());
        return QRect(widget()->mapToGlobal(zeichen.topLeft()), zeichen.size());
    }

    int offsetAtPoint(const QPoint &punkt) const override
    {
        const QString inhalt = Inhalt();
        for (int stelle = 0; stelle < inhalt.size(); ++stelle) {
            if (characterRect(stelle).contains(punkt))
                return stelle;
        }
        return -1;
    }

    void scrollToSubstring(int, int) override
    {
    }

    void selection(int, int *von, int *bis) const override
    {
        *von = 0;
        *bis = 0;
    }
    int selectionCount() const override
    {
        return 0;
    }
    void addSelection(int, int) override
    {
    }
    void removeSelection(int) override
    {
    }
    void setSelection(int, int, int) override
    {
    }
    int cursorPosition() const override
    {
        return 0;
    }
    void setCursorPosition(int) override
    {
    }

protected:
    virtual QString Inhalt() const = 0;
    // Wo der Text im Steuerelement steht (in dessen Koordinaten), für die Lage der Zeichen.
    virtual QRect TextFlaeche() const = 0;
};

class TWertZugang : public TTextZugang
{
public:
    explicit TWertZugang(QLabel *wert)
        : TTextZugang(wert, QAccessible::StaticText)
    {
    }

protected:
    QString Inhalt() const override
    {
        return static_cast<QLabel *>(widget())->text();
    }
    QRect TextFlaeche() const override
    {
        auto *wert = static_cast<QLabel *>(widget());
        const QRect flaeche = wert->contentsRect();
        const int breite = wert->fontMetrics().horizontalAdvance(wert->text());
        if (wert->alignment() & Qt::AlignRight)
            return { flaeche.right() - breite, flaeche.top(), breite, flaeche.height() };
        return flaeche;
    }
};

class TFeldEditZugang : public TTextZugang, public QAccessibleEditableTextInterface
{
public:
    explicit TFeldEditZugang(QLineEdit *edit)
        : TTextZugang(edit, QAccessible::EditableText)
    {
    }

    void *interface_cast(QAccessible::InterfaceType art) override
    {
        if (art == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface *>(this);
        return TTextZugang::interface_cast(art);
    }

    QAccessible::State state() const override
    {
        QAccessible::State zustand = TTextZugang::state();
        zustand.editable = !Edit()->isReadOnly();
        zustand.readOnly = Edit()->isReadOnly();
        zustand.selectableText = true;
        return zustand;
    }

    // Der eigene Name gilt: eine Beschriftung daneben (etwa die Tagesnummer) ersetzt ihn nicht.
    QList<QPair<QAccessibleInterface *, QAccessible::Relation>> relations(QAccessible::Relation art) const override
    {
        auto alle = QAccessibleWidget::relations(art);
        if (!widget()->accessibleName().isEmpty()) {
            alle.removeIf([](const QPair<QAccessibleInterface *, QAccessible::Relation> &paar) {
                return paar.second & QAccessible::Label;
            });
        }
        return alle;
    }

    void selection(int nummer, int *von, int *bis) const override
    {
        *von = 0;
        *bis = 0;
        if (nummer == 0 && Edit()->hasSelectedText()) {
            *von = Edit()->selectionStart();
            *bis = Edit()->selectionEnd();
        }
    }
    int selectionCount() const override
    {
        return Edit()->hasSelectedText() ? 1 : 0;
    }
    void addSelection(int von, int bis) override
    {
        setSelection(0, von, bis);
    }
    void removeSelection(int) override
    {
        Edit()->deselect();
    }
    void setSelection(int, int von, int bis) override
    {
        Edit()->setSelection(von, bis - von);
    }
    int cursorPosition() const override
    {
        return Edit()->cursorPosition();
    }
    void setCursorPosition(int stelle) override
    {
        Edit()->setCursorPosition(stelle);
    }

    // Ändern über die Hilfstechnik geht durch dieselbe Prüfung wie eine Eingabe.
    void deleteText(int von, int bis) override
    {
        Edit()->setSelection(von, bis - von);
        Edit()->del();
    }
    void insertText(int stelle, const QString &text) override
    {
        Edit()->setCursorPosition(stelle);
        Edit()->insert(text);
    }
    void replaceText(int von, int bis, const QString &text) override
    {
        Edit()->setSelection(von, bis - von);
        Edit()->insert(text);
    }

protected:
    QString Inhalt() const override
    {
        return Edit()->text();
    }
    QRect TextFlaeche() const override
    {
        // Qt rückt den Text um den Rahmen und zwei Bildpunkte ein.
        return Edit()->contentsRect().adjusted(2, 0, -2, 0);
    }

private:
    QLineEdit *Edit() const
    {
        return static_cast<QLineEdit *>(widget());
    }
};

// Ein Text zum Lesen ohne eigenes Textfeld, etwa die Zeilen einer gezeichneten Seite: aus der
// Eigenschaft "gleitzeitText", mehrzeilig und schreibgeschützt.
class TLeseTextZugang : public TTextZugang
{
public:
    explicit TLeseTextZugang(QWidget *widget)
        : TTextZugang(widget, QAccessible::EditableText)
    {
    }

    QAccessible::State state() const override
    {
        QAccessible::State zustand = TTextZugang::state();
        zustand.readOnly = true;
        zustand.multiLine = true;
        return zustand;
    }

protected:
    QString Inhalt() const override
    {
        return widget()->property("gleitzeitText").toString();
    }
    QRect TextFlaeche() const override
    {
        return widget()->contentsRect();
    }
};

// Eine Auswahlliste, deren Name die Beschriftung und die Wahl nennt ("Papier: A4"): ein Vorleser
// nennt bei einer Auswahlliste mit Beschriftung sonst nur diese, nie das Gewählte.
class TAuswahlZugang : public QAccessibleWidget
{
public:
    explicit TAuswahlZugang(QComboBox *auswahl)
        : QAccessibleWidget(auswahl, QAccessible::ComboBox)
    {
    }

    QString text(QAccessible::Text art) const override
    {
        auto *auswahl = static_cast<QComboBox *>(widget());
        if (art == QAccessible::Name)
            return auswahl->property("gleitzeitBeschriftung").toString() + QStringLiteral(": ")
                + auswahl->currentText();
        if (art == QAccessible::Value)
            return auswahl->currentText();
        return QAccessibleWidget::text(art);
    }

    QList<QPair<QAccessibleInterface *, QAccessible::Relation>> relations(QAccessible::Relation art) const override
    {
        auto alle = QAccessibleWidget::relations(art);
        alle.removeIf([](const QPair<QAccessibleInterface *, QAccessible::Relation> &paar) {
            return paar.second & QAccessible::Label;
        });
        return alle;
    }
};

// Eine dynamische Eigenschaft, ohne erst die festen zu durchsuchen: Qt fragt hier für jedes Objekt
// und jede seiner Klassen, und property() verglich dabei jedes Mal alle Eigenschaften der Klasse.
QVariant Dynamisch(const QObject *objekt, const char *name)
{
    return objekt->dynamicPropertyNames().contains(name) ? objekt->property(name) : QVariant();
}

QAccessibleInterface *Zugang(const QString &klasse, QObject *objekt)
{
    if (objekt->isWidgetType() && Dynamisch(objekt, "gleitzeitText").isValid())
        return new TLeseTextZugang(static_cast<QWidget *>(objekt));
    if (klasse == QLatin1String("QComboBox") && Dynamisch(objekt, "gleitzeitBeschriftung").isValid())
        return new TAuswahlZugang(static_cast<QComboBox *>(objekt));
    if (klasse == QLatin1String("TFeldEdit"))
        return new TFeldEditZugang(static_cast<QLineEdit *>(objekt));
    if (klasse == QLatin1String("QLabel") && Dynamisch(objekt, "gleitzeitWert").toBool())
        return new TWertZugang(static_cast<QLabel *>(objekt));
    if (klasse == QLatin1String("QWidget")) {
        if (const QVariant rolle = Dynamisch(objekt, "gleitzeitRolle"); rolle.isValid())
            return new QAccessibleWidget(static_cast<QWidget *>(objekt), static_cast<QAccessible::Role>(rolle.toInt()));
    }
    return nullptr;
}

QAccessible::UpdateHandler VorigeMeldung = nullptr;

// Das Steuerelement, dessen Fokus zuletzt gemeldet wurde.
QPointer<QObject> FokusGemeldet;

// Ein Steuerelement in einem Fenster, das noch nicht am Schirm ist: seine Meldungen hört niemand,
// bevor das Fenster erscheint, und dann fragt der Vorleser ohnehin alles neu ab. Nur das Ende eines
// Objekts geht immer hinaus, damit nichts Verschwundenes im Zwischenspeicher der Gegenseite bleibt.
//
// Cursor und Auswahl zählen erst, wenn der Fokus des Felds gemeldet ist. Qt meldet ihn nach dem
// FocusIn, in dem das Feld seinen Text auswählt; und ein Dialog schickt seinem ersten Feld beim
// Zeigen ein FocusIn, bevor das Fenster aktiv ist. Eine Cursormeldung davor nimmt Orca als stillen
// Fokuswechsel: es sagte dann das neue Feld nicht an, beim Öffnen der Karte auch den Dialog nicht.
// Was dabei verloren geht, sagt Orca ohnehin mit dem Fokus: Text und Auswahl des Felds.
bool Ungehoert(QAccessibleEvent *event)
{
    if (event->type() == QAccessible::ObjectDestroyed)
        return false;
    QObject *objekt = event->object();
    if (!objekt || !objekt->isWidgetType())
        return false;
    auto *widget = static_cast<QWidget *>(objekt);
    if (widget->isWindow())
        return false;
    const QWindow *fenster = widget->window()->windowHandle();
    if (!fenster || !fenster->isVisible())
        return true;
    const bool cursorOderAuswahl =
        event->type() == QAccessible::TextCaretMoved || event->type() == QAccessible::TextSelectionChanged;
    return cursorOderAuswahl && (!widget->hasFocus() || FokusGemeldet != objekt);
}

void Melden(QAccessibleEvent *event)
{
    if (Ungehoert(event))
        return;
    if (event->type() == QAccessible::Focus)
        FokusGemeldet = event->object();
    if (VorigeMeldung) {
        VorigeMeldung(event);
        return;
    }
    // Ohne eigenen Empfänger reicht Qt die Meldung an die Plattform weiter.
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(Melden);
}

} // namespace

void FeldZugangEinrichten()
{
    static const bool eingerichtet = [] {
        QAccessible::installFactory(Zugang);
        VorigeMeldung = QAccessible::installUpdateHandler(Melden);
        return true;
    }();
    Q_UNUSED(eingerichtet);
}
