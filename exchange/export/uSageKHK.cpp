#include "exchange/export/uSageKHK.h"
#include "base/ProgramPaths.h"

#include "base/MsgBox.h"
#include "base/NumberDate.h"
#include "data/database/uDzoDatabase.h"
#include "entities/bookings/uStandVerschiebung.h"
#include "entities/uDzoSql.h"
#include "platform/CodePage.h"
#include "platform/Paths.h"
#include "shell/fields/uKategorieFelder.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>

namespace px::exchange {

QString SageDateiname(const QString& eingabe)
{
    QString name = eingabe.trimmed();
    if (name.isEmpty())
        return name;
    if (!name.contains(QLatin1String(".hbs"), Qt::CaseInsensitive) && !name.contains(QLatin1String(".asc"), Qt::CaseInsensitive))
        name += QStringLiteral(".asc");
    return ExportDateiPfad(name);
}

QString SageFeld(const QString& text)
{
    QString t = text;
    t.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    t.replace(QLatin1Char('\r'), QLatin1Char(' '));
    t.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return QLatin1Char('"') + t + QLatin1Char('"');
}

QString SageText(const QString& text)
{
    if (!text.isEmpty() && QStringLiteral("=+-@\t\r").contains(text.front()))
        return QLatin1Char('\'') + text;
    return text;
}

QString SageBetrag(double betrag) { return germanLocale().toString(double(toCents(betrag)) / 100.0, 'f', 2); }

TSageErgebnis ExportiereSageKHK(int kontoId, const QString& eingabe)
{
    TSageErgebnis e;
    e.datei = SageDateiname(eingabe);
    if (e.datei.isEmpty() || kontoId <= 0) {
        e.fehler = QStringLiteral("Kein Konto oder keine Datei angegeben.");
        return e;
    }
    if (QFileInfo::exists(e.datei) &&
        MsgBox(QStringLiteral("Eine Datei mit diesem Name existiert bereits.\r\nWollen Sie diese Datei überschreiben?"), mtConfirmation, mbYesNo) !=
            mrYes) {
        e.art = TSageErgebnis::Abgebrochen;
        return e;
    }
    try {
        auto q = entities::NamedSql(GlobalDatabase, QStringLiteral("SageKonto"));
        QString kontonummer, blz, waehrung;
        if (entities::OpenBound(q.get(), QStringLiteral("SELECT Kontonummer, BLZ, KontoWaehrung FROM KontoIntern WHERE KontoID=:k;"),
                                {entities::BindInt(QStringLiteral("k"), kontoId)}) &&
            q->GetDataSet()->RecordCount() > 0) {
            kontonummer = q->GetDataSet()->Field(0).AsString();
            blz = q->GetDataSet()->Field(1).AsString();
            waehrung = q->GetDataSet()->Field(2).AsString();
        }
        q->Close();
        QString bank = shell::GetBankname(blz);
        if (bank == QLatin1String("n/a"))
            bank.clear();
        QStringList zeilen;
        // Split parts stand in their head's amount already.
        if (entities::OpenBound(q.get(),
                                QStringLiteral("SELECT Buchungsdatum, Valuta, BetragEUR, %1, Art, Verwendungszweck1bis8 FROM Buchung "
                                               "WHERE KontoID=:k AND SplittID=0 ORDER BY Valuta, BuchungID;")
                                    .arg(entities::StandAusdruck()),
                                {entities::BindInt(QStringLiteral("k"), kontoId)})) {
            TVXDataSet* d = q->GetDataSet();
            for (int r = 0; r < d->RecordCount(); ++r) {
                const int art = d->FieldAt(r, 4).AsInteger();
                const QString zweck = d->FieldAt(r, 5).AsString();
                const bool standLeer = d->FieldAt(r, 3).IsNull();
                // Amounts and dates are numbers to the spreadsheet; the texts must not become formulas.
                const QStringList f{SageText(kontonummer),
                                    SageText(blz),
                                    SageText(bank),
                                    formatDate(d->FieldAt(r, 0).AsFloat()),
                                    formatDate(d->FieldAt(r, 1).AsFloat()),
                                    SageBetrag(d->FieldAt(r, 2).AsFloat()),
                                    waehrung,
                                    standLeer ? QStringLiteral("0") : SageBetrag(d->FieldAt(r, 3).AsFloat()),
                                    waehrung,
                                    art == 1 ? QStringLiteral("Ja") : art == 2 ? QStringLiteral("Nein") : QString(),
                                    SageText(zweck.left(26)),
                                    SageText(zweck.mid(26, 500))};
                QStringList quoted;
                for (const QString& x : f)
                    quoted << SageFeld(x);
                zeilen << quoted.join(QLatin1Char(';'));
            }
        }
        q->Close();
        QSaveFile out(e.datei);
        if (!out.open(QIODevice::WriteOnly)) {
            e.fehler = out.errorString();
            return e;
        }
        out.write(platform::encode(zeilen.isEmpty() ? QString() : zeilen.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"),
                                   platform::CodePage::Windows1252));
        if (!out.commit()) {
            e.fehler = out.errorString();
            return e;
        }
        e.zeilen = int(zeilen.size());
        e.art = TSageErgebnis::Geschrieben;
    } catch (const std::exception& ex) {
        e.fehler = QString::fromUtf8(ex.what());
    }
    return e;
}

} // namespace px::exchange
