// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

#include "dialog/feldzugang.h"

#include "dialog/feldedit.h"
#include "dialog/zugangsangaben.h"
#include "zugang/lesetext.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QWindow>

#include <algorithm>

#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

namespace
{

// Wo ein Zeichen am Schirm steht, wenn der Text in einer Zeile in flaeche (Koordinaten des
// Widgets) steht, senkrecht in der Mitte.
QRect ZeichenInZeile(const QWidget *widget, const QString &inhalt, const QRect &flaeche, int stelle)
{
    if (stelle < 0 || stelle >= inhalt.size())
        return {};
    const QFontMetrics metrik = widget->fontMetrics();
    const int links = flaeche.left() + metrik.horizontalAdvance(inhalt.left(stelle));
    const QRect zeichen(links,
        flaeche.top() + (flaeche.height() - metrik.height()) / 2,
        metrik.horizontalAdvance(inhalt.at(stelle)),
        metrik.height());
    return QRect(widget->mapToGlobal(zeichen.topLeft()), zeichen.size());
}

// Ein einzeiliger Text: die Zeichen stehen nebeneinander in der Textfläche des Steuerelements.
class TZeilenZugang : public TLeseTextZugang
{
public:
    using TLeseTextZugang::TLeseTextZugang;

    QRect characterRect(int stelle) const override
    {
        return ZeichenInZeile(widget(), Inhalt(), TextFlaeche(), stelle);
    }

protected:
    // Wo der Text im Steuerelement steht (in dessen Koordinaten), für die Lage der Zeichen.
    virtual QRect TextFlaeche() const = 0;
};

class TWertZugang : public TZeilenZugang
{
public:
    explicit TWertZugang(QLabel *wert)
        : TZeilenZugang(wert, QAccessible::StaticText)
    {
    }

    // Nimmt der Wert den Fokus, ist er ein schreibgeschütztes Feld: ein Vorleser nennt dann beim
    // Fokus und auf Nachfrage Beschriftung und Wert, bei einem statischen Text nur eines davon.
    QAccessible::Role role() const override
    {
        return widget()->focusPolicy() == Qt::NoFocus ? QAccessible::StaticText : QAccessible::EditableText;
    }
    QAccessible::State state() const override
    {
        QAccessible::State zustand = TZeilenZugang::state();
        zustand.readOnly = true;
        return zustand;
    }

protected:
    // Ein leerer Wert heißt "leer"; sonst nennte ein Vorleser an seiner Stelle die Beschriftung.
    QString Inhalt() const override
    {
        const QString text = static_cast<QLabel *>(widget())->text();
        return text.isEmpty() ? QStringLiteral("leer") : text;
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

class TFeldEditZugang : public TZeilenZugang, public QAccessibleEditableTextInterface
{
public:
    explicit TFeldEditZugang(QLineEdit *edit)
        : TZeilenZugang(edit, QAccessible::EditableText)
    {
    }

    void *interface_cast(QAccessible::InterfaceType art) override
    {
        if (art == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface *>(this);
        return TZeilenZugang::interface_cast(art);
    }

    QAccessible::State state() const override
    {
        QAccessible::State zustand = TZeilenZugang::state();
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

// Ein Text zum Lesen ohne eigenes Textfeld, etwa die Zeilen einer gezeichneten Seite; seine
// Zeichen stehen für die Hilfstechnik in einer Zeile über der Fläche des Widgets.
class TSeitenTextZugang : public TLeseDokumentZugang
{
public:
    using TLeseDokumentZugang::TLeseDokumentZugang;

    QRect characterRect(int stelle) const override
    {
        return ZeichenInZeile(widget(), Inhalt(), widget()->contentsRect(), stelle);
    }

    int cursorPosition() const override
    {
        const TZugangsAngaben *angaben = TZugangsAngaben::Von(widget());
        return angaben ? angaben->LeseCursor : 0;
    }
    void setCursorPosition(int stelle) override
    {
        LeseCursorSetzen(widget(), stelle);
    }

protected:
    QString Inhalt() const override
    {
        const TZugangsAngaben *angaben = TZugangsAngaben::Von(widget());
        return angaben && angaben->LeseText ? *angaben->LeseText : QString();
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
        if (art == QAccessible::Name) {
            const TZugangsAngaben *angaben = TZugangsAngaben::Von(auswahl);
            const QString beschriftung = angaben ? angaben->Beschriftung.value_or(QString()) : QString();
            return beschriftung + QStringLiteral(": ") + auswahl->currentText();
        }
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

QAccessibleInterface *Zugang(const QString &klasse, QObject *objekt)
{
    // Qt fragt für jedes Objekt erst mit seiner eigenen Klasse, dann mit jeder Oberklasse: alles
    // Eigene entscheidet sich beim ersten Mal.
    if (!objekt->isWidgetType() || klasse != QLatin1StringView(objekt->metaObject()->className()))
        return nullptr;
    auto *widget = static_cast<QWidget *>(objekt);
    if (auto *edit = qobject_cast<TFeldEdit *>(widget))
        return new TFeldEditZugang(edit);
    const TZugangsAngaben *angaben = TZugangsAngaben::Von(widget);
    if (!angaben)
        return nullptr;
    if (angaben->LeseText)
        return new TSeitenTextZugang(widget);
    if (auto *auswahl = qobject_cast<QComboBox *>(widget); auswahl && angaben->Beschriftung)
        return new TAuswahlZugang(auswahl);
    if (auto *wert = qobject_cast<QLabel *>(widget); wert && angaben->Wert)
        return new TWertZugang(wert);
    if (angaben->Rolle != QAccessible::NoRole)
        return new QAccessibleWidget(widget, angaben->Rolle);
    return nullptr;
}

// Wer vor uns Meldungen empfing; ohne ihn gehen sie an die Plattform.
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
    // Was Qt ohne eigenen Empfänger täte: an die Brücke der Plattform, wenn eine Hilfstechnik
    // zuhört. Öffentlich erreicht man sie nur über updateAccessibility, und das riefe wieder uns.
    if (!QAccessible::isActive())
        return;
    if (QPlatformIntegration *plattform = QGuiApplicationPrivate::platformIntegration()) {
        if (QPlatformAccessibility *bruecke = plattform->accessibility())
            bruecke->notifyAccessibilityUpdate(event);
    }
}

TZugangsAngaben &Angaben(QObject *steuerelement)
{
    FeldZugangEinrichten();
    return TZugangsAngaben::Zu(steuerelement);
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

void WertZugangSetzen(QLabel *wert)
{
    Angaben(wert).Wert = true;
}

void WertTextSetzen(QLabel *wert, const QString &text)
{
    const Qt::FocusPolicy fokus = wert->focusPolicy();
    wert->setFocusPolicy(Qt::NoFocus);
    wert->setText(text);
    wert->setFocusPolicy(fokus);
}

void RolleSetzen(QWidget *flaeche, QAccessible::Role rolle)
{
    Angaben(flaeche).Rolle = rolle;
}

void LeseTextSetzen(QWidget *widget, const QString &text)
{
    Angaben(widget).LeseText = text;
}

void AuswahlBeschriftungSetzen(QComboBox *auswahl, const QString &beschriftung)
{
    Angaben(auswahl).Beschriftung = beschriftung;
}

int LeseCursor(const QWidget *widget)
{
    const TZugangsAngaben *angaben = TZugangsAngaben::Von(widget);
    return angaben ? angaben->LeseCursor : 0;
}

void LeseCursorSetzen(QWidget *widget, int stelle)
{
    TZugangsAngaben &angaben = Angaben(widget);
    const int laenge = angaben.LeseText ? static_cast<int>(angaben.LeseText->size()) : 0;
    stelle = std::clamp(stelle, 0, laenge);
    if (stelle == angaben.LeseCursor)
        return;
    angaben.LeseCursor = stelle;
    QAccessibleTextCursorEvent bewegt(widget, stelle);
    QAccessible::updateAccessibility(&bewegt);
}

int LeseCursorBewegt(const QWidget *widget, int taste, bool wortweise)
{
    const TZugangsAngaben *angaben = TZugangsAngaben::Von(widget);
    if (!angaben || !angaben->LeseText)
        return -1;
    const QString &text = *angaben->LeseText;
    const int laenge = static_cast<int>(text.size());
    const int stelle = std::clamp(angaben->LeseCursor, 0, laenge);
    const auto zeilenAnfang = [&](int bei) {
        return bei <= 0 ? 0 : static_cast<int>(text.lastIndexOf(QLatin1Char('\n'), bei - 1)) + 1;
    };
    const auto zeilenEnde = [&](int bei) {
        const auto ende = text.indexOf(QLatin1Char('\n'), bei);
        return ende < 0 ? laenge : static_cast<int>(ende);
    };
    const int anfang = zeilenAnfang(stelle);
    const int spalte = stelle - anfang;
    switch (taste) {
    case Qt::Key_Left:
        if (!wortweise)
            return std::max(0, stelle - 1);
        {
            int bei = stelle;
            while (bei > 0 && text.at(bei - 1).isSpace())
                --bei;
            while (bei > 0 && !text.at(bei - 1).isSpace())
                --bei;
            return bei;
        }
    case Qt::Key_Right:
        if (!wortweise)
            return std::min(laenge, stelle + 1);
        {
            int bei = stelle;
            while (bei < laenge && !text.at(bei).isSpace())
                ++bei;
            while (bei < laenge && text.at(bei).isSpace())
                ++bei;
            return bei;
        }
    case Qt::Key_Up: {
        if (anfang == 0)
            return stelle;
        const int vorige = zeilenAnfang(anfang - 1);
        return std::min(vorige + spalte, anfang - 1);
    }
    case Qt::Key_Down: {
        const int ende = zeilenEnde(stelle);
        if (ende >= laenge)
            return stelle;
        const int naechste = ende + 1;
        return std::min(naechste + spalte, zeilenEnde(naechste));
    }
    case Qt::Key_Home:
        return wortweise ? 0 : anfang;
    case Qt::Key_End:
        return wortweise ? laenge : zeilenEnde(stelle);
    default:
        return -1;
    }
}
