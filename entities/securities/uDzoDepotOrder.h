#pragma once
// The transactions of depot accounts (table DepotOrder): order kinds, the amount formulas of the
// order dialogs, the key=value entry point, small lookups, and the evaluation of holdings, average
// purchase prices, values and gains.
#include "data/dzo/uKeyValue.h"
#include "entities/uDzoAccessors.h"
#include "entities/uDzoSql.h"

#include <memory>
#include <vector>

namespace px {

// Kinds of transaction (OrderTyp).
namespace OrderTyp {
constexpr int Bareinlage = 0, Barentnahme = 1, Werbung = 2, Sollzins = 3, Habenzins = 4, Limitgebuehr = 5, Margincall = 6,
              Neutral = 7, Festgeld = 8, Ankauf = 9, Verkauf = 10, Endfaelligkeit = 11, Nennwertumstellung = 12, Gratisaktien = 13,
              Splitting = 14, AusuebungOS = 15, BRAbschlag = 16, FondsWiederanlage = 17, Dividende = 18, Zinsen = 19,
              Stueckzinsen = 20, FondsAusschuettung = 21, Fonds = 22, FestgeldAufloesen = 23, FestgeldZins = 24;
} // namespace OrderTyp

// One row of the holdings list.
struct TVermoegensZeile {
    int WPID = 0;
    QString Waehrung;
    double Kursfaktor = 1;
    QString Wertpapiername, Isin, Wkn;
    double Stueckzahl = 0;
    double MittKaufkurs = 0;
    double KursDatum = 0;
    double AktuellerKurs = 0;
    double KaufWert = 0;
    double KursWert = 0;
    double ZinsUndDivi = 0;
    double GewinnAbsolut = 0;
    double GewinnProzent = 0;
    int Tendenz = 0;
};

class TDZODepotOrder : public TStandardDzo {
public:
    explicit TDZODepotOrder(TVXDatabase* db);
    ~TDZODepotOrder() override;
    QString ClassName() const override { return QStringLiteral("TDZODepotOrder"); }

    PX_DZO_INT(DepotID)
    PX_DZO_INT(WertpapierID)
    PX_DZO_INT(KontoID)
    PX_DZO_INT(BuchungID)
    PX_DZO_TEXT(Waehrung)
    PX_DZO_DATE(OrderDatum)
    PX_DZO_DATE(Valuta)
    PX_DZO_INT(OrderTyp)
    PX_DZO_FLOAT(Nennwert)
    PX_DZO_FLOAT(Nennwert2)
    PX_DZO_FLOAT(Kurs)
    PX_DZO_FLOAT(Wechselkurs)
    PX_DZO_FLOAT(Courtage)
    PX_DZO_FLOAT(Spesen)
    PX_DZO_FLOAT(Fremdspesen)
    PX_DZO_FLOAT(Gebuehren)
    PX_DZO_FLOAT(Stueckzinsen)
    PX_DZO_FLOAT(Zwischengewinn)
    PX_DZO_FLOAT(KESt)
    PX_DZO_FLOAT(KOSt)
    PX_DZO_FLOAT(ZASt)
    PX_DZO_FLOAT(SolZ)
    PX_DZO_FLOAT(QSt_Anrechenbar)
    PX_DZO_FLOAT(QSt_Erstattbar)
    PX_DZO_FLOAT(CashFlow)
    PX_DZO_FLOAT(Bestand)
    PX_DZO_FLOAT(MittKaufKurs)
    PX_DZO_FLOAT(MittKaufDevKurs)
    PX_DZO_FLOAT(ZinsUndDivi)
    PX_DZO_TEXT(Tendenz)
    PX_DZO_TEXT(Bemerkung)

    static QString GetOrderTypName(int typ);

    // "Aktion" New, Edit, Delete; the answer's "RC" is 0 on success, negative with "RCText" otherwise.
    void KvbFunktion(const tKeyValueBearbeitung& anfrage, tKeyValueBearbeitung& antwort);
    // Money the transaction moves in euro (received above 0); a quote factor of 0 counts as 1.
    static double BerechneCashFlow(int typ, double nennwert, double kurs, double wechselkurs, double spesen, double kursfaktor);
    static double BerechneWpSumme(double nennwert, double kurs, double kursfaktor, double stueckzinsen);
    static double BerechneGesamtsumme(int typ, double brutto, double wechselkurs, double spesen, double steuern, double ertrag);

    void DeleteByDepot(int depotId);
    double GetStueckzahl(int depotId, int wpid);
    bool IsWertpapierUsed(int wpid);
    TVXDataSet* QtWertpapierIDsByDepot(int depotId);
    int GetDOIDOhneNennwert2(int depotId, int wpid);
    void ClearNennwert2ByDepot(int depotId);
    void SetNennwerte(int doid, double nennwert, double nennwert2);
    bool ExistsGleicheOrder(int depotId, int typ, int wpid, double orderDatum, double nennwert, double kurs);
    int GetOrderAmValuta(int depotId, int wpid, double& cashFlow, double& kurs, double& bestand, double valuta);
    int GetDOIDAmValuta(int depotId, int wpid, double valuta);
    void DeleteOrder(int depotId, int doid);
    void DeleteOhneDepot();

    // ---- holdings and valuation ----
    // Total value in euro at the date; depot 0: all securities depots. Rows go to the list when given.
    double FillVermoegensListe(int depotId, std::vector<TVermoegensZeile>* liste, double datum);
    double GetDepotstand(int kontoId, double datum);
    // Whether an account of this type takes its balance from GetDepotstand (points and money accounts keep theirs).
    static bool HatDepotwert(int kontoTyp);
    double GetDepotstandWertpapiere(int depotId, double datum);
    double GetDepotstandCashflow(int depotId, double datum);
    TVXDataSet* QtOrderHistorieWertpapiere(int depotId);
    TVXDataSet* QtOrderHistorie(int depotId, int kontoTyp);
    TVXDataSet* QtRealisierteGewinne(int depotId);
    TVXDataSet* QtSpesen(int depotId);
    TVXDataSet* QtAktuellerBestand(int depotId, int kontoTyp);

private:
    void ApplyAnfrage(const tKeyValueBearbeitung& a);
    TVXDataSet* OpenList(TVXSqlBase* q, const QString& sql, std::initializer_list<entities::TBoundValue> values, const QString& fehler);

    std::unique_ptr<TVXSqlBase> m_qListe1, m_qListe2, m_qListe3, m_qListe4, m_qListe5, m_qWalk, m_qWalkAlle, m_qLaufend, m_qPapiere;
};

TDZODepotOrder* DzoDepotOrder();

} // namespace px
