#pragma once
// A small band renderer for the print layouts: bands of fixed height stacked down A4 pages with
// 10 mm margins, broken onto the next page where a band does not fit. Painted on any QPainter
// (printer, PDF, preview).
#include "shell/main/uMainCommands.h"

#include <QFont>
#include <QRectF>
#include <QString>
#include <functional>
#include <vector>

namespace px::reports {

class TBandBericht : public shell::TDruckBericht {
public:
    using TMalen = std::function<void(QPainter& painter, const QRectF& band)>;
    static constexpr double kRand = 28.35; // 10 mm in points

    int SeitenZahl(const QSizeF& seite) override;
    void MaleSeite(QPainter& painter, int seite, const QSizeF& groesse) override;

    // Built by the layouts before printing.
    void Band(double hoehe, TMalen malen);
    void Leeren() { m_baender.clear(); }

    // Helpers the layouts paint with.
    static QFont Schrift(double groesse, bool fett = false);
    static void Text(QPainter& p, const QRectF& r, const QString& text, double groesse = 9, bool fett = false,
                     Qt::Alignment a = Qt::AlignLeft | Qt::AlignVCenter);
    static void Linie(QPainter& p, const QRectF& band, double y, double breite = 0.5);

private:
    struct TBand {
        double hoehe;
        TMalen malen;
    };
    // Band index ranges per page for the page size.
    std::vector<std::pair<size_t, size_t>> Seiten(const QSizeF& seite) const;
    std::vector<TBand> m_baender;
};

// Voucher amounts: positive "1.234,56 H", negative "1.234,56 S", both without sign; VAT "19,00 %".
QString HabenSoll(qint64 cent);
QString Prozent(double satz);
// "#,##0.00": "-1.234,56".
QString Betrag(qint64 cent);

} // namespace px::reports
