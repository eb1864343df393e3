// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

#include "settings/info.h"

#include "dialog/transferdialog.h"

#include <QLabel>
#include <QPushButton>

namespace
{

// Vorlage 10: 182 × 149 Einheiten, Titel "Gleitzeit", ohne Systemmenü.
class TInfo : public TTransferDialog
{
public:
    // The empty byte range means that this dialog has no fields to transfer; it uses the base
    // class only to build the controls.
    explicit TInfo(QWidget *parent)
        : TTransferDialog(parent, {})
    {
        setObjectName(QStringLiteral("infoDialog"));
        setWindowTitle(QStringLiteral("Gleitzeit"));
        // setWindowFlags replaces the whole set. CustomizeWindowHint switches off the default
        // decorations, so only the title bar is asked for.
        setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
        VorlageGroesse(182, 149);
        // GLEITZEIT_VERSION has to be a string literal, because it is joined to its neighbour at
        // compile time.
        QLabel *text = Beschriftung(QStringLiteral("Gleitzeit  Version " GLEITZEIT_VERSION), 36, 12, 114, 12);
        text->setObjectName(QStringLiteral("versionLabel"));
        text->setAlignment(Qt::AlignCenter);
        Linie(0, 96, 189, 3);
        QPushButton *ok = Knopf(QStringLiteral("&OK"), 78, 109, 37, 25, QStringLiteral("okButton"));
        ok->setDefault(true);
        ok->setFocus();
        connect(ok, &QPushButton::clicked, this, &TInfo::accept);
    }
};

} // namespace

// With a seam set, no dialog is built; otherwise exec blocks until the window closes.
void InfoZeigen(QWidget *parent)
{
    if (const auto &naht = TInfoNaht::Gesetzt()) {
        naht(parent);
        return;
    }
    TInfo info(parent);
    info.exec();
}
