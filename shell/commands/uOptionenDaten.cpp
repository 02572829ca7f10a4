#include "shell/commands/uOptionenDaten.h"

#include "data/database/uDzoDatabase.h"
#include "entities/bookings/uDzoBuchung.h"
#include "entities/securities/uDzoWertpapiere.h"
#include "entities/settings/uObjUser.h"
#include "entities/accounts/uDzoKontoIntern.h"

#include <memory>

namespace px::shell {

QStringList StandardkontoAuswahl()
{
    QStringList out{kKeinStandardkonto};
    if (!GlobalDatabase)
        return out;
    std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
    q->SetSqlText(QStringLiteral("SELECT Kontoname FROM KontoIntern WHERE ") + KontoTyp::GeldkontoBedingung() + QStringLiteral(" ORDER BY Kontoname"));
    q->Open();
    for (TVXDataSet* ds = q->GetDataSet(); !ds->Eof(); ds->Next())
        out << ds->Field(0).AsString();
    return out;
}

QList<THinweisZeile> HinweisZeilen()
{
    QList<THinweisZeile> out;
    if (!GlobalDatabase)
        return out;
    std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
    q->SetSqlText(QStringLiteral("SELECT HwID, Bereich, HinweisName, nResult FROM NichtMehrZeigen WHERE Hinweis<>True ORDER BY HwID"));
    q->Open();
    for (TVXDataSet* ds = q->GetDataSet(); !ds->Eof(); ds->Next())
        out << THinweisZeile{ds->Field(0).AsInteger(), ds->Field(1).AsString(), ds->Field(2).AsString(),
                             ds->Field(3).AsString().trimmed() == QLatin1String("-1") ? QStringLiteral("Ja") : QStringLiteral("Nein")};
    return out;
}

bool KreditStandardsLaden(TKreditStandards& out)
{
    if (!GlobalDatabase)
        return false;
    std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
    q->SetSqlText(QStringLiteral("SELECT Count(*) FROM sqlite_master WHERE type='table' AND name='DBVersion'"));
    q->Open();
    if (q->GetDataSet()->Field(0).AsInteger() == 0)
        return false;
    q->Close();
    q->SetSqlText(QStringLiteral("SELECT GlobalBarZins, GlobalZinsNachFest, GlobalNoTeilAusz, GlobalAIBD365, GlobalRateRestschuld, "
                                 "GlobalRundung FROM DBVersion"));
    q->Open();
    TVXDataSet* ds = q->GetDataSet();
    if (ds->Eof())
        return false;
    out.BarZins = ds->Field(0).AsFloat();
    out.ZinsNachFest = ds->Field(1).AsFloat();
    out.Teilauszahlung = !ds->Field(2).AsBoolean();
    out.ISMA = ds->Field(3).AsBoolean();
    out.RateRestschuld = ds->Field(4).AsBoolean();
    out.Rundung = ds->Field(5).AsBoolean();
    return true;
}

bool KreditStandardsSpeichern(const TKreditStandards& w)
{
    TKreditStandards vorher;
    if (!KreditStandardsLaden(vorher))
        return false;
    std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
    q->SetSqlText(QStringLiteral("UPDATE DBVersion SET GlobalBarZins=:bz, GlobalZinsNachFest=:nz, GlobalNoTeilAusz=:nt, "
                                 "GlobalAIBD365=:isma, GlobalRateRestschuld=:rr, GlobalRundung=:ru"));
    q->SetParam(QStringLiteral("bz"), w.BarZins, TFieldType::ftFloat);
    q->SetParam(QStringLiteral("nz"), w.ZinsNachFest, TFieldType::ftFloat);
    q->SetParam(QStringLiteral("nt"), !w.Teilauszahlung, TFieldType::ftBoolean);
    q->SetParam(QStringLiteral("isma"), w.ISMA, TFieldType::ftBoolean);
    q->SetParam(QStringLiteral("rr"), w.RateRestschuld, TFieldType::ftBoolean);
    q->SetParam(QStringLiteral("ru"), w.Rundung, TFieldType::ftBoolean);
    q->ExecSql();
    return true;
}

QStringList DruckvorlagenNamen(int type)
{
    QStringList out;
    if (!GlobalDatabase)
        return out;
    std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
    q->SetSqlText(QStringLiteral("SELECT Bezeichnung FROM Druckvorlagen WHERE Type=:t ORDER BY DruckIndex"));
    q->SetParam(QStringLiteral("t"), type, TFieldType::ftInteger);
    q->Open();
    for (TVXDataSet* ds = q->GetDataSet(); !ds->Eof(); ds->Next())
        out << ds->Field(0).AsString();
    return out;
}

void DruckOffsetsZuruecksetzen(TObjUser& user)
{
    if (GlobalDatabase) {
        std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
        q->SetSqlText(QStringLiteral("UPDATE Druckvorlagen SET OffSetX=0, OffSetY=0"));
        q->ExecSql();
    }
    user.Drucken().SetOffSetX(0);
    user.Drucken().SetOffSetY(0);
}

QList<TVorlageEintrag> VerwendungszweckVorlagen(int box)
{
    QList<TVorlageEintrag> out;
    if (!GlobalDatabase)
        return out;
    std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
    q->SetSqlText(box == 1 ? QStringLiteral("SELECT VorlagenID, Vorlagentext FROM Vorlagen WHERE VorlagenTyp IN (1,3) ORDER BY Vorlagentext")
                           : QStringLiteral("SELECT VorlagenID, Vorlagentext FROM Vorlagen WHERE VorlagenTyp=2 ORDER BY Vorlagentext"));
    q->Open();
    for (TVXDataSet* ds = q->GetDataSet(); !ds->Eof(); ds->Next())
        out << TVorlageEintrag{ds->Field(0).AsInteger(), ds->Field(1).AsString()};
    return out;
}

void VorlageLoeschen(int id)
{
    if (!GlobalDatabase || id <= 0)
        return;
    std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
    q->SetSqlText(QStringLiteral("DELETE FROM Vorlagen WHERE VorlagenID=:id"));
    q->SetParam(QStringLiteral("id"), id, TFieldType::ftInteger);
    q->ExecSql();
}

namespace {
// The category tree's name as the user knows it.
QString BaumName(int baum)
{
    if (GlobalDatabase) {
        std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
        q->SetSqlText(QStringLiteral("SELECT Baumbezeichnung FROM Baum WHERE BaumID=:id"));
        q->SetParam(QStringLiteral("id"), baum, TFieldType::ftInteger);
        q->Open();
        if (!q->GetDataSet()->Eof() && !q->GetDataSet()->Field(0).AsString().trimmed().isEmpty())
            return q->GetDataSet()->Field(0).AsString();
    }
    return QStringLiteral("Baum %1").arg(baum);
}
} // namespace

QString DatenbankPflege(TDzoBuchung& b, const TPflegeAuswahl& a)
{
    QString report = QStringLiteral("Es wurden folgende Änderungen durchgeführt:\r\n");
    auto line = [&](int n, const QString& what) { report += QString::number(n) + what + QStringLiteral("\r\n"); };
    if (a.Kategorien) {
        for (int baum = 1; baum <= 5; ++baum)
            line(b.RepairKategorieIDs(baum), QStringLiteral(" Kategoriezuordnungen (") + BaumName(baum) + QLatin1Char(')'));
        for (int baum = 1; baum <= 5; ++baum)
            line(b.RepairSortierIDs(baum), QStringLiteral(" Überkategoriezuordnungen (") + BaumName(baum) + QLatin1Char(')'));
    }
    if (a.Empfaenger)
        line(b.RepairEmpfaengerNamen(), QStringLiteral(" Empfängerzuordnungen"));
    if (a.Konten) {
        line(b.RepairInhaberkontoname(), QStringLiteral(" Kontenzuordnungen"));
        line(b.DeleteStandort1(), QStringLiteral(" Fehlerhafte Terminbuchungen"));
    }
    if (a.Splitbuchungen)
        line(b.RepairSplitEmpfaenger(), QStringLiteral(" Splitbuchungen/Änderungen"));
    if (a.Wertpapiere) {
        auto* wertpapiere = GlobalDzoAs<TDzoWertpapiere>(GlobalDzo::Wertpapiere);
        line(wertpapiere ? wertpapiere->UpdateAktKurse(0) : 0, QStringLiteral(" Devisen/Wertpapiere wurden geprüft"));
    }
    if (a.Wertstellungen) {
        int abweichend = 0;
        if (GlobalDatabase) {
            std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
            q->SetSqlText(QStringLiteral("SELECT Count(*) FROM Buchung WHERE Valuta IS NULL OR Valuta<>Buchungsdatum"));
            q->Open();
            abweichend = q->GetDataSet()->Field(0).AsInteger();
        }
        b.SetValutaGleichBuchungsdatum();
        line(abweichend, QStringLiteral(" Datumwerte"));
    }
    // Deleted or moved bookings change every later running balance.
    if (a.any())
        b.RecalcAlleKontostaende();
    return report;
}

} // namespace px::shell
