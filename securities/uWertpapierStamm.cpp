#include "securities/uWertpapierStamm.h"

#include "data/database/uDzoDatabase.h"
#include "entities/securities/uDzoKurse.h"
#include "entities/securities/uDzoWertpapiere.h"
#include "entities/securities/uDzoWpListen.h"
#include "entities/uDzoSql.h"

#include <cmath>

namespace px::securities {

namespace {

constexpr int kTypen[] = {WpTyp::Aktie, WpTyp::Anleihe, WpTyp::Genussschein, WpTyp::Fonds, WpTyp::Konjunkturdaten,
                          WpTyp::Bezugsrecht, WpTyp::Future, WpTyp::Option, WpTyp::OS, WpTyp::Index};

QString NameZuID(const char* tabelle, const char* schluessel, int id)
{
    if (!GlobalDatabase || id <= 0)
        return QStringLiteral("n/a");
    std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
    QString name = QStringLiteral("n/a");
    // Table and key are this program's own names, never user text.
    if (entities::OpenBound(q.get(), QStringLiteral("SELECT Name FROM %1 WHERE %2=:id").arg(QLatin1String(tabelle), QLatin1String(schluessel)),
                            {entities::BindInt(QStringLiteral("id"), id)}))
        name = q->GetDataSet()->Field(0).AsString();
    q->Close();
    return name;
}

} // namespace

bool IsinGueltig(const QString& isin)
{
    if (isin.size() != 12)
        return false;
    for (int i = 0; i < 2; ++i)
        if (!(isin[i] >= QLatin1Char('A') && isin[i] <= QLatin1Char('Z')))
            return false;
    if (!isin[11].isDigit() || isin[11].unicode() > '9')
        return false;
    QString ziffern;
    for (const QChar c : isin) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            ziffern += c;
        else if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            ziffern += QString::number(c.unicode() - 'A' + 10);
        else
            return false;
    }
    int summe = 0;
    bool doppelt = false;
    for (int i = ziffern.size() - 1; i >= 0; --i) {
        int d = ziffern[i].unicode() - '0';
        if (doppelt) {
            d *= 2;
            if (d > 9)
                d -= 9;
        }
        summe += d;
        doppelt = !doppelt;
    }
    return summe % 10 == 0;
}

int TypAusListIndex(int index) { return index >= 0 && index < int(std::size(kTypen)) ? kTypen[index] : WpTyp::Aktie; }

int ListIndexAusTyp(int typ)
{
    for (int i = 0; i < int(std::size(kTypen)); ++i)
        if (kTypen[i] == typ)
            return i;
    return -1;
}

QStringList TypListe()
{
    QStringList l;
    for (int t : kTypen)
        l << TDzoWertpapiere::GetTypBezeichnung(t);
    return l;
}

double KursfaktorVorgabe(int typ) { return typ == WpTyp::Anleihe ? 100 : 1; }

bool KursfaktorFragen(int typ, double faktor)
{
    if (typ == WpTyp::Anleihe)
        return faktor != 100;
    return faktor != 1 && faktor != 100;
}

bool TypNichtBearbeitbar(int typ) { return typ == WpTyp::Devise || typ == WpTyp::Sachwert || typ == WpTyp::Versicherung; }

QString PruefeWertpapier(const TWertpapierEingabe& e, const QString& bisherigeIsin)
{
    QString meldung;
    if (e.Name.trimmed().isEmpty())
        meldung = QStringLiteral("Sie müssen einen Wertpapiernamen vergeben.");
    if (e.Wkn.trimmed().isEmpty() && e.Isin.trimmed().isEmpty())
        meldung = QStringLiteral("Bitte geben Sie eine ISIN und/oder WKN an.");
    const QString isin = e.Isin.trimmed().toUpper();
    if (!isin.isEmpty() && isin != bisherigeIsin.trimmed().toUpper() && !IsinGueltig(isin))
        meldung = QStringLiteral("Die ISIN \"%1\" ist ungültig: 12 Zeichen mit Länderkürzel und stimmender Prüfziffer.").arg(e.Isin.trimmed());
    return meldung;
}

bool LadeWertpapier(int wpid, TWertpapierEingabe& e)
{
    TDzoWertpapiere* wp = DzoWertpapiere();
    if (!wp || !wp->Exists(wpid) || !wp->Seek(wpid))
        return false;
    e.Name = wp->GetWertpapiername();
    e.Wkn = wp->GetWKN();
    e.Isin = wp->GetISIN();
    e.Typ = wp->GetWertpapiertyp();
    e.Kursfaktor = wp->GetKursfaktor();
    e.Waehrung = wp->GetWaehrung();
    e.Branche = NameZuID("Branchen", "BranchenID", wp->GetBranchenID());
    e.Land = NameZuID("Laender", "LaenderID", wp->GetLaenderID());
    e.Platz = NameZuID("Plaetze", "PlaetzeID", wp->GetPlaetzeID());
    e.Segment = NameZuID("Segmente", "SegmenteID", wp->GetSegmenteID());
    return true;
}

int SpeichereWertpapier(int modus, int wpid, const TWertpapierEingabe& e, QString& fehler)
{
    TDzoWertpapiere* wp = DzoWertpapiere();
    if (!wp) {
        fehler = QStringLiteral("Es ist keine Datenbank geöffnet.");
        return -1;
    }
    const QString filter = wp->Where();
    if (!filter.isEmpty())
        wp->SetWhere(QString());
    struct Zurueck {
        TDzoWertpapiere* wp;
        QString filter;
        ~Zurueck()
        {
            if (!filter.isEmpty())
                wp->SetWhere(filter);
        }
    } zurueck{wp, filter};

    const bool neu = modus == 0;
    if (neu) {
        wp->New();
    } else {
        if (!wp->Exists(wpid) || !wp->Seek(wpid)) {
            fehler = QStringLiteral("Das Wertpapier wurde nicht gefunden.");
            return -1;
        }
        if (TypNichtBearbeitbar(wp->GetWertpapiertyp())) {
            fehler = QStringLiteral("Devisen, Sachwerte und Versicherungen werden hier nicht bearbeitet.");
            return -1;
        }
        wp->Edit();
        if (wp->GetWKN() != e.Wkn || wp->GetISIN() != e.Isin)
            wp->SetLetztesKursDatum(0);
    }
    wp->SetWertpapiername(e.Name);
    wp->SetWKN(e.Wkn);
    wp->SetISIN(e.Isin);
    wp->SetBranchenID(NamensID(GlobalDzo::Branchen, e.Branche));
    wp->SetLaenderID(NamensID(GlobalDzo::Laender, e.Land));
    wp->SetSegmenteID(NamensID(GlobalDzo::Segmente, e.Segment));
    wp->SetPlaetzeID(NamensID(GlobalDzo::Plaetze, e.Platz));
    wp->SetKursfaktor(e.Kursfaktor);
    wp->SetWaehrung(e.Waehrung);
    wp->SetWertpapiertyp(ListIndexAusTyp(e.Typ) >= 0 ? e.Typ : WpTyp::Aktie);
    if (neu) {
        wp->SetAktKurs(0);
        TDzoKurse* kurse = DzoKurse();
        wp->SetAktExchRate(kurse ? kurse->GetDevisenKurs(e.Waehrung) : 1);
    }
    const int id = wp->GetID();
    wp->PostKeepPosition();
    wp->Seek(id);
    return id;
}

bool SpeichereNeuenKurs(int wpid, double datum, double kurs, QString& meldung)
{
    TDzoKurse* kurse = DzoKurse();
    TDzoWertpapiere* wp = DzoWertpapiere();
    if (!kurse || !wp || !wp->Exists(wpid)) {
        meldung = QStringLiteral("Das Wertpapier wurde nicht gefunden.");
        return false;
    }
    const double tag = std::floor(datum);
    if (kurse->ExistsKursAm(wpid, tag)) {
        meldung = kKursExistiert;
        return false;
    }
    wp->Seek(wpid);
    if (!kurse->SaveKurs(wpid, QString(), QString(), tag, kurs, wp->GetWaehrung())) {
        meldung = QStringLiteral("Der Kurs konnte nicht gespeichert werden.");
        return false;
    }
    return true;
}

int NamensID(GlobalDzo liste, const QString& name)
{
    auto* t = GlobalDzoAs<TDzoNamensliste>(liste);
    return t && !name.isEmpty() ? t->GetIDByName(name) : 0;
}

} // namespace px::securities
