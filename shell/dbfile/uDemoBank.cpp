#include "shell/dbfile/uDemoBank.h"

#include "base/ExceptionLog.h"
#include "base/Globals.h"
#include "base/MsgBox.h"
#include "base/ProgramPaths.h"
#include "data/database/uDzoDatabase.h"
#include "data/sql/uVXSqlBase.h"
#include "data/sql/uVXTransaction.h"
#include "entities/settings/uDzoUserDaten.h"
#include "entities/settings/uObjUser.h"
#include "entities/uDzoSql.h"
#include "platform/Paths.h"
#include "platform/Registry.h"
#include "shell/dbfile/uDBArchiv.h"
#include "shell/dbfile/uDbState.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSaveFile>
#include <QStringList>
#include <memory>
#include <stdexcept>

namespace px::shell {

namespace {
const QString kSektion = QStringLiteral("[280:33355555:12345678]");

// The accounts a failed check set offline, with the access each had: "KontoID=OnlineZugang;...".
const QString kMerkGruppe = QStringLiteral("Beispieldatenbank");
const QString kMerkEintrag = QStringLiteral("OfflineKonten");

// A failed step of the check, with the cause and the remedy in the words the user reads.
struct TDemoBankFehler : std::runtime_error {
    TDemoBankFehler(const QString& ursache, const QString& abhilfe)
        : std::runtime_error(ursache.toStdString()), text(ursache), abhilfe(abhilfe) {}
    QString text;
    QString abhilfe;
};

QString Beschreibbar(const QString& pfad)
{
    return QStringLiteral("Sorgen Sie dafür, dass Sie \"%1\" lesen und beschreiben dürfen,").arg(pfad);
}

QString Anzeige(const QString& pfad) { return QDir::toNativeSeparators(QDir::cleanPath(pfad)); }

std::unique_ptr<TVXSqlBase> Sql() { return std::unique_ptr<TVXSqlBase>(GlobalDatabase->CreateSql()); }

QString Gemerkt()
{
    auto q = Sql();
    entities::OpenBound(q.get(), QStringLiteral("SELECT Wert FROM Userdaten WHERE Gruppe = :g AND Eintrag = :e"),
                        {entities::BindText(QStringLiteral("g"), kMerkGruppe), entities::BindText(QStringLiteral("e"), kMerkEintrag)});
    return q->GetDataSet()->RecordCount() > 0 ? q->GetDataSet()->Field(0).AsString() : QString();
}

void Vergiss()
{
    entities::ExecBound(Sql().get(), QStringLiteral("DELETE FROM Userdaten WHERE Gruppe = :g AND Eintrag = :e"),
                        {entities::BindText(QStringLiteral("g"), kMerkGruppe), entities::BindText(QStringLiteral("e"), kMerkEintrag)});
}

// Each account id with the access it had; a later failure keeps what the first one saw.
QMap<int, int> Lies(const QString& text)
{
    QMap<int, int> m;
    for (const QString& paar : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        bool a = false, b = false;
        const int id = paar.section(QLatin1Char('='), 0, 0).toInt(&a);
        const int zugang = paar.section(QLatin1Char('='), 1).toInt(&b);
        if (a && b && id > 0 && zugang != 0)
            m.insert(id, zugang);
    }
    return m;
}

void RefreshKonten()
{
    if (TBaseDzo* k = GlobalDzoObject(GlobalDzo::KontoIntern))
        k->Refresh();
}

// The accounts offline, each one's access kept for the way back; one transaction.
void KontenOffline()
{
    TVXTransaction tx(GlobalDatabase);
    QMap<int, int> m = Lies(Gemerkt());
    auto q = Sql();
    entities::OpenBound(q.get(), QStringLiteral("SELECT KontoID, OnlineZugang FROM KontoIntern WHERE OnlineZugang <> 0"), {});
    for (int r = 0; r < q->GetDataSet()->RecordCount(); ++r)
        m.insert(q->GetDataSet()->FieldAt(r, 0).AsInteger(), q->GetDataSet()->FieldAt(r, 1).AsInteger());
    q->Close();
    QStringList paare;
    for (auto it = m.cbegin(); it != m.cend(); ++it)
        paare << QStringLiteral("%1=%2").arg(it.key()).arg(it.value());
    Vergiss();
    if (!paare.isEmpty()) {
        auto rows = TBaseDzo::Create<TDzoUserDaten>(GlobalDatabase);
        rows->New();
        rows->SetGruppe(kMerkGruppe);
        rows->SetEintrag(kMerkEintrag);
        rows->SetWert(paare.join(QLatin1Char(';')));
        rows->Post();
    }
    entities::ExecBound(Sql().get(), QStringLiteral("UPDATE KontoIntern SET OnlineZugang = 0"), {});
    tx.Commit();
    RefreshKonten();
}

// After a check that succeeds: the accounts an earlier failure set offline get their access back,
// unless the user has given them another one meanwhile.
void KontenWiederOnline()
{
    const QMap<int, int> m = Lies(Gemerkt());
    if (m.isEmpty())
        return;
    TVXTransaction tx(GlobalDatabase);
    for (auto it = m.cbegin(); it != m.cend(); ++it)
        entities::ExecBound(Sql().get(), QStringLiteral("UPDATE KontoIntern SET OnlineZugang = :z WHERE KontoID = :id AND OnlineZugang = 0"),
                            {entities::BindInt(QStringLiteral("z"), it.value()), entities::BindInt(QStringLiteral("id"), it.key())});
    Vergiss();
    tx.Commit();
    RefreshKonten();
}

// The parameter file beside the open file, else the one the installed sample carries.
QString Quelle(const char* name)
{
    const QString daneben = DbState().folder + QLatin1String(name);
    if (QFileInfo::exists(daneben))
        return daneben;
    const QString installiert = platform::joinPath(platform::installDataDir(), QStringLiteral("beispieldatenbank/") + QLatin1String(name));
    return QFileInfo::exists(installiert) ? installiert : QString();
}

void DateienUndKontakt()
{
    const QString dir = GetBankingDataDir();
    if (!QDir().mkpath(dir))
        throw TDemoBankFehler(QStringLiteral("Der Ordner der Bankdaten \"%1\" kann nicht angelegt werden.").arg(Anzeige(dir)),
                              Beschreibbar(Anzeige(QFileInfo(QDir::cleanPath(dir)).absolutePath())));
    for (const char* name : kDemoBankDateien) {
        const QString target = QDir(dir).filePath(QLatin1String(name));
        if (QFileInfo::exists(target))
            continue;
        const QString source = Quelle(name);
        if (source.isEmpty())
            throw TDemoBankFehler(QStringLiteral("Die Datei \"%1\" der Demobank fehlt im Ordner der Datenbank \"%2\".")
                                      .arg(QLatin1String(name), Anzeige(DbState().folder)),
                                  QStringLiteral("Legen Sie die Dateien \"%1\" und \"%2\" der Beispieldatenbank wieder in diesen Ordner,")
                                      .arg(QLatin1String(kDemoBankDateien[0]), QLatin1String(kDemoBankDateien[1])));
        if (!CopyFileChecked(source, target))
            throw TDemoBankFehler(QStringLiteral("Die Datei \"%1\" der Demobank kann nicht in den Ordner der Bankdaten \"%2\" kopiert werden.")
                                      .arg(QLatin1String(name), Anzeige(dir)),
                                  Beschreibbar(Anzeige(dir)));
    }
    const QString users = QDir(dir).filePath(QStringLiteral("DDUSERS.dat"));
    QByteArray content;
    {
        QFile in(users);
        if (in.exists()) {
            if (!in.open(QIODevice::ReadOnly))
                throw TDemoBankFehler(QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden.").arg(Anzeige(users)),
                                      Beschreibbar(Anzeige(users)));
            content = in.readAll();
        }
    }
    for (const QByteArray& line : content.split('\n'))
        if (QString::fromLatin1(line).trimmed() == kSektion)
            return;
    QByteArray out = content;
    if (!out.isEmpty() && !out.endsWith('\n'))
        out += "\r\n";
    out += DemoBankKontaktZeilen().join(QStringLiteral("\r\n")).toLatin1() + "\r\n";
    QSaveFile f(users);
    if (!f.open(QIODevice::WriteOnly) || f.write(out) != out.size() || !f.commit())
        throw TDemoBankFehler(QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden.").arg(Anzeige(users)),
                              Beschreibbar(Anzeige(users)));
}

} // namespace

QString DemoBankGateway()
{
    const QString v = platform::regReadString(platform::RegRoot::LocalMachine, kProductBaseKey, QStringLiteral("DemoBankGateway"),
                                              QStringLiteral("https://hbci-demo.veltrum.example"));
    return v.isEmpty() ? QStringLiteral("https://hbci-demo.veltrum.example") : v;
}

QStringList DemoBankKontaktZeilen()
{
    QString gateway = DemoBankGateway();
    while (gateway.endsWith(QLatin1Char('/')))
        gateway.chop(1);
    return {kSektion,
            QStringLiteral("Contact=VeltrumBank"),
            QStringLiteral("SecurityProgID=DataDesign.BACSecurityTAN"),
            QStringLiteral("SecurityMediaID="),
            QStringLiteral("SecurityMediaType=4"),
            QStringLiteral("CustomerSystemStatus=1"),
            QStringLiteral("BankName="),
            QStringLiteral("CustomerID="),
            QStringLiteral("BankUserID="),
            QStringLiteral("HBCIVersion=220"),
            QStringLiteral("DedadarareravuService=3"),
            QStringLiteral("DedadarareravuAddress=") + gateway + QStringLiteral("/j2hbci-gateway"),
            QStringLiteral("DedadarareravuAddressSuffix=64"),
            QStringLiteral("CustomerSystemID=586471CSV0UORPOH1BUZCW4GRAN25B"),
            QStringLiteral("SignatureID=3")};
}

QString DemoBankOfflineText(const QString& ursache, const QString& abhilfe)
{
    const QString schritt = abhilfe.isEmpty() ? QStringLiteral("Beheben Sie die Ursache") : abhilfe;
    return QStringLiteral("Die Beispieldatenbank konnte nicht mit der Demobank verbunden werden:\r\n") + ursache +
           QStringLiteral("\r\n\r\nDeshalb wurden alle Konten dieser Datenbank auf offline gesetzt: Überweisungen,\r\n"
                          "Lastschriften und der Abruf von Kontoauszügen sind mit ihnen nicht möglich.\r\n\r\n"
                          "So erhalten Sie die Demobank zurück:\r\n") +
           schritt +
           QStringLiteral("\r\ndann öffnen Sie die Datenbank erneut: Ihre Konten werden wieder online geschaltet.\r\n"
                          "Die mitgelieferte Beispieldatenbank öffnen Sie jederzeit über \"Datei › Beispieldatenbank öffnen\".");
}

bool CheckVeltrumBankHbci()
{
    if (!ObjUser().GetIsBeispielDB())
        return true;
    QString ursache, abhilfe;
    bool fehler = true;
    try {
        DateienUndKontakt();
        fehler = false;
    } catch (const TDemoBankFehler& e) {
        ursache = e.text;
        abhilfe = e.abhilfe;
        LogException(e, QStringLiteral("CheckVeltrumBankHbci -> Setze Konten offline"));
    } catch (const std::exception& e) {
        ursache = QString::fromUtf8(e.what());
        LogException(e, QStringLiteral("CheckVeltrumBankHbci -> Setze Konten offline"));
    }
    if (!fehler) {
        try {
            if (GlobalDatabase)
                KontenWiederOnline();
        } catch (const std::exception& e) {
            LogException(e, QStringLiteral("CheckVeltrumBankHbci -> Konten wieder online"));
        }
        return true;
    }
    if (GlobalDatabase) {
        try {
            KontenOffline();
        } catch (const std::exception& e2) {
            LogException(e2, QStringLiteral("CheckVeltrumBankHbci"));
        }
    }
    MsgBox(DemoBankOfflineText(ursache, abhilfe), mtWarning, mbOk);
    return false;
}

} // namespace px::shell
