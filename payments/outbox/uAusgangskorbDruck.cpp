/*
 * Turns the outbox grid's display rows into a text table and paints it page by page. Headings and
 * table are built separately and handed to TAusgangskorbDruck, which knows only strings. Page
 * count and painting share the same rows-per-page figure, so they agree as long as both get the
 * same page size.
 */
#include "payments/outbox/uAusgangskorbDruck.h"

#include "base/NumberDate.h"
#include "data/sql/uVXSqlBase.h"
#include "payments/outbox/uAusgangskorbBefehle.h"

#include <QPainter>
#include <QSizeF>

namespace px::payments {

namespace {
// Row height, margin on every side, and the space for title and headings.
constexpr double kZeile = 14, kRand = 36, kKopf = 50;
}

QStringList AusgangskorbKoepfe()
{
    return {QStringLiteral("Auftrag"), QStringLiteral("Status"), QStringLiteral("Datum"), QStringLiteral("Betrag"),
            QStringLiteral("Empfänger/Info"), QStringLiteral("Kontoname"), QStringLiteral("Zugang")};
}

// The cells must keep the order of AusgangskorbKoepfe, since headings and values are matched by
// position only.
QList<QStringList> AusgangskorbTabelle(const TVXDataSet& l)
{
    QList<QStringList> t;
    for (int r = 0; r < l.RecordCount(); ++r)
        t.append({l.FieldAt(r, AkSpalte::Auftrag).AsString(), l.FieldAt(r, AkSpalte::Status).AsString(),
                  formatDate(l.FieldAt(r, AkSpalte::Datum).AsFloat()), l.FieldAt(r, AkSpalte::Betrag).AsString(),
                  l.FieldAt(r, AkSpalte::EmpfInfo).AsString(), l.FieldAt(r, AkSpalte::Kontoname).AsString(),
                  l.FieldAt(r, AkSpalte::Zugang).AsString()});
    return t;
}

TAusgangskorbDruck::TAusgangskorbDruck(const QString& titel, QStringList koepfe, QList<QStringList> zeilen)
    : m_titel(titel), m_koepfe(std::move(koepfe)), m_zeilen(std::move(zeilen))
{
}

// A height of 842 gives (842 - 72 - 50) / 14 = 51 rows. The minimum of 1 keeps SeitenZahl from
// dividing by zero on a tiny page.
int TAusgangskorbDruck::ZeilenProSeite(const QSizeF& seite) const { return qMax(1, int((seite.height() - 2 * kRand - kKopf) / kZeile)); }

int TAusgangskorbDruck::SeitenZahl(const QSizeF& seite)
{
    const int n = ZeilenProSeite(seite);
    // Rounds up: 120 rows at 51 per page give 170 / 51 = 3. An empty list still prints one page
    // with title and headings.
    return qMax(1, (int(m_zeilen.size()) + n - 1) / n);
}

void TAusgangskorbDruck::MaleSeite(QPainter& p, int seite, const QSizeF& g)
{
    const double breite = (g.width() - 2 * kRand) / qMax(1, int(m_koepfe.size()));
    QFont f = p.font();
    f.setPointSizeF(12);
    f.setBold(true);
    p.setFont(f);
    p.drawText(QPointF(kRand, kRand + 14), m_titel);
    f.setPointSizeF(8);
    p.setFont(f);
    // Headings start at 36 + 50 - 14 = 72, so the first data row lands at 86, right below the
    // reserved head.
    double y = kRand + kKopf - kZeile;
    for (int c = 0; c < m_koepfe.size(); ++c)
        p.drawText(QRectF(kRand + c * breite, y, breite - 4, kZeile), Qt::AlignLeft | Qt::AlignVCenter, m_koepfe.at(c));
    f.setBold(false);
    p.setFont(f);
    const int n = ZeilenProSeite(g);
    // Pages count from 0: with 51 rows per page, page 1 paints rows 51 to 101, or fewer at the end
    // of the list.
    for (int r = seite * n; r < qMin(int(m_zeilen.size()), (seite + 1) * n); ++r) {
        y += kZeile;
        const QStringList& z = m_zeilen.at(r);
        for (int c = 0; c < z.size(); ++c)
            p.drawText(QRectF(kRand + c * breite, y, breite - 4, kZeile), Qt::AlignLeft | Qt::AlignVCenter, z.at(c));
    }
}

} // namespace px::payments
