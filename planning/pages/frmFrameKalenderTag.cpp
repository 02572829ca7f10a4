#include "planning/pages/frmFrameKalenderTag.h"

#include "base/ExceptionLog.h"
#include "base/NumberDate.h"
#include "controls/set/uSymbole.h"
#include "controls/set/uVeltrumHtml.h"

#include <QDate>
#include <QFontMetricsF>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace px::planning {

TFrameKalenderTag::TFrameKalenderTag(QWidget* owner) : QFrame(owner)
{
    setFrameShape(QFrame::Box);
    setLineWidth(1);
    lbBuchungen = new QLabel(this);
    lbBuchungen->setObjectName(QStringLiteral("lbBuchungen"));
    lbBuchungen->setTextFormat(Qt::RichText);
    lbBuchungen->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lbBuchungen->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    lbBuchungen->setAttribute(Qt::WA_TranslucentBackground);
    lbBuchungen->setContextMenuPolicy(Qt::NoContextMenu);
    lblMehr = new QLabel(QStringLiteral("\u00B7\u00B7\u00B7 "), this);
    lblMehr->setObjectName(QStringLiteral("lblMehr"));
    lblMehr->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblMehr->setToolTip(QStringLiteral("Weitere Buchungen sehen sie unten in der Tagesansicht."));
    lblMehr->setContextMenuPolicy(Qt::NoContextMenu);
    lblMehr->hide();
    for (QLabel* l : {lbBuchungen, lblMehr})
        l->installEventFilter(this);
    connect(lbBuchungen, &QLabel::linkActivated, this, [this](const QString& anker) {
        if (!m_ankerAus)
            AnkerKlick(anker);
    });
    connect(lbBuchungen, &QLabel::linkHovered, this, [this](const QString& anker) {
        lbBuchungen->setToolTip(anker.isEmpty() ? QString() : AnkerHinweis(anker));
        emit HoverAnker(anker);
    });
    m_datum = std::floor(nowDayNumber());
    m_monat = dateFromDayNumber(m_datum).month();
    UpdateFarben();
}

void TFrameKalenderTag::Clear()
{
    m_eintraege.clear();
    TextSchreiben();
    lblMehr->hide();
    Anordnen();
}

void TFrameKalenderTag::SetDatum(double datum)
{
    m_datum = std::floor(datum);
    const QDate d = dateFromDayNumber(m_datum);
    m_imMonat = d.month() == m_monat;
    m_heute = m_datum == std::floor(todayDayNumber());
    m_wochenende = d.dayOfWeek() >= 6;
    if (m_ausgewaehlt)
        SetFokus(true);
    else
        UpdateFarben();
}

void TFrameKalenderTag::UpdateFarben()
{
    m_farben = KalenderTagFarben(m_imMonat, m_heute, m_wochenende, false);
    update();
}

void TFrameKalenderTag::SetFokus(bool on)
{
    m_ausgewaehlt = on;
    if (on) {
        m_farben = KalenderTagFarben(m_imMonat, m_heute, m_wochenende, true);
        update();
    } else {
        UpdateFarben();
    }
}

void TFrameKalenderTag::AddEintrag(int id, const QString& text, int art, const QString& zweck, int icon, double betrag)
{
    if (art == EintragArt::Auftrag)
        return;
    m_eintraege << TKalenderEintrag{id, text, art, zweck, icon, betrag};
    if (!m_sammeln) {
        TextSchreiben();
        UpdateMehr();
    }
}

void TFrameKalenderTag::SetSammeln(bool on)
{
    m_sammeln = on;
    if (!on) {
        TextSchreiben();
        UpdateMehr();
    }
}

int TFrameKalenderTag::ZeilenPlatz() const
{
    // No line is lower than the font; one more for the line cut off at the bottom.
    const double zeile = std::max(1.0, QFontMetricsF(lbBuchungen->font()).height() - 1);
    return int(std::max(0, rect().height()) / zeile) + 1;
}

void TFrameKalenderTag::TextSchreiben()
{
    const int n = std::min(int(m_eintraege.size()), ZeilenPlatz());
    QString zeilen;
    for (int i = 0; i < n; ++i)
        zeilen += KalenderZeile(m_eintraege[i]);
    lbBuchungen->setText(controls::MiniHtmlToRichText(zeilen, &controls::ZahlungsSymbolName));
    m_geschrieben = n;
}

bool TFrameKalenderTag::MehrAngezeigt() const { return !lblMehr->isHidden(); }

void TFrameKalenderTag::UpdateMehr()
{
    const double h = QFontMetricsF(lbBuchungen->font()).height() + 4.5;
    const bool an = MehrSichtbar(h, int(m_eintraege.size()), lbBuchungen->height(), lblMehr->height(), MehrAngezeigt());
    if (an != MehrAngezeigt()) {
        lblMehr->setVisible(an);
        Anordnen();
    }
}

int TFrameKalenderTag::TageszahlPixel() const { return TageszahlGroesse(height(), width()); }

void TFrameKalenderTag::Anordnen()
{
    const QRect innen = rect().adjusted(1, 1, -1, -1);
    const int mehr = lblMehr->sizeHint().height();
    if (MehrAngezeigt()) {
        lbBuchungen->setGeometry(innen.adjusted(0, 0, 0, -mehr));
        lblMehr->setGeometry(innen.left(), innen.bottom() - mehr + 1, innen.width(), mehr);
    } else {
        lbBuchungen->setGeometry(innen);
        lblMehr->setGeometry(innen.left(), innen.bottom() - mehr + 1, innen.width(), mehr);
    }
}

void TFrameKalenderTag::resizeEvent(QResizeEvent* e)
{
    QFrame::resizeEvent(e);
    if (!m_sammeln && m_geschrieben >= 0 && std::min(int(m_eintraege.size()), ZeilenPlatz()) != m_geschrieben)
        TextSchreiben();
    Anordnen();
    UpdateMehr();
}

void TFrameKalenderTag::paintEvent(QPaintEvent* e)
{
    QPainter p(this);
    p.fillRect(rect(), m_farben.Hintergrund);
    QFont f = font();
    f.setPixelSize(TageszahlPixel());
    p.setFont(f);
    p.setPen(m_farben.Tageszahl);
    p.drawText(rect().adjusted(2, 0, -3, 0), Qt::AlignRight | Qt::AlignTop, QString::number(dateFromDayNumber(m_datum).day()));
    if (m_ausgewaehlt) {
        QPen stift(Qt::black);
        stift.setStyle(Qt::DotLine);
        p.setPen(stift);
        const int hoehe = lbBuchungen->height() + (MehrAngezeigt() ? lblMehr->height() : 0) - 2;
        p.drawRect(QRect(1, 1, lbBuchungen->width() - 2, hoehe));
    }
    QFrame::paintEvent(e);
}

bool TFrameKalenderTag::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == lbBuchungen || watched == lblMehr) {
        switch (e->type()) {
        case QEvent::MouseButtonPress:
            if (static_cast<QMouseEvent*>(e)->button() == Qt::RightButton)
                m_ankerAus = true;
            if (!m_ausgewaehlt)
                emit TagWaehlen(m_index, 0);
            break;
        case QEvent::MouseButtonRelease:
            // The anchor click comes with the release; the right button's is dropped first.
            if (static_cast<QMouseEvent*>(e)->button() == Qt::RightButton) {
                QMetaObject::invokeMethod(this, [this] { m_ankerAus = false; }, Qt::QueuedConnection);
            }
            break;
        case QEvent::MouseButtonDblClick:
            if (!m_imMonat)
                emit TagWaehlen(m_index, 1);
            else if (!m_ausgewaehlt)
                emit TagWaehlen(m_index, 0);
            break;
        default: break;
        }
    }
    return QFrame::eventFilter(watched, e);
}

void TFrameKalenderTag::AnkerKlick(const QString& anker)
{
    const std::optional<int> id = GetAnchorID(anker);
    const std::optional<int> art = GetAnchorArt(anker);
    if (!id || !art) {
        LogException(QStringLiteral("EConvertError"), QStringLiteral("Ungültiger Verweis: ") + anker.left(40),
                     objectName() + QStringLiteral(".lbBuchungenAnchorClick"));
        return;
    }
    emit EintragOeffnen(*id, *art);
}

} // namespace px::planning
