// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

#include "settings/einstellungen.h"

namespace
{

const QString LandSchluessel = QStringLiteral("Feiertage/Bundesland");

} // namespace

// Ein Organisationsname gleich dem Programmnamen: die Datei liegt in einem eigenen Verzeichnis.
TEinstellungen::TEinstellungen()
    : m_datei(QStringLiteral("gleitzeit"), QStringLiteral("gleitzeit"))
{
}

TBundesland TEinstellungen::Land() const
{
    const QByteArray kuerzel = m_datei.value(LandSchluessel).toString().toLatin1();
    return LandAusKuerzel(std::string_view(kuerzel.constData(), static_cast<std::size_t>(kuerzel.size())))
        .value_or(TBundesland::Keins);
}

bool TEinstellungen::LandSetzen(TBundesland land)
{
    const std::string_view kuerzel = LandKuerzel(land);
    m_datei.setValue(LandSchluessel, QString::fromLatin1(kuerzel.data(), static_cast<qsizetype>(kuerzel.size())));
    m_datei.sync();
    return m_datei.status() == QSettings::NoError;
}

QString TEinstellungen::Datei() const
{
    return m_datei.fileName();
}
