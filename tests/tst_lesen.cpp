// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

// Die Leseseite der Datendatei, wie gleitzeit-export sie nimmt: ein ganzer Stand, gelesen wie von
// DatenLaden, und eine Lesesperre, die auf einen hängenden Schreiber nicht für immer wartet.

#include "persistence/datendatei.h"
#include "persistence/lesen.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <signal.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace
{

void Schreiben(const fs::path &pfad, const std::string &bytes)
{
    std::ofstream datei(pfad, std::ios::binary | std::ios::trunc);
    datei << bytes;
}

TGleitzeitDaten Gefuellt(std::int16_t jahr)
{
    TGleitzeitDaten daten;
    daten.Vorbelegen();
    auto *roh = reinterpret_cast<unsigned char *>(&daten);
    for (std::size_t i = 0; i < sizeof daten; ++i)
        roh[i] = static_cast<unsigned char>(i * 7 + 3);
    daten.Jahr = jahr;
    daten.AktMonat = 4;
    Ausbessern(daten);
    return daten;
}

std::string Bytes(const TGleitzeitDaten &daten)
{
    const auto bytes = DatenInBytes(daten);
    return { reinterpret_cast<const char *>(bytes.data()), bytes.size() };
}

class Lesen : public ::testing::Test
{
protected:
    void SetUp() override
    {
        char muster[] = "/tmp/gleitzeit-lesen-XXXXXX";
        ASSERT_NE(::mkdtemp(muster), nullptr);
        m_dir = muster;
        m_datei = m_dir / "quarn.dat";
    }
    void TearDown() override
    {
        std::error_code fehler;
        fs::remove_all(m_dir, fehler);
    }
    fs::path m_dir;
    fs::path m_datei;
};

} // namespace

// Ein vollständiger Stand mit oder ohne Kopf ergibt denselben Speicher wie beim Programm; ein
// unvollständiger wird abgewiesen, statt halb ausgegeben zu werden.
TEST_F(Lesen, GanzerStandWieDasProgrammIhnLiest)
{
    const std::string mit = Bytes(Gefuellt(1995));
    const std::string ohne = mit.substr(DateiKopfGroesse);
    // Ein Jahr, dessen erstes Byte die Kopfmarke ist: ohne Kopf liest auch das Programm einen.
    const std::string marke = Bytes(Gefuellt(0x073A)).substr(DateiKopfGroesse);
    struct TFall {
        const char *Name;
        std::string Bytes;
        bool Ganz;
    };
    for (const TFall &fall : { TFall { "mit Kopf", mit, true },
             TFall { "mit Kopf und Rest", mit + "Rest", true },
             TFall { "ohne Kopf", ohne, true },
             TFall { "ohne Kopf mit fünf Bytes mehr", ohne + "12345", true },
             TFall { "ohne Kopf ein Byte kürzer", ohne.substr(0, ohne.size() - 1), false },
             TFall { "mit Kopf ein Byte kürzer", mit.substr(0, mit.size() - 1), false },
             TFall { "Jahr mit der Kopfmarke", marke, false },
             TFall { "leer", "", false } }) {
        SCOPED_TRACE(fall.Name);
        Schreiben(m_datei, fall.Bytes);
        TGleitzeitDaten geladen;
        ASSERT_EQ(DatenLaden(geladen, m_datei), TLadeErgebnis::Gelesen);
        TGleitzeitDaten schnappschuss {};
        std::string fehler;
        EXPECT_EQ(DatenSchnappschuss(m_datei, schnappschuss, fehler, 1), fall.Ganz) << fehler;
        if (fall.Ganz) {
            EXPECT_EQ(std::memcmp(&schnappschuss, &geladen, sizeof geladen), 0);
            EXPECT_EQ(schnappschuss.Jahr, 1995);
        } else {
            EXPECT_NE(fehler.find("ist zu kurz"), std::string::npos) << fehler;
        }
    }
}

// Ein Schreiber, der seine Sperre nicht freigibt, hält den Leser nur so lange auf, wie er warten
// will. Der Schreiber ist ein Kind, das die Sperre erst nach seiner eigenen Frist freigibt: ein
// Leser ohne Frist käme erst dann zurück, und der Test sähe den ganzen Stand statt der Meldung.
TEST_F(Lesen, HaengenderSchreiberHaeltDenLeserNichtAuf)
{
    Schreiben(m_datei, Bytes(Gefuellt(1995)));
    int bereit[2];
    int ende[2];
    ASSERT_EQ(::pipe(bereit), 0);
    ASSERT_EQ(::pipe(ende), 0);
    const pid_t kind = ::fork();
    ASSERT_GE(kind, 0);
    if (kind == 0) {
        ::close(ende[1]);
        const int fd = ::open(m_datei.c_str(), O_RDWR);
        struct flock sperre {
        };
        sperre.l_type = F_WRLCK;
        sperre.l_whence = SEEK_SET;
        if (fd < 0 || ::fcntl(fd, F_OFD_SETLK, &sperre) != 0 || ::write(bereit[1], "x", 1) != 1)
            ::_exit(1);
        pollfd warten { ende[0], POLLIN, 0 };
        ::poll(&warten, 1, 15 * 1000);
        ::_exit(0);
    }
    char zeichen = 0;
    ASSERT_EQ(::read(bereit[0], &zeichen, 1), 1);
    const auto vorher = std::chrono::steady_clock::now();
    TGleitzeitDaten daten {};
    std::string fehler;
    const bool gelesen = DatenSchnappschuss(m_datei, daten, fehler, 1);
    const auto gewartet = std::chrono::steady_clock::now() - vorher;
    ::close(ende[1]); // das Kind endet und gibt die Sperre frei
    int status = 0;
    ASSERT_EQ(::waitpid(kind, &status, 0), kind);
    for (int fd : { bereit[0], bereit[1], ende[0] })
        ::close(fd);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_FALSE(gelesen) << "erst gelesen, als der Schreiber aufgab";
    EXPECT_NE(fehler.find("wird gerade geschrieben und war nach 1 Sekunden noch gesperrt"), std::string::npos)
        << fehler;
    EXPECT_LT(gewartet, std::chrono::seconds(10));
    // Ohne Schreiber gelingt es gleich.
    EXPECT_TRUE(DatenSchnappschuss(m_datei, daten, fehler, 1)) << fehler;
}
