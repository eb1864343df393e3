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
#include "timecard/kartenvorlage.h"
#include "timecard/lesart.h"

#include <QAccessible>
#include <QApplication>
#include <QCoreApplication>
#include <QFocusFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>

namespace
{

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

constexpr int BerechnenZeile = KartenZeile("berechnenButton");
constexpr int SchalterZeile = KartenZeile("schalterButton");
constexpr int AbbruchZeile = KartenZeile("abbruchButton");
constexpr int HilfeZeile = KartenZeile("hilfeButton");
constexpr int FreieTageZeile = KartenZeile("freieTageButton");
constexpr int StundenZeile = KartenZeile("stundenEdit_%1"); // Tag 1, die weiteren Tage dahinter
static_assert(KartenTeile[StundenZeile + 30].Tag == 30 && KartenTeile[StundenZeile + 30].Spalte == 2);
constexpr int VormonatZeile = KartenZeile("gazVormonatEdit");
static_assert(BerechnenZeile >= 0 && SchalterZeile >= 0 && AbbruchZeile >= 0 && HilfeZeile >= 0);

// Ein gerechneter Wert, der nicht mit zwei Nachkommastellen ins Feld passte: "Berechn." ließ
// Stellen weg (1653.8 für 1653.75) oder schrieb Rauten.
bool Gekuerzt(const QString &text)
{
    if (text.isEmpty())
        return false;
    if (text.contains(QLatin1Char('#')))
        return true;
    const qsizetype punkt = text.indexOf(QLatin1Char('.'));
    return punkt < 0 || text.size() - punkt - 1 < 2;
}

} // namespace

TStempelkarte::TStempelkarte(QWidget *parent, TGleitzeitDaten &daten, TBundesland land)
    : TTransferDialog(parent, { reinterpret_cast<char *>(&daten.AktuelleKarte()), sizeof(TMonatsKarte) })
    , m_daten(daten)
    , m_karte(daten.AktuelleKarte())
    , m_kalender(KartenMonat(daten.Jahr, daten.AktMonat + 1, land))
{
    setObjectName(QStringLiteral("stempelkarteDialog"));
    char monat[16];
    std::snprintf(monat, sizeof monat, "%d", m_daten.AktMonat + 1);
    FeldBytesSchreiben(m_karte.Monat, monat);
    VorlageGroesse(KartenBreite, KartenHoehe);
    // Die Karten gelten Jahr für Jahr: laufend ist die Karte, deren Monat der heutige ist.
    const QDate heute = Jetzt().date();
    if (heute.month() == m_daten.AktMonat + 1)
        m_heute = heute.day() - 1;

    for (int tag = 0; tag < 31; ++tag)
        m_tagesAnzeige[tag] = KartenTagesAnzeige(m_kalender, tag, KartenZeileHaeltText(m_karte, tag));

    // Die Reihenfolge der Vorlage ist die der Felder in der Karte.
    for (int zeile = 0; zeile < KartenTeilAnzahl; ++zeile)
        m_teile[zeile] = TeilBauen(zeile);

    TageTabelleBauen();
    FokusRahmenBauen();

    QWidget *vorher = nullptr;
    for (int zeile : KartenFolge(&TKartenTeil::Tab)) {
        if (vorher)
            setTabOrder(vorher, m_teile[zeile]);
        vorher = m_teile[zeile];
    }
    m_tage[0][0]->setFocus();

    connect(
        static_cast<QPushButton *>(m_teile[BerechnenZeile]), &QPushButton::clicked, this, &TStempelkarte::CmBerechnen);
    connect(static_cast<QPushButton *>(m_teile[FreieTageZeile]),
        &QPushButton::clicked,
        this,
        &TStempelkarte::CmFreieTageEintragen);
    KnoepfeVerbinden(static_cast<QPushButton *>(m_teile[SchalterZeile]),
        static_cast<QPushButton *>(m_teile[AbbruchZeile]),
        static_cast<QPushButton *>(m_teile[HilfeZeile]),
        HilfeStempelkarte);
    // Nach den Knöpfen: deren Erklärung gilt vor der kurzen Beschreibung der Schaltfläche.
    ErklaerungenSetzen();
    ErklaerungSetzen(this, QString::fromUtf8(KartenErklaerung), QString::fromUtf8(KartenKurz));
    BindungAbschliessen();
    // Nie berechnet: keine Ergebnisse. Eine berechnete Karte, die nicht mehr passt, ist "nicht neu
    // berechnet".
    m_nieBerechnet = true;
    for (const TKartenTeil &teil : KartenTeile) {
        if (teil.Berechnet)
            m_nieBerechnet = m_nieBerechnet && reinterpret_cast<const char *>(&m_karte)[teil.Versatz] == '\0';
    }
    TitelSetzen();
}

void TStempelkarte::TageTabelleBauen()
{
    // Die Tage als Tabelle "Tage": ein Vorleser, der den Dialog beim Öffnen vorstellt, sucht in
    // einer Tabelle nicht nach Beschriftungen und muss so nicht durch alle Felder und Nummern gehen.
    // Sie liegt unter allen anderen Steuerelementen und beginnt in der Ecke des Dialogs, damit jedes
    // ihrer Steuerelemente seinen Platz behält; Rahmen und Linien liegen als Zierde mit darin.
    m_tageTabelle = new QWidget(this);
    m_tageTabelle->setObjectName(QStringLiteral("tageTabelle"));
    RolleSetzen(m_tageTabelle, QAccessible::Table);
    m_tageTabelle->setAccessibleName(QStringLiteral("Tage"));
    for (int zeile : KartenFolge(&TKartenTeil::Zelle))
        m_teile[zeile]->setParent(m_tageTabelle);
    m_tageTabelle->lower();
    // Rahmen und Linien in eine Fläche, die Qt wie jeden Zierrahmen nicht zum Baum der
    // Barrierefreiheit zählt: ein Vorleser hört sonst viermal "Rahmen" zwischen den Feldern.
    auto *zierde = new QFocusFrame(m_tageTabelle);
    zierde->setObjectName(QStringLiteral("zierde"));
    for (int zeile : KartenFolge(&TKartenTeil::Zelle)) {
        if (KartenZierde(KartenTeile[zeile]))
            m_teile[zeile]->setParent(zierde);
    }
    zierde->lower();
}

void TStempelkarte::FokusRahmenBauen()
{
    // Die Werte nehmen den Fokus, zeigen aber selbst keinen: ein Rahmen wie der der Marke zeigt ihn.
    m_fokusRahmen = new QFocusFrame(this);
    m_fokusRahmen->setObjectName(QStringLiteral("wertFokus"));
    m_fokusRahmen->setGeometry(0, 0, 0, 0); // bis zum ersten Wert mit Fokus: keine Fläche
    m_fokusRahmen->hide();
    m_fokusVerbindung = connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *jetzt) {
        auto *wert = qobject_cast<QLabel *>(jetzt);
        const bool hier = wert && wert->window() == this && wert->focusPolicy() != Qt::NoFocus;
        m_fokusRahmen->setWidget(hier ? wert : nullptr);
        m_fokusRahmen->setVisible(hier);
    });
}

void TStempelkarte::ErklaerungenSetzen()
{
    for (int zeile = 0; zeile < KartenTeilAnzahl; ++zeile) {
        const TKartenTeil &teil = KartenTeile[zeile];
        if (const auto erklaerung = KartenErklaerungFuer(teil, m_tagesAnzeige, m_heute))
            ErklaerungSetzen(m_teile[zeile], erklaerung->Text, erklaerung->Kurz);
        if (KartenHeuteFett(teil, m_heute)) {
            QFont fett = m_teile[zeile]->font();
            fett.setBold(true);
            m_teile[zeile]->setFont(fett);
        }
    }
}

void TStempelkarte::TitelSetzen()
{
    // Monat, Jahr und Zustand im Titel: ein Vorleser sagt ihn zuerst und auf Nachfrage wieder.
    QString titel = QStringLiteral("%1 %2 %3")
                        .arg(QString::fromUtf8(KartenTitel), MonatsName(m_daten.AktMonat), FeldAlsText(m_karte.Jahr))
                        .trimmed();
    QStringList zustand;
    if (m_veraltet)
        zustand << VeraltetWort();
    const auto anders = m_markiert.count();
    if (anders == 1)
        zustand << QStringLiteral("1 Eintrag anders gelesen");
    else if (anders > 1)
        zustand << QStringLiteral("%1 Einträge anders gelesen").arg(anders);
    if (!zustand.isEmpty())
        titel += QStringLiteral(" – ") + zustand.join(QStringLiteral(", "));
    if (titel != windowTitle())
        setWindowTitle(titel);
}

QString TStempelkarte::VeraltetWort() const
{
    return m_nieBerechnet ? QStringLiteral("noch nicht berechnet") : QStringLiteral("nicht neu berechnet");
}

void TStempelkarte::KuerzungZeigen()
{
    // Was "Berechn." gekürzt schrieb, sagt es: ein Vorleser nennt sonst nur die Ziffern, die dastehen.
    for (int zeile = 0; zeile < KartenTeilAnzahl; ++zeile) {
        const TKartenTeil &teil = KartenTeile[zeile];
        const bool gerechnet = teil.Berechnet || (teil.Spalte == 2 && ClassifyDayText(zeile));
        if (!gerechnet)
            continue;
        QString text;
        if (auto *wert = qobject_cast<QLabel *>(m_teile[zeile]))
            text = wert->text();
        else if (auto *edit = qobject_cast<QLineEdit *>(m_teile[zeile]))
            text = edit->text();
        const bool gekuerzt = Gekuerzt(text);
        if (m_zeigtGekuerzt[zeile] == gekuerzt)
            continue;
        m_zeigtGekuerzt[zeile] = gekuerzt;
        QString kurz = KartenKurzVon(teil, m_heute);
        if (gekuerzt)
            kurz += QStringLiteral(", gekürzt, passt nicht ins Feld");
        ErklaerungSetzen(m_teile[zeile], KartenErklaerungVon(teil, m_heute), kurz);
    }
}

bool TStempelkarte::ClassifyDayText(int zeile) const
{
    const int tag = KartenTeile[zeile].Tag;
    if (tag < 0)
        return false;
    char beginn[sizeof m_karte.Beginn[0]];
    std::memcpy(beginn, m_karte.Beginn[tag], sizeof beginn);
    return ClassifyDay(beginn) == TTagesArt::Stempeltag;
}

QWidget *TStempelkarte::TeilBauen(int zeile)
{
    const TKartenTeil &teil = KartenTeile[zeile];
    const std::span<char> feld(reinterpret_cast<char *>(&m_karte) + teil.Versatz, teil.Breite);
    const QString name = KartenText(teil.Name, teil, true);
    switch (teil.Art) {
    case TKartenArt::Rahmen:
        return Rahmen(teil.X, teil.Y, teil.B, teil.H);
    case TKartenArt::Linie:
        return Linie(teil.X, teil.Y, teil.B, teil.H);
    case TKartenArt::Knopf:
        return Knopf(QString::fromUtf8(teil.Text), teil.X, teil.Y, teil.B, teil.H, name);
    case TKartenArt::Wochentag: {
        const TTagesAnzeige &anzeige = m_tagesAnzeige[teil.Tag];
        QLabel *wochentag = Beschriftung(anzeige.Text, teil.X, teil.Y, teil.B, teil.H);
        wochentag->setObjectName(name);
        wochentag->setAccessibleName(anzeige.Name);
        if (anzeige.Unterstrichen) {
            QFont schrift = wochentag->font();
            schrift.setUnderline(true);
            wochentag->setFont(schrift);
        }
        wochentag->setEnabled(!anzeige.Gesperrt);
        return wochentag;
    }
    case TKartenArt::Beschriftung: {
        // Jeder Wert mit seiner Beschriftung verbunden: ein Vorleser liest die Beschriftung als die
        // des Wertes, nicht als losen Text des Dialogs.
        QLabel *beschriftung = Beschriftung(KartenText(teil.Text, teil), teil.X, teil.Y, teil.B, teil.H);
        if (!name.isEmpty())
            beschriftung->setObjectName(name);
        if (teil.Rechts)
            beschriftung->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        beschriftung->setBuddy(m_teile[teil.Bezug]);
        if (teil.Tag >= 0)
            beschriftung->setEnabled(!m_tagesAnzeige[teil.Tag].Gesperrt);
        return beschriftung;
    }
    case TKartenArt::Wert: {
        QLabel *wert = Statisch(feld, teil.X, teil.Y, teil.B, teil.H, name);
        if (teil.Umrandet) {
            wert->setFrameShape(QFrame::Panel);
            wert->setFrameShadow(QFrame::Sunken);
        }
        if (teil.Rechts)
            wert->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        wert->setAccessibleName(KartenText(teil.Zugang, teil));
        if (teil.Berechnet)
            m_ergebnisse.push_back(wert);
        m_werte.push_back(wert);
        return wert;
    }
    case TKartenArt::Edit:
        break;
    }
    TFeldEdit *edit = Edit(feld, teil.X, teil.Y, teil.B, teil.H, name);
    if (teil.Tag < 0) {
        edit->setAccessibleName(KartenText(teil.Zugang, teil));
        m_vormonat = edit;
        connect(edit, &QLineEdit::textEdited, this, [this] {
            Geaendert();
            VormonatPruefen(TPruefAnlass::Tippen);
        });
        connect(edit, &QLineEdit::editingFinished, this, [this] {
            VormonatPruefen(TPruefAnlass::Verlassen);
        });
        return edit;
    }
    const TTagesAnzeige &anzeige = m_tagesAnzeige[teil.Tag];
    edit->setAccessibleName(KartenTagName(teil.Zugang, teil, anzeige.Zusatz));
    // Gesperrt geht Tab darüber hinweg; Auf und Ab überspringen die Zeile unten.
    edit->setEnabled(!anzeige.Gesperrt);
    m_tage[teil.Tag][teil.Spalte] = edit;
    edit->installEventFilter(this);
    connect(edit, &QLineEdit::textEdited, this, [this, tag = teil.Tag] {
        Geaendert();
        TagPruefen(tag, TPruefAnlass::Tippen);
    });
    connect(edit, &QLineEdit::editingFinished, this, [this, tag = teil.Tag] {
        TagPruefen(tag, TPruefAnlass::Verlassen);
    });
    return edit;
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
    // Beim Abbau der Kinder wandert der Fokus noch: dann gibt es den Rahmen schon nicht mehr.
    disconnect(m_fokusVerbindung);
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
    // Erst aufrecht, dann die Werte: ein Wert legt beim ersten Text seine Textdarstellung in der
    // Schrift an, die er gerade hat, und die schräge lüde dafür eine eigene Schrift.
    m_veraltet = false;
    m_nieBerechnet = false;
    VeraltetZeigen();
    PufferInSteuerelemente();
    KuerzungZeigen();
    // Die Werte erscheinen still im Dialog; ein Vorleser hört sie mit ihren Beschriftungen.
    // Eine Ansage für beides: eine zweite ersetzte die erste, bevor der Vorleser sie spricht.
    QStringList werte;
    for (QLabel *wert : m_ergebnisse)
        werte << wert->accessibleName() + QLatin1Char(' ') + wert->text()
                + (Gekuerzt(wert->text()) ? QStringLiteral(" (gekürzt, passt nicht ins Feld)") : QString());
    const QString auffaellig = AllesPruefen();
    TitelSetzen();
    Ansagen(this,
        (QStringLiteral("Berechnet: ") + werte.join(QStringLiteral(", ")) + QStringLiteral(". ") + auffaellig)
            .trimmed());
    // Erst die Ergebnisse zeigen, dann melden: wer danach sichert, hält das Zeichnen nicht auf. Qt
    // zeichnet auf ein nachrangiges Ereignis hin, das jetzt schon wartet; ein nachrangiges
    // Ereignis dahinter kommt also erst, wenn gezeichnet ist (oder nichts zu zeichnen war).
    m_berechnetMelden = true;
    QCoreApplication::postEvent(this, new QEvent(NachDemZeichnen()), Qt::LowEventPriority);
}

void TStempelkarte::CmFreieTageEintragen()
{
    QWidget *knopf = m_teile[FreieTageZeile];
    if (!m_kalender.Bekannt) {
        Hinweisen(knopf,
            QStringLiteral("Das Jahr %1 dieser Karte ist kein Kalenderjahr: die Karte kennt keine Wochentage.")
                .arg(m_daten.Jahr));
        return;
    }
    int wochenende = 0;
    int feiertage = 0;
    for (int tag = 0; tag < 31; ++tag) {
        const TKartenTag &t = m_kalender.Tage[tag];
        TFeldEdit *beginn = m_tage[tag][0];
        // Ein Feiertag am Wochenende ist ohnehin frei: S, damit er keine Sollstunden zählt.
        const char *code = t.Wochenende ? "S" : !t.Feiertag.empty() ? "E" : nullptr;
        if (t.Fehlt || !code || !beginn->isEnabled() || !beginn->text().trimmed().isEmpty())
            continue;
        Ueberschreiben(beginn, QString::fromLatin1(code));
        beginn->deselect();
        ++(t.Wochenende ? wochenende : feiertage);
        TagPruefen(tag, TPruefAnlass::Tippen);
    }
    if (wochenende + feiertage == 0) {
        Hinweisen(
            knopf, QStringLiteral("Nichts eingetragen: jeder Wochenendtag und Feiertag hat schon einen Eintrag."));
        return;
    }
    Geaendert();
    const auto anzahl = [](int n, const char *einer, const char *mehrere) {
        return QStringLiteral("%1 %2").arg(n).arg(QString::fromUtf8(n == 1 ? einer : mehrere));
    };
    Hinweisen(knopf,
        anzahl(wochenende, "Wochenendtag", "Wochenendtage") + QStringLiteral(" und ")
            + anzahl(feiertage, "Feiertag", "Feiertage") + QStringLiteral(" eingetragen"));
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
    if (event->type() == QEvent::WindowActivate && !m_werteErreichbar) {
        // Mit Tab zu erreichen wie ein schreibgeschütztes Feld: Name, Wert und Beschreibung. Erst
        // wenn die Karte aktiv ist: als Felder beim Erscheinen des Fensters schickte jeder Wert dem
        // Vorleser vier Meldungen über seinen Text, die er vor dem Namen der Karte abarbeitete.
        m_werteErreichbar = true;
        for (QLabel *wert : m_werte)
            wert->setFocusPolicy(Qt::StrongFocus);
        // Die Folge noch einmal: Qt ordnet ein Steuerelement ohne Fokus nicht sicher ein.
        QWidget *vorher = nullptr;
        for (int zeile : KartenFolge(&TKartenTeil::Tab)) {
            if (vorher)
                setTabOrder(vorher, m_teile[zeile]);
            vorher = m_teile[zeile];
        }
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
    // Nichts wird geschrieben: die Kopie sagt nur, ob "Berechn." jetzt anderes ergäbe. Was beim
    // Öffnen auffällt, sagt der Titel, den ein Vorleser vor dem ersten Feld nennt, und die
    // einzelnen Einträge ihre Beschreibungen; gesetzt, bevor das Fenster auf dem Schirm ist.
    m_veraltet = ErgebnisseVeraltet(m_karte, m_daten.Arbeitszeit);
    VeraltetZeigen();
    KuerzungZeigen();
    (void)AllesPruefen();
    TitelSetzen();
}

namespace
{

TLesehinweis Hinweis(const TLesart &lesart)
{
    return { QString::fromStdString(lesart.Hinweis), lesart.Fehlt() };
}

} // namespace

bool TStempelkarte::TagPruefen(int tag, TPruefAnlass anlass, QStringList *auffaellig)
{
    TFeldEdit *const *felder = m_tage[tag];
    const TTagesLesart lesart = TagLesen(
        UebertragBytes(*felder[0]), UebertragBytes(*felder[1]), UebertragBytes(*felder[2]), m_daten.Arbeitszeit);
    // An einem Tag mit Uhrzeiten rechnet "Berechn." die Stunden: markiert wird nur, was man
    // eingetragen hat, und was an den Stunden auffällt, steht beim Ende.
    TLesehinweis hinweise[3] = { Hinweis(lesart.Beginn), Hinweis(lesart.Ende), Hinweis(lesart.Stunden) };
    char beginn[sizeof m_karte.Beginn[0]] {};
    const std::string beginnText = UebertragBytes(*felder[0]);
    std::memcpy(beginn, beginnText.data(), std::min(sizeof beginn - 1, beginnText.size()));
    if (ClassifyDay(beginn) == TTagesArt::Stempeltag) {
        if (hinweise[1].Text.isEmpty())
            hinweise[1] = hinweise[2];
        hinweise[2] = {};
    }
    bool neu = false;
    for (int spalte = 0; spalte < 3; ++spalte) {
        neu = LesehinweisPruefen(felder[spalte], hinweise[spalte], anlass) || neu;
        m_markiert[3 * tag + spalte] = !Lesehinweis(felder[spalte]).isEmpty();
        if (auffaellig && !hinweise[spalte].Text.isEmpty())
            *auffaellig << felder[spalte]->accessibleName();
    }
    if (anlass != TPruefAnlass::Voll)
        TitelSetzen();
    return neu;
}

bool TStempelkarte::VormonatPruefen(TPruefAnlass anlass, QStringList *auffaellig)
{
    const TLesehinweis hinweis = Hinweis(ZahlFeldLesen(UebertragBytes(*m_vormonat), TZahlFeld::Vormonat));
    if (auffaellig && !hinweis.Text.isEmpty())
        *auffaellig << m_vormonat->accessibleName();
    const bool neu = LesehinweisPruefen(m_vormonat, hinweis, anlass);
    m_markiert[3 * 31] = !Lesehinweis(m_vormonat).isEmpty();
    if (anlass != TPruefAnlass::Voll)
        TitelSetzen();
    return neu;
}

QString TStempelkarte::AllesPruefen()
{
    // Voll geprüft trägt jedes Feld danach genau den Hinweis, den es eben bekam.
    QStringList auffaellig;
    for (int tag = 0; tag < 31; ++tag)
        TagPruefen(tag, TPruefAnlass::Voll, &auffaellig);
    VormonatPruefen(TPruefAnlass::Voll, &auffaellig);
    QString ansage;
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
    TitelSetzen();
}

void TStempelkarte::AlsVeraltetZeigen(int zeile, bool veraltet, const TVeraltetAussehen &aussehen)
{
    if (m_zeigtVeraltet[zeile] == veraltet)
        return;
    const QString hinweis = VeraltetWort();
    m_zeigtVeraltet[zeile] = veraltet;
    QWidget *wert = m_teile[zeile];
    wert->setPalette(aussehen.farben);
    wert->setFont(aussehen.schrift);
    VeraltetSetzen(wert, veraltet ? hinweis : QString());
}

void TStempelkarte::VeraltetZeigen()
{
    // Veraltet heißt schräg und gedämpft, aber noch gut lesbar (4,5:1 gegen den Grund des Feldes);
    // einmal für alle Werte bestimmt. Gilt ein Wert, erbt er wieder Schrift und Farben der Karte.
    TVeraltetAussehen aussehen;
    if (m_veraltet) {
        aussehen.farben = palette();
        QPalette &farben = aussehen.farben;
        farben.setColor(QPalette::Text,
            MitKontrast(farben.color(QPalette::Disabled, QPalette::Text), farben.color(QPalette::Base), 4.5));
        farben.setColor(QPalette::WindowText,
            MitKontrast(farben.color(QPalette::Disabled, QPalette::WindowText), farben.color(QPalette::Window), 4.5));
        aussehen.schrift = font();
        aussehen.schrift.setItalic(true);
    }
    for (int zeile = 0; zeile < KartenTeilAnzahl; ++zeile) {
        if (KartenTeile[zeile].Berechnet)
            AlsVeraltetZeigen(zeile, m_veraltet, aussehen);
    }
    // Die Stunden der Tage, die beim letzten "Berechn." (oder beim Öffnen) Uhrzeiten hatten: die
    // hat "Berechn." gerechnet; von Hand eingetragene Stunden nicht.
    for (int tag = 0; tag < 31; ++tag) {
        char beginn[sizeof m_karte.Beginn[0]];
        std::memcpy(beginn, m_karte.Beginn[tag], sizeof beginn);
        AlsVeraltetZeigen(StundenZeile + tag, m_veraltet && ClassifyDay(beginn) == TTagesArt::Stempeltag, aussehen);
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
                    int ziel = tag + schritt;
                    while (ziel >= 0 && ziel < 31 && !m_tage[ziel][spalte]->isEnabled())
                        ziel += schritt;
                    if (ziel >= 0 && ziel < 31)
                        m_tage[ziel][spalte]->setFocus(schritt < 0 ? Qt::BacktabFocusReason : Qt::TabFocusReason);
                    return true;
                }
            }
        }
    }
    return TTransferDialog::eventFilter(objekt, event);
}
