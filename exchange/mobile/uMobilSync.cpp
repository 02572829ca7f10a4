#include "exchange/mobile/uMobilSync.h"

#include "exchange/mobile/uAuftragZurueckgestellt.h"

#include "base/Globals.h"
#include "base/MsgBox.h"
#include "base/NumberDate.h"
#include "base/NumberHelpers.h"
#include "base/PaymentTexts.h"
#include "data/database/uDzoDatabase.h"
#include "entities/addresses/uDzoAdressen.h"
#include "entities/bookings/uDzoBuchung.h"
#include "entities/online/uDzoAusgangskorb.h"
#include "entities/uDzoSql.h"
#include "platform/CodePage.h"
#include "platform/Paths.h"
#include "platform/RegularFile.h"
#include "platform/Registry.h"
#include "shell/global/uGlobalRoutines.h"
#include "shell/global/uHinweis.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>
#include <QSet>

namespace px::exchange {

namespace {

const QString kCeKey = QStringLiteral("\\Software\\Microsoft\\Windows CE Services");
const QString kHinweisTitel = QStringLiteral("Korvani Pennox Mobil");
constexpr qint64 kMaxTransaktionsDatei = 8 * 1024 * 1024;
constexpr int kMaxBuchungen = 20;

int FelderJeSatz(int kind) { return kind == 1 ? 9 : 10; }

// Field positions (from 0) of date, amount, name, account, bank code, account number, purpose 1 and 2.
struct TFeldLage {
    int datum, betrag, name, konto, blz, kontonr, zweck1, zweck2;
};
TFeldLage Lage(int kind)
{
    if (kind == 1)
        return {0, 1, 2, 3, 4, 5, 7, 8};
    return {0, 7, 2, 1, 4, 3, 8, 9};
}

bool SchreibeGeschuetzt(const QString& pfad, const QByteArray& bytes, QString& fehler)
{
    QSaveFile f(pfad);
    if (!f.open(QIODevice::WriteOnly)) {
        fehler = QStringLiteral("%1: %2").arg(pfad, f.errorString());
        return false;
    }
    // Balances and bookings are for the user's eyes only.
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (f.write(bytes) != bytes.size() || !f.commit()) {
        fehler = QStringLiteral("%1: %2").arg(pfad, f.errorString());
        return false;
    }
    if (!QFile::setPermissions(pfad, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        fehler = QStringLiteral("%1: Die Zugriffsrechte konnten nicht gesetzt werden.").arg(pfad);
        return false;
    }
    return true;
}

QByteArray Kodiere(int kind, const QStringList& zeilen)
{
    if (kind == 1) {
        QByteArray b;
        for (const QString& z : zeilen)
            b += platform::encode(z, platform::CodePage::Windows1252) + "\r\n";
        return b;
    }
    QString text;
    for (const QString& z : zeilen)
        text += z + QStringLiteral("\r\n");
    return QByteArray("\xFF\xFE", 2) + platform::encode(text, platform::CodePage::Utf16LE);
}

QString Betrag2(double v) { return germanLocale().toString(RoundTo(2, v), 'f', 2); }

struct TKonto {
    int id = 0;
    QString name, blz, nr, waehrung;
    double stand = 0;
    int typ = 0;
    int zugang = 0;
};

QList<TKonto> Konten()
{
    QList<TKonto> l;
    auto q = entities::NamedSql(GlobalDatabase, QStringLiteral("MobilKonten"));
    if (!entities::OpenBound(q.get(),
                             QStringLiteral("SELECT KontoID, Kontoname, BLZ, Kontonummer, KontoWaehrung, Kontostand, KontoTyp, OnlineZugang "
                                            "FROM KontoIntern ORDER BY KontoID"),
                             {}))
        return l;
    TVXDataSet* d = q->GetDataSet();
    for (int r = 0; r < d->RecordCount(); ++r)
        l.append({d->FieldAt(r, 0).AsInteger(), d->FieldAt(r, 1).AsString(), d->FieldAt(r, 2).AsString(), d->FieldAt(r, 3).AsString(),
                  d->FieldAt(r, 4).AsString(), d->FieldAt(r, 5).AsFloat(), d->FieldAt(r, 6).AsInteger(), d->FieldAt(r, 7).AsInteger()});
    return l;
}

QList<TKonto> KontenFuer(int kind)
{
    QList<TKonto> l = Konten();
    if (kind == 2)
        l.removeIf([](const TKonto& k) { return k.typ >= 400; });
    return l;
}

TMobilPruefliste& Pruefliste()
{
    static TMobilPruefliste f;
    return f;
}

} // namespace

TMobilGeraet MobilGeraet(int kind)
{
    TMobilGeraet g;
    g.kind = kind;
    const bool pda = kind == 1;
    g.name = pda ? QStringLiteral("Pocket PC") : QStringLiteral("Nokia 9210");
    g.ordner = pda ? GetPocketPCFolder() : GetNokiaFolder();
    if (g.ordner.isEmpty())
        return g;
    g.konten = platform::joinPath(g.ordner, pda ? QStringLiteral("Konten") : QStringLiteral("Konten.txt"));
    g.buchungen = platform::joinPath(g.ordner, pda ? QStringLiteral("Buchungen") : QStringLiteral("Buchungen.txt"));
    g.transaktionen = platform::joinPath(g.ordner, pda ? QStringLiteral("Transaktionen") : QStringLiteral("Transaktionen.txt"));
    return g;
}


QString GetPocketPCFolder()
{
    platform::Registry reg;
    QString geraet;
    if (reg.openKey(kCeKey, false))
        geraet = reg.readString(QStringLiteral("Last Device"));
    if (geraet.isEmpty()) {
        platform::Registry partner;
        if (partner.openKey(kCeKey + QStringLiteral("\\Partners"), false) && !partner.keyNames().isEmpty()) {
            geraet = partner.keyNames().last();
            platform::regWriteString(platform::RegRoot::CurrentUser, kCeKey, QStringLiteral("Last Device"), geraet);
        }
    }
    if (!geraet.isEmpty()) {
        const QString ordner = platform::regReadString(platform::RegRoot::CurrentUser,
                                                       kCeKey + QStringLiteral("\\Partners\\") + geraet + QStringLiteral("\\Services\\Synchronization"),
                                                       QStringLiteral("Briefcase Path"));
        if (!ordner.isEmpty() && QFileInfo(ordner).isDir())
            return ordner;
    }
    return MobilAustauschordner();
}

QString GetNokiaFolder() { return MobilAustauschordner(); }

double ParseMobilDatum(const QString& text, bool& ok)
{
    QString t = text;
    t.replace(u'/', u'.');
    const double d = TextZuDatumZeit(t.left(19).trimmed(), -1);
    ok = d > 0;
    return ok ? d : 0;
}

QString TMobilTransaktion::Zweck() const { return PadVerwendungszweck(zweck1) + zweck2.trimmed(); }

TMobilDatei LiesMobilTransaktionen(int kind, const QByteArray& bytes)
{
    TMobilDatei d;
    QStringList felder;
    if (kind == 1) {
        QString text = platform::decode(bytes, platform::CodePage::Windows1252);
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        felder = text.split(u'\n');
        // The last line break ends the last line and opens none.
        if (!felder.isEmpty() && felder.last().isEmpty())
            felder.removeLast();
    } else {
        QByteArray b = bytes;
        if (b.startsWith("\xFF\xFE"))
            b.remove(0, 2);
        if (b.size() % 2)
            b.chop(1);
        QString text = platform::decode(b, platform::CodePage::Utf16LE);
        text.remove(QChar(0));
        felder = text.split(u'\n');
        // A field is ended by its line feed; what follows the last one is no field yet.
        const QString offen = felder.takeLast();
        if (!offen.isEmpty())
            d.rest << offen;
    }
    const int n = FelderJeSatz(kind);
    const TFeldLage l = Lage(kind);
    qsizetype i = 0;
    for (; i + n <= felder.size(); i += n) {
        TMobilTransaktion t;
        t.felder = felder.mid(i, n);
        QStringList f = t.felder;
        for (QString& x : f)
            if (x.endsWith(u'\r'))
                x.chop(1);
        t.datumText = f[l.datum];
        t.betragText = f[l.betrag];
        t.name = OhneSteuerzeichen(f[l.name]).trimmed();
        t.konto = f[l.konto];
        t.blz = OhneSteuerzeichen(f[l.blz]).trimmed();
        t.kontonummer = OhneSteuerzeichen(f[l.kontonr]).trimmed();
        t.zweck1 = OhneSteuerzeichen(f[l.zweck1]);
        t.zweck2 = OhneSteuerzeichen(f[l.zweck2]);
        t.datum = ParseMobilDatum(t.datumText, t.datumOk);
        QString betrag = t.betragText.trimmed();
        if (kind == 2)
            betrag.remove(u'.');
        t.betrag = StrToFloatDefTS(betrag, 0);
        d.saetze << t;
    }
    if (kind == 1)
        d.rest = felder.mid(i);
    else
        d.rest = felder.mid(i) + d.rest;
    return d;
}

QByteArray SchreibeMobilTransaktionen(int kind, const QList<TMobilTransaktion>& saetze, const QStringList& rest)
{
    QStringList felder;
    for (const TMobilTransaktion& t : saetze)
        felder += t.felder;
    if (kind == 1) {
        QByteArray b;
        for (const QString& f : felder + rest)
            b += platform::encode(f, platform::CodePage::Windows1252) + "\r\n";
        return b;
    }
    QString text;
    for (const QString& f : felder)
        text += f + u'\n';
    // An unfinished last field stays unfinished.
    for (qsizetype i = 0; i < rest.size(); ++i)
        text += rest[i] + (i + 1 < rest.size() ? QStringLiteral("\n") : QString());
    return QByteArray("\xFF\xFE", 2) + platform::encode(text, platform::CodePage::Utf16LE);
}

void PruefeMobilTransaktionen(QList<TMobilTransaktion>& saetze)
{
    const QList<TKonto> konten = Konten();
    for (TMobilTransaktion& t : saetze) {
        t.grund.clear();
        t.kontoId = 0;
        const QString name = t.konto.section(u'(', 0, 0).trimmed();
        for (const TKonto& k : konten)
            if (k.name.trimmed() == name) {
                t.kontoId = k.id;
                t.kontoname = k.name;
                t.online = k.zugang >= 1;
                break;
            }
        if (!t.datumOk)
            t.grund = QStringLiteral("Das Datum \"%1\" ist kein gültiges Datum.").arg(t.datumText);
        else if (t.kontoId <= 0)
            t.grund = QStringLiteral("Das Konto %1 konnte nicht gefunden werden!").arg(name);
    }
}

QString TMobilErgebnis::Zusammenfassung(const QList<TMobilTransaktion>& saetze) const
{
    QString s = lauf.Zusammenfassung();
    QStringList vorab;
    for (qsizetype i = 0; i < saetze.size(); ++i)
        if (!saetze[i].grund.isEmpty())
            vorab << QStringLiteral("Nr. %1: %2").arg(i + 1).arg(saetze[i].grund);
    if (!vorab.isEmpty())
        s += QStringLiteral("\r\n%1 nicht gebucht:\r\n").arg(vorab.size()) + vorab.join(QStringLiteral("\r\n"));
    if (auftraege > 0)
        s += QStringLiteral("\r\n%1 Aufträge liegen zurückgestellt im Ausgangskorb; Sie geben sie im Online-Center frei.").arg(auftraege);
    if (gebucht.size() < saetze.size())
        s += QStringLiteral("\r\nWas nicht gebucht wurde, bleibt in der Austauschdatei.");
    return s;
}

TMobilErgebnis ImportMobilTransaktionen(const QList<TMobilTransaktion>& saetze)
{
    TMobilErgebnis e;
    QList<int> offen;
    for (qsizetype i = 0; i < saetze.size(); ++i)
        if (saetze[i].grund.isEmpty())
            offen << int(i);
    if (offen.isEmpty())
        return e;
    auto* buchungen = GlobalDzoAs<TDzoBuchung>(GlobalDzo::Buchung);
    auto* adressen = GlobalDzoAs<TDZOAdressen>(GlobalDzo::Adressen);
    QSet<int> konten;
    int auftraege = 0;
    TImportSchritte s;
    s.anzahl = int(offen.size());
    s.start = [&] { auftraege = 0; };
    s.buche = [&](int k, QString& grund) {
        const TMobilTransaktion& t = saetze[offen[k]];
        konten.insert(t.kontoId);
        QString blz = t.blz, nr = t.kontonummer, gefunden;
        bool eigenes = false;
        int adressId = 0, buchungId = 0;
        adressen->FindOrCreateEmpfaenger(false, false, true, t.name, blz, nr, eigenes, adressId, buchungId, gefunden);
        const bool eingang = t.betrag >= 0;
        tKeyValueBearbeitung rq, an;
        rq.AddBoolean(QStringLiteral("FehlerNichtAnzeigen"), true);
        rq.AddString(QStringLiteral("Aktion"), QStringLiteral("New"));
        rq.AddString(QStringLiteral("Typ"), QStringLiteral("Buchung"));
        rq.AddBoolean(QStringLiteral("Import"), true);
        rq.AddInteger(QStringLiteral("KontoId"), t.kontoId);
        rq.AddString(QStringLiteral("Inhaberkontoname"), t.kontoname);
        rq.AddInteger(QStringLiteral("EmpfAdressID"), std::max(adressId, 0));
        if (!t.online) {
            rq.AddInteger(QStringLiteral("Standort"), Standort::Real);
            rq.AddString(QStringLiteral("Vorgang"), eingang ? QStringLiteral("Einzahlung") : QStringLiteral("Auszahlung"));
            rq.AddInteger(QStringLiteral("Art"), 9);
        } else {
            rq.AddInteger(QStringLiteral("Standort"), Standort::Auftrag);
            rq.AddInteger(QStringLiteral("Art"), eingang ? 2 : 1);
            rq.AddString(QStringLiteral("Vorgang"), eingang ? QStringLiteral("Lastschrift") : QStringLiteral("Überweisungsauftrag"));
        }
        rq.AddString(QStringLiteral("EmpfKontonummer"), t.kontonummer);
        rq.AddString(QStringLiteral("EmpfBLZ"), t.blz);
        rq.AddString(QStringLiteral("Empfaenger"), t.name);
        rq.AddString(QStringLiteral("Verwendungszweck1bis8"), t.Zweck());
        rq.AddString(QStringLiteral("Valuta"), tKeyValueBearbeitung::FloatToText(t.datum));
        rq.AddString(QStringLiteral("Buchungsdatum"), tKeyValueBearbeitung::FloatToText(t.datum));
        rq.AddString(QStringLiteral("Waehrung"), QStringLiteral("EUR"));
        rq.AddString(QStringLiteral("BetragEur"), tKeyValueBearbeitung::FloatToText(t.betrag));
        buchungen->ExecuteAktion(rq, an);
        if (!AntwortOk(an, grund))
            return false;
        if (!t.online)
            return true;
        // An order from a shared folder waits in the outbox until the user releases it.
        if (!AuftragZurueckstellen({t.kontoId, an.GetIntegerDef(QStringLiteral("BuchungID"), 0), eingang ? AkVorgang::Lastschrift : AkVorgang::Ueberweisung,
                                    t.datum, t.betrag, t.kontoname, t.name, t.blz, t.kontonummer, t.Zweck()},
                                   grund))
            return false;
        ++auftraege;
        return true;
    };
    s.ende = [&] {
        for (int k : konten)
            KontoNeuBerechnen(k, 0);
    };
    e.lauf = FuehreImportAus(s);
    QSet<int> abgelehnt;
    for (const TAbgelehnt& a : e.lauf.abgelehnt)
        abgelehnt.insert(a.nummer - 1);
    for (int k = 0; k < offen.size(); ++k)
        if (!abgelehnt.contains(k))
            e.gebucht << offen[k];
    // Refusals are numbered by the file's order in the summary.
    for (TAbgelehnt& a : e.lauf.abgelehnt)
        a.nummer = offen[a.nummer - 1] + 1;
    e.auftraege = auftraege;
    return e;
}

QByteArray MobilKontenDatei(int kind)
{
    QStringList z;
    for (const TKonto& k : KontenFuer(kind)) {
        if (kind == 1) {
            // Only a balance kept in Deutsche Mark is converted; other units (points) stay as they are.
            const bool dm = k.waehrung == QLatin1String("DEM") || k.waehrung == QLatin1String("DM");
            z << k.name << k.blz << k.nr << QString::number(RoundTo(2, dm ? DMInEuro(k.stand) : k.stand), 'f', 2).replace(u'.', u',');
        } else {
            z << k.name.left(20) << k.blz << k.nr << Betrag2(k.stand);
        }
    }
    return Kodiere(kind, z);
}

QByteArray MobilBuchungenDatei(int kind)
{
    QStringList z;
    auto q = entities::NamedSql(GlobalDatabase, QStringLiteral("MobilBuchungen"));
    for (const TKonto& k : KontenFuer(kind)) {
        if (!entities::OpenBound(q.get(),
                                 QStringLiteral("SELECT TOP 20 Valuta, Empfaenger, Verwendungszweck1bis8, BetragEUR FROM Buchung "
                                                "WHERE KontoID = :k AND Standort > 1 AND (SplittID = 0 OR SplittID IS NULL) "
                                                "ORDER BY Valuta DESC, BuchungID DESC"),
                                 {entities::BindInt(QStringLiteral("k"), k.id)}))
            continue;
        TVXDataSet* d = q->GetDataSet();
        for (int r = 0; r < d->RecordCount() && r < kMaxBuchungen; ++r) {
            const QString name = kind == 1 ? k.name : k.name.left(20);
            const QString empf = OhneSteuerzeichen(d->FieldAt(r, 1).AsString());
            z << name << formatDate(d->FieldAt(r, 0).AsFloat()) << (kind == 1 ? empf : empf.left(7))
              << (kind == 1 ? OhneSteuerzeichen(d->FieldAt(r, 2).AsString()) : QString()) << Betrag2(d->FieldAt(r, 3).AsFloat());
        }
        q->Close();
    }
    return Kodiere(kind, z);
}

bool ExportMobilDaten(int kind, QString& fehler)
{
    const TMobilGeraet g = MobilGeraet(kind);
    if (g.ordner.isEmpty())
        return true;
    shell::ShowHinweis(true, kHinweisTitel, QStringLiteral("Synchronisation der Konten für den Mobile-Client"));
    struct TZu {
        ~TZu() { shell::ShowHinweis(false, QString(), QString()); }
    } zu;
    if (!QDir().mkpath(g.ordner)) {
        fehler = QStringLiteral("Der Ordner %1 konnte nicht angelegt werden.").arg(g.ordner);
        return false;
    }
    return SchreibeGeschuetzt(g.konten, MobilKontenDatei(kind), fehler) && SchreibeGeschuetzt(g.buchungen, MobilBuchungenDatei(kind), fehler);
}

bool SyncMobilClient(int kind)
{
    const TMobilGeraet g = MobilGeraet(kind);
    if (g.ordner.isEmpty())
        return true;
    QString fehler;
    if (QFileInfo::exists(g.transaktionen)) {
        QByteArray bytes;
        QString grund;
        if (!platform::readRegularFile(g.transaktionen, kMaxTransaktionsDatei, bytes, grund)) {
            MsgBox(QStringLiteral("Die offenen Posten Ihres %1 konnten nicht gelesen werden:\r\n%2").arg(g.name, grund), mtError, mbOk);
            return false;
        }
        TMobilDatei d = LiesMobilTransaktionen(kind, bytes);
        if (!d.saetze.isEmpty() &&
            MsgBox(QStringLiteral("Es wurden noch offene Posten auf Ihrem ") + g.name + QStringLiteral(" gefunden.") + QStringLiteral("\r\n") +
                       QStringLiteral("Möchten Sie diese nun importieren?"),
                   mtInformation, mbYesNo) == mrYes) {
            PruefeMobilTransaktionen(d.saetze);
            const TMobilPruefliste& liste = MobilPruefliste();
            if (liste && liste(g, d.saetze)) {
                shell::ShowHinweis(true, kHinweisTitel, QStringLiteral("Synchronisation der Offenen Posten für den Mobile-Client"));
                TMobilErgebnis e;
                {
                    shell::TWarteCursor warte;
                    e = ImportMobilTransaktionen(d.saetze);
                }
                shell::ShowHinweis(false, QString(), QString());
                // Only what was booked leaves the device's file.
                QList<TMobilTransaktion> bleiben;
                for (qsizetype i = 0; i < d.saetze.size(); ++i)
                    if (!e.gebucht.contains(int(i)))
                        bleiben << d.saetze[i];
                if (!SchreibeGeschuetzt(g.transaktionen, SchreibeMobilTransaktionen(kind, bleiben, d.rest), fehler)) {
                    MsgBox(QStringLiteral("Die gebuchten offenen Posten konnten nicht aus der Austauschdatei entfernt werden:\r\n") + fehler, mtError,
                           mbOk);
                    return false;
                }
                MsgBox(e.Zusammenfassung(d.saetze), e.gebucht.size() == d.saetze.size() ? mtInformation : mtWarning, mbOk);
            }
        }
    }
    if (!ExportMobilDaten(kind, fehler)) {
        MsgBox(QStringLiteral("Die Daten für Ihren %1 konnten nicht geschrieben werden:\r\n%2").arg(g.name, fehler), mtError, mbOk);
        return false;
    }
    return true;
}

void SetMobilPruefliste(TMobilPruefliste f) { Pruefliste() = std::move(f); }
TMobilPruefliste& MobilPruefliste() { return Pruefliste(); }

void MobilNachDemOeffnen()
{
    for (int kind : {1, 2})
        if (IsMobilGeraetAktiv(kind))
            SyncMobilClient(kind);
}

void MobilVorDemSchliessen()
{
    for (int kind : {1, 2})
        if (IsMobilGeraetAktiv(kind)) {
            QString fehler;
            if (!ExportMobilDaten(kind, fehler))
                MsgBox(QStringLiteral("Die Daten für Ihren %1 konnten nicht geschrieben werden:\r\n%2").arg(MobilGeraet(kind).name, fehler), mtError,
                       mbOk);
        }
}

} // namespace px::exchange
