#pragma once
// A list printed as a table under its title, over as many pages as it needs, and the way every
// report reaches a printer: pages painted in points on a painter scaled from printer dots.
#include "shell/main/uMainCommands.h"

#include <QList>
#include <QString>
#include <QStringList>

class QPrinter;

namespace px::shell {

class TTabellenDruck : public TDruckBericht {
public:
    TTabellenDruck(QString titel, QStringList kopf, QList<QStringList> zeilen, bool quer);
    int SeitenZahl(const QSizeF& seite) override;
    void MaleSeite(QPainter& p, int seite, const QSizeF& groesse) override;
    int Ausrichtung() const override { return m_quer ? 1 : 0; }

private:
    static int ProSeite(const QSizeF& seite);
    QList<int> m_gewicht;
    int m_summe = 0;
    QString m_titel;
    QStringList m_kopf;
    QList<QStringList> m_zeilen;
    bool m_quer;
};

// Paints every page of a report on the printer (the preview's and the PDF's way).
bool MaleBericht(TDruckBericht& bericht, QPrinter& drucker);

} // namespace px::shell
