// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

#include "timecard/lesart.h"

#include "store/feldtext.h"
#include "timecard/berechnung.h"
#include "timecard/dezimalzeit.h"

#include <cmath>
#include <cstdio>
#include <vector>

namespace
{

// Compares what "Berechn." reads from a timecard entry with what a person would mean by it, and
// returns a finding with a German hint where the two differ, or an empty TLesart where they agree.
// TagLesen classifies the day by its Beginn entry and passes the entries on to the clock-time
// checks or to the check for hand-entered hours; ZahlFeldLesen handles single number fields.
// Hand-entered hours and number fields meet in ZahlFormLesen. Values come from the calculation's
// own readers, such as AusUhrzeit, ZahlLesen and StempelStunden, while the scanners here judge the
// spelling. No state is kept between calls, but each check relies on the earlier ones having
// returned, so their order decides which finding is reported.
bool IstZiffer(char c)
{
    return c >= '0' && c <= '9';
}

// Ein Eintrag, wie er dasteht, in deutschen Anführungszeichen.
std::string Zitat(std::string_view bytes)
{
    return "„" + Utf8AusBytes(bytes) + "“";
}

// Eine gelesene Uhrzeit als Stunden und Minuten: 7.75 ist 7:45.
std::string UhrText(const DezimalZeit &zeit)
{
    const long double wert = zeit.Wert();
    // Rounding the total minutes before splitting them keeps the minute part below 60: 7.999 gives
    // 479.94, rounded 480, so 8:00 and not 7:60.
    const long long minuten = std::llround(std::fabs(wert) * 60.0L);
    char text[48];
    // The sign is written separately because the hour part alone can lose it: -0.5 has 0 whole
    // hours and must still show as -0:30.
    std::snprintf(text, sizeof text, "%s%lld:%02lld", wert < 0 ? "-" : "", minuten / 60, minuten % 60);
    return text;
}

// Eine Zahl ohne überflüssige Nullen: 7.00 ist 7, 7.50 ist 7.5.
std::string KurzText(const DezimalZeit &wert)
{
    std::string text = wert.ToText();
    // Relies on ToText writing a decimal point; a text such as "10" without one would shrink to
    // "1".
    while (!text.empty() && text.back() == '0')
        text.pop_back();
    if (!text.empty() && text.back() == '.')
        text.pop_back();
    return text;
}

// Strips leading spaces only; tabs and trailing spaces stay. The result is a view into the
// caller's text and must not outlive it.
std::string_view OhneLeerzeichen(std::string_view text)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    return text;
}

bool Leer(std::string_view text)
{
    return OhneLeerzeichen(text).empty();
}

// Der Aufbau eines Uhrzeit-Textes, wie DezimalZeit::AusUhrzeit ihn durchgeht: Stundenziffern,
// Trenner, ein oder zwei Minutenziffern. Den Wert liefert AusUhrzeit selbst.
struct TUhrzeitBau {
    std::string_view Stunden; // die Ziffern vor dem Trenner
    // Stays '\0' when the text ends right after the hour digits.
    char Danach = '\0'; // das Zeichen hinter den Stundenziffern
    bool Trenner = false;
    int Minuten = 0; // wie gelesen: eine einzelne Ziffer zählt als Zehner
    std::string_view NachKomma; // bei einem Komma: die Ziffern dahinter
};

// Splits "7:05" into hours "7" and 5 minutes, "7:5" into "7" and 50 minutes. The string views in
// the result point into text, so text has to outlive it.
TUhrzeitBau UhrzeitZerlegen(std::string_view text)
{
    TUhrzeitBau bau;
    text = OhneLeerzeichen(text);
    std::size_t i = 0;
    while (i < text.size() && IstZiffer(text[i]))
        ++i;
    bau.Stunden = text.substr(0, i);
    bau.Danach = i < text.size() ? text[i] : '\0';
    bau.Trenner = bau.Danach == ':' || bau.Danach == '.';
    // The index is checked before each digit is read, so "7:" leaves the minutes at 0. A third
    // digit is not looked at: "7:305" gives 30.
    if (bau.Trenner && i + 1 < text.size() && IstZiffer(text[i + 1])) {
        bau.Minuten = (text[i + 1] - '0') * 10;
        if (i + 2 < text.size() && IstZiffer(text[i + 2]))
            bau.Minuten += text[i + 2] - '0';
    }
    // A comma does not set Trenner: "7,30" keeps 0 minutes, and the "30" is kept in NachKomma for
    // the hint.
    if (bau.Danach == ',') {
        std::size_t j = i + 1;
        while (j < text.size() && IstZiffer(text[j]))
            ++j;
        bau.NachKomma = text.substr(i + 1, j - i - 1);
    }
    return bau;
}

// Expects digits only; an empty text gives 0. The value is capped at 1,000,000,000 in each step,
// so a digit run of any length cannot overflow.
long long ZiffernWert(std::string_view ziffern)
{
    long long wert = 0;
    for (const char c : ziffern)
        wert = std::min(wert * 10 + (c - '0'), 1'000'000'000LL);
    return wert;
}

TLesart Befund(TBefund befund, std::string hinweis)
{
    return { befund, std::move(hinweis) };
}

// Folds ASCII letters in text only, so gross has to be passed in capitals.
bool GrossGleich(std::string_view text, std::string_view gross)
{
    if (text.size() != gross.size())
        return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i] >= 'a' && text[i] <= 'z' ? static_cast<char>(text[i] - 'a' + 'A') : text[i];
        if (c != gross[i])
            return false;
    }
    return true;
}

// Was hinter einem Wert stehen darf, ohne dass ein Mensch ihn anders liest: Leerzeichen und eine
// Einheit ("h" oder "Uhr", auch groß geschrieben, wie "Berechn." sie im Beginn hinterlässt).
bool NurEinheit(std::string_view rest, bool uhr)
{
    while (!rest.empty() && rest.front() == ' ')
        rest.remove_prefix(1);
    while (!rest.empty() && rest.back() == ' ')
        rest.remove_suffix(1);
    // An empty rest passes, since a unit is optional. "h" is accepted for both times and numbers,
    // "Uhr" only when the caller asks for a time.
    return rest.empty() || GrossGleich(rest, "H") || (uhr && GrossGleich(rest, "UHR"));
}

// Eine Uhrzeit in einer der schlichten Formen: H, H:MM oder H.MM, Stunden 0 bis 24 mit einer
// oder zwei Ziffern, Minuten 00 bis 59 mit zwei Ziffern, dahinter höchstens "h" oder "Uhr".
bool SchlichteUhrzeit(std::string_view text)
{
    text = OhneLeerzeichen(text);
    std::size_t i = 0;
    while (i < text.size() && IstZiffer(text[i]))
        ++i;
    if (i == 0 || i > 2)
        return false;
    const long long stunden = ZiffernWert(text.substr(0, i));
    long long minuten = 0;
    if (i < text.size() && (text[i] == ':' || text[i] == '.')) {
        // Both minute digits have to be there: "7:5" fails here, and "7:305" fails in the next
        // check.
        if (i + 2 >= text.size() || !IstZiffer(text[i + 1]) || !IstZiffer(text[i + 2]))
            return false;
        if (i + 3 < text.size() && IstZiffer(text[i + 3]))
            return false;
        minuten = ZiffernWert(text.substr(i + 1, 2));
        i += 3;
    }
    // 24:00 is accepted as the end of the day, 24:01 is not.
    return NurEinheit(text.substr(i), true) && minuten <= 59 && (stunden < 24 || (stunden == 24 && minuten == 0));
}

// Eine Dezimalzahl mit höchstens zwei Stellen hinter dem Punkt, wie ein Mensch sie schreibt.
bool SchlichteZahl(std::string_view text, bool einheit)
{
    text = OhneLeerzeichen(text);
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    // Counts the digits on both sides of the point, so ".5" and "5." pass while "." or a lone sign
    // fails.
    std::size_t ziffern = 0;
    while (i < text.size() && IstZiffer(text[i])) {
        ++i;
        ++ziffern;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        std::size_t stellen = 0;
        while (i < text.size() && IstZiffer(text[i])) {
            ++i;
            ++stellen;
        }
        if (stellen > 2)
            return false;
        ziffern += stellen;
    }
    if (ziffern == 0)
        return false;
    const std::string_view rest = text.substr(i);
    // Without einheit only spaces may follow, so "30 h" is rejected where minutes are expected.
    return einheit ? NurEinheit(rest, false) : OhneLeerzeichen(rest).empty();
}

// Der Text mit dem ersten Komma als ersatz: was ein Mensch meint, der "5,00" schreibt.
std::string KommaAls(std::string_view text, char ersatz)
{
    std::string kopie(text);
    const std::size_t komma = kopie.find(',');
    // Replaces the first comma alone; "1,5,0" becomes "1.5,0", which SchlichteZahl then rejects.
    if (komma != std::string::npos)
        kopie[komma] = ersatz;
    return kopie;
}

// Was an einer Uhrzeit für sich auffällt (Beginn oder Ende eines Stempeltages): jeder Eintrag, der
// keine der schlichten Formen hat, sagt, was "Berechn." liest.
TLesart UhrzeitLesen(std::string_view text)
{
    // The pieces in bau serve to choose and word the finding; the value quoted in the hints is the
    // one from AusUhrzeit.
    const TUhrzeitBau bau = UhrzeitZerlegen(text);
    const DezimalZeit gelesen = DezimalZeit::AusUhrzeit(text);
    const std::string zitat = Zitat(OhneLeerzeichen(text));
    const std::string alsGelesen = zitat + " wird als " + UhrText(gelesen) + " gelesen";
    if (bau.Danach == ',') {
        // "5,00" liest "Berechn." als 5:00, wie ein Mensch: das Komma ändert hier nichts.
        const std::string mitDoppelpunkt = KommaAls(text, ':');
        // "5,00" becomes "5:00", a plain form with the same value, so there is nothing to report.
        // "7,30" becomes 7:30, but the calculation reads 7:00, so it is reported.
        if (SchlichteUhrzeit(mitDoppelpunkt) && DezimalZeit::AusUhrzeit(mitDoppelpunkt).Wert() == gelesen.Wert())
            return {};
        std::string hinweis = alsGelesen + " – ";
        // A concrete time is suggested only if the digits can be one: "7,30" leads to "7:30",
        // while "7,75" gets the general advice.
        if (bau.Stunden.size() <= 2 && bau.NachKomma.size() == 2 && ZiffernWert(bau.NachKomma) <= 59) {
            const std::string uhr = std::string(bau.Stunden) + ":" + std::string(bau.NachKomma);
            hinweis += "für " + uhr + " Uhr „" + uhr + "“ oder „" + std::string(bau.Stunden) + "."
                + std::string(bau.NachKomma) + "“ schreiben.";
        } else {
            hinweis += "ein Komma trennt keine Minuten ab; Uhrzeiten mit Doppelpunkt oder Punkt schreiben, "
                       "etwa „7:30“ oder „7.30“.";
        }
        return Befund(TBefund::Komma, hinweis);
    }
    const std::string_view z = bau.Stunden;
    // Ohne Trenner sind alle Ziffern Stunden: "1640" und "0730" so gut wie "0005" (5:00).
    const bool vierStellig = z.size() > 2 && !bau.Trenner && NurEinheit(OhneLeerzeichen(text).substr(z.size()), false)
        && z.size() <= 4 && ZiffernWert(z.substr(z.size() - 2)) <= 59 && ZiffernWert(z.substr(0, z.size() - 2)) <= 24;
    // Takes the last two digits as minutes and the ones before as hours: "1640" gives "16:40",
    // "730" and "0730" both give "7:30". The length check also keeps the substr positions from
    // running below zero.
    const std::string alsUhr = z.size() > 2
        ? std::to_string(ZiffernWert(z.substr(0, z.size() - 2))) + ":" + std::string(z.substr(z.size() - 2))
        : std::string();
    // "1640" is read as 1640 hours. Entries with a separator also land here if the hour part is
    // too large, such as "100:30"; vierStellig is then false and the hint stays general.
    if (z.size() > 2 && ZiffernWert(z) > 24) {
        std::string hinweis = alsGelesen + ", also als " + KurzText(gelesen) + " Stunden – ";
        if (vierStellig)
            hinweis += "für " + alsUhr + " Uhr „" + alsUhr + "“ schreiben.";
        else
            hinweis += "Stunden und Minuten mit Doppelpunkt trennen, etwa „16:40“.";
        return Befund(TBefund::OhneTrenner, hinweis);
    }
    // What is left with more than two digits has leading zeros and a value up to 24, such as
    // "0005", read as 5:00.
    if (z.size() > 2) {
        std::string hinweis = alsGelesen + " – vor dem Trenner zählen alle Ziffern als Stunden";
        // "0005" gets the suggestion 0:05. For "0000" the suggestion would equal the value read,
        // 0:00, so the general advice is used.
        if (vierStellig && alsUhr != UhrText(gelesen))
            hinweis += "; für " + alsUhr + " Uhr „" + alsUhr + "“ schreiben.";
        else
            hinweis += "; die Stunden mit einer oder zwei Ziffern schreiben, etwa „7:30“.";
        return Befund(TBefund::FuehrendeNullen, hinweis);
    }
    // Since a single digit counts as tens, "7:6" is 60 minutes and is caught here as well as
    // "7:75". The single-digit case further down therefore sees only 0 to 5.
    if (bau.Trenner && bau.Minuten > 59)
        return Befund(TBefund::MinutenUeber59, alsGelesen + " – Minuten gehen nur bis 59.");
    // Exactly 24:00 passes; "24:30" and "25" do not.
    if (gelesen.Wert() > 24.0L)
        return Befund(TBefund::NachTagesende,
            zitat + " liegt nach dem Ende des Tages und wird als " + KurzText(gelesen)
                + " Stunden nach Mitternacht gelesen – Uhrzeiten gehen bis 24:00.");
    if (SchlichteUhrzeit(text))
        return {};

    // Der Rest: was hinter den Stundenziffern steht, liest "Berechn." anders als ein Mensch.
    const std::string_view eintrag = OhneLeerzeichen(text);
    // eintrag has the same leading spaces removed as the text in UhrzeitZerlegen, so the length of
    // the hour digits is the position of the character behind them.
    std::size_t i = z.size();
    if (bau.Trenner) {
        ++i;
        std::size_t minutenZiffern = 0;
        while (i + minutenZiffern < eintrag.size() && IstZiffer(eintrag[i + minutenZiffern]))
            ++minutenZiffern;
        // "7:5" is read as 7:50, and the hint offers 7:05. Without hour digits a "0" is put in
        // front, so ":5" leads to "0:05".
        if (minutenZiffern == 1 && NurEinheit(eintrag.substr(i + 1), true)) {
            const std::string stunden(z.empty() ? std::string_view("0") : z);
            return Befund(TBefund::EineMinutenziffer,
                alsGelesen + " – eine Ziffer hinter dem Trenner zählt als Zehner; für " + stunden + ":0" + eintrag[i]
                    + " Uhr „" + stunden + ":0" + eintrag[i] + "“ schreiben.");
        }
        // For ":30" the first three characters are the separator and both minutes, so putting "0"
        // in front gives "0:30".
        if (z.empty() && minutenZiffern == 2 && NurEinheit(eintrag.substr(i + 2), true))
            return Befund(TBefund::AndererTrenner,
                alsGelesen + " – vor dem Trenner stehen keine Stunden; „0" + std::string(eintrag.substr(0, 3))
                    + "“ schreiben.");
        if (minutenZiffern > 2)
            return Befund(TBefund::RestNachUhrzeit,
                alsGelesen + " – die Minuten haben zwei Ziffern, was dahinter steht, zählt nicht.");
        if (minutenZiffern == 2)
            return Befund(TBefund::RestNachUhrzeit,
                alsGelesen + " – was hinter den Minuten steht, zählt nicht; Uhrzeiten als „7:30“ schreiben.");
        // Reached when no minute digit follows the separator, or one digit with something foreign
        // behind it. Going back to the separator lets the search below treat "7::30" like any
        // entry with a wrong separator.
        i = z.size();
    }
    // Ein anderer Trenner ("7;30", "7h30", "7 30", "7-30", "10'51") oder ein zweiter ("7::30", "7: 5"):
    // die Stunden zählen, alles ab dem fremden Zeichen nicht.
    std::size_t j = i;
    // j moves to the next digit and k behind that run of digits: for "7h30" they are 2 and 4. If
    // no digit follows, both stop at the end of the text and the general hint is used.
    while (j < eintrag.size() && !IstZiffer(eintrag[j]))
        ++j;
    std::size_t k = j;
    while (k < eintrag.size() && IstZiffer(eintrag[k]))
        ++k;
    std::string hinweis = alsGelesen + " – ";
    // The hours stop at 23 here because the suggestion carries minutes: "24h30" would otherwise
    // lead to 24:30, which is itself reported. k - j == 2 also has to hold before the two digits
    // are taken out.
    if (!z.empty() && z.size() <= 2 && ZiffernWert(z) <= 23 && k - j == 2 && ZiffernWert(eintrag.substr(j, 2)) <= 59
        && NurEinheit(eintrag.substr(k), true)) {
        const std::string uhr = std::to_string(ZiffernWert(z)) + ":" + std::string(eintrag.substr(j, 2));
        hinweis += "nur „:“ und „.“ trennen die Minuten ab; für " + uhr + " Uhr „" + uhr + "“ schreiben.";
    } else {
        hinweis += "nur „:“ und „.“ trennen die Minuten ab, mit zwei Ziffern dahinter; Uhrzeiten als „7:30“ "
                   "oder „7.30“ schreiben.";
    }
    return Befund(TBefund::AndererTrenner, hinweis);
}

std::string TagZaehlt(const DezimalZeit &stunden)
{
    return "der Tag zählt dann " + stunden.ToText() + " Stunden";
}

// Both limits belong to the day: exactly 0 and exactly 24 hours are not outside.
bool Ausserhalb(const DezimalZeit &stunden)
{
    return stunden.Wert() < 0.0L || stunden.Wert() > 24.0L;
}

// Liegt schon der Beginn falsch, ist ein Ende "davor" nur die Folge: dann zählt das Ende für sich.
TLesart EndeLesen(std::string_view beginn, std::string_view ende, const DezimalZeit &pausen, bool beginnAuffaellig)
{
    // Worked out before the checks because most hints below tell the user what total the day gets.
    const DezimalZeit stunden = StempelStunden(beginn, ende, pausen);
    // Has to come before the first character is read: front() needs a text that is not empty after
    // its leading spaces.
    if (Leer(ende))
        return Befund(TBefund::EndeFehlt, "Ohne Ende wird 0:00 gelesen; " + TagZaehlt(stunden) + ".");
    const char erstes = OhneLeerzeichen(ende).front();
    // A leading separator is let through, since ":30" is still read as a time; letters, a sign or
    // a comma at the start are not.
    if (!IstZiffer(erstes) && erstes != ':' && erstes != '.')
        return Befund(TBefund::KeineUhrzeit,
            Zitat(OhneLeerzeichen(ende)) + " ist keine Uhrzeit und wird als 0:00 gelesen; " + TagZaehlt(stunden)
                + " – das Ende als „16:30“ oder „16.30“ schreiben.");
    TLesart lesart = UhrzeitLesen(ende);
    if (lesart.Auffaellig()) {
        if (Ausserhalb(stunden))
            lesart.Hinweis += " Der Tag zählt so " + stunden.ToText() + " Stunden.";
        return lesart;
    }
    const DezimalZeit von = DezimalZeit::AusUhrzeit(beginn);
    const DezimalZeit bis = DezimalZeit::AusUhrzeit(ende);
    // Equal times are not reported here; TagLesen still checks the total, which the breaks can
    // push out of range.
    if (!beginnAuffaellig && bis.Wert() < von.Wert())
        return Befund(TBefund::EndeVorBeginn,
            "Das Ende " + UhrText(bis) + " liegt vor dem Beginn " + UhrText(von) + "; " + TagZaehlt(stunden) + ".");
    return {};
}

// Was hinter einer gelesenen Zahl steht, ohne Leerraum davor.
std::string_view Rest(std::string_view text, std::size_t gelesen)
{
    // gelesen counts from the start of the untrimmed text and must not exceed its length, or
    // substr throws. Tabs are skipped here too, unlike in OhneLeerzeichen.
    std::string_view rest = text.substr(gelesen);
    while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t'))
        rest.remove_prefix(1);
    return rest;
}

// Builds the suggested spelling: " 4,5" becomes "4.5". Only the first comma changes, and anything
// behind the number is kept.
std::string MitPunkt(std::string_view text)
{
    std::string punkt(OhneLeerzeichen(text));
    for (char &c : punkt) {
        if (c == ',') {
            c = '.';
            break;
        }
    }
    return Utf8AusBytes(punkt);
}

// Eine Zahl, wie "Berechn." sie liest, mit so vielen Stellen, wie sie hat (mindestens zwei).
std::string ZahlText(const DezimalZeit &wert)
{
    std::string text = wert.ToText(6);
    // Stops as soon as two places are left behind the point: "4.500000" ends as "4.50", "4.125000"
    // as "4.125". The size check comes first so that the index stays valid.
    while (text.size() > 3 && text.back() == '0' && text[text.size() - 3] != '.')
        text.pop_back();
    return text;
}

// Was an einer Zahl auffällt, die "Berechn." liest: ein Komma, ein Rest hinter der Zahl, mehr als
// zwei Stellen oder eine andere Schreibweise ("1e1"). Ein Komma oder ":00", das nichts ändert
// ("5,00", "12:00"), und die Einheit "h" bei Stunden lesen Mensch und Berechnung gleich.
// gelesenText ist, was "Berechn." liest; gerundet, ob es dabei auf zwei Stellen rundet; hand, ob
// es die Stunden eines Handeintrags sind.
struct TZahlArt {
    // Includes the leading space because hints append it directly to the number. Callers fill this
    // struct by position, so the order of the fields matters.
    std::string Einheit; // " Stunden" oder " Minuten"
    bool Stunden = true;
    bool Gerundet = true;
    bool Hand = false;
};

// Callers deal with gelesen == 0 beforehand; here a number was found at the start of the text. A
// comma or colon behind it is checked first, since those have their own suggestions, then any
// other rest, and last the spelling of the number itself.
TLesart ZahlFormLesen(std::string_view text, std::size_t gelesen, const std::string &gelesenText, const TZahlArt &art)
{
    const std::string zitat = Zitat(OhneLeerzeichen(text));
    const std::string alsGelesen = zitat + " wird als " + gelesenText + art.Einheit + " gelesen";
    const std::string_view rest = Rest(text, gelesen);
    if (!rest.empty() && rest.front() == ',') {
        const std::string mitPunkt = KommaAls(OhneLeerzeichen(text), '.');
        // "5,00" read with a point is still 5, so it passes. "4,5" would be 4.5 but is read as 4,
        // so it is reported with "4.5" as the suggestion.
        if (SchlichteZahl(mitPunkt, art.Stunden) && ZahlLesen(mitPunkt) == ZahlLesen(text))
            return {};
        return Befund(TBefund::Komma,
            alsGelesen + " – für " + Utf8AusBytes(OhneLeerzeichen(text)) + art.Einheit + " „" + MitPunkt(text)
                + "“ schreiben.");
    }
    if (!rest.empty() && rest.front() == ':') {
        const DezimalZeit uhr = DezimalZeit::AusUhrzeit(text);
        // "12:00" is 12 either way and passes; "7:30" is 7.5 as a time but 7 as a number. For
        // minutes a colon is reported in every case.
        if (art.Stunden && SchlichteUhrzeit(text) && uhr.Wert() == DezimalZeit(ZahlLesen(text), 2).Wert())
            return {};
        std::string hinweis = alsGelesen + "; was nach der Zahl steht, zählt nicht";
        if (art.Hand)
            hinweis +=
                " – für " + Utf8AusBytes(OhneLeerzeichen(text)) + art.Einheit + " „" + uhr.ToText() + "“ schreiben.";
        else if (art.Stunden)
            hinweis += " – in Dezimalstunden „" + uhr.ToText() + "“ schreiben.";
        else
            hinweis += ".";
        return Befund(TBefund::RestNachZahl, hinweis);
    }
    // Applies only if the number part is plain by itself. For "1e1 x" the unusual number is the
    // finding, and it is left to the end of the method.
    if (!rest.empty() && !(art.Stunden && NurEinheit(rest, false)) && SchlichteZahl(text.substr(0, gelesen), false)) {
        return Befund(TBefund::RestNachZahl,
            alsGelesen + "; was nach der Zahl steht, zählt nicht"
                + (art.Hand ? " – die Stunden als Dezimalzahl schreiben, etwa „4.5“." : "."));
    }
    if (SchlichteZahl(text, art.Stunden))
        return {};
    const std::string_view zahl = OhneLeerzeichen(text.substr(0, gelesen));
    // A point without an exponent is taken as too many places, as in "4.555"; "1e1" goes to the
    // last case.
    const bool nurStellen =
        zahl.find_first_of("eE") == std::string_view::npos && zahl.find('.') != std::string_view::npos;
    // Hand-entered hours pass Gerundet as false and get the next hint instead, which says that the
    // value is used exactly.
    if (nurStellen && art.Gerundet)
        return Befund(TBefund::Gerundet,
            zitat + " hat mehr als zwei Stellen hinter dem Punkt und wird auf zwei gerundet als " + gelesenText
                + art.Einheit + " gelesen.");
    if (nurStellen)
        return Befund(TBefund::Gerundet,
            zitat + " wird genau als " + gelesenText + art.Einheit
                + " gelesen; die Ergebnisse zeigen zwei Stellen hinter dem Punkt.");
    return Befund(TBefund::AndereZahlform,
        alsGelesen + " – " + (art.Stunden ? "die Stunden" : "die Minuten")
            + " als Dezimalzahl mit Punkt schreiben, etwa „" + (art.Stunden ? "4.5" : "30") + "“.");
}

TLesart HandeintragLesen(std::string_view stunden)
{
    // The first ZahlLesen call is made for the count of characters read; the value itself comes
    // from HandStunden, the same one the day is counted with.
    std::size_t gelesen = 0;
    (void)ZahlLesen(stunden, gelesen);
    const DezimalZeit wert = HandStunden(stunden);
    const std::string zitat = Zitat(OhneLeerzeichen(stunden));
    if (gelesen == 0) {
        if (Leer(stunden))
            return Befund(TBefund::StundenFehlen,
                "Ohne Stunden zählt der Handeintrag 0 Stunden – die Stunden als Dezimalzahl eintragen, etwa „4.5“.");
        return Befund(TBefund::KeineZahl,
            zitat
                + " ist keine Zahl; der Handeintrag zählt 0 Stunden – die Stunden als Dezimalzahl eintragen, "
                  "etwa „4.5“.");
    }
    // ZahlText keeps the extra places because these hours are not rounded: "4.125" has to appear
    // in the hint as 4.125.
    TLesart form = ZahlFormLesen(stunden, gelesen, ZahlText(wert), { " Stunden", true, false, true });
    if (form.Auffaellig())
        return form;
    // Checked after the form, so an entry with an odd spelling gets that finding and not a second
    // one about its range.
    if (Ausserhalb(wert))
        return Befund(
            TBefund::StundenAusserhalb, zitat + " Stunden liegen außerhalb eines Tages; ein Tag hat 0 bis 24 Stunden.");
    return {};
}

} // namespace

TTagesLesart TagLesen(
    std::string_view beginn, std::string_view ende, std::string_view stunden, const TArbeitszeitDaten &regeln)
{
    TTagesLesart tag;
    // ClassifyDay schreibt die Buchstaben groß: eine Kopie, damit der Eintrag bleibt, wie er ist.
    std::vector<char> kopie(beginn.begin(), beginn.end());
    // Ends the copy as a C string; even an empty beginn then gives a buffer of one character.
    kopie.push_back('\0');
    switch (ClassifyDay(kopie)) {
    case TTagesArt::Stempeltag: {
        const DezimalZeit pausen = PausenStunden(regeln);
        const DezimalZeit h = StempelStunden(beginn, ende, pausen);
        tag.Beginn = UhrzeitLesen(beginn);
        // With an empty ende the total is left out here, because EndeLesen states it in its own
        // finding.
        if (tag.Beginn.Auffaellig() && !Leer(ende) && Ausserhalb(h))
            tag.Beginn.Hinweis += " Der Tag zählt so " + h.ToText() + " Stunden.";
        // Has to follow the reading of the beginning: if that is already conspicuous, EndeLesen
        // does not report an end before the beginning.
        tag.Ende = EndeLesen(beginn, ende, pausen, tag.Beginn.Auffaellig());
        // Both times are fine by themselves here, so the finding goes to the total: 8:00 to 8:15
        // less 0.75 hours of breaks gives -0.50.
        if (!tag.Beginn.Auffaellig() && !tag.Ende.Auffaellig() && Ausserhalb(h)) {
            tag.Stunden = Befund(TBefund::StundenAusserhalb,
                "„Berechn.“ ergibt für diesen Tag " + h.ToText()
                    + " Stunden: " + UhrText(DezimalZeit::AusUhrzeit(beginn)) + " bis "
                    + UhrText(DezimalZeit::AusUhrzeit(ende)) + " weniger " + pausen.ToText() + " Stunden Pausen.");
        }
        break;
    }
    case TTagesArt::Handeintrag:
        tag.Stunden = HandeintragLesen(stunden);
        break;
    case TTagesArt::Ungueltig:
        tag.Beginn = Befund(TBefund::KeinTagescode,
            Zitat(beginn)
                + " ist weder eine Uhrzeit noch ein Tagescode; „Berechn.“ meldet den Tag und zählt ihn "
                  "nicht. Tagescodes: S, F, O, H, U, K, E.");
        break;
    // The other kinds of day have no time or hours to examine, so all three findings stay empty.
    default:
        break;
    }
    return tag;
}

TLesart ZahlFeldLesen(std::string_view text, TZahlFeld feld)
{
    std::size_t gelesen = 0;
    const double zahl = ZahlLesen(text, gelesen);
    // Übertrag und Regeln liest "Berechn." auf zwei Stellen gerundet.
    const DezimalZeit wert(zahl, 2);
    const bool minuten = feld == TZahlFeld::Pause;
    const std::string einheit = minuten ? " Minuten" : " Stunden";
    // Minutes are shown short, as "30", hours with their places, as "7.20".
    const std::string gelesenText = minuten ? KurzText(wert) : wert.ToText();
    const std::string zitat = Zitat(OhneLeerzeichen(text));
    if (gelesen == 0) {
        if (!Leer(text))
            return Befund(TBefund::KeineZahl, zitat + " ist keine Zahl und wird als 0" + einheit + " gelesen.");
        // Among empty fields only the daily working time is reported; the others may stay blank
        // without a finding.
        if (feld == TZahlFeld::TaeglArbeitszeit)
            return Befund(TBefund::KeineZahl,
                "Ohne Zahl rechnet „Berechn.“ mit 0 Stunden am Tag – die tägliche Arbeitszeit in Dezimalstunden "
                "schreiben, etwa „7.2“.");
        return {};
    }
    // With minutes the second value is false, which turns off the leniency for "h" and ":00" in
    // ZahlFormLesen.
    return ZahlFormLesen(text, gelesen, gelesenText, { einheit, !minuten, true, false });
}
