// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

#include "dialog/feldedit.h"

#include "dialog/ansage.h"
#include "dialog/feldzugang.h"
#include "dialog/kontrast.h"
#include "store/feldtext.h"
#include "store/gleitzeitdaten.h"

#include <QKeyEvent>
#include <QPainter>
#include <QValidator>

#include <string>
#include <vector>

namespace
{

// Lehnt jede Änderung ab, die ein Zeichen außerhalb von Windows-1252 oder ein Steuerzeichen
// hinzufügt, setzt Zusammengesetztes in NFC, damit ein Zeichen am Schirm ein Byte ist, und kürzt
// erst danach auf die Breite des Feldes. Beides sagt ein Tooltip am Feld. Gezählt wird gegen den
// bisherigen Text: ein aus der Datei geladenes Steuerzeichen hindert nicht am Bearbeiten des
// übrigen Feldes.
class TFeldPruefer : public QValidator
{
public:
    TFeldPruefer(QLineEdit *edit, int zeichen)
        : QValidator(edit)
        , m_edit(edit)
        , m_zeichen(zeichen)
    {
        // Während der Prüfung hält das Edit schon den neuen Text; der alte kommt von hier.
        connect(edit, &QLineEdit::textChanged, this, [this](const QString &text) {
            m_bisher = text;
        });
    }

    State validate(QString &eingabe, int &pos) const override
    {
        const QString nfc = eingabe.normalized(QString::NormalizationForm_C);
        if (nfc != eingabe) {
            pos = std::max(0, pos - static_cast<int>(eingabe.size() - nfc.size()));
            eingabe = nfc;
        }
        if (Unzulaessige(eingabe) > Unzulaessige(m_bisher)) {
            Hinweisen(AbweisungsText(eingabe));
            return Invalid;
        }
        const qsizetype zuviel = eingabe.size() - m_zeichen;
        if (zuviel > 0) {
            // Wie eine Längengrenze: vom gerade Eingefügten fällt weg, was nicht mehr passt.
            if (m_bisher.size() >= m_zeichen) {
                Hinweisen(GrenzText());
                return Invalid;
            }
            const qsizetype von = std::max<qsizetype>(0, pos - zuviel);
            eingabe.remove(von, zuviel);
            pos = static_cast<int>(von);
            Hinweisen(GrenzText() + QStringLiteral(" Der Rest wurde abgeschnitten."));
        }
        return Acceptable;
    }

private:
    static qsizetype Unzulaessige(const QString &text)
    {
        qsizetype anzahl = 0;
        for (QChar zeichen : text) {
            if (!ZeichenErlaubt(zeichen))
                ++anzahl;
        }
        return anzahl;
    }

    static QString AbweisungsText(const QString &eingabe)
    {
        for (qsizetype i = 0; i < eingabe.size(); ++i) {
            const QChar zeichen = eingabe[i];
            if (ZeichenErlaubt(zeichen))
                continue;
            if (zeichen.category() == QChar::Other_Control)
                return QStringLiteral("Steuerzeichen wie Tabulator oder Zeilenumbruch lassen sich nicht speichern.");
            // Ein Zeichen außerhalb der BMP (ein Emoji) sind zwei UTF-16-Hälften: genannt wird es ganz.
            const bool paar = zeichen.isHighSurrogate() && i + 1 < eingabe.size() && eingabe[i + 1].isLowSurrogate();
            return QStringLiteral("„%1“ lässt sich in der Datei nicht speichern.").arg(eingabe.mid(i, paar ? 2 : 1));
        }
        return QStringLiteral("Diese Eingabe lässt sich in der Datei nicht speichern.");
    }

    QString GrenzText() const
    {
        return m_zeichen == 1 ? QStringLiteral("Das Feld fasst ein Zeichen.")
                              : QStringLiteral("Das Feld fasst höchstens %1 Zeichen.").arg(m_zeichen);
    }

    void Hinweisen(const QString &text) const
    {
        ::Hinweisen(m_edit, text);
    }

    QLineEdit *m_edit;
    int m_zeichen;
    QString m_bisher;
};

} // namespace

QString FeldAlsText(std::span<const char> feld)
{
    return QString::fromStdU16String(FeldLesen(feld));
}

QString MonatsName(int monat)
{
    return FeldAlsText(MonatsNamen[monat]);
}

void TextInFeld(std::span<char> feld, const QString &text)
{
    FeldSchreiben(feld, text.toStdU16String());
}

bool ZeichenErlaubt(QChar zeichen)
{
    const char16_t code = zeichen.unicode();
    if (code < 0x20 || code == 0x7F || (code >= 0x80 && code <= 0x9F))
        return false;
    return ByteAusZeichen(code) >= 0;
}

TFeldEdit::TFeldEdit(QWidget *parent, int laenge)
    : QLineEdit(parent)
    , m_zeichen(laenge - 1)
{
    FeldZugangEinrichten();
    // Die Breite prüft der Prüfer, nach NFC: Qts Längengrenze schnitte zerlegte Zeichen vorher ab.
    setValidator(new TFeldPruefer(this, laenge - 1));
    // Den Rahmen zeichnet das Feld selbst (paintEvent): der des Stils verschwimmt in vielen Paletten
    // mit dem Fenster, und er kostet bei jedem Zeichnen zwei geglättete Rundungen. Der Text hält
    // denselben Abstand zur Kante wie in einem Rahmen.
    setFrame(false);
    setTextMargins(RandAbstand, 0, RandAbstand, 0);
}

std::string UebertragBytes(const TFeldEdit &edit)
{
    std::vector<char> feld(static_cast<std::size_t>(edit.Zeichen()) + 1, '\0');
    TextInFeld(feld, edit.text());
    return std::string(FeldBytes(feld));
}

void TFeldEdit::keyPressEvent(QKeyEvent *event)
{
    const Qt::KeyboardModifiers mods = event->modifiers();
    if ((mods & Qt::AltModifier) && !(mods & Qt::ControlModifier)) {
        // Alt mit einem Buchstaben ist eine Zugriffstaste; gibt es sie nicht, kommt nichts ins Feld.
        event->ignore();
        return;
    }
    const QString zeichen = event->text();
    const bool druckbar =
        !zeichen.isEmpty() && zeichen.at(0).isPrint() && !(mods & (Qt::ControlModifier | Qt::MetaModifier));
    const bool ueberschreiben = m_modus && m_modus->Ueberschreiben;
    if (!ueberschreiben || !druckbar || hasSelectedText() || cursorPosition() >= text().size()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    // Überschreiben: die Zeichen unter dem Cursor werden ersetzt. Weist die Prüfung das Neue ab,
    // bleibt der Cursor, wo er war.
    const int stelle = cursorPosition();
    const QString vorher = text();
    cursorForward(true, static_cast<int>(std::min<qsizetype>(zeichen.size(), vorher.size() - stelle)));
    QLineEdit::keyPressEvent(event);
    if (text() == vorher) {
        deselect();
        setCursorPosition(stelle);
    }
}

void TFeldEdit::paintEvent(QPaintEvent *event)
{
    QLineEdit::paintEvent(event);
    if (!hasFocus()) {
        // Ein eigener Rahmen, mindestens 3:1 gegen Feld und Fenster; ein gesperrtes Feld hat keinen.
        if (isEnabled()) {
            // Vier Streifen statt eines Rechtecks mit Stift: der kürzeste Weg des Malers.
            QPainter maler(this);
            const QColor rand = RandFarbe();
            const QRect r = rect();
            maler.fillRect(r.x(), r.y(), r.width(), 1, rand);
            maler.fillRect(r.x(), r.bottom(), r.width(), 1, rand);
            maler.fillRect(r.x(), r.y(), 1, r.height(), rand);
            maler.fillRect(r.right(), r.y(), 1, r.height(), rand);
        }
        return;
    }
    // Der Rahmen liegt zwischen dem Feld und dem Fenster: gegen beide muss er sich abheben.
    const QPalette &farben = palette();
    QColor ring = MitKontrast(farben.color(QPalette::Highlight), farben.color(QPalette::Base), 3.0);
    if (Kontrast(ring, farben.color(QPalette::Window)) < 3.0)
        ring = MitKontrast(farben.color(QPalette::Text), farben.color(QPalette::Window), 3.0);
    QPainter maler(this);
    maler.setPen(QPen(ring, 2));
    maler.setBrush(Qt::NoBrush);
    maler.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
}

QColor TFeldEdit::RandFarbe()
{
    // Nur die drei Farben bestimmen den Rand: gleich gefärbte Felder rechnen ihn nur einmal.
    const QPalette &farben = palette();
    const TRandFarben neu {
        farben.color(QPalette::Mid).rgba(), farben.color(QPalette::Base).rgba(), farben.color(QPalette::Window).rgba()
    };
    if (neu != m_randFarben) {
        m_randFarben = neu;
        const QColor feld = farben.color(QPalette::Base);
        const QColor fenster = farben.color(QPalette::Window);
        QColor rand = MitKontrast(MitKontrast(farben.color(QPalette::Mid), feld, 3.0), fenster, 3.0);
        if (Kontrast(rand, feld) < 3.0)
            rand = farben.color(QPalette::Text);
        m_rand = rand;
    }
    return m_rand;
}
