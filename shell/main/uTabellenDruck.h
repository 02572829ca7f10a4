#pragma once
// A list printed as a table under its title, over as many pages as it needs, and the way every
// report reaches a printer: pages painted in points on a painter scaled from printer dots.
#include "shell/main/uMainCommands.h"

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

class QPrinter;

namespace px::controls {
class TNewCustomGrid;
}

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

// A grid's visible columns and rows, as the user sees them, in a table under the title.
TTabellenDruck GridAlsTabelle(const controls::TNewCustomGrid& grid, const QString& titel, bool quer);

// A page printed as it is shown: its picture across the paper's width, over as many sheets as it is
// long, under the title.
class TBildDruck : public TDruckBericht {
public:
    TBildDruck(QString titel, QImage bild);
    int SeitenZahl(const QSizeF& seite) override;
    void MaleSeite(QPainter& p, int seite, const QSizeF& groesse) override;

private:
    double Massstab(const QSizeF& seite) const;
    static double Nutzhoehe(const QSizeF& seite);
    QString m_titel;
    QImage m_bild;
};
// Prints a report through the print dialog with its preview; false when nothing was printed, with a
// message where this installation cannot print.
bool BerichtDrucken(TDruckBericht& bericht);

} // namespace px::shell
