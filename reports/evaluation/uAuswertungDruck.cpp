#include "reports/evaluation/uAuswertungDruck.h"

#include "reports/evaluation/frmFrameAuswertung.h"

#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QGraphicsScene>
#include <QLabel>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTableView>
#include <QTreeView>

namespace px::reports {

namespace {

// The page in logical units: 1000 wide.
constexpr double kBreite = 1000, kRand = 40, kZeile = 22, kKopf = 90, kChart = 420;

double LogischeHoehe(const QSizeF& seite) { return seite.width() > 0 ? kBreite * seite.height() / seite.width() : 1414; }

void Spalten(QPainter& p, double y, const QStringList& zellen, bool fett)
{
    QFont f = p.font();
    f.setBold(fett);
    p.setFont(f);
    const int n = std::max<int>(1, int(zellen.size()));
    const double erste = n > 1 ? (kBreite - 2 * kRand) * 0.4 : kBreite - 2 * kRand;
    const double rest = n > 1 ? (kBreite - 2 * kRand - erste) / (n - 1) : 0;
    double x = kRand;
    for (int i = 0; i < zellen.size(); ++i) {
        const double w = i == 0 ? erste : rest;
        const Qt::Alignment a = i == 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignRight | Qt::AlignVCenter;
        p.drawText(QRectF(x + 2, y, w - 4, kZeile), int(a), zellen[i]);
        x += w;
    }
}

} // namespace

void TAuswertungDruck::Umbrechen(const QSizeF& seite)
{
    m_seiten.clear();
    const double hoehe = LogischeHoehe(seite) - kRand;
    QList<Block> aktuell;
    double y = kKopf;
    const auto platz = [&](double h) {
        if (y + h > hoehe && !aktuell.isEmpty()) {
            m_seiten << aktuell;
            aktuell.clear();
            y = kKopf;
        }
        y += h;
    };
    if (chart) {
        platz(kChart);
        aktuell << Block{0, 0};
    }
    if (!zeilen.isEmpty()) {
        platz(kZeile);
        aktuell << Block{1, 0};
        for (int i = 0; i < zeilen.size(); ++i) {
            platz(kZeile);
            aktuell << Block{2, i};
        }
    }
    if (!detail.isEmpty()) {
        platz(kZeile * 2);
        aktuell << Block{3, 0};
        for (int i = 0; i < detail.size(); ++i) {
            platz(kZeile);
            aktuell << Block{4, i};
        }
    }
    m_seiten << aktuell;
}

int TAuswertungDruck::SeitenZahl(const QSizeF& seite)
{
    Umbrechen(seite);
    return int(m_seiten.size());
}

void TAuswertungDruck::MaleSeite(QPainter& p, int seite, const QSizeF& groesse)
{
    if (m_seiten.isEmpty())
        Umbrechen(groesse);
    // Pages count from 1, as the print window and the PDF writer ask for them.
    if (seite < 1 || seite > m_seiten.size())
        return;
    p.save();
    p.setWindow(QRect(0, 0, int(kBreite), int(LogischeHoehe(groesse))));
    p.setViewport(QRect(0, 0, int(groesse.width()), int(groesse.height())));
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(14);
    p.setFont(f);
    QFont t = f;
    t.setPixelSize(22);
    t.setBold(true);
    p.setFont(t);
    p.drawText(QRectF(kRand, kRand, kBreite - 2 * kRand, 30), Qt::AlignLeft | Qt::AlignVCenter, titel);
    p.setFont(f);
    p.drawText(QRectF(kRand, kRand + 30, kBreite - 2 * kRand, kZeile), Qt::AlignLeft | Qt::AlignVCenter,
               zeitraum.isEmpty() ? ueberschrift : QStringLiteral("Zeitraum: ") + zeitraum);
    p.drawText(QRectF(kRand, kRand + 30, kBreite - 2 * kRand, kZeile), Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("Seite %1 von %2").arg(seite).arg(m_seiten.size()));
    double y = kKopf;
    for (const Block& b : m_seiten[seite - 1]) {
        switch (b.art) {
        case 0:
            // Vectors, not a screen picture: the chart's scene draws into the printer's painter.
            if (chart && chart->scene())
                chart->scene()->render(&p, QRectF(kRand, y, kBreite - 2 * kRand, kChart - 10), chart->sceneBoundingRect());
            y += kChart;
            break;
        case 1:
            Spalten(p, y, kopf, true);
            p.drawLine(QPointF(kRand, y + kZeile), QPointF(kBreite - kRand, y + kZeile));
            y += kZeile;
            break;
        case 2:
            Spalten(p, y, zeilen[b.index], false);
            y += kZeile;
            break;
        case 3:
            y += kZeile;
            p.setFont(t);
            p.drawText(QRectF(kRand, y, kBreite - 2 * kRand, kZeile), Qt::AlignLeft | Qt::AlignVCenter,
                       QStringLiteral("Buchungen der ausgewählten Konten und Zeit"));
            p.setFont(f);
            y += kZeile;
            break;
        case 4:
            Spalten(p, y, detail[b.index], false);
            y += kZeile;
            break;
        default: break;
        }
        p.setFont(f);
    }
    p.restore();
}

namespace {

void Tabelle(const QAbstractItemModel* m, QStringList& kopf, QList<QStringList>& zeilen)
{
    if (!m)
        return;
    for (int c = 0; c < m->columnCount(); ++c)
        kopf << m->headerData(c, Qt::Horizontal).toString();
    std::function<void(const QModelIndex&, int)> walk = [&](const QModelIndex& parent, int tiefe) {
        for (int r = 0; r < m->rowCount(parent); ++r) {
            QStringList z;
            for (int c = 0; c < m->columnCount(parent); ++c) {
                QString t = m->data(m->index(r, c, parent), Qt::DisplayRole).toString();
                if (c == 0)
                    t = QString(tiefe * 4, QLatin1Char(' ')) + t;
                z << t;
            }
            zeilen << z;
            const QModelIndex kind = m->index(r, 0, parent);
            if (m->hasChildren(kind))
                walk(kind, tiefe + 1);
        }
    };
    walk(QModelIndex(), 0);
}

} // namespace

std::unique_ptr<TAuswertungDruck> DruckAusFrame(TFrameAuswertung& f)
{
    auto d = std::make_unique<TAuswertungDruck>();
    d->titel = f.lbUeberschrift->text();
    d->zeitraum = f.ComboBoxZeitraum->currentText();
    d->ueberschrift = f.PanelObenUeberschrift->text();
    if (f.ChartOben->isVisibleTo(&f))
        d->chart = f.ChartOben->chart();
    else if (f.TreeListOben->isVisibleTo(&f))
        Tabelle(f.TreeListOben->model(), d->kopf, d->zeilen);
    else if (f.DBGridOben->isVisibleTo(&f))
        Tabelle(f.DBGridOben->model(), d->kopf, d->zeilen);
    if (f.PanelUnten->isVisibleTo(&f) && f.DBGridUnten->isVisibleTo(&f))
        Tabelle(f.DBGridUnten->model(), d->detailKopf, d->detail);
    return d;
}

bool DruckAlsPdf(TAuswertungDruck& druck, const QString& datei, QString& fehler)
{
    QPdfWriter w(datei);
    w.setPageSize(QPageSize(QPageSize::A4));
    w.setPdfVersion(QPagedPaintDevice::PdfVersion_1_4);
    w.setTitle(druck.titel);
    QPainter p;
    if (!p.begin(&w)) {
        fehler = QStringLiteral("Die Datei %1 kann nicht angelegt werden.").arg(datei);
        return false;
    }
    const QSizeF groesse(w.width(), w.height());
    const int n = druck.SeitenZahl(groesse);
    for (int i = 1; i <= n; ++i) {
        if (i > 1)
            w.newPage();
        druck.MaleSeite(p, i, groesse);
    }
    return p.end();
}

} // namespace px::reports
