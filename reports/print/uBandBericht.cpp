#include "reports/print/uBandBericht.h"

#include "base/NumberDate.h"

#include <QLocale>
#include <QPainter>

#include <cmath>

namespace px::reports {

QString Betrag(qint64 cent) { return germanLocale().toString(double(cent) / 100.0, 'f', 2); }

QString HabenSoll(qint64 cent)
{
    return germanLocale().toString(double(std::llabs(cent)) / 100.0, 'f', 2) + (cent >= 0 ? QStringLiteral(" H") : QStringLiteral(" S"));
}

QString Prozent(double satz) { return germanLocale().toString(std::fabs(satz), 'f', 2) + QStringLiteral(" %"); }

QFont TBandBericht::Schrift(double groesse, bool fett)
{
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(std::max(1, int(std::lround(groesse))));
    f.setBold(fett);
    return f;
}

void TBandBericht::Text(QPainter& p, const QRectF& r, const QString& text, double groesse, bool fett, Qt::Alignment a)
{
    p.setFont(Schrift(groesse, fett));
    p.setPen(Qt::black);
    p.drawText(r, int(a) | Qt::TextWordWrap, text);
}

void TBandBericht::Linie(QPainter& p, const QRectF& band, double y, double breite)
{
    p.setPen(QPen(Qt::black, breite));
    p.drawLine(QPointF(band.left(), band.top() + y), QPointF(band.right(), band.top() + y));
}

void TBandBericht::Band(double hoehe, TMalen malen) { m_baender.push_back({hoehe, std::move(malen)}); }

std::vector<std::pair<size_t, size_t>> TBandBericht::Seiten(const QSizeF& seite) const
{
    std::vector<std::pair<size_t, size_t>> out;
    const double nutzbar = seite.height() - 2 * kRand;
    size_t anfang = 0;
    double y = 0;
    for (size_t i = 0; i < m_baender.size(); ++i) {
        if (y > 0 && y + m_baender[i].hoehe > nutzbar) {
            out.push_back({anfang, i});
            anfang = i;
            y = 0;
        }
        y += m_baender[i].hoehe;
    }
    out.push_back({anfang, m_baender.size()});
    return out;
}

int TBandBericht::SeitenZahl(const QSizeF& seite) { return int(Seiten(seite).size()); }

void TBandBericht::MaleSeite(QPainter& painter, int seite, const QSizeF& groesse)
{
    const auto seiten = Seiten(groesse);
    if (seite < 1 || seite > int(seiten.size()))
        return;
    const auto [von, bis] = seiten[size_t(seite - 1)];
    double y = kRand;
    for (size_t i = von; i < bis; ++i) {
        const QRectF band(kRand, y, groesse.width() - 2 * kRand, m_baender[i].hoehe);
        painter.save();
        m_baender[i].malen(painter, band);
        painter.restore();
        y += m_baender[i].hoehe;
    }
}

} // namespace px::reports
