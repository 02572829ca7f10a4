#include "exchange/qif/uImportWriteQIF.h"

#include "base/MsgBox.h"
#include "base/NumberDate.h"
#include "base/NumberHelpers.h"
#include "base/PaymentTexts.h"
#include "data/database/uDzoDatabase.h"
#include "entities/addresses/uDzoAdressen.h"
#include "entities/bookings/uDzoBuchung.h"
#include "entities/categories/uDzoKategorie.h"
#include "exchange/common/uDateiKennung.h"
#include "exchange/tablecapture/uHTMLTable.h"
#include "shell/global/uGlobalRoutines.h"

#include <QDate>
#include <QFile>
#include <QHash>
#include <cmath>

namespace px::exchange {

namespace {

std::function<int(const QStringList&)>& Datumsfrage()
{
    static std::function<int(const QStringList&)> f;
    return f;
}

struct TTrenner {
    QChar dez = QLatin1Char(','), tsd = QLatin1Char('.');
    bool entschieden = false;
};

// Decides the separators from an amount that holds one; false when it holds none.
bool Entscheide(QStringView v, TTrenner& t)
{
    const qsizetype komma = v.lastIndexOf(QLatin1Char(',')), punkt = v.lastIndexOf(QLatin1Char('.'));
    if (komma < 0 && punkt < 0)
        return false;
    QChar dez;
    if (komma >= 0 && punkt >= 0) {
        dez = komma > punkt ? QLatin1Char(',') : QLatin1Char('.');
    } else {
        const QChar c = komma >= 0 ? QLatin1Char(',') : QLatin1Char('.');
        // The same mark twice groups thousands.
        dez = v.count(c) > 1 ? (c == QLatin1Char(',') ? QLatin1Char('.') : QLatin1Char(',')) : c;
    }
    t.dez = dez;
    t.tsd = dez == QLatin1Char(',') ? QLatin1Char('.') : QLatin1Char(',');
    t.entschieden = true;
    return true;
}

// Whole cents of an amount under the file's separators; nothing when the text contradicts them.
std::optional<qint64> Cents(QStringView roh, const TTrenner& t)
{
    QString v;
    for (const QChar c : roh)
        if (!c.isSpace())
            v += c;
    bool minus = false;
    qsizetype i = 0;
    if (i < v.size() && (v[i] == QLatin1Char('-') || v[i] == QLatin1Char('+'))) {
        minus = v[i] == QLatin1Char('-');
        ++i;
    }
    qint64 ganz = 0;
    QString nach;
    bool dezGesehen = false, ziffer = false;
    int gruppe = -1; // digits since the last thousands mark, -1 before the first
    for (; i < v.size(); ++i) {
        const QChar c = v[i];
        if (c.isDigit() && c.unicode() < 128) {
            ziffer = true;
            if (dezGesehen) {
                nach += c;
            } else {
                if (ganz > 99'999'999'999'999LL)
                    return std::nullopt;
                ganz = ganz * 10 + (c.unicode() - '0');
                if (gruppe >= 0)
                    ++gruppe;
            }
        } else if (c == t.dez && !dezGesehen) {
            if (gruppe >= 0 && gruppe != 3)
                return std::nullopt;
            dezGesehen = true;
        } else if (c == t.tsd && !dezGesehen) {
            if (!ziffer || (gruppe >= 0 && gruppe != 3))
                return std::nullopt;
            gruppe = 0;
        } else {
            return std::nullopt;
        }
    }
    if (!ziffer || (!dezGesehen && gruppe >= 0 && gruppe != 3))
        return std::nullopt;
    // Cents, the rest of the decimals rounded half away from zero.
    qint64 cents = ganz * 100;
    if (!nach.isEmpty()) {
        cents += (nach.size() > 0 ? nach[0].unicode() - '0' : 0) * 10 + (nach.size() > 1 ? nach[1].unicode() - '0' : 0);
        if (nach.size() > 2 && nach[2].unicode() >= '5')
            ++cents;
    }
    return minus ? -cents : cents;
}

int Jahr(const QString& t)
{
    if (t.isEmpty())
        return dateFromDayNumber(todayDayNumber()).year();
    const int y = t.toInt();
    if (t.size() > 2)
        return y;
    // The hundred years that begin 50 years before this one.
    const int basis = dateFromDayNumber(todayDayNumber()).year() - 50;
    int jahr = basis - basis % 100 + y;
    if (jahr < basis)
        jahr += 100;
    return jahr;
}

QString Feld(const QString& v, int von, int laenge) { return v.mid(von, laenge); }

} // namespace

void TImportWriteQIF::SetDatumsfrage(std::function<int(const QStringList&)> frage) { Datumsfrage() = std::move(frage); }

double TQifLeser::MwstSatzAusVATCode(const QString& kategorie, const QString& unterkategorie)
{
    bool ok = false;
    const double genau = QString(unterkategorie).replace(QLatin1Char(','), QLatin1Char('.')).trimmed().toDouble(&ok);
    if (ok && !unterkategorie.trimmed().isEmpty())
        return genau;
    const QString k = kategorie.trimmed();
    if (k.size() < 2)
        return 16;
    const QChar letztes = k.back();
    double satz = letztes.isDigit() && letztes.unicode() < 128 ? 17 + (letztes.unicode() - '0') : 16;
    if (k.size() >= 3) {
        const QChar c = k[k.size() - 3];
        if (c == QLatin1Char('B'))
            satz = 0;
        else if (c == QLatin1Char('H'))
            satz /= 2;
    }
    return satz;
}

std::optional<TQifDatei> TQifLeser::Lies(const QString& text)
{
    m_fehler.clear();
    m_abgebrochen = false;
    QStringList zeilen = text.split(QLatin1Char('\n'));
    for (QString& z : zeilen)
        if (z.endsWith(QLatin1Char('\r')))
            z.chop(1);
    qsizetype kopf = -1;
    for (qsizetype i = 0; i < zeilen.size(); ++i)
        if (zeilen[i].trimmed().toUpper().startsWith(QLatin1String("!TYPE:"))) {
            kopf = i;
            break;
        }
    if (kopf < 0) {
        m_fehler = QStringLiteral("Die Datei ist keine QIF-Datei: die Zeile \"!Type:\" fehlt.");
        return std::nullopt;
    }
    const QString typ = zeilen[kopf].toLower();
    bool bekannt = false;
    for (const char* w : {"bank", "ccard", "cash", "oth a", "oth l", "invst"})
        bekannt = bekannt || typ.contains(QLatin1String(w));
    if (!bekannt) {
        m_fehler = QStringLiteral("Zeile %1: die Datei enthält keine Buchungen (%2).").arg(kopf + 1).arg(zeilen[kopf].trimmed());
        return std::nullopt;
    }

    // Date lines: every character but digits and "." becomes "."; then the day/month order once.
    struct TDatum {
        qsizetype zeile;
        QStringList teile;
    };
    QList<TDatum> daten;
    bool tagZuerst = true, entschieden = false, nichtIso = false;
    for (qsizetype i = kopf + 1; i < zeilen.size(); ++i) {
        const QString& z = zeilen[i];
        if (z.isEmpty() || (z[0] != QLatin1Char('D') && z[0] != QLatin1Char('d')))
            continue;
        QString n = z.mid(1);
        for (QChar& c : n)
            if (!(c.isDigit() && c.unicode() < 128) && c != QLatin1Char('.'))
                c = QLatin1Char('.');
        const QStringList teile = n.split(QLatin1Char('.'), Qt::SkipEmptyParts);
        daten.append({i, teile});
        if (teile.size() < 2 || teile[0].size() == 4)
            continue;
        nichtIso = true;
        if (entschieden)
            continue;
        const int a = teile[0].toInt(), b = teile[1].toInt();
        if (a > 12 && b <= 12) {
            tagZuerst = true;
            entschieden = true;
        } else if (b > 12 && a <= 12) {
            tagZuerst = false;
            entschieden = true;
        }
    }
    if (!entschieden && nichtIso) {
        const int antwort = frage ? frage(zeilen.mid(kopf + 1, 200)) : 0;
        if (antwort < 0) {
            m_abgebrochen = true;
            m_fehler = QStringLiteral("Der Import wurde abgebrochen.");
            return std::nullopt;
        }
        tagZuerst = antwort == 0;
    }
    QHash<qsizetype, double> datumVon;
    for (const TDatum& d : daten) {
        QDate q;
        const QStringList& t = d.teile;
        if (t.size() >= 3 && t[0].size() == 4) {
            q = QDate(t[0].toInt(), t[1].toInt(), t[2].toInt());
        } else if (t.size() >= 2 && t[0].size() <= 2 && t[1].size() <= 2 && (t.size() < 3 || t[2].size() <= 4)) {
            const int a = t[0].toInt(), b = t[1].toInt();
            q = QDate(Jahr(t.size() >= 3 ? t[2] : QString()), tagZuerst ? b : a, tagZuerst ? a : b);
        }
        if (!q.isValid()) {
            m_fehler = QStringLiteral("Zeile %1: ungültiges Datum \"%2\".").arg(d.zeile + 1).arg(zeilen[d.zeile]);
            return std::nullopt;
        }
        datumVon.insert(d.zeile, toDayNumber(q));
    }

    // Separators from the first amount that holds one.
    TTrenner trenner;
    for (qsizetype i = kopf + 1; i < zeilen.size() && !trenner.entschieden; ++i) {
        const QString& z = zeilen[i];
        if (!z.isEmpty() && QStringLiteral("TtUu$").contains(z[0]))
            Entscheide(QStringView(z).mid(1).trimmed(), trenner);
    }

    TQifDatei datei;
    TQifSatz cur;
    QList<TQifSatz> teile;
    bool belegt = false, betragGelesen = false;
    QString splitKat, splitUnter, splitZ1, splitZ2;
    int nummer = 1;
    bool ueberweisung = false, lastschrift = false;
    auto vorgang = [&](qint64 c) -> QString {
        if (ueberweisung)
            return QStringLiteral("Überweisung");
        if (lastschrift)
            return QStringLiteral("Lastschrift");
        return c > 0 ? QStringLiteral("Zahlungseingang") : c < 0 ? QStringLiteral("Zahlungsausgang") : QString();
    };
    auto kategorieTeilen = [](const QString& v, QString& k, QString& u) {
        const qsizetype p = v.indexOf(QLatin1Char(':'));
        k = p < 0 ? v : v.left(p);
        u = p < 0 ? QString() : v.mid(p + 1);
        if (v.trimmed().compare(QLatin1String("keine"), Qt::CaseInsensitive) == 0) {
            k.clear();
            u.clear();
        }
    };
    auto abschliessen = [&] {
        if (belegt) {
            cur.nummer = nummer;
            cur.vorgang = vorgang(cur.cents);
            datei.saetze.append(cur);
            for (TQifSatz& t : teile) {
                t.nummer = nummer;
                t.vorgang = cur.vorgang;
                t.datum = cur.datum;
                datei.saetze.append(t);
            }
            ++nummer;
        }
        cur = TQifSatz{};
        teile.clear();
        belegt = betragGelesen = ueberweisung = lastschrift = false;
        splitKat.clear();
        splitUnter.clear();
        splitZ1.clear();
        splitZ2.clear();
    };
    for (qsizetype i = kopf + 1; i < zeilen.size(); ++i) {
        const QString& z = zeilen[i];
        if (z.trimmed() == QLatin1String("^")) {
            abschliessen();
            continue;
        }
        if (z.isEmpty() || z[0] == QLatin1Char('!'))
            continue;
        const QChar code = z[0].toUpper();
        const QString wert = z.mid(1, kMaxZeichen);
        auto betrag = [&]() -> std::optional<qint64> {
            const std::optional<qint64> c = Cents(QStringView(wert).trimmed(), trenner);
            if (!c)
                m_fehler = QStringLiteral("Zeile %1: der Betrag \"%2\" passt nicht zu den Trennzeichen der Datei (Dezimalzeichen \"%3\").")
                               .arg(i + 1)
                               .arg(wert.trimmed())
                               .arg(trenner.dez);
            return c;
        };
        switch (code.unicode()) {
        case 'D':
            cur.datum = datumVon.value(i, 0);
            belegt = true;
            break;
        case 'T':
        case 'U': {
            const std::optional<qint64> c = betrag();
            if (!c)
                return std::nullopt;
            if (!betragGelesen)
                cur.cents = *c;
            betragGelesen = belegt = true;
            break;
        }
        case 'P':
            cur.empfaenger = wert.left(255);
            belegt = true;
            break;
        case 'M': {
            const QString m = wert.trimmed();
            cur.zweck1 = splitZ1 = Feld(m, 0, 216);
            cur.zweck2 = splitZ2 = Feld(m, 216, 216);
            belegt = true;
            break;
        }
        case 'A':
            cur.adresse = (cur.adresse.isEmpty() ? wert : cur.adresse + QLatin1Char(' ') + wert).left(255);
            belegt = true;
            break;
        case 'L':
            if (wert.startsWith(QLatin1Char('['))) {
                QString& ziel = cur.zweck2.isEmpty() ? cur.zweck1 : cur.zweck2;
                ziel = (ziel.isEmpty() ? wert : ziel + QLatin1Char(' ') + wert).left(255);
                cur.kategorie = QStringLiteral("Umbuchung");
                cur.unterkategorie.clear();
            } else {
                kategorieTeilen(wert, cur.kategorie, cur.unterkategorie);
            }
            splitKat = cur.kategorie;
            splitUnter = cur.unterkategorie;
            belegt = true;
            break;
        case 'N': {
            const QString n = wert.toUpper();
            if (n.contains(QStringLiteral("ÜONL")))
                ueberweisung = true;
            else if (n.contains(QLatin1String("LONL")))
                lastschrift = true;
            break;
        }
        case 'S':
            kategorieTeilen(wert, splitKat, splitUnter);
            break;
        case 'E':
            splitZ1 = Feld(wert, 0, 216);
            splitZ2 = Feld(wert, 216, 216);
            break;
        case '$': {
            const std::optional<qint64> c = betrag();
            if (!c)
                return std::nullopt;
            TQifSatz t = cur;
            t.cents = *c;
            t.art = 24;
            t.kategorie = splitKat;
            t.unterkategorie = splitUnter;
            t.zweck1 = splitZ1;
            t.zweck2 = splitZ2;
            teile.append(t);
            belegt = true;
            break;
        }
        default: break;
        }
    }
    abschliessen();

    // VAT splits fold into the part before them (and into the transaction when it was written as a
    // single booking with VAT).
    QList<TQifSatz>& s = datei.saetze;
    QHash<int, int> anzahl;
    for (const TQifSatz& r : std::as_const(s))
        ++anzahl[r.nummer];
    for (qsizetype i = s.size() - 1; i >= 0;) {
        if (!s[i].kategorie.contains(QLatin1String("_VATCode_")) || i == 0 || s[i - 1].nummer != s[i].nummer) {
            --i;
            continue;
        }
        const int n = s[i].nummer;
        const int g = anzahl.value(n);
        const double satz = MwstSatzAusVATCode(s[i].kategorie, s[i].unterkategorie);
        s[i - 1].mwst = satz;
        s[i - 1].cents += s[i].cents;
        s.removeAt(i);
        --anzahl[n];
        const qsizetype j = i - 1;
        if (j > 0 && s[j - 1].nummer == n && s[j - 1].art == 7 && g < 4) {
            s[j - 1].mwst = satz;
            s.removeAt(j);
            --anzahl[n];
            i = j - 1;
        } else {
            i = j - 1;
        }
    }
    // The first record of a transaction with parts becomes the split head.
    for (qsizetype i = 0; i < s.size(); ++i)
        if (s[i].art == 7 && i + 1 < s.size() && s[i + 1].nummer == s[i].nummer) {
            s[i].art = 24;
            s[i].kategorie = QStringLiteral("1");
            s[i].unterkategorie.clear();
        }
    for (const TQifSatz& r : std::as_const(s))
        datei.ohneDatum = datei.ohneDatum || r.datum <= 0;
    return datei;
}

int TImportWriteQIF::Import()
{
    m_ergebnis = TImportErgebnis{};
    m_fehler.clear();
    QFile f(m_fileName);
    if (!f.open(QIODevice::ReadOnly)) {
        m_fehler = QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden.").arg(m_fileName);
        return 1;
    }
    if (f.size() > TQifLeser::kMaxBytes) {
        m_fehler = QStringLiteral("Die Datei ist zu groß.");
        return 1;
    }
    const QByteArray inhalt = f.readAll();
    TQifLeser leser;
    leser.frage = Datumsfrage();
    std::optional<TQifDatei> datei = leser.Lies(THTMLTable::DecodeCsv(inhalt));
    if (!datei) {
        m_fehler = leser.Fehler();
        return 1;
    }
    double ab = m_importAb;
    if (datei->ohneDatum) {
        if (MsgBox(QStringLiteral("Die QIF Datei enthält keine Informationen zum Buchungsdatum, \r\nmöchten Sie stattdessen das aktuelle Datum eintragen?"),
                   mtConfirmation, mbOkCancel) != mrOk) {
            m_fehler = QStringLiteral("Der Import wurde abgebrochen.");
            return 1;
        }
        ab = todayDayNumber();
        for (TQifSatz& r : datei->saetze)
            r.datum = ab;
    }
    // Record by record: a file sorted newest first keeps its older part out, not its newer one.
    QList<TQifSatz> saetze;
    for (const TQifSatz& r : std::as_const(datei->saetze))
        if (std::floor(r.datum) >= std::floor(ab))
            saetze.append(r);
    if (saetze.isEmpty()) {
        MsgBox(QStringLiteral("Es wurden keine Buchungen für den Import gefunden,\r\nbitte überprüfen Sie das Datum."), mtInformation, mbOk);
        return 2;
    }
    const QString kennung = DateiFingerabdruck(inhalt);
    if (!DateiErneutImportieren(m_kontoId, kennung, m_fileName))
        return 2;

    auto* buchungen = GlobalDzoAs<TDzoBuchung>(GlobalDzo::Buchung);
    auto* adressen = GlobalDzoAs<TDZOAdressen>(GlobalDzo::Adressen);
    auto* kategorien = GlobalDzoAs<TDzoKategorie>(GlobalDzo::Kategorie);
    QHash<QString, std::pair<int, QString>> empfCache, katCache;
    bool baumGeleert = false;
    int kopfId = 0, kopfNummer = -1;
    double fruehestes = 0;
    TTagesVersatz versatz;
    QHash<int, double> datumVonNummer;

    auto kategorie = [&](QString kat, QString unter) -> std::pair<int, QString> {
        if (kat.isEmpty() && !unter.isEmpty()) {
            kat = unter;
            unter.clear();
        }
        kat = kat.trimmed();
        if (kat.isEmpty())
            return {0, QStringLiteral("Keine")};
        const QString key = kat + QChar(0x1f) + unter;
        auto it = katCache.constFind(key);
        if (it != katCache.cend())
            return *it;
        if (m_modus == QifKategorieModus::Ersetzen && !baumGeleert) {
            shell::ClearBaumZuordnung(1);
            baumGeleert = true;
        }
        std::pair<int, QString> erg;
        if (!unter.contains(QLatin1Char(':'))) {
            const QString u = unter.trimmed();
            erg = {kategorien->FindOrCreateKategoriePfad(kat, u), u.isEmpty() ? kat : u};
        } else {
            int id = kategorien->FindOrCreateKategoriePfad(kat, QString());
            QString name = kat;
            for (const QString& stufe : unter.split(QLatin1Char(':'))) {
                const QString n = stufe.trimmed();
                if (n.isEmpty())
                    continue;
                int unterId = kategorien->FindKategorieID(n, 1, id);
                if (unterId < 0)
                    unterId = kategorien->AddKategorie(id, 1, QString(), n);
                id = unterId;
                name = n;
            }
            erg = {id, name};
        }
        katCache.insert(key, erg);
        return erg;
    };

    TImportSchritte s;
    s.anzahl = int(saetze.size());
    s.start = [&] {
        empfCache.clear();
        katCache.clear();
        baumGeleert = false;
        kopfId = 0;
        kopfNummer = -1;
        fruehestes = 0;
        versatz.Clear();
        datumVonNummer.clear();
    };
    s.abhaengige = [&](int i) {
        QList<int> l;
        if (saetze[i].art == 24 && saetze[i].kategorie == QLatin1String("1"))
            for (int k = i + 1; k < saetze.size() && saetze[k].nummer == saetze[i].nummer; ++k)
                l << k;
        return l;
    };
    s.buche = [&](int i, QString& grund) {
        const TQifSatz& r = saetze[i];
        const bool kopf = r.art == 24 && r.kategorie == QLatin1String("1");
        const bool teil = !kopf && r.art == 24;
        QString empf = RemoveQuotes(r.empfaenger).trimmed();
        if (empf.isEmpty())
            empf = QStringLiteral("unbekannt");
        auto e = empfCache.constFind(empf);
        if (e == empfCache.cend()) {
            QString blz, kto, gefunden;
            bool eigenes = false;
            int adressId = 0, buchungId = 0;
            adressen->FindOrCreateEmpfaenger(false, true, false, empf, blz, kto, eigenes, adressId, buchungId, gefunden);
            e = empfCache.insert(empf, {adressId, gefunden.isEmpty() ? empf : gefunden});
        }
        std::pair<int, QString> kat{0, QStringLiteral("Keine")};
        if (kopf)
            kat = {1, QStringLiteral("Splitbuchung")};
        else if (m_modus != QifKategorieModus::Keine)
            kat = kategorie(RemoveQuotes(r.kategorie), RemoveQuotes(r.unterkategorie));
        double datum = datumVonNummer.value(r.nummer, 0);
        if (datum <= 0) {
            datum = versatz.Naechster(r.datum);
            datumVonNummer.insert(r.nummer, datum);
        }
        if (fruehestes <= 0 || datum < fruehestes)
            fruehestes = datum;
        const double betrag = double(r.cents) / 100.0;
        tKeyValueBearbeitung rq, an;
        rq.AddBoolean(QStringLiteral("FehlerNichtAnzeigen"), true);
        rq.AddBoolean(QStringLiteral("Import"), true);
        rq.AddString(QStringLiteral("Aktion"), QStringLiteral("New"));
        rq.AddInteger(QStringLiteral("Art"), r.art);
        rq.AddString(QStringLiteral("Typ"), r.art == 7 ? QStringLiteral("1") : QStringLiteral("2"));
        rq.AddInteger(QStringLiteral("KontoId"), m_kontoId);
        rq.AddString(QStringLiteral("Inhaberkontoname"), m_kontoname);
        rq.AddString(QStringLiteral("Vorgang"), OhneSteuerzeichen(RemoveQuotes(r.vorgang)));
        rq.AddString(QStringLiteral("Waehrung"), m_waehrung);
        rq.AddString(QStringLiteral("Empfaenger"), OhneSteuerzeichen(e->second));
        rq.AddInteger(QStringLiteral("EmpfAdressID"), std::max(e->first, 0));
        rq.AddInteger(QStringLiteral("Standort"), Standort::Real);
        rq.AddInteger(QStringLiteral("KategorieID1"), kat.first);
        rq.AddString(QStringLiteral("Kategorie1"), OhneSteuerzeichen(kat.second));
        rq.AddString(QStringLiteral("Verwendungszweck1bis8"), OhneSteuerzeichen(RemoveQuotes(r.zweck1)));
        if (!r.zweck2.isEmpty())
            rq.AddString(QStringLiteral("Verwendungszweck9bis16"), OhneSteuerzeichen(RemoveQuotes(r.zweck2)));
        rq.AddString(QStringLiteral("Buchungsdatum"), tKeyValueBearbeitung::FloatToText(datum));
        rq.AddString(QStringLiteral("Valuta"), tKeyValueBearbeitung::FloatToText(datum));
        rq.AddString(QStringLiteral("BetragEur"),
                     tKeyValueBearbeitung::FloatToText(m_waehrung == QLatin1String("DEM") ? RoundTo(2, DMInEuro(betrag)) : betrag));
        rq.AddString(QStringLiteral("MwstSatz"), tKeyValueBearbeitung::FloatToText(r.mwst));
        rq.AddInteger(QStringLiteral("SplittID"), teil && kopfNummer == r.nummer ? kopfId : 0);
        buchungen->ExecuteAktion(rq, an);
        if (!AntwortOk(an, grund))
            return false;
        if (kopf) {
            kopfId = an.GetIntegerDef(QStringLiteral("BuchungID"), 0);
            kopfNummer = r.nummer;
        }
        return true;
    };
    s.ende = [&] {
        KontoNeuBerechnen(m_kontoId, fruehestes);
        DateiMerken(m_kontoId, kennung);
    };
    try {
        m_ergebnis = FuehreImportAus(s);
    } catch (const std::exception& e) {
        // Nothing of the run stays: the tree and every booking keep what they had.
        m_fehler = QString::fromUtf8(e.what());
        m_ergebnis = TImportErgebnis{};
        return 1;
    }
    return m_ergebnis.Erfolg() ? 0 : 1;
}

} // namespace px::exchange
