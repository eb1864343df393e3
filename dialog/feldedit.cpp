// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

#include "dialog/feldedit.h"

#include "store/feldtext.h"

#include <QValidator>

#include <string>

namespace
{

// Lehnt jede Änderung ab, die ein Zeichen außerhalb von Windows-1252 oder ein Steuerzeichen
// hinzufügt, und setzt Zusammengesetztes in NFC, damit ein Zeichen am Schirm ein Byte ist.
// Gezählt wird gegen den bisherigen Text: ein aus der Datei geladenes Steuerzeichen hindert
// nicht am Bearbeiten des übrigen Feldes.
class TFeldPruefer : public QValidator
{
public:
    explicit TFeldPruefer(QLineEdit *edit)
        : QValidator(edit)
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
        return Unzulaessige(eingabe) > Unzulaessige(m_bisher) ? Invalid : Acceptable;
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

    QString m_bisher;
};

} // namespace

QString FeldAlsText(std::span<const char> feld)
{
    return QString::fromStdU16String(FeldLesen(feld));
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
{
    setMaxLength(laenge - 1);
    setValidator(new TFeldPruefer(this));
}
