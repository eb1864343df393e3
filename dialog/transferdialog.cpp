// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

#include "dialog/transferdialog.h"

#include "dialog/feldedit.h"
#include "dialog/feldzugang.h"
#include "dialog/hilfe.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

// Carries text between a dialog's controls and a byte buffer that belongs to the caller. A derived
// constructor creates controls through Edit and Statisch, which bind them to consecutive fields,
// and then calls BindungAbschliessen. The first setVisible fills the controls and lays them out;
// accept writes them back, reject does not. m_belegt is the number of bytes bound so far and thus
// the offset where the next field must start. Only a span is held, so the buffer has to outlive
// the dialog's use of it.
TTransferDialog::TTransferDialog(QWidget *parent, std::span<char> puffer)
    : QDialog(parent)
    , m_puffer(puffer)
    , m_abgeschlossen(puffer.empty()) // ohne Puffer gibt es nichts abzudecken
    , m_einheiten(font())
{
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
}

void TTransferDialog::VorlageGroesse(int breite, int hoehe)
{
    // Remembered because setVisible computes the fixed size again after the layout; the size set
    // here is provisional.
    m_vorlage = { breite, hoehe };
    setFixedSize(Einheiten(0, 0, breite, hoehe).size());
}

void TTransferDialog::Platzieren(QWidget *steuerelement, int x, int y, int breite, int hoehe)
{
    m_einheiten.Platzieren(steuerelement, x, y, breite, hoehe);
}

void TTransferDialog::VorlageFehler(const char *was) const
{
    // qFatal ends the program, so the checks that call this need no return of their own.
    // metaObject() names the derived dialog rather than this base class.
    qFatal("Dialog %s (%s): %s", metaObject()->className(), qPrintable(objectName()), was);
}

void TTransferDialog::Binden(QWidget *steuerelement, std::span<char> feld)
{
    // After fields of 8 and 4 bytes m_belegt is 12: the next field must start at byte 12 and, in a
    // buffer of 20, may be at most 8 bytes long. The order of the creating calls therefore has to
    // follow the memory layout.
    if (feld.empty() || feld.data() != m_puffer.data() + m_belegt || m_belegt + feld.size() > m_puffer.size())
        VorlageFehler("Feld liegt nicht unmittelbar hinter dem vorigen im Übertragungspuffer");
    if (m_abgeschlossen)
        VorlageFehler("Steuerelement nach BindungAbschliessen gebunden");
    m_bindungen.push_back({ steuerelement, feld });
    m_belegt += feld.size();
}

void TTransferDialog::BindungAbschliessen()
{
    // Binden already rules out gaps and overlaps, so comparing the total is enough to prove full
    // coverage.
    if (m_belegt != m_puffer.size())
        VorlageFehler("die Steuerelemente decken den Übertragungspuffer nicht ganz ab");
    m_abgeschlossen = true;
}

TFeldEdit *TTransferDialog::Edit(std::span<char> feld, int x, int y, int breite, int hoehe, const QString &name)
{
    auto *edit = new TFeldEdit(this, static_cast<int>(feld.size()));
    edit->setObjectName(name);
    // m_modus may still be null here; EingabeModusSetzen later reaches the edits that are already
    // bound.
    edit->EingabeModusSetzen(m_modus);
    // Goes to m_einheiten directly because Platzieren has no parameter for the edit's Zeichen().
    m_einheiten.Platzieren(edit, x, y, breite, hoehe, edit->Zeichen());
    Binden(edit, feld);
    return edit;
}

QLabel *TTransferDialog::Statisch(std::span<char> feld, int x, int y, int breite, int hoehe, const QString &name)
{
    auto *statisch = new QLabel(this);
    statisch->setObjectName(name);
    statisch->setTextFormat(Qt::PlainText); // gespeicherter Text ist nie Markup
    // Ein Vorleser nennt den Namen als Beschriftung und den Feldinhalt als Wert.
    WertZugangSetzen(statisch);
    Platzieren(statisch, x, y, breite, hoehe);
    Binden(statisch, feld);
    return statisch;
}

QLabel *TTransferDialog::Beschriftung(const QString &text, int x, int y, int breite, int hoehe)
{
    auto *beschriftung = new QLabel(text, this);
    beschriftung->setTextFormat(Qt::PlainText);
    Platzieren(beschriftung, x, y, breite, hoehe);
    return beschriftung;
}

QPushButton *TTransferDialog::Knopf(const QString &text, int x, int y, int breite, int hoehe, const QString &name)
{
    auto *knopf = new QPushButton(text, this);
    knopf->setObjectName(name);
    // Enter drückt den Knopf mit dem Fokus, sonst "Schalter": so zeigt Qt es auch an.
    knopf->setAutoDefault(true);
    Platzieren(knopf, x, y, breite, hoehe);
    return knopf;
}

QFrame *TTransferDialog::Rahmen(int x, int y, int breite, int hoehe)
{
    auto *rahmen = new QFrame(this);
    rahmen->setFrameShape(QFrame::StyledPanel);
    rahmen->setFrameShadow(QFrame::Sunken);
    Platzieren(rahmen, x, y, breite, hoehe);
    // A sibling created later lies on top, so without this the frame would cover controls made
    // before it.
    rahmen->lower();
    return rahmen;
}

QFrame *TTransferDialog::Linie(int x, int y, int breite, int hoehe)
{
    auto *linie = new QFrame(this);
    linie->setFrameShape(QFrame::HLine);
    linie->setFrameShadow(QFrame::Sunken);
    Platzieren(linie, x, y, breite, hoehe);
    return linie;
}

void TTransferDialog::TabFolge(std::initializer_list<QWidget *> folge)
{
    QWidget *vorher = nullptr;
    // Links neighbours in pairs: for A, B, C it sets A to B, then B to C. An empty list changes
    // neither order nor focus.
    for (QWidget *naechstes : folge) {
        if (vorher)
            setTabOrder(vorher, naechstes);
        vorher = naechstes;
    }
    if (folge.size() > 0)
        (*folge.begin())->setFocus();
}

void TTransferDialog::KnoepfeVerbinden(QPushButton *ok, QPushButton *abbruch, QPushButton *hilfe, int hilfeThema)
{
    // Kept for F1 in keyPressEvent, which ignores topics of 0 or below; the button captures its
    // own copy.
    m_hilfeThema = hilfeThema;
    ok->setDefault(true);
    ok->setAccessibleDescription(QStringLiteral("Übernehmen und schließen"));
    abbruch->setAccessibleDescription(QStringLiteral("Verwerfen und schließen"));
    hilfe->setAccessibleDescription(QStringLiteral("Hilfe zu diesem Fenster"));
    connect(ok, &QPushButton::clicked, this, &TTransferDialog::accept);
    connect(abbruch, &QPushButton::clicked, this, &TTransferDialog::reject);
    connect(hilfe, &QPushButton::clicked, this, [this, hilfeThema] {
        HilfeAnfordern(this, hilfeThema);
    });
}

void TTransferDialog::EingabeModusSetzen(const TEingabeModus &modus)
{
    m_modus = &modus;
    // Edits created after this call pick up m_modus in Edit, so the mode can be set before or
    // after the controls are built.
    for (const TBindung &bindung : m_bindungen) {
        if (auto *edit = qobject_cast<TFeldEdit *>(bindung.steuerelement))
            edit->EingabeModusSetzen(m_modus);
    }
}

void TTransferDialog::PufferInSteuerelemente()
{
    if (!m_abgeschlossen)
        VorlageFehler("BindungAbschliessen fehlt im Konstruktor");
    for (const TBindung &bindung : m_bindungen) {
        const QString text = FeldAlsText(bindung.feld);
        // Ein Edit, dessen Text schon stimmt, bleibt, wie es ist: setText zeichnete es neu, nach
        // "Berechn." alle 94 der Karte statt der wenigen geänderten.
        if (auto *edit = qobject_cast<QLineEdit *>(bindung.steuerelement)) {
            if (edit->text() != text)
                edit->setText(text);
        } else if (auto *statisch = qobject_cast<QLabel *>(bindung.steuerelement))
            WertTextSetzen(statisch, text);
    }
}

void TTransferDialog::SteuerelementeInPuffer()
{
    if (!m_abgeschlossen)
        VorlageFehler("BindungAbschliessen fehlt im Konstruktor");
    // Static texts are written back as well, so a text changed in a label also reaches the buffer.
    for (const TBindung &bindung : m_bindungen) {
        QString text;
        if (auto *edit = qobject_cast<QLineEdit *>(bindung.steuerelement))
            text = edit->text();
        else if (auto *statisch = qobject_cast<QLabel *>(bindung.steuerelement))
            text = statisch->text();
        // The field is a view into m_puffer, so this changes the caller's memory in place.
        TextInFeld(bindung.feld, text);
    }
}

void TTransferDialog::accept()
{
    // Must precede done(), because the caller may read the buffer as soon as the dialog has
    // finished.
    SteuerelementeInPuffer();
    done(Ok);
}

void TTransferDialog::reject()
{
    // Calls done() itself because QDialog::reject would end with 0 instead of Abbruch. Nothing is
    // copied, so the buffer keeps its contents.
    done(Abbruch);
}

void TTransferDialog::setVisible(bool sichtbar)
{
    // Vor dem Zeigen, ehe Qt die Steuerelemente zeigt: eines ohne Größe bekäme sonst erst eine aus
    // seinem Text gemessene, und jedes spätere Setzen wäre ein Ereignis an ein sichtbares Fenster.
    if (sichtbar && !m_eingerichtet) {
        // Hiding and showing the dialog again skips this block, so text typed meanwhile is not
        // overwritten from the buffer.
        m_eingerichtet = true;
        PufferInSteuerelemente();
        m_einheiten.Anordnen(devicePixelRatioF());
        // Die Felder eines Dialogs haben dieselben Farben: ihr Rahmen wird einmal bestimmt.
        TFeldEdit *vorbild = nullptr;
        for (const TBindung &bindung : m_bindungen) {
            auto *edit = qobject_cast<TFeldEdit *>(bindung.steuerelement);
            if (!edit)
                continue;
            // The first TFeldEdit works out its colour before any other edit copies from it; bound
            // labels are skipped.
            if (!vorbild) {
                vorbild = edit;
                (void)vorbild->RandFarbe();
            } else {
                edit->RandFarbeVon(*vorbild);
            }
        }
        // Einheiten reflects the stretched layout only after Anordnen, hence the second
        // calculation. m_vorlage stays invalid if VorlageGroesse was never called, and the size is
        // then left alone.
        if (m_vorlage.isValid())
            setFixedSize(Einheiten(0, 0, m_vorlage.width(), m_vorlage.height()).size());
    }
    // Comes last so that the window first appears with its controls filled and placed.
    QDialog::setVisible(sichtbar);
}

void TTransferDialog::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1 && m_hilfeThema > 0) {
        HilfeAnfordern(this, m_hilfeThema);
        return;
    }
    // Enter on the number pad carries KeypadModifier and has to count as unmodified; combinations
    // with Ctrl, Alt or Shift go on to QDialog.
    if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            // Enter drückt den Knopf mit dem Fokus, sonst bestätigt es den Dialog.
            if (auto *knopf = qobject_cast<QPushButton *>(focusWidget()))
                knopf->click();
            else
                accept();
            // Without this return QDialog would handle the same Enter again and could click the
            // default button too.
            return;
        }
    }
    QDialog::keyPressEvent(event);
}
