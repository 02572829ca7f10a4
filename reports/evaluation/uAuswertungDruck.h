#pragma once
// The printout of an evaluation: title, period, the chart drawn as vectors, the upper rows (groups or
// the category tree with its sums) and, as detail band, the bookings of the lower grid. Printed through
// the reports' print layer and written into PDF files alike.
#include "shell/main/uMainCommands.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

QT_BEGIN_NAMESPACE
class QChart;
QT_END_NAMESPACE

namespace px::reports {

class TFrameAuswertung;

class TAuswertungDruck : public shell::TDruckBericht {
public:
    QString titel, zeitraum, ueberschrift;
    QChart* chart = nullptr; // drawn, not owned
    QStringList kopf;
    QList<QStringList> zeilen;
    QStringList detailKopf;
    QList<QStringList> detail;

    int SeitenZahl(const QSizeF& seite) override;
    void MaleSeite(QPainter& painter, int seite, const QSizeF& groesse) override;

private:
    struct Block {
        int art; // 0 chart, 1 heading, 2 row of the upper table, 3 detail heading, 4 detail row
        int index;
    };
    QList<QList<Block>> m_seiten;
    void Umbrechen(const QSizeF& seite);
};

// The printout of what the frame shows now.
std::unique_ptr<TAuswertungDruck> DruckAusFrame(TFrameAuswertung& frame);
// Paints the printout into a PDF file (A4); false with the writer's error.
bool DruckAlsPdf(TAuswertungDruck& druck, const QString& datei, QString& fehler);

} // namespace px::reports
