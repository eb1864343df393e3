// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

#include "timecard/stempelkarte.h"

#include "dialog/ansage.h"
#include "dialog/feldedit.h"
#include "dialog/feldzugang.h"
#include "dialog/hilfe.h"
#include "dialog/kontrast.h"
#include "dialog/meldung.h"
#include "store/feldtext.h"
#include "store/gleitzeitdaten.h"
#include "timecard/berechnung.h"
#include "timecard/lesart.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <utility>

namespace
{

void Umranden(QLabel *statisch)
{
    statisch->setFrameShape(QFrame::Panel);
    statisch->setFrameShadow(QFrame::Sunken);
    statisch->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

// Die Zeile eines Tages: links die Tage 1 bis 16, rechts 17 bis 31.
int TagX(int tag, int spalte)
{
    return (tag < 16 ? 16 : 103) + 24 * spalte;
}

int TagY(int tag)
{
    return 22 + 12 * (tag < 16 ? tag : tag - 16);
}

QDateTime Jetzt()
{
    const TUhrNaht::Funktion &uhr = TUhrNaht::Gesetzt();
    return uhr ? uhr() : QDateTime::currentDateTime();
}

// So, wie man eine Uhrzeit tippt: Stunde ohne führende Null, Minuten zweistellig.
QString UhrzeitText(const QTime &zeit)
{
    return QStringLiteral("%1:%2").arg(zeit.hour()).arg(zeit.minute(), 2, 10, QLatin1Char('0'));
}

// Ersetzt den Text des Edits, als hätte man ihn markiert und überschrieben, und markiert das
// Eingefügte wie eine Ergänzung: ein Vorleser spricht markiert eingefügten Text, gleich wann er
// das Ereignis bearbeitet, und weiteres Tippen ersetzt es.
void Ueberschreiben(QLineEdit *edit, const QString &text)
{
    edit->selectAll();
    edit->insert(text);
    edit->setSelection(0, static_cast<int>(text.size()));
}

} // namespace

TStempelkarte::TStempelkarte(QWidget *parent, TGleitzeitDaten &daten)
    : TTransferDialog(parent, { reinterpret_cast<char *>(&daten.AktuelleKarte()), sizeof(TMonatsKarte) })
    , m_daten(daten)
    , m_karte(daten.AktuelleKarte())
{
    setObjectName(QStringLiteral("stempelkarteDialog"));
    setWindowTitle(QStringLiteral("Stempelkarte"));
    char monat[16];
    std::snprintf(monat, sizeof monat, "%d", m_daten.AktMonat + 1);
    FeldBytesSchreiben(m_karte.Monat, monat);

    VorlageGroesse(309, 221);
    std::vector<QFrame *> zierde { Rahmen(3, 12, 180, 204), Rahmen(186, 12, 114, 144), Rahmen(186, 168, 114, 48) };

    // Die Reihenfolge der Steuerelemente ist die der Felder in der Karte.
    // Jeder Wert mit seiner Beschriftung verbunden: ein Vorleser liest die Beschriftung als die des
    // Wertes, nicht als losen Text des Dialogs.
    QLabel *jahrWert = Statisch(m_karte.Jahr, 282, 0, 24, 12, QStringLiteral("jahrLabel"));
    QLabel *monatWert = Statisch(m_karte.Monat, 246, 0, 18, 12, QStringLiteral("monatLabel"));
    QLabel *nameWert = Statisch(m_karte.Name, 96, 0, 60, 12, QStringLiteral("nameLabel"));
    QLabel *abtNrWert = Statisch(m_karte.AbtNr, 180, 0, 42, 12, QStringLiteral("abtNrLabel"));
    QLabel *persNrWert = Statisch(m_karte.PersNr, 30, 0, 42, 12, QStringLiteral("persNrLabel"));
    jahrWert->setAccessibleName(QStringLiteral("Jahr"));
    monatWert->setAccessibleName(QStringLiteral("Monat"));
    nameWert->setAccessibleName(QStringLiteral("Name"));
    abtNrWert->setAccessibleName(QStringLiteral("Abt. Nr"));
    persNrWert->setAccessibleName(QStringLiteral("Pers.Nr"));
    const QString ausPerson = QStringLiteral(" aus „Allg. Angaben“ – „Person“; die Karte übernimmt sie beim Öffnen, "
                                             "hier ist sie nicht zu ändern.");
    const auto kopf = [this](QLabel *wert, const QString &text, int x, int breite, const QString &erklaerung) {
        ErklaerungSetzen(wert, erklaerung);
        QLabel *beschriftung = Beschriftung(text, x, 0, breite, 12);
        beschriftung->setBuddy(wert);
        ErklaerungSetzen(beschriftung, erklaerung);
    };
    kopf(persNrWert, QStringLiteral("Pers.Nr"), 0, 30, QStringLiteral("Personalnummer") + ausPerson);
    kopf(nameWert, QStringLiteral("Name"), 72, 24, QStringLiteral("Name") + ausPerson);
    kopf(abtNrWert, QStringLiteral("Abt. Nr"), 156, 24, QStringLiteral("Abteilungsnummer") + ausPerson);
    kopf(monatWert, QStringLiteral("Monat:"), 222, 24, QStringLiteral("Der Monat dieser Karte, 1 bis 12."));
    kopf(jahrWert, QStringLiteral("Jahr"), 264, 18, QStringLiteral("Das Jahr dieser Karte."));

    // Spalte für Spalte, wie die Felder in der Karte liegen: alle Beginne, alle Enden, alle Stunden.
    const char *spalten[3] = { "beginnEdit_%1", "endeEdit_%1", "stundenEdit_%1" };
    const char *spaltenNamen[3] = { "Beginn", "Ende", "Stunden" };
    const QString erklaerungen[3] = {
        QStringLiteral("Beginn: die Uhrzeit des Arbeitsbeginns, 7:30 oder 7.30, oder ein Tagescode: S Sonn-/Samstag, "
                       "F Freischicht, O unbezahlter Urlaub, H Handeintrag, U Urlaub, K Krank, E Feiertag."),
        QStringLiteral("Ende: die Uhrzeit des Arbeitsendes, 16:30 oder 16.30; zählt nur an Tagen mit Uhrzeiten."),
        QStringLiteral("Stunden des Tages in Dezimalstunden (4.5 sind 4 Stunden 30 Minuten). An Tagen mit Uhrzeiten "
                       "trägt „Berechn.“ sie ein, abzüglich der Pausen, bei E die tägliche Arbeitszeit; beim Code H "
                       "tragen Sie sie selbst ein."),
    };
    const auto feld = [this](int spalte, int tag) -> std::span<char> {
        switch (spalte) {
        case 0:
            return m_karte.Beginn[tag];
        case 1:
            return m_karte.Ende[tag];
        default:
            return m_karte.Stunden[tag];
        }
    };
    for (int spalte = 0; spalte < 3; ++spalte) {
        for (int tag = 0; tag < 31; ++tag) {
            const QString name = QString::fromLatin1(spalten[spalte]).arg(tag + 1, 2, 10, QLatin1Char('0'));
            TFeldEdit *edit = Edit(feld(spalte, tag), TagX(tag, spalte), TagY(tag), 24, 12, name);
            edit->setAccessibleName(QStringLiteral("Tag %1 %2").arg(tag + 1).arg(QLatin1String(spaltenNamen[spalte])));
            edit->installEventFilter(this);
            ErklaerungSetzen(edit, erklaerungen[spalte]);
            connect(edit, &QLineEdit::textEdited, this, [this, tag] {
                Geaendert();
                TagPruefen(tag, TPruefAnlass::Tippen);
            });
            connect(edit, &QLineEdit::editingFinished, this, [this, tag] {
                TagPruefen(tag, TPruefAnlass::Verlassen);
            });
            m_tage[tag][spalte] = edit;
        }
    }
    // Die Karten gelten Jahr für Jahr: laufend ist die Karte, deren Monat der heutige ist.
    const QDate heute = Jetzt().date();
    if (heute.month() == m_daten.AktMonat + 1)
        m_heute = heute.day() - 1;
    for (int tag = 0; tag < 31; ++tag) {
        QLabel *nummer = Beschriftung(QString::number(tag + 1), tag < 16 ? 4 : 89, TagY(tag) + 1, 11, 10);
        nummer->setObjectName(QStringLiteral("tagLabel_%1").arg(tag + 1, 2, 10, QLatin1Char('0')));
        nummer->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        nummer->setBuddy(m_tage[tag][0]);
        QString erklaerung = QStringLiteral("Tag %1: Beginn oder Tagescode, Ende und Stunden.").arg(tag + 1);
        if (tag == m_heute) {
            QFont fett = nummer->font();
            fett.setBold(true);
            nummer->setFont(fett);
            // "heute" zuerst: ein Vorleser nennt es vor allem anderen.
            erklaerung = QStringLiteral("heute. ") + erklaerung;
            ErklaerungSetzen(m_tage[tag][0], QStringLiteral("heute. ") + erklaerungen[0]);
        }
        ErklaerungSetzen(nummer, erklaerung);
    }

    // Die Ergebnisse mit ihren Beschriftungen. Jede Beschriftung steht auf der Zeile ihres Wertes,
    // damit beide eine Grundlinie haben; ein Vorleser nennt den Wert mit ihr.
    auto ergebnis = [this](std::span<char> wert,
                        const QString &name,
                        const QString &text,
                        int x,
                        int y,
                        int breite,
                        const QString &erklaerung,
                        int wertX = 252) {
        QLabel *statisch = Statisch(wert, wertX, y, 30, 12, name);
        Umranden(statisch);
        statisch->setAccessibleName(text);
        ErklaerungSetzen(statisch, erklaerung + QStringLiteral(" „Berechn.“ schreibt den Wert."));
        QLabel *beschriftung = Beschriftung(text, x, y, breite, 12);
        beschriftung->setBuddy(statisch);
        ErklaerungSetzen(beschriftung, erklaerung);
        m_ergebnisse.push_back(statisch);
    };
    ergebnis(m_karte.Summe,
        QStringLiteral("summeLabel"),
        QStringLiteral("Summe:"),
        104,
        202,
        40,
        QStringLiteral("Summe der gearbeiteten Stunden des Monats in Dezimalstunden, wie „Arbeitsstd.“."),
        145);
    m_ergebnisse.back()->setAccessibleName(QStringLiteral("Summe"));
    ergebnis(m_karte.Sollstunden,
        QStringLiteral("sollstundenLabel"),
        QStringLiteral("Sollstunden"),
        192,
        23,
        54,
        QStringLiteral("Sollstunden des Monats in Dezimalstunden: die tägliche Arbeitszeit für jeden Tag mit Uhrzeiten "
                       "und jeden Tag mit H, F, O, U, K oder E."));
    TFeldEdit *vormonat = Edit(m_karte.GazVormonat, 252, 35, 30, 12, QStringLiteral("gazVormonatEdit"));
    vormonat->setAccessibleName(QStringLiteral("GAZ Vormonat"));
    m_vormonat = vormonat;
    connect(vormonat, &QLineEdit::textEdited, this, [this] {
        Geaendert();
        VormonatPruefen(TPruefAnlass::Tippen);
    });
    connect(vormonat, &QLineEdit::editingFinished, this, [this] {
        VormonatPruefen(TPruefAnlass::Verlassen);
    });
    const QString vormonatErklaerung =
        QStringLiteral("GAZ Vormonat: das Gleitzeitguthaben aus dem Vormonat in Dezimalstunden mit Punkt, ein Minus "
                       "mit Vorzeichen (-3.5). Tragen Sie „GAZ Folgemonat“ des Vormonats hier ein; es wird nicht von "
                       "selbst übernommen.");
    ErklaerungSetzen(vormonat, vormonatErklaerung);
    QLabel *vormonatText = Beschriftung(QStringLiteral("GAZ Vormonat"), 192, 35, 54, 12);
    vormonatText->setBuddy(vormonat);
    ErklaerungSetzen(vormonatText, vormonatErklaerung);
    ergebnis(m_karte.PersSollstunden,
        QStringLiteral("persSollstundenLabel"),
        QStringLiteral("pers. Sollstd."),
        192,
        52,
        54,
        QStringLiteral("Persönliche Sollstunden in Dezimalstunden: die Sollstunden weniger GAZ Vormonat."));
    ergebnis(m_karte.Arbeitsstunden,
        QStringLiteral("arbeitsstundenLabel"),
        QStringLiteral("Arbeitsstd."),
        192,
        80,
        54,
        QStringLiteral("Arbeitsstunden in Dezimalstunden: die Stunden der Tage mit Uhrzeiten und der Handeinträge (H), "
                       "für jeden Feiertag (E) die tägliche Arbeitszeit."));
    ergebnis(m_karte.BezFehlzeit,
        QStringLiteral("bezFehlzeitLabel"),
        QStringLiteral("bez. Fehlzeit"),
        192,
        92,
        54,
        QStringLiteral("Bezahlte Fehlzeit in Dezimalstunden: für jeden Tag Urlaub (U) und Krank (K) die tägliche "
                       "Arbeitszeit."));
    ergebnis(m_karte.GesBezStunden,
        QStringLiteral("gesBezStundenLabel"),
        QStringLiteral("ges. bez. Std."),
        192,
        107,
        54,
        QStringLiteral("Gesamte bezahlte Stunden in Dezimalstunden: Arbeitsstunden und bezahlte Fehlzeit."));
    ergebnis(m_karte.GazFolgemonat,
        QStringLiteral("gazFolgemonatLabel"),
        QStringLiteral("GAZ Folgemonat"),
        192,
        133,
        54,
        QStringLiteral("GAZ Folgemonat: das Gleitzeitguthaben für den nächsten Monat in Dezimalstunden, die gesamten "
                       "bezahlten Stunden weniger die persönlichen Sollstunden. Tragen Sie es im nächsten Monat bei "
                       "„GAZ Vormonat“ ein."));
    zierde.push_back(Linie(192, 49, 101, 1));
    zierde.push_back(Linie(192, 105, 103, 1));

    // Die Tage als Tabelle "Tage": ein Vorleser, der den Dialog beim Öffnen vorstellt, sucht in
    // einer Tabelle nicht nach Beschriftungen und muss so nicht durch alle Felder und Nummern gehen.
    // Sie liegt unter allen anderen Steuerelementen und beginnt in der Ecke des Dialogs, damit jedes
    // ihrer Steuerelemente seinen Platz behält.
    m_tageTabelle = new QWidget(this);
    m_tageTabelle->setObjectName(QStringLiteral("tageTabelle"));
    RolleSetzen(m_tageTabelle, QAccessible::Table);
    m_tageTabelle->setAccessibleName(QStringLiteral("Tage"));
    // Rahmen und Linien sind nur Zierde: sie liegen mit in der Tabelle, unter allem anderen.
    for (QFrame *rahmen : zierde)
        rahmen->setParent(m_tageTabelle);
    for (auto &tag : m_tage) {
        for (TFeldEdit *edit : tag)
            edit->setParent(m_tageTabelle);
    }
    for (QLabel *nummer : findChildren<QLabel *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (nummer->buddy() && nummer->buddy()->parentWidget() == m_tageTabelle)
            nummer->setParent(m_tageTabelle);
    }
    m_tageTabelle->lower();

    QPushButton *berechnen = Knopf(QStringLiteral("&Berechn."), 204, 169, 36, 24, QStringLiteral("berechnenButton"));
    QPushButton *ok = Knopf(QStringLiteral("&Schalter"), 204, 193, 40, 20, QStringLiteral("schalterButton"));
    QPushButton *abbruch = Knopf(QStringLiteral("&Abbruch"), 258, 169, 40, 20, QStringLiteral("abbruchButton"));
    QPushButton *hilfe = Knopf(QStringLiteral("&Hilfe"), 258, 193, 32, 20, QStringLiteral("hilfeButton"));

    // Tag für Tag über die drei Einträge, dann die Knöpfe, zuletzt der Übertrag.
    QWidget *vorher = nullptr;
    auto weiter = [this, &vorher](QWidget *naechstes) {
        if (vorher)
            setTabOrder(vorher, naechstes);
        vorher = naechstes;
    };
    for (auto &tag : m_tage) {
        for (TFeldEdit *edit : tag)
            weiter(edit);
    }
    for (QWidget *knopf : { static_cast<QWidget *>(berechnen),
             static_cast<QWidget *>(ok),
             static_cast<QWidget *>(abbruch),
             static_cast<QWidget *>(hilfe) })
        weiter(knopf);
    weiter(vormonat);
    m_tage[0][0]->setFocus();

    connect(berechnen, &QPushButton::clicked, this, &TStempelkarte::CmBerechnen);
    KnoepfeVerbinden(ok, abbruch, hilfe, HilfeStempelkarte);
    ErklaerungSetzen(berechnen,
        QStringLiteral("Rechnet die Stunden der Tage und die Ergebnisse aus den Einträgen; die Karte bleibt offen und "
                       "ist danach gespeichert. Hat der Knopf den Fokus, drückt ihn auch die Eingabetaste."));
    ErklaerungSetzen(ok,
        QStringLiteral("Übernimmt die Einträge, ohne zu rechnen, und schließt die Karte. Die Eingabetaste in einem "
                       "Feld tut dasselbe."));
    ErklaerungSetzen(abbruch,
        QStringLiteral("Schließt die Karte und verwirft, was seit dem letzten „Berechn.“ eingegeben wurde; Escape tut "
                       "dasselbe."));
    ErklaerungSetzen(hilfe, QStringLiteral("Hilfe zur Stempelkarte, auch mit F1."));
    ErklaerungSetzen(this,
        QStringLiteral(
            "Tab geht Tag für Tag durch Beginn, Ende und Stunden, dann zu „Berechn.“, „Schalter“, "
            "„Abbruch“, „Hilfe“ und zuletzt zu „GAZ Vormonat“; Auf und Ab wechseln den Tag, Strg+L springt zu "
            "heute, Strg+J trägt die Uhrzeit oder den Übertrag des Vormonats ein. Die "
            "Eingabetaste übernimmt die Karte wie „Schalter“, ohne zu rechnen; Escape verwirft wie "
            "„Abbruch“, was seit dem letzten „Berechn.“ eingegeben wurde."));
    BindungAbschliessen();
}

void TStempelkarte::keyPressEvent(QKeyEvent *event)
{
    // Als Tastendruck, den das Edit nicht kennt und weitergibt, nicht als QShortcut: so erfährt
    // ein Vorleser die Taste vor dem Text und spricht den eingefügten Text als ihre Folge.
    if (event->keyCombination() == JetztTaste) {
        JetztEintragen();
        return;
    }
    if (event->keyCombination() == HeuteTaste) {
        ZuHeute();
        return;
    }
    TTransferDialog::keyPressEvent(event);
}

void TStempelkarte::JetztEintragen()
{
    QWidget *fokus = focusWidget();
    if (fokus && fokus == m_vormonat) {
        const TMonatsKarte &vormonat = m_daten.Karte[(m_daten.AktMonat + 11) % 12];
        const QString uebertrag = FeldAlsText(vormonat.GazFolgemonat);
        if (uebertrag.isEmpty())
            Hinweisen(m_vormonat, QStringLiteral("Im Vormonat ist noch kein Übertrag berechnet."));
        else
            Ueberschreiben(m_vormonat, uebertrag);
        return;
    }
    for (auto &tag : m_tage) {
        if (fokus && (fokus == tag[0] || fokus == tag[1])) {
            Ueberschreiben(static_cast<QLineEdit *>(fokus), UhrzeitText(Jetzt().time()));
            return;
        }
    }
    Hinweisen(fokus ? fokus : this,
        QStringLiteral("Strg+J trägt in Beginn und Ende die Uhrzeit ein, in GAZ Vormonat den Übertrag des Vormonats."));
}

void TStempelkarte::ZuHeute()
{
    if (m_heute < 0) {
        QWidget *fokus = focusWidget();
        Hinweisen(fokus ? fokus : this, QStringLiteral("Diese Karte ist nicht die des laufenden Monats."));
        return;
    }
    // Ohne den Grund Tab markiert das Edit beim Fokus nichts: so kommt beim Vorleser der Fokus vor
    // einer Bewegung der Schreibmarke an, und er nennt das Feld.
    m_tage[m_heute][0]->setFocus(Qt::OtherFocusReason);
}

void TStempelkarte::Hinweisen(QWidget *wo, const QString &text)
{
    ::Hinweisen(wo, text); // Tooltip und Ansage: den Tooltip liest kein Vorleser
}

TStempelkarte::~TStempelkarte()
{
    for (auto &tag : m_tage) {
        for (TFeldEdit *edit : tag)
            edit->disconnect(this);
    }
    m_vormonat->disconnect(this);
}

void TStempelkarte::CmBerechnen()
{
    SteuerelementeInPuffer();
    KarteBerechnen(m_karte, m_daten.Arbeitszeit, [this](int, const std::string &text) {
        MeldungZeigen(this,
            { QMessageBox::Critical, QString(), QString::fromStdString(text), QMessageBox::Ok, QMessageBox::Ok, {} });
    });
    PufferInSteuerelemente();
    m_veraltet = false;
    VeraltetZeigen();
    // Die Werte erscheinen still im Dialog; ein Vorleser hört sie mit ihren Beschriftungen.
    // Eine Ansage für beides: eine zweite ersetzte die erste, bevor der Vorleser sie spricht.
    QStringList werte;
    for (QLabel *wert : m_ergebnisse)
        werte << wert->accessibleName() + QLatin1Char(' ') + wert->text();
    const QString auffaellig = AllesPruefen(false);
    Ansagen(this,
        (QStringLiteral("Berechnet: ") + werte.join(QStringLiteral(", ")) + QStringLiteral(". ") + auffaellig)
            .trimmed());
    // Erst die Ergebnisse zeigen, dann melden: wer danach sichert, hält das Zeichnen nicht auf. Qt
    // zeichnet auf ein nachrangiges Ereignis hin, das jetzt schon wartet; ein nachrangiges
    // Ereignis dahinter kommt also erst, wenn gezeichnet ist (oder nichts zu zeichnen war).
    m_berechnetMelden = true;
    QCoreApplication::postEvent(this, new QEvent(NachDemZeichnen()), Qt::LowEventPriority);
}

QEvent::Type TStempelkarte::NachDemZeichnen()
{
    static const auto art = static_cast<QEvent::Type>(QEvent::registerEventType());
    return art;
}

bool TStempelkarte::event(QEvent *event)
{
    if (event->type() == NachDemZeichnen()) {
        BerechnetMelden();
        return true;
    }
    const bool erledigt = TTransferDialog::event(event);
    if (event->type() == QEvent::UpdateRequest)
        BerechnetMelden();
    if (event->type() == QEvent::WindowActivate && !m_oeffnungsAnsage.isEmpty()) {
        // Erst wenn die Karte aktiv ist: der Vorleser nennt dann zuerst die Karte und ihr erstes
        // Feld und sagt danach, was beim Öffnen auffiel. Vor dem Zeigen gesagt, hörte es niemand.
        QTimer::singleShot(0, this, [this, text = std::exchange(m_oeffnungsAnsage, {})] {
            Ansagen(this, text);
        });
    }
    return erledigt;
}

void TStempelkarte::BerechnetMelden()
{
    if (!m_berechnetMelden)
        return;
    m_berechnetMelden = false;
    // Aus der Ereignisschleife, wenn das Gezeichnete schon auf dem Schirm ist.
    QTimer::singleShot(0, this, &TStempelkarte::Berechnet);
}

void TStempelkarte::showEvent(QShowEvent *event)
{
    TTransferDialog::showEvent(event);
    if (m_gezeigt)
        return;
    m_gezeigt = true;
    // Nichts wird geschrieben: die Kopie sagt nur, ob "Berechn." jetzt anderes ergäbe.
    m_veraltet = ErgebnisseVeraltet(m_karte, m_daten.Arbeitszeit);
    VeraltetZeigen();
    m_oeffnungsAnsage = AllesPruefen(true);
}

namespace
{

TLesehinweis Hinweis(const TLesart &lesart)
{
    return { QString::fromStdString(lesart.Hinweis), lesart.Fehlt() };
}

} // namespace

bool TStempelkarte::TagPruefen(int tag, TPruefAnlass anlass)
{
    TFeldEdit *const *felder = m_tage[tag];
    const TTagesLesart lesart = TagLesen(
        UebertragBytes(*felder[0]), UebertragBytes(*felder[1]), UebertragBytes(*felder[2]), m_daten.Arbeitszeit);
    bool neu = LesehinweisPruefen(felder[0], Hinweis(lesart.Beginn), anlass);
    neu = LesehinweisPruefen(felder[1], Hinweis(lesart.Ende), anlass) || neu;
    neu = LesehinweisPruefen(felder[2], Hinweis(lesart.Stunden), anlass) || neu;
    return neu;
}

bool TStempelkarte::VormonatPruefen(TPruefAnlass anlass)
{
    return LesehinweisPruefen(
        m_vormonat, Hinweis(ZahlFeldLesen(UebertragBytes(*m_vormonat), TZahlFeld::Vormonat)), anlass);
}

QString TStempelkarte::AllesPruefen(bool geoeffnet)
{
    for (int tag = 0; tag < 31; ++tag)
        TagPruefen(tag, TPruefAnlass::Voll);
    VormonatPruefen(TPruefAnlass::Voll);
    QStringList auffaellig;
    for (const auto &tag : m_tage) {
        for (TFeldEdit *feld : tag) {
            if (!Lesehinweis(feld).isEmpty())
                auffaellig << feld->accessibleName();
        }
    }
    if (!Lesehinweis(m_vormonat).isEmpty())
        auffaellig << m_vormonat->accessibleName();
    QString ansage;
    if (geoeffnet && m_veraltet)
        ansage = QStringLiteral("Die Ergebnisse sind noch nicht berechnet. ");
    if (auffaellig.size() == 1)
        ansage += QStringLiteral("Ein Eintrag wird anders gelesen, als er dasteht: %1.").arg(auffaellig.front());
    else if (!auffaellig.isEmpty())
        ansage += QStringLiteral("%1 Einträge werden anders gelesen, als sie dastehen: %2.")
                      .arg(auffaellig.size())
                      .arg(auffaellig.join(QStringLiteral(", ")));
    return ansage.trimmed();
}

void TStempelkarte::Geaendert()
{
    // Nur die erste Eingabe ändert die Anzeige; jede weitere Taste kostet nichts mehr.
    if (m_veraltet)
        return;
    m_veraltet = true;
    VeraltetZeigen();
}

void TStempelkarte::AlsVeraltetZeigen(QWidget *wert, bool veraltet)
{
    static const QString hinweis = QStringLiteral("Noch nicht berechnet – Berechn. drücken");
    if (!Veraltet(wert).isEmpty() == veraltet)
        return;
    // Veraltet heißt schräg und gedämpft, aber noch gut lesbar (4,5:1 gegen den Grund des Feldes).
    QPalette farben;
    QFont schrift;
    if (veraltet) {
        farben = palette();
        const QColor gedaempft =
            MitKontrast(farben.color(QPalette::Disabled, QPalette::Text), farben.color(QPalette::Base), 4.5);
        const QColor gedaempftAufFenster =
            MitKontrast(farben.color(QPalette::Disabled, QPalette::WindowText), farben.color(QPalette::Window), 4.5);
        farben.setColor(QPalette::Text, gedaempft);
        farben.setColor(QPalette::WindowText, gedaempftAufFenster);
        schrift = font();
        schrift.setItalic(true);
    }
    wert->setPalette(farben);
    wert->setFont(schrift);
    VeraltetSetzen(wert, veraltet ? hinweis : QString());
}

void TStempelkarte::VeraltetZeigen()
{
    for (QLabel *wert : m_ergebnisse)
        AlsVeraltetZeigen(wert, m_veraltet);
    // Die Stunden der Tage, die beim letzten "Berechn." (oder beim Öffnen) Uhrzeiten hatten: die
    // hat "Berechn." gerechnet; von Hand eingetragene Stunden nicht.
    for (int tag = 0; tag < 31; ++tag) {
        char beginn[sizeof m_karte.Beginn[0]];
        std::memcpy(beginn, m_karte.Beginn[tag], sizeof beginn);
        AlsVeraltetZeigen(m_tage[tag][2], m_veraltet && ClassifyDay(beginn) == TTagesArt::Stempeltag);
    }
}

void TStempelkarte::resizeEvent(QResizeEvent *event)
{
    // Von der Ecke des Dialogs bis zur Kante ihres letzten Steuerelements: deren Kanten liegen auf
    // ganzen Bildpunkten, also auch ihre.
    const QRect belegt = m_tageTabelle->childrenRect();
    m_tageTabelle->setGeometry(0, 0, belegt.x() + belegt.width(), belegt.y() + belegt.height());
    TTransferDialog::resizeEvent(event);
}

bool TStempelkarte::eventFilter(QObject *objekt, QEvent *event)
{
    // Auf und Ab: dieselbe Spalte am vorigen oder nächsten Tag, auch von Tag 16 zu 17.
    if (event->type() == QEvent::KeyPress) {
        const auto *taste = static_cast<QKeyEvent *>(event);
        const int schritt = taste->key() == Qt::Key_Up ? -1 : taste->key() == Qt::Key_Down ? 1 : 0;
        if (schritt != 0 && (taste->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            for (int tag = 0; tag < 31; ++tag) {
                for (int spalte = 0; spalte < 3; ++spalte) {
                    if (m_tage[tag][spalte] != objekt)
                        continue;
                    const int ziel = tag + schritt;
                    if (ziel >= 0 && ziel < 31)
                        m_tage[ziel][spalte]->setFocus(schritt < 0 ? Qt::BacktabFocusReason : Qt::TabFocusReason);
                    return true;
                }
            }
        }
    }
    return TTransferDialog::eventFilter(objekt, event);
}
