// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

// Laden, Speichern (mit fsync; auch über die gehaltene Bindung, wie das Programm), Speichern einer Datei von 1 GiB mit
// Löchern und eine ganze Monatsberechnung einer Karte mit 31 Tagen. Aufruf: build/bin/bench_kern; das Verzeichnis für
// die Datei gibt GLEITZEIT_BENCH_DIR (sonst /tmp).

#include "persistence/datendatei.h"
#include "store/feldtext.h"
#include "timecard/berechnung.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

TGleitzeitDaten VollerMonat()
{
    TGleitzeitDaten daten;
    daten.Vorbelegen();
    TMonatsKarte &karte = daten.Karte[0];
    const char *codes[] = { "S", "U", "K", "E", "F", "O", "H" };
    for (int tag = 0; tag < 31; ++tag) {
        if (tag % 4 == 3) {
            FeldBytesSchreiben(karte.Beginn[tag], codes[tag % 7]);
            FeldBytesSchreiben(karte.Stunden[tag], "6.5");
        } else {
            FeldBytesSchreiben(karte.Beginn[tag], "7:30");
            FeldBytesSchreiben(karte.Ende[tag], "16:45");
        }
    }
    FeldBytesSchreiben(karte.GazVormonat, "5.5");
    return daten;
}

std::string BenchPfad()
{
    const char *dir = std::getenv("GLEITZEIT_BENCH_DIR");
    return std::string(dir ? dir : "/tmp") + "/gleitzeit-bench-" + std::to_string(::getpid()) + ".dat";
}

void Laden(benchmark::State &state)
{
    const std::string pfad = BenchPfad();
    if (!DatenSpeichern(VollerMonat(), pfad).Ok) {
        state.SkipWithError("Datei nicht schreibbar");
        return;
    }
    TGleitzeitDaten daten;
    for (auto _ : state) {
        DatenLaden(daten, pfad);
        benchmark::DoNotOptimize(daten);
    }
    ::unlink(pfad.c_str());
}
BENCHMARK(Laden);

void Speichern(benchmark::State &state)
{
    const std::string pfad = BenchPfad();
    const TGleitzeitDaten daten = VollerMonat();
    for (auto _ : state) {
        if (!DatenSpeichern(daten, pfad).Ok) {
            state.SkipWithError("Speichern gescheitert");
            break;
        }
    }
    ::unlink(pfad.c_str());
}
BENCHMARK(Speichern)->Unit(benchmark::kMicrosecond);

// Wie das Programm speichert: über die Bindung, die beim Laden entstand und die Datei hält.
void SpeichernGebunden(benchmark::State &state)
{
    const std::string pfad = BenchPfad();
    const TGleitzeitDaten daten = VollerMonat();
    TDateiBindung bindung(pfad);
    std::string grund;
    if (!bindung.Binden(grund) || !DatenSpeichern(daten, bindung).Ok) {
        state.SkipWithError(grund.empty() ? "Binden gescheitert" : grund.c_str());
        return;
    }
    for (auto _ : state) {
        if (!DatenSpeichern(daten, bindung).Ok) {
            state.SkipWithError("Speichern gescheitert");
            break;
        }
    }
    ::unlink(pfad.c_str());
}
BENCHMARK(SpeichernGebunden)->Unit(benchmark::kMicrosecond);

// Eine bestätigte Änderung in einer Datei von 1 GiB, fast nur Löcher (hinter den 8463 Bytes je ein
// Stück Daten in der Mitte und am Ende): so lange steht das Fenster, bis sie gespeichert ist. Mit
// Argument 1 hat die Datei einen weiteren harten Link und wird an Ort und Stelle geschrieben, nach
// einer vollständigen Kopie daneben.
void SpeichernLangeDuenneDatei(benchmark::State &state)
{
    const std::string pfad = BenchPfad();
    constexpr off_t groesse = off_t(1) << 30;
    const int fd = ::open(pfad.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const std::string stueck(64 * 1024, 'x');
    if (fd < 0 || ::ftruncate(fd, groesse) != 0
        || ::pwrite(fd, stueck.data(), stueck.size(), groesse / 2) != static_cast<ssize_t>(stueck.size())
        || ::pwrite(fd, stueck.data(), stueck.size(), groesse - static_cast<off_t>(stueck.size()))
            != static_cast<ssize_t>(stueck.size())) {
        state.SkipWithError("lange Datei nicht anlegbar");
        if (fd >= 0)
            ::close(fd);
        ::unlink(pfad.c_str());
        return;
    }
    ::close(fd);
    const std::string link = pfad + ".link";
    if (state.range(0) == 1 && ::link(pfad.c_str(), link.c_str()) != 0) {
        state.SkipWithError("harter Link nicht anlegbar");
        ::unlink(pfad.c_str());
        return;
    }
    TGleitzeitDaten daten = VollerMonat();
    for (auto _ : state) {
        daten.Person.Name[0] = static_cast<char>('A' + state.iterations() % 26); // jedes Mal eine Änderung
        if (!DatenSpeichern(daten, pfad).Ok) {
            state.SkipWithError("Speichern gescheitert");
            break;
        }
    }
    struct stat info {
    };
    if (::stat(pfad.c_str(), &info) == 0)
        state.counters["belegt_KiB"] = static_cast<double>(info.st_blocks) / 2;
    ::unlink(pfad.c_str());
    ::unlink(link.c_str());
}
BENCHMARK(SpeichernLangeDuenneDatei)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Was das Hauptfenster nach jedem Befehl tut, um zu sehen, ob es speichern muss: den Speicher in
// seine 8463 Bytes bringen und mit dem zuletzt gespeicherten Stand vergleichen.
void AenderungPruefen(benchmark::State &state)
{
    const TGleitzeitDaten daten = VollerMonat();
    const auto gespeichert = DatenInBytes(daten);
    for (auto _ : state) {
        const bool geaendert = DatenInBytes(daten) != gespeichert;
        benchmark::DoNotOptimize(geaendert);
    }
}
BENCHMARK(AenderungPruefen);

void Berechnen(benchmark::State &state)
{
    TGleitzeitDaten daten = VollerMonat();
    int meldungen = 0;
    for (auto _ : state) {
        KarteBerechnen(daten.Karte[0], daten.Arbeitszeit, [&](int, const std::string &) {
            ++meldungen;
        });
        benchmark::DoNotOptimize(daten.Karte[0]);
    }
    benchmark::DoNotOptimize(meldungen);
}
BENCHMARK(Berechnen)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
