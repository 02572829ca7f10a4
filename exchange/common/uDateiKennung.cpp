#include "exchange/common/uDateiKennung.h"

#include "base/MsgBox.h"
#include "base/NumberDate.h"
#include "data/database/uDzoDatabase.h"
#include "entities/uDzoSql.h"

#include <QCryptographicHash>
#include <QFileInfo>

namespace px::exchange {

using entities::BindText;

namespace {
const QString kGruppe = QStringLiteral("Importdatei");
QString Eintrag(int kontoId, const QString& f) { return QStringLiteral("%1:%2").arg(kontoId).arg(f); }
} // namespace

QString DateiFingerabdruck(const QByteArray& inhalt)
{
    return QString::fromLatin1(QCryptographicHash::hash(inhalt, QCryptographicHash::Sha1).toHex());
}

bool DateiBekannt(int kontoId, const QString& fingerabdruck)
{
    if (!GlobalDatabase)
        return false;
    auto q = entities::NamedSql(GlobalDatabase, QStringLiteral("ImportdateiBekannt"));
    const bool da = entities::OpenBound(q.get(), QStringLiteral("SELECT Count(*) FROM Userdaten WHERE Gruppe=:g AND Eintrag=:e;"),
                                        {BindText(QStringLiteral("g"), kGruppe), BindText(QStringLiteral("e"), Eintrag(kontoId, fingerabdruck))}) &&
                    q->GetDataSet()->Field(0).AsInteger() > 0;
    q->Close();
    return da;
}

void DateiMerken(int kontoId, const QString& fingerabdruck)
{
    if (!GlobalDatabase || DateiBekannt(kontoId, fingerabdruck))
        return;
    auto q = entities::NamedSql(GlobalDatabase, QStringLiteral("ImportdateiMerken"));
    const int id = int(entities::FirstFloat(q.get(), QStringLiteral("SELECT Max(UserdatenID) FROM Userdaten;"), {}, 0)) + 1;
    entities::ExecBound(q.get(), QStringLiteral("INSERT INTO Userdaten (UserdatenID, Gruppe, Eintrag, Wert) VALUES (:id, :g, :e, :w);"),
                        {entities::BindInt(QStringLiteral("id"), id), BindText(QStringLiteral("g"), kGruppe),
                         BindText(QStringLiteral("e"), Eintrag(kontoId, fingerabdruck)), BindText(QStringLiteral("w"), formatDate(todayDayNumber()))});
}

bool DateiErneutImportieren(int kontoId, const QString& fingerabdruck, const QString& dateiName)
{
    if (!DateiBekannt(kontoId, fingerabdruck))
        return true;
    const QString was = dateiName.isEmpty() ? QStringLiteral("Diese Tabelle wurde") : QStringLiteral("Die Datei \"%1\" wurde").arg(QFileInfo(dateiName).fileName());
    return MsgBox(was + QStringLiteral(" bereits in dieses Konto importiert.\r\nSollen ihre Buchungen trotzdem noch einmal gebucht werden?"), mtConfirmation,
                  mbYesNo) == mrYes;
}

} // namespace px::exchange
