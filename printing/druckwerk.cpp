// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

#include "printing/druckwerk.h"

#include "printing/drucken.h"
#include "printing/preview.h"

#include <QPrinter>

#include <cstring>
#include <memory>

namespace
{

class TQtDruckwerk final : public TDruckwerk
{
public:
    QPrinter &Drucker() override
    {
        // Erst beim ersten Gebrauch: das Drucksystem antwortet nicht immer schnell.
        if (!m_drucker)
            m_drucker = std::make_unique<QPrinter>(QPrinter::HighResolution);
        return *m_drucker;
    }

    void Drucken(QWidget *besitzer, const TGleitzeitDaten &daten) override
    {
        KarteDrucken(besitzer, Drucker(), daten);
    }

    void Einrichten(QWidget *besitzer) override
    {
        DruckerEinrichten(besitzer, Drucker());
    }

    void Seitenansicht(QWidget *besitzer, const TGleitzeitDaten &daten) override
    {
        TPreview vorschau(besitzer, Drucker(), daten, Drucker().isValid());
        vorschau.exec();
    }

private:
    std::unique_ptr<QPrinter> m_drucker;
};

} // namespace

TDruckwerk *GleitzeitDruckwerkAnlegen(const char *version)
{
    if (!version || std::strcmp(version, GLEITZEIT_VERSION) != 0)
        return nullptr;
    return new TQtDruckwerk;
}
