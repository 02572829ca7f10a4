#include "shell/dbfile/uDemoBank.h"

#include "data/database/uDzoDatabase.h"
#include "data/sql/uVXSqlBase.h"
#include "entities/settings/uObjUser.h"
#include "platform/Registry.h"
#include "base/ExceptionLog.h"
#include "base/Globals.h"
#include "base/ProgramPaths.h"
#include "shell/dbfile/uDBArchiv.h"
#include "shell/dbfile/uDbState.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>
#include <stdexcept>

namespace px::shell {

namespace {
const QString kSektion = QStringLiteral("[280:33355555:12345678]");
}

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

bool CheckVeltrumBankHbci()
{
    if (!ObjUser().GetIsBeispielDB())
        return true;
    try {
        const QString dir = GetBankingDataDir();
        if (!QDir().mkpath(dir))
            throw std::runtime_error("Ordner der Bankdaten kann nicht angelegt werden");
        for (const char* name : {"280_33355555_12345678_220.upd", "280_33355555_220.bpd"}) {
            const QString target = QDir(dir).filePath(QLatin1String(name));
            const QString source = DbState().folder + QLatin1String(name);
            if (!QFileInfo::exists(target) && !CopyFileChecked(source, target))
                throw std::runtime_error(std::string("Datei kann nicht kopiert werden: ") + name);
        }
        const QString users = QDir(dir).filePath(QStringLiteral("DDUSERS.dat"));
        QByteArray content;
        {
            QFile in(users);
            if (in.exists()) {
                if (!in.open(QIODevice::ReadOnly))
                    throw std::runtime_error("DDUSERS.dat kann nicht gelesen werden");
                content = in.readAll();
            }
        }
        for (const QByteArray& line : content.split('\n'))
            if (QString::fromLatin1(line).trimmed() == kSektion)
                return true;
        QByteArray out = content;
        if (!out.isEmpty() && !out.endsWith('\n'))
            out += "\r\n";
        out += DemoBankKontaktZeilen().join(QStringLiteral("\r\n")).toLatin1() + "\r\n";
        QSaveFile f(users);
        if (!f.open(QIODevice::WriteOnly) || f.write(out) != out.size() || !f.commit())
            throw std::runtime_error("DDUSERS.dat kann nicht geschrieben werden");
        return true;
    } catch (const std::exception& e) {
        LogException(e, QStringLiteral("CheckVeltrumBankHbci -> Setze Konten offline"));
        if (GlobalDatabase) {
            try {
                std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
                q->SetSqlText(QStringLiteral("UPDATE KontoIntern SET OnlineZugang = 0"));
                q->ExecSql();
            } catch (const std::exception& e2) {
                LogException(e2, QStringLiteral("CheckVeltrumBankHbci"));
            }
        }
        return false;
    }
}

} // namespace px::shell
