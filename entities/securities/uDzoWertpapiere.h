#pragma once
// The securities master data (table Wertpapiere): securities, one entry per foreign currency
// (carrying its exchange rate), tangible assets and insurances; finding and creating entries by
// their identifiers, their current quote and rate, and the lists of the portfolio pages.
#include "data/dzo/uKeyValue.h"
#include "entities/uDzoAccessors.h"
#include "entities/uDzoSql.h"

#include <QStringList>
#include <memory>

namespace px {

// Kinds of entry (Wertpapiertyp).
namespace WpTyp {
constexpr int Aktie = 1, Anleihe = 2, Genussschein = 3, Fonds = 4, Konjunkturdaten = 5, Bezugsrecht = 6, Devise = 7,
              Future = 8, Option = 9, OS = 10, Index = 11, Sachwert = 12, Versicherung = 13;
// Currencies, tangible assets and insurances carry no exchange rate of their own.
inline bool OhneEigenenDevisenkurs(int typ) { return typ == Devise || typ == Sachwert || typ == Versicherung; }
} // namespace WpTyp

class TDzoWertpapiere : public TStandardDzo {
public:
    explicit TDzoWertpapiere(TVXDatabase* db);
    ~TDzoWertpapiere() override;
    QString ClassName() const override { return QStringLiteral("TDzoWertpapiere"); }

    PX_DZO_INT(Wertpapiertyp)
    PX_DZO_TEXT(Wertpapiername)
    PX_DZO_TEXT(WKN)
    PX_DZO_TEXT(ISIN)
    PX_DZO_INT(PlaetzeID)
    PX_DZO_INT(LaenderID)
    PX_DZO_INT(BranchenID)
    PX_DZO_INT(SegmenteID)
    PX_DZO_FLOAT(Kursfaktor)
    PX_DZO_DATE(KursfaktorDatum)
    PX_DZO_FLOAT(AktKurs)
    PX_DZO_FLOAT(AktExchRate)
    PX_DZO_DATE(HalbeinkuenfteDatum)
    PX_DZO_TEXT(Bemerkung)
    PX_DZO_TEXT(Waehrung)
    PX_DZO_DATE(LetztesKursDatum)

    // WPID of the entry whose WKN (else ISIN, else name) starts with the text; -1 when none, also
    // when all three texts are empty. With the create flag a missing entry is created.
    int FindOrCreate(const QString& wkn, const QString& isin, const QString& name, const QString& waehrung, bool erzeugen);
    // 0 when none; a kind of 0 or below is not asked for.
    int FindByNameUndTyp(const QString& name, int typ1, int typ2);
    // DatensatzID, Bezeichnung; the last non-empty text decides the column; nullptr when all are empty.
    TVXDataSet* QtAutovervollstaendigung(const QString& wkn, const QString& isin, const QString& name);
    // On the temporary query; the sort column is a 1-based result column, negative = ascending.
    TVXDataSet* QtByTyp(int typ, int sortSpalte);
    static int GetTypNummer(const QString& name);
    static QString GetTypBezeichnung(int typ);
    // Deletes the entries Id_1, Id_2, ... with their quotes; entries that depot orders use stay and
    // are named in a message. Returns the WPID current afterwards.
    int DeleteByKvbIds(const tKeyValueBearbeitung& kv);
    int UpdateAktKurse(int wpid);
    TVXDataSet* QtBestandFuerKursabfrage();
    int GetWaehrungWPID(const QString& code);
    int FindWaehrungWPID(const QString& code);
    int FindByWknIsin(QString& wkn, QString& isin, QString& waehrung, QString& name);
    int AddWertpapier(const QString& wkn, const QString& isin, const QString& name, const QString& waehrung, int typ,
                      double kursfaktor, const QString& bemerkung);
    void SetWKNById(int wpid, const QString& wkn);
    void SetISINById(int wpid, const QString& isin);
    static QString TextVorDoppelpunkt(const QString& text);
    TVXDataSet* QtWertpapierListe();
    TVXDataSet* QtDevisenListe();
    TVXDataSet* QtObjektListe();
    bool UpdateObjekt(const QString& name, const QString& bemerkung, int typ, int wpid);
    void GetNamenListe(int typ, QStringList& liste);
    QString GetBemerkungById(int wpid);
    void UpdateAktKursOhneDevise(int wpid, double datum, double kurs);
    void UpdateAktKursMitDevise(int wpid, double datum, double exchRate, double kurs);
    // The kind when the stored quote is not newer than the date; -1 when missing or newer.
    int GetTypWennAelter(int wpid, double datum);
    void SetAktKursFallsNeuer(int wpid, const QString& waehrung, double datum, double kurs);
    void PostKeepPosition();
    bool Exists(int wpid);

protected:
    void InitFields() override;

private:
    TVXDataSet* OpenList(TVXSqlBase* q, const QString& sql, const QString& fehler);
    int IdOrDefault(const QString& sql, std::initializer_list<entities::TBoundValue> values, int def);

    std::unique_ptr<TVXSqlBase> m_qAuto, m_qBestand, m_qListe, m_qDevisen, m_qObjekte, m_qTyp, m_qKurs, m_qKursDevise;
};

// The global securities object of the open database, nullptr while none is open.
TDzoWertpapiere* DzoWertpapiere();

} // namespace px
