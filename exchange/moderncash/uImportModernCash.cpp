#include "exchange/moderncash/uImportModernCash.h"

#include "base/MsgBox.h"
#include "base/NumberDate.h"
#include "data/database/uDzoDatabase.h"
#include "entities/accounts/uDzoKontoIntern.h"
#include "entities/addresses/uDzoAdressen.h"
#include "entities/bookings/uDzoBuchung.h"
#include "entities/online/uDzoAusgangskorb.h"
#include "entities/reports/uDzoBerichte.h"
#include "entities/schedules/uDzoTermine.h"
#include "entities/settings/uObjUser.h"
#include "entities/uDzoSql.h"
#include "entities/uEntities.h"
#include "exchange/common/uDateiKennung.h"
#include "exchange/mt940/uMT940.h"
#include "platform/RegularFile.h"
#include "shell/dbfile/uDatentresor.h"
#include "shell/main/uMainCommands.h"
#include "shell/security/frmDTPasswort.h"

#include <algorithm>
#include <QFile>
#include <QCryptographicHash>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <cmath>
#include <cstring>

namespace px::exchange {

namespace {

constexpr double kDMJeEuro = 1.95583;
// The statement import keeps the accounts of at most this many statement accounts.
constexpr int kMaxAuszugKonten = 100;

QString K(const char* s) { return QString::fromLatin1(s); }

TDzoKontoIntern* Konten() { return GlobalDzoAs<TDzoKontoIntern>(GlobalDzo::KontoIntern); }
TDZOAdressen* Adressen() { return GlobalDzoAs<TDZOAdressen>(GlobalDzo::Adressen); }

int FindeKonto(const QString& blz, const QString& nr)
{
    if (blz.isEmpty() || nr.isEmpty())
        return 0;
    QString ohneNullen = nr;
    while (ohneNullen.size() > 1 && ohneNullen.startsWith(QLatin1Char('0')))
        ohneNullen.remove(0, 1);
    for (const QString& n : {nr, ohneNullen, ohneNullen.rightJustified(10, QLatin1Char('0'))})
        if (const int id = Konten()->FindKontoIDByBLZKonto(blz, n); id > 0)
            return id;
    return 0;
}

// Purpose lines as the booking's two purpose texts hold them: 27 characters a line.
QString Zweck(const QStringList& zeilen, int von, int bis)
{
    QString z;
    for (int i = von; i < zeilen.size() && i < bis; ++i)
        z += zeilen[i].leftJustified(27, QLatin1Char(' '));
    return z.trimmed();
}

std::int64_t InEuro(std::int64_t cents, const QString& waehrung)
{
    return waehrung == QLatin1String("DEM") ? toCents(double(cents) / 100.0 / kDMJeEuro) : cents;
}

// The duplicate rule's key of a turnover (day, amount, account, purposes) as a 128-bit digest, so
// that the counts of a large file's keys take little memory.
struct TSchluessel {
    quint64 a = 0, b = 0;
    bool operator==(const TSchluessel& o) const { return a == o.a && b == o.b; }
};
size_t qHash(const TSchluessel& k, size_t seed = 0) { return qHashMulti(seed, k.a, k.b); }

TSchluessel Schluessel(qint64 tag, std::int64_t cents, const QString& nr, const QString& z1, const QString& z2)
{
    const QByteArray text = QStringLiteral("%1|%2|%3|%4|%5").arg(tag).arg(cents).arg(nr.trimmed(), z1.trimmed(), z2.trimmed()).toUtf8();
    const QByteArray h = QCryptographicHash::hash(text, QCryptographicHash::Md5);
    TSchluessel k;
    std::memcpy(&k.a, h.constData(), 8);
    std::memcpy(&k.b, h.constData() + 8, 8);
    return k;
}

// One second, then two seconds more per turnover of the same day and account; once the day is nearly
// full a finer step, so that no booking moves to the next day.
class TSekundenVersatz {
public:
    double Naechster(int konto, double tag)
    {
        const int k = m_zaehler[qMakePair(konto, qint64(tag))]++;
        const double sekunden = k < 43000 ? 1.0 + 2.0 * k : 86001.0 + std::min(k - 43000, 390000) * 0.001;
        return tag + sekunden / 86400.0;
    }
    void Clear() { m_zaehler.clear(); }

private:
    QHash<QPair<int, qint64>, int> m_zaehler;
};

// One booking of a statement file: a turnover or an account's opening balance.
struct TPosten {
    int konto = 0;
    bool eroeffnung = false;
    QDate valuta, buchung;
    std::int64_t cents = 0;
    QString name, blz, nr, zweck1, zweck2;
};

bool AntwortRc(const tKeyValueBearbeitung& an, const QString& was, QStringList& meldungen)
{
    const int rc = an.GetIntegerDef(K("RC"), -1);
    if (rc >= 0)
        return true;
    meldungen << was + QStringLiteral(": ") + an.GetString(K("RCText"));
    return false;
}

// ---- accounts and payees ----

// One step of the progress window with its text ("Konto 1 von 3 wird importiert!").
void Schritt(const TMCFragen& fragen, int pos, int max, const QString& text)
{
    if (fragen.fortschritt)
        fragen.fortschritt(pos, max, text);
}

QList<int> ImportKonten(const TOmikron& r, TMCErgebnis& erg, const TMCFragen& fragen)
{
    QList<int> ids;
    const int anzahl = int(r.konten.size());
    for (int n = 0; n < anzahl; ++n) {
        Schritt(fragen, n + 1, anzahl, QStringLiteral("Konto %1 von %2 wird importiert!").arg(n + 1).arg(anzahl));
        TMCKonto k = r.konten[n];
        for (QString* t : {&k.blz, &k.kontoNr, &k.waehrung})
            *t = OhneSteuerzeichen(*t).trimmed();
        int id = FindeKonto(k.blz, k.kontoNr);
        if (id > 0) {
            if (!erg.vorhandeneKonten.contains(id))
                ++erg.kontenGefunden;
            erg.vorhandeneKonten.insert(id);
            ids << id;
            continue;
        }
        int adresse = 0;
        const QString inhaber = OhneSteuerzeichen(k.inhaber).trimmed();
        if (!inhaber.isEmpty()) {
            adresse = Adressen()->GetAdressIDByName(inhaber, false);
            if (adresse <= 0) {
                tKeyValueBearbeitung rq, an;
                rq.AddString(K("Aktion"), K("New"));
                rq.AddBoolean(K("Import"), true);
                rq.AddString(K("SpeichernUnter"), inhaber);
                rq.AddInteger(K("Inhaber"), AdressInhaber::Eigen);
                rq.AddString(K("BLZ1"), k.blz);
                rq.AddString(K("Kontonummer1"), k.kontoNr);
                Adressen()->ExecuteAktion(rq, an);
                adresse = AntwortRc(an, QStringLiteral("Adresse \"%1\"").arg(inhaber), erg.meldungen) ? std::max(an.GetIntegerDef(K("AdressId"), 0), 0) : 0;
            }
        }
        const QString name = OhneSteuerzeichen(k.name).trimmed().isEmpty() ? QStringLiteral("ModernCash %1").arg(k.kontoNr)
                                                                             : OhneSteuerzeichen(k.name).trimmed();
        // A name taken by another account ("Girokonto" at two banks): the new one gets its account
        // number in its name, and a count beyond that, so that its statements are not lost.
        QString neuerName = name;
        tKeyValueBearbeitung an;
        for (int versuch = 0;; ++versuch) {
            tKeyValueBearbeitung rq;
            an = tKeyValueBearbeitung();
            rq.AddString(K("Aktion"), K("New"));
            rq.AddString(K("Blz"), k.blz);
            rq.AddString(K("KontoNr"), k.kontoNr);
            rq.AddInteger(K("AdressId1"), adresse);
            rq.AddString(K("KontoName"), neuerName);
            rq.AddString(K("KontoWaehrung"), k.waehrung.trimmed().isEmpty() ? K("EUR") : k.waehrung.trimmed());
            rq.AddInteger(K("KontoTyp"), KontoTyp::Girokonto);
            rq.AddInteger(K("ZugangsArt"), OnlineZugang::PinTanMirondo);
            Konten()->ExecuteAktion(rq, an);
            if (an.GetIntegerDef(K("RC"), -1) >= 0 || an.GetIntegerDef(K("KontoId"), 0) <= 0 || versuch >= 20)
                break;
            neuerName = QStringLiteral("%1 (Konto %2)").arg(name, k.kontoNr);
            if (versuch > 0)
                neuerName += QStringLiteral(" %1").arg(versuch + 1);
        }
        id = AntwortRc(an, QStringLiteral("Konto \"%1\" (BLZ %2, Konto %3)").arg(neuerName, k.blz, k.kontoNr), erg.meldungen)
                 ? an.GetIntegerDef(K("NewId"), 0)
                 : 0;
        if (id > 0 && neuerName != name)
            erg.meldungen << QStringLiteral("Ein Konto \"%1\" gibt es schon: das Konto mit BLZ %2 und Kontonummer %3 wurde als \"%4\" angelegt.")
                                 .arg(name, k.blz, k.kontoNr, neuerName);
        if (id > 0) {
            ++erg.kontenNeu;
            erg.neueKonten << id;
            GlobalDzoAs<TDzoBerichte>(GlobalDzo::Berichte)->AddKontoToBlock(false, id);
        }
        ids << std::max(id, 0);
    }
    return ids;
}

void ImportEmpfaenger(const TOmikron& r, TMCErgebnis& erg, const TMCFragen& fragen)
{
    const int anzahl = int(r.empfaenger.size());
    for (int n = 0; n < anzahl; ++n) {
        Schritt(fragen, n + 1, anzahl, QStringLiteral("Empfänger %1 von %2 wird importiert!").arg(n + 1).arg(anzahl));
        const TMCEmpfaenger& e = r.empfaenger[n];
        const QString name = OhneSteuerzeichen(e.name).trimmed();
        if (name.isEmpty())
            continue;
        const bool neu = Adressen()->GetAdressIDByName(name, false) <= 0;
        tKeyValueBearbeitung rq, an;
        rq.AddString(K("Aktion"), K("New"));
        rq.AddBoolean(K("Import"), true);
        rq.AddString(K("BLZ1"), e.Blz());
        rq.AddString(K("Kontonummer1"), e.kontoNr);
        rq.AddString(K("SpeichernUnter"), name);
        Adressen()->ExecuteAktion(rq, an);
        if (AntwortRc(an, QStringLiteral("Empfänger \"%1\"").arg(name), erg.meldungen) && neu)
            ++erg.adressenNeu;
    }
}

// ---- statements ----

// Occurrences of each booking key the account holds already on the days from von to bis (from an
// earlier import).
QHash<TSchluessel, int> Vorhandene(int konto, const QDate& von, const QDate& bis)
{
    QHash<TSchluessel, int> h;
    if (!von.isValid() || !bis.isValid())
        return h;
    auto q = entities::NamedSql(GlobalDatabase, QStringLiteral("McVorhandene"));
    if (entities::OpenBound(q.get(),
                            QStringLiteral("SELECT Valuta, BetragEUR, EmpfKontonummer, Verwendungszweck1bis8, Verwendungszweck9bis16 "
                                           "FROM Buchung WHERE KontoID=:k AND Valuta>=:von AND Valuta<:bis AND Standort=3;"),
                            {entities::BindInt(QStringLiteral("k"), konto), entities::BindFloat(QStringLiteral("von"), toDayNumber(von)),
                             entities::BindFloat(QStringLiteral("bis"), toDayNumber(bis) + 1)})) {
        TVXDataSet* ds = q->GetDataSet();
        for (; !ds->Eof(); ds->Next())
            ++h[Schluessel(qint64(std::floor(ds->Field(0).AsFloat())), toCents(ds->Field(1).AsFloat()), ds->Field(2).AsString(),
                           ds->Field(3).AsString(), ds->Field(4).AsString())];
    }
    q->Close();
    return h;
}

bool HatBuchungen(int konto)
{
    auto q = entities::NamedSql(GlobalDatabase, QStringLiteral("McHatBuchungen"));
    return entities::FirstFloat(q.get(), QStringLiteral("SELECT Count(*) FROM Buchung WHERE KontoID=:k;"), {entities::BindInt(QStringLiteral("k"), konto)}, 0) > 0;
}

struct TKontoStand {
    bool eroeffnungOffen = false;
    // Occurrences of each key that earlier files of this run held on the days later files hold too.
    QHash<TSchluessel, int> bekannt;
    TMT940Saldo letzterEnde;
};

// A statement of a file as the plan takes it (each statement of a file may name another account in
// its :25:).
struct TAuszugPlan {
    int konto = 0; // 0: left out (no account, a file known already, a currency not booked)
    bool eroeffnung = false; // the account's opening balance goes before its first turnover
    TMT940Saldo start;
    QString waehrung, wo;
};

// A statement file to book: its statements, what the database holds on its days per account, and
// per account the days that later files of this run hold, for whose keys its turnovers count.
struct TDateiPlan {
    QString pfad, fingerabdruck;
    QList<TAuszugPlan> auszuege;
    QHash<int, QHash<TSchluessel, int>> vorhanden;
    QHash<int, std::pair<QDate, QDate>> spaetereTage;
};

struct TAuszugsPlan {
    QList<TDateiPlan> dateien;
    QList<QPair<int, QString>> dateienNeu; // account and fingerprint of each file to remember
    int posten = 0; // bookings at most: turnovers and opening balances
};

TPosten Posten(const TMT940Umsatz& u, int konto)
{
    // The reader's lines hold no breaks of their own; only more than fourteen are joined.
    const QStringList zeilen = u.zweck.size() > 14 || std::any_of(u.zweck.cbegin(), u.zweck.cend(), [](const QString& z) {
                                   return z.contains(QLatin1Char('\r')) || z.contains(QLatin1Char('\n'));
                               })
                                   ? ZweckZeilen(u.zweck.join(QStringLiteral("\r\n")))
                                   : u.zweck;
    TPosten p;
    p.konto = konto;
    p.valuta = u.valuta;
    p.buchung = u.buchung;
    p.cents = u.cents;
    p.name = OhneSteuerzeichen(u.name).trimmed();
    if (p.name.isEmpty())
        p.name = QStringLiteral("n/a");
    p.blz = OhneSteuerzeichen(u.blz);
    p.nr = OhneSteuerzeichen(u.kontoNr);
    p.zweck1 = OhneSteuerzeichen(Zweck(zeilen, 0, 8));
    p.zweck2 = OhneSteuerzeichen(Zweck(zeilen, 8, 14));
    return p;
}

// The plan reads every file once, statement by statement, and keeps of each statement only what
// decides its booking; the turnovers are read again as they are booked, so that neither a file nor
// its turnovers are held whole.
TAuszugsPlan PlaneAuszuege(const TOmikron& r, TMCErgebnis& erg, const TMCFragen& fragen)
{
    TAuszugsPlan plan;
    struct TKopf {
        int konto = 0, nummer = 0, umsaetze = 0;
        QString auszugNummer;
        TMT940Saldo start, ende;
        bool stimmt = false;
        QDate von, bis;
    };
    struct TDatei {
        QString pfad, fingerabdruck;
        QList<TKopf> koepfe;
    };
    QList<TDatei> dateien;
    QSet<int> kontenMitAuszug;
    const int anzahlDateien = int(r.auszuege.size());
    int gelesen = 0;
    for (const QString& pfad : r.auszuege) {
        Schritt(fragen, ++gelesen, anzahlDateien, QStringLiteral("Vorbereitung des Imports der Kontoauszugdateien..."));
        // The file statement by statement: what a statement says counts only once the whole file was read.
        TDatei t{pfad, {}, {}};
        QCryptographicHash inhalt(QCryptographicHash::Sha1);
        QStringList meldungen;
        QString blz, nr;
        QSet<int> konten, bekannt;
        bool zuBuchen = false;
        bool lesefehler = false;
        const QString fehler = LiesMT940Datei(
            pfad, [&](QByteArrayView b) { inhalt.addData(b); },
            [&](TMT940Auszug&& a) {
                // As DateiFingerabdruck gives it for the whole content.
                if (t.fingerabdruck.isEmpty())
                    t.fingerabdruck = QString::fromLatin1(inhalt.result().toHex());
                TKopf k;
                k.nummer = int(t.koepfe.size()) + 1;
                k.auszugNummer = a.nummer;
                k.start = a.start;
                k.ende = a.ende;
                k.stimmt = a.Stimmt();
                k.umsaetze = int(a.umsaetze.size());
                for (const TMT940Umsatz& u : a.umsaetze) {
                    if (!k.von.isValid() || u.valuta < k.von)
                        k.von = u.valuta;
                    if (!k.bis.isValid() || u.valuta > k.bis)
                        k.bis = u.valuta;
                }
                // A statement without a bank code of its own belongs to the bank of the statement before it
                // when it names the same account.
                const QString eigeneBlz = !a.blz.isEmpty() ? a.blz : a.kontoNr == nr ? blz : QString();
                blz = eigeneBlz;
                nr = a.kontoNr;
                const int konto = FindeKonto(eigeneBlz, a.kontoNr);
                if (konto <= 0) {
                    meldungen << QStringLiteral("%1, Auszug %2: kein Konto mit BLZ %3 und Kontonummer %4, der Auszug wurde übersprungen.")
                                     .arg(pfad, a.nummer.isEmpty() ? QString::number(k.nummer) : a.nummer,
                                          eigeneBlz.isEmpty() ? QStringLiteral("(keine)") : eigeneBlz, a.kontoNr);
                } else {
                    if (!konten.contains(konto)) {
                        konten.insert(konto);
                        if (DateiBekannt(konto, t.fingerabdruck))
                            bekannt.insert(konto);
                    }
                    if (!bekannt.contains(konto)) {
                        k.konto = konto;
                        zuBuchen = true;
                    }
                }
                t.koepfe.append(k);
            },
            lesefehler, false);
        if (!fehler.isEmpty()) {
            erg.meldungen << (lesefehler ? fehler + QStringLiteral(" Die Datei wurde übersprungen.") : pfad + QStringLiteral(": ") + fehler);
            continue;
        }
        erg.meldungen << meldungen;
        kontenMitAuszug.unite(konten);
        // An account that holds statements and was not made now was there before.
        for (int konto : std::as_const(konten))
            if (!erg.neueKonten.contains(konto) && !erg.vorhandeneKonten.contains(konto)) {
                erg.vorhandeneKonten.insert(konto);
                ++erg.kontenGefunden;
            }
        if (!konten.isEmpty() && bekannt.size() == konten.size())
            ++erg.dateienBekannt;
        for (int konto : konten)
            if (!bekannt.contains(konto))
                plan.dateienNeu.append({konto, t.fingerabdruck});
        if (zuBuchen)
            dateien << std::move(t);
    }
    if (kontenMitAuszug.size() > kMaxAuszugKonten) {
        const QString text = QStringLiteral("Es können zur Zeit nur die Auszüge von max. 100 Konten importiert werden!");
        MsgBox(text, mtInformation, mbOk);
        erg.meldungen << text;
        plan.dateienNeu.clear();
        return plan;
    }

    QHash<int, TKontoStand> stand;
    for (const TDatei& t : dateien) {
        TDateiPlan d{t.pfad, t.fingerabdruck, {}, {}, {}};
        QHash<int, std::pair<QDate, QDate>> tage;
        for (const TKopf& k : t.koepfe) {
            if (k.konto <= 0 || !k.von.isValid())
                continue;
            auto& [von, bis] = tage[k.konto];
            von = !von.isValid() || k.von < von ? k.von : von;
            bis = !bis.isValid() || k.bis > bis ? k.bis : bis;
        }
        for (auto it = tage.cbegin(); it != tage.cend(); ++it)
            d.vorhanden.insert(it.key(), Vorhandene(it.key(), it->first, it->second));
        d.spaetereTage = tage; // the days of this file, until the later files' replace them below
        for (const TKopf& k : t.koepfe) {
            TAuszugPlan a;
            a.wo = QStringLiteral("%1, Auszug %2").arg(t.pfad).arg(k.auszugNummer.isEmpty() ? QString::number(k.nummer) : k.auszugNummer);
            a.waehrung = k.start.da ? k.start.waehrung : k.ende.waehrung;
            a.start = k.start;
            if (k.konto > 0) {
                if (!stand.contains(k.konto)) {
                    TKontoStand s;
                    s.eroeffnungOffen = !HatBuchungen(k.konto);
                    stand.insert(k.konto, s);
                }
                TKontoStand& s = stand[k.konto];
                if (a.waehrung != QLatin1String("EUR") && a.waehrung != QLatin1String("DEM")) {
                    MsgBox(QStringLiteral("Das Programm kann nur Buchungen in DEM oder EUR einlesen !"), mtInformation, mbOk);
                    erg.meldungen << QStringLiteral("%1: Das Programm kann nur Buchungen in DEM oder EUR einlesen ! (Währung %2)").arg(a.wo, a.waehrung);
                    d.auszuege << a;
                    continue;
                }
                a.konto = k.konto;
                if (!k.stimmt)
                    erg.meldungen << a.wo + QStringLiteral(": Anfangssaldo und Umsätze ergeben nicht den Endsaldo.");
                // A statement that starts on the previous one's last day repeats that day: no gap to look for.
                if (s.letzterEnde.da && k.start.da && k.start.datum != s.letzterEnde.datum &&
                    (s.letzterEnde.cents != k.start.cents || s.letzterEnde.waehrung != k.start.waehrung))
                    erg.meldungen << a.wo + QStringLiteral(": Lücke, der Anfangssaldo %1 ist nicht der Endsaldo %2 des vorigen Auszugs.")
                                                .arg(CentsText(k.start.cents), CentsText(s.letzterEnde.cents));
                if (k.ende.da)
                    s.letzterEnde = k.ende;
                if (s.eroeffnungOffen && k.umsaetze > 0) {
                    s.eroeffnungOffen = false;
                    a.eroeffnung = k.start.da && k.start.cents != 0;
                }
                plan.posten += k.umsaetze + (a.eroeffnung ? 1 : 0);
            }
            d.auszuege << a;
        }
        plan.dateien << std::move(d);
    }
    // Per account, the days of the files after each one.
    QHash<int, std::pair<QDate, QDate>> spaeter;
    for (qsizetype i = plan.dateien.size() - 1; i >= 0; --i) {
        QHash<int, std::pair<QDate, QDate>> eigene = plan.dateien[i].spaetereTage;
        plan.dateien[i].spaetereTage.clear();
        for (auto it = eigene.cbegin(); it != eigene.cend(); ++it)
            if (spaeter.contains(it.key()))
                plan.dateien[i].spaetereTage.insert(it.key(), spaeter.value(it.key()));
        for (auto it = eigene.cbegin(); it != eigene.cend(); ++it) {
            auto& [von, bis] = spaeter[it.key()];
            von = !von.isValid() || it->first < von ? it->first : von;
            bis = !bis.isValid() || it->second > bis ? it->second : bis;
        }
    }
    return plan;
}

// The booking run is the import's one transaction: vorher plans the statements (and writes what they
// need) at the start of every attempt, then the files are read again and their turnovers booked as
// they come; danach follows inside it once they are all booked. So the bookings run at the outermost
// level, where a batch takes its fast path, and a refusal rolls the attempt back whole and starts it
// again without the refused turnover.
TImportErgebnis BucheAuszuege(const std::function<void()>& vorher, const TAuszugsPlan& plan, TMCErgebnis& erg, const TMCFragen& fragen,
                              qint64 umfang, const std::function<void()>& danach)
{
    auto* buchungen = GlobalDzoAs<TDzoBuchung>(GlobalDzo::Buchung);
    QHash<int, QString> kontoNamen;
    QSet<int> konten;
    QHash<QString, int> adressen;
    TSekundenVersatz versatz;
    int stelle = 0, datei = 0;
    TPosten aktuell;
    QHash<int, QString> abgelehnt; // what a refused booking was, by its number
    TImportSchritte s;
    s.umfang = umfang;
    s.start = [&] {
        vorher();
        konten.clear();
        kontoNamen.clear();
        for (const TDateiPlan& d : plan.dateien)
            for (const TAuszugPlan& a : d.auszuege)
                if (a.konto > 0 && !konten.contains(a.konto)) {
                    konten.insert(a.konto);
                    kontoNamen.insert(a.konto, Konten()->GetKontonameByID(a.konto));
                }
        adressen.clear();
        versatz.Clear();
    };
    s.durchlauf = [&](const std::function<bool(int i)>& eins) {
        QHash<int, TKontoStand> stand;
        QStringList auszugOrte;
        QByteArray felder; // a turnover's booked fields, for the likes of one file
        int i = 0;
        bool weiter = true;
        datei = 0;
        for (const TDateiPlan& d : plan.dateien) {
            ++datei;
            TGleicheImLauf gleiche;
            // Per account of the file: how often the file holds each key it must count.
            QHash<int, QHash<TSchluessel, int>> gezaehlt;
            QCryptographicHash inhalt(QCryptographicHash::Sha1);
            qsizetype nummer = 0;
            bool anders = false, lesefehler = false;
            const QString fehler = LiesMT940Datei(
                d.pfad, [&](QByteArrayView b) { inhalt.addData(b); },
                [&](TMT940Auszug&& a) {
                    if (!weiter)
                        return;
                    // The file as the plan read it, statement by statement.
                    if ((nummer == 0 && QString::fromLatin1(inhalt.result().toHex()) != d.fingerabdruck) || nummer >= d.auszuege.size()) {
                        anders = true;
                        weiter = false;
                        return;
                    }
                    const TAuszugPlan& p = d.auszuege[nummer++];
                    if (p.konto <= 0)
                        return;
                    TKontoStand& ks = stand[p.konto];
                    if (p.eroeffnung) {
                        aktuell = TPosten();
                        aktuell.konto = p.konto;
                        aktuell.eroeffnung = true;
                        aktuell.valuta = aktuell.buchung = p.start.datum;
                        aktuell.cents = InEuro(p.start.cents, p.start.waehrung);
                        aktuell.zweck1 = QStringLiteral("Eröffnungssaldo");
                        if (!eins(i++)) {
                            weiter = false;
                            return;
                        }
                    }
                    const QHash<TSchluessel, int> vorhanden = d.vorhanden.value(p.konto);
                    const auto merkTage = d.spaetereTage.constFind(p.konto);
                    QHash<TSchluessel, int>& zaehler = gezaehlt[p.konto];
                    const int ort = int(auszugOrte.size());
                    auszugOrte << p.wo;
                    int umsatzNr = 0;
                    for (const TMT940Umsatz& u : std::as_const(a.umsaetze)) {
                        ++umsatzNr;
                        aktuell = Posten(u, p.konto);
                        if (umsatzNr < 100000 && ort < 20000) {
                            felder.clear();
                            felder += QByteArray::number(p.konto) + '\x1f' + QByteArray::number(aktuell.valuta.toJulianDay()) + '\x1f' +
                                      QByteArray::number(aktuell.cents);
                            for (const QString* t : {&aktuell.name, &aktuell.nr, &aktuell.zweck1, &aktuell.zweck2})
                                felder += '\x1f' + t->toUtf8();
                            gleiche.Zaehle(felder, ort * 100000 + umsatzNr);
                        }
                        aktuell.cents = InEuro(aktuell.cents, p.waehrung);
                        // Every day of the file against what is stored and what earlier files of this run
                        // held: the n-th equal turnover of a day is new when they held fewer than n.
                        const bool merken = merkTage != d.spaetereTage.cend() && aktuell.valuta >= merkTage->first && aktuell.valuta <= merkTage->second;
                        if (merken || !ks.bekannt.isEmpty() || !vorhanden.isEmpty()) {
                            const TSchluessel key =
                                Schluessel(qint64(toDayNumber(aktuell.valuta)), aktuell.cents, aktuell.nr, aktuell.zweck1, aktuell.zweck2);
                            const int schon = std::max(ks.bekannt.value(key), vorhanden.value(key));
                            if ((merken || schon > 0) && ++zaehler[key] <= schon) {
                                ++erg.doppelt;
                                continue;
                            }
                        }
                        if (!eins(i++)) {
                            weiter = false;
                            return;
                        }
                    }
                },
                lesefehler);
            if (anders || !fehler.isEmpty())
                throw std::runtime_error(
                    QStringLiteral("Die Datei \"%1\" wurde während des Imports verändert; es wurde nichts gebucht.").arg(d.pfad).toStdString());
            if (!weiter)
                return;
            // What this file holds counts for a later file's days.
            for (auto k = gezaehlt.cbegin(); k != gezaehlt.cend(); ++k) {
                TKontoStand& ks = stand[k.key()];
                for (auto it = k->cbegin(); it != k->cend(); ++it)
                    ks.bekannt[it.key()] = std::max(ks.bekannt.value(it.key()), it.value());
            }
            erg.meldungen << gleiche.Hinweise([&](int n) {
                return QStringLiteral("%1, Umsatz %2").arg(auszugOrte.value(n / 100000)).arg(n % 100000);
            });
        }
    };
    if (fragen.fortschritt)
        s.fortschritt = [&](int pos) {
            // The bar counts the turnovers; the text names the statement file they come from.
            fragen.fortschritt(pos, plan.posten, QStringLiteral("Kontoauszugdatei %1 von %2 wird importiert!").arg(datei).arg(plan.dateien.size()));
        };
    s.buche = [&](int i, QString& grund) {
        const TPosten& p = aktuell;
        int adressId = 0;
        if (!p.eroeffnung) {
            const QString cache = p.name + QLatin1Char('|') + p.blz + QLatin1Char('|') + p.nr;
            if (auto it = adressen.constFind(cache); it != adressen.cend()) {
                adressId = it.value();
            } else {
                QString blz = p.blz, nr = p.nr, gefunden;
                bool eigenes = false;
                int buchungId = 0;
                Adressen()->FindOrCreateEmpfaenger(false, true, true, p.name, blz, nr, eigenes, adressId, buchungId, gefunden);
                if (adressId <= 0)
                    adressId = std::max(Adressen()->GetAdressIDByName(p.name, true), 0);
                adressen.insert(cache, adressId);
            }
        }
        // Offsets within the day keep the order of the statement.
        const double valuta = versatz.Naechster(p.konto, toDayNumber(p.valuta));
        const double buchungsdatum = std::floor(toDayNumber(p.buchung)) + (valuta - std::floor(valuta));
        tKeyValueBearbeitung rq, an;
        rq.AddBoolean(K("FehlerNichtAnzeigen"), true);
        rq.AddString(K("Aktion"), K("New"));
        rq.AddString(K("Typ"), K("Buchung"));
        rq.AddBoolean(K("Import"), true);
        rq.AddInteger(K("KontoId"), p.konto);
        rq.AddString(K("Inhaberkontoname"), kontoNamen.value(p.konto));
        rq.AddString(K("Valuta"), tKeyValueBearbeitung::FloatToText(valuta));
        rq.AddString(K("Buchungsdatum"), tKeyValueBearbeitung::FloatToText(buchungsdatum));
        rq.AddInteger(K("EmpfAdressID"), adressId);
        if (!p.eroeffnung) {
            rq.AddString(K("EmpfKontonummer"), p.nr);
            rq.AddString(K("EmpfBLZ"), p.blz);
            rq.AddString(K("Empfaenger"), p.name);
        } else {
            rq.AddInteger(K("Art"), 4);
        }
        rq.AddString(K("Waehrung"), K("EUR"));
        rq.AddString(K("BetragEur"), tKeyValueBearbeitung::FloatToText(double(p.cents) / 100.0));
        rq.AddInteger(K("Status"), 0);
        rq.AddInteger(K("Standort"), Standort::Real);
        rq.AddString(K("Verwendungszweck1bis8"), p.zweck1);
        if (!p.zweck2.isEmpty())
            rq.AddString(K("Verwendungszweck9bis16"), p.zweck2);
        buchungen->ExecuteAktion(rq, an);
        if (!AntwortOk(an, grund)) {
            abgelehnt.insert(i + 1, QStringLiteral("Umsatz vom %1 über %2 (%3) nicht gebucht: ")
                                        .arg(formatDate(p.valuta), CentsText(p.cents), p.eroeffnung ? QStringLiteral("Eröffnungssaldo") : p.name));
            return false;
        }
        p.eroeffnung ? ++erg.eroeffnungen : ++erg.buchungen;
        return true;
    };
    s.ende = [&] {
        for (int k : konten)
            KontoNeuBerechnen(k, 0);
        for (const auto& [konto, fp] : plan.dateienNeu)
            DateiMerken(konto, fp);
        stelle = int(erg.meldungen.size());
        danach();
    };
    const TImportErgebnis e = FuehreImportAus(s);
    // The refusals are told before what danach had to say.
    for (const TAbgelehnt& a : e.abgelehnt)
        erg.meldungen.insert(stelle++, abgelehnt.value(a.nummer) + a.text);
    return e;
}

// ---- orders ----

void ImportAuftraege(const TOmikron& r, const QList<int>& kontoIds, const TMCFragen& fragen, const QDateTime& jetzt, TMCErgebnis& erg)
{
    QList<int> zuordnung(r.bestaende.size(), 0);
    if (r.konten.size() < 2) {
        const int id = kontoIds.isEmpty() ? 0 : kontoIds.first();
        zuordnung.fill(id);
    } else {
        QStringList namen;
        for (const TMCKonto& k : r.konten)
            namen << k.name.trimmed();
        for (int b = 0; b < r.bestaende.size(); ++b) {
            const int wahl = fragen.kontoFuerBestand ? fragen.kontoFuerBestand(r.bestaende[b], namen) : -1;
            zuordnung[b] = wahl >= 0 && wahl < kontoIds.size() ? kontoIds[wahl] : 0;
        }
    }
    QList<int> auswahl;
    for (int i = 0; i < r.auftraege.size(); ++i)
        if (zuordnung.value(r.auftraege[i].bestand) > 0)
            auswahl << i;
    if (auswahl.isEmpty())
        return;

    auto* termine = GlobalDzoAs<TDZOTermine>(GlobalDzo::Termine);
    auto* buchungen = GlobalDzoAs<TDzoBuchung>(GlobalDzo::Buchung);
    auto* korb = GlobalDzoAs<TDzoAusgangskorb>(GlobalDzo::Ausgangskorb);
    const int vorlauf = ObjUser().GetInt(K("Vorlauf"));
    const double jetztTag = toDayNumber(jetzt);
    const QDate heute = jetzt.date();
    int termineNeu = 0, auftraegeNeu = 0, doppelt = 0;
    std::int64_t summe = 0;

    // An order or schedule the database holds already (the same folder imported again).
    auto schonDa = [](const QString& sql, std::initializer_list<entities::TBoundValue> werte) {
        auto q = entities::NamedSql(GlobalDatabase, QStringLiteral("McAuftragDa"));
        return entities::FirstFloat(q.get(), sql, werte, 0) > 0;
    };

    TImportSchritte s;
    s.anzahl = int(auswahl.size());
    s.start = [&] {
        termineNeu = auftraegeNeu = doppelt = 0;
        summe = 0;
    };
    s.buche = [&](int n, QString& grund) {
        const TMCAuftrag& a = r.auftraege[auswahl[n]];
        const TMCBestand& b = r.bestaende[a.bestand];
        const int konto = zuordnung[a.bestand];
        const QString kontoname = Konten()->GetKontonameByID(konto);
        if (fragen.fortschritt)
            fragen.fortschritt(n + 1, s.anzahl, QStringLiteral("Auftrag %1 von %2 wird importiert!").arg(auswahl[n] + 1).arg(s.anzahl));
        const QString zweck = a.zweck2.isEmpty() ? a.zweck1 : a.zweck1.leftJustified(27, QLatin1Char(' ')) + a.zweck2;
        const QString name = OhneSteuerzeichen(a.name.left(50)).trimmed();
        const int adressId = name.isEmpty() ? 0 : std::max(Adressen()->GetAdressIDByName(name, true), 0);
        const bool lastschrift = a.textSchluessel == QLatin1String("04") || a.textSchluessel == QLatin1String("05");
        const bool gutschrift = a.textSchluessel == QLatin1String("51") || a.textSchluessel == QLatin1String("53") ||
                                a.textSchluessel == QLatin1String("54");
        double betrag = 0;
        tKeyValueBearbeitung::TextToFloat(a.betrag, betrag);
        betrag = double(toCents(std::fabs(betrag))) / 100.0;
        const double signiert = lastschrift ? betrag : -betrag;
        const QDate start = parseDate(b.start), ende = parseDate(b.ende);
        const bool startDa = start.isValid() && start != QDate(1899, 12, 31), endeDa = ende.isValid() && ende != QDate(1899, 12, 31);

        if (startDa || endeDa) {
            if (schonDa(QStringLiteral("SELECT Count(*) FROM Termine WHERE KontoID=:k AND Titel=:t AND Empfaenger=:e AND abs(BetragEUR-(:b))<0.005;"),
                        {entities::BindInt(QStringLiteral("k"), konto), entities::BindText(QStringLiteral("t"), b.name),
                         entities::BindText(QStringLiteral("e"), name), entities::BindFloat(QStringLiteral("b"), signiert)})) {
                ++doppelt;
                return true;
            }
            bool woche = false;
            int turnus = 0;
            const bool rhythmus = McRhythmus(b.rhythmus, woche, turnus);
            const double startTag = startDa ? toDayNumber(start) : jetztTag;
            tKeyValueBearbeitung rq, an;
            rq.AddString(K("Aktion"), K("New"));
            rq.AddInteger(K("EmpfAdressID"), adressId);
            rq.AddString(K("EmpfBLZ"), a.blz);
            rq.AddString(K("EmpfKontonummer"), a.kontoNr);
            rq.AddString(K("Empfaenger"), name);
            rq.AddFloat(K("BetragEUR"), signiert);
            rq.AddString(K("Notiz"), OhneSteuerzeichen(a.notiz));
            rq.AddInteger(K("Vorlaufzeit"), vorlauf);
            rq.AddInteger(K("Art"), 10);
            rq.AddFloat(K("StartDatum"), startTag);
            rq.AddFloat(K("EndDatum"), endeDa ? toDayNumber(ende) : 0);
            rq.AddInteger(K("KontoID"), konto);
            if (rhythmus) {
                rq.AddBoolean(K("WocheMonat"), woche);
                rq.AddInteger(K("Turnus"), turnus);
            }
            rq.AddFloat(K("NextTermin"), NaechsterTermin(woche, rhythmus ? turnus : 0, endeDa ? toDayNumber(ende) : 0, startTag, jetztTag));
            rq.AddInteger(K("AnfangsTag"), startDa ? start.day() : heute.day());
            rq.AddString(K("Titel"), OhneSteuerzeichen(b.name));
            rq.AddString(K("Vorgang"), b.art);
            rq.AddString(K("Verwendungszwect1bis8"), OhneSteuerzeichen(zweck));
            rq.AddString(K("Inhaberkontoname"), kontoname);
            rq.AddString(K("Waehrung"), K("EUR"));
            termine->KvbFunktion(rq, an);
            if (!AntwortOk(an, grund))
                return false;
            ++termineNeu;
            return true;
        }
        if (a.status != QLatin1String("00") && a.status != QLatin1String("05"))
            return true;
        if (schonDa(QStringLiteral("SELECT Count(*) FROM Ausgangskorb WHERE KontoID=:k AND AkEmpfName=:e AND AkEmpfKtoNr=:n AND AkText=:t "
                                   "AND abs(AkBetrag-(:b))<0.005;"),
                    {entities::BindInt(QStringLiteral("k"), konto), entities::BindText(QStringLiteral("e"), name.left(27)),
                     entities::BindText(QStringLiteral("n"), a.kontoNr), entities::BindText(QStringLiteral("t"), OhneSteuerzeichen(zweck)),
                     entities::BindFloat(QStringLiteral("b"), lastschrift ? betrag : gutschrift ? -betrag : signiert)})) {
            ++doppelt;
            return true;
        }
        tKeyValueBearbeitung rq, an;
        rq.AddBoolean(K("FehlerNichtAnzeigen"), true);
        rq.AddString(K("Aktion"), K("New"));
        rq.AddString(K("Typ"), K("Buchung"));
        rq.AddBoolean(K("Import"), true);
        rq.AddInteger(K("EmpfAdressID"), adressId);
        rq.AddString(K("EmpfBLZ"), a.blz);
        rq.AddString(K("EmpfKontonummer"), a.kontoNr);
        rq.AddString(K("Empfaenger"), name);
        rq.AddString(K("Notiz"), OhneSteuerzeichen(a.notiz));
        rq.AddString(K("Buchungsdatum"), tKeyValueBearbeitung::FloatToText(jetztTag));
        rq.AddString(K("Valuta"), tKeyValueBearbeitung::FloatToText(jetztTag));
        rq.AddInteger(K("KontoId"), konto);
        rq.AddString(K("Waehrung"), K("EUR"));
        rq.AddInteger(K("Standort"), Standort::Auftrag);
        rq.AddString(K("BetragEur"), tKeyValueBearbeitung::FloatToText(signiert));
        rq.AddString(K("Vorgang"), b.art);
        rq.AddString(K("Verwendungszweck1bis8"), OhneSteuerzeichen(zweck));
        rq.AddString(K("Inhaberkontoname"), kontoname);
        if (lastschrift)
            rq.AddInteger(K("Art"), 2);
        else if (gutschrift)
            rq.AddInteger(K("Art"), 1);
        buchungen->ExecuteAktion(rq, an);
        // A refused booking gets no order.
        if (!AntwortOk(an, grund))
            return false;
        tKeyValueBearbeitung ar, aa;
        ar.AddString(K("Aktion"), K("New"));
        if (lastschrift) {
            ar.AddFloat(K("AkBetrag"), betrag);
            ar.AddInteger(K("BuchungsArt"), 2);
        } else if (gutschrift) {
            ar.AddFloat(K("AkBetrag"), -betrag);
            ar.AddInteger(K("BuchungsArt"), 1);
        } else {
            ar.AddInteger(K("Vorgang"), b.art == QLatin1String("Lastschrift") ? AkVorgang::Lastschrift : AkVorgang::Ueberweisung);
            ar.AddFloat(K("AkBetrag"), signiert);
        }
        ar.AddInteger(K("KontoId"), konto);
        ar.AddInteger(K("BuchungID"), an.GetIntegerDef(K("BuchungID"), 0));
        ar.AddFloat(K("AkDatum"), std::floor(jetztTag));
        // Orders from another program's files wait for the user's release in the online centre.
        ar.AddInteger(K("AkAktiv"), AkAktiv::Wartend);
        ar.AddString(K("KontoName"), kontoname);
        ar.AddString(K("AkKontoName"), kontoname);
        ar.AddString(K("AkEmpfName"), name.left(27));
        ar.AddString(K("AkEmpfBlz"), a.blz);
        ar.AddString(K("AkEmpfKtoNr"), a.kontoNr);
        ar.AddString(K("AkBetragWaehrung"), K("EUR"));
        ar.AddString(K("AkText"), OhneSteuerzeichen(zweck));
        korb->KvbFunktion(ar, aa);
        if (!AntwortOk(aa, grund))
            return false;
        ++auftraegeNeu;
        summe += toCents(ar.GetFloat(K("AkBetrag"), 0));
        return true;
    };
    s.ende = [&] {
        QSet<int> k(zuordnung.cbegin(), zuordnung.cend());
        for (int id : k)
            if (id > 0)
                KontoNeuBerechnen(id, 0);
    };
    const TImportErgebnis e = FuehreImportAus(s);
    erg.termine += termineNeu;
    erg.auftraege += auftraegeNeu;
    erg.auftragSumme += summe;
    erg.auftraegeDoppelt += doppelt;
    for (const TAbgelehnt& a : e.abgelehnt)
        erg.meldungen << QStringLiteral("Auftrag %1 nicht importiert: %2").arg(auswahl[a.nummer - 1] + 1).arg(a.text);
}

} // namespace

QString TMCErgebnis::Zusammenfassung() const
{
    QStringList z;
    z << QStringLiteral("Konten: %1 neu angelegt, %2 bereits vorhanden.").arg(kontenNeu).arg(kontenGefunden);
    z << QStringLiteral("Empfänger: %1 neu angelegt.").arg(adressenNeu);
    z << QStringLiteral("Kontoauszüge: %1 Umsätze und %2 Eröffnungssalden gebucht, %3 bereits vorhandene Umsätze übersprungen.")
             .arg(buchungen)
             .arg(eroeffnungen)
             .arg(doppelt);
    if (dateienBekannt == 1)
        z << QStringLiteral("1 Kontoauszugdatei wurde bereits früher importiert und übersprungen.");
    else if (dateienBekannt > 1)
        z << QStringLiteral("%1 Kontoauszugdateien wurden bereits früher importiert und übersprungen.").arg(dateienBekannt);
    z << QStringLiteral("Aufträge: %1 Terminzahlungen angelegt; %2 Aufträge über zusammen %3 EUR zurückgestellt in den Ausgangskorb gelegt "
                        "(Freigabe im Online-Center); %4 bereits vorhandene übersprungen.")
             .arg(termine)
             .arg(auftraege)
             .arg(CentsText(auftragSumme), QString::number(auftraegeDoppelt));
    if (!meldungen.isEmpty())
        z << QString() << QStringLiteral("Hinweise:") << meldungen;
    return z.join(QStringLiteral("\r\n"));
}

bool McRhythmus(const QString& rhythmus, bool& wocheMonat, int& turnus)
{
    static const struct {
        const char* name;
        bool woche;
        int turnus;
    } kTabelle[] = {{"wöchentlich", true, 1},     {"halbmonatlich", true, 2}, {"monatlich", false, 1}, {"zweimonatlich", false, 2},
                    {"dreimonatlich", false, 3}, {"halbjährlich", false, 6}, {"jährlich", false, 12}, {"variabel", false, 1}};
    for (const auto& t : kTabelle)
        if (rhythmus == QString::fromUtf8(t.name)) {
            wocheMonat = t.woche;
            turnus = t.turnus;
            return true;
        }
    return false;
}

double NaechsterTermin(bool woechentlich, int intervall, double ende, double start, double jetzt)
{
    if (start < 1)
        return jetzt;
    const QDate endeTag = ende < 1 ? QDate(3000, 12, 31) : dateFromDayNumber(ende);
    const QDate s = dateFromDayNumber(start), j = dateFromDayNumber(jetzt);
    QDate d = s;
    // Without an interval the schedule runs once, on its start.
    for (int k = 1; intervall > 0 && j > d; ++k)
        d = woechentlich ? s.addDays(qint64(7) * intervall * k) : s.addMonths(intervall * k);
    return d > endeTag ? 0 : toDayNumber(d);
}

void AktualisiereBankparameter(const TMCFragen& fragen, const QList<int>& neueKonten)
{
    auto offline = [&] {
        for (int id : neueKonten)
            Konten()->SetOfflineById(id);
    };
    if (!fragen.bankparameter || !fragen.bankparameter()) {
        offline();
        return;
    }
    const auto& setup = shell::ShellDienste().SetupOnlineKonten;
    if (!setup) {
        MsgBox(QStringLiteral("Es konnte keine Internet-Verbindung aufgebaut werden. Alle Ihre Online Konten werden nun auf die Zugangsart "
                              "\"Offline\" umgestellt. Bitte überprüfen Sie Ihre Interneteinstellungen und aktualisieren Sie später manuell "
                              "Ihre Konten unter \"Wechseln zu/Kontoverwaltung\"."),
               mtInformation, mbOk);
        offline();
        return;
    }
    if (ObjUser().GetText(K("Datentresorname")).isEmpty())
        shell::ShowFormDTPasswort(1);
    const QString tresor = ObjUser().GetText(K("Datentresorname"));
    tKeyValueBearbeitung rq;
    rq.AddString(K("Aktion"), K("New"));
    auto q = entities::NamedSql(GlobalDatabase, QStringLiteral("McAlleKonten"));
    QList<int> ids;
    if (entities::OpenBound(q.get(), QStringLiteral("SELECT KontoID FROM KontoIntern ORDER BY KontoID;"), {}))
        for (TVXDataSet* ds = q->GetDataSet(); !ds->Eof(); ds->Next())
            ids << ds->Field(0).AsInteger();
    q->Close();
    int n = 0;
    for (int id : ids) {
        if (!Konten()->Seek(id))
            continue;
        ++n;
        QString nr = Konten()->GetKontonummer();
        if (nr.size() < 10 && fragen.fuehrendeNullen && fragen.fuehrendeNullen(nr))
            nr = nr.rightJustified(10, QLatin1Char('0'));
        rq.AddIntegerIdx(K("KontoId"), id, n);
        rq.AddStringIdx(K("Blz"), Konten()->GetBLZ(), n);
        rq.AddStringIdx(K("KontoNr"), nr, n);
        rq.AddIntegerIdx(K("AdressId1"), Konten()->GetAdressID(), n);
        rq.AddStringIdx(K("KontoName"), Konten()->GetKontoname(), n);
        rq.AddStringIdx(K("KontoWaehrung"), Konten()->GetKontoWaehrung(), n);
        rq.AddIntegerIdx(K("KontoTyp"), Konten()->GetKontoTyp(), n);
        rq.AddIntegerIdx(K("ZugangsArt"), Konten()->GetOnlineZugang(), n);
        // The account's access data go into the data vault.
        if (!tresor.isEmpty() && Konten()->GetOnlineZugang() != -1) {
            if (!shell::TresorIsOpen()) {
                MsgBox(QStringLiteral("Die Parameter für das Konto \"%1\" müssen nun in den Datentresor übertragen werden. Da Sie kein "
                                      "Datentresorkennwort hinterlegt haben, werden Sie im folgenden Dialog aufgefordert, sich an dem "
                                      "Datentresor \"%2\" anzumelden.")
                           .arg(Konten()->GetKontoname(), tresor),
                       mtInformation, mbOk);
                shell::TresorOpen(false);
            }
            shell::TresorInsertEntry(Konten()->GetKontoname(), nr, Konten()->GetBLZ(), Konten()->GetOnlineZugang(), Konten()->GetKontoWaehrung());
        }
    }
    try {
        setup(rq.GetText());
    } catch (const std::exception&) {
        MsgBox(QStringLiteral("Fehler bei der Aktualisierung der Bankparameter!"), mtInformation, mbOk);
    }
}

TMCErgebnis ImportModernCash(const QString& ordner, const TMCFragen& fragen, const QDateTime& jetzt)
{
    TMCErgebnis erg;
    const TOmikron r(ordner);
    if (!r.Ok()) {
        erg.meldungen << r.Fehler();
        return erg;
    }
    erg.gelesen = true;
    for (const QString& b : r.abgelehnteBestaende)
        erg.meldungen << QStringLiteral("Der Bestand \"%1\" nennt keine Auftragsdatei dieses Ordners und wurde übersprungen.").arg(b);
    // One run: accounts, payees, statements and orders together or nothing. An attempt that a
    // refused turnover ends is rolled back whole, so it writes its accounts and payees anew.
    const TMCErgebnis anfang = erg;
    QList<int> kontoIds;
    TAuszugsPlan plan;
    const auto vorher = [&] {
        erg = anfang;
        kontoIds = ImportKonten(r, erg, fragen);
        ImportEmpfaenger(r, erg, fragen);
        plan = PlaneAuszuege(r, erg, fragen);
    };
    qint64 umfang = 0;
    for (const QString& a : r.auszuege)
        umfang += QFileInfo(a).size();
    BucheAuszuege(vorher, plan, erg, fragen, umfang, [&] { ImportAuftraege(r, kontoIds, fragen, jetzt, erg); });
    return erg;
}

} // namespace px::exchange
