/*
 * Books the contents of an archive file back into the database and removes the archive bookings
 * that stood for them. ImportArchiv supplies the password, asks for another one if it is wrong and
 * shows the result; ImportiereArchiv does the work in one transaction. For each account of the
 * file it settles a target account, posts the bookings not yet present there and checks their sum
 * against the archive booking. The archive bookings are deleted only after the last account,
 * because until then they help to recognise a renamed account and to check the sums. A refused
 * account is skipped and the rest is still committed, whereas an exception discards the whole run.
 */
#include "exchange/archive/uImportArchiv.h"

#include "base/MsgBox.h"
#include "base/NumberDate.h"
#include "base/NumberHelpers.h"
#include "data/crypto/uDesCrypt.h"
#include "data/database/uDzoDatabase.h"
#include "data/dzo/uKeyValue.h"
#include "data/sql/uVXTransaction.h"
#include "entities/accounts/uDzoKontoIntern.h"
#include "entities/addresses/uDzoAdressen.h"
#include "entities/bookings/uDzoBuchung.h"
#include "entities/categories/uDzoKategorie.h"
#include "entities/reports/uDzoBerichte.h"
#include "entities/settings/uObjUser.h"
#include "entities/uDzoSql.h"
#include "exchange/archive/uDMmlZOBase.h"
#include "exchange/common/uImportLauf.h"
#include "shell/dialogs/frmFortschrittsanzeige.h"

#include <QHash>
#include <QSet>
#include <cmath>
#include <map>

namespace px::exchange {

namespace {

// What is needed to recognise an account by its name and to describe it to the user in the
// question about the target.
struct TKontoInfo {
    QString name, blz, nummer;
};

// Accepts both separators, so a path stored on another platform works too: "C:\a\b.mml" gives
// "b.mml". Without a separator the index is -1 and the whole text is returned.
QString Dateiname(const QString& pfad)
{
    const qsizetype i = std::max(pfad.lastIndexOf(QLatin1Char('\\')), pfad.lastIndexOf(QLatin1Char('/')));
    return pfad.mid(i + 1);
}

// One run's lookups: accounts, categories and payees of this database.
class TAufloesung {
public:
    // Loads the three tables once, so that no booking needs a query for them. A query that fails
    // leaves its map empty, and the lookups then go by name. The one query object is closed before
    // each new statement.
    TAufloesung()
    {
        auto q = entities::NamedSql(GlobalDatabase, QStringLiteral("ArchivImportKonten"));
        if (entities::OpenBound(q.get(), QStringLiteral("SELECT KontoID, Kontoname, BLZ, Kontonummer FROM KontoIntern"), {})) {
            const TVXDataSet* d = q->GetDataSet();
            for (int r = 0; r < d->RecordCount(); ++r)
                konten.insert(d->FieldAt(r, 0).AsInteger(), {d->FieldAt(r, 1).AsString(), d->FieldAt(r, 2).AsString(), d->FieldAt(r, 3).AsString()});
        }
        q->Close();
        if (entities::OpenBound(q.get(), QStringLiteral("SELECT KategorieID, Kategoriename, BaumID FROM Kategorie"), {})) {
            const TVXDataSet* d = q->GetDataSet();
            for (int r = 0; r < d->RecordCount(); ++r) {
                const int id = d->FieldAt(r, 0).AsInteger(), baum = d->FieldAt(r, 2).AsInteger();
                const QString name = d->FieldAt(r, 1).AsString();
                kategorieVonId.insert(id, {baum, name});
                kategorieVonName.insert(Schluessel(baum, name), id);
            }
        }
        q->Close();
        if (entities::OpenBound(q.get(), QStringLiteral("SELECT AdressID, SpeichernUnter FROM Adressen"), {})) {
            const TVXDataSet* d = q->GetDataSet();
            for (int r = 0; r < d->RecordCount(); ++r)
                adresseVonId.insert(d->FieldAt(r, 0).AsInteger(), d->FieldAt(r, 1).AsString());
        }
    }

    // The category of tree baum with the archive's ID and name: the same ID when it has that name
    // here, else the category of that name, else a new one.
    int Kategorie(int baum, int id, const QString& name)
    {
        // IDs below the first free one are taken as they are, without a look at the name.
        if (id < KategorieBuiltin::ErsteFreieID)
            return id;
        // An ID alone is not enough, as another database may use it for something else. Say the
        // file has 120 "Miete" and 120 is "Strom" here: the name is looked up next, and if "Miete"
        // is 87 in the same tree, 87 is returned.
        const auto it = kategorieVonId.constFind(id);
        if (it != kategorieVonId.cend() && it->first == baum && it->second == name)
            return id;
        if (name.isEmpty())
            return 0;
        const QString k = Schluessel(baum, name);
        const auto n = kategorieVonName.constFind(k);
        if (n != kategorieVonName.cend())
            return *n;
        // Entered in both maps at once, so the next booking with this category finds it instead of
        // creating it again.
        const int neu = GlobalDzoAs<TDzoKategorie>(GlobalDzo::Kategorie)->AddKategorie(0, baum, QString(), name);
        kategorieVonId.insert(neu, {baum, name});
        kategorieVonName.insert(k, neu);
        return neu;
    }

    // The payee's address: in an archive of this database (vertraut) the same address while it is
    // there, else by the name it was stored under.
    int Adresse(int id, const QString& name, bool vertraut = false)
    {
        if (id <= 0)
            return 0;
        // In an archive of this database the ID counts even if the address has been renamed since.
        // Going by the old name would create a second address for the same payee.
        if (vertraut && adresseVonId.contains(id))
            return id;
        // Without a name there is nothing to compare or to create, so the ID is kept if it exists
        // here, else 0.
        if (name.trimmed().isEmpty())
            return id > 0 && adresseVonId.contains(id) ? id : 0;
        const auto it = adresseVonId.constFind(id);
        if (it != adresseVonId.cend() && *it == name)
            return id;
        return NachName(name);
    }

    // The address stored under the name, created when there is none.
    int NachName(const QString& name)
    {
        if (name.trimmed().isEmpty())
            return 0;
        // Holds only names already resolved in this run; it is not filled from the address table.
        // A result of 0 is kept too, so a name that led to no address is not tried again for each
        // booking.
        const auto c = adresseVonName.constFind(name);
        if (c != adresseVonName.cend())
            return *c;
        QString blz, kto, gefunden;
        bool eigenes = false;
        int adressId = 0, buchungId = 0;
        GlobalDzoAs<TDZOAdressen>(GlobalDzo::Adressen)
            ->FindOrCreateEmpfaenger(false, false, true, OhneSteuerzeichen(name), blz, kto, eigenes, adressId, buchungId, gefunden);
        adressId = std::max(adressId, 0);
        adresseVonName.insert(name, adressId);
        return adressId;
    }

    // Public because the import searches it directly and adds the accounts it creates.
    QHash<int, TKontoInfo> konten;

private:
    // The separator keeps number and name apart. Without it tree 1 with "2x" and tree 12 with "x"
    // would share the key "12x".
    static QString Schluessel(int baum, const QString& name) { return QString::number(baum) + QChar(0x1f) + name; }
    QHash<int, std::pair<int, QString>> kategorieVonId;
    QHash<QString, int> kategorieVonName;
    QHash<int, QString> adresseVonId;
    QHash<QString, int> adresseVonName;
};

// True for 1 to 18 digits and nothing else, so a value that passes fits into 64 bits. Blanks count
// as no digit; the caller trims first.
bool IstZahl(const QString& s)
{
    if (s.isEmpty() || s.size() > 18)
        return false;
    for (QChar c : s)
        if (!c.isDigit())
            return false;
    return true;
}

// The archive bookings of the file on one account, and the cents they hold together.
QList<int> Archivbuchungen(const QString& datei, int kontoId, std::int64_t* summe = nullptr)
{
    QList<int> ids;
    // Set before the query, so the caller has a defined value even if it fails. A sum of 0 does
    // not tell whether there were bookings; the returned list does.
    if (summe)
        *summe = 0;
    auto q = entities::NamedSql(GlobalDatabase, QStringLiteral("ArchivImportArchivbuchung"));
    if (!entities::OpenBound(q.get(), QStringLiteral("SELECT BuchungID, DateiAttachment, BetragEUR FROM Buchung WHERE Art = 16 AND KontoID = :konto"),
                             {entities::BindInt(QStringLiteral("konto"), kontoId)}))
        return ids;
    const TVXDataSet* d = q->GetDataSet();
    // The first pass wants the full stored path. Only if it finds nothing does the second compare
    // bare file names without regard to case, so an archive that was moved to another folder is
    // still recognised. An exact match thus keeps files of the same name elsewhere out.
    for (int pass = 0; pass < 2 && ids.isEmpty(); ++pass)
        for (int r = 0; r < d->RecordCount(); ++r) {
            const QString anhang = TDzoBuchung::AttachmentOhneKennung(d->FieldAt(r, 1).AsString());
            const bool gleich = pass == 0 ? anhang == datei : Dateiname(anhang).compare(Dateiname(datei), Qt::CaseInsensitive) == 0;
            if (gleich && !anhang.isEmpty()) {
                ids << d->FieldAt(r, 0).AsInteger();
                if (summe)
                    *summe += toCents(d->FieldAt(r, 2).AsFloat());
            }
        }
    return ids;
}

// The bookings of an account by day and amount (archive bookings aside), as
// many times as the file held them before the run: each archived booking of that day and amount
// takes one of them.
class TSchonGebucht {
public:
    explicit TSchonGebucht(int konto) : m_konto(konto) {}
    bool Nimm(double valuta, std::int64_t cent)
    {
        // The time of day is dropped, so two bookings match if they share the day and the cents.
        const qint64 tag = qint64(std::floor(valuta));
        const auto key = std::make_pair(tag, cent);
        // The count is queried when a day and amount first come up, before the caller posts such a
        // booking, and afterwards only counted down. With one booking of 20.00 present and two in
        // the file, the first takes it and is skipped, the second finds 0 and is posted. A fresh
        // count each time would also include bookings posted in this loop.
        auto it = m_rest.find(key);
        if (it == m_rest.end()) {
            auto q = entities::NamedSql(GlobalDatabase, QStringLiteral("ArchivImportSchonDa"));
            // Counts main bookings only, from the start of the day up to but not including the
            // next. Amounts are compared as rounded cents, since equal sums may differ slightly as
            // floating-point numbers.
            const int n = int(entities::FirstFloat(q.get(),
                                                   QStringLiteral("SELECT Count(*) FROM Buchung WHERE KontoID = :konto AND SplittID = 0 AND Valuta >= "
                                                                  ":von AND Valuta < :bis AND Round(BetragEUR * 100) = :cent AND IFNULL(Art, 0) "
                                                                  "<> 16"),
                                                   {entities::BindInt(QStringLiteral("konto"), m_konto), entities::BindDate(QStringLiteral("von"), double(tag)),
                                                    entities::BindDate(QStringLiteral("bis"), double(tag + 1)),
                                                    entities::BindFloat(QStringLiteral("cent"), double(cent))},
                                                   0));
            it = m_rest.emplace(key, n).first;
        }
        if (it->second <= 0)
            return false;
        --it->second;
        return true;
    }

private:
    int m_konto;
    std::map<std::pair<qint64, std::int64_t>, int> m_rest;
};

// An opening balance (or another file's archive booking) of the account holding exactly that sum,
// dated from the day on; 0 for none.
int SaldoFuer(int konto, std::int64_t cent, double ab)
{
    // Min picks one booking if several fit, and IFNULL turns the empty result into 0, which the
    // caller takes as none.
    auto q = entities::NamedSql(GlobalDatabase, QStringLiteral("ArchivImportSaldo"));
    return int(entities::FirstFloat(q.get(),
                                    QStringLiteral("SELECT IFNULL(Min(BuchungID), 0) FROM Buchung WHERE KontoID = :konto AND Art IN (4, 16) AND "
                                                   "SplittID = 0 AND Round(BetragEUR * 100) = :cent AND Valuta >= :ab"),
                                    {entities::BindInt(QStringLiteral("konto"), konto), entities::BindFloat(QStringLiteral("cent"), double(cent)),
                                     entities::BindDate(QStringLiteral("ab"), std::floor(ab))},
                                    0));
}

// The text number goes first, then the numeric one of older archives. A negative value is a 16-bit
// number read with a sign: -1 stands for 65535 and -32768 for 32768. If there is neither, setzen
// is false and the caller leaves the field of the new booking alone.
QString BuchNummer(const TMmlBuchungFelder& b, bool& setzen)
{
    setzen = true;
    if (!b.BuchNummer.isEmpty())
        return b.BuchNummer;
    if (b.BuchungsNr > 0)
        return QString::number(b.BuchungsNr);
    if (b.BuchungsNr < 0)
        return QString::number(b.BuchungsNr + 65536);
    setzen = false;
    return {};
}

} // namespace

QString TArchivImportErgebnis::Zusammenfassung() const
{
    QString s = QStringLiteral("%1 Buchungen in %2 Konten zurückgelesen.").arg(buchungen).arg(konten);
    if (neueKonten > 0)
        s += QStringLiteral("\r\n%1 Konten neu angelegt.").arg(neueKonten);
    if (!hinweise.isEmpty())
        s += QStringLiteral("\r\n") + hinweise.join(QStringLiteral("\r\n"));
    if (!abgelehnt.isEmpty())
        s += QStringLiteral("\r\nNicht zurückgelesen:\r\n") + abgelehnt.join(QStringLiteral("\r\n"));
    return s;
}

std::function<bool(QString&)>& ArchivKennwortFrage()
{
    // Empty until someone assigns a question, so it has to be tested before the call, as
    // ImportArchiv does.
    static std::function<bool(QString&)> f;
    return f;
}

TArchivImportErgebnis ImportiereArchiv(const QString& datei, const QString& kennwort, const TArchivImportFortschritt& fortschritt)
{
    TArchivImportErgebnis e;
    TDMmlZOBase z;
    z.SetFileName(datei);
    z.SetPassword(kennwort);
    // True means failure. This and the wrong password return before the booking object is switched
    // over or a transaction begins, so a further attempt starts from the same state.
    if (z.Read()) {
        e.fehler = z.Fehler();
        return e;
    }
    if (z.WrongPassword()) {
        e.falschesKennwort = true;
        e.fehler = QStringLiteral("Fehlerhaftes Password!\r\nDas Archiv kann nicht zurückgelesen werden.");
        return e;
    }
    // The small tolerance keeps a version read as 1.1999999999 from counting as older than 1.2.
    // For older archives the split parts are skipped and their main bookings become ordinary ones.
    const bool alt = z.Version() < 1.2 - 1e-9;
    auto* b = GlobalDzoAs<TDzoBuchung>(GlobalDzo::Buchung);
    auto* konten = GlobalDzoAs<TDzoKontoIntern>(GlobalDzo::KontoIntern);
    const bool maxId = b->AlwaysQueryMaxID;
    b->LockRefresh(true);
    b->AlwaysQueryMaxID = false;
    // Puts both settings of the shared booking object back on each way out, be it a return or an
    // exception. It stands outside the try block, so it acts after the transaction has ended.
    struct THalt {
        TDzoBuchung* b;
        bool maxId;
        ~THalt()
        {
            b->AlwaysQueryMaxID = maxId;
            b->LockRefresh(false);
        }
    } halt{b, maxId};
    try {
        TVXTransaction tx(GlobalDatabase);
        // The bookings come as an import's do: keys counted up in memory, the month sums added once
        // at the commit, the days' last times kept in memory.
        TSchluesselZaehler zaehler({b});
        TBuchungsStapel stapel(b);
        TAufloesung auf;
        // A set, because two accounts of the file can be led to the same target.
        QSet<int> ziele;
        // The new ID of the main booking posted last; the parts that follow are attached to it.
        int kopfId = 0;
        int nr = 0;
        while (z.Konto().OpenNext()) {
            ++nr;
            const TDMmlZOKonto& k = z.Konto();
            if (fortschritt.konto)
                fortschritt.konto(QStringLiteral("Konto %1 von %2 wird importiert!").arg(nr).arg(k.AnzahlDerKonten),
                                  QStringLiteral("%1 Buchungen werden importiert!").arg(k.AnzahlDerBuchungen), std::max(1, k.AnzahlDerBuchungen));
            int ziel = 0;
            // ID and name must both agree for the account to be taken without a question. The
            // iterator is used again for the renamed account below, but not after the insert into
            // the same map, which could invalidate it.
            const auto it = auf.konten.constFind(k.KontoID);
            if (it != auf.konten.cend() && it->name == k.Kontoname)
                ziel = k.KontoID;
            // Agreement of ID and name is taken as the sign that the archive belongs to this
            // database, so its address IDs may be used directly.
            const bool vertraut = ziel != 0;
            auto anbieten = [&](int id) {
                const TKontoInfo i = auf.konten.value(id);
                return MsgBox(QStringLiteral("Das Konto \"%1\" des Archivs gibt es in dieser Datenbank als \"%2\" (BLZ %3, Konto %4).\r\n"
                                             "Sollen seine Buchungen in dieses Konto zurückgelesen werden?")
                                  .arg(k.Kontoname, i.name, i.blz, i.nummer),
                              mtConfirmation, mbYesNo) == mrYes;
            };
            QString grund;
            // From here on a filled grund means refused: the following steps are passed over and
            // the account ends up in the list of rejected ones.
            if (ziel == 0 && !k.BLZ.trimmed().isEmpty() && !IstZahl(k.BLZ.trimmed()))
                grund = QStringLiteral("die Bankleitzahl \"%1\" ist keine Zahl").arg(k.BLZ);
            if (ziel == 0 && grund.isEmpty()) {
                int vorhanden = 0;
                // Not searched when both bank code and number are empty, as there would be nothing
                // to tell accounts apart by.
                if (!k.BLZ.trimmed().isEmpty() || !k.Kontonummer.trimmed().isEmpty())
                    vorhanden = konten->FindKontoIDByBLZKonto(k.BLZ.trimmed(), k.Kontonummer.trimmed());
                // An account renamed since, which still holds this file's archive booking.
                if (vorhanden <= 0 && it != auf.konten.cend() && !Archivbuchungen(datei, k.KontoID).isEmpty())
                    vorhanden = k.KontoID;
                // An account found by these weaker signs is used only if the user agrees. A no
                // refuses the account rather than creating a second one with the same data.
                if (vorhanden > 0) {
                    if (anbieten(vorhanden))
                        ziel = vorhanden;
                    else
                        grund = QStringLiteral("nicht in das vorhandene Konto übernommen");
                }
            }
            if (ziel == 0 && grund.isEmpty()) {
                tKeyValueBearbeitung rq, an;
                rq.AddBoolean(QStringLiteral("FehlerNichtAnzeigen"), true);
                rq.AddString(QStringLiteral("Aktion"), QStringLiteral("New"));
                rq.AddBoolean(QStringLiteral("Import"), true);
                rq.AddInteger(QStringLiteral("KontoTyp"), k.KontoTyp);
                rq.AddString(QStringLiteral("KontoNr"), OhneSteuerzeichen(k.Kontonummer));
                rq.AddString(QStringLiteral("Blz"), OhneSteuerzeichen(k.BLZ.trimmed()));
                rq.AddString(QStringLiteral("KontoWaehrung"), QStringLiteral("EUR"));
                rq.AddString(QStringLiteral("KontoName"), OhneSteuerzeichen(k.Kontoname));
                rq.AddString(QStringLiteral("Inhaber"), OhneSteuerzeichen(k.InhaberName));
                rq.AddInteger(QStringLiteral("AdressId1"), auf.NachName(k.InhaberName));
                rq.AddInteger(QStringLiteral("ZugangsArt"), 0);
                konten->ExecuteAktion(rq, an);
                // The defaults make an answer without these entries count as a failure. If
                // creation fails but the answer names an existing account, that one is offered to
                // the user next.
                if (an.GetIntegerDef(QStringLiteral("RC"), -1) == 0 && an.GetIntegerDef(QStringLiteral("NewId"), 0) > 0) {
                    ziel = an.GetIntegerDef(QStringLiteral("NewId"), 0);
                    auf.konten.insert(ziel, {k.Kontoname, k.BLZ, k.Kontonummer});
                    GlobalDzoAs<TDzoBerichte>(GlobalDzo::Berichte)->AddKontoToBlock(false, ziel);
                    ++e.neueKonten;
                } else if (const int gleichnamig = an.GetIntegerDef(QStringLiteral("KontoId"), 0); gleichnamig > 0 && anbieten(gleichnamig)) {
                    ziel = gleichnamig;
                } else {
                    grund = QStringLiteral("Das Konto konnte nicht angelegt werden: ") + an.GetString(QStringLiteral("RCText"));
                }
            }
            // Only this account is left out. Its archive booking stays, since the account is not
            // added to ziele.
            if (ziel == 0) {
                e.abgelehnt << QStringLiteral("%1: %2").arg(k.Kontoname, grund);
                continue;
            }
            ziele.insert(ziel);
            ++e.konten;
            int pos = 0;
            // summe covers the main bookings in the file and is checked against the archive
            // booking; gebuchtSumme covers those posted now and is used to find an opening
            // balance. With 100, 50 and -30 in the file and the 50 already present, they are 120
            // and 70.
            std::int64_t summe = 0, gebuchtSumme = 0;
            double fruehester = 0;
            int schonDa = 0;
            // Lives across the loop, because split parts follow their main booking and share its
            // fate.
            bool kopfSchonDa = false;
            TSchonGebucht schon(ziel);
            for (bool da = z.Buchung().OpenFirstChild(); da; da = z.Buchung().OpenNextChild()) {
                const TDMmlZOBuchung& r = z.Buchung();
                // Reports at 256, 512 and so on, which keeps the window from slowing the loop. The
                // counter includes split parts and skipped bookings.
                if ((++pos & 255) == 0 && fortschritt.position)
                    fortschritt.position(pos);
                // A date or amount that could not be read ends the whole import, as the booking
                // would otherwise be posted with a wrong value.
                if (!r.Fehler().isEmpty())
                    throw std::runtime_error(QStringLiteral("Die Archivdatei ist beschädigt: Konto \"%1\", %2").arg(k.Kontoname, r.Fehler()).toStdString());
                if (alt && r.SplittID != 0)
                    continue;
                if (r.SplittID == 0)
                    summe += toCents(r.BetragEUR);
                // A booking the account holds already (read back from another export) stays single,
                // with the parts of its head.
                if (r.SplittID == 0)
                    kopfSchonDa = r.Art != BuchungsArt::Archiv && schon.Nimm(r.Valuta, toCents(r.BetragEUR));
                // Archive bookings are not looked for among the present ones, as TSchonGebucht
                // leaves that kind out of its count; they are posted.
                if (kopfSchonDa) {
                    if (r.SplittID == 0)
                        ++schonDa;
                    continue;
                }
                if (r.SplittID == 0) {
                    gebuchtSumme += toCents(r.BetragEUR);
                    fruehester = fruehester == 0 ? r.Valuta : std::min(fruehester, r.Valuta);
                }
                b->New();
                // Taken before Post, since the parts need it once this booking has become the
                // current head.
                const int neu = b->GetID();
                b->SetBuchungsdatum(r.Buchungsdatum);
                b->SetValuta(r.Valuta);
                b->SetKontoID(ziel);
                b->SetInhaberkontoname(r.Inhaberkontoname);
                b->SetEmpfAdressID(auf.Adresse(r.EmpfAdressID, r.Empfaenger, vertraut));
                b->SetEmpfBLZ(r.EmpfBLZ);
                b->SetEmpfKontonummer(r.EmpfKontonummer);
                b->SetEmpfaenger(r.Empfaenger);
                b->SetEmpfaengerkonto(r.Empfaengerkonto);
                b->SetVorgang(r.Vorgang);
                for (int n = 1; n <= 5; ++n) {
                    int id = r.KategorieID[n - 1];
                    QString name = r.Kategorie[n - 1];
                    // The parts of this booking were skipped above, so it must not be marked as
                    // split; it gets category 0 instead.
                    if (alt && n == 1 && id == KategorieBuiltin::Splittbuchung) {
                        id = 0;
                        name = QStringLiteral("Keine");
                    }
                    // The position n is also the number of the category tree, so the same name in
                    // two positions can lead to two different categories.
                    b->SetKategorieID(n, auf.Kategorie(n, id, name));
                    b->SetKategorie(n, name);
                }
                b->SetMwstSatz(r.MWSTSatz);
                b->SetNotiz(r.Notiz);
                b->SetVerwendungszweck1bis8(r.Verwendungszweck1bis8);
                b->SetVerwendungszweck9bis16(r.Verwendungszweck9bis16);
                b->SetKurs(r.Kurs);
                b->SetBetragEUR(r.BetragEUR);
                b->SetWaehrung(r.Waehrung);
                b->SetDateiAttachment(r.DateiAttachment);
                b->SetZAst(r.ZAst);
                b->SetSolZ(r.SolZ);
                b->SetStandort(r.Standort);
                b->SetArt(r.Art);
                b->SetGegenkontoID(r.GegenkontoID);
                // The status from the file is not taken over.
                b->SetStatus(0);
                bool setzen = false;
                const QString nummer = BuchNummer(r, setzen);
                if (setzen)
                    b->SetBuchNummer(nummer);
                // The SplittID in the file names the old ID of the head and is used only as a
                // mark. If head 500 is posted as 9001, its parts with SplittID 500 get 9001. This
                // works because the export writes the parts right behind their head.
                b->SetSplittID(alt || r.SplittID == 0 ? 0 : kopfId);
                b->Post();
                if (!alt && r.SplittID == 0)
                    kopfId = neu;
                ++e.buchungen;
            }
            z.Buchung().CloseChild();
            // The archive booking holds the balance of the bookings it replaced: a file edited since
            // would change the account's balance unseen.
            std::int64_t archiv = 0;
            // Looked up in the target account, which may have another ID than in the file. If
            // several archive bookings match, archiv is their total.
            const bool eigene = !Archivbuchungen(datei, ziel, &archiv).isEmpty();
            // Compared in whole cents, so one cent of difference is enough. Bookings skipped as
            // already present are part of summe, because the archive booking covers them too. The
            // exception also undoes the accounts handled before this one.
            if (eigene && archiv != summe)
                throw std::runtime_error(QStringLiteral("Die Buchungen des Kontos \"%1\" in der Archivdatei ergeben %2 €, die Archivbuchung "
                                                        "dieser Datei hält %3 €: die Datei wurde seit der Archivierung verändert.")
                                             .arg(k.Kontoname, CentsAlsText(summe), CentsAlsText(archiv))
                                             .toStdString());
            if (schonDa > 0)
                e.hinweise << QStringLiteral("%1: %2 Buchungen waren schon in der Datei und wurden nicht noch einmal gebucht.")
                                  .arg(k.Kontoname)
                                  .arg(schonDa);
            // Without this file's archive booking, an opening balance of exactly the bookings read
            // back stood in for them (the account came from an export): it goes, or they would count twice.
            if (!eigene && gebuchtSumme != 0)
                if (const int saldo = SaldoFuer(ziel, gebuchtSumme, fruehester); saldo > 0) {
                    // The balance must equal the posted sum to the cent and be dated no earlier
                    // than the first posted booking. If 70.00 was posted and an opening balance of
                    // 70.00 exists, keeping both would give 140.00. A posted sum of 0 is not
                    // searched for, as it moves no balance.
                    b->DeleteBuchungByID(saldo);
                    e.hinweise << QStringLiteral("%1: Der Eröffnungssaldo von %2 € stand für die zurückgelesenen Buchungen und wurde entfernt.")
                                      .arg(k.Kontoname, CentsAlsText(gebuchtSumme));
                }
        }
        // Refused accounts count in nr, so this applies only to a file without accounts. Returning
        // here leaves the transaction uncommitted.
        if (nr == 0) {
            e.fehler = QStringLiteral("Die Archivdatei enthält keine Konten.");
            return e;
        }
        // Comes after the loop, since the search for renamed accounts and the check of the sums
        // both need these bookings. Only accounts that were read back lose theirs.
        for (int konto : ziele)
            for (int id : Archivbuchungen(datei, konto))
                b->DeleteBuchungByID(id);
        b->RecalcAlleKontostaende();
        tx.Commit();
    } catch (const std::exception& x) {
        // Clears counts and notes of accounts whose changes have just been discarded.
        e = TArchivImportErgebnis{};
        e.fehler = QString::fromUtf8(x.what()) + QStringLiteral("\r\nEs wurde nichts zurückgelesen.");
        return e;
    }
    // With a refused account this is false although the others are committed; fehler is empty
    // then, and that is how the caller tells the two cases apart.
    e.ok = e.abgelehnt.isEmpty();
    return e;
}

bool ImportArchiv(const QString& datei)
{
    // The first attempt uses the current user's password, the same one with which ExportArchiv
    // writes.
    QString kennwort = ObjUser().GetPasswort();
    TArchivImportFortschritt f;
    f.konto = [](const QString& t1, const QString& t2, int max) { shell::ShowFortschritt(t1, t2, 0, max); };
    f.position = [](int pos) { shell::SetFortschrittPos(pos); };
    for (;;) {
        const TArchivImportErgebnis e = ImportiereArchiv(datei, kennwort, f);
        shell::HideFortschritt();
        if (e.falschesKennwort) {
            QString eingabe;
            // Without a question installed, or if the user cancels, the loop ends with the message
            // about the password.
            if (!ArchivKennwortFrage() || !ArchivKennwortFrage()(eingabe)) {
                MsgBox(e.fehler, mtInformation, mbOk);
                return false;
            }
            // The entry is hashed before use, whereas the stored password of the first attempt is
            // passed on as it is. Each further attempt reads the file anew.
            kennwort = HashPasswordDES(eingabe);
            continue;
        }
        if (!e.fehler.isEmpty()) {
            MsgBox(e.fehler, mtError, mbOk);
            return false;
        }
        // Also reached when some accounts were refused; the summary lists them and is then shown
        // as a warning.
        MsgBox(e.Zusammenfassung(), e.ok ? mtInformation : mtWarning, mbOk);
        return e.ok;
    }
}

} // namespace px::exchange
