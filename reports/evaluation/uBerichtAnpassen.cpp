#include "reports/evaluation/uBerichtAnpassen.h"

#include "base/IdList.h"
#include "base/NumberDate.h"
#include "base/NumberHelpers.h"
#include "base/PaymentTexts.h"
#include "entities/reports/uDzoBerichte.h"

#include <QDate>

namespace px::reports {

const std::array<TBuchungsartBox, 11>& BuchungsartBoxen()
{
    static const std::array<TBuchungsartBox, 11> boxen{{
        {"Überweisung", {1}},
        {"Lastschrift", {2}},
        {"Dauerauftrag", {10, 11}},
        {"Eröffnungssaldo", {4}},
        {"Geldkarte", {21, 22}},
        {"Import", {7, 8, 14, 16, 17, 18, 20, 23}},
        {"Ausgleichsbuchung", {3}},
        {"Sammler", {5, 6}},
        {"Sonstige Buchungsarten", {0, 9, 15, 19, 24, 27, 28}},
        {"Terminüberweisung", {12, 13}},
        {"Kreditzahlungen", {29, 30, 31, 32, 33}},
    }};
    return boxen;
}

TAnpassenModus AnpassenModus(int berichtTyp, int zeilenTyp, int ansicht, int startSeite)
{
    TAnpassenModus m;
    const bool nurBearbeiten = ansicht < 0;
    ansicht = std::abs(ansicht);
    m.gespeicherterTyp = berichtTyp == 11 ? 3 : berichtTyp;
    if (berichtTyp == 11) {
        m.suche = true;
        m.caption = QStringLiteral("Suchen: ");
        m.titelSichtbar = false;
        m.tabs = {9};
        m.seite = 9;
        m.zuruecksetzen = false;
        m.okCaption = QStringLiteral("&Suchen");
        return m;
    }
    const QString auswertung = QStringLiteral("Auswertung anpassen: ");
    switch (zeilenTyp) {
    case 1: m.caption = auswertung; m.tabs = {0, 1, 4, 5, 6, 7, 8, 9}; m.seite = 0; break;
    case 2:
        m.caption = auswertung;
        m.tabs = {0, 1, 4, 5, 6, 7, 8, 9};
        m.seite = 0;
        m.zuruecksetzen = false;
        break;
    case 3:
        m.caption = QStringLiteral("Filter anpassen: ");
        m.titelSichtbar = false;
        m.titelLabel = QStringLiteral("Konto:");
        m.tabs = {1, 4, 5, 7, 8, 9};
        m.seite = 1;
        break;
    case 10:
        m.caption = QStringLiteral("Filter anpassen: ");
        m.titelSichtbar = false;
        m.tabs = {1, 4, 5, 6, 7, 8, 9};
        m.seite = 1;
        break;
    case 20: case 23: case 24:
        m.caption = auswertung;
        m.tabs = {0, 3, 6};
        m.seite = 0;
        m.summeUeberAlles = false;
        break;
    case 21: case 22:
        m.caption = auswertung;
        m.tabs = {1, 6};
        m.seite = 1;
        m.summeUeberAlles = m.datumsartSichtbar = false;
        break;
    case 25: case 26: case 27:
        m.caption = auswertung;
        m.tabs = {1, 2, 4, 5, 6, 7};
        m.seite = 1;
        m.summeUeberAlles = m.datumsartSichtbar = false;
        break;
    case 28:
        m.caption = auswertung;
        m.tabs = {1, 2};
        m.seite = 1;
        m.summeUeberAlles = m.datumsartSichtbar = false;
        break;
    case 29: m.caption = auswertung; m.tabs = {1, 5, 6, 7}; m.seite = 1; break;
    default:
        m.caption = QStringLiteral("Bericht anpassen");
        m.tabs = {0, 1, 4, 5, 6, 7, 8};
        m.seite = 3;
        break;
    }
    m.gruppierenSichtbar = berichtTyp != 20 && berichtTyp != 23 && berichtTyp != 24;
    if (startSeite >= 0)
        m.seite = startSeite;
    const bool typOhneSichern = berichtTyp == 1 || berichtTyp == 3 || berichtTyp == 10;
    if ((!typOhneSichern || ansicht == 7) && !nurBearbeiten) {
        m.speichernUnter = true;
        m.okCaption = QStringLiteral("&Sichern");
        m.titelLabel = QStringLiteral("Eigene Auswertung:");
        m.caption = QStringLiteral("Auswertung sichern unter...");
        m.zuruecksetzen = false;
    }
    return m;
}

QStringList ZweiteGruppierungen(int horizontal)
{
    if (horizontal <= 6)
        return {QStringLiteral("Gesamt"), QStringLiteral("Buchungen")};
    return {QStringLiteral("Gesamt"), QStringLiteral("Buchungen"), QStringLiteral("Empfänger"),
            QStringLiteral("Standardkategorien"), QStringLiteral("Steuerkategorien"), QStringLiteral("Kategorien Baum 3"),
            QStringLiteral("Kategorien Baum 4"), QStringLiteral("Kategorien Baum 5"), QStringLiteral("Einnahmen & Ausgaben")};
}

bool DetailberichtErlaubt(int horizontal, int horizontal2) { return !(horizontal2 > 1 && horizontal > 6); }

namespace {

QString Klammern(const QStringList& teile) { return teile.isEmpty() ? QString() : QLatin1Char('(') + teile.join(QLatin1Char(',')) + QLatin1Char(')'); }

} // namespace

QString StandortListe(const std::array<bool, 3>& boxen)
{
    if (boxen[0] && boxen[1] && boxen[2])
        return QString();
    QStringList t;
    for (int i = 0; i < 3; ++i)
        if (boxen[size_t(i)])
            t << QString::number(i + 1);
    return Klammern(t);
}

QString ArtListe(const std::array<bool, 11>& boxen)
{
    bool alle = true, keine = true;
    for (bool b : boxen) {
        alle = alle && b;
        keine = keine && !b;
    }
    if (alle || keine)
        return QString();
    QStringList t;
    for (size_t i = 0; i < boxen.size(); ++i)
        if (boxen[i])
            for (int c : BuchungsartBoxen()[i].codes)
                t << QString::number(c);
    // Kinds without a box stay in: unticking one box excludes that kind only.
    t << QStringLiteral("25") << QStringLiteral("26");
    return Klammern(t);
}

QString FreitexttypListe(const std::array<bool, 4>& boxen)
{
    QStringList t;
    for (int i = 0; i < 4; ++i)
        if (boxen[size_t(i)])
            t << QString::number(i + 1);
    return Klammern(t);
}

QString MwstListe(bool an, double satz) { return an ? QLatin1Char('(') + FloatToSqlStr5(satz) + QLatin1Char(')') : QString(); }

bool ListeEnthaelt(const QString& liste, int code)
{
    QList<int> ids;
    return ParseIdList(liste.trimmed(), ids) && ids.contains(code);
}

TAnpassenWerte LadeWerte(TDzoBerichte& b, int gespeicherterTyp)
{
    TAnpassenWerte w;
    w.titel = b.GetBerichtTitel();
    const int form = b.GetBerichtForm();
    w.form = form >= 0 && form <= 3 ? form : 0;
    w.legende = b.GetDiagrammLegende();
    w.legendePosition = b.GetLegendePosition();
    w.sort = b.GetBerichtSort();
    w.restsumme = b.GetRestsumme();
    w.b3D = b.Getb3D();
    w.linien = b.GetLinienanzeigen();
    w.gestuft = b.GetGestuft();
    w.marks = std::max(0, b.GetMarks());
    w.horizontal = b.GetHorizontal();
    w.horizontal2 = b.GetHorizontal2();
    if (w.horizontal2 < 0 || w.horizontal2 >= ZweiteGruppierungen(w.horizontal).size())
        w.horizontal2 = 0;
    w.gesamtverlauf = b.GetGesamtverlauf();
    w.detail = DetailberichtErlaubt(w.horizontal, w.horizontal2) ? b.GetDetailBerichtArt() : 0;
    const auto periode = [](int code, double min, double max, double& von, double& bis) {
        if (code == 11) {
            von = min != 0 ? min : toDayNumber(QDate(dateFromDayNumber(todayDayNumber()).year(), 1, 1));
            bis = max;
        } else {
            von = ZeitraumDatum(code, true);
            bis = ZeitraumDatum(code, false);
        }
    };
    w.zeitraum = b.GetZeitraum();
    w.datum = b.GetDatum();
    periode(w.zeitraum, b.GetDatumMin(), b.GetDatumMax(), w.von, w.bis);
    w.zeitraum2 = b.GetZeitraum2();
    w.datum2 = b.GetDatum2();
    periode(w.zeitraum2, b.GetDatumMin2(), b.GetDatumMax2(), w.von2, w.bis2);
    w.artKonto = b.GetArtKonto();
    if (gespeicherterTyp == 20) {
        w.immerAktuell = b.GetDatumMax() == 0;
        w.stichtag = w.immerAktuell ? todayDayNumber() : b.GetDatumMax();
    }
    w.betragTyp = b.GetBetragTyp();
    w.betragEinAus = b.GetBetragEinAus();
    w.betragMin = b.GetBetragMin();
    w.betragMax = b.GetBetragMax();
    w.betragFilterBuchung = b.GetBetragFilterBuchung();
    w.inklUnbekannt = b.GetEmpfaengerFilter() == 0;
    w.empfaenger = b.GetEmpfaenger().trimmed();
    w.konto = b.GetKonto().trimmed();
    for (int n = 1; n <= 5; ++n)
        w.kategorie[size_t(n - 1)] = b.GetKategorie(n).trimmed();
    w.keine = b.GetZeigeKategorieKeine();
    w.split = b.GetZeigeSplitbuchung();
    w.umbuchung = b.GetZeigeUmbuchung();
    const QString standort = b.GetStandort().trimmed();
    if (!standort.isEmpty())
        for (int i = 0; i < 3; ++i)
            w.standort[size_t(i)] = ListeEnthaelt(standort, i + 1);
    w.buchNummerVon = b.GetBuchNummerVon();
    w.buchNummerBis = b.GetBuchNummerBis();
    const QString art = b.GetArt().trimmed();
    for (size_t i = 0; i < w.art.size(); ++i)
        w.art[i] = art.isEmpty() || ListeEnthaelt(art, BuchungsartBoxen()[i].codes.first());
    const QString mwst = b.GetMwst().trimmed();
    w.mwstAn = !mwst.isEmpty();
    if (w.mwstAn)
        w.mwst = mwst.mid(1, mwst.size() - 2).toDouble();
    w.freitext = b.GetFreitext();
    const QString ft = b.GetFreitexttyp().trimmed();
    for (int i = 0; i < 4; ++i)
        w.freitextTyp[size_t(i)] = ListeEnthaelt(ft, i + 1);
    w.beschreibung = b.GetBerichtBeschreibung();
    return w;
}

tKeyValueBearbeitung SpeicherAnfrage(const TAnpassenWerte& w, int typ, bool neu, int ansicht)
{
    tKeyValueBearbeitung r;
    r.AddInteger(QStringLiteral("BerichtTyp"), typ);
    r.AddString(QStringLiteral("Aktion"), neu ? QStringLiteral("New") : QStringLiteral("Edit"));
    r.AddInteger(QStringLiteral("Ansicht"), neu ? 7 : ansicht);
    r.AddString(QStringLiteral("BerichtTitel"), w.titel);
    if (w.form >= 0 && w.form <= 3)
        r.AddInteger(QStringLiteral("BerichtForm"), w.form);
    r.AddInteger(QStringLiteral("LegendePosition"), w.legendePosition);
    r.AddInteger(QStringLiteral("DiagrammLegende"), w.legende);
    r.AddInteger(QStringLiteral("BerichtSort"), w.sort);
    r.AddFloat(QStringLiteral("Restsumme"), w.horizontal2 != 0 ? 0 : w.restsumme);
    r.AddBoolean(QStringLiteral("b3D"), w.b3D);
    r.AddBoolean(QStringLiteral("Linienanzeigen"), w.linien);
    r.AddBoolean(QStringLiteral("Gestuft"), w.gestuft);
    r.AddInteger(QStringLiteral("Marks"), w.marks);
    r.AddInteger(QStringLiteral("Horizontal"), w.horizontal);
    r.AddInteger(QStringLiteral("Horizontal2"), w.horizontal2);
    r.AddInteger(QStringLiteral("Gesamtverlauf"), w.gesamtverlauf);
    r.AddInteger(QStringLiteral("DetailberichtArt"), DetailberichtErlaubt(w.horizontal, w.horizontal2) ? w.detail : 0);
    r.AddInteger(QStringLiteral("Zeitraum"), w.zeitraum);
    r.AddInteger(QStringLiteral("Datum"), w.datum);
    if (typ == 20) {
        r.AddFloat(QStringLiteral("DatumMin"), 0);
        r.AddFloat(QStringLiteral("DatumMax"), w.immerAktuell ? 0 : w.stichtag);
    } else {
        r.AddFloat(QStringLiteral("DatumMin"), w.von);
        r.AddFloat(QStringLiteral("DatumMax"), w.bis);
    }
    r.AddInteger(QStringLiteral("Zeitraum2"), w.zeitraum2);
    r.AddFloat(QStringLiteral("DatumMin2"), w.von2);
    r.AddFloat(QStringLiteral("DatumMax2"), w.bis2);
    r.AddInteger(QStringLiteral("Datum2"), w.datum2);
    if (w.artKonto >= 0 && w.artKonto <= 3)
        r.AddInteger(QStringLiteral("ArtKonto"), w.artKonto);
    r.AddInteger(QStringLiteral("BetragTyp"), w.betragTyp);
    const bool einzeln = w.betragTyp >= 1 && w.betragTyp <= 3;
    r.AddFloat(QStringLiteral("BetragMin"), w.betragTyp == 4 ? w.betragMin : 0);
    r.AddFloat(QStringLiteral("BetragMax"), (einzeln || w.betragTyp == 4) ? w.betragMax : 0);
    r.AddInteger(QStringLiteral("BetragEinAus"), w.betragEinAus);
    r.AddBoolean(QStringLiteral("BetragFilterBuchung"), w.betragFilterBuchung);
    r.AddInteger(QStringLiteral("EmpfaengerFilter"), w.inklUnbekannt ? 0 : 1);
    r.AddString(QStringLiteral("Empfaenger"), w.empfaenger);
    r.AddString(QStringLiteral("Konto"), w.konto);
    r.AddString(QStringLiteral("Kategorie1"), w.kategorie[0]);
    r.AddBoolean(QStringLiteral("ZeigeKategorieKeine"), w.keine);
    r.AddBoolean(QStringLiteral("ZeigeUmbuchung"), w.umbuchung);
    r.AddBoolean(QStringLiteral("ZeigeSplitbuchung"), w.split);
    for (int n = 2; n <= 5; ++n)
        r.AddString(QStringLiteral("Kategorie%1").arg(n), w.kategorie[size_t(n - 1)]);
    r.AddString(QStringLiteral("Standort"), StandortListe(w.standort));
    r.AddString(QStringLiteral("BuchNummerVon"), RemoveQuotes(w.buchNummerVon).trimmed());
    r.AddString(QStringLiteral("BuchNummerBis"), RemoveQuotes(w.buchNummerBis).trimmed());
    r.AddString(QStringLiteral("Art"), ArtListe(w.art));
    r.AddString(QStringLiteral("Mwst"), MwstListe(w.mwstAn, w.mwst));
    r.AddString(QStringLiteral("Freitext"), w.freitext);
    r.AddString(QStringLiteral("Freitexttyp"), FreitexttypListe(w.freitextTyp));
    r.AddString(QStringLiteral("BerichtBeschreibung"), w.beschreibung);
    return r;
}

namespace {
QString FilterText(TDzoBerichte& b, int id)
{
    TBerichtFilter f;
    b.BuildFilterSql(id, f);
    return f.sql;
}
} // namespace

bool Speichern(TDzoBerichte& b, const TAnpassenWerte& w, int typ, bool neu, int ansicht, QString& fehler, QString& filterText)
{
    const tKeyValueBearbeitung anfrage = SpeicherAnfrage(w, typ, neu, ansicht);
    tKeyValueBearbeitung antwort;
    b.KvbFunktion(anfrage, antwort);
    if (antwort.GetIntegerDef(QStringLiteral("RC"), -1) < 0) {
        fehler = antwort.GetString(QStringLiteral("RCText"));
        return false;
    }
    const int id = neu ? antwort.GetIntegerDef(QStringLiteral("BerichtID"), b.GetID()) : b.GetID();
    filterText = FilterText(b, id);
    b.Seek(id);
    return true;
}

QString Zuruecksetzen(TDzoBerichte& b, int berichtId)
{
    if (!b.Seek(berichtId))
        return QString();
    const int typ = b.GetBerichtTyp();
    if (typ == 1) {
        b.ResetToDefaults(2, berichtId, typ);
        b.ResetToDefaults(3, berichtId, typ);
        b.ResetToDefaults(1, berichtId, typ);
    } else {
        b.ResetToDefaults(2, berichtId, typ);
    }
    b.Refresh();
    const QString text = FilterText(b, berichtId);
    b.Seek(berichtId);
    return text;
}

void KategorieTicken(QList<TKategorieZeile>& zeilen, int id, bool checked)
{
    for (TKategorieZeile& z : zeilen)
        if (z.id == id || z.sortierId == id)
            z.checked = checked;
}

} // namespace px::reports
