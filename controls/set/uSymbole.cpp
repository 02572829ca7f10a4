#include "controls/set/uSymbole.h"

#include <QBuffer>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QTextDocument>
#include <QUrl>
#include <cmath>
#include <functional>

namespace px::controls {

namespace {

const QColor kBlau(0, 64, 140), kGruen(40, 150, 70), kRot(200, 50, 40), kGelb(235, 180, 40), kGrau(120, 120, 120);

// Drawn once on a 32-unit square, kept for every later call.
QIcon Zeichnen(QHash<int, QIcon>& ablage, int schluessel, const std::function<void(QPainter&)>& malen)
{
    const auto it = ablage.constFind(schluessel);
    if (it != ablage.constEnd())
        return *it;
    QPixmap bild(32, 32);
    bild.fill(Qt::transparent);
    {
        QPainter p(&bild);
        p.setRenderHint(QPainter::Antialiasing);
        malen(p);
    }
    QIcon icon(bild);
    ablage.insert(schluessel, icon);
    return icon;
}

QPen Stift(const QColor& c, double breite = 2.0) { return QPen(c, breite, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin); }

} // namespace

QIcon BerichtFormSymbol(int form)
{
    static QHash<int, QIcon> ablage;
    if (form < 0 || form > 3)
        form = 0;
    return Zeichnen(ablage, form, [form](QPainter& p) {
        switch (form) {
        case 1:
            p.setPen(Qt::NoPen);
            p.setBrush(kBlau);
            p.drawRect(QRectF(4, 16, 6, 13));
            p.setBrush(kGruen);
            p.drawRect(QRectF(13, 6, 6, 23));
            p.setBrush(kRot);
            p.drawRect(QRectF(22, 12, 6, 17));
            break;
        case 2:
            p.setPen(Stift(Qt::white, 1));
            p.setBrush(kBlau);
            p.drawPie(QRectF(3, 3, 26, 26), 90 * 16, 200 * 16);
            p.setBrush(kGruen);
            p.drawPie(QRectF(3, 3, 26, 26), 290 * 16, 100 * 16);
            p.setBrush(kGelb);
            p.drawPie(QRectF(3, 3, 26, 26), 30 * 16, 60 * 16);
            break;
        case 3:
            p.setPen(Stift(kGrau, 1.5));
            p.drawLine(QPointF(4, 4), QPointF(4, 28));
            p.drawLine(QPointF(4, 28), QPointF(29, 28));
            p.setPen(Stift(kBlau, 2.5));
            p.drawPolyline(QPolygonF({QPointF(6, 22), QPointF(12, 15), QPointF(18, 19), QPointF(27, 7)}));
            break;
        default:
            p.setPen(Stift(kBlau, 1.5));
            p.setBrush(Qt::white);
            p.drawRect(QRectF(3.5, 5.5, 25, 21));
            p.fillRect(QRectF(4, 6, 24, 5), kBlau);
            for (double y : {16.0, 21.0})
                p.drawLine(QPointF(4, y), QPointF(28, y));
            p.drawLine(QPointF(14, 11), QPointF(14, 26));
            break;
        }
    });
}

QIcon PlanungSymbol(int werkzeug)
{
    static QHash<int, QIcon> ablage;
    if (werkzeug < 0 || werkzeug > 6)
        return QIcon();
    return Zeichnen(ablage, werkzeug, [werkzeug](QPainter& p) {
        switch (werkzeug) {
        case 0: // budget: a purse with a coin
            p.setPen(Stift(kBlau));
            p.setBrush(QColor(210, 225, 245));
            p.drawRoundedRect(QRectF(4, 10, 24, 17), 4, 4);
            p.drawLine(QPointF(10, 10), QPointF(13, 5));
            p.drawLine(QPointF(22, 10), QPointF(19, 5));
            p.setBrush(kGelb);
            p.setPen(Stift(QColor(160, 110, 0), 1.5));
            p.drawEllipse(QRectF(12, 14, 9, 9));
            break;
        case 1: // forecast: a rising line ending in an arrow
            p.setPen(Stift(kGrau, 1.5));
            p.drawLine(QPointF(4, 28), QPointF(29, 28));
            p.setPen(Stift(kGruen, 2.5));
            p.drawPolyline(QPolygonF({QPointF(4, 24), QPointF(11, 18), QPointF(17, 21), QPointF(26, 8)}));
            p.setBrush(kGruen);
            p.drawPolygon(QPolygonF({QPointF(28, 4), QPointF(27.5, 12), QPointF(21, 7.5)}));
            break;
        case 2: // financing: a house
            p.setPen(Stift(kBlau));
            p.setBrush(QColor(210, 225, 245));
            p.drawRect(QRectF(7, 15, 18, 13));
            p.setBrush(kRot);
            p.drawPolygon(QPolygonF({QPointF(3, 16), QPointF(16, 4), QPointF(29, 16)}));
            p.setBrush(kBlau);
            p.drawRect(QRectF(14, 20, 5, 8));
            break;
        case 3: { // payments: a calendar sheet
            p.setPen(Stift(kBlau, 1.5));
            p.setBrush(Qt::white);
            p.drawRect(QRectF(4.5, 6.5, 23, 22));
            p.fillRect(QRectF(5, 7, 22, 6), kRot);
            p.setPen(Qt::NoPen);
            p.setBrush(kBlau);
            for (int r = 0; r < 3; ++r)
                for (int c = 0; c < 4; ++c)
                    p.drawRect(QRectF(7 + c * 5, 15 + r * 4.5, 3, 3));
            p.setPen(Stift(kGrau, 2));
            p.drawLine(QPointF(10, 4), QPointF(10, 9));
            p.drawLine(QPointF(22, 4), QPointF(22, 9));
            break;
        }
        case 4: { // tax preview: a sheet with a per cent sign
            p.setPen(Stift(kGrau, 1.5));
            p.setBrush(Qt::white);
            p.drawRect(QRectF(6.5, 3.5, 19, 25));
            QFont f = p.font();
            f.setPixelSize(17);
            f.setBold(true);
            p.setFont(f);
            p.setPen(kBlau);
            p.drawText(QRectF(6, 4, 20, 24), Qt::AlignCenter, QStringLiteral("%"));
            break;
        }
        case 5: { // salary: a euro coin
            p.setPen(Stift(QColor(160, 110, 0), 2));
            p.setBrush(kGelb);
            p.drawEllipse(QRectF(4, 4, 24, 24));
            QFont f = p.font();
            f.setPixelSize(16);
            f.setBold(true);
            p.setFont(f);
            p.setPen(QColor(120, 80, 0));
            p.drawText(QRectF(4, 4, 24, 24), Qt::AlignCenter, QString(QChar(0x20AC)));
            break;
        }
        default: { // pension: an hourglass
            p.setPen(Stift(kBlau));
            p.drawLine(QPointF(7, 4), QPointF(25, 4));
            p.drawLine(QPointF(7, 28), QPointF(25, 28));
            QPainterPath glas;
            glas.moveTo(9, 4);
            glas.lineTo(23, 4);
            glas.lineTo(17, 16);
            glas.lineTo(23, 28);
            glas.lineTo(9, 28);
            glas.lineTo(15, 16);
            glas.closeSubpath();
            p.setBrush(QColor(210, 225, 245));
            p.drawPath(glas);
            p.setPen(Qt::NoPen);
            p.setBrush(kGelb);
            p.drawPolygon(QPolygonF({QPointF(11, 27), QPointF(21, 27), QPointF(16, 20)}));
            break;
        }
        }
    });
}

QIcon ZahlungsSymbol(int bildIndex)
{
    static QHash<int, QIcon> ablage;
    if (bildIndex != 10 && bildIndex != 14 && bildIndex != 16 && bildIndex != 18 && bildIndex != 85)
        return QIcon();
    return Zeichnen(ablage, bildIndex, [bildIndex](QPainter& p) {
        const auto pfeil = [&p](double von, double bis, double y, const QColor& c) {
            p.setPen(Stift(c, 4));
            p.drawLine(QPointF(von, y), QPointF(bis, y));
            const double r = bis > von ? -1 : 1;
            p.setPen(Qt::NoPen);
            p.setBrush(c);
            p.drawPolygon(QPolygonF({QPointF(bis + 4 * -r, y), QPointF(bis + 5 * r, y - 8), QPointF(bis + 5 * r, y + 8)}));
        };
        switch (bildIndex) {
        case 10: // transfer: money leaves to the right
            pfeil(4, 22, 16, kBlau);
            break;
        case 14: // direct debit: money is drawn in from the left
            pfeil(28, 10, 16, kGruen);
            break;
        case 16: // scheduled transfer: a clock and the transfer's arrow
            p.setPen(Stift(kBlau, 2));
            p.setBrush(Qt::white);
            p.drawEllipse(QRectF(2, 2, 18, 18));
            p.drawLine(QPointF(11, 11), QPointF(11, 5));
            p.drawLine(QPointF(11, 11), QPointF(15, 13));
            pfeil(10, 24, 26, kBlau);
            break;
        case 18: { // standing order: two arrows round a circle
            p.setPen(Stift(kBlau, 3));
            p.setBrush(Qt::NoBrush);
            p.drawArc(QRectF(6, 6, 20, 20), 30 * 16, 150 * 16);
            p.drawArc(QRectF(6, 6, 20, 20), 210 * 16, 150 * 16);
            p.setPen(Qt::NoPen);
            p.setBrush(kBlau);
            p.drawPolygon(QPolygonF({QPointF(3, 12), QPointF(11, 12), QPointF(7, 19)}));
            p.drawPolygon(QPolygonF({QPointF(29, 20), QPointF(21, 20), QPointF(25, 13)}));
            break;
        }
        default: { // EU transfer: twelve stars on blue
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0, 51, 153));
            p.drawRoundedRect(QRectF(1, 4, 30, 24), 3, 3);
            p.setBrush(QColor(255, 204, 0));
            for (int i = 0; i < 12; ++i) {
                const double w = i * 3.14159265358979 / 6;
                p.drawEllipse(QPointF(16 + 8 * std::cos(w), 16 + 8 * std::sin(w)), 1.6, 1.6);
            }
            break;
        }
        }
    });
}

QString ZahlungsSymbolAdresse(int bildIndex)
{
    static QHash<int, QString> ablage;
    const auto it = ablage.constFind(bildIndex);
    if (it != ablage.constEnd())
        return *it;
    const QIcon icon = ZahlungsSymbol(bildIndex);
    QString adresse;
    if (!icon.isNull()) {
        QByteArray png;
        QBuffer puffer(&png);
        puffer.open(QIODevice::WriteOnly);
        icon.pixmap(16, 16).save(&puffer, "PNG");
        adresse = QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64());
    }
    ablage.insert(bildIndex, adresse);
    return adresse;
}

QString ZahlungsSymbolName(int bildIndex)
{
    static const QString schema = QStringLiteral("pxsymbol");
    static const bool bereit = [] {
        // Chained: a provider installed before still answers every other address.
        const QTextDocument::ResourceProvider vorher = QTextDocument::defaultResourceProvider();
        QTextDocument::setDefaultResourceProvider([vorher](const QUrl& url) -> QVariant {
            if (url.scheme() != schema)
                return vorher ? vorher(url) : QVariant();
            // Pixmaps: the documents draw them as they are, a QImage would be converted at every draw.
            static QHash<int, QPixmap> bilder;
            bool ok = false;
            const int index = url.path().toInt(&ok);
            if (!ok)
                return QVariant();
            auto it = bilder.constFind(index);
            if (it == bilder.constEnd()) {
                const QIcon icon = ZahlungsSymbol(index);
                it = bilder.insert(index, icon.isNull() ? QPixmap() : icon.pixmap(16, 16));
            }
            return it->isNull() ? QVariant() : QVariant(*it);
        });
        return true;
    }();
    (void)bereit;
    return ZahlungsSymbol(bildIndex).isNull() ? QString() : schema + QLatin1Char(':') + QString::number(bildIndex);
}

} // namespace px::controls
