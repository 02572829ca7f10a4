#include "shell/main/uTabellenDruck.h"

#include "base/MsgBox.h"
#include "shell/main/uMainCommands.h"
#include "controls/grids/OutlGrid.h"

#include <QAbstractItemModel>
#include <QPainter>
#include <QPrinter>
#include <algorithm>
#include <cmath>

namespace px::shell {

namespace {
constexpr double kRand = 30;
constexpr double kZeile = 13;
} // namespace

TTabellenDruck::TTabellenDruck(QString titel, QStringList kopf, QList<QStringList> zeilen, bool quer)
    : m_titel(std::move(titel)), m_kopf(std::move(kopf)), m_zeilen(std::move(zeilen)), m_quer(quer)
{
    // Each column as wide as its longest value needs, within bounds.
    m_gewicht.fill(4, m_kopf.size());
    for (const QStringList& z : m_zeilen)
        for (int c = 0; c < std::min(z.size(), m_gewicht.size()); ++c)
            m_gewicht[c] = std::clamp(int(z[c].size()), m_gewicht[c], 32);
    for (int g : m_gewicht)
        m_summe += g;
}

int TTabellenDruck::ProSeite(const QSizeF& g)
{
    return std::max(1, int((g.height() - kRand * 2 - 80) / kZeile));
}

int TTabellenDruck::SeitenZahl(const QSizeF& g)
{
    return std::max(1, int((m_zeilen.size() + ProSeite(g) - 1) / ProSeite(g)));
}

void TTabellenDruck::MaleSeite(QPainter& p, int seite, const QSizeF& g)
{
    // Sizes in points, the painter's own unit here: a point size would be scaled twice on a printer.
    QFont f = p.font();
    f.setPixelSize(11);
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRectF(kRand, kRand, g.width() - 2 * kRand, 30), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, m_titel.trimmed());
    f.setPixelSize(7);
    p.setFont(f);
    const double einheit = (g.width() - 2 * kRand) / std::max(1, m_summe);
    QList<double> x{kRand};
    for (int w : m_gewicht)
        x << x.last() + w * einheit;
    double y = kRand + 36;
    for (int c = 0; c < m_kopf.size(); ++c)
        p.drawText(QRectF(x[c], y, x[c + 1] - x[c] - 3, kZeile * 3), Qt::AlignLeft | Qt::AlignBottom | Qt::TextWordWrap, m_kopf[c]);
    y += kZeile * 2;
    f.setBold(false);
    p.setFont(f);
    p.drawLine(QPointF(kRand, y + kZeile), QPointF(g.width() - kRand, y + kZeile));
    const int n = ProSeite(g);
    for (int r = (seite - 1) * n; r < std::min<int>(int(m_zeilen.size()), seite * n); ++r) {
        y += kZeile;
        for (int c = 0; c < std::min(m_zeilen[r].size(), m_gewicht.size()); ++c)
            p.drawText(QRectF(x[c], y, x[c + 1] - x[c] - 3, kZeile), Qt::AlignLeft | Qt::AlignVCenter, m_zeilen[r][c]);
    }
}

bool MaleBericht(TDruckBericht& bericht, QPrinter& drucker)
{
    drucker.setFullPage(true);
    drucker.setPageOrientation(bericht.Ausrichtung() == 1 ? QPageLayout::Landscape : QPageLayout::Portrait);
    QPainter p;
    if (!p.begin(&drucker))
        return false;
    const QSizeF seite = drucker.pageLayout().fullRect(QPageLayout::Point).size();
    p.scale(drucker.resolution() / 72.0, drucker.resolution() / 72.0);
    const int n = bericht.SeitenZahl(seite);
    for (int i = 1; i <= n; ++i) {
        if (i > 1 && !drucker.newPage())
            return false;
        p.save();
        bericht.MaleSeite(p, i, seite);
        p.restore();
    }
    return p.end();
}

TTabellenDruck GridAlsTabelle(const controls::TNewCustomGrid& grid, const QString& titel, bool quer)
{
    QList<int> spalten;
    QStringList kopf;
    for (int c = 0; c < grid.ColCount(); ++c)
        if (grid.ColVisible(c) && grid.ColWidth(c) > 0) {
            spalten << c;
            kopf << grid.ColumnCaption(c);
        }
    QList<QStringList> zeilen;
    const QAbstractItemModel* m = grid.model();
    for (int r = 0; m && r < m->rowCount(); ++r) {
        QStringList z;
        for (int c : std::as_const(spalten))
            z << m->data(m->index(r, c), Qt::DisplayRole).toString();
        zeilen << z;
    }
    return TTabellenDruck(titel, kopf, zeilen, quer);
}

namespace {
constexpr double kTitelHoehe = 24;
} // namespace

TBildDruck::TBildDruck(QString titel, QImage bild) : m_titel(std::move(titel)), m_bild(std::move(bild)) {}

double TBildDruck::Nutzhoehe(const QSizeF& g) { return std::max(1.0, g.height() - 2 * kRand - kTitelHoehe); }

double TBildDruck::Massstab(const QSizeF& g) const
{
    // Never enlarged: a narrow page keeps its size on the paper.
    return m_bild.isNull() ? 1.0 : std::min(1.0, (g.width() - 2 * kRand) / m_bild.width());
}

int TBildDruck::SeitenZahl(const QSizeF& g)
{
    if (m_bild.isNull())
        return 1;
    const double hoehe = m_bild.height() * Massstab(g);
    return std::max(1, int(std::ceil(hoehe / Nutzhoehe(g))));
}

void TBildDruck::MaleSeite(QPainter& p, int seite, const QSizeF& g)
{
    QFont f = p.font();
    f.setPixelSize(11);
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRectF(kRand, kRand, g.width() - 2 * kRand, kTitelHoehe), Qt::AlignLeft | Qt::AlignTop, m_titel.trimmed());
    if (m_bild.isNull())
        return;
    const double s = Massstab(g);
    const double quelleHoehe = Nutzhoehe(g) / s;
    const double oben = (seite - 1) * quelleHoehe;
    const double rest = std::min(quelleHoehe, m_bild.height() - oben);
    if (rest <= 0)
        return;
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QRectF(kRand, kRand + kTitelHoehe, m_bild.width() * s, rest * s), m_bild, QRectF(0, oben, m_bild.width(), rest));
}

bool BerichtDrucken(TDruckBericht& bericht)
{
    const auto& drucken = ShellDienste().PrintReport;
    if (!drucken) {
        MsgBox(QStringLiteral("Das Drucken ist in dieser Ausgabe nicht verfügbar."), mtInformation, mbOk);
        return false;
    }
    return drucken(bericht, 2);
}

} // namespace px::shell
