#pragma once

// Für die Messung der Startzeit (bench/startzeit.sh): ist GLEITZEIT_STARTMESSUNG gesetzt, endet
// der Prozess, sobald das Fenster zum ersten Mal gezeichnet ist. Sonst geschieht nichts.

class QWidget;

void StartMessungBeenden(QWidget &fenster);
