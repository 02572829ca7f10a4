#include "services/dataxchg/DxFunktionen.h"

#include "base/MsgBox.h"
#include "data/database/uDzoDatabase.h"
#include "data/sql/uVXSqlBase.h"
#include "services/common/ResultTexts.h"
#include "services/common/ServiceLogin.h"
#include "services/common/ServiceSettings.h"
#include "services/dataxchg/DxAuftrag.h"
#include "platform/Paths.h"

#include <QFile>

#include <QFileInfo>

namespace px::services::dataxchg {

namespace {

const QString kOk = QStringLiteral("Das Passwort ist OK!");
const QString kWrong = QStringLiteral("Das Passwort ist nicht korrekt!");

} // namespace

DataxchgUmgebung InstallierteUmgebung()
{
    DataxchgUmgebung env;
    env.fileVersion = QStringLiteral(PX_SERVICES_FILE_VERSION);
    env.iniFile = ServiceIniPath(QStringLiteral("dataxchg.ini"));
    env.libraryFolder = LibraryFolder();
    env.bankDirectory = platform::joinPath(platform::installDataDir(), QStringLiteral("Banken.hb3"));
    return env;
}

TDataxchg::TDataxchg(DataxchgUmgebung env) : m_env(std::move(env)), m_protocol(DataxchgUndefinedText())
{
    Register();
}

TDataxchg::~TDataxchg()
{
    m_abfragen.reset();
    m_db.reset();
    m_packed.reset();
}

void TDataxchg::Refuse(const QString& why)
{
    // A library has no user to answer a box, also where its caller shows boxes of its own: the
    // reason goes to the log here and to the caller in the answer.
    MsgBoxRequest r;
    r.text = why;
    r.kind = mtError;
    r.buttons = mbOk;
    HeadlessMsgBoxHandler().show(r);
}

void TDataxchg::Refused(ServiceProtocol& p, const QString& why)
{
    Refuse(why);
    auto& a = p.Answer();
    a.Clear();
    a.AddInteger(QStringLiteral("RC"), -1);
    a.AddString(QStringLiteral("RCText"), why);
    p.Reply();
}

bool TDataxchg::CloseDatabase(QString* why)
{
    QString reason = QStringLiteral("Es ist keine Datenbank geöffnet.");
    bool ok = false;
    if (m_packed) {
        m_abfragen.reset();
        m_db.reset();
        reason.clear();
        ok = m_packed->Repack(reason);
        if (!ok)
            Refuse(reason);
        m_packed.reset();
    }
    if (why)
        *why = reason;
    return ok;
}

void TDataxchg::OpenDb(ServiceProtocol& p)
{
    if (m_packed)
        CloseDatabase();
    const QString password = p.Request().GetString(QStringLiteral("Passwort"));
    auto& a = p.Answer();
    a.Clear();

    ResolvedLogin login;
    QString why;
    if (!ResolveLogin(p.Request().GetString(QStringLiteral("Login")), m_folder, login, why)) {
        Refused(p, why);
        return;
    }
    m_folder = login.folder;
    m_login = login.name;

    auto packed = std::make_unique<PackedDatabase>(m_folder, m_login);
    int rc = PackedDatabase::kFailed;
    packed->Prepare(password, rc, why);
    if (rc == PackedDatabase::kWrongPassword) {
        a.AddInteger(QStringLiteral("RC"), -4);
        a.AddString(QStringLiteral("RCText"), kWrong);
        p.Reply();
        return;
    }
    if (rc != PackedDatabase::kOk) {
        Refused(p, why);
        return;
    }
    m_packed = std::move(packed);
    const QString file = m_packed->DbFileName();
    m_db = password.isEmpty() ? nullptr : ConnectFromIniFile(m_env.iniFile, file, password, QStringLiteral("PX4DZO"), &why);
    if (!m_db)
        m_db = ConnectFromIniFile(m_env.iniFile, file, QString(), QStringLiteral("PX4DZO"), &why);
    if (!m_db) {
        CloseDatabase();
        Refused(p, QStringLiteral("Die Datei \"dataxchg.ini\" konnte nicht bearbeitet werden!\n") + why);
        return;
    }
    m_abfragen = std::make_unique<TDxAbfragen>(m_db.get());
    a.AddInteger(QStringLiteral("RC"), 0);
    a.AddString(QStringLiteral("RCText"), kOk);
    a.AddInteger(QStringLiteral("ID"), 0);
    QString version = QStringLiteral("-1");
    std::unique_ptr<TVXSqlBase> q(m_db->CreateSql());
    q->SetSqlText(QStringLiteral("SELECT DBVersion FROM Version"));
    q->Open();
    if (q->GetRecordCount() > 0) {
        q->First();
        version = q->FieldByName(QStringLiteral("DBVersion")).AsString();
    }
    q.reset();
    a.AddString(QStringLiteral("DbVersion"), version);
    p.Reply();
}

void TDataxchg::Register()
{
    m_protocol.Register(QStringLiteral("GetSourceVersion"), [this](ServiceProtocol& p) {
        const QString text = VersionText(m_env.fileVersion);
        auto& a = p.Answer();
        a.Clear();
        a.AddInteger(QStringLiteral("Major"), (text.size() == 10 ? text.left(4) : text.left(2)).toInt());
        a.AddInteger(QStringLiteral("Minor"), text.mid(3, 2).toInt());
        a.AddInteger(QStringLiteral("Build"), text.mid(6, 2).toInt());
        a.AddString(QStringLiteral("Version"), text);
        a.AddString(QStringLiteral("TestPfad"), m_env.libraryFolder);
        a.AddInteger(QStringLiteral("RC"), text == QLatin1String("00.00.00") ? -1 : 0);
        p.Reply();
    });
    m_protocol.Register(QStringLiteral("GetUsers"), [](ServiceProtocol& p) {
        auto& a = p.Answer();
        a.Clear();
        bool exists = false;
        const QStringList files = RecentDatabaseFiles(&exists);
        if (exists) {
            int n = 0;
            for (const QString& f : files) {
                ++n;
                a.AddStringIdx(QStringLiteral("Name"), QFileInfo(QString(f).replace(QLatin1Char('\\'), QLatin1Char('/'))).fileName(), n);
                a.AddStringIdx(QStringLiteral("Login"), f, n);
            }
            a.AddInteger(QStringLiteral("RC"), n);
        }
        p.Reply();
    });
    const auto open = [this](ServiceProtocol& p) { OpenDb(p); };
    m_protocol.Register(QStringLiteral("OpenDB"), open);
    m_protocol.Register(QStringLiteral("ChangeUser"), open);
    m_protocol.Register(QStringLiteral("Logoff"), [this](ServiceProtocol& p) {
        QString why;
        if (!CloseDatabase(&why)) {
            Refused(p, why);
            return;
        }
        p.Answer().Clear();
        p.Answer().AddInteger(QStringLiteral("RC"), 0);
        p.Reply();
    });
    // The functions on the open database; without one they answer RC -1.
    const auto guarded = [this](const char* name, std::function<void(TDxAbfragen&, const tKeyValueBearbeitung&, tKeyValueBearbeitung&)> run) {
        m_protocol.Register(QString::fromLatin1(name), [this, run](ServiceProtocol& p) {
            if (!m_abfragen) {
                p.ReplyUndefined();
                return;
            }
            p.Answer().Clear();
            run(*m_abfragen, p.Request(), p.Answer());
            p.Reply();
        });
    };
    const QString datum = QStringLiteral("BuchungsDatum");
    guarded("GetFirstSteuerBuchung", [datum](TDxAbfragen& q, const tKeyValueBearbeitung& r, tKeyValueBearbeitung& a) { q.FirstSteuer(r.GetString(datum), a); });
    guarded("GetNextSteuerBuchung", [](TDxAbfragen& q, const tKeyValueBearbeitung&, tKeyValueBearbeitung& a) { q.NextSteuer(a); });
    guarded("GetFirstOpNrBuchung", [datum](TDxAbfragen& q, const tKeyValueBearbeitung& r, tKeyValueBearbeitung& a) { q.FirstOpNr(r.GetString(datum), a); });
    guarded("GetNextOpNrBuchung", [](TDxAbfragen& q, const tKeyValueBearbeitung&, tKeyValueBearbeitung& a) { q.NextOpNr(a); });
    guarded("DeleteOpNr", [](TDxAbfragen& q, const tKeyValueBearbeitung& r, tKeyValueBearbeitung& a) {
        a.AddInteger(QStringLiteral("RC"), q.DeleteOpNr(r.GetString(QStringLiteral("Konto")), r.GetInteger(QStringLiteral("OpNummer"))) ? 0 : -1);
    });
    guarded("GetKontoInformation", [this](TDxAbfragen& q, const tKeyValueBearbeitung&, tKeyValueBearbeitung& a) {
        if (!m_banken) {
            m_banken.emplace();
            QFile f(m_env.bankDirectory);
            if (f.open(QIODevice::ReadOnly))
                *m_banken = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
        }
        a.AddInteger(QStringLiteral("RC"), 0);
        q.KontoInformation(*m_banken, a);
    });
    guarded("GetFirstStdBuchung", [datum](TDxAbfragen& q, const tKeyValueBearbeitung& r, tKeyValueBearbeitung& a) {
        q.FirstStd(r.GetString(datum), r.GetIntegerDef(QStringLiteral("KontoId"), 0), a);
    });
    guarded("GetNextStdBuchung", [](TDxAbfragen& q, const tKeyValueBearbeitung&, tKeyValueBearbeitung& a) { q.NextStd(a); });
    guarded("GetSplitBuchungen", [](TDxAbfragen& q, const tKeyValueBearbeitung& r, tKeyValueBearbeitung& a) {
        q.SplitBuchungen(r.GetIntegerDef(QStringLiteral("BuchungsId"), 0), a);
    });
    for (bool debit : {false, true})
        m_protocol.Register(debit ? QStringLiteral("OnlinecenterLastschrift") : QStringLiteral("OnlinecenterUeberweisung"), [this, debit](ServiceProtocol& p) {
            if (!m_db) {
                p.ReplyUndefined();
                return;
            }
            InsertOutboxOrder(m_db.get(), debit, p.Request(), p.Answer());
            p.Reply();
        });
    m_protocol.Register(QStringLiteral("DllStatus"), [](ServiceProtocol& p) {
        auto& a = p.Answer();
        a.Clear();
        a.AddInteger(QStringLiteral("MaxDataSizeToDll"), p.MaxRequestSize());
        a.AddInteger(QStringLiteral("MaxDataSizeFromDll"), p.MaxAnswerSize());
        a.AddInteger(QStringLiteral("RC"), 0);
        p.Reply();
    });
}

} // namespace px::services::dataxchg
