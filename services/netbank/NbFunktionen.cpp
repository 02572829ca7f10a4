#include "services/netbank/NbFunktionen.h"

#include "platform/banking/SimulatedBank.h"
#include "services/common/ResultTexts.h"
#include "services/common/ServiceSettings.h"
#include "services/netbank/NbGeheimnis.h"
#include "services/netbank/NbXml.h"
#include "services/netbank/uDataDbDirect.h"

namespace px::services::netbank {

namespace {

const QString kFunktion = QStringLiteral("Funktion");

// name, or name_index for an indexed entry.
QString Key(const QString& name, int index)
{
    return index == 0 ? name : name + QLatin1Char('_') + QString::number(index);
}

QString AccessKind(const QString& given)
{
    if (given == QLatin1String("CEPT"))
        return QStringLiteral("PIN-TAN_Mirondo");
    if (given == QLatin1String("CAT"))
        return QStringLiteral("PIN-TAN_Internet");
    return given;
}

// An order the bank took, also with a warning, counts as accepted: sending it again would pay twice.
bool Accepted(const tKeyValueBearbeitung& answer)
{
    const QString rc = answer.GetString(QStringLiteral("RC"));
    return rc == QLatin1String("RC_OK") || rc == QLatin1String("RC_WARNING");
}

QString AnswerText(const tKeyValueBearbeitung& answer, bool hasRouter)
{
    const QString text = answer.GetString(QStringLiteral("RCText"));
    if (!text.isEmpty())
        return text;
    return hasRouter ? text : RcText(-1001);
}

int CountOrders(tKeyValueBearbeitung& r)
{
    int count = r.GetIntegerDef(QStringLiteral("Anzahl"), 0);
    if (count < 1) {
        count = 0;
        while (r.KeyExistsIdx(QStringLiteral("EzName"), count + 1))
            ++count;
        r.SetInteger(QStringLiteral("Anzahl"), count);
    }
    return count;
}

constexpr int kMaxPurposeKey = 13;

} // namespace

TNetbank::TNetbank(NetbankUmgebung env)
    : m_env(std::move(env)), m_log(m_env.logPath, m_env.logEnabled), m_protocol(RcText(-1)), m_dialup(&m_log, m_env.probe)
{
    m_protocol.SetLog(&m_log);
    // The bank's reasons may run over several lines; the caller reads each answer as one.
    m_protocol.SetOneLineAnswers(true);
    if (m_log.Enabled())
        m_log.Write(QStringLiteral("netbank.dll Initialisierung"), QStringLiteral("Logging aktiviert, Compiler: g++ " __VERSION__));
    if (m_env.ceptScreen)
        m_log.Write(QStringLiteral("netbank.dll Initialisierung"), QStringLiteral("CeptScreen-Logging aktiviert"));
    Register();
}

TNetbank::~TNetbank() = default;

bool TNetbank::AskSecrets()
{
    ForgetSecrets();
    if (!m_env.secretEntry || !m_env.secretEntry(QStringLiteral("PIN"), m_pin) || m_pin.isEmpty()
        || !m_env.secretEntry(QStringLiteral("TAN"), m_tan) || m_tan.isEmpty()) {
        ForgetSecrets();
        m_cancelled = true;
        return false;
    }
    return true;
}

void TNetbank::ForgetSecrets()
{
    m_pin.fill(QLatin1Char(' '));
    m_tan.fill(QLatin1Char(' '));
    m_pin.clear();
    m_tan.clear();
}

void TNetbank::CreateOnline(ServiceProtocol& p)
{
    const std::int32_t handle = p.Request().GetIntegerDef(QStringLiteral("AppHandle"), 0);
    m_dialup.SetAppHandle(quintptr(std::uint32_t(handle)));
    m_log.Write(QStringLiteral("CreateOnline"), QStringLiteral("AppHandle =%1").arg(handle));
    if (!m_router) {
        m_log.Write(QStringLiteral("CreateOnline"), QStringLiteral("TD Create"));
        std::unique_ptr<platform::IBankingComponent> component;
        try {
            // The bank's own questions are answered with what the user typed for this order.
            if (m_env.createComponent)
                component = m_env.createComponent([this](const QString& what, QString& value) {
                    value = what == QLatin1String("PIN") ? m_pin : what == QLatin1String("TAN") ? m_tan : QString();
                    return !value.isEmpty();
                });
        } catch (...) {
            m_log.Write(QStringLiteral("TD Create (CreateOnline)"), QStringLiteral("Exception"));
        }
        m_router = std::make_unique<TTrandor>(std::move(component), &m_log);
    }
    auto& a = p.Answer();
    a.AddInteger(QStringLiteral("RC"), 0);
    a.AddInteger(QStringLiteral("OnlineWert"), 0);
    a.AddBoolean(QStringLiteral("CeptOk"), true);
    a.AddBoolean(QStringLiteral("HbciOk"), true);
    a.AddBoolean(QStringLiteral("CatOk"), true);
    a.AddBoolean(QStringLiteral("OpenVeltrumOk"), false);
    p.Reply();
}

void TNetbank::DestroyOnline(ServiceProtocol& p)
{
    if (m_router) {
        m_log.Write(QStringLiteral("DestroyOnline"), QStringLiteral("TD LogOut"));
        if (m_dialup.CheckConnection())
            m_router->Logout();
        m_router.reset();
    }
    QString state;
    m_dialup.SetConnection(false, state);
    auto& a = p.Answer();
    a.AddInteger(QStringLiteral("RC"), 0);
    a.AddInteger(QStringLiteral("MaxDSToDll"), p.MaxRequestSize());
    a.AddInteger(QStringLiteral("MaxDSFromDll"), p.MaxAnswerSize());
    p.Reply();
}

tKeyValueBearbeitung TNetbank::Submit(const tKeyValueBearbeitung& given, bool collective)
{
    tKeyValueBearbeitung result;
    tKeyValueBearbeitung r = given;
    m_cancelled = false;
    m_dialup.ResetCancel();

    std::int32_t code = 0;
    QString state;
    if (!m_dialup.EnsureConnection(code, state)) {
        m_cancelled = m_dialup.Cancelled();
        result.AddInteger(QStringLiteral("RC"), -1);
        result.AddString(QStringLiteral("RCText"), RcText(-1));
        result.AddBoolean(QStringLiteral("Canceled"), m_cancelled);
        return result;
    }
    const bool hasRouter = m_router && m_router->HasRouter();
    if (m_router)
        m_router->Login();

    const int count = CountOrders(r);
    if (count < 1) {
        result.AddInteger(QStringLiteral("RC"), -2);
        result.AddString(QStringLiteral("RCText"), RcText(-2));
        return result;
    }
    // An amount that is no German number stops the whole submission before anything is sent.
    for (int n = 1; n <= count; ++n) {
        QString amount;
        if (!AmountToXml(r.GetString(Key(QStringLiteral("Betrag"), n)), amount)) {
            result.AddInteger(QStringLiteral("RC"), kRcBadAmount);
            result.AddString(QStringLiteral("RCText"), RcText(kRcBadAmount));
            result.AddBoolean(QStringLiteral("Canceled"), false);
            return result;
        }
    }
    const int typ = r.GetInteger(QStringLiteral("AuftragsTyp"));
    r.SetString(QStringLiteral("ZugangsArt"), AccessKind(r.GetString(QStringLiteral("ZugangsArt"))));
    r.SetString(QStringLiteral("KontoTyp"), QStringLiteral("ktGiro"));
    r.RemoveKey(QStringLiteral("Aktion"));

    auto send = [&](const tKeyValueBearbeitung& order, tKeyValueBearbeitung& answer, QString& text) -> std::int32_t {
        if (!hasRouter) {
            text = RcText(-1001);
            return -1;
        }
        if (!AskSecrets())
            return Dialup::kRcCancelled;
        std::int32_t built = 0;
        m_router->SendTransaction(order, answer, &built);
        ForgetSecrets();
        if (built != 0) {
            text = RcText(built);
            return -1;
        }
        text = AnswerText(answer, hasRouter);
        return Accepted(answer) ? 0 : -1;
    };

    std::int32_t overall = 0;
    QString firstFailure;
    if (!collective) {
        if (typ == 1 || typ == 5)
            r.SetString(QStringLiteral("Aktion"), typ == 1 ? QStringLiteral("UEB") : QStringLiteral("LAS"));
        for (int n = 1; n <= count; ++n) {
            tKeyValueBearbeitung order = r;
            for (const char* name : {"EzName", "EzBlz", "EzKontoNr", "Betrag", "BWaehrung"})
                order.SetString(QString::fromLatin1(name), r.GetString(Key(QString::fromLatin1(name), n)));
            for (int line = 0; line <= kMaxPurposeKey; ++line) {
                const QString key = QStringLiteral("VZweck%1").arg(line);
                order.RemoveKey(key);
                if (r.KeyExistsIdx(key, n))
                    order.SetString(key, r.GetString(Key(key, n)));
            }
            tKeyValueBearbeitung answer;
            QString text;
            std::int32_t rc = send(order, answer, text);
            if (rc == Dialup::kRcCancelled && n == 1) {
                result.Clear();
                result.AddInteger(QStringLiteral("RC"), Dialup::kRcCancelled);
                result.AddString(QStringLiteral("RCText"), RcText(Dialup::kRcCancelled));
                result.AddBoolean(QStringLiteral("Canceled"), true);
                return result;
            }
            if (rc == Dialup::kRcCancelled)
                text = RcText(Dialup::kRcCancelled);
            result.AddBooleanIdx(QStringLiteral("TanUsed"), rc == 0, n);
            result.AddIntegerIdx(QStringLiteral("RC"), rc == 0 ? 0 : -1, n);
            result.AddStringIdx(QStringLiteral("RCText"), text, n);
            if (rc != 0) {
                overall = -3;
                firstFailure = text;
                break;
            }
        }
    } else {
        if (typ == 1 || typ == 5)
            r.SetString(QStringLiteral("Aktion"), typ == 1 ? QStringLiteral("SUB") : QStringLiteral("SLA"));
        const QString currency = r.GetString(QStringLiteral("BWaehrung"));
        for (int n = 1; n <= count; ++n)
            if (!r.KeyExistsIdx(QStringLiteral("BWaehrung"), n))
                r.AddStringIdx(QStringLiteral("BWaehrung"), currency, n);
        tKeyValueBearbeitung answer;
        QString text;
        const std::int32_t rc = send(r, answer, text);
        if (rc == Dialup::kRcCancelled) {
            result.AddInteger(QStringLiteral("RC"), Dialup::kRcCancelled);
            result.AddString(QStringLiteral("RCText"), RcText(Dialup::kRcCancelled));
            result.AddBoolean(QStringLiteral("Canceled"), true);
            return result;
        }
        result.AddBoolean(QStringLiteral("TanUsed"), rc == 0);
        for (int n = 1; n <= count; ++n) {
            result.AddIntegerIdx(QStringLiteral("RC"), rc, n);
            result.AddStringIdx(QStringLiteral("RCText"), text, n);
        }
        if (rc != 0) {
            overall = -4;
            firstFailure = text;
        }
    }
    result.SetInteger(QStringLiteral("RC"), overall);
    if (!result.KeyExists(QStringLiteral("RCText"))) {
        if (overall != 0)
            result.AddString(QStringLiteral("RCText"), firstFailure);
        else if (result.KeyExistsIdx(QStringLiteral("RCText"), 1))
            result.AddString(QStringLiteral("RCText"), result.GetStringIdx(QStringLiteral("RCText"), 1));
    }
    result.AddBoolean(QStringLiteral("Canceled"), m_cancelled);
    return result;
}

void TNetbank::Register()
{
    auto fixed = [this](const QString& name, std::function<void(tKeyValueBearbeitung&)> fill) {
        m_protocol.Register(name, [fill](ServiceProtocol& p) {
            p.Answer().Clear();
            fill(p.Answer());
            p.Reply();
        });
    };
    fixed(QStringLiteral("GetDllVersion"), [this](tKeyValueBearbeitung& a) {
        a.AddString(QStringLiteral("Version"), VersionText(m_env.fileVersion));
        a.AddInteger(QStringLiteral("RC"), 0);
    });
    m_protocol.Register(QStringLiteral("CreateOnline"), [this](ServiceProtocol& p) {
        p.Answer().Clear();
        CreateOnline(p);
    });
    fixed(QStringLiteral("IsVerifyOK"), [](tKeyValueBearbeitung& a) { a.AddInteger(QStringLiteral("RC"), 0); });
    m_protocol.Register(QStringLiteral("DestroyOnline"), [this](ServiceProtocol& p) {
        p.Answer().Clear();
        DestroyOnline(p);
    });
    fixed(QStringLiteral("GetBankNameAndCity"), [](tKeyValueBearbeitung& a) {
        a.AddString(QStringLiteral("BankName"), QStringLiteral("DummyName"));
        a.AddString(QStringLiteral("BankOrt"), QStringLiteral("DummyOrt"));
        a.AddInteger(QStringLiteral("RC"), 0);
    });
    fixed(QStringLiteral("GetBankInfo"), [](tKeyValueBearbeitung& a) {
        a.AddInteger(QStringLiteral("ParamAnzahl"), 3);
        a.AddStringIdx(QStringLiteral("Label"), QStringLiteral("PIN"), 1);
        a.AddStringIdx(QStringLiteral("Type"), QStringLiteral("nu"), 1);
        a.AddIntegerIdx(QStringLiteral("LaengeMin"), 0, 1);
        a.AddIntegerIdx(QStringLiteral("LaengeMax"), 0, 1);
        a.AddBooleanIdx(QStringLiteral("Pflichtfeld"), false, 1);
        a.AddBooleanIdx(QStringLiteral("Crypt"), false, 1);
        for (int i : {2, 3}) {
            a.AddStringIdx(QStringLiteral("Label"), QStringLiteral("Parameter"), i);
            a.AddStringIdx(QStringLiteral("Type"), QStringLiteral("an"), i);
            a.AddIntegerIdx(QStringLiteral("LaengeMin"), 1, i);
            a.AddIntegerIdx(QStringLiteral("LaengeMax"), 29, i);
            a.AddBooleanIdx(QStringLiteral("Pflichtfeld"), false, i);
            a.AddBooleanIdx(QStringLiteral("Crypt"), false, i);
            a.AddStringIdx(QStringLiteral("Default"), i == 2 ? QStringLiteral("PIN/TAN u. Parameter-Angaben") : QStringLiteral("nicht mehr notwendig!"), i);
        }
        a.AddInteger(QStringLiteral("UmsatzZeitraum"), 30);
        a.AddInteger(QStringLiteral("Option"), 0);
        a.AddInteger(QStringLiteral("Bankoption"), 0);
        a.AddInteger(QStringLiteral("BitInfoFeld0"), 226294);
        a.AddInteger(QStringLiteral("BitInfoFeld1"), 0);
        a.AddInteger(QStringLiteral("Bkz"), 0);
        a.AddInteger(QStringLiteral("RC"), 0);
        a.AddString(QStringLiteral("SupUeberweisung"), QStringLiteral("TRUE"));
        a.AddString(QStringLiteral("SupLastschrift"), QStringLiteral("TRUE"));
        a.AddString(QStringLiteral("SupSamUeberweisung"), QStringLiteral("TRUE"));
    });
    fixed(QStringLiteral("CheckBLZKontoNr"), [](tKeyValueBearbeitung& a) { a.AddInteger(QStringLiteral("RC"), 0); });
    fixed(QStringLiteral("GetMaxPurposeCount"), [](tKeyValueBearbeitung& a) {
        a.AddInteger(QStringLiteral("RC"), 2);
        a.AddString(QStringLiteral("Info"), QStringLiteral("Diese Funktion ist alt und sollte nicht mehr verwendet werden"));
    });
    for (bool collective : {false, true})
        m_protocol.Register(collective ? QStringLiteral("UeLaEinreichungSammler") : QStringLiteral("UeLaEinreichungEinzel"),
                            [this, collective](ServiceProtocol& p) {
                                std::unique_ptr<tDataDb> op;
                                if (p.Request().KeyExists(QStringLiteral("OpUserLogin"))) {
                                    m_log.Write(QStringLiteral("Datenbank"), QStringLiteral("OP-Bearbeitung gewünscht"));
                                    op = std::make_unique<tDataDb>(&m_log, m_env.dbIniFile, m_dbFolder);
                                    op->AfterBooking = m_env.afterOpBooking;
                                    op->BeginOp(p.Request());
                                }
                                p.Answer() = Submit(p.Request(), collective);
                                // Booked from the answer in hand: an overflow towards the caller
                                // loses no accepted order.
                                if (op && op->IsOpen()) {
                                    m_log.Write(QStringLiteral("Datenbank"), QStringLiteral("OP-Bearbeitung: Transaktions-Prüfung"));
                                    op->ProcessOpAnswer(p.Answer());
                                }
                                op.reset();
                                p.Reply();
                            });
    m_protocol.Register(QStringLiteral("SendeUebLas"), [this](ServiceProtocol& p) {
        const tKeyValueBearbeitung& req = p.Request();
        tKeyValueBearbeitung sum;
        bool anyFailed = false, cancelled = false;
        for (int s = 1; req.KeyExistsSec(QStringLiteral("Blz"), 0, s); ++s) {
            tKeyValueBearbeitung section;
            section.AddString(kFunktion, QStringLiteral("UeLaEinreichungSammler"));
            for (const char* name : {"Blz", "KontoNr", "Waehrung", "AuftragsTyp", "BWaehrung", "ZugangsArt"})
                section.AddString(QString::fromLatin1(name), req.GetStringSec(QString::fromLatin1(name), 0, s));
            for (int n = 1; req.KeyExistsSec(QStringLiteral("EzName"), n, s); ++n) {
                for (const char* name : {"EzName", "EzBlz", "EzKontoNr", "Betrag"})
                    section.AddStringIdx(QString::fromLatin1(name), req.GetStringSec(QString::fromLatin1(name), n, s), n);
                for (int line = 0; line <= kMaxPurposeKey; ++line) {
                    const QString key = QStringLiteral("VZweck%1").arg(line);
                    if (req.KeyExistsSec(key, n, s))
                        section.AddStringIdx(key, req.GetStringSec(key, n, s), n);
                }
            }
            const tKeyValueBearbeitung answer = Submit(section, true);
            const std::int32_t rc = answer.KeyExists(QStringLiteral("RC")) ? answer.GetInteger(QStringLiteral("RC")) : -1;
            sum.AddStringSec(QStringLiteral("RC"), QString::number(rc), 0, s);
            sum.AddStringSec(QStringLiteral("RCText"), answer.GetString(QStringLiteral("RCText")), 0, s);
            sum.AddStringSec(QStringLiteral("TanUsed"), answer.GetBoolean(QStringLiteral("TanUsed")) ? QStringLiteral("TRUE") : QStringLiteral("FALSE"), 0, s);
            for (int n = 1; section.KeyExistsIdx(QStringLiteral("EzName"), n); ++n) {
                sum.AddStringSec(QStringLiteral("RC"), QString::number(answer.GetIntegerIdxDef(QStringLiteral("RC"), -1, n)), n, s);
                sum.AddStringSec(QStringLiteral("RCText"), answer.GetStringIdx(QStringLiteral("RCText"), n), n, s);
            }
            anyFailed = anyFailed || rc != 0;
            cancelled = answer.GetBoolean(QStringLiteral("Canceled"));
        }
        sum.AddInteger(QStringLiteral("RC"), anyFailed ? -4 : 0);
        if (anyFailed)
            sum.AddString(QStringLiteral("RCText"), QStringLiteral("Ausführung einer oder mehrerer Sammler fehlerhaft."));
        sum.AddBoolean(QStringLiteral("Canceled"), cancelled);
        p.Answer() = sum;
        p.Reply();
    });
    fixed(QStringLiteral("GetZugangsliste"), [](tKeyValueBearbeitung& a) {
        const char* texts[] = {"CEPT", "HBCI", "CAT"};
        for (int i = 1; i <= 3; ++i) {
            a.AddIntegerIdx(QStringLiteral("Zugang"), i, i);
            a.AddStringIdx(QStringLiteral("ZugangText"), QString::fromLatin1(texts[i - 1]), i);
        }
        a.AddInteger(QStringLiteral("Anzahl"), 3);
        a.AddInteger(QStringLiteral("RC"), 0);
    });
    fixed(QStringLiteral("HbciKontaktInfo"), [](tKeyValueBearbeitung& a) {
        a.AddInteger(QStringLiteral("RC"), 0);
        a.AddInteger(QStringLiteral("Anzahl"), 1);
        a.AddStringIdx(QStringLiteral("Medium"), QStringLiteral("DISK"), 1);
        a.AddBooleanIdx(QStringLiteral("Synchronized"), true, 1);
        a.AddBooleanIdx(QStringLiteral("ManualUpd"), false, 1);
        a.AddIntegerIdx(QStringLiteral("HbciVersion"), 201, 1);
        a.AddStringIdx(QStringLiteral("KontaktName"), QStringLiteral("unbekannt"), 1);
        a.AddIntegerIdx(QStringLiteral("Blz"), 0, 1);
        a.AddStringIdx(QStringLiteral("BenutzerKennung"), QString(), 1);
        a.AddIntegerIdx(QStringLiteral("KomService"), 2, 1);
        a.AddStringIdx(QStringLiteral("KomAddress"), QStringLiteral("0.0.0.0"), 1);
    });
    m_protocol.Register(QStringLiteral("TerminateOnline"), [](ServiceProtocol&) {});
    fixed(QStringLiteral("SetInternalUseKey"), [](tKeyValueBearbeitung& a) { a.AddInteger(QStringLiteral("RC"), 0); });
    m_protocol.Register(QStringLiteral("GetRzNummer"), [](ServiceProtocol& p) { p.ReplyUndefined(); });
}

NetbankUmgebung InstallierteUmgebung()
{
    NetbankUmgebung env;
    // The library asks its user for PIN and TAN for every order: the bank checks both.
    env.createComponent = [](SecretEntry bankEntry) { return platform::CreateSimulatedBank(std::move(bankEntry), true); };
    env.secretEntry = DialogSecretEntry;
    env.probe = SystemConnectionProbe();
    env.fileVersion = QStringLiteral(PX_SERVICES_FILE_VERSION);
    const NetbankLogSwitches s = ReadNetbankLogSwitches();
    env.logEnabled = s.kvbLog;
    env.ceptScreen = s.ceptScreen;
    env.dbIniFile = ServiceIniPath(QStringLiteral("netbank.ini"));
    env.logPath = NetbankLogPath();
    return env;
}

} // namespace px::services::netbank
