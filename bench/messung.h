#pragma once

// Für die Messung der Startzeit (bench/startzeit.sh): beendet den Prozess, sobald das erste
// Fenster zum ersten Mal gezeichnet ist. Nur die Messprogramme in bench/ binden das ein.

class QApplication;

void StartMessungEinrichten(QApplication &anwendung);
