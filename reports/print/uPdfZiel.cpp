/*
 * Holds the decisions behind two dialogs: where a PDF export is written and which period an
 * account statement covers. A typed name is first made into a full file name and then checked
 * against an existing file, with an empty string meaning "no target" in both steps. The period
 * object keeps the moment it was created with as its "now", so its limits don't shift while the
 * dialog is open.
 */
#include "reports/print/uPdfZiel.h"

#include "base/MsgBox.h"
#include "base/NumberDate.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace px::reports {

QString PdfZielDatei(const QString& eingabe, const QString& dokumentOrdner)
{
    QString name = eingabe.trimmed();
    if (name.isEmpty())
        return {};
    // "Auszug" goes into the documents folder, while a relative name with a slash, such as
    // "x/Auszug", is left relative.
    if (QFileInfo(name).isRelative() && !name.contains(QLatin1Char('/')))
        name = QDir(dokumentOrdner).filePath(name);
    if (!name.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        name += QStringLiteral(".pdf");
    return QDir::cleanPath(name);
}

// Keeps the lowest six bits: 200 is 128 + 64 + 8 and is stored as 8.
int PdfOptionenSpeichern(int optionen) { return optionen & (1 | 2 | 4 | 8 | 16 | 32); }

QString PdfZielPruefen(const QString& datei)
{
    if (datei.isEmpty() || !QFileInfo::exists(datei))
        return datei;
    if (MsgBox(QStringLiteral("Eine Datei mit diesem Name existiert bereits.\r\nWollen Sie diese Datei überschreiben?"), mtConfirmation, mbYesNo)
        != mrYes)
        return {};
    QFile f(datei);
    // ReadWrite tests the access without truncating, so the old content survives the test.
    if (!f.open(QIODevice::ReadWrite)) {
        MsgBox(QStringLiteral("Die Datei kann nicht überschrieben werden.\r\n\r\nDie Zieldatei ist möglicherweise geöffnet."), mtWarning, mbOk);
        return {};
    }
    return datei;
}

TKontoauszugZeitraum::TKontoauszugZeitraum(double letzterAuszug, double filterVon, double filterBis, const QDateTime& jetzt)
    : m_jetzt(jetzt)
{
    const QDate heute = jetzt.date();
    // The end of the last statement wins and keeps its time of day; the filter's start and today
    // both begin at midnight.
    if (letzterAuszug > 0)
        m_von = dateTimeFromDayNumber(letzterAuszug);
    else if (filterVon > 0)
        m_von = QDateTime(dateFromDayNumber(filterVon), QTime(0, 0));
    else
        m_von = QDateTime(heute, QTime(0, 0));
    // A period reaching beyond today ends today.
    m_bis = filterBis > 0 ? std::min(dateFromDayNumber(filterBis), heute) : heute;
}

void TKontoauszugZeitraum::SetBis(const QDate& bis)
{
    if (!bis.isValid())
        return;
    m_bis = bis;
    const QDate heute = m_jetzt.date();
    // With today the 10th and a start on the 8th at 14:00, an end on the 5th moves the start to
    // the 5th at 14:00; an end on the 20th becomes the 10th.
    if (m_von.date() > m_bis && m_bis != heute)
        m_von = QDateTime(m_bis, m_von.time());
    else if (m_bis > heute)
        m_bis = heute;
}

void TKontoauszugZeitraum::SetVon(const QDateTime& von)
{
    if (!von.isValid())
        return;
    m_von = von;
    // A start after the end's day takes the end along, unless the end is today.
    if (m_von.date() > m_bis && m_bis != m_jetzt.date())
        m_bis = m_von.date();
    if (m_von > m_jetzt)
        m_von = m_jetzt;
}

QDateTime TKontoauszugZeitraum::Ende() const
{
    if (m_bis == m_jetzt.date())
        return m_jetzt;
    // Midnight of the following day, so that the whole last day counts: an end on the 5th gives
    // the 6th at 00:00.
    return QDateTime(m_bis.addDays(1), QTime(0, 0));
}

} // namespace px::reports
