/*
 * Books bank orders into the user's data file once the bank has answered. BeginOp resolves the
 * login, unpacks the database if necessary, opens it and keeps the request. ProcessOpAnswer then
 * matches the kept request with the answer and books the accepted orders in one transaction,
 * building each with LoadOpOrder and writing it with WriteOpBuchung. CloseDb releases everything
 * and packs the database again; the destructor calls it too.
 */
#include "services/netbank/uDataDbDirect.h"

#include "base/NumberDate.h"
#include "data/database/uDzoDatabase.h"
#include "data/sql/uVXTransaction.h"
#include "services/common/ServiceLogin.h"

#include <stdexcept>

namespace px::services::netbank {

namespace {

const QString kDatenbank = QStringLiteral("Datenbank");

// Builds the name of an order's entry: Key("EzBlz", 2) gives EzBlz_2.
QString Key(const char* name, int n) { return QString::fromLatin1(name) + QLatin1Char('_') + QString::number(n); }

bool Submission(const tKeyValueBearbeitung& r)
{
    const QString f = r.GetString(QStringLiteral("Funktion"));
    return f == QLatin1String("UeLaEinreichungEinzel") || f == QLatin1String("UeLaEinreichungSammler");
}

// A German amount ("1.234,56"); 0 for an unreadable one (the submission refused it before sending).
double GermanAmount(const QString& text)
{
    QString plain = text.trimmed();
    // The points have to go before the comma is turned into one: 1.234,56 becomes 1234,56 and then
    // 1234.56. In the other order the decimal point would be removed as well.
    plain.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = plain.toDouble(&ok);
    return ok ? v : 0.0;
}

} // namespace

tDataDb::tDataDb(ServiceLog* log, QString iniFile, QString& folder) : m_log(log), m_iniFile(std::move(iniFile)), m_folder(folder) {}

tDataDb::~tDataDb()
{
    // Closing includes packing and may throw; an exception leaving a destructor would end the
    // program.
    try {
        CloseDb();
    } catch (...) {
        Log(QStringLiteral("Die Datenbank konnte nicht geschlossen werden."));
    }
}

void tDataDb::Log(const QString& text)
{
    if (m_log)
        m_log->Write(kDatenbank, text);
}

// Pads each line to 27 characters so that the second starts at a fixed column. A longer line is
// not cut and pushes the second one back.
QString tDataDb::PurposeText(const QString& line0, const QString& line1)
{
    return line0.leftJustified(27, QLatin1Char(' ')) + line1.leftJustified(27, QLatin1Char(' '));
}

bool tDataDb::BeginOp(const tKeyValueBearbeitung& request)
{
    const QString login = request.GetString(QStringLiteral("OpUserLogin"));
    const QString password = request.GetString(QStringLiteral("OpUserPasswort"));
    if (m_log) {
        m_log->Write(QStringLiteral("OpenDb"), QStringLiteral("UserLogin=") + login);
        m_log->Write(QStringLiteral("OpenDb"), QStringLiteral("UserPasswort=") + password);
    }
    // An open database is not replaced, since its table objects and the request kept with it are
    // still in use.
    if (m_db) {
        m_why = QStringLiteral("DzoDB ist bereits geöffnet; CloseDB aufrufen");
        Log(m_why);
        return false;
    }
    ResolvedLogin where;
    if (!ResolveLogin(login, m_folder, where, m_why)) {
        Log(m_why);
        return false;
    }
    m_folder = where.folder;
    m_packed = std::make_unique<PackedDatabase>(where.folder, where.name);
    // Starts as a failure, so the database is opened only if Prepare explicitly reports success.
    int rc = PackedDatabase::kFailed;
    m_packed->Prepare(password, rc, m_why);
    if (rc != PackedDatabase::kOk) {
        Log(rc == PackedDatabase::kWrongPassword ? QStringLiteral("Passwort ist nicht korrekt") : m_why);
        // Dropped at once, so that a later CloseDb does not try to pack something that was never
        // prepared.
        m_packed.reset();
        return false;
    }
    const QString file = m_packed->DbFileName();
    if (!password.isEmpty())
        m_db = ConnectFromIniFile(m_iniFile, file, password, QStringLiteral("PX4DZO"), &m_why);
    // The password may belong to the archive alone, so a failed attempt with it is followed by one
    // without.
    if (!m_db)
        m_db = ConnectFromIniFile(m_iniFile, file, QString(), QStringLiteral("PX4DZO"), &m_why);
    if (!m_db) {
        Log(m_why);
        // m_packed is kept here on purpose: CloseDb still has to deal with a file that Prepare may
        // have unpacked.
        return false;
    }
    m_konten = TBaseDzo::Create<TDzoKontoUndAllg>(m_db.get());
    m_adressen = TBaseDzo::Create<TDZOAdrNbExt>(m_db.get());
    m_buchungen = TBaseDzo::Create<TDzoBuchungNbExt>(m_db.get(), m_konten.get());
    m_request = request;
    m_open = true;
    return true;
}

// Turns the n-th order of the kept request into a booking record. The type decides the sign:
// 100,00 becomes -100 for type 1 and +100 for type 5, while another type leaves the amount at 0.
tDataDb::Order tDataDb::LoadOpOrder(int n) const
{
    const tKeyValueBearbeitung& r = m_request;
    Order o;
    o.kontoId = m_konten->FindKontoID(r.GetString(QStringLiteral("KontoNr")), r.GetString(QStringLiteral("Blz")));
    o.ezBlz = r.GetString(Key("EzBlz", n));
    o.ezKontoNr = r.GetString(Key("EzKontoNr", n));
    o.ezName = r.GetString(Key("EzName", n));
    int sign = 0;
    switch (r.GetIntegerDef(QStringLiteral("AuftragsTyp"), 0)) {
    case 1:
        o.art = 19;
        o.vorgang = QStringLiteral("Überweisung");
        sign = -1;
        break;
    case 5:
        o.art = 19;
        o.vorgang = QStringLiteral("Lastschrift");
        sign = 1;
        break;
    default:
        break;
    }
    // Each later order 1.728 seconds later: the orders keep their sequence.
    o.datum = nowDayNumber() + double(n) / 50000.0;
    o.betrag = GermanAmount(r.GetString(Key("Betrag", n))) * sign;
    // A collective order has one currency for all items, a single order names it per item.
    o.waehrung = r.GetString(QStringLiteral("Funktion")) == QLatin1String("UeLaEinreichungSammler") ? r.GetString(QStringLiteral("BWaehrung"))
                                                                                                  : r.GetString(Key("BWaehrung", n));
    o.zweck = PurposeText(r.GetString(Key("VZweck0", n)), r.GetString(Key("VZweck1", n)));
    o.opNummer = r.GetIntegerDef(Key("OpNummer", n), 0);
    return o;
}

// Returns the new booking's id, or 0 if the booking was refused. It throws on a failure that
// should undo the whole call, so it belongs inside the caller's transaction.
int tDataDb::WriteOpBuchung(const Order& o)
{
    if (!m_db)
        return 0;
    const TDZOAdrNbExt::Payee payee = m_adressen->FindOrCreatePayee(false, true, o.ezName, o.ezBlz, o.ezKontoNr, false, 0, false);
    // Ten decimals are needed because neighbouring orders differ by only 0.00002 days; the default
    // of six significant digits would merge them.
    auto dayText = [](double d) { return QString::number(d, 'f', 10); };
    tKeyValueBearbeitung req;
    req.AddInteger(QStringLiteral("KontoId"), o.kontoId);
    req.AddString(QStringLiteral("Inhaberkontoname"), m_konten->GetKontoname(o.kontoId));
    req.AddString(QStringLiteral("Aktion"), QStringLiteral("New"));
    req.AddString(QStringLiteral("Typ"), QStringLiteral("Buchung"));
    req.AddInteger(QStringLiteral("EmpfAdressID"), payee.adressId);
    // The name as filed in the address, which can differ from the one in the order when the payee
    // was found by online name.
    req.AddString(QStringLiteral("Empfaenger"), payee.name);
    req.AddString(QStringLiteral("EmpfBLZ"), o.ezBlz);
    req.AddString(QStringLiteral("EmpfKontonummer"), o.ezKontoNr);
    req.AddString(QStringLiteral("Buchungsdatum"), dayText(o.datum));
    req.AddString(QStringLiteral("Valuta"), dayText(o.datum));
    req.AddString(QStringLiteral("BetragEur"), QString::number(o.betrag, 'g', 17));
    req.AddString(QStringLiteral("Waehrung"), o.waehrung);
    QString zweck = o.zweck;
    while (zweck.endsWith(QLatin1Char(' ')))
        zweck.chop(1);
    req.AddString(QStringLiteral("Verwendungszweck1bis8"), zweck);
    req.AddString(QStringLiteral("MwstSatz"), QString::number(m_konten->GetMwstVorgabe(o.kontoId), 'g', 17));
    req.AddInteger(QStringLiteral("Art"), o.art);
    req.AddString(QStringLiteral("Vorgang"), o.vorgang);
    req.AddInteger(QStringLiteral("Standort"), 2);
    if (o.opNummer != 0)
        req.AddString(QStringLiteral("Dateiattachment"), QStringLiteral("OpNummer=%1#").arg(o.opNummer));
    tKeyValueBearbeitung answer;
    m_buchungen->ExecuteAktion(req, answer);
    // A missing RC counts as -1. That code aborts all bookings of the call, whereas another
    // nonzero code, such as -3 for missing data, refuses this order alone.
    const int rc = answer.GetIntegerDef(QStringLiteral("RC"), -1);
    if (rc == -1)
        throw std::runtime_error("booking failed");
    return rc == 0 ? answer.GetInteger(QStringLiteral("BuchungID")) : 0;
}

// Adds OpBuchung_n to the answer for each accepted order that carries an OpNummer. The results are
// written after the transaction has ended, so TRUE stands for a committed booking.
void tDataDb::ProcessOpAnswer(tKeyValueBearbeitung& answer)
{
    if (!m_open || !Submission(m_request) || !m_request.KeyExists(Key("EzName", 1)))
        return;
    QList<int> booked;
    QList<int> refused;
    try {
        // Lives inside the try block, so without a Commit it is already rolled back when the
        // handler runs.
        TVXTransaction tx(m_db.get());
        for (int n = 1; m_request.KeyExists(Key("EzName", n)); ++n) {
            // An order without its own RC counts as not accepted and is not booked.
            if (answer.GetIntegerIdxDef(QStringLiteral("RC"), -1, n) != 0 || !m_request.KeyExists(Key("OpNummer", n)))
                continue;
            const int id = WriteOpBuchung(LoadOpOrder(n));
            (id > 0 ? booked : refused) << n;
            if (AfterBooking)
                AfterBooking(n);
        }
        tx.Commit();
    } catch (const std::exception& e) {
        // Nothing of this call stands: every order that was to be booked reports it.
        Log(QStringLiteral("Die Buchungen wurden zurückgenommen: ") + QString::fromUtf8(e.what()));
        refused << booked;
        booked.clear();
        // Adds orders the loop did not reach. If the second of three throws while being written,
        // booked holds 1, which moves to refused, and this loop adds 2 and 3.
        for (int n = 1; m_request.KeyExists(Key("EzName", n)); ++n)
            if (answer.GetIntegerIdxDef(QStringLiteral("RC"), -1, n) == 0 && m_request.KeyExists(Key("OpNummer", n)) && !refused.contains(n))
                refused << n;
    }
    for (int n = 1; m_request.KeyExists(Key("EzName", n)); ++n) {
        const QString nr = m_request.GetString(Key("OpNummer", n));
        if (booked.contains(n)) {
            Log(QStringLiteral("Buchung OP-Nr.") + nr + QStringLiteral(" geschrieben."));
            answer.AddBooleanIdx(QStringLiteral("OpBuchung"), true, n);
        } else if (refused.contains(n)) {
            Log(QStringLiteral("Buchung OP-Nr.") + nr + QStringLiteral(" nicht geschrieben!"));
            answer.AddBooleanIdx(QStringLiteral("OpBuchung"), false, n);
        }
    }
}

void tDataDb::CloseDb()
{
    // The table objects go before the connection they work on, and the bookings before the
    // accounts they refer to. The connection must be closed before the file is packed. A second
    // call finds nothing left to do.
    m_buchungen.reset();
    m_adressen.reset();
    m_konten.reset();
    m_db.reset();
    m_open = false;
    if (m_packed) {
        QString why;
        if (!m_packed->Repack(why))
            Log(why);
        m_packed.reset();
    }
}

} // namespace px::services::netbank
